#include "printjobs.h"

#include "frmPrtStatus.h"
#include "frmSelectReceiver.h"
#include "pagecount.h"
#include "printdialogcontrol.h"
#include "printsheet.h"
#include "textcheck.h"

#include <applicationstate.h>
#include <mdlGetData.h>
#include <msgbox.h>
#include <sheets.h>

#include <QApplication>
#include <QFileInfo>

#include <algorithm>

namespace print {

namespace {

bool g_running = false;

// The MainShNo of a sheet printed once per checked receiver.
constexpr qint32 kReceiverBatchSheet = 12;

// Puts back on every way out what a run changes only for itself.
class RunScope final
{
public:
    RunScope()
        : m_currentSheet(gstrCurrentSheet())
        , m_printer(printerObject())
    {
        g_running = true;
    }
    ~RunScope()
    {
        gstrCurrentSheet() = m_currentSheet;
        printerObject() = m_printer;
        g_running = false;
    }
    RunScope(const RunScope &) = delete;
    RunScope &operator=(const RunScope &) = delete;

private:
    QString m_currentSheet;
    DeviceMode m_printer;
};

// The sheet's MainShNo comes back when the scope ends.
class MainShNoScope final
{
public:
    explicit MainShNoScope(const QString &sheetName)
        : m_name(sheetName)
    {
        if (const design::CDesignSheet *sheet = design::gobjDesignSheets().Item(m_name))
            m_mainShNo = sheet->MainShNo;
    }
    ~MainShNoScope()
    {
        if (design::CDesignSheet *sheet = design::gobjDesignSheets().Item(m_name))
            sheet->MainShNo = m_mainShNo;
    }
    MainShNoScope(const MainShNoScope &) = delete;
    MainShNoScope &operator=(const MainShNoScope &) = delete;

private:
    QString m_name;
    qint32 m_mainShNo = 0;
};

void showRunError(const QString &text)
{
    if (!text.isEmpty())
        msgbox::MsgBox(text, msgbox::vbExclamation, QStringLiteral("印刷"), printHooks().owner);
}

enum class Receivers { Single, Batch, NoneChecked, Cancelled };

// The receiver question of a sheet that prints the chosen submission receiver.
Receivers chooseReceivers(design::CDesignSheet &sheet)
{
    if (!SheetHasReceiverField())
        return Receivers::Single;
    const PrintHooks &hooks = printHooks();
    std::optional<bool> batch;
    if (hooks.chooseReceiverBatch) {
        batch = hooks.chooseReceiverBatch(sheet.Name);
    } else {
        frmSelectReceiver dialog(hooks.owner);
        dialog.setSheetName(sheet.Name);
        dialog.exec();
        if (!dialog.Cancel())
            batch = dialog.MultiPrt();
    }
    if (!batch)
        return Receivers::Cancelled;
    if (!*batch)
        return Receivers::Single;
    const auto &targets = appState().gtSubmissionTargets;
    if (std::none_of(targets.begin(), targets.end(), [](const SubmissionTarget &t) { return t.Print; })) {
        msgbox::MsgBox(QStringLiteral("印刷する提出先機関が選択されていないため印刷できません。\r\n\r\n"
                                      "提出先リストにて印刷する提出機関にチェックをつけて選択して下さい。　"),
                       msgbox::vbExclamation, QStringLiteral("提出先リスト"), hooks.owner);
        return Receivers::NoneChecked;
    }
    sheet.MainShNo = kReceiverBatchSheet;
    return Receivers::Batch;
}

// The document's name: the data file's and the sheets' names.
QString documentTitle(const QStringList &sheetNames)
{
    const QString file = QFileInfo(appState().gstrDataFilePath).fileName();
    const QString sheets = sheetNames.join(QStringLiteral("、"));
    return file.isEmpty() ? sheets : QStringLiteral("%1 - %2").arg(file, sheets);
}

// The data boxes of one sheet of a run whose text would be cut or printed too small to read.
struct SheetUnfit final
{
    QString sheet;
    QList<UnfitText> boxes;
};

// The check of the current sheet before its pages go out: the pages of its printed range, with
// the receivers and page count it is printed with (gintPageCount).
SheetUnfit checkCurrentSheet(const design::CDesignSheet &sheet, qint32 fromPage, qint32 toPage)
{
    // The sheet is drawn once more for the check: the hourglass meanwhile.
    struct Hourglass
    {
        bool set = qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
        Hourglass()
        {
            if (set)
                QApplication::setOverrideCursor(Qt::WaitCursor);
        }
        ~Hourglass()
        {
            if (set)
                QApplication::restoreOverrideCursor();
        }
    } hourglass;
    return {sheet.Name, findUnfitTexts(sheet, gintPageCount, fromPage, toPage)};
}

// The rows of a list as a short text: "3行目", "1～15行目", "2, 5, 7～9行目".
QString rowsText(QList<int> rows)
{
    std::sort(rows.begin(), rows.end());
    QStringList parts;
    for (qsizetype i = 0; i < rows.size();) {
        qsizetype j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        parts.append(j == i ? QString::number(rows[i]) : QStringLiteral("%1～%2").arg(rows[i]).arg(rows[j]));
        i = j + 1;
    }
    return parts.join(QStringLiteral(", ")) + QStringLiteral("行目");
}

// Before the first page of a run goes out: the data boxes of every sheet of the run whose text
// would be cut or printed too small to read are named in one question, and the clerk decides
// whether to print all the same. The rows of a list that fail alike are named together. True
// when there is nothing to name or the clerk goes on.
bool acceptUnfitTexts(const QList<SheetUnfit> &sheets)
{
    struct Line
    {
        int page;
        QString field;
        FitFault fault;
        QList<int> rows;
    };
    constexpr qsizetype kShown = 15;
    QStringList lines;
    qsizetype count = 0;
    for (const SheetUnfit &sheet : sheets) {
        QList<Line> grouped;
        for (const UnfitText &box : sheet.boxes) {
            const auto same = std::find_if(grouped.begin(), grouped.end(), [&](const Line &line) {
                return line.page == box.page && line.field == box.field && line.fault == box.fault;
            });
            if (same != grouped.end() && box.row > 0 && !same->rows.isEmpty())
                same->rows.append(box.row);
            else
                grouped.append({box.page, box.field, box.fault, box.row > 0 ? QList<int>{box.row} : QList<int>{}});
        }
        if (grouped.isEmpty())
            continue;
        if (count < kShown)
            lines.append(QStringLiteral("「%1」").arg(sheet.sheet));
        for (const Line &line : std::as_const(grouped)) {
            if (count++ >= kShown)
                continue;
            const QString why = line.fault == FitFault::Illegible ? QStringLiteral("小さすぎて読めません")
                                                                  : QStringLiteral("一部が印刷されません");
            const QString rows = line.rows.isEmpty() ? QString() : QStringLiteral("　") + rowsText(line.rows);
            lines.append(QStringLiteral("　%1ページ　%2%3（%4）").arg(line.page).arg(line.field, rows, why));
        }
    }
    if (count == 0)
        return true;
    if (count > kShown)
        lines.append(QStringLiteral("　ほか %1 か所").arg(count - kShown));
    const QString prompt = QStringLiteral("次の欄は文字が枠に収まりません。\r\n\r\n%1\r\n\r\n"
                                          "このまま印刷しますか？")
                               .arg(lines.join(QStringLiteral("\r\n")));
    return msgbox::MsgBox(prompt, msgbox::vbOKCancel + msgbox::vbExclamation, QStringLiteral("印刷"),
                          printHooks().owner)
           == msgbox::vbOK;
}

// Runs the print-status window for the current sheet. False when the run was cancelled or
// failed.
bool runStatusWindow(PrintOutput &output)
{
    frmPrtStatus status(output, printHooks().owner);
    status.exec();
    if (status.failed())
        showRunError(output.errorString());
    return !status.cancelled() && !status.failed();
}

} // namespace

bool &gbPreviewShown()
{
    static bool shown = false;
    return shown;
}

PrintHooks &printHooks()
{
    static PrintHooks hooks;
    return hooks;
}

bool printRunActive()
{
    return g_running;
}

void PrintCurrentSheet()
{
    if (g_running || design::gobjDesignSheets().Count() == 0)
        return;
    design::CDesignSheet *sheet = design::gobjDesignSheets().Item(gstrCurrentSheet());
    if (!sheet)
        return;
    RunScope run;
    MainShNoScope keep(sheet->Name);
    const Receivers receivers = chooseReceivers(*sheet);
    if (receivers == Receivers::NoneChecked || receivers == Receivers::Cancelled)
        return;
    const qint32 pages = printedPageCount(GetSheetPageCount(*sheet), sheet->PrtMode);
    qint32 flags = PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE | PD_HIDEPRINTTOFILE;
    const qint32 result = ShowPrintDialog(printHooks().owner, flags, 1, pages, pages);
    if (result != 0) {
        SyncPrinterWithDialog();
        if (gbPreviewShown() && printHooks().redrawPreview)
            printHooks().redrawPreview();
    }
    if (result != 1)
        return;
    gintPageCount = GetSheetPageCount(*sheet);
    if (!acceptUnfitTexts({checkCurrentSheet(*sheet, gtPrintRange.FromPage, gtPrintRange.ToPage)}))
        return;
    PrintOutput output(printerObject().deviceName, pdlg().outputFileName, documentTitle({sheet->Name}));
    if (runStatusWindow(output) && !output.finish())
        showRunError(output.errorString());
    if (gbPreviewShown() && printHooks().raisePreview)
        printHooks().raisePreview();
}

void PrintMultiSheets(const QStringList &names)
{
    if (g_running || design::gobjDesignSheets().Count() == 0)
        return;
    RunScope run;
    qint32 flags = PD_PAGENUMS | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE | PD_HIDEPRINTTOFILE;
    const qint32 result = ShowPrintDialog(printHooks().owner, flags, 1, 1, 1);
    if (result != 0)
        SyncPrinterWithDialog();
    if (result != 1)
        return;
    // Before the first page goes out: the receivers of every sheet are chosen and every sheet
    // is checked as it will be printed, so that a run the clerk stops prints nothing.
    struct Planned
    {
        QString name;
        bool batch = false;
    };
    QList<Planned> plan;
    QList<SheetUnfit> unfit;
    for (const QString &name : names) {
        design::CDesignSheet *sheet = design::gobjDesignSheets().Item(name);
        if (!sheet)
            continue;
        gstrCurrentSheet() = name;
        MainShNoScope keep(name);
        const Receivers receivers = chooseReceivers(*sheet);
        if (receivers == Receivers::NoneChecked || receivers == Receivers::Cancelled)
            return;  // the whole run ends before anything was printed
        plan.append({name, receivers == Receivers::Batch});
        gintPageCount = GetSheetPageCount(*sheet);
        unfit.append(checkCurrentSheet(*sheet, 1, 0));
    }
    if (!acceptUnfitTexts(unfit))
        return;  // the whole run ends; an existing PDF stays as it was
    // A PDF holds every sheet of the run; a printer gets one job per sheet.
    const bool toPdf = printerObject().deviceName == pdfPrinterName();
    std::unique_ptr<PrintOutput> shared;
    if (toPdf)
        shared = std::make_unique<PrintOutput>(printerObject().deviceName, pdlg().outputFileName, documentTitle(names));
    for (const Planned &planned : std::as_const(plan)) {
        design::CDesignSheet *sheet = design::gobjDesignSheets().Item(planned.name);
        if (!sheet)
            continue;
        gstrCurrentSheet() = planned.name;
        SetPrinterPaper();
        SyncPrinterWithDialog();
        MainShNoScope keep(planned.name);
        if (planned.batch)
            sheet->MainShNo = kReceiverBatchSheet;
        const qint16 pages = printedPageCount(GetSheetPageCount(*sheet), sheet->PrtMode);
        gtPrintRange.FromPage = 1;
        gtPrintRange.ToPage = pages;
        gtPrintRange.PageCount = pages;
        gintPageCount = GetSheetPageCount(*sheet);
        if (shared) {
            if (!runStatusWindow(*shared))
                return;
        } else {
            PrintOutput output(printerObject().deviceName, QString(), documentTitle({planned.name}));
            if (!runStatusWindow(output))
                return;
            if (!output.finish())
                showRunError(output.errorString());
        }
    }
    if (shared && !shared->finish())
        showRunError(shared->errorString());
}

} // namespace print
