#pragma once

// The print runs: the current sheet, or several sheets with one print dialog. A run keeps the
// sheet's MainShNo, the current sheet and the printer object's settings as they were when it
// ends, however it ends. A run reads the records as the document windows show them, or would
// show them at their opening (PrintReadingScope), and changes none of them.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <QStringList>

#include <functional>
#include <optional>

namespace print {

struct UnfitSheetReport;

// True while the print preview window is open.
bool &gbPreviewShown();

// What a run asks of windows outside printing.
struct PrintHooks final
{
    QPointer<QWidget> owner;  // the main window; it may go before a preview does
    // Shows frmSelectReceiver for the sheet: true when the receivers of the submission list
    // are to be printed one per page, false for the application's own receiver, nothing when
    // the user gave up the print. Empty: the dialog itself.
    std::function<std::optional<bool>(const QString &sheetName)> chooseReceiverBatch;
    // Set by the preview while it is open: draw again after the print dialog, come to the
    // front after the run.
    std::function<void()> redrawPreview;
    std::function<void()> raisePreview;
    // Hides (false) or shows again (true) the designer's move toolbar and property window
    // that were open, while the preview is.
    std::function<void(bool visible)> designerToolWindows;
    // Asks whether to print although the listed values do not fit their boxes: true prints.
    // Empty: UnfitTextsDialog.
    std::function<bool(const QList<UnfitSheetReport> &report)> confirmUnfitTexts;
};
PrintHooks &printHooks();

// True while a run is going; the print commands do not start a second one meanwhile.
bool printRunActive();

// Whether a run checks that its values fit before the first page goes out: always, but for
// the benchmark that measures what the check adds to a run.
bool &checkTextsBeforePrinting();

// Prints gstrCurrentSheet() through the print dialog and the print-status window.
void PrintCurrentSheet();
// Prints the named sheets in order with one print dialog.
void PrintMultiSheets(const QStringList &names);

} // namespace print
