#include "mdlConvertJDLToZaimu.h"

#include "jdlworkbook.h"

#include <MdlErrTrap.h>
#include <customerfile.h>
#include <frmKengyoFuriwake.h>
#include <frmKurinobeFuriwake.h>
#include <frmUriageFuriwake.h>
#include <furiwakeinputs.h>
#include <libraryhooks.h>
#include <reviewdata.h>
#include <reviewreset.h>
#include <zaimudetailssession.h>

#include <systemerror.h>

#include <QApplication>
#include <QFile>
#include <QGuiApplication>

#include <cerrno>

namespace fintrans {

JdlImportState &jdlState()
{
    static JdlImportState state;
    return state;
}

namespace {

// A host that asked for quiet is never blocked by a dialog, nor is a host's worker thread,
// where no window can be made: it counts as closed without OK, which the import answers in the
// way that loses no amount.
template<typename Dialog, typename Logic>
void showModal(Logic &logic)
{
    if (!msgbox::mayShowWindow()) {
        logic.closeBox();
        return;
    }
    Dialog dialog(logic, QApplication::activeWindow());
    dialog.exec();
}

} // namespace

JdlDialogs modalJdlDialogs()
{
    JdlDialogs dialogs;
    dialogs.uriage = [](UriageFuriwakeInput &logic) { showModal<frmUriageFuriwake>(logic); };
    dialogs.kengyo = [](KengyoFuriwakeInput &logic) { showModal<frmKengyoFuriwake>(logic); };
    dialogs.kurinobe = [](KurinobeFuriwakeInput &logic) { showModal<frmKurinobeFuriwake>(logic); };
    return dialogs;
}

JdlDialogs &jdlDialogs()
{
    static JdlDialogs dialogs = modalJdlDialogs();
    return dialogs;
}

QString jdlBalanceSheetName()
{
    return QStringLiteral("BS合計残高試算表（グラフなし）");
}

QString jdlProfitSheetName()
{
    return QStringLiteral("PL合計残高試算表（グラフなし）");
}

QString jdlReadErrorText(const QString &path, const QString &reason)
{
    return util::MessageWithFileReason(
        QStringLiteral("Excelファイルを読み込めないため、データは取り込んでいません。"), path, reason);
}

QString jdlNotAWorkbookText()
{
    return QStringLiteral("Excelのブック（.xlsx、.xls）でないか、壊れています。");
}

QString jdlMissingSheetText(const QString &sheet)
{
    return QStringLiteral("シート「%1」がありません。").arg(sheet);
}

QString CleanCellText(const QString &text)
{
    if (text.isEmpty())
        return text;
    QString result = text;
    result.remove(QLatin1Char(' '));
    result.remove(QChar(0x3000));   // full-width space
    result.remove(QChar(0x203B));   // ※
    result.replace(QChar(0xFF0D), QLatin1Char('-'));   // －
    result.replace(QChar(0x25B3), QLatin1Char('-'));   // △
    result.replace(QChar(0x25B2), QLatin1Char('-'));   // ▲
    return result;
}

namespace {

const int kHalfRows = 59;
const int kFirstRow = 9;

// Fills the 118 entries of `table` from a sheet: the left half from (nameColumn, amountColumn),
// the right half from the second pair.
void readHalves(const jdl::WorkbookSheet &sheet, JDLTrialBalance &table, int nameLeft, int amountLeft,
                int nameRight, int amountRight)
{
    const QString unnamed = QStringLiteral("(科目名未記入)");
    for (int half = 0; half < 2; ++half) {
        const int nameColumn = half == 0 ? nameLeft : nameRight;
        const int amountColumn = half == 0 ? amountLeft : amountRight;
        for (int i = 0; i < kHalfRows; ++i) {
            const int entry = half * kHalfRows + i;
            const QString name = CleanCellText(sheet.cell(kFirstRow + i, nameColumn));
            table.Name[std::size_t(entry)] = name.isEmpty() ? unnamed : name;
            table.Amount[std::size_t(entry)] = CleanCellText(sheet.cell(kFirstRow + i, amountColumn));
        }
    }
}

} // namespace

bool ReadJDLWorkbook(qint32 &nCorpType)
{
    JdlImportState &state = jdlState();
    const QString path = converterSettings().gstrJDLWorkbookPath;
    const auto fail = [&path](const QString &reason) {
        libraryMessage(jdlReadErrorText(path, reason), msgbox::vbExclamation, QStringLiteral("データ取込み"));
        return false;
    };
    // What the system says of a file that is not there, or cannot be opened, is the reason.
    if (QFile file(path); path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return fail(path.isEmpty() ? util::SystemErrorText(ENOENT) : util::FileReadErrorText(file));
    // A reader that could not finish says why (time, memory, a crash); only a file that the
    // reader refused is no workbook.
    QString readerFailure;
    const Result<jdl::Workbook> workbook = jdl::readWorkbook(path, &readerFailure);
    if (!workbook)
        return fail(readerFailure.isEmpty() ? jdlNotAWorkbookText() : readerFailure);
    const jdl::WorkbookSheet *balance = workbook->sheet(jdlBalanceSheetName());
    if (!balance)
        return fail(jdlMissingSheetText(jdlBalanceSheetName()));
    readHalves(*balance, state.mtJDLBS, 4, 8, 13, 17);
    nCorpType = balance->cell(49, 13).contains(QStringLiteral("店主")) ? 2 : 1;
    const jdl::WorkbookSheet *profit = workbook->sheet(jdlProfitSheetName());
    if (!profit)
        return fail(jdlMissingSheetText(jdlProfitSheetName()));
    readHalves(*profit, state.mtJDLPL, 5, 9, 14, 18);
    return true;
}

void RunStatementWindow(qint16 nCategory, bool bShow)
{
    // Nothing asks for the window to be shown; the import always transfers hidden.
    Q_UNUSED(bShow);
    // The host's hourglass ends before the statements are built.
    if (msgbox::inGuiThread()) {
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }
    ZaimuDetailsSession session;
    session.Load();
    session.CallFromDLL_JDL = true;
    session.InitTreeGrid(nCategory);
    session.CloseForm();
}

bool ConvertJDLToZaimu(qint32 nZaihyoOption, qint32 nCorpType, qint32 period)
{
    Q_UNUSED(nZaihyoOption);
    ReviewDataSet &data = reviewData();
    data.gbytCurrentPeriod = quint8(period);
    if (period == 0) {
        ClearWorkStatements();
        ClearBSPLDetails();
        ClearCostDetails();
        InitPLDetails();
        InitDetailNames();
        SizePLDetailTables();
        InitSgaAllocation();
    }
    // Nothing of an earlier import may reach this one's statements.
    jdlState() = JdlImportState();
    // A workbook that could not be read builds no statements: the member then reports the
    // failure and writes no file.
    if (!ReadJDLWorkbook(nCorpType))
        return false;
    data.gtBunsekiApplication[0].CompanyKind = quint8(nCorpType);
    if (nCorpType == 1) {
        MapHojinCostReport();
        MapKengyoCost(0);
        MapHojinPL();
        MapHojinBS();
    } else {
        MapKengyoCost(-1);
        MapKojinPL();
        MapKojinBS();
    }
    return true;
}

bool ConvertJDLtoKs(qint32 nZaihyoOption, qint32 nCorpType)
{
    ReviewDataSet &data = reviewData();
    for (int i = 0; i < 5; ++i) {
        data.glngZaimuLayoutType[std::size_t(i)] = i == 0 ? 1 : 0;
        customerData().gtCustomerPeriods.LayoutType[std::size_t(i)] = i == 0 ? 1 : 0;
    }
    InitHojinZaimu_N(0);
    return ConvertJDLToZaimu(nZaihyoOption, nCorpType, 0);
}

void installJdlImportHooks()
{
    converterHooks().ConvertJDLtoKs = [](qint32 zaihyoOption, qint32 corpType) {
        return ConvertJDLtoKs(zaihyoOption, corpType);
    };
}

} // namespace fintrans
