/*
 * Turns a print or preview command into the sheets it means, then starts the run or opens the
 * preview window. Both commands give up while a print run is active, and both rebuild the
 * permit-date pages before any page is counted or drawn. The sheet in hand is shared through
 * gstrCurrentSheet(). For a single sheet the paper travels from the design to the dialog's device
 * mode, from there to the printer object, and only then does the run start.
 */
#include "printcommands.h"

#include "basSelectMatchPrintNodeNy.h"
#include "frmPreviewSheet.h"
#include "frmPrintMultiSel.h"
#include "permitdates.h"
#include "printdialogcontrol.h"
#include "printjobs.h"

#include <msgbox.h>
#include <sheets.h>

#include <QGuiApplication>
#include <QScreen>

namespace print {

namespace {

// Empty until a chooser is set, and while it is empty the print command opens the real dialog.
// Being a local static, it exists from its first use on.
std::function<bool(const QStringList &, const QStringList &, QStringList &, bool &)> &sheetChooser()
{
    static std::function<bool(const QStringList &, const QStringList &, QStringList &, bool &)> chooser;
    return chooser;
}

// Returns true when the command must stop, after telling the user why.
bool warnWithoutPrinter(QWidget *owner)
{
    if (pdlg().printerCount() > 0)
        return false;
    msgbox::MsgBox(QStringLiteral("プリンタが追加されていません。"), msgbox::vbExclamation, QString(), owner);
    return true;
}

bool sheetExists(const QString &name)
{
    return design::gobjDesignSheets().Item(name) != nullptr;
}

} // namespace

void setPrintSheetChooser(
    std::function<bool(const QStringList &, const QStringList &, QStringList &, bool &)> chooser)
{
    sheetChooser() = std::move(chooser);
}

void mnuFilePrint_Click(const PrintCommandContext &context)
{
    if (printRunActive() || warnWithoutPrinter(context.owner))
        return;
    if (design::gobjDesignSheets().Count() == 0)
        return;
    // The page count of sheets with MainShNo 13 is the size of this table, so it has to match the
    // trades as they are now.
    BuildPermitDatePages();
    QStringList all;
    for (const design::CDesignSheet &sheet : std::as_const(design::gobjDesignSheets()))
        all.append(sheet.Name);
    QStringList preselected;
    // On a tab other than the data tab the current sheet is the one meant, and the command ends if
    // it no longer exists. On the data tab the selected node names the sheets.
    if (context.activeTab != 0) {
        if (!sheetExists(gstrCurrentSheet()))
            return;
        preselected = {gstrCurrentSheet()};
    } else {
        preselected = matchSheetNames(context.selectedNode);
        // A node that matches no sheet falls back to the first one, which exists because an empty
        // collection has already returned.
        if (preselected.isEmpty())
            preselected = {all.first()};
        const qsizetype position = context.designEntries.indexOf(preselected.first());
        // List positions count from 0 and print nodes from 1, so the entry at index 2 is passed on
        // as 3. A sheet missing from the list leaves the node alone.
        if (position >= 0 && context.SetPrintNode)
            context.SetPrintNode(qint32(position + 1));
    }
    QStringList chosen;
    bool multi = false;
    if (sheetChooser()) {
        if (!sheetChooser()(all, preselected, chosen, multi))
            return;
    } else {
        frmPrintMultiSel dialog(context.owner);
        dialog.SetSheetNameList(all);
        dialog.SetSelectSheetNameList(preselected);
        dialog.setIsMultiPrint(false);
        dialog.exec();
        if (dialog.Cancel())
            return;
        multi = dialog.IsMultiPrint();
        dialog.GetSelectSheetNameList(chosen);
    }
    printHooks().owner = context.owner;
    if (multi) {
        // The current sheet's name is kept and put back, so the user's selection survives the run
        // whatever it leaves there.
        const QString keep = gstrCurrentSheet();
        PrintMultiSheets(chosen);
        gstrCurrentSheet() = keep;
    } else {
        // The order matters: the first call puts the sheet's paper into the dialog's device mode,
        // the second copies that to the printer. The other way round the printer would get the
        // previous paper.
        SetPrinterPaper();
        SyncPrinterWithDialog();
        PrintCurrentSheet();
    }
}

frmPreviewSheet *mnuFilePreview_Click(const PrintCommandContext &context)
{
    if (printRunActive())
        return nullptr;
    BuildPermitDatePages();
    if (context.activeTab == 0) {
        PreviewPane pane{context.selectedNode, context.designEntries, context.SetPrintNode};
        // -1 ends the command without a word, 0 reports that the design is missing, and 2 shows
        // the design window instead of a preview. Other results go on to the preview.
        switch (SelectPreviewSheet(pane, context.owner)) {
        case -1:
            return nullptr;
        case 0:
            msgbox::MsgBox(QStringLiteral("現在選択されている印刷用書式ファイルにはこの書類の書式デザインが含まれていません。　\r\n"
                                          "別の書式ファイルに切替えて印刷プレビューを行って下さい。"),
                           msgbox::vbExclamation, QStringLiteral("書式デザインが見つかりません"), context.owner);
            return nullptr;
        case 2:
            if (context.ViewDesignWindow)
                context.ViewDesignWindow();
            return nullptr;
        default:
            break;
        }
    }
    // Checked after the selection above, and also on the design tab, where no selection takes
    // place.
    if (design::gobjDesignSheets().Count() == 0 || !sheetExists(gstrCurrentSheet()))
        return nullptr;
    if (warnWithoutPrinter(context.owner))
        return nullptr;
    printHooks().owner = context.owner;
    auto *preview = new frmPreviewSheet;
    // Without a window manager a maximised window keeps its own size: start at the screen's.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        preview->setGeometry(screen->availableGeometry());
    preview->showMaximized();
    return preview;
}

} // namespace print
