#pragma once

// The review-data import command: the user picks a review data file, the converter library
// writes it as a current-version file into a temporary path, the program reads that file and
// the selection window copies the chosen items. The parts that belong to the shell (the
// converter object, closing the windows, the navigation pane) come in as hooks.

#include <QString>

#include <functional>

class QWidget;

struct TdtImportHooks final
{
    // The chosen review data file; empty when the user cancelled.
    std::function<QString(QWidget *owner)> chooseFile;
    // Has the converter write `source` as a current review data file to `target`; false when
    // the converter could not be made or refused the file (it has shown its own message).
    std::function<bool(const QString &source, const QString &target)> convert;
    // With bRedraw: closes every window but the main window, the pane and the special-input
    // sheet, without asking, and shows the navigation pane.
    std::function<void()> prepareWindows;
    // Shows the selection window modally; by default frmTdtDtSel.
    std::function<void(QWidget *owner)> showSelection;
};

// The file dialog of the command: title, filter and initial folder (the program folder's
// parent, or the program folder when it is a drive root).
QString chooseReviewDataFile(QWidget *owner);

// Runs the command. The temporary file is removed on every path, also when the conversion
// or the reading fails; the chosen file is never written.
void mnuFileLoadTdt_Click(bool bRedraw, const TdtImportHooks &hooks, QWidget *owner = nullptr);
