#include "sourceconverters.h"

#include "FileControl.h"
#include "MdlErrTrap.h"
#include "customerexchange.h"
#include "customerfile.h"
#include "libraryhooks.h"
#include "mdlRegControl.h"
#include "reviewdata.h"
#include "reviewfile.h"
#include "reviewreset.h"
#include "scoretableread.h"

#include <conversion.h>
#include <databaseobject.h>

#include <QDir>
#include <QFileInfo>
#include <QObject>

namespace fintrans {

namespace {

void prepare(bool oldLayout, bool calcWay3)
{
    // A conversion gives the same file whatever the library read or converted before it.
    RenewReviewDataSet();
    InitReviewDataSet();
    ReviewDataSet &data = reviewData();
    if (oldLayout)
        data.glngZaimuLayoutType.fill(0);
    if (calcWay3)
        data.glngZaimuCalcWay[0] = 3;
    ReadScoreTables();
    if (statementHooks().LoadReviewOptions)
        statementHooks().LoadReviewOptions();
}

bool customerIn(const QString &custFile, bool withStaff)
{
    if (!ReadCustomerFile(custFile))
        return false;
    CopyCustomerToReview(customerData(), reviewData());
    if (withStaff)
        CopyCustomerStaffToReview(customerData(), reviewData());
    return true;
}

bool finish(SourceKind kind, const QString &korvanFile)
{
    reviewData().gtReviewExtra.Numbers[0] = kind;
    return WriteReviewFile(korvanFile, 1);
}

// A member handed wrong objects says which, in one message, and fails before it touches
// anything; a silent False would leave the host guessing.
bool objectsUsable(const QStringList &problems)
{
    if (problems.isEmpty())
        return true;
    libraryMessage(problems.join(u'\n'), msgbox::vbExclamation);
    return false;
}

// A conversion that failed because the host's database lacks a table the converter reads says
// which: the host handed in a database of another product, or of another kind.
bool failedConversion()
{
    const QStringList &missing = converterSettings().missingTables;
    if (!missing.isEmpty()) {
        QStringList names;
        for (const QString &table : missing)
            names << QStringLiteral("「%1」").arg(table);
        libraryMessage(QStringLiteral("渡されたデータベースに表%1がないため、変換できません。"
                                      "変換元の製品のデータベースか確認して下さい。")
                           .arg(names.join(QStringLiteral("、"))),
                       msgbox::vbExclamation);
    }
    return false;
}

// The prefecture code the customer-management product works with for its conversion; it is
// the default again when the member ends, however it ends.
class PrefCodeScope final
{
public:
    explicit PrefCodeScope(qint32 code) { reviewData().glngPrefCode = code; }
    ~PrefCodeScope() { reviewData().glngPrefCode = 0; }
    PrefCodeScope(const PrefCodeScope &) = delete;
    PrefCodeScope &operator=(const PrefCodeScope &) = delete;
};

// The message of a conversion stopped by an empty review or customer file name.
QString emptyFileMessage(const QString &korvanFile, const QString &custFile)
{
    return korvanFile.isEmpty() ? noFileGivenMessage(QStringLiteral("KorvanFile"), custFile)
                                : noFileGivenMessage(QStringLiteral("CustFile"), korvanFile);
}

} // namespace

QString wrongDatabase(const QObject *object, const QString &argument)
{
    if (!object)
        return QStringLiteral("引数 %1 にデータベースが渡されていません。").arg(argument);
    const database::Database *db = database::DatabaseObject::of(object);
    if (!db)
        return QStringLiteral("引数 %1 に渡されたオブジェクトはデータベースではありません。").arg(argument);
    if (!db->isOpen())
        return QStringLiteral("引数 %1 に渡されたデータベースは閉じられています。").arg(argument);
    return QString();
}

QString wrongWorkspace(const QObject *object, const QString &argument)
{
    if (!object)
        return QStringLiteral("引数 %1 にワークスペースが渡されていません。").arg(argument);
    if (!database::WorkspaceObject::of(object))
        return QStringLiteral("引数 %1 に渡されたオブジェクトはワークスペースではありません。").arg(argument);
    return QString();
}

QString cutLedgersMessage(const QStringList &ledgers)
{
    QString text = QStringLiteral("次の台帳はデータの途中で切れていたため、読み取れた所までを取り込みました。"
                                  "取り込んだ内容を確認して下さい。\r\n");
    for (const QString &ledger : ledgers)
        text += QStringLiteral("\r\n・") + ledger;
    return text;
}

QString companyNotFoundMessage(const QString &companyCode, const QString &folder, const QStringList &cutLedgers)
{
    if (cutLedgers.isEmpty())
        return QStringLiteral("会社コード「%1」のデータがSSのどの台帳にもないため、変換できません。\r\n\r\nフォルダー：%2")
            .arg(companyCode, folder);
    QString text = QStringLiteral("会社コード「%1」のデータがSSの台帳に見つからないため、変換できません。"
                                  "次の台帳はデータの途中で切れていたため、会社のデータが失われているかもしれません。\r\n")
                       .arg(companyCode);
    for (const QString &ledger : cutLedgers)
        text += QStringLiteral("\r\n・") + ledger;
    return text + QStringLiteral("\r\n\r\nフォルダー：") + folder;
}

bool convertMirel(const QString &korvanFile, const QString &custFile, QObject *workspace, QObject *const dbs[],
                  int dbCount, qint32 corpCode, qint32 zaihyoOption, qint32 corpType)
{
    if (korvanFile.isEmpty() || custFile.isEmpty()) {
        noteMessage(emptyFileMessage(korvanFile, custFile));
        return false;
    }
    // Only the database layer's own objects count as holding one.
    static const char *const kFourNames[] = {"dbKeisin", "dbKihon", "dbKessan", "dbKyoka"};
    QStringList problems{wrongWorkspace(workspace, QStringLiteral("workspace"))};
    for (int i = 0; i < dbCount; ++i)
        problems << wrongDatabase(dbs[i], dbCount == 1 ? QStringLiteral("db") : QString::fromLatin1(kFourNames[i]));
    problems.removeAll(QString());
    if (!objectsUsable(problems))
        return false;
    const PrefCodeScope prefecture(1);
    prepare(true, false);
    if (!customerIn(custFile, true))
        return false;
    ConverterSettings &settings = converterSettings();
    settings.gobjMirelWorkspace = workspace;
    // The slots of the other kind of call are emptied, so the converter reads only this
    // call's databases.
    if (dbCount == 1) {
        settings.gobjMirelDatabase = dbs[0];
        settings.gobjMirelKeisinDb = nullptr;
        settings.gobjMirelKihonDb = nullptr;
        settings.gobjMirelKessanDb = nullptr;
        settings.gobjMirelKyokaDb = nullptr;
    } else {
        settings.gobjMirelDatabase = nullptr;
        settings.gobjMirelKeisinDb = dbs[0];
        settings.gobjMirelKihonDb = dbs[1];
        settings.gobjMirelKessanDb = dbs[2];
        settings.gobjMirelKyokaDb = dbs[3];
    }
    settings.missingTables.clear();
    const auto &convert = converterHooks().ConvertMirelToKs;
    if (!convert || !runConverter([&] { return convert(corpCode, zaihyoOption, corpType); }))
        return failedConversion();
    const bool written = finish(kSourceMirel, korvanFile);
    // The converter updated the customer's periods and layouts; they go back only with a
    // review file that holds the same conversion.
    if (written && !WriteCustomerFile(custFile))
        libraryMessage(QString::fromUtf8("顧客データファイルを更新できませんでした。\n") + custFile, msgbox::vbExclamation);
    return written;
}

bool convertClicks(const QString &korvanFile, const QString &custFile, QObject *workspace, QObject *db,
                   qint32 companyCode, const QString files[5], bool extended)
{
    if (korvanFile.isEmpty() || custFile.isEmpty()) {
        noteMessage(emptyFileMessage(korvanFile, custFile));
        return false;
    }
    // The host hands in objects of the database layer; any other object holds none. The
    // statement database of SetZaimuDB_N is checked there, but the host may have closed it
    // since.
    QStringList problems{wrongWorkspace(workspace, QStringLiteral("workspace")),
                         wrongDatabase(db, QStringLiteral("db"))};
    if (const database::Database *statements = database::DatabaseObject::of(zaimuDatabase());
        statements && !statements->isOpen())
        problems << QStringLiteral("SetZaimuDB_N で渡されたデータベースは閉じられています。");
    problems.removeAll(QString());
    if (!objectsUsable(problems))
        return false;
    ReviewDataSet &data = reviewData();
    if (extended) {
        if (!ReadCustomerFile(custFile))
            return false;
        const CustomerRecord &customer = customerData().gtCustomer;
        const bool hokkaido = customer.Address[0] == QStringLiteral("北海道")
            || customer.Addressee == QStringLiteral("北海道知事")
            || customer.Addressee == QStringLiteral("北海道開発局長");
        data.glngPrefCode = hokkaido ? 1 : 0;
        prepare(false, true);
        CopyCustomerToReview(customerData(), data);
        CopyCustomerStaffToReview(customerData(), data);
    } else {
        data.glngPrefCode = 0;
        prepare(false, true);
        if (!customerIn(custFile, true))
            return false;
    }
    ConverterSettings &settings = converterSettings();
    settings.gobjClicksWorkspace = workspace;
    settings.gobjClicksDatabase = db;
    settings.missingTables.clear();
    const auto &convert = converterHooks().ConvertClicksToKs;
    const QString none;
    if (!convert || !runConverter([&] {
            return convert(companyCode, files[0], files[1], files[2], extended ? files[3] : none,
                           extended ? files[4] : none);
        }))
        return failedConversion();
    const bool written = finish(kSourceClicks, korvanFile);
    if (extended)
        setZaimuDatabase(nullptr);
    return written;
}

bool convertSS(const QString &korvanFile, const QString &custFile, const QString &rootPath,
               const QString &companyCode, const QString &logFileName)
{
    const QString korvan = korvanFile.trimmed();
    const QString customer = custFile.trimmed();
    QString root = rootPath.trimmed();
    if (converterHooks().SetLogFileName)
        converterHooks().SetLogFileName(logFileName);
    if (korvan.isEmpty() || customer.isEmpty() || root.isEmpty()) {
        noteMessage(root.isEmpty() && !korvan.isEmpty() && !customer.isEmpty()
                        ? noFileGivenMessage(QStringLiteral("SSRootPath"), korvan)
                        : emptyFileMessage(korvan, customer));
        return false;
    }
    // A ledger tree that is not there has nothing to convert: the review file would be empty.
    if (!QFileInfo(root).isDir()) {
        libraryMessage(QStringLiteral("SSのデータフォルダーが見つからないため、変換できません。\r\n\r\nフォルダー：")
                           + QDir::toNativeSeparators(root),
                       msgbox::vbExclamation);
        return false;
    }
    // The converter joins file names to the root as they come.
    if (!root.endsWith(QLatin1Char('/')) && !root.endsWith(QLatin1Char('\\')))
        root += QLatin1Char('/');
    if (companyCode.isEmpty()) {
        noteMessage(QStringLiteral("会社コードが指定されていないため、変換できません（引数 SSCorpCode が空です）。\r\n\r\nフォルダー：")
                    + QDir::toNativeSeparators(rootPath.trimmed()));
        return false;
    }
    reviewData().glngPrefCode = 0;
    prepare(false, true);
    if (!customerIn(customer, true))
        return false;
    converterSettings().glngSSSystemVersion =
        qint32(vb::Val(ReadRegString(QStringLiteral("ロメリア"), QStringLiteral("Options"),
                                     QStringLiteral("SSSystemVersion"), QStringLiteral("1"))));
    const auto &convert = converterHooks().ConvertSSToKs;
    if (!convert || !convert(root, companyCode))
        return false;
    const QStringList cut = converterHooks().CutSSLedgers ? converterHooks().CutSSLedgers() : QStringList();
    // Nor has a company code that no ledger of the tree lists.
    if (converterHooks().SSCompanyFound && !converterHooks().SSCompanyFound()) {
        libraryMessage(companyNotFoundMessage(companyCode, QDir::toNativeSeparators(rootPath.trimmed()), cut),
                       msgbox::vbExclamation);
        return false;
    }
    // A staff ledger without records leaves its lists without a page; the review file keeps at
    // least one page a list, so they get one empty page rather than failing the write.
    ReviewDataSet &d = reviewData();
    for (TechStaffList &list : d.gtTechStaffList) {
        if (list.pageCount() < 1)
            list.resize(1);
    }
    for (TechStaffListOld &list : d.gtTechStaffListOld) {
        if (list.pageCount() < 1)
            list.resize(1);
    }
    const bool written = finish(kSourceSS, korvan);
    if (written) {
        WriteCustomerFile(customer);
        // What a cut ledger lost is missing from the written file: the clerk is told which
        // ledgers to check.
        if (!cut.isEmpty())
            libraryMessage(cutLedgersMessage(cut), msgbox::vbExclamation);
    }
    return written;
}

bool convertJDL(const QString &korvanFile, const QString &custFile, qint32 zaihyoOption, qint32 corpType,
                const QString &targetPath)
{
    converterSettings().gstrJDLWorkbookPath = targetPath;
    if (korvanFile.isEmpty() || custFile.isEmpty()) {
        noteMessage(emptyFileMessage(korvanFile, custFile));
        return false;
    }
    if (targetPath.isEmpty()) {
        noteMessage(noFileGivenMessage(QStringLiteral("TargetPath"), korvanFile));
        return false;
    }
    // The library's default prefecture, not the one an earlier conversion (a Hokkaido company
    // of the extended Clicks form) left behind: it chooses the statements' item names.
    reviewData().glngPrefCode = 0;
    prepare(true, false);
    if (!customerIn(custFile, false))
        return false;
    const auto &convert = converterHooks().ConvertJDLtoKs;
    if (!convert || !convert(zaihyoOption, corpType))
        return false;
    return finish(kSourceJDL, korvanFile);
}

} // namespace fintrans
