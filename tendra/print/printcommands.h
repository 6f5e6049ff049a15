#pragma once

// The main window's print and preview commands: which sheets the user means, the checks, and
// the hand-over to the print runs and the preview window.

#include <QStringList>

#include <functional>

class QWidget;

namespace print {

class frmPreviewSheet;

// What the commands need of the shell's navigation pane and windows.
struct PrintCommandContext final
{
    QWidget *owner = nullptr;
    qint32 activeTab = 0;           // 0 the data tab, else the design tab
    qint32 selectedNode = 0;        // the document tree's selected node, 1-11
    QStringList designEntries;      // the texts of the design-sheet list
    std::function<void(qint32 position)> SetPrintNode;
    std::function<void()> ViewDesignWindow;
};

void mnuFilePrint_Click(const PrintCommandContext &context);
// Opens the preview modeless; the open window, or nullptr when none was opened.
frmPreviewSheet *mnuFilePreview_Click(const PrintCommandContext &context);

// Tests: stands in for the modal frmPrintMultiSel. It gets all names and the preselection
// and gives the chosen names with the multi-sheet flag; false when cancelled.
void setPrintSheetChooser(std::function<bool(const QStringList &all, const QStringList &preselected,
                                             QStringList &chosen, bool &multi)> chooser);

} // namespace print
