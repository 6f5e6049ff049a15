#include "printjobs.h"

#include "frmPrtStatus.h"
#include "frmSelectReceiver.h"
#include "pagecount.h"
#include "printdialogcontrol.h"
#include "printedstate.h"
#include "printsheet.h"
#include "textcheck.h"
#include "textmetrics.h"
#include "unfittextsdialog.h"

#include <applicationstate.h>
#include <mdlGetData.h>
#include <msgbox.h>
#include <sheets.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProgressDialog>

#include <algorithm>
#include <memory>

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
    // What the check measured serves the print, which lays the same pages out again.
    TextMetricsScope m_measures;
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
    const auto &targets = printedState().gtSubmissionTargets;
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
    const QString file = QFileInfo(printedState().gstrDataFilePath).fileName();
    const QString sheets = sheetNames.join(QStringLiteral("、"));
    return file.isEmpty() ? sheets : QStringLiteral("%1 - %2").arg(file, sheets);
}

// The check's progress over the pages of a run, shown once the check takes longer than half
// a second, and the hourglass meanwhile; the clerk's Cancel ends the run before anything is
// printed. The window is brought up to date (and the clerk's clicks taken) every 50 ms, not
// after every page: a modal window repaints on every new value, which costs a short page's
// check over again.
class CheckProgress final
{
public:
    explicit CheckProgress(int pages)
    {
        if (pages < 1 || !qobject_cast<QApplication *>(QCoreApplication::instance()))
            return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_dialog = std::make_unique<QProgressDialog>(QStringLiteral("文字が枠に収まるか確かめています…"),
                                                     QStringLiteral("キャンセル"), 0, pages, printHooks().owner);
        m_dialog->setWindowTitle(QStringLiteral("印刷"));
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setMinimumDuration(500);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->setValue(0);
        m_sinceShown.start();
    }
    // After every checked page; false once the clerk has cancelled.
    bool step()
    {
        if (!m_dialog)
            return !m_cancelled;
        ++m_done;
        if (m_done >= m_dialog->maximum() || m_sinceShown.hasExpired(kStepMs)) {
            m_dialog->setValue(std::min(m_done, m_dialog->maximum()));
            m_sinceShown.start();
        }
        return !m_dialog->wasCanceled();
    }
    ~CheckProgress() { close(); }
    // Once the check is through: the window goes and the pointer is the clerk's again, before
    // anything the check found is shown; whether the clerk cancelled stays known.
    void close()
    {
        if (!m_dialog)
            return;
        m_cancelled = m_dialog->wasCanceled();
        m_dialog->close();
        m_dialog.reset();
        QApplication::restoreOverrideCursor();
    }
    CheckProgress(const CheckProgress &) = delete;
    CheckProgress &operator=(const CheckProgress &) = delete;
    bool cancelled() const { return m_dialog ? m_dialog->wasCanceled() : m_cancelled; }

private:
    static constexpr qint64 kStepMs = 50;
    std::unique_ptr<QProgressDialog> m_dialog;
    QElapsedTimer m_sinceShown;  // since the window was last brought up to date
    int m_done = 0;
    bool m_cancelled = false;
};

// The check of the current sheet before its pages go out: the pages of its printed range, with
// the receivers and page count it is printed with (gintPageCount), laid out at the resolution
// of the output that prints them.
UnfitSheet checkCurrentSheet(const design::CDesignSheet &sheet, qint32 fromPage, qint32 toPage, CheckProgress &progress)
{
    return {sheet.Name, findUnfitTexts(sheet, gintPageCount, fromPage, toPage, [&](int, int) { return progress.step(); },
                                       outputResolution(printerObject().deviceName))};
}

// Before the first page of a run goes out: the data boxes of every sheet of the run whose text
// would be cut, printed too small to read or run into a rule are listed, and the clerk decides
// whether to print all the same. True when there is nothing to list or the clerk goes on.
bool acceptUnfitTexts(const QList<UnfitSheet> &sheets)
{
    const QList<UnfitSheetReport> report = reportUnfitTexts(sheets);
    if (report.isEmpty())
        return true;
    if (printHooks().confirmUnfitTexts)
        return printHooks().confirmUnfitTexts(report);
    UnfitTextsDialog dialog(report, printHooks().owner);
    return dialog.exec() == QDialog::Accepted;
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

bool &checkTextsBeforePrinting()
{
    static bool check = true;
    return check;
}

void PrintCurrentSheet()
{
    if (g_running || design::gobjDesignSheets().Count() == 0)
        return;
    design::CDesignSheet *sheet = design::gobjDesignSheets().Item(gstrCurrentSheet());
    if (!sheet)
        return;
    const PrintReadingScope reading;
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
    if (checkTextsBeforePrinting()) {
        CheckProgress progress(checkedPageCount(*sheet, gintPageCount, gtPrintRange.FromPage, gtPrintRange.ToPage));
        const UnfitSheet unfit = checkCurrentSheet(*sheet, gtPrintRange.FromPage, gtPrintRange.ToPage, progress);
        progress.close();
        if (progress.cancelled() || !acceptUnfitTexts({unfit}))
            return;
    }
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
    const PrintReadingScope reading;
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
    }
    if (checkTextsBeforePrinting()) {
        // Every sheet as it will be printed, its receivers included; the progress counts the
        // pages of the whole run.
        struct Checked
        {
            design::CDesignSheet *sheet;
            bool batch;
            qint16 pageCount;
        };
        QList<Checked> checked;
        int pages = 0;
        for (const Planned &planned : std::as_const(plan)) {
            design::CDesignSheet *sheet = design::gobjDesignSheets().Item(planned.name);
            if (!sheet)
                continue;
            gstrCurrentSheet() = planned.name;
            MainShNoScope keep(planned.name);
            if (planned.batch)
                sheet->MainShNo = kReceiverBatchSheet;
            checked.append({sheet, planned.batch, GetSheetPageCount(*sheet)});
            pages += checkedPageCount(*sheet, checked.last().pageCount);
        }
        CheckProgress progress(pages);
        QList<UnfitSheet> unfit;
        for (const Checked &entry : std::as_const(checked)) {
            gstrCurrentSheet() = entry.sheet->Name;
            MainShNoScope keep(entry.sheet->Name);
            if (entry.batch)
                entry.sheet->MainShNo = kReceiverBatchSheet;
            gintPageCount = entry.pageCount;
            unfit.append(checkCurrentSheet(*entry.sheet, 1, 0, progress));
            if (progress.cancelled())
                return;
        }
        progress.close();
        if (!acceptUnfitTexts(unfit))
            return;  // the whole run ends; an existing PDF stays as it was
    }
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
