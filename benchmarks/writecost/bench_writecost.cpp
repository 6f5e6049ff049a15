// What every member of the two converter libraries that writes a file costs, against a plain write
// of what it wrote, member by member, through the libraries as a host calls them (created by their
// ProgIDs from a folder of their own). Run:
// QT_QPA_PLATFORM=offscreen build/bin/bench_writecost
//
// Each case calls its member and writes the very bytes the member wrote (each file it wrote, read
// once beforehand) with the program's plain safe save, which streams them to a temporary file,
// syncs it, reads it back and renames it over its target, but makes nothing, checks nothing and
// counts nothing; the two are timed side by side in every repetition, the plain write right
// before the member and right after it, half each. "ratio" is the member's
// time over the plain write's, its median over the repetitions the figure to read ("cpu_ratio" the
// same of the processor times of this process, which leave out the reader processes the database
// conversions start): it holds on a busy machine where the times do not, and compared between two
// builds it shows what a member's own work around its write came to cost. "member_ms" and
// "plain_ms" are the times, "written_MiB" the size of what the member wrote.
//
// The review files hold --staff=N filled-in staff (20,000 unless given) and half as many review
// strings; the ledger tree of the SS conversion as many engineers; the Clicks database
// --database_staff=N staff (2,000 unless given). Nine repetitions, or --benchmark_repetitions.
//
// Every question a member asks is answered as a clerk would answer it: the licence transfer's
// choice and the data check's window with OK, every box with its default button. The members
// that need no window run quiet. A member that fails ends its case with an error and its messages.

#include "jdlbookbuilder.h"
#include "jetbuilder.h"
#include "licencefilebuilder.h"
#include "reviewbytes.h"
#include "sstreebuilder.h"

#include <databaseobject.h>
#include <fintransfilecontrol.h>
#include <jetdatabase.h>
#include <mdlTdtFileIO.h>
#include <msgbox.h>
#include <objectfactory.h>
#include <safesave.h>
#include <scoretables.h>
#include <testsupport.h>
#include <vermove4filecontrol.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using jettest::Column;
using jettest::Table;

int g_staff = 20000;
int g_databaseStaff = 2000;

QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

const QString kSsCode = QStringLiteral("000321");

// What the customer-management product keeps of a company.
struct Company final
{
    QString name;
    QString addressee;
    QStringList periodNumbers;   // base period first
    QStringList periodEnds;
    QList<qint32> layouts;       // 0 old statement layout, 1 net-assets layout
};

// Company 7 of a Clicks database, a corporation, with `staff` engineers of qualification 113.
QList<Table> clicksCompany(int staff)
{
    using namespace jettest;
    Table company{u("T_会社情報"), {{u("会社コード"), Long}, {u("法人個人区別"), Byte}, {u("商号又は名称"), Text}},
                  {{qint64(7), qint64(1), u("山田建設")}}};
    Table application{u("T_経営事項審査申請書"), {{u("会社コード"), Long}, {u("営業年数"), Integer}},
                      {{qint64(7), qint64(30)}}};
    Table members{u("T_職員マスタ"),
                  {{u("コード"), Long}, {u("所属会社コード"), Long}, {u("技術職員フラグ"), Integer}, {u("印刷順"), Long},
                   {u("専任技術者フラグ"), Integer}, {u("フリガナ"), Text}, {u("氏名"), Text},
                   {u("経審算出対象業種1"), Integer}, {u("経審算出対象資格1"), Integer}},
                  {}};
    for (int i = 0; i < staff; ++i)
        members.rows.append(QList<QVariant>{qint64(100 + i), qint64(7), qint64(1), qint64(1 + i), qint64(0),
                                            QString(u("ショクイン ") + QString::number(i)),
                                            QString(u("職員 ") + QString::number(i)), qint64(1), qint64(113)});
    return {company, application, members};
}

// The Clicks statements of company 7: statement set 10 is its year 5.
QList<Table> clicksStatements()
{
    using namespace jettest;
    Table main{u("T_MainData"), {{u("OtherSoftCode"), Long}, {u("MainDataCode"), Long}}, {{qint64(7), qint64(3)}}};
    Table sets{u("T_FS"), {{u("FSDataCode"), Long}, {u("MainDataCode"), Long}, {u("FYearNumber"), Long}},
               {{qint64(10), qint64(3), qint64(5)}}};
    Table items{u("P_FSItemData"),
                {{u("FSDataCode"), Long}, {u("ItemCode"), Long}, {u("ItemValue"), Money}, {u("ItemName"), Text},
                 {u("NameChangeFlag"), Bool}},
                {{qint64(10), qint64(1), qint64(5000000) * 10000, QVariant(), false},
                 {qint64(10), qint64(98), qint64(1234567) * 10000, QVariant(), false}}};
    return {main, sets, items};
}

// The Mirel review tables of office 7, base period ending 2009-03.
QList<Table> mirelReviewTables()
{
    using namespace jettest;
    const QList<Column> byForm = {{u("事業所CD"), Long}, {u("書式NO"), Long}};
    const QList<Column> byPeriod = byForm + QList<Column>{{u("審査基準年"), Integer}, {u("審査基準月"), Integer}};
    return {
        {u("経分申請"), byPeriod + QList<Column>{{u("法人個人"), Byte}},
         {{qint64(7), qint64(1), qint64(21), qint64(3), qint64(1)}}},
        {u("経審申請"), byPeriod + QList<Column>{{u("技術職員数"), Long}},
         {{qint64(7), qint64(1), qint64(21), qint64(3), qint64(17)}}},
        {u("経審完成高"), byForm + QList<Column>{{u("基準決算年end"), Integer}, {u("基準決算月end"), Integer}}, {}},
        {u("経審技術職員名簿"), byPeriod + QList<Column>{{u("審査基準識別"), Integer}}, {}},
        {u("経審その他審査項目"), byForm, {}},
    };
}

// The Mirel statement tables of office 7: periods 21 and 20 in the net-assets layout.
QList<Table> mirelStatementTables()
{
    using namespace jettest;
    Table ks{u("Ks_Zaihyo"),
             {{u("事業所CD"), Long}, {u("決算期"), Long}, {u("建設科目CD"), Long}, {u("建設科目名"), Text},
              {u("入力金額"), Double}, {u("金額"), Double}, {u("税抜金額"), Double}, {u("内部処理正負"), Bool},
              {u("法人非印刷識別"), Bool}, {u("個人非印刷識別"), Bool}},
             {}};
    for (const int period : {21, 20}) {
        ks.rows.append({qint64(7), qint64(period), qint64(400), u("完成工事高"), period * 1000000.0, 0.0, 0.0, false,
                        false, false});
        ks.rows.append({qint64(7), qint64(period), qint64(319), u("純資産合計"), 5555500.0, 0.0, 0.0, false, false,
                        false});
    }
    Table ip{u("Ip_Zaihyo"),
             {{u("事業所CD"), Long}, {u("決算期"), Long}, {u("一般科目CD"), Long}, {u("一般科目名"), Text},
              {u("一般科目金額"), Double}},
             {}};
    return {ks, ip};
}

// Answers the library's windows as a clerk does: the licence transfer's choice with OK, any
// other dialog (the data check's findings) with its default button.
class ClerkAnswers final
{
public:
    ClerkAnswers()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            if (auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))) {
                ok->click();
                return;
            }
            for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
                if (button->isDefault()) {
                    button->click();
                    return;
                }
            }
        });
        m_timer.start(1);
    }

private:
    QTimer m_timer;
};

struct Host
{
    QTemporaryDir folder;
    std::shared_ptr<com::FintransFileControl> control;        // quiet
    std::shared_ptr<com::FintransFileControl> loud;           // for the members that ask
    std::shared_ptr<com::Vermove4FileControl> versions;       // quiet
    database::WorkspaceObject workspace{database::defaultWorkspace()};
    std::vector<std::unique_ptr<database::DatabaseObject>> databases;
    QString error;

    Host()
    {
        // The libraries installed in a folder of their own, with the score tables in its data
        // folder, registered as an installer does; the outside export program's stand-in under its
        // ProgID.
        const QString installed = path("installed");
        QDir().mkpath(installed + QStringLiteral("/data"));
        QFile::link(QStringLiteral(FINTRANS_LIBRARY), installed + QStringLiteral("/libfintrans.so"));
        QFile::link(QStringLiteral(VERMOVE4_LIBRARY), installed + QStringLiteral("/libvermove4.so"));
        scores::ScoreTables tables;
        tables.gtQualificationClasses[0].Code = QStringLiteral("113");
        tables.gtQualificationClasses[0].TradeClass[0] = 5;
        const Result<QByteArray> scores = scores::writeScoreTables(tables, scores::ScoreMethod::Method2003);
        if (!scores || !testsupport::writeFile(installed + QStringLiteral("/data/Sinhyo.dat"), *scores)
            || com::registerServer(installed + QStringLiteral("/libfintrans.so"), &error) != com::kOk
            || !com::registerClass(QStringLiteral("tzrexp.start"), QStringLiteral(TZREXP_LIBRARY)))
            fatal("cannot install the libraries");
        control = com::CreateObject<com::FintransFileControl>(QStringLiteral("fintrans.FileControl"), &error);
        loud = com::CreateObject<com::FintransFileControl>(QStringLiteral("fintrans.FileControl"), &error);
        versions = com::CreateObject<com::Vermove4FileControl>(QStringLiteral("vermove4.FileControl"), &error);
        if (!control || !loud || !versions)
            fatal("cannot create the converters");
        control->setQuiet(true);
        versions->setQuiet(true);
    }

    [[noreturn]] void fatal(const char *what) const
    {
        std::fprintf(stderr, "%s: %s\n", what, qPrintable(error));
        std::abort();
    }

    QString path(const QString &name) const { return folder.path() + u'/' + name; }
    QString path(const char *name) const { return path(QString::fromUtf8(name)); }

    // A file made once by `make`, kept for every case that needs it.
    QString made(const char *name, const std::function<bool(const QString &)> &make)
    {
        const QString file = path(name);
        if (!QFileInfo::exists(file) && !make(file)) {
            error = control->messages().join(u'\n');
            fatal(name);
        }
        return file;
    }

    QString old60()
    {
        return made("old60.tdt", [](const QString &file) {
            reviewbytes::Shape shape;
            shape.staffCount = g_staff;
            shape.strings = std::max(1, g_staff / 2);
            return testsupport::writeFile(file, reviewbytes::build60(1, shape));
        });
    }

    QString old71()
    {
        return made("old71.tdt", [](const QString &file) {
            reviewbytes::Shape shape;
            shape.staffCount = g_staff;
            shape.strings = std::max(1, g_staff / 2);
            return testsupport::writeFile(file, reviewbytes::build7(1, 1, shape));
        });
    }

    // The 7.1 file brought to the current version.
    QString current()
    {
        return made("current.tdt", [this](const QString &file) { return control->DataConvert(old71(), file); });
    }

    // The current file with the dates of its base period, which the export hand-over requires.
    QString exportable()
    {
        return made("export.tdt", [this](const QString &file) {
            auto data = std::make_unique<TdtDataSet>();
            if (!readReviewBytes(testsupport::readFile(current()), 1, *data))
                return false;
            data->gtReviewFiscalPeriods.StartDate[0] = QStringLiteral("2020/04/01");
            data->gtReviewFiscalPeriods.EndDate[0] = QStringLiteral("2021/03/31");
            return testsupport::writeFile(file, writeReviewBytes(*data, 1));
        });
    }

    // Its company data, trades and roster taken into a customer file.
    QString customer()
    {
        return made("customer.dat",
                    [this](const QString &file) { return control->DataImportFromFileToCustomer(current(), file); });
    }

    QString licence()
    {
        return made("licence.tkd", [](const QString &file) {
            return testsupport::writeFile(file, licencefixture::build({.rich = true}));
        });
    }

    // A customer file as the customer-management product keeps one for `company`: a new review
    // file with two staff taken over by the library.
    QString customerOf(const char *name, const Company &company)
    {
        return made(name, [this, &company](const QString &file) {
            const QString review = file + QStringLiteral(".tdt");
            if (!control->CreateNewFile(review))
                return false;
            auto data = std::make_unique<TdtDataSet>();
            if (!readReviewBytes(testsupport::readFile(review), 1, *data))
                return false;
            data->gtReviewCompanyInfo.Names[0] = company.name;
            data->gtReviewCompanyInfo.Addressee = company.addressee;
            for (int i = 0; i < company.periodNumbers.size(); ++i) {
                data->gtReviewFiscalPeriods.PeriodNo[std::size_t(i)] = company.periodNumbers.at(i);
                data->gtReviewFiscalPeriods.EndDate[std::size_t(i)] = company.periodEnds.value(i);
            }
            for (int i = 0; i < kTdtPeriods; ++i)
                data->glngZaimuLayoutType[std::size_t(i)] = company.layouts.value(i);
            data->glngReviewStaffCount = 2;
            data->gtReviewStaff = QList<review::ReviewStaffMember>(2);
            data->gtReviewStaff[0].Names = {u("山田"), u("太郎"), u("ヤマダ"), u("タロウ")};
            data->gtReviewStaff[1].Names = {u("佐藤"), u("花子"), u("サトウ"), u("ハナコ")};
            return testsupport::writeFile(review, writeReviewBytes(*data, 1))
                   && control->DataImportFromFileToCustomer(review, file);
        });
    }

    // A Jet database of the tables, opened as a host opens its databases.
    QObject *database(const char *name, const QList<Table> &tables)
    {
        const QString file = made(name, [&tables](const QString &at) {
            return testsupport::writeFile(at, jettest::jetDatabase(tables));
        });
        Result<database::Database> opened = database::defaultWorkspace()->OpenDatabase(file);
        if (!opened) {
            error = opened.error();
            fatal(name);
        }
        databases.push_back(std::make_unique<database::DatabaseObject>(std::move(*opened)));
        return databases.back().get();
    }

    QString ssTree()
    {
        return made("ss", [](const QString &root) {
            const sstest::SsTreeBuilder tree(root + u'/');
            sstest::FileImage company(730);
            company.put(519, sstest::packed(QStringLiteral("1"), 3));
            sstest::FileImage engineer(134);
            engineer.put(12, sstest::text(u("山田　太郎"), 20));
            engineer.put(66, sstest::packed(QStringLiteral("1"), 4));
            engineer.put(77, sstest::packed(QStringLiteral("113"), 4));
            const struct
            {
                const char *folder, *keyword;
                int table, layout;
                QByteArray bytes;
            } ledgers[] = {
                {"KENSHOU", "商号台帳", 50, 729, company.bytes()},
                {"KEN10", "技術台帳", 51, 133, engineer.bytes().repeated(g_staff)},
            };
            for (const auto &ledger : ledgers) {
                sstest::CataloguePage page;
                page.entries = {{u(ledger.keyword) + kSsCode, ledger.table}};
                tree.writeCatalogue(QString::fromLatin1(ledger.folder), sstest::catalogue({page}));
                tree.writeTable(QString::fromLatin1(ledger.folder), ledger.table, ledger.layout, ledger.bytes);
            }
            return true;
        });
    }

    QString workbook()
    {
        return made("tb.xlsx", [](const QString &file) {
            jdltest::JdlBook book;
            book.rows = {{'B', 0, u("現金"), u("4600000")}, {'P', 5, u("売上高"), u("5000000")}};
            return jdltest::writeJdlXlsx(file, book);
        });
    }
};

// Made at the first case, ended before the application and the home folder are.
std::unique_ptr<Host> &hostSlot()
{
    static std::unique_ptr<Host> h;
    return h;
}

Host &host()
{
    if (!hostSlot())
        hostSlot() = std::make_unique<Host>();
    return *hostSlot();
}

// One member that writes: `prepare` puts back, outside the time, what the last call changed (a
// file written in place, a customer file read and written back); `call` is the member; `written`
// the files it writes.
struct WritingMember final
{
    std::function<bool()> prepare;
    std::function<bool()> call;
    QStringList written;
    std::function<QStringList()> messages;
};

// `from` copied over `to`.
bool copied(const QString &from, const QString &to)
{
    QFile::remove(to);
    return QFile::copy(from, to);
}

WritingMember memberOf(const std::string &name)
{
    Host &h = host();
    const auto quiet = [&h] { return h.control->messages(); };
    const auto out = [&h](const char *file) { return h.path(file); };
    const auto nothing = [] { return true; };
    if (name == "vermove4_DataConvert")
        return {nothing, [&h, source = h.old60(), target = out("seven.tdt")] { return h.versions->DataConvert(source, target); },
                {out("seven.tdt")}, [&h] { return h.versions->messages(); }};
    if (name == "vermove4_DataConvertDown")
        return {nothing,
                [&h, source = h.old71(), target = out("down20.tdt")] { return h.versions->DataConvertDown(source, target, 2); },
                {out("down20.tdt")}, [&h] { return h.versions->messages(); }};
    if (name == "DataConvert/6.0")
        return {nothing, [&h, source = h.old60(), target = out("from60.tdt")] { return h.control->DataConvert(source, target); },
                {out("from60.tdt")}, quiet};
    if (name == "DataConvert/7.1")
        return {nothing, [&h, source = h.old71(), target = out("from71.tdt")] { return h.control->DataConvert(source, target); },
                {out("from71.tdt")}, quiet};
    if (name == "DataConvert/10.1")
        return {nothing,
                [&h, source = h.current(), target = out("from101.tdt")] { return h.control->DataConvert(source, target); },
                {out("from101.tdt")}, quiet};
    if (name == "CreateNewFile")
        return {nothing, [&h, target = out("new.tdt")] { return h.control->CreateNewFile(target); }, {out("new.tdt")}, quiet};
    if (name == "CreateNewFileEx")
        return {nothing, [&h, target = out("newex.tdt")] { return h.control->CreateNewFileEx(target, 13, 0, 1, 0, 0, 0); },
                {out("newex.tdt")}, quiet};
    if (name == "UpdateAcPeriod")
        return {nothing,
                [&h, source = h.current(), target = out("shifted.tdt")] { return h.control->UpdateAcPeriod(source, target); },
                {out("shifted.tdt")}, quiet};
    if (name == "DataOutputFromCustomerToFile") {
        const QString review = out("output.tdt");
        return {[review, source = h.current()] { return copied(source, review); },
                [&h, review, customer = h.customer()] { return h.control->DataOutputFromCustomerToFile(review, customer); },
                {review}, quiet};
    }
    if (name == "DataImportFromFileToCustomer" || name == "DataImportFromFileToCustomerEX") {
        const bool ex = name.back() == 'X';
        const QString customer = out(ex ? "importedex.dat" : "imported.dat");
        return {[customer] { return !QFileInfo::exists(customer) || QFile::remove(customer); },
                [&h, ex, customer, source = h.current()] {
                    return ex ? h.control->DataImportFromFileToCustomerEX(source, customer)
                              : h.control->DataImportFromFileToCustomer(source, customer);
                },
                {customer}, quiet};
    }
    if (name == "ConvertFromKyokaToKeisin") {
        const QString review = out("keisin.tdt");
        return {[review, source = h.current()] { return copied(source, review); },
                [&h, review, licence = h.licence()] {
                    const ClerkAnswers clerk;
                    return h.loud->ConvertFromKyokaToKeisin(licence, review);
                },
                {review}, [&h] { return h.loud->messages(); }};
    }
    if (name == "MakeTZRExportData") {
        // The export copy lives only in the call; the stand-in keeps one for the plain write.
        const QString record = out("export");
        QDir().mkpath(record);
        return {[] {
                    qunsetenv("TZREXP_TEST_RECORD");
                    return true;
                },
                [&h, source = h.exportable()] {
                    const ClerkAnswers clerk;
                    return h.loud->MakeTZRExportData(source);
                },
                {record + QStringLiteral("/copy.tdt")}, [&h] { return h.loud->messages(); }};
    }
    if (name == "ConverSSToKorvan") {
        const QString customer = out("ss.dat");
        return {[customer, from = h.customerOf("plain.dat", {u("東都建設"), {}, {}, {}, {}})] { return copied(from, customer); },
                [&h, customer, root = h.ssTree(), review = out("ss.tdt")] {
                    return h.control->ConverSSToKorvan(review, customer, root + u'/', kSsCode, QString());
                },
                {out("ss.tdt"), customer}, quiet};
    }
    if (name == "ConverJDLToKorvan") {
        const QString customer = out("jdl.dat");
        return {[customer, from = h.customerOf("plain.dat", {u("東都建設"), {}, {}, {}, {}})] { return copied(from, customer); },
                [&h, customer, book = h.workbook(), review = out("jdl.tdt")] {
                    return h.control->ConverJDLToKorvan(review, customer, 0, 1, book);
                },
                {out("jdl.tdt"), customer}, quiet};
    }
    if (name == "ConverClicksToKorvan" || name == "ConverClicksToKorvanEx") {
        const bool ex = name.back() == 'x';
        const QString customer = out(ex ? "clicksex.dat" : "clicks.dat");
        const QString from = ex ? h.customerOf("clicks-hokkaido.dat", {u("山田建設"), u("北海道知事"), {u("5"), u("4"), u("3")}, {}, {1, 1, 0, 0, 0}})
                                : h.customerOf("clicks-minister.dat", {u("山田建設"), u("国土交通大臣"), {u("5"), u("4"), u("3")}, {}, {1, 1, 0, 0, 0}});
        static QObject *company = nullptr;
        static QObject *statements = nullptr;
        if (!company) {
            company = h.database("clicks.mdb", clicksCompany(g_databaseStaff));
            statements = h.database("fs.mdb", clicksStatements());
        }
        return {[customer, from] { return copied(from, customer); },
                [&h, ex, customer, review = out(ex ? "clicksex.tdt" : "clicks.tdt")] {
                    QObject *ws = &h.workspace, *db = company;
                    h.control->SetZaimuDB_N(statements);
                    const QString none;
                    return ex ? h.control->ConverClicksToKorvanEx(review, customer, ws, db, 7, none, none, none, none, none)
                              : h.control->ConverClicksToKorvan(review, customer, ws, db, 7, none, none, none);
                },
                {out(ex ? "clicksex.tdt" : "clicks.tdt"), customer}, quiet};
    }
    if (name == "ConverMirelToKorvan" || name == "ConverMirelToKorvanEx") {
        const bool ex = name.back() == 'x';
        const QString customer = out(ex ? "mirelex.dat" : "mirel.dat");
        const QString from =
            h.customerOf("mirel-company.dat", {u("東都建設"), QString(), {u("21"), u("20")}, {u("2009/03/31"), u("2008/03/31")}, {}});
        static QObject *one = nullptr;
        static QObject *keisin = nullptr, *kihon = nullptr, *kessan = nullptr, *kyoka = nullptr;
        if (!one) {
            const QList<Table> version{{u("版"), {{u("No"), jettest::Long}}, {}}};
            one = h.database("mirel.mdb", mirelReviewTables() + mirelStatementTables());
            keisin = h.database("keisin.mdb", mirelReviewTables());
            kihon = h.database("kihon.mdb", version);
            kessan = h.database("kessan.mdb", mirelStatementTables());
            kyoka = h.database("kyoka.mdb", version);
        }
        return {[customer, from] { return copied(from, customer); },
                [&h, ex, customer, review = out(ex ? "mirelex.tdt" : "mirel.tdt")] {
                    QObject *ws = &h.workspace;
                    QObject *a = ex ? keisin : one, *b = kihon, *k = kessan, *y = kyoka;
                    return ex ? h.control->ConverMirelToKorvanEx(review, customer, ws, a, b, k, y, 7, 0, 1, false, false)
                              : h.control->ConverMirelToKorvan(review, customer, ws, a, 7, 0, 1);
                },
                {out(ex ? "mirelex.tdt" : "mirel.tdt"), customer}, quiet};
    }
    return {};
}

// The processor time of this process, in seconds.
double processSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The program's plain safe save of `bytes` at `path`, handed over in pieces as a writer hands them.
bool plainWrite(const QString &path, const QByteArray &bytes)
{
    return bool(util::saveStreamed(path, [&bytes](const util::ByteSink &sink) -> Result<void> {
        constexpr qsizetype kPiece = 64 << 10;
        for (qsizetype at = 0; at < bytes.size(); at += kPiece) {
            if (!sink(bytes.constData() + at, std::min(kPiece, bytes.size() - at)))
                return fail(QString());
        }
        return {};
    }));
}

void BM_WritingMember(benchmark::State &state, const std::string &name)
{
    const WritingMember member = memberOf(name);
    if (!member.call) {
        state.SkipWithError("no such member");
        return;
    }
    msgbox::scriptAnswers({});
    const auto failed = [&](const char *what) {
        const std::string said = what + std::string(": ") + member.messages().join(u'\n').toStdString();
        state.SkipWithError(said.c_str());
    };
    // One call first, untimed: what it writes is what the plain write writes.
    if (!member.prepare()) {
        failed("the files could not be put back");
        return;
    }
    if (name == "MakeTZRExportData")
        qputenv("TZREXP_TEST_RECORD", QFile::encodeName(member.written.value(0).section(u'/', 0, -2)));
    if (!member.call()) {
        failed("the member failed");
        return;
    }
    QList<QByteArray> bytes;
    qint64 written = 0;
    for (const QString &file : member.written) {
        bytes.append(testsupport::readFile(file));
        written += bytes.last().size();
    }
    // The plain write's time and processor time, or a negative time where it failed.
    const auto writePlainly = [&](double &cpu) {
        const double cpuBefore = processSeconds();
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < bytes.size(); ++i) {
            if (!plainWrite(member.written.at(i) + QStringLiteral(".plain"), bytes.at(i)))
                return -1.0;
        }
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        cpu += processSeconds() - cpuBefore;
        return seconds;
    };
    double memberSeconds = 0, plainSeconds = 0, memberCpu = 0, plainCpu = 0;
    for (auto _ : state) {
        if (!member.prepare()) {
            failed("the files could not be put back");
            return;
        }
        // The plain write runs right before the member and right after it, and counts half each
        // time, so that what the disk does meanwhile weighs on both alike.
        double plainCpuTwice = 0;
        const double plainBefore = writePlainly(plainCpuTwice);
        QElapsedTimer clock;
        const double cpu = processSeconds();
        clock.start();
        const bool done = member.call();
        const double memberTime = double(clock.nsecsElapsed()) / 1e9;
        memberCpu += processSeconds() - cpu;
        if (!done) {
            failed("the member failed");
            return;
        }
        const double plainAfter = writePlainly(plainCpuTwice);
        if (plainBefore < 0 || plainAfter < 0) {
            state.SkipWithError("the plain write failed");
            return;
        }
        const double plainTime = (plainBefore + plainAfter) / 2;
        plainCpu += plainCpuTwice / 2;
        memberSeconds += memberTime;
        plainSeconds += plainTime;
        state.SetIterationTime(memberTime + plainTime);
        msgbox::resetScript();
        msgbox::scriptAnswers({});
    }
    msgbox::resetScript();
    const double n = double(state.iterations());
    state.counters["member_ms"] = memberSeconds * 1000 / n;
    state.counters["plain_ms"] = plainSeconds * 1000 / n;
    state.counters["ratio"] = plainSeconds > 0 ? memberSeconds / plainSeconds : 0;
    state.counters["cpu_ratio"] = plainCpu > 0 ? memberCpu / plainCpu : 0;
    state.counters["written_MiB"] = double(written) / 1024.0 / 1024.0;
}

// The value of `--flag=VALUE`, taken out of the arguments; empty without one.
QString takeFlag(int &argc, char **argv, const char *flag)
{
    const std::size_t length = std::strlen(flag);
    QString value;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], flag, length) == 0 && argv[i][length] == '=')
            value = QString::fromLocal8Bit(argv[i] + length + 1);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return value;
}

} // namespace

int main(int argc, char **argv)
{
    // The libraries register themselves in the user's settings: keep them away from the real home.
    QTemporaryDir home;
    for (const char *folder : {"config", "data", "cache", "Documents"})
        QDir(home.path()).mkpath(QString::fromLatin1(folder));
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/cache")).toLocal8Bit());
    qputenv("XDG_DOCUMENTS_DIR", (home.path() + QStringLiteral("/Documents")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    if (const int staff = takeFlag(argc, argv, "--staff").toInt(); staff > 0)
        g_staff = staff;
    if (const int staff = takeFlag(argc, argv, "--database_staff").toInt(); staff > 0)
        g_databaseStaff = staff;
    int repetitions = 9;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--benchmark_repetitions=", 24) == 0)
            repetitions = std::atoi(argv[i] + 24);
    }
    for (const char *name :
         {"vermove4_DataConvert", "vermove4_DataConvertDown", "DataConvert/6.0", "DataConvert/7.1", "DataConvert/10.1",
          "CreateNewFile", "CreateNewFileEx", "UpdateAcPeriod", "DataOutputFromCustomerToFile",
          "DataImportFromFileToCustomer", "DataImportFromFileToCustomerEX", "ConvertFromKyokaToKeisin",
          "MakeTZRExportData", "ConverSSToKorvan", "ConverJDLToKorvan", "ConverClicksToKorvan", "ConverClicksToKorvanEx",
          "ConverMirelToKorvan", "ConverMirelToKorvanEx"}) {
        benchmark::RegisterBenchmark((std::string("BM_WritingMember/") + name).c_str(), BM_WritingMember, std::string(name))
            ->Iterations(1)
            ->Repetitions(repetitions)
            ->ReportAggregatesOnly(true)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    hostSlot().reset();
    return 0;
}
