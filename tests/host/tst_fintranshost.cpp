// The converter library as its hosts call it: a program of its own that links no converter
// code, finds "fintrans.FileControl" through the class registration in the folder the library
// is installed in, opens Jet databases with the database layer and hands them in, and reads the
// review files the members write with the program's own reader.

#include "hostfixtures.h"
#include "jdlbookbuilder.h"
#include "jetbuilder.h"
#include "licencefilebuilder.h"
#include "reviewbytes.h"

#include <conversion.h>
#include <databaseobject.h>
#include <fintransfilecontrol.h>
#include <jetdatabase.h>
#include <mdlTdtFileIO.h>
#include <msgbox.h>
#include <objectfactory.h>
#include <readerprotocol.h>
#include <registry.h>
#include <scoretables.h>
#include <systemerror.h>
#include <vermove4filecontrol.h>
#include <addressspacecap.h>
#include <jetreaderlimits.h>
#include <filefaults.h>
#include <previousvermove4filecontrol.h>
#include <sqlitefixture.h>
#include <testsupport.h>
#include <thrownexceptions.h>

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDirIterator>
#include <QHash>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <iostream>
#include <map>
#include <optional>
#include <csignal>
#include <functional>
#include <future>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

QT_BEGIN_NAMESPACE
// Failures show texts as texts.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

using jettest::Table;
using namespace hostfixture;

QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

const QString kProgId = QStringLiteral("fintrans.FileControl");

// The folder the library is installed in, apart from the host's: the converter library, the
// version converter it makes in turn, and in its data folder the score tables, which class
// qualification 113 as first class (5) in trade 1.
// A program that writes `reply` where the reader writes its reply, as printf writes it, then
// does `then`.
QByteArray replyScript(const QByteArray &reply, const QByteArray &then = QByteArray())
{
    QByteArray text = "#!/bin/sh\nprintf '";
    for (const char byte : reply)
        text += "\\" + QByteArray::number(quint8(byte), 8).rightJustified(3, '0');
    return text + "' >&3\n" + then;
}

// The reader's mark and version, and the length of a result of `size` bytes.
QByteArray replyStart(qint64 size)
{
    char header[util::reader::kReplyHeaderSize];
    util::reader::replyHeader(header);
    char length[util::reader::kResultLengthSize];
    util::reader::resultLength(length, size);
    return QByteArray(header, sizeof header) + QByteArray(length, sizeof length);
}

QString libraryFolder()
{
    static const QString folder = [] {
        const QString dir = testsupport::freshFolder(QStringLiteral("installed"));
        EXPECT_TRUE(QDir().mkpath(dir + QStringLiteral("/data")));
        EXPECT_TRUE(QFile::link(QStringLiteral(FINTRANS_LIBRARY), dir + QStringLiteral("/libfintrans.so")));
        EXPECT_TRUE(QFile::link(QStringLiteral(VERMOVE4_LIBRARY), dir + QStringLiteral("/libvermove4.so")));
        const Result<QByteArray> bytes = installedScoreTables();
        EXPECT_TRUE(bytes && testsupport::writeFile(dir + QStringLiteral("/data/Sinhyo.dat"), *bytes));
        return dir;
    }();
    return folder;
}

// A box or dialog of the library that nobody may answer (the host asked for quiet or scripted
// the answers) would wait for ever: it is closed at once and noted, and the test fails on it.
class DialogWatch final
{
public:
    DialogWatch()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                m_shown.append(QString::fromLatin1(dialog->metaObject()->className()));
                dialog->done(QDialog::Rejected);
            }
        });
        m_timer.start();
    }
    const QStringList &shown() const { return m_shown; }
    // For a test that answers the library's dialogs itself.
    void stop() { m_timer.stop(); }

private:
    QTimer m_timer;
    QStringList m_shown;
};

class FintransHost : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // As an installer does: the library registers itself where it lies.
        ASSERT_EQ(com::registerServer(libraryFolder() + QStringLiteral("/libfintrans.so")), com::kOk);
        QString error;
        control = com::CreateObject<com::FintransFileControl>(kProgId, &error);
        ASSERT_TRUE(control) << error.toStdString();
        control->setQuiet(true);
        folder = testsupport::freshFolder(
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        review = folder + QStringLiteral("/review.tdt");
        setCalcWay(QString());
    }
    void TearDown() override
    {
        control.reset();
        msgbox::resetScript();
        EXPECT_EQ(watch.shown(), QStringList()) << "a window waited for an answer";
    }

    static void setCalcWay(const QString &period0)
    {
        settings::writeRegString(u("ロメリア"), QStringLiteral("Options"), QStringLiteral("CalcWayMirel0"), period0,
                                 settings::HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\Quen TZR\\"));
    }

    std::string said() const { return control->messages().join(u'\n').toStdString(); }

    // The company's review data file, made as a host makes one: a new review file filled by the
    // program's reader and writer, with `staff` members on its roster.
    QString companyReviewFile(const Company &company, int staff = 2)
    {
        const QString source = folder + QStringLiteral("/company.tdt");
        EXPECT_TRUE(control->CreateNewFile(source)) << said();
        auto data = std::make_unique<TdtDataSet>();
        QString error;
        EXPECT_TRUE(readReviewBytes(testsupport::readFile(source), 1, *data, &error)) << error.toStdString();
        describeCompany(*data, company, staff);
        EXPECT_TRUE(testsupport::writeFile(source, writeReviewBytes(*data, 1, &error))) << error.toStdString();
        return source;
    }

    // The company's customer data file, made as a host makes one: its review file taken over
    // into the customer file by the library.
    QString customerFile(const Company &company, int staff = 2)
    {
        const QString source = companyReviewFile(company, staff);
        const QString customer = folder + QStringLiteral("/customer.dat");
        EXPECT_TRUE(control->DataImportFromFileToCustomer(source, customer)) << said();
        return customer;
    }

    // A Jet 4 database file of the tables, opened as the host opens its databases.
    std::unique_ptr<database::DatabaseObject> open(const QString &name, const QList<Table> &tables)
    {
        const QString path = folder + u'/' + name;
        const QByteArray bytes = jettest::jetDatabase(tables);
        EXPECT_FALSE(bytes.isEmpty()) << name.toStdString();
        EXPECT_TRUE(testsupport::writeFile(path, bytes));
        Result<database::Database> db = database::defaultWorkspace()->OpenDatabase(path);
        if (!db) {
            ADD_FAILURE() << db.error().toStdString();
            return nullptr;
        }
        return std::make_unique<database::DatabaseObject>(std::move(*db));
    }

    // The review data file a member wrote, read with the program's reader.
    std::unique_ptr<TdtDataSet> written(const QString &path)
    {
        auto data = std::make_unique<TdtDataSet>();
        QString error;
        if (!readReviewBytes(testsupport::readFile(path), 1, *data, &error)) {
            ADD_FAILURE() << path.toStdString() << ": " << error.toStdString();
            return nullptr;
        }
        return data;
    }

    DialogWatch watch;
    std::shared_ptr<com::FintransFileControl> control;
    database::WorkspaceObject workspace{database::defaultWorkspace()};
    QString folder;
    QString review;
};

double amount(const vb::Variant &value)
{
    return value.isEmpty() || value.isNull() ? 0.0 : vb::CDbl(value);
}

// ---- Clicks ------------------------------------------------------------------------------

// The company and the statements database opened by the host, the statements handed in.
class ClicksHost : public FintransHost
{
protected:
    void SetUp() override
    {
        FintransHost::SetUp();
        if (HasFatalFailure())
            return;
        company = open(QStringLiteral("clicks.mdb"), clicksCompany());
        statements = open(QStringLiteral("fs.mdb"), clicksStatements());
        ASSERT_TRUE(company && statements);
        db = company.get();
        control->SetZaimuDB_N(statements.get());
        ASSERT_EQ(control->messages(), QStringList());
    }

    std::unique_ptr<database::DatabaseObject> company;
    std::unique_ptr<database::DatabaseObject> statements;
    QObject *ws = &workspace;
    QObject *db = nullptr;
};

TEST_F(ClicksHost, ConversionReadsTheHostsDatabases)
{
    const QString customer = customerFile(clicksCustomer(u("国土交通大臣")));
    ASSERT_TRUE(control->ConverClicksToKorvan(review, customer, ws, db, 7, QString(), QString(), QString())) << said();
    EXPECT_EQ(control->messages(), QStringList()) << "the score tables lie beside the library";

    const auto data = written(review);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->gtReviewExtra.Numbers[0], 1) << "converted from Clicks";
    EXPECT_EQ(data->gtBunsekiApplication[0].CompanyKind, 1);
    EXPECT_DOUBLE_EQ(amount(data->gtHojinZaimu[0].BS[0]), 5000.0);
    EXPECT_DOUBLE_EQ(amount(data->gtHojinZaimu[0].PL[0]), 1234.567);
    EXPECT_EQ(data->glngReviewStaffCount, 2);
    EXPECT_EQ(data->gtTechStaffList[0].ClassTotal[1], 1) << "one first-class engineer";
    EXPECT_EQ(data->gtTechStaffList[0].TradeCount(1, 0), 1);
    EXPECT_EQ(data->glngReviewOptions[1], 0) << "prefecture code";
}

TEST_F(ClicksHost, ExtendedConversionLetsGoOfTheStatementDatabase)
{
    const QString customer = customerFile(clicksCustomer(u("北海道知事")));
    ASSERT_TRUE(control->ConverClicksToKorvanEx(review, customer, ws, db, 7, QString(), QString(), QString(),
                                                QString(), QString()))
        << said();
    auto data = written(review);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->gtReviewExtra.Numbers[0], 1);
    EXPECT_EQ(data->gtBunsekiApplication[0].CompanyKind, 1);
    EXPECT_DOUBLE_EQ(amount(data->gtHojinZaimu[0].BS[0]), 5000.0);
    EXPECT_EQ(data->gtTechStaffList[0].ClassTotal[1], 1);
    EXPECT_EQ(data->glngReviewOptions[1], 1) << "the Hokkaido prefecture code of the extended form";

    // The statement database went with the extended call: the next conversion has none.
    ASSERT_TRUE(control->ConverClicksToKorvan(review, customer, ws, db, 7, QString(), QString(), QString())) << said();
    data = written(review);
    ASSERT_TRUE(data);
    EXPECT_DOUBLE_EQ(amount(data->gtHojinZaimu[0].BS[0]), 0.0);
}

// ---- Mirel -------------------------------------------------------------------------------

TEST_F(FintransHost, MirelConversionOfOneDatabase)
{
    const QString customer = customerFile(mirelCustomer());
    auto one = open(QStringLiteral("mirel.mdb"), mirelReviewTables() + mirelStatementTables());
    ASSERT_TRUE(one);
    // The product's setting, written by the host, chooses the newer rules for the base period.
    setCalcWay(QStringLiteral("1"));

    QObject *ws = &workspace;
    QObject *db = one.get();
    ASSERT_TRUE(control->ConverMirelToKorvan(review, customer, ws, db, 7, 0, 1)) << said();
    const auto data = written(review);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->gtReviewExtra.Numbers[0], 2) << "converted from Mirel";
    EXPECT_EQ(data->glngZaimuCalcWay[0], 3);
    EXPECT_EQ(data->glngZaimuCalcWay[1], 2);
    EXPECT_EQ(data->gtBunsekiApplication[0].CompanyKind, 1);
    EXPECT_EQ(data->glngZaimuLayoutType[0], 1);
    EXPECT_DOUBLE_EQ(amount(data->gtHojinZaimu[0].PL[0]), 21000.0);
    EXPECT_DOUBLE_EQ(amount(data->gtHojinZaimu[1].PL[0]), 20000.0);
    EXPECT_DOUBLE_EQ(amount(data->gtHojinZaimu[0].BS[111]), 5555.5);
    EXPECT_EQ(data->gtOtherReviewItems[0].Field6, u("17")) << "technical staff under the newer rules";
    EXPECT_EQ(data->glngReviewStaffCount, 2);
}

// A Mirel database whose list of tables (the catalogue's data page) is zeroed, which the Jet
// library reads as a database without tables (a Mirel conversion then named it another
// product's): the open the host makes before the conversion says it is damaged, so no database
// without tables reaches the conversion.
TEST_F(FintransHost, AMirelDatabaseWhoseListOfTablesIsZeroedIsSaidAsDamaged)
{
    const QString path = folder + u("/ミレル 壊れ.mdb");
    ASSERT_TRUE(testsupport::writeFile(
        path, jettest::jetDatabase(mirelReviewTables() + mirelStatementTables(), jettest::Damage::CatalogueZeroed)));
    const Result<database::Database> damaged = database::defaultWorkspace()->OpenDatabase(path);
    ASSERT_FALSE(damaged);
    EXPECT_EQ(damaged.error(), path + u(": the catalogue of the Jet database cannot be read: "
                                       "データベースが壊れています（表の一覧を読み取れません）。"));
}

TEST_F(FintransHost, MirelConversionOfFourDatabases)
{
    const QString customer = customerFile(mirelCustomer());
    auto keisin = open(QStringLiteral("keisin.mdb"), mirelReviewTables());
    auto kihon = open(QStringLiteral("kihon.mdb"), mirelVersionTables());
    auto kessan = open(QStringLiteral("kessan.mdb"), mirelStatementTables());
    auto kyoka = open(QStringLiteral("kyoka.mdb"), mirelVersionTables());
    ASSERT_TRUE(keisin && kihon && kessan && kyoka);

    QObject *ws = &workspace;
    QObject *a = keisin.get(), *b = kihon.get(), *c = kessan.get(), *d = kyoka.get();
    ASSERT_TRUE(control->ConverMirelToKorvanEx(review, customer, ws, a, b, c, d, 7, 0, 1, false, false)) << said();
    const auto data = written(review);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->gtReviewExtra.Numbers[0], 2);
    EXPECT_EQ(data->gtBunsekiApplication[0].CompanyKind, 1);
    EXPECT_DOUBLE_EQ(amount(data->gtHojinZaimu[0].PL[0]), 21000.0) << "from the statement database";
    EXPECT_EQ(data->gtKeisinApplication[0].TradeFlags.Field6, 17) << "from the review database";
    EXPECT_EQ(data->glngReviewStaffCount, 2);
}

// ---- Objects the members cannot use --------------------------------------------------------

TEST_F(FintransHost, WrongObjectsFailWithAMessageSayingWhichArgument)
{
    auto company = open(QStringLiteral("clicks.mdb"), clicksCompany());
    auto closed = open(QStringLiteral("closed.mdb"), clicksCompany());
    auto statements = open(QStringLiteral("fs.mdb"), clicksStatements());
    ASSERT_TRUE(company && closed && statements);
    closed->Close();
    QObject plain;
    const QString customer = folder + QStringLiteral("/customer.dat");
    QObject *none = nullptr;

    const auto clicks = [&](QObject *ws, QObject *db) {
        return control->ConverClicksToKorvan(review, customer, ws, db, 7, QString(), QString(), QString());
    };
    const auto mirelFour = [&](QObject *ws, QObject *kessan, QObject *kyoka) {
        QObject *keisin = company.get(), *kihon = company.get();
        return control->ConverMirelToKorvanEx(review, customer, ws, keisin, kihon, kessan, kyoka, 7, 0, 1, false,
                                              false);
    };
    const struct {
        const char *label;
        std::function<bool()> call;
        const char *message;
    } cases[] = {
        {"no database", [&] { return clicks(&workspace, none); }, "引数 db にデータベースが渡されていません。"},
        {"not a database", [&] { return clicks(&workspace, &plain); },
         "引数 db に渡されたオブジェクトはデータベースではありません。"},
        {"a closed database", [&] { return clicks(&workspace, closed.get()); },
         "引数 db に渡されたデータベースは閉じられています。"},
        {"a database as workspace", [&] { return clicks(company.get(), company.get()); },
         "引数 workspace に渡されたオブジェクトはワークスペースではありません。"},
        {"one Mirel database closed", [&] {
             QObject *ws = &workspace, *db = closed.get();
             return control->ConverMirelToKorvan(review, customer, ws, db, 7, 0, 1);
         }, "引数 db に渡されたデータベースは閉じられています。"},
        {"two of four Mirel databases", [&] { return mirelFour(&workspace, none, &plain); },
         "引数 dbKessan にデータベースが渡されていません。\n"
         "引数 dbKyoka に渡されたオブジェクトはデータベースではありません。"},
        {"no workspace", [&] { return mirelFour(none, company.get(), company.get()); },
         "引数 workspace にワークスペースが渡されていません。"},
    };
    for (const auto &c : cases) {
        EXPECT_FALSE(c.call()) << c.label;
        EXPECT_EQ(control->messages(), QStringList{u(c.message)}) << c.label;
    }
    EXPECT_FALSE(QFile::exists(review));
    EXPECT_FALSE(QFile::exists(customer));

    // A statement database: refused when it is none, and the conversion says when the host
    // closed the one it handed in.
    control->SetZaimuDB_N(&plain);
    EXPECT_EQ(control->messages(), QStringList{u("引数 db に渡されたオブジェクトはデータベースではありません。")});
    control->SetZaimuDB_N(statements.get());
    EXPECT_EQ(control->messages(), QStringList());
    statements->Close();
    EXPECT_FALSE(clicks(&workspace, company.get()));
    EXPECT_EQ(control->messages(), QStringList{u("SetZaimuDB_N で渡されたデータベースは閉じられています。")});
    EXPECT_FALSE(QFile::exists(review));
}

// ---- SS, JDL and the version converter ---------------------------------------------------------

TEST_F(FintransHost, SSConversionOfALedgerTree)
{
    const QString customer = customerFile({u("東都建設"), QString(), {}, {}, {}});
    const QString code = QStringLiteral("000321");
    const QString root = folder + QStringLiteral("/ss");
    writeSsTree(root, code);

    ASSERT_TRUE(control->ConverSSToKorvan(review, customer, root, code, QString())) << said();
    EXPECT_EQ(control->messages(), QStringList());
    const auto data = written(review);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->gtReviewExtra.Numbers[0], 3) << "converted from SS";
    for (const auto &period : data->gtBunsekiApplication)
        EXPECT_EQ(period.CompanyKind, 1);
    EXPECT_EQ(data->gtTechStaffList[0].ClassTotal[1], 1);
    EXPECT_EQ(data->gtTechStaffList[0].TradeCount(1, 0), 1);
    EXPECT_EQ(data->gtReviewCompanyInfo.Names[0], u("東都建設"));
}

// A tree that is not there, or a code no ledger lists, has nothing to convert: the member fails
// and says which, and the files the host had stay as they were.
TEST_F(FintransHost, SSConversionWithoutTheCompanysLedgersFailsAndKeepsTheFiles)
{
    const QString customer = customerFile({u("東都建設"), QString(), {}, {}, {}});
    const QByteArray customerBefore = testsupport::readFile(customer);
    const QString root = folder + QStringLiteral("/ss");
    writeSsTree(root, QStringLiteral("000321"));
    const QString gone = folder + QStringLiteral("/nothere");
    ASSERT_TRUE(testsupport::writeFile(review, "previous"));

    const struct {
        const char *label;
        QString root, code, message;
    } cases[] = {
        {"no ledger folder", gone, QStringLiteral("000321"),
         u("SSのデータフォルダーが見つからないため、変換できません。\r\n\r\nフォルダー：") + gone},
        {"a code in no ledger", root, QStringLiteral("000999"),
         u("会社コード「000999」のデータがSSのどの台帳にもないため、変換できません。\r\n\r\nフォルダー：") + root},
    };
    for (const auto &c : cases) {
        EXPECT_FALSE(control->ConverSSToKorvan(review, customer, c.root, c.code, QString())) << c.label;
        EXPECT_EQ(control->messages(), QStringList{c.message}) << c.label;
        EXPECT_EQ(testsupport::readFile(review), QByteArray("previous")) << c.label;
        EXPECT_EQ(testsupport::readFile(customer), customerBefore) << c.label;
    }
}

TEST_F(FintransHost, JDLConversionOfAWorkbookNeverWaitsForTheAllocationDialog)
{
    const QString customer = customerFile({u("青葉建設"), QString(), {}, {}, {}});
    const QString workbook = folder + QStringLiteral("/tb.xlsx");
    ASSERT_TRUE(jdltest::writeJdlXlsx(workbook, trialBalance()));

    // The sales split would ask the user; a host that asked for quiet is not asked.
    ASSERT_TRUE(control->ConverJDLToKorvan(review, customer, 0, 1, workbook)) << said();
    const auto data = written(review);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->gtReviewExtra.Numbers[0], 4) << "converted from JDL";
    EXPECT_EQ(data->gtBunsekiApplication[0].CompanyKind, 1);
    EXPECT_DOUBLE_EQ(amount(data->gtHojinZaimu[0].BS[0]), 4600.0);
    // Unsplit, the sales stay whole as side-business sales.
    EXPECT_EQ(data->gtHojinPLBreakdown.Amount(1, 0), u("5000000"));
    EXPECT_EQ(data->gtReviewCompanyInfo.Names[0], u("青葉建設"));
}

TEST_F(FintransHost, DataConvertBringsAVersion60FileUpThroughTheVersionConverter)
{
    const QString source = folder + QStringLiteral("/old.tdt");
    const QString target = folder + QStringLiteral("/new.tdt");
    ASSERT_TRUE(testsupport::writeFile(source, reviewbytes::build60(1)));
    ASSERT_TRUE(control->DataConvert(source, target)) << said();
    EXPECT_EQ(control->GetFileVersion(target), 19);
    const auto data = written(target);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->gtReviewCompanyInfo.Names[0], QStringLiteral("c4_0"));
}

TEST_F(FintransHost, TheHostsScriptAndQuietHoldForTheLibrarysBoxes)
{
    const QString missing = folder + QStringLiteral("/missing.tdt");
    const QString text = missing + u("が見つかりません。");
    control->setQuiet(false);

    msgbox::scriptAnswers({});
    EXPECT_FALSE(control->DataConvert(missing, review));
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages().first().prompt, text);
    msgbox::resetScript();

    {
        const msgbox::QuietScope quiet;
        EXPECT_FALSE(control->DataConvert(missing, review));
    }
    EXPECT_EQ(control->messages(), QStringList{text});
}

// ---- What a failure says ---------------------------------------------------------------------

// Every failure says why, in the words a user can act on, and writes nothing.
TEST_F(FintransHost, EveryFailureSaysWhy)
{
    const QString customer = customerFile(clicksCustomer(u("国土交通大臣")));
    auto clicks = open(QStringLiteral("clicks.mdb"), clicksCompany());
    auto mirel = open(QStringLiteral("mirel.mdb"), mirelReviewTables() + mirelStatementTables());
    ASSERT_TRUE(clicks && mirel);
    const QString plain = folder + QStringLiteral("/plain.txt");
    ASSERT_TRUE(testsupport::writeFile(plain, "plain"));
    const QString oldFile = folder + QStringLiteral("/old.tdt");
    ASSERT_TRUE(testsupport::writeFile(oldFile, reviewbytes::build60(1)));
    const QString textBook = folder + QStringLiteral("/tb.xlsx");
    ASSERT_TRUE(testsupport::writeFile(textBook, "Kamoku,Kingaku\n"));
    const QString missing = folder + QStringLiteral("/missing");
    const QString belowPlain = plain + QStringLiteral("/out.tdt");
    const QString noVermove4 = folder + QStringLiteral("/gone/libvermove4.so");

    QObject *ws = &workspace;
    const auto clicksCall = [&](QObject *db, qint32 code, const QString &customerFile) {
        return control->ConverClicksToKorvan(review, customerFile, ws, db, code, QString(), QString(), QString());
    };
    const auto mirelCall = [&](QObject *db, qint32 code) {
        return control->ConverMirelToKorvan(review, customer, ws, db, code, 0, 1);
    };
    const QString notRead = u("Excelファイルを読み込めないため、データは取り込んでいません。\r\n\r\nファイル：");
    // A workbook on which the .xls library crashes: its reader ends, and says how.
    const QDir damaged(QStringLiteral(JDL_DAMAGED));
    const QString crashingBook =
        damaged.filePath(damaged.entryList({QStringLiteral("*.xls")}, QDir::Files, QDir::Name).value(0));
    const auto versions = com::CreateObject<com::Vermove4FileControl>(QStringLiteral("vermove4.FileControl"));
    ASSERT_TRUE(versions);
    versions->setQuiet(true);
    // A broken install: a script lies where the library looks for its reader first.
    const auto convertWithReader = [&](const QByteArray &scriptText) {
        const QString script = libraryFolder() + QStringLiteral("/tendrareader");
        const bool placed = testsupport::writeFile(script, scriptText)
                            && QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const bool converted = placed && control->ConverJDLToKorvan(review, customer, 0, 1, crashingBook);
        QFile::remove(script);
        return converted;
    };
    const auto notOurReader = [&](const QString &detail) -> QString {
        return notRead + crashingBook + u("\r\n理由：読み取りプログラム（") + libraryFolder()
               + u("/tendrareader）は、このライブラリのものではありません（") + detail + u("）。インストールを確認して下さい。");
    };
    const QString noFolder = u("指定されたパスが存在しません。\r\n\r\nファイル：") + belowPlain
                             + u("\r\n理由：パスの途中にフォルダーではなくファイルがあります。");
    const struct {
        const char *label;
        std::function<bool()> call;
        QString message;
        // The version converter's own call; the message starts so (the rest is the system's).
        bool byVersions = false;
        bool startsWith = false;
    } cases[] = {
        {"no version converter",
         [&] {
             com::registerClass(QStringLiteral("vermove4.FileControl"), noVermove4);
             const bool converted = control->DataConvert(oldFile, review);
             com::unregisterClass(QStringLiteral("vermove4.FileControl"));
             return converted;
         },
         u("版数変換ライブラリを読み込めないため、バージョン6.0以前のファイルは変換できません。\r\n\r\nライブラリ：") + noVermove4
             + u("\r\n理由：ファイルまたはフォルダーが見つかりません。")},
        {"Mirel's database to Clicks", [&] { return clicksCall(mirel.get(), 7, customer); },
         u("渡されたデータベースに表「T_会社情報」がないため、変換できません。変換元の製品のデータベースか確認して下さい。")},
        {"Clicks' database to Mirel", [&] { return mirelCall(clicks.get(), 7); },
         u("渡されたデータベースに表「経分申請」がないため、変換できません。変換元の製品のデータベースか確認して下さい。")},
        {"a company code not in the database", [&] { return clicksCall(clicks.get(), 8, customer); },
         u("会社コード 8 の会社がデータベースにないため、変換できません。")},
        {"no customer file", [&] { return clicksCall(clicks.get(), 7, missing); },
         u("ファイルを読み込めません。\r\n\r\nファイル：") + missing + u("\r\n理由：ファイルまたはフォルダーが見つかりません。")},
        {"a customer file that cannot be written",
         [&] { return control->CreateNewFile(review) && control->DataImportFromFileToCustomer(review, belowPlain); },
         util::FileNotSavedMessage(belowPlain, u("パスの途中にフォルダーではなくファイルがあります。"))},
        {"no workbook", [&] { return control->ConverJDLToKorvan(review, customer, 0, 1, missing); },
         notRead + missing + u("\r\n理由：ファイルまたはフォルダーが見つかりません。")},
        {"a file that is no workbook", [&] { return control->ConverJDLToKorvan(review, customer, 0, 1, textBook); },
         notRead + textBook + u("\r\n理由：Excelのブック（.xlsx、.xls）でないか、壊れています。")},
        {"an output path below a file", [&] { return control->CreateNewFile(belowPlain); },
         u("ファイルの保存に失敗しました。もう一度お試し下さい。　\r\n\r\nファイル：") + belowPlain
             + u("\r\n理由：パスの途中にフォルダーではなくファイルがあります。")},
        {"a customer file that is none", [&] { return clicksCall(clicks.get(), 7, plain); },
         u("このファイルは、システムのデータではありません。\r\n\r\nファイル：") + plain},
        {"a program in the reader's place that is not this library's",
         [&] { return convertWithReader("#!/bin/sh\nprintf 'sheets' >&3\n"); },
         notOurReader(u("応答の形式が違います"))},
        {"a reader whose result counts more sheets than its bytes hold",
         [&] { return convertWithReader(replyScript(replyStart(5) + QByteArray("\x01\xFF\xFF\xFF\xFE", 5))); },
         notOurReader(u("結果の形式が違います"))},
        {"a reader that writes without end past its length",
         [&] { return convertWithReader(replyScript(replyStart(4), "exec cat /dev/zero >&3\n")); },
         notOurReader(u("結果が、示した長さ4バイトを超えて続いています"))},
        {"a workbook whose reader crashes",
         [&] { return control->ConverJDLToKorvan(review, customer, 0, 1, crashingBook); },
         notRead + crashingBook + u("\r\n理由：読み取りプログラムが異常終了しました（シグナル"), false, true},
        {"the version converter's output below a file", [&] { return versions->DataConvert(oldFile, belowPlain); },
         noFolder, true},
        {"the version converter's older output below a file",
         [&] { return versions->DataConvertDown(oldFile, belowPlain, 2); }, noFolder, true},
    };
    for (const auto &c : cases) {
        QFile::remove(review);
        EXPECT_FALSE(c.call()) << c.label;
        const QStringList said = c.byVersions ? versions->messages() : control->messages();
        if (c.startsWith) {
            ASSERT_EQ(said.size(), 1) << c.label;
            EXPECT_TRUE(said.first().startsWith(c.message)) << c.label << ": " << said.first().toStdString();
        } else {
            EXPECT_EQ(said, QStringList{c.message}) << c.label;
        }
        if (QByteArray(c.label) != "a customer file that cannot be written") {
            EXPECT_FALSE(QFile::exists(review)) << c.label << ": nothing is written";
        }
    }
    EXPECT_EQ(testsupport::readFile(plain), QByteArray("plain"));
}

// An .xls read that runs the host out of memory: a program in the reader's place says a result
// of 1.5 GiB (within the reader's memory limit) and writes without end, in a host whose address
// space is capped far below that. The conversion fails with the workbook and the reason, as the
// reader's own running out is said, and returns only once that program has been ended and
// waited for: none is left running. The reader's time limit is one no test reaches, so that
// however slowly a loaded machine fills the host, its memory runs out first.
TEST_F(FintransHost, AnXlsReadThatRunsTheHostOutOfMemoryEndsItsReaderFirst)
{
    if (!testsupport::kAddressSpaceCanBeCapped)
        GTEST_SKIP() << "the sanitizers' shadow memory takes the address space";
    const testsupport::JetReaderLimits limits(testsupport::untimedReaderLimits());
    const QString customer = customerFile(clicksCustomer(u("国土交通大臣")));
    const QDir damaged(QStringLiteral(JDL_DAMAGED));
    const QString book = folder + QStringLiteral("/book.xls");
    ASSERT_TRUE(QFile::copy(damaged.filePath(damaged.entryList({QStringLiteral("*.xls")}, QDir::Files, QDir::Name).value(0)), book));
    const QString script = libraryFolder() + QStringLiteral("/tendrareader");
    ASSERT_TRUE(testsupport::writeFile(
        script, replyScript(replyStart(qint64(3) << 29), "echo $$ > \"$5.pid\"\nexec cat /dev/zero >&3\n")));
    ASSERT_TRUE(QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const std::string said = testsupport::underAddressSpaceCap(qint64(256) << 20, [&] {
        const bool converted = control->ConverJDLToKorvan(review, customer, 0, 1, book);
        std::string outcome = converted ? "converted" : control->messages().join(u'\n').toStdString();
        const pid_t program = pid_t(testsupport::readFile(book + QStringLiteral(".pid")).trimmed().toInt());
        if (program <= 0 || ::kill(program, 0) == 0 || errno != ESRCH)
            outcome += " (the program is left)";
        return outcome;
    });
    QFile::remove(script);
    const std::string expected = u("Excelファイルを読み込めないため、データは取り込んでいません。\r\n\r\nファイル：").toStdString()
                                 + book.toStdString()
                                 + "\r\n理由：メモリーが不足したため、読み取れませんでした（このプログラムのプロセスのアドレス空間は";
    EXPECT_EQ(said.rfind(expected, 0), 0u) << said;
    EXPECT_EQ(said.find("(the program is left)"), std::string::npos) << said;
    EXPECT_FALSE(QFile::exists(review));
}

// A database the host hands in whose rows a conversion's query cannot hold: the host has all but
// 32 MB of its address space taken, and the query's rows take far more. The conversion fails with
// the database's file and the reason, writes nothing, and no exception leaves it; the Mirel
// conversion's statement query, the Clicks conversion's company and statement queries alike.
// Such a query once failed without a word, and the conversion went on without its rows.
TEST_F(FintransHost, AConversionThatRunsTheHostOutOfMemoryNamesTheDatabase)
{
    if (!testsupport::kAddressSpaceCanBeCapped)
        GTEST_SKIP() << "the sanitizers' shadow memory takes the address space";
    // 400,000 rows numbered from 1 by a query of SQLite's own, so that this process never holds them.
    const auto numbered = [](const QString &insert) -> QString {
        return u("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 400000) ") + insert;
    };
    const QString kessan = folder + QStringLiteral("/kessan.db");
    ASSERT_TRUE(testsupport::makeSqliteFile(kessan, {
        u("CREATE TABLE Ks_Zaihyo (事業所CD LONG, 決算期 LONG, 建設科目CD LONG, 建設科目名 TEXT, 入力金額 DOUBLE, 金額 DOUBLE, "
          "税抜金額 DOUBLE, 内部処理正負 YESNO, 法人非印刷識別 YESNO, 個人非印刷識別 YESNO)"),
        u("CREATE TABLE Ip_Zaihyo (事業所CD LONG, 決算期 LONG, 一般科目CD LONG, 一般科目名 TEXT, 一般科目金額 DOUBLE)"),
        numbered(u("INSERT INTO Ks_Zaihyo SELECT 7, 21, 1000 + x, '科目' || x, x, 0, 0, 0, 0, 0 FROM n")),
    }));
    const QString fs = folder + QStringLiteral("/fs.db");
    ASSERT_TRUE(testsupport::makeSqliteFile(fs, {
        u("CREATE TABLE T_MainData (OtherSoftCode LONG, MainDataCode LONG)"),
        u("CREATE TABLE T_FS (FSDataCode LONG, MainDataCode LONG, FYearNumber LONG)"),
        u("CREATE TABLE P_FSItemData (FSDataCode LONG, ItemCode LONG, ItemValue CURRENCY, ItemName TEXT, NameChangeFlag YESNO)"),
        u("INSERT INTO T_MainData VALUES (7, 3)"),
        u("INSERT INTO T_FS VALUES (10, 3, 5)"),
        numbered(u("INSERT INTO P_FSItemData SELECT 10, 1000 + x, x, '科目' || x, 0 FROM n")),
    }));
    const QString clicks = folder + QStringLiteral("/clicks.db");
    ASSERT_TRUE(testsupport::makeSqliteFile(clicks, {
        u("CREATE TABLE T_会社情報 (会社コード LONG, 法人個人区別 BYTE, 商号又は名称 TEXT)"),
        u("CREATE TABLE T_経営事項審査申請書 (会社コード LONG, 営業年数 SHORT)"),
        u("CREATE TABLE T_職員マスタ (コード LONG, 所属会社コード LONG, 技術職員フラグ SHORT, 印刷順 LONG, 専任技術者フラグ SHORT, "
          "フリガナ TEXT, 氏名 TEXT, 経審算出対象業種1 SHORT, 経審算出対象資格1 SHORT)"),
        u("INSERT INTO T_会社情報 VALUES (7, 1, '山田建設')"),
        u("INSERT INTO T_経営事項審査申請書 VALUES (7, 30)"),
        numbered(u("INSERT INTO T_職員マスタ SELECT x, 7, 1, x, 0, 'ヤマダ ' || x, '山田 ' || x, 1, 113 FROM n")),
    }));
    const auto opened = [](const QString &path) {
        Result<database::Database> db = database::defaultWorkspace()->OpenDatabase(path);
        EXPECT_TRUE(db) << (db ? std::string() : db.error().toStdString());
        return db ? std::make_unique<database::DatabaseObject>(std::move(*db)) : nullptr;
    };
    auto bigStatements = opened(kessan), bigItems = opened(fs), bigStaff = opened(clicks);
    auto keisin = open(QStringLiteral("keisin.mdb"), mirelReviewTables());
    auto version = open(QStringLiteral("kihon.mdb"), mirelVersionTables());
    auto company = open(QStringLiteral("company.mdb"), clicksCompany());
    auto statements = open(QStringLiteral("statements.mdb"), clicksStatements());
    ASSERT_TRUE(bigStatements && bigItems && bigStaff && keisin && version && company && statements);
    const QString mirelFile = folder + QStringLiteral("/mirel.dat");
    ASSERT_TRUE(QFile::rename(customerFile(mirelCustomer()), mirelFile));
    const QString clicksFile = customerFile(clicksCustomer(u("国土交通大臣")));

    QObject *ws = &workspace;
    const struct
    {
        const char *label;
        std::function<bool()> call;
        QString database;
    } cases[] = {
        {"Mirel, the statement database",
         [&] {
             QObject *a = keisin.get(), *b = version.get(), *k = bigStatements.get(), *y = version.get();
             return control->ConverMirelToKorvanEx(review, mirelFile, ws, a, b, k, y, 7, 0, 1, false, false);
         },
         kessan},
        {"Clicks, the statement database",
         [&] {
             QObject *db = company.get();
             control->SetZaimuDB_N(bigItems.get());
             return control->ConverClicksToKorvan(review, clicksFile, ws, db, 7, QString(), QString(), QString());
         },
         fs},
        {"Clicks, the company database",
         [&] {
             QObject *db = bigStaff.get();
             control->SetZaimuDB_N(statements.get());
             return control->ConverClicksToKorvan(review, clicksFile, ws, db, 7, QString(), QString(), QString());
         },
         clicks},
    };
    constexpr qint64 kCap = qint64(1) << 30;
    constexpr qint64 kLeft = qint64(32) << 20;
    for (const auto &c : cases) {
        QFile::remove(review);
        const std::string said = testsupport::withRoomLeft(kCap, kLeft, [&] {
            try {
                return c.call() ? std::string("converted") : control->messages().join(u'\n').toStdString();
            } catch (...) {
                return std::string("an exception");
            }
        });
        const std::string expected = u("渡されたデータベースを読み取れないため、変換できません。\r\n\r\nファイル：").toStdString()
                                     + c.database.toStdString()
                                     + "\r\n理由：メモリーが不足したため、読み取れませんでした（このプログラムのプロセスのアドレス空間は";
        EXPECT_EQ(said.rfind(expected, 0), 0u) << c.label << ": " << said;
        EXPECT_EQ(said.find('\n', expected.size()), std::string::npos) << c.label << ": one message: " << said;
        EXPECT_FALSE(QFile::exists(review)) << c.label;
    }
}

// A host whose library puts its own temporary files into the test's folder ("tmp"), where the
// test finds what they leave behind.
class TemporaryFolderHost : public FintransHost
{
protected:
    void SetUp() override
    {
        FintransHost::SetUp();
        temporary = folder + QStringLiteral("/tmp");
        m_previousTemp = qgetenv("TMPDIR");
        ASSERT_TRUE(QDir().mkpath(temporary));
        qputenv("TMPDIR", QFile::encodeName(temporary));
    }
    void TearDown() override
    {
        if (m_previousTemp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_previousTemp);
        FintransHost::TearDown();
    }

    // What the library left in the temporary folder.
    QStringList leftInTemporary() const
    {
        return QDir(temporary).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }

    QString temporary;

private:
    QByteArray m_previousTemp;
};

// ---- Every member that reads or writes a file, with too little memory left ------------------

// The members of the two libraries' interfaces as their headers declare them, named
// "<library>_<member>", that take a text: a file, a folder or the code of a company in one. A
// member declared there is swept from then on, or its sweep fails for want of a way to call it.
std::vector<std::string> membersThatTakeAText()
{
    std::vector<std::string> members;
    const std::pair<const char *, const char *> interfaces[] = {{"fintrans", FINTRANS_INTERFACE},
                                                                {"vermove4", VERMOVE4_INTERFACE}};
    static const QRegularExpression comment(QStringLiteral("//[^\n]*"));
    static const QRegularExpression declaration(
        QStringLiteral(R"(virtual\s[^;(]*?(\w+)\s*\(([^;]*?)\)\s*(?:const\s*)?=\s*0\s*;)"));
    for (const auto &[library, header] : interfaces) {
        const QString text = QString::fromUtf8(testsupport::readFile(QString::fromUtf8(header))).remove(comment);
        for (auto it = declaration.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch member = it.next();
            if (member.captured(2).contains(QStringLiteral("QString")))
                members.push_back(std::string(library) + '_' + member.captured(1).toStdString());
        }
    }
    return members;
}

// One call of a member over inputs made for it, and the files it reads and writes.
struct SweptCall final
{
    // Makes the call's inputs in the test's folder. It runs in a copy of the process, so that
    // what making them freed does not stay in the heap the calls inherit as room of their own.
    std::function<void()> make;
    // The databases among them, which the host opens before the call, as "name.mdb".
    QStringList databases;
    // Runs the call: its result, then each message it said (outcome()).
    std::function<std::string()> run;
    QStringList reads;      // files, and folders of files, that the call reads
    QStringList writes;     // files it writes (a file it reads and writes is in both)
    // A file the call writes back after its own (the customer file of the Mirel and SS
    // conversions): a failure there is said with that file, and the call's result is its own
    // file's, which holds what it holds with memory enough.
    QString writtenBack;
    bool takesLittle = false;   // it needs less than the smallest room of a call that takes much
};

// A result and the messages, each behind a separator that no message holds.
std::string outcome(const QString &result, const QStringList &messages)
{
    QString text = result;
    for (const QString &message : messages)
        text += u'\x1f' + message;
    return text.toStdString();
}

// The files under `dir` and what they hold.
using Snapshot = QMap<QString, QByteArray>;

Snapshot snapshot(const QString &dir)
{
    Snapshot files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path, testsupport::readFile(path));
    }
    return files;
}

// Makes `dir` hold what `to` holds, writing only what differs.
void restore(const QString &dir, const Snapshot &to)
{
    for (const auto &[path, bytes] : snapshot(dir).asKeyValueRange()) {
        if (!to.contains(path))
            QFile::remove(path);
        else if (to.value(path) != bytes)
            testsupport::writeFile(path, to.value(path));
    }
    for (const auto &[path, bytes] : to.asKeyValueRange()) {
        if (!QFile::exists(path))
            testsupport::writeFile(path, bytes);
    }
}

// The files that differ between two snapshots.
std::string differences(const Snapshot &a, const Snapshot &b)
{
    QStringList names;
    for (const auto &[path, bytes] : a.asKeyValueRange()) {
        if (!b.contains(path) || b.value(path) != bytes)
            names << path;
    }
    for (const auto &[path, bytes] : b.asKeyValueRange()) {
        if (!a.contains(path))
            names << path;
    }
    return names.join(QStringLiteral(", ")).toStdString();
}

// The file a memory message names and whether it says the file could be read ("読み取れ") or
// written ("書き込め"); nothing for any other message.
std::optional<std::pair<QString, QString>> memoryMessageFile(const QString &message)
{
    static const QRegularExpression memory(
        u("^[^\r\n]+\r\n\r\nファイル：(.+)\r\n理由：メモリーが不足したため、(読み取れ|書き込め)ませんでした"
          "（このプログラムのプロセスのアドレス空間は\\d+ MBに制限されています）。$"));
    const QRegularExpressionMatch match = memory.match(message);
    if (!match.hasMatch())
        return std::nullopt;
    return std::pair{match.captured(1), match.captured(2)};
}

// Why `message` is not the memory message of one of the call's files, empty when it is: it says
// what could not be done with that file (reading a file the call only reads, writing a file it
// only writes).
QString notAMemoryMessage(const QString &message, const SweptCall &call)
{
    const auto named = memoryMessageFile(message);
    if (!named)
        return QStringLiteral("its last message is no memory message");
    // Named apart: a lambda cannot take a structured binding with every compiler.
    const QString file = named->first;
    const QString undone = named->second;
    const auto among = [&file](const QStringList &places) {
        return std::any_of(places.begin(), places.end(), [&file](const QString &place) {
            return file == place || file.startsWith(place + u'/');
        });
    };
    const bool read = among(call.reads), written = among(call.writes);
    if (!read && !written)
        return QStringLiteral("it names a file that is not the call's");
    if (!read && undone != u("書き込め"))
        return QStringLiteral("it says a file it only writes could not be read");
    if (!written && undone != u("読み取れ"))
        return QStringLiteral("it says a file it only reads could not be written");
    return QString();
}

// Why `said` is not the failure of a call that ran out of memory, empty when it is: the result
// false (or 0), what it said with memory enough (`enough`) up to that point, then the memory
// message of one of its files.
QString notAMemoryFailure(const std::string &said, const std::string &enough, const SweptCall &call)
{
    const QStringList parts = QString::fromStdString(said).split(u'\x1f');
    const QStringList enoughParts = QString::fromStdString(enough).split(u'\x1f');
    if (parts.first() != QStringLiteral("false") && parts.first() != QStringLiteral("0"))
        return QStringLiteral("the call did not fail");
    if (parts.size() < 2)
        return QStringLiteral("it failed without a word");
    if (parts.mid(1, parts.size() - 2) != enoughParts.mid(1, parts.size() - 2))
        return QStringLiteral("it said other things before its last message");
    return notAMemoryMessage(parts.last(), call);
}

// Whether `said` is the call's own success with a failure to write back `call.writtenBack`:
// its result as with memory enough, and among its messages that file's memory message.
bool failedToWriteBack(const std::string &said, const std::string &enough, const SweptCall &call)
{
    if (call.writtenBack.isEmpty())
        return false;
    const QStringList parts = QString::fromStdString(said).split(u'\x1f');
    if (parts.first() != QString::fromStdString(enough).section(u'\x1f', 0, 0))
        return false;
    return std::any_of(parts.begin() + 1, parts.end(), [&call](const QString &message) {
        const auto named = memoryMessageFile(message);
        return named && named->first == call.writtenBack && named->second == u("書き込め");
    });
}

// Every member of either library that takes a file, called with all but R MB of a 1-GB cap taken,
// in a copy of the process for each room: from the largest room where it fails (a quick search
// between the smallest room and a room where it succeeds) down to the smallest room: 1 MB, as the
// members that stream their files need less than 4 MB whatever the files' size (4 MB for the few
// calls that take little). A call either does what it does with
// memory enough, writing the same bytes into the same files and saying the same, or fails with the
// memory reason, naming one of its files, and leaves every file as it was, with no temporary file
// left behind; it never ends the host (a Qt list copied on write that failed to allocate once wrote
// through a null block, and a stack that grew into a full address space: SIGSEGV).
class MemorySweep : public TemporaryFolderHost, public ::testing::WithParamInterface<std::string>
{
protected:

    // The call of `member` over inputs in the test's folder; none for a member nobody has given
    // a way to call.
    std::optional<SweptCall> sweptCall(const std::string &member);

    // The call's result and what it said.
    std::string outcomeOf(const QString &result) const { return outcome(result, control->messages()); }
    std::string outcomeOf(bool result) const { return outcomeOf(QString::fromLatin1(result ? "true" : "false")); }

    // A database the inputs hold, as the host opened it.
    QObject *database(const char *name) const { return m_opened.value(QString::fromLatin1(name)).get(); }

    std::shared_ptr<com::Vermove4FileControl> versionConverter()
    {
        auto converter = com::CreateObject<com::Vermove4FileControl>(QStringLiteral("vermove4.FileControl"));
        EXPECT_TRUE(converter);
        if (converter)
            converter->setQuiet(true);
        return converter;
    }

    QHash<QString, std::shared_ptr<database::DatabaseObject>> m_opened;
};

// Staff enough that 4 MB is too small for every member that holds a roster; few enough that a
// call takes a fraction of a second.
constexpr int kSweptStaff = 5000;

std::optional<SweptCall> MemorySweep::sweptCall(const std::string &member)
{
    const QString out = folder + QStringLiteral("/out.tdt");
    const QString company = folder + QStringLiteral("/company.tdt");
    const QString customer = folder + QStringLiteral("/customer.dat");
    const QString source = folder + QStringLiteral("/source.tdt");
    const Company plain{u("東都建設"), QString(), {}, {}, {}};
    reviewbytes::Shape shape;
    shape.staffCount = kSweptStaff;
    const auto path = [this](const char *name) -> QString { return folder + u'/' + QString::fromLatin1(name); };
    const auto jet = [path](const char *name, const QList<Table> &tables) {
        EXPECT_TRUE(testsupport::writeFile(path(name), jettest::jetDatabase(tables)));
    };
    const auto clicks = [&](bool extended) {
        SweptCall call;
        call.make = [=, this] {
            customerFile(clicksCustomer(u("国土交通大臣")), kSweptStaff);
            jet("clicks.mdb", clicksCompany(kSweptStaff));
            jet("fs.mdb", clicksStatements());
        };
        call.databases = QStringList{QStringLiteral("clicks.mdb"), QStringLiteral("fs.mdb")};
        call.run = [=, this] {
            QObject *ws = &workspace, *db = database("clicks.mdb");
            control->SetZaimuDB_N(database("fs.mdb"));
            const QString none;
            return outcomeOf(extended ? control->ConverClicksToKorvanEx(out, customer, ws, db, 7, none, none, none,
                                                                        none, none)
                                      : control->ConverClicksToKorvan(out, customer, ws, db, 7, none, none, none));
        };
        call.reads = QStringList{customer, path("clicks.mdb"), path("fs.mdb")};
        call.writes = QStringList{out};
        return call;
    };
    const auto mirel = [&](bool four) {
        SweptCall call;
        call.make = [=, this] {
            customerFile(mirelCustomer(), kSweptStaff);
            const QList<Table> version = mirelVersionTables();
            if (four) {
                jet("keisin.mdb", mirelReviewTables());
                jet("kihon.mdb", version);
                jet("kessan.mdb", mirelStatementTables());
            } else {
                jet("mirel.mdb", mirelReviewTables() + mirelStatementTables());
            }
        };
        call.databases = four ? QStringList{QStringLiteral("keisin.mdb"), QStringLiteral("kihon.mdb"),
                                            QStringLiteral("kessan.mdb")}
                              : QStringList{QStringLiteral("mirel.mdb")};
        call.run = [=, this] {
            QObject *ws = &workspace, *one = database("mirel.mdb"), *keisin = database("keisin.mdb"),
                    *kihon = database("kihon.mdb"), *kessan = database("kessan.mdb"), *kyoka = database("kihon.mdb");
            return outcomeOf(four ? control->ConverMirelToKorvanEx(out, customer, ws, keisin, kihon, kessan, kyoka, 7,
                                                                   0, 1, false, false)
                                  : control->ConverMirelToKorvan(out, customer, ws, one, 7, 0, 1));
        };
        call.reads = QStringList{customer};
        for (const QString &name : call.databases)
            call.reads << folder + u'/' + name;
        call.writes = QStringList{out, customer};
        call.writtenBack = customer;
        return call;
    };
    // Calls over a current review file of the company and its roster.
    const auto overCompanyFile = [&](std::function<std::string()> run, QStringList writes) {
        SweptCall call;
        call.make = [=, this] { companyReviewFile(plain, kSweptStaff); };
        call.run = std::move(run);
        call.reads = QStringList{company};
        call.writes = std::move(writes);
        return call;
    };

    const std::pair<const char *, std::function<SweptCall()>> calls[] = {
        {"fintrans_CreateNewFile",
         [&] { return SweptCall{{}, {}, [=, this] { return outcomeOf(control->CreateNewFile(out)); }, {}, {out}}; }},
        {"fintrans_CreateNewFileEx",
         [&] {
             return SweptCall{{}, {}, [=, this] { return outcomeOf(control->CreateNewFileEx(out, 13, 0, 1, 0, 0, 1)); },
                              {}, {out}};
         }},
        {"fintrans_GetFileVersion",
         [&] {
             SweptCall call = overCompanyFile(
                 [=, this] { return outcomeOf(QString::number(control->GetFileVersion(company))); }, {});
             call.takesLittle = true;
             return call;
         }},
        {"fintrans_ExecUpSystem",
         [&] {
             SweptCall call = overCompanyFile([=, this] { return outcomeOf(control->ExecUpSystem(company)); }, {});
             call.takesLittle = true;
             return call;
         }},
        {"fintrans_LoadFile",
         [&] {
             // An older version, read through a current copy in the temporary folder: a failure
             // there is the source's, never the copy's.
             return SweptCall{[=] { EXPECT_TRUE(testsupport::writeFile(source, reviewbytes::build7(1, 1, shape))); },
                              {},
                              [=, this] { return outcomeOf(control->LoadFile(source)); },
                              {source},
                              {}};
         }},
        {"fintrans_UpdateAcPeriod",
         [&] { return overCompanyFile([=, this] { return outcomeOf(control->UpdateAcPeriod(company, out)); }, {out}); }},
        {"fintrans_MakeTZRExportData",
         [&] { return overCompanyFile([=, this] { return outcomeOf(control->MakeTZRExportData(company)); }, {}); }},
        {"fintrans_DataImportFromFileToCustomer",
         [&] {
             return overCompanyFile(
                 [=, this] { return outcomeOf(control->DataImportFromFileToCustomer(company, path("new.dat"))); },
                 {path("new.dat")});
         }},
        {"fintrans_DataImportFromFileToCustomerEX",
         [&] {
             SweptCall call = overCompanyFile(
                 [=, this] { return outcomeOf(control->DataImportFromFileToCustomerEX(company, customer)); }, {customer});
             // Into the customer file the company has already.
             call.make = [=, this] {
                 customerFile(plain);
                 companyReviewFile(plain, kSweptStaff);
             };
             call.reads << customer;
             return call;
         }},
        {"fintrans_DataOutputFromCustomerToFile",
         [&] {
             SweptCall call = overCompanyFile(
                 [=, this] { return outcomeOf(control->DataOutputFromCustomerToFile(company, customer)); }, {company});
             call.make = [=, this] { customerFile(plain, kSweptStaff); };
             call.reads << customer;
             return call;
         }},
        {"fintrans_ConvertFromKyokaToKeisin",
         [&] {
             SweptCall call = overCompanyFile(
                 [=, this] {
                     // A clerk's answers: the dialog's groups as they come, and OK to the confirmation.
                     watch.stop();
                     control->setQuiet(false);
                     msgbox::scriptAnswers({});
                     QTimer answer;
                     QObject::connect(&answer, &QTimer::timeout, [] {
                         QWidget *dialog = QApplication::activeModalWidget();
                         if (dialog && dialog->objectName() == QStringLiteral("frmTkdDataSel"))
                             dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
                     });
                     answer.start(10);
                     return outcomeOf(control->ConvertFromKyokaToKeisin(path("licence.tkd"), company));
                 },
                 {company});
             call.make = [=, this] {
                 companyReviewFile(plain, kSweptStaff);
                 EXPECT_TRUE(testsupport::writeFile(path("licence.tkd"), licencefixture::build({.rich = true})));
             };
             call.reads << path("licence.tkd");
             return call;
         }},
        {"fintrans_DataConvert",
         [&] {
             // A 6.0 file goes through the version converter and its 7.1 copy in the temporary
             // folder, and that copy through this library's reader of 7.1: a failure anywhere on the
             // way is the source's.
             return SweptCall{[=] { EXPECT_TRUE(testsupport::writeFile(source, reviewbytes::build60(1, shape))); },
                              {},
                              [=, this] { return outcomeOf(control->DataConvert(source, out)); },
                              {source},
                              {out}};
         }},
        {"fintrans_ConverClicksToKorvan", [&] { return clicks(false); }},
        {"fintrans_ConverClicksToKorvanEx", [&] { return clicks(true); }},
        {"fintrans_ConverMirelToKorvan", [&] { return mirel(false); }},
        {"fintrans_ConverMirelToKorvanEx", [&] { return mirel(true); }},
        {"fintrans_ConverSSToKorvan",
         [&] {
             const QString root = path("ss");
             const QString code = QStringLiteral("000321");
             SweptCall call;
             call.make = [=, this] {
                 customerFile(plain, kSweptStaff);
                 writeSsTree(root, code, kSweptStaff);
             };
             call.run = [=, this] { return outcomeOf(control->ConverSSToKorvan(out, customer, root, code, QString())); };
             call.reads = QStringList{root, customer};
             call.writes = QStringList{out, customer};
             call.writtenBack = customer;
             return call;
         }},
        {"fintrans_ConverJDLToKorvan",
         [&] {
             SweptCall call;
             call.make = [=, this] {
                 customerFile(plain, kSweptStaff);
                 EXPECT_TRUE(jdltest::writeJdlXlsx(path("tb.xlsx"), trialBalance()));
             };
             call.run = [=, this] { return outcomeOf(control->ConverJDLToKorvan(out, customer, 0, 1, path("tb.xlsx"))); };
             call.reads = QStringList{path("tb.xlsx"), customer};
             call.writes = QStringList{out};
             return call;
         }},
        {"vermove4_DataConvert",
         [&] {
             const auto converter = versionConverter();
             return SweptCall{[=] { EXPECT_TRUE(testsupport::writeFile(source, reviewbytes::build60(1, shape))); },
                              {},
                              [=] {
                                  const bool converted = converter->DataConvert(source, out);
                                  return outcome(QString::fromLatin1(converted ? "true" : "false"), converter->messages());
                              },
                              {source},
                              {out}};
         }},
        {"vermove4_DataConvertDown",
         [&] {
             const auto converter = versionConverter();
             return SweptCall{[=] { EXPECT_TRUE(testsupport::writeFile(source, reviewbytes::build7(1, 1, shape))); },
                              {},
                              [=] {
                                  const bool converted = converter->DataConvertDown(source, out, 4);
                                  return outcome(QString::fromLatin1(converted ? "true" : "false"), converter->messages());
                              },
                              {source},
                              {out}};
         }},
    };
    for (const auto &[name, make] : calls) {
        if (member == name)
            return make();
    }
    return std::nullopt;
}

TEST_P(MemorySweep, NeverEndsTheHostAndFailsWithTheFileOrWritesWhatItWritesWithMemoryEnough)
{
    if (!testsupport::kAddressSpaceCanBeCapped)
        GTEST_SKIP() << "the sanitizers' shadow memory takes the address space";
    const std::optional<SweptCall> call = sweptCall(GetParam());
    ASSERT_TRUE(call) << GetParam() << " takes a file and has no way to be called here: give it one in sweptCall";
    constexpr qint64 kCap = qint64(1) << 30;
    if (call->make) {
        const std::string made = testsupport::underAddressSpaceCap(kCap, [&] {
            call->make();
            return std::string(HasFailure() ? "the inputs were not made" : "made");
        });
        ASSERT_EQ(made, "made");
    }
    for (const QString &name : call->databases) {
        Result<database::Database> db = database::defaultWorkspace()->OpenDatabase(folder + u'/' + name);
        ASSERT_TRUE(db) << db.error().toStdString();
        m_opened.insert(name, std::make_shared<database::DatabaseObject>(std::move(*db)));
    }
    // What the test process freed stays in its heap, where every call would find it as room.
    ::malloc_trim(0);
    const auto run = [&] {
        try {
            return call->run();
        } catch (...) {
            return std::string("an exception");
        }
    };

    const Snapshot before = snapshot(folder);
    // With memory enough, in a copy of the process too: what the call freed would otherwise stay
    // with this process's heap, and the calls below would find it there.
    const std::string enough = testsupport::underAddressSpaceCap(kCap, run);
    ASSERT_EQ(enough.find(" (signal"), std::string::npos) << enough;
    ASSERT_NE(enough, "an exception");
    const Snapshot after = snapshot(folder);
    Snapshot writtenBackAsItWas = after;
    if (!call->writtenBack.isEmpty())
        writtenBackAsItWas.insert(call->writtenBack, before.value(call->writtenBack));

    std::map<qint64, std::string> tried;
    // Whether the call did what it does with memory enough, with `left` MB left.
    const auto succeeds = [&](qint64 left) {
        restore(folder, before);
        const std::string said = testsupport::withRoomLeft(kCap, left << 20, run);
        const std::string room = std::to_string(left) + " MB left: ";
        const Snapshot now = snapshot(folder);
        if (said == enough) {
            EXPECT_TRUE(now == after) << room << "the files differ from those written with memory enough: "
                                      << differences(now, after);
            tried[left] = "done";
            return true;
        }
        if (failedToWriteBack(said, enough, *call)) {
            EXPECT_TRUE(now == writtenBackAsItWas)
                << room << "the files differ from those written with memory enough, the one written back as it was: "
                << differences(now, writtenBackAsItWas);
            tried[left] = "done, not written back";
            return false;
        }
        const QString wrong = notAMemoryFailure(said, enough, *call);
        EXPECT_TRUE(wrong.isEmpty()) << room << wrong.toStdString() << ": " << said;
        EXPECT_TRUE(now == before) << room << "a failure changed or left files: " << differences(now, before);
        tried[left] = "memory";
        return false;
    };

    // A call that takes little must do its work in 4 MB; any other must fail in the smallest room.
    const qint64 least = call->takesLittle ? 4 : 1;
    if (succeeds(least)) {
        EXPECT_TRUE(call->takesLittle) << least << " MB suffice: the inputs are too small to show a failure";
    } else {
        EXPECT_FALSE(call->takesLittle) << least << " MB do not suffice";
        qint64 failing = least;
        qint64 enoughRoom = 256;
        while (!succeeds(enoughRoom)) {
            failing = enoughRoom;
            enoughRoom *= 2;
            ASSERT_LT(enoughRoom, kCap >> 20) << "no room short of the cap suffices";
        }
        // The largest room where it fails, to within a fifth.
        while (enoughRoom * 4 > failing * 5 && enoughRoom - failing > 1) {
            const qint64 middle = std::clamp(qint64(std::lround(std::sqrt(double(failing * enoughRoom)))), failing + 1,
                                             enoughRoom - 1);
            (succeeds(middle) ? enoughRoom : failing) = middle;
        }
        // From there down to the smallest room, a third less each time.
        for (qint64 left = failing * 2 / 3; left > least; left = left * 2 / 3)
            succeeds(left);
    }
    std::string rooms;
    for (const auto &[left, what] : tried)
        rooms += " " + std::to_string(left) + ":" + what;
    std::cout << GetParam() << " (MB left: what it did):" << rooms << std::endl;
}

INSTANTIATE_TEST_SUITE_P(EveryMemberThatTakesAFile, MemorySweep, ::testing::ValuesIn(membersThatTakeAText()),
                         [](const ::testing::TestParamInfo<std::string> &info) { return info.param; });

// A library that is not registered is looked for beside the host and beside the object layer; a
// message about one found in neither (the version converter's, or the host's own creation of an
// object) names both.
TEST(HostLibraryPlaces, AnUnregisteredLibraryIsLookedForBesideTheHostAndBesideTheObjectLayer)
{
    const QString layer =
        QFileInfo(com::libraryPathOf(reinterpret_cast<const void *>(&com::libraryPathFor))).absolutePath();
    ASSERT_NE(layer, QCoreApplication::applicationDirPath()) << "the host lies apart from the program folder";
    const QStringList places{QCoreApplication::applicationDirPath() + QStringLiteral("/libnothere.so"),
                             layer + QStringLiteral("/libnothere.so")};
    EXPECT_EQ(com::libraryPlacesFor(QStringLiteral("nothere.Thing")), places);

    QString error;
    EXPECT_FALSE(com::CreateObject<com::Vermove4FileControl>(QStringLiteral("nothere.Thing"), &error));
    EXPECT_EQ(error, QStringLiteral("cannot load libnothere.so: it is in none of the places looked in:\n") + places.join(u'\n'));
}

// ---- Libraries of different builds side by side ----------------------------------------------

// The converter library hands the version converter file paths alone: a version converter of the
// build before, whose interface had one member more, converts for it as this build's does.
TEST_F(FintransHost, AVersionConverterOfTheBuildBeforeConvertsForThisOne)
{
    const QString source = folder + QStringLiteral("/old.tdt");
    const QString target = folder + QStringLiteral("/new.tdt");
    const QString progId = QStringLiteral("vermove4.FileControl");
    for (const QByteArray &bytes : {reviewbytes::buildV1(1, reviewbytes::richShape()), reviewbytes::build60(1, reviewbytes::richShape())}) {
        ASSERT_TRUE(testsupport::writeFile(source, bytes));
        ASSERT_TRUE(control->DataConvert(source, target)) << said();
        const QByteArray byThisBuild = testsupport::readFile(target);
        ASSERT_TRUE(QFile::remove(target));

        ASSERT_TRUE(com::registerClass(progId, QStringLiteral(PREVIOUS_VERMOVE4_LIBRARY)));
        const bool converted = control->DataConvert(source, target);
        ASSERT_TRUE(com::unregisterClass(progId));
        EXPECT_TRUE(converted) << said();
        EXPECT_EQ(control->messages(), QStringList());
        EXPECT_EQ(testsupport::readFile(target), byThisBuild);
    }
}

// A converter library of the build before calls the member its interface had last, with the file it
// has open: this build's version converter answers with a refusal that says why and names the file,
// never a signal, and leaves the target as it was; the members both builds have convert as ever.
//
// The calls are made through the earlier build's declaration of the interface on an object of
// this build's type, as they are across builds: the object is known by its interface alone, so the
// sanitizer's check of dynamic types does not apply to them.
#define THROUGH_THE_EARLIER_DECLARATION __attribute__((no_sanitize("vptr")))

THROUGH_THE_EARLIER_DECLARATION void answeredByThisVersionConverter(const QString &folder)
{
    QString error;
    const auto converter =
        com::CreateObject<previous::Vermove4FileControl>(QStringLiteral("vermove4.FileControl"), &error);
    ASSERT_TRUE(converter) << error.toStdString();
    converter->setQuiet(true);
    const QString source = folder + QStringLiteral("/old.tdt");
    const QString target = folder + QStringLiteral("/new.tdt");
    ASSERT_TRUE(testsupport::writeFile(source, reviewbytes::build60(1, reviewbytes::richShape())));
    ASSERT_TRUE(testsupport::writeFile(target, "previous"));

    const std::string said = testsupport::inACopy([&]() THROUGH_THE_EARLIER_DECLARATION {
        const int descriptor = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
        const bool converted = converter->DataConvertOpenFile(descriptor, source, target);
        ::close(descriptor);
        return outcome(QString::fromLatin1(converted ? "true" : "false"), converter->messages());
    });
    EXPECT_EQ(said, outcome(QStringLiteral("false"),
                            {u("呼び出し元と版数変換ライブラリの版が違うため、変換できません。同じ版のものをインストールし直して下さい。"
                               "\r\n\r\nファイル：") + source}));
    EXPECT_EQ(testsupport::readFile(target), QByteArray("previous"));

    ASSERT_TRUE(converter->DataConvert(source, target)) << converter->messages().join(u'\n').toStdString();
    EXPECT_EQ(testsupport::readFile(target).left(15), reviewbytes::header(QStringLiteral("KorvanKei"), 7, 1));
    ASSERT_TRUE(converter->DataConvertDown(source, target, 2)) << converter->messages().join(u'\n').toStdString();
    EXPECT_EQ(testsupport::readFile(target).left(15), reviewbytes::header(QStringLiteral("KorvanKei"), 2, 0));
}

TEST_F(FintransHost, AConverterLibraryOfTheBuildBeforeIsAnsweredByThisVersionConverter)
{
    answeredByThisVersionConverter(folder);
}

// ---- Sources that change while a member reads them, and a full temporary folder ----------------

// Writes `bytes` as a file saved long ago, as a user's source is: whatever writes into it during a
// conversion leaves another modification time.
void writeOldFile(const QString &path, const QByteArray &bytes)
{
    ASSERT_TRUE(testsupport::writeFile(path, bytes));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2001, 4, 1), QTime(9, 0)), QFileDevice::FileModificationTime));
}

// A conversion of a source of `bytes` into a target, by a member of either library, and what it said.
struct Conversion final
{
    std::string label;
    QByteArray bytes;
    std::function<bool(const QString &source, const QString &target)> call;
    std::function<QStringList()> messages;
};

// A second process cuts the source, grows it or writes into it at one read of a conversion: at each
// read the conversion makes of it in turn (detecting its version, reading it, taking each long list
// again as the target is written, and the version converter's own reads of the file the converter
// library hands it). Whichever library reads, the member fails with the damaged-file message naming
// the source, the previous target stays, and nothing is left in the temporary folder. Cut files were
// said with the bare system text of a failed read, some of them of a failed write.
TEST_F(TemporaryFolderHost, ASourceChangedAtAnyReadOfAConversionIsSaidAsDamagedAndThePreviousTargetStays)
{
    const QString source = folder + QStringLiteral("/source.tdt");
    const QString target = folder + QStringLiteral("/target.tdt");
    const QString customer = folder + QStringLiteral("/customer.dat");
    const auto versions = com::CreateObject<com::Vermove4FileControl>(QStringLiteral("vermove4.FileControl"));
    ASSERT_TRUE(versions);
    versions->setQuiet(true);
    const QByteArray current = testsupport::readFile(companyReviewFile(Company{u("東都建設"), {}, {}, {}, {}}, 3));
    const reviewbytes::Shape shape = reviewbytes::richShape();
    const auto fintrans = [this](const char *label, const QByteArray &bytes, bool intoCustomer) {
        return Conversion{label, bytes,
                          [this, intoCustomer](const QString &from, const QString &to) {
                              return intoCustomer ? control->DataImportFromFileToCustomer(from, to)
                                                  : control->DataConvert(from, to);
                          },
                          [this] { return control->messages(); }};
    };
    const auto vermove4 = [&versions](const char *label, const QByteArray &bytes, int nVersion) {
        return Conversion{label, bytes,
                          [&versions, nVersion](const QString &from, const QString &to) {
                              return nVersion == 0 ? versions->DataConvert(from, to)
                                                   : versions->DataConvertDown(from, to, nVersion);
                          },
                          [&versions] { return versions->messages(); }};
    };
    const Conversion conversions[] = {
        fintrans("fintrans DataConvert, 1", reviewbytes::buildV1(1, shape), false),
        fintrans("fintrans DataConvert, 6.0", reviewbytes::build60(1, shape), false),
        fintrans("fintrans DataConvert, 7.1", reviewbytes::build7(1, 1, shape), false),
        fintrans("fintrans DataConvert, 10.1", current, false),
        fintrans("fintrans DataImportFromFileToCustomer, 6.0", reviewbytes::build60(1, shape), true),
        fintrans("fintrans DataImportFromFileToCustomer, 7.1", reviewbytes::build7(1, 1, shape), true),
        fintrans("fintrans DataImportFromFileToCustomer, 10.1", current, true),
        vermove4("vermove4 DataConvert, 1", reviewbytes::buildV1(1, shape), 0),
        vermove4("vermove4 DataConvert, 2.0", reviewbytes::build20(1, shape), 0),
        vermove4("vermove4 DataConvert, 5.0", reviewbytes::build50(1, shape), 0),
        vermove4("vermove4 DataConvert, 6.0", reviewbytes::build60(1, shape), 0),
        vermove4("vermove4 DataConvert, 7.1", reviewbytes::build7(1, 1, shape), 0),
        vermove4("vermove4 DataConvertDown, 7.1 to 2.0", reviewbytes::build7(1, 1, shape), 2),
        vermove4("vermove4 DataConvertDown, 6.0 to 1", reviewbytes::build60(1, shape), 1),
    };
    const struct
    {
        const char *what;
        std::function<void(const QString &path, const QByteArray &bytes)> change;
    } changes[] = {
        {"cut", [](const QString &path, const QByteArray &bytes) { QFile::resize(path, bytes.size() / 2); }},
        {"grown",
         [](const QString &path, const QByteArray &) {
             QFile file(path);
             if (file.open(QIODevice::Append))
                 file.write(QByteArray(16, '\0'));
         }},
        {"written",
         [](const QString &path, const QByteArray &bytes) {
             QFile file(path);
             if (file.open(QIODevice::ReadWrite) && file.seek(bytes.size() / 2))
                 file.write(QByteArray(1, char(~bytes.at(bytes.size() / 2))));
         }},
    };
    const QStringList damaged{util::DamagedFileMessage(source)};
    for (const Conversion &c : conversions) {
        const QString into = c.label.find("Customer") != std::string::npos ? customer : target;
        QFile::remove(into);
        writeOldFile(source, c.bytes);
        int reads = 0;
        {
            const testsupport::ChangeAtRead counted(source, 0);
            ASSERT_TRUE(c.call(source, into)) << c.label << ": " << c.messages().join(u'\n').toStdString();
            reads = counted.reads();
        }
        ASSERT_GE(reads, 2) << c.label;
        const QByteArray previous = testsupport::readFile(into);
        for (int n = 1; n <= reads; ++n) {
            for (const auto &change : changes) {
                SCOPED_TRACE(c.label + ", " + change.what + " before read " + std::to_string(n) + " of "
                             + std::to_string(reads));
                writeOldFile(source, c.bytes);
                bool converted = false;
                {
                    const testsupport::ChangeAtRead at(source, n, [&] { change.change(source, c.bytes); });
                    converted = c.call(source, into);
                }
                EXPECT_FALSE(converted);
                EXPECT_EQ(c.messages(), damaged);
                EXPECT_EQ(testsupport::readFile(into), previous);
                EXPECT_EQ(leftInTemporary(), QStringList());
            }
        }
    }
}

// The temporary folder's disk is full as a member goes through a work file there (the 7.1 copy the
// version converter makes of a file of 6.0 or older, the current copy LoadFile reads of an older
// file): the member says so of the user's file, naming the folder as the temporary folder and never
// the work file in it; LoadFile, which only reads, never says that a save failed; the target stays.
TEST_F(TemporaryFolderHost, AFullTemporaryFolderIsSaidOfTheUsersFileAndNamedAsTheTemporaryFolder)
{
    const QString source = folder + QStringLiteral("/source.tdt");
    const QString target = folder + QStringLiteral("/target.tdt");
    const QString customer = customerFile(Company{u("東都建設"), {}, {}, {}, {}});
    const reviewbytes::Shape shape = reviewbytes::richShape();
    const struct
    {
        const char *label;
        QByteArray bytes;
        std::function<bool()> call;
    } cases[] = {
        {"LoadFile, 7.1", reviewbytes::build7(1, 1, shape), [&] { return control->LoadFile(source); }},
        {"LoadFile, 6.0", reviewbytes::build60(1, shape), [&] { return control->LoadFile(source); }},
        {"LoadFile, 1", reviewbytes::buildV1(1, shape), [&] { return control->LoadFile(source); }},
        {"DataConvert, 6.0", reviewbytes::build60(1, shape), [&] { return control->DataConvert(source, target); }},
        {"DataImportFromFileToCustomer, 7.1", reviewbytes::build7(1, 1, shape),
         [&] { return control->DataImportFromFileToCustomer(source, customer); }},
        {"DataImportFromFileToCustomer, 6.0", reviewbytes::build60(1, shape),
         [&] { return control->DataImportFromFileToCustomer(source, customer); }},
    };
    const QStringList full{u("一時フォルダーに作業用のファイルを書き込めないため、ファイルを処理できません。\r\n\r\nファイル：") + source
                           + u("\r\n一時フォルダー：") + temporary + u("\r\n理由：ディスクの空き領域が不足しています。")};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(testsupport::writeFile(source, c.bytes));
        ASSERT_TRUE(c.call()) << "with room: " << said();
        const QByteArray previousTarget = testsupport::readFile(target);
        const QByteArray previousCustomer = testsupport::readFile(customer);
        bool done = false;
        {
            const testsupport::FailingWritesIn fullDisk(temporary, ENOSPC);
            done = c.call();
        }
        EXPECT_FALSE(done);
        EXPECT_EQ(control->messages(), full);
        EXPECT_EQ(testsupport::readFile(target), previousTarget);
        EXPECT_EQ(testsupport::readFile(customer), previousCustomer);
        EXPECT_EQ(leftInTemporary(), QStringList());
    }
}

// A copy of this process that runs `convert` again and again, held (SIGSTOP) in the middle of a
// conversion: while the version converter works with the link to the user's file in the call's
// work folder. A copy that is not held ends with the test; one that is dies with this process.
class ConversionCopy final
{
public:
    ConversionCopy(const QString &temporary, const std::function<void()> &convert)
    {
        for (int attempt = 0; attempt < 20 && m_folder.isEmpty(); ++attempt) {
            end();
            m_pid = ::fork();
            if (m_pid == 0) {
                ::prctl(PR_SET_PDEATHSIG, SIGKILL);
                for (;;)
                    convert();
            }
            const QString prefix = QStringLiteral("tndwork-%1-").arg(m_pid);
            // Many conversions go by in a minute, on any machine.
            const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
            while (m_folder.isEmpty() && std::chrono::steady_clock::now() < until) {
                for (const QString &name : QDir(temporary).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                    const QString link = temporary + u'/' + name + QStringLiteral("/source");
                    if (!name.startsWith(prefix) || !QFileInfo(link).isDir())
                        continue;
                    int status = 0;
                    ::kill(m_pid, SIGSTOP);
                    ::waitpid(m_pid, &status, WUNTRACED);
                    if (QFileInfo(link).isDir()) {
                        m_folder = name;
                        break;
                    }
                    ::kill(m_pid, SIGCONT);
                }
                ::usleep(200);
            }
        }
    }
    ~ConversionCopy() { end(); }
    ConversionCopy(const ConversionCopy &) = delete;
    ConversionCopy &operator=(const ConversionCopy &) = delete;

    // The work folder it was held in; empty where none was caught.
    const QString &folder() const { return m_folder; }
    // Kills it where it was held, as kill -9 does.
    void end()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    QString m_folder;
};

// A conversion of an old file killed (kill -9) in the middle leaves its work folder in the temporary
// folder: the link to the user's file and the version converter's copy. The next call of either
// library removes it, but never while its process lives (held), and never anything of another form:
// a work file of the program's own, a folder of another kind.
TEST_F(TemporaryFolderHost, WhatAKilledConversionLeftIsRemovedByTheNextCallOfEitherLibrary)
{
    const QString source = folder + QStringLiteral("/old.tdt");
    const QString target = folder + QStringLiteral("/new.tdt");
    reviewbytes::Shape shape = reviewbytes::richShape();
    shape.staffCount = 20000;
    ASSERT_TRUE(testsupport::writeFile(source, reviewbytes::build60(1, shape)));
    const QString copyTarget = folder + QStringLiteral("/copy.tdt");
    const auto versions = com::CreateObject<com::Vermove4FileControl>(QStringLiteral("vermove4.FileControl"));
    ASSERT_TRUE(versions);
    versions->setQuiet(true);
    ASSERT_TRUE(testsupport::writeFile(temporary + QStringLiteral("/tnd0123456789abcdef.tdt"), "the program's"));
    ASSERT_TRUE(QDir().mkpath(temporary + QStringLiteral("/tndAb12Cd")));
    const QStringList others{QStringLiteral("tnd0123456789abcdef.tdt"), QStringLiteral("tndAb12Cd")};

    const struct
    {
        const char *later;
        std::function<bool()> call;
    } laterCalls[] = {
        {"fintrans DataConvert", [&] { return control->DataConvert(source, target); }},
        {"vermove4 DataConvert", [&] { return versions->DataConvert(source, target); }},
    };
    for (const auto &later : laterCalls) {
        SCOPED_TRACE(later.later);
        ConversionCopy copy(temporary, [&] { control->DataConvert(source, copyTarget); });
        ASSERT_FALSE(copy.folder().isEmpty()) << "no conversion was caught in the middle";
        QStringList left = others;
        left << copy.folder();
        left.sort();
        ASSERT_EQ(leftInTemporary(), left);
        // Held, it lives: its folder stays.
        ASSERT_TRUE(later.call()) << later.later << ": " << said();
        EXPECT_EQ(leftInTemporary(), left);

        copy.end();
        ASSERT_TRUE(later.call()) << later.later << ": " << said();
        EXPECT_EQ(leftInTemporary(), others);
        EXPECT_EQ(testsupport::readFile(temporary + QStringLiteral("/tnd0123456789abcdef.tdt")), QByteArray("the program's"));
    }
}

// ---- Score tables ------------------------------------------------------------------------------

// The user's tables lie in the program's user data folder, ~/.local/share/Tendra, and the library
// finds them there in a host of another name, before the ones beside the library: those class
// qualification 113 as first class in trade 1, the user's class it in trade 2 only, where the
// engineer does not count.
TEST_F(ClicksHost, ScoreTablesOfTheUserDataFolderWhateverTheHostIsCalled)
{
    ASSERT_NE(QCoreApplication::applicationName(), QStringLiteral("Tendra"));
    const QString userFolder = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/Tendra");
    ASSERT_TRUE(QDir().mkpath(userFolder));
    scores::ScoreTables tables;
    tables.gtQualificationClasses[0].Code = QStringLiteral("113");
    tables.gtQualificationClasses[0].TradeClass[1] = 5;
    const Result<QByteArray> bytes = scores::writeScoreTables(tables, scores::ScoreMethod::Method2003);
    ASSERT_TRUE(bytes);
    const QString userTables = userFolder + QStringLiteral("/Sinhyo.dat");
    ASSERT_TRUE(testsupport::writeFile(userTables, *bytes));

    const QString customer = customerFile(clicksCustomer(u("国土交通大臣")));
    const bool converted = control->ConverClicksToKorvan(review, customer, ws, db, 7, QString(), QString(), QString());
    QFile::remove(userTables);
    ASSERT_TRUE(converted) << said();
    EXPECT_EQ(control->messages(), QStringList());
    const auto data = written(review);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->gtTechStaffList[0].TradeCount(1, 0), 0) << "classed by the user's tables";
    EXPECT_EQ(data->gtTechStaffList[0].ClassTotal[1], 0);
}

// ---- Every new data set starts from the same state ---------------------------------------------

// The inputs of the members that start a new data set, made once by the test process and read
// by each fresh process as they are.
struct DataSetInputs final
{
    QString folder;
    QString clicksCustomer, clicksExCustomer, mirelCustomer, plainCustomer;
    QString workbook, ssRoot, version1, version60, newLayout;

    explicit DataSetInputs(const QString &at)
        : folder(at)
        , clicksCustomer(at + QStringLiteral("/clicks.dat"))
        , clicksExCustomer(at + QStringLiteral("/clicksEx.dat"))
        , mirelCustomer(at + QStringLiteral("/mirel.dat"))
        , plainCustomer(at + QStringLiteral("/plain.dat"))
        , workbook(at + QStringLiteral("/tb.xlsx"))
        , ssRoot(at + QStringLiteral("/ss"))
        , version1(at + QStringLiteral("/v1.tdt"))
        , version60(at + QStringLiteral("/v60.tdt"))
        , newLayout(at + QStringLiteral("/newlayout.tdt"))
    {
    }
};

// One member that starts a new data set and writes a file from it.
struct NewDataSetMember final
{
    const char *name;
    std::function<bool(com::FintransFileControl &, const QString &out)> run;
};

constexpr char kFreshMember[] = "TENDRA_FRESH_MEMBER";
constexpr char kFreshInputs[] = "TENDRA_FRESH_INPUTS";
constexpr char kFreshOutput[] = "TENDRA_FRESH_OUTPUT";

class NewDataSets : public FintransHost
{
protected:
    // The members over the inputs, with the databases opened as a host opens them.
    QList<NewDataSetMember> members(const DataSetInputs &in)
    {
        const auto db = [this, &in](const char *name) {
            const QString path = in.folder + u'/' + QString::fromLatin1(name);
            Result<database::Database> opened = database::defaultWorkspace()->OpenDatabase(path);
            if (!opened) {
                ADD_FAILURE() << opened.error().toStdString();
                return static_cast<database::DatabaseObject *>(nullptr);
            }
            databases.push_back(std::make_unique<database::DatabaseObject>(std::move(*opened)));
            return databases.back().get();
        };
        database::DatabaseObject *clicks = db("clicks.mdb"), *statements = db("fs.mdb"), *mirel = db("mirel.mdb"),
                                 *keisin = db("keisin.mdb"), *kihon = db("kihon.mdb"), *kessan = db("kessan.mdb"),
                                 *kyoka = db("kyoka.mdb");
        // Every run converts with a copy of its customer file of its own, as the conversions
        // that write the customer file back would otherwise feed the next run.
        const auto customer = [](const QString &from, const QString &out) {
            const QString copy = out + QStringLiteral(".dat");
            QFile::remove(copy);
            EXPECT_TRUE(QFile::copy(from, copy));
            return copy;
        };
        QObject *ws = &workspace;
        return {
            {"DataConvert of a file in the new layout",
             [in](com::FintransFileControl &c, const QString &out) { return c.DataConvert(in.newLayout, out); }},
            {"DataConvert of version 1",
             [in](com::FintransFileControl &c, const QString &out) { return c.DataConvert(in.version1, out); }},
            {"DataConvert of version 6.0",
             [in](com::FintransFileControl &c, const QString &out) { return c.DataConvert(in.version60, out); }},
            {"CreateNewFile", [](com::FintransFileControl &c, const QString &out) { return c.CreateNewFile(out); }},
            {"CreateNewFileEx",
             [](com::FintransFileControl &c, const QString &out) { return c.CreateNewFileEx(out, 27, 0, 1, 0, 0, 0); }},
            {"UpdateAcPeriod of version 1 (LoadFile)",
             [in](com::FintransFileControl &c, const QString &out) { return c.UpdateAcPeriod(in.version1, out); }},
            {"DataImportFromFileToCustomer of version 6.0 (LoadFile)",
             [in](com::FintransFileControl &c, const QString &out) {
                 return c.DataImportFromFileToCustomer(in.version60, out);
             }},
            {"ConverClicksToKorvan",
             [=](com::FintransFileControl &c, const QString &out) {
                 QObject *w = ws, *d = clicks;
                 c.SetZaimuDB_N(statements);
                 return c.ConverClicksToKorvan(out, customer(in.clicksCustomer, out), w, d, 7, QString(), QString(),
                                               QString());
             }},
            {"ConverClicksToKorvanEx of a Hokkaido company",
             [=](com::FintransFileControl &c, const QString &out) {
                 QObject *w = ws, *d = clicks;
                 c.SetZaimuDB_N(statements);
                 return c.ConverClicksToKorvanEx(out, customer(in.clicksExCustomer, out), w, d, 7, QString(),
                                                 QString(), QString(), QString(), QString());
             }},
            {"ConverMirelToKorvan",
             [=](com::FintransFileControl &c, const QString &out) {
                 QObject *w = ws, *d = mirel;
                 return c.ConverMirelToKorvan(out, customer(in.mirelCustomer, out), w, d, 7, 0, 1);
             }},
            {"ConverMirelToKorvanEx",
             [=](com::FintransFileControl &c, const QString &out) {
                 QObject *w = ws, *a = keisin, *b = kihon, *k = kessan, *y = kyoka;
                 return c.ConverMirelToKorvanEx(out, customer(in.mirelCustomer, out), w, a, b, k, y, 7, 0, 1, false,
                                                false);
             }},
            {"ConverSSToKorvan",
             [=](com::FintransFileControl &c, const QString &out) {
                 return c.ConverSSToKorvan(out, customer(in.plainCustomer, out), in.ssRoot, QStringLiteral("000321"),
                                           QString());
             }},
            {"ConverJDLToKorvan",
             [=](com::FintransFileControl &c, const QString &out) {
                 return c.ConverJDLToKorvan(out, customer(in.plainCustomer, out), 0, 1, in.workbook);
             }},
        };
    }

    // Databases, workbook, ledger tree, customer files and review files of every version.
    void makeInputs(const DataSetInputs &in)
    {
        ASSERT_TRUE(QDir().mkpath(in.folder));
        const QString here = folder;
        folder = in.folder;
        const auto keep = [](const QString &made, const QString &as) { EXPECT_TRUE(QFile::rename(made, as)); };
        keep(customerFile(clicksCustomer(u("国土交通大臣"))), in.clicksCustomer);
        keep(customerFile(clicksCustomer(u("北海道知事"))), in.clicksExCustomer);
        keep(customerFile(mirelCustomer()), in.mirelCustomer);
        keep(customerFile({u("青葉建設"), QString(), {}, {}, {}}), in.plainCustomer);
        const QList<Table> version = mirelVersionTables();
        const std::pair<const char *, QList<Table>> databases[] = {
            {"clicks.mdb", clicksCompany()}, {"fs.mdb", clicksStatements()},
            {"mirel.mdb", mirelReviewTables() + mirelStatementTables()}, {"keisin.mdb", mirelReviewTables()},
            {"kihon.mdb", version}, {"kessan.mdb", mirelStatementTables()}, {"kyoka.mdb", version},
        };
        for (const auto &[name, tables] : databases)
            EXPECT_TRUE(
                testsupport::writeFile(in.folder + u'/' + QString::fromLatin1(name), jettest::jetDatabase(tables)));
        EXPECT_TRUE(jdltest::writeJdlXlsx(in.workbook, trialBalance()));
        writeSsTree(in.ssRoot, QStringLiteral("000321"));
        EXPECT_TRUE(testsupport::writeFile(in.version1, reviewbytes::buildV1(1)));
        EXPECT_TRUE(testsupport::writeFile(in.version60, reviewbytes::build60(1)));
        // A current file of a company whose last two periods are in the net-assets layout.
        EXPECT_TRUE(control->CreateNewFileEx(in.newLayout, 0, 1, 1, 0, 0, 0)) << said();
        folder = here;
    }

    std::vector<std::unique_ptr<database::DatabaseObject>> databases;
};

// Every ordered pair of members that start a new data set, each one directly after the other
// (one Eulerian circuit of the complete graph with its loops, so each pair is walked once).
QList<int> everyOrderedPair(int count)
{
    QList<QList<int>> next(count);
    for (int from = 0; from < count; ++from) {
        for (int to = 0; to < count; ++to)
            next[from].append(to);
    }
    QList<int> stack{0};
    QList<int> circuit;
    while (!stack.isEmpty()) {
        QList<int> &out = next[stack.last()];
        if (out.isEmpty()) {
            circuit.prepend(stack.takeLast());
        } else {
            stack.append(out.takeLast());
        }
    }
    return circuit;
}

// A member that starts a new data set writes the same file whatever ran before it in the
// process: the same bytes as the same call in a process of its own. The old files' readers set
// neither the statement layouts nor the prefecture, and took both (and the detail names that go
// with the layouts) from the call before.
TEST_F(NewDataSets, EachMemberWritesWhatItWritesInAFreshProcess)
{
    // The fresh process: runs one member on the inputs of the test process, and nothing else.
    if (const QString member = qEnvironmentVariable(kFreshMember); !member.isEmpty()) {
        const DataSetInputs in(qEnvironmentVariable(kFreshInputs));
        const QList<NewDataSetMember> all = members(in);
        const NewDataSetMember &one = all.at(member.toInt());
        ASSERT_TRUE(one.run(*control, qEnvironmentVariable(kFreshOutput))) << one.name << ": " << said();
        return;
    }

    const DataSetInputs in(folder + QStringLiteral("/inputs"));
    makeInputs(in);
    ASSERT_FALSE(HasFailure());
    const QList<NewDataSetMember> all = members(in);
    ASSERT_FALSE(HasFailure());

    // Each member alone in a fresh process, all at once.
    std::vector<std::unique_ptr<QProcess>> processes;
    QStringList freshFiles;
    for (int m = 0; m < all.size(); ++m) {
        const QString out = folder + QStringLiteral("/fresh%1.out").arg(m);
        freshFiles << out;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kFreshMember), QString::number(m));
        environment.insert(QString::fromLatin1(kFreshInputs), in.folder);
        environment.insert(QString::fromLatin1(kFreshOutput), out);
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--gtest_filter=NewDataSets.EachMemberWritesWhatItWritesInAFreshProcess")});
        processes.push_back(std::move(process));
    }
    for (const auto &process : processes)
        process->waitForFinished(-1);
    QList<QByteArray> fresh;
    for (int m = 0; m < all.size(); ++m) {
        QProcess &process = *processes[std::size_t(m)];
        ASSERT_EQ(process.exitStatus(), QProcess::NormalExit) << all.at(m).name;
        ASSERT_EQ(process.exitCode(), 0) << all.at(m).name << ":\n" << process.readAll().toStdString();
        fresh << testsupport::readFile(freshFiles.at(m));
        ASSERT_FALSE(fresh.last().isEmpty()) << all.at(m).name;
    }

    // Every member after every member, in this one process.
    const QList<int> order = everyOrderedPair(int(all.size()));
    ASSERT_EQ(order.size(), all.size() * all.size() + 1);
    for (int i = 0; i < order.size(); ++i) {
        const NewDataSetMember &member = all.at(order.at(i));
        const std::string label = std::string(member.name) + " after "
                                  + (i == 0 ? std::string("the fixture") : std::string(all.at(order.at(i - 1)).name));
        const QString out = folder + QStringLiteral("/run%1.out").arg(i);
        ASSERT_TRUE(member.run(*control, out)) << label << ": " << said();
        const QByteArray bytes = testsupport::readFile(out);
        const QByteArray &expected = fresh.at(order.at(i));
        qsizetype differs = 0;
        while (differs < bytes.size() && differs < expected.size() && bytes.at(differs) == expected.at(differs))
            ++differs;
        EXPECT_TRUE(bytes == expected) << label << ": first difference at byte " << differs;
    }
}

// No member throws a C++ exception over its inputs, with the score tables installed and without
// them, as the library ships: a blank field, a Null column, an empty table row or a zero total is
// an everyday case, not an error to unwind from, and a conversion that throws for each record of
// a large source spends its time in the unwinder.
TEST_F(NewDataSets, NoMemberThrowsAnExceptionOverItsInputs)
{
    if (!testsupport::exceptionsAreCounted())
        GTEST_SKIP() << "exceptions are not counted in this build";
    const DataSetInputs in(folder + QStringLiteral("/inputs"));
    makeInputs(in);
    ASSERT_FALSE(HasFailure());
    const QList<NewDataSetMember> all = members(in);
    ASSERT_FALSE(HasFailure());
    const QString tables = libraryFolder() + QStringLiteral("/data/Sinhyo.dat");
    for (const bool withTables : {true, false}) {
        if (!withTables) {
            ASSERT_TRUE(QFile::rename(tables, tables + QStringLiteral(".aside")));
        }
        for (int m = 0; m < all.size(); ++m) {
            const std::string label = std::string(all.at(m).name) + (withTables ? "" : ", without score tables");
            const qint64 before = testsupport::thrownExceptions();
            const bool converted = all.at(m).run(*control, folder + QStringLiteral("/out%1").arg(m));
            EXPECT_TRUE(converted) << label << ": " << said();
            EXPECT_EQ(testsupport::thrownExceptions() - before, 0) << label;
            // The staff of qualification 113 are looked up in the table, or said to be left out.
            if (std::string_view(all.at(m).name) == "ConverSSToKorvan") {
                EXPECT_EQ(control->messages().join(u'\n').contains(QStringLiteral("Sinhyo.dat")), !withTables)
                    << label << ": " << said();
            }
        }
        if (!withTables) {
            ASSERT_TRUE(QFile::rename(tables + QStringLiteral(".aside"), tables));
        }
    }
}

// ---- Threads of one host -------------------------------------------------------------------------

// A box can only be shown in the widget thread: a loud object in a worker thread is answered as
// a quiet one, and its messages are there to read.
TEST_F(FintransHost, ALoudObjectInAWorkerThreadWaitsForNobody)
{
    const QString missing = folder + QStringLiteral("/missing.tdt");
    bool converted = true;
    QStringList messages;
    std::thread worker([&] {
        const auto own = com::CreateObject<com::FintransFileControl>(kProgId);
        if (!own)
            return;
        own->setQuiet(false);
        converted = own->DataConvert(missing, review);
        messages = own->messages();
    });
    worker.join();
    EXPECT_FALSE(converted);
    EXPECT_EQ(messages, QStringList{missing + u("が見つかりません。")});
}

// The statement database is the library's for the thread that handed it in: a host in one
// thread hands it to one object and converts with another; a second thread does not see it, and
// the one it hands in is not seen by the first.
TEST_F(ClicksHost, TheStatementDatabaseHoldsForEveryObjectOfItsThreadOnly)
{
    const QString customer = customerFile(clicksCustomer(u("国土交通大臣")));
    const auto other = com::CreateObject<com::FintransFileControl>(kProgId);
    ASSERT_TRUE(other);
    other->setQuiet(true);
    ASSERT_TRUE(other->ConverClicksToKorvan(review, customer, ws, db, 7, QString(), QString(), QString()))
        << other->messages().join(u'\n').toStdString();
    auto data = written(review);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->gtBunsekiApplication[0].CompanyKind, 1);
    EXPECT_DOUBLE_EQ(amount(data->gtHojinZaimu[0].BS[0]), 5000.0) << "the statements handed to the first object";
    EXPECT_DOUBLE_EQ(amount(data->gtHojinZaimu[0].PL[0]), 1234.567);

    auto ownStatements = open(QStringLiteral("fs2.mdb"), clicksStatements(7777000));
    ASSERT_TRUE(ownStatements);
    const QString before = folder + QStringLiteral("/thread-before.tdt");
    const QString after = folder + QStringLiteral("/thread-after.tdt");
    bool convertedBefore = false, convertedAfter = false;
    std::thread worker([&] {
        const auto own = com::CreateObject<com::FintransFileControl>(kProgId);
        if (!own)
            return;
        own->setQuiet(true);
        QObject *w = ws, *d = db;
        convertedBefore = own->ConverClicksToKorvan(before, customer, w, d, 7, QString(), QString(), QString());
        own->SetZaimuDB_N(ownStatements.get());
        convertedAfter = own->ConverClicksToKorvan(after, customer, w, d, 7, QString(), QString(), QString());
    });
    worker.join();
    ASSERT_TRUE(convertedBefore && convertedAfter);
    data = written(before);
    ASSERT_TRUE(data);
    EXPECT_DOUBLE_EQ(amount(data->gtHojinZaimu[0].BS[0]), 0.0) << "another thread's statements";
    EXPECT_DOUBLE_EQ(amount(data->gtHojinZaimu[0].PL[0]), 0.0);
    data = written(after);
    ASSERT_TRUE(data);
    EXPECT_DOUBLE_EQ(amount(data->gtHojinZaimu[0].BS[0]), 7777.0) << "the thread's own statements";

    // This thread still converts with its own.
    ASSERT_TRUE(control->ConverClicksToKorvan(review, customer, ws, db, 7, QString(), QString(), QString())) << said();
    data = written(review);
    ASSERT_TRUE(data);
    EXPECT_DOUBLE_EQ(amount(data->gtHojinZaimu[0].BS[0]), 5000.0);
}

// An object's messages are its own: reading those of an idle object never waits for another
// object's call. The call here holds the library for as long as the test wants: a loud JDL
// conversion in the widget thread, waiting in its allocation dialog until the test closes it.
TEST_F(FintransHost, MessagesOfAnIdleObjectNeverWaitForAnotherCall)
{
    const QString customer = customerFile({u("青葉建設"), QString(), {}, {}, {}});
    const QString workbook = folder + QStringLiteral("/tb.xlsx");
    ASSERT_TRUE(jdltest::writeJdlXlsx(workbook, trialBalance()));
    const auto idle = com::CreateObject<com::FintransFileControl>(kProgId);
    ASSERT_TRUE(idle);
    idle->setQuiet(true);
    const QString missing = folder + QStringLiteral("/missing.tdt");
    EXPECT_FALSE(idle->DataConvert(missing, review));
    const QStringList expected{missing + u("が見つかりません。")};
    ASSERT_EQ(idle->messages(), expected);

    // Boxes are scripted; the conversion's dialogs are answered below.
    watch.stop();
    msgbox::scriptAnswers({});
    int dialogs = 0;
    bool readWhileHeld = false;
    std::future<QStringList> reading;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (dialogs++ == 0) {
            // The library is held by the conversion waiting in this dialog. A reader that waited
            // for it would wait until the dialog closes: the wait is for a minute, not for ever.
            reading = std::async(std::launch::async, [&idle] { return idle->messages(); });
            readWhileHeld = reading.wait_for(std::chrono::minutes(1)) == std::future_status::ready;
        }
        dialog->done(QDialog::Rejected);
    });
    poll.start();
    control->setQuiet(false);
    control->ConverJDLToKorvan(review, customer, 0, 1, workbook);
    poll.stop();
    ASSERT_GE(dialogs, 1) << "the conversion asked nothing";
    EXPECT_TRUE(readWhileHeld) << "messages() waited for the other object's call";
    ASSERT_TRUE(reading.valid());
    EXPECT_EQ(reading.get(), expected);
}

// One conversion a host thread runs, from inputs made beforehand; every run writes its own
// review file from its own copy of the customer file (Mirel writes it back).
struct HostJob final
{
    QString name;
    QString customer;
    std::function<bool(com::FintransFileControl &, const QString &review, const QString &customer)> run;
};

struct JobOutcome final
{
    bool created = false;
    bool converted = false;
    QStringList messages;
};

// Each thread makes its own object, runs its job quietly and lets the object go.
JobOutcome runJob(const HostJob &job, const QString &review, const QString &customer)
{
    JobOutcome outcome;
    if (!job.customer.isEmpty() && (QFile::exists(customer) || !QFile::copy(job.customer, customer)))
        return outcome;
    const auto own = com::CreateObject<com::FintransFileControl>(kProgId);
    outcome.created = bool(own);
    if (!own)
        return outcome;
    own->setQuiet(true);
    outcome.converted = job.run(*own, review, customer);
    outcome.messages = own->messages();
    return outcome;
}

// Two threads, each with its own object, databases and files, converting at the same time: each
// gets the file it gets alone. The library keeps one data set for the process; without its lock
// the threads crashed or wrote each other's companies into their files.
TEST_F(FintransHost, TwoThreadsConvertAsEachWouldAlone)
{
    // Inputs of every job, each in a folder of its own.
    const auto jobFolder = [this](const QString &name) {
        const QString dir = folder + u'/' + name;
        EXPECT_TRUE(QDir().mkpath(dir));
        return dir;
    };
    const auto keepCustomer = [&](const Company &company, const QString &name) {
        const QString kept = jobFolder(name) + QStringLiteral("/customer.dat");
        EXPECT_TRUE(QFile::copy(customerFile(company), kept));
        return kept;
    };
    auto clicksA = open(QStringLiteral("clicksA.mdb"), clicksCompany());
    auto statementsA = open(QStringLiteral("fsA.mdb"), clicksStatements());
    auto clicksB = open(QStringLiteral("clicksB.mdb"), clicksCompany());
    auto statementsB = open(QStringLiteral("fsB.mdb"), clicksStatements(7777000));
    auto mirel = open(QStringLiteral("mirel.mdb"), mirelReviewTables() + mirelStatementTables());
    ASSERT_TRUE(clicksA && statementsA && clicksB && statementsB && mirel);
    const QString workbook = jobFolder(QStringLiteral("jdl")) + QStringLiteral("/tb.xlsx");
    ASSERT_TRUE(jdltest::writeJdlXlsx(workbook, trialBalance()));
    const QString oldFile = jobFolder(QStringLiteral("old")) + QStringLiteral("/old.tdt");
    ASSERT_TRUE(testsupport::writeFile(oldFile, reviewbytes::build60(1)));

    QObject *ws = &workspace;
    const HostJob clicksJob{QStringLiteral("clicks"), keepCustomer(clicksCustomer(u("国土交通大臣")), u("clicks")),
                            [&](com::FintransFileControl &own, const QString &out, const QString &cust) {
                                QObject *db = clicksA.get();
                                own.SetZaimuDB_N(statementsA.get());
                                return own.ConverClicksToKorvan(out, cust, ws, db, 7, QString(), QString(), QString());
                            }};
    const HostJob clicksExJob{QStringLiteral("clicksEx"), keepCustomer(clicksCustomer(u("北海道知事")), u("clicksEx")),
                              [&](com::FintransFileControl &own, const QString &out, const QString &cust) {
                                  QObject *db = clicksB.get();
                                  own.SetZaimuDB_N(statementsB.get());
                                  return own.ConverClicksToKorvanEx(out, cust, ws, db, 7, QString(), QString(),
                                                                    QString(), QString(), QString());
                              }};
    const HostJob jdlJob{QStringLiteral("jdl"), keepCustomer({u("青葉建設"), QString(), {}, {}, {}}, u("jdlc")),
                         [&](com::FintransFileControl &own, const QString &out, const QString &cust) {
                             return own.ConverJDLToKorvan(out, cust, 0, 1, workbook);
                         }};
    const HostJob mirelJob{QStringLiteral("mirel"), keepCustomer(mirelCustomer(), u("mirel")),
                           [&](com::FintransFileControl &own, const QString &out, const QString &cust) {
                               QObject *db = mirel.get();
                               return own.ConverMirelToKorvan(out, cust, ws, db, 7, 0, 1);
                           }};
    const HostJob convertJob{QStringLiteral("convert"), QString(),
                             [&](com::FintransFileControl &own, const QString &out, const QString &) {
                                 return own.DataConvert(oldFile, out);
                             }};

    // What each job gives alone, in a thread of its own.
    const QString runs = jobFolder(QStringLiteral("runs"));
    QHash<QString, QByteArray> alone;
    QHash<QString, QStringList> aloneMessages;
    for (const HostJob *job : {&clicksJob, &clicksExJob, &jdlJob, &mirelJob, &convertJob}) {
        const QString out = runs + u'/' + job->name + QStringLiteral("-alone.tdt");
        JobOutcome outcome;
        std::thread lone([&] { outcome = runJob(*job, out, out + QStringLiteral(".dat")); });
        lone.join();
        ASSERT_TRUE(outcome.created && outcome.converted) << job->name.toStdString() << ": "
                                                           << outcome.messages.join(u'\n').toStdString();
        alone.insert(job->name, testsupport::readFile(out));
        aloneMessages.insert(job->name, outcome.messages);
    }
    // The pairs are told apart by their files.
    EXPECT_NE(alone.value(QStringLiteral("clicks")), alone.value(QStringLiteral("clicksEx")));

    const std::pair<const HostJob *, const HostJob *> pairs[] = {
        {&clicksJob, &jdlJob}, {&clicksJob, &clicksExJob}, {&mirelJob, &convertJob}, {&clicksExJob, &convertJob}};
    for (int round = 0; round < 5; ++round) {
        for (int p = 0; p < int(std::size(pairs)); ++p) {
            const HostJob *jobs[2] = {pairs[p].first, pairs[p].second};
            QString outs[2];
            JobOutcome outcomes[2];
            std::vector<std::thread> threads;
            for (int t = 0; t < 2; ++t) {
                outs[t] = runs + QStringLiteral("/r%1-p%2-t%3-").arg(round).arg(p).arg(t) + jobs[t]->name
                          + QStringLiteral(".tdt");
                threads.emplace_back([&, t] { outcomes[t] = runJob(*jobs[t], outs[t], outs[t] + QStringLiteral(".dat")); });
            }
            for (std::thread &thread : threads)
                thread.join();
            for (int t = 0; t < 2; ++t) {
                const std::string label = QStringLiteral("round %1, %2 beside %3")
                                              .arg(round)
                                              .arg(jobs[t]->name, jobs[1 - t]->name)
                                              .toStdString();
                EXPECT_TRUE(outcomes[t].created) << label;
                EXPECT_TRUE(outcomes[t].converted) << label;
                EXPECT_EQ(outcomes[t].messages, aloneMessages.value(jobs[t]->name)) << label;
                EXPECT_TRUE(testsupport::readFile(outs[t]) == alone.value(jobs[t]->name)) << label;
            }
        }
    }
}

// ---- Jet databases opened in many threads ------------------------------------------------

// Eight threads, each opening its own Jet databases and converting them with its own object,
// round after round. The Jet reader once ran in a copy of the multi-threaded host made without
// exec, which could inherit a lock another thread held (the C library's iconv lock) and wait for
// it until its time limit: an open that failed after the limit. Now no open fails, and every
// file is the one its thread writes alone. Eight readers at once are slow on a loaded machine:
// their time limit is one no test reaches, so that only a reader that waits for ever (ended with
// the test as hung) fails the test.
TEST_F(FintransHost, EightThreadsOpenTheirOwnJetDatabasesAndConvertAsAlone)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 5;
    const testsupport::JetReaderLimits limits(testsupport::untimedReaderLimits());

    // Each thread's own company and statements (its own cash), its customer file and folder.
    struct Inputs final
    {
        QString folder;
        QString company;
        QString statements;
        QString customer;
    };
    const QString customer = customerFile(clicksCustomer(u("国土交通大臣")));
    QList<Inputs> inputs;
    for (int t = 0; t < kThreads; ++t) {
        Inputs in;
        in.folder = folder + QStringLiteral("/thread%1").arg(t);
        ASSERT_TRUE(QDir().mkpath(in.folder));
        in.company = in.folder + QStringLiteral("/clicks.mdb");
        in.statements = in.folder + QStringLiteral("/fs.mdb");
        ASSERT_TRUE(testsupport::writeFile(in.company, jettest::jetDatabase(clicksCompany())));
        ASSERT_TRUE(testsupport::writeFile(in.statements, jettest::jetDatabase(clicksStatements(5000000 + 1000 * t))));
        in.customer = in.folder + QStringLiteral("/customer.dat");
        ASSERT_TRUE(QFile::copy(customer, in.customer));
        inputs.append(in);
    }

    struct Outcome final
    {
        QStringList failures;
        QStringList messages;
    };
    // One run of a thread: it opens its databases and converts into `review`.
    database::WorkspaceObject *engine = &workspace;
    const auto run = [engine](const Inputs &in, const QString &review) {
        Outcome outcome;
        const auto opened = [&outcome](const QString &path) -> std::unique_ptr<database::DatabaseObject> {
            Result<database::Database> db = database::defaultWorkspace()->OpenDatabase(path);
            if (!db) {
                outcome.failures << db.error();
                return nullptr;
            }
            return std::make_unique<database::DatabaseObject>(std::move(*db));
        };
        const auto company = opened(in.company);
        const auto statements = opened(in.statements);
        const auto own = com::CreateObject<com::FintransFileControl>(kProgId);
        if (!company || !statements || !own) {
            outcome.failures << QStringLiteral("no object");
            return outcome;
        }
        own->setQuiet(true);
        const QString customer = review + QStringLiteral(".dat");
        QObject *ws = engine;
        QObject *db = company.get();
        own->SetZaimuDB_N(statements.get());
        if (!QFile::copy(in.customer, customer)
            || !own->ConverClicksToKorvan(review, customer, ws, db, 7, QString(), QString(), QString()))
            outcome.failures << QStringLiteral("the conversion failed");
        outcome.messages = own->messages();
        return outcome;
    };

    // What each thread writes alone.
    QList<QByteArray> alone;
    for (int t = 0; t < kThreads; ++t) {
        const QString review = inputs.at(t).folder + QStringLiteral("/alone.tdt");
        Outcome outcome;
        std::thread lone([&] { outcome = run(inputs.at(t), review); });
        lone.join();
        ASSERT_EQ(outcome.failures, QStringList()) << "thread " << t << ": " << outcome.messages.join(u'\n').toStdString();
        alone.append(testsupport::readFile(review));
    }
    EXPECT_NE(alone.first(), alone.last()) << "the threads' files are told apart by their statements";

    for (int round = 0; round < kRounds; ++round) {
        Outcome outcomes[kThreads];
        QString reviews[kThreads];
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            reviews[t] = inputs.at(t).folder + QStringLiteral("/round%1.tdt").arg(round);
            threads.emplace_back([&, t] { outcomes[t] = run(inputs.at(t), reviews[t]); });
        }
        for (std::thread &thread : threads)
            thread.join();
        for (int t = 0; t < kThreads; ++t) {
            EXPECT_EQ(outcomes[t].failures, QStringList()) << "round " << round << ", thread " << t;
            EXPECT_TRUE(testsupport::readFile(reviews[t]) == alone.at(t)) << "round " << round << ", thread " << t;
        }
    }
}

} // namespace
