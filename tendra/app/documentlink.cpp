/*
 * Joins the document windows and the shell in both directions. Small adapter classes combine a
 * window class with ShellChild, so a command sent to the shell's child ends in the window's own
 * method. The other way, windows call the hooks of documentShell(), which reach the main window,
 * its command bar and the navigation pane. InstallDocumentWindows sets the hooks first, then
 * registers a factory for each document number, then fills the shell services still empty. The
 * hooks look up the main window or the pane when they run, not at installation, and skip the work
 * while it is missing.
 */
#include "documentlink.h"

#include "MDIMain.h"
#include "basMenuStatus.h"
#include "commandbar.h"
#include "filecommands.h"
#include "frmMenu.h"
#include "mdlChangeSize.h"
#include "mdlControlform.h"
#include "shellchild.h"
#include "shellservices.h"

#include <documentwindow.h>
#include <entrylimit.h>
#include <frmBetu.h>
#include <frmEigyo.h>
#include <frmHenkou.h>
#include <frmJVTyousyo.h>
#include <frmKihon.h>
#include <frmKihonKyokaInfo.h>
#include <modalrun.h>
#include <frm3_5Taisyoku.h>
#include <frmGyotaiCompany.h>
#include <frmKeikasoti.h>
#include <frmKibou.h>
#include <frmKojiUti.h>
#include <frmSikakuSyokuin.h>
#include <frmSinsei.h>
#include <frmTeiList.h>
#include <ministernamesdialog.h>
#include <msgbox.h>
#include <apptitle.h>
#include <frmDesign.h>
#include <statusnotice.h>

#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QStatusBar>
#include <QTreeWidget>

namespace {

// The application form as the shell's child: the shell's members forward to the window's own.
class SinseiChild final : public frmSinsei, public ShellChild
{
public:
    // The qualified name picks the window's own version. A plain fncCut() here would call this
    // override again and never return.
    void fncCut() override { frmSinsei::fncCut(); }
    void fncCopy() override { frmSinsei::fncCopy(); }
    void fncPaste() override { frmSinsei::fncPaste(); }
    void Change_OtherName() override { frmSinsei::Change_OtherName(); }
    void InitComboList() override { frmSinsei::InitComboList(); }
    // The shell's call carries no scale, so gdblFontScale is read at the moment of the call. A new
    // scale must therefore be in that variable before ChangeSize is called.
    void ChangeSize() override { DocumentWindow::ChangeSize(gdblFontScale); }
    void MenuSide(bool besidePane) override { DocumentWindow::MenuSide(besidePane); }
};

// Adds SelectAll to cut, copy and paste. A command that an adapter does not override keeps the
// behaviour ShellChild gives it, so a new window method reaches the shell only once a forwarding
// line is added here.
class BetuChild final : public frmBetu, public ShellChild
{
public:
    void fncCut() override { frmBetu::fncCut(); }
    void fncCopy() override { frmBetu::fncCopy(); }
    void fncPaste() override { frmBetu::fncPaste(); }
    void SelectAll() override { frmBetu::SelectAll(); }
    void ChangeSize() override { DocumentWindow::ChangeSize(gdblFontScale); }
    void MenuSide(bool besidePane) override { DocumentWindow::MenuSide(besidePane); }
};

// The adapter with the page commands: inserting, adding, deleting and changing pages go to the
// window.
class KojiUtiChild final : public frmKojiUti, public ShellChild
{
public:
    void fncCut() override { frmKojiUti::fncCut(); }
    void fncCopy() override { frmKojiUti::fncCopy(); }
    void fncPaste() override { frmKojiUti::fncPaste(); }
    void SelectAll() override { frmKojiUti::SelectAll(); }
    void InsertPage() override { frmKojiUti::InsertPage(); }
    void AddPage() override { frmKojiUti::AddPage(); }
    void DeletePage() override { frmKojiUti::DeletePage(); }
    // The value of which goes through unchanged, so the shell and frmKojiUti must agree on its
    // meaning.
    void ChangePage(int which) override { frmKojiUti::ChangePage(which); }
    void ChangeSize() override { DocumentWindow::ChangeSize(gdblFontScale); }
    void MenuSide(bool besidePane) override { DocumentWindow::MenuSide(besidePane); }
};

// Forwards row commands where KojiUtiChild forwards page commands, and also the change of the
// other name.
class EigyoChild final : public frmEigyo, public ShellChild
{
public:
    void fncCut() override { frmEigyo::fncCut(); }
    void fncCopy() override { frmEigyo::fncCopy(); }
    void fncPaste() override { frmEigyo::fncPaste(); }
    void SelectAll() override { frmEigyo::SelectAll(); }
    void AddRow() override { frmEigyo::AddRow(); }
    void InsertRow() override { frmEigyo::InsertRow(); }
    void DeleteRow() override { frmEigyo::DeleteRow(); }
    void Change_OtherName() override { frmEigyo::Change_OtherName(); }
    void ChangeSize() override { DocumentWindow::ChangeSize(gdblFontScale); }
    void MenuSide(bool besidePane) override { DocumentWindow::MenuSide(besidePane); }
};

// Has no SelectAll override, so that command stays with ShellChild for this window.
class KibouChild final : public frmKibou, public ShellChild
{
public:
    void fncCut() override { frmKibou::fncCut(); }
    void fncCopy() override { frmKibou::fncCopy(); }
    void fncPaste() override { frmKibou::fncPaste(); }
    void ChangeSize() override { DocumentWindow::ChangeSize(gdblFontScale); }
    void MenuSide(bool besidePane) override { DocumentWindow::MenuSide(besidePane); }
};

// Forwards the same set of commands as SinseiChild, including the refill of the combo lists.
class HenkouChild final : public frmHenkou, public ShellChild
{
public:
    void fncCut() override { frmHenkou::fncCut(); }
    void fncCopy() override { frmHenkou::fncCopy(); }
    void fncPaste() override { frmHenkou::fncPaste(); }
    void Change_OtherName() override { frmHenkou::Change_OtherName(); }
    void InitComboList() override { frmHenkou::InitComboList(); }
    void ChangeSize() override { DocumentWindow::ChangeSize(gdblFontScale); }
    void MenuSide(bool besidePane) override { DocumentWindow::MenuSide(besidePane); }
};

class GyotaiCompanyChild final : public frmGyotaiCompany, public ShellChild
{
public:
    void fncCut() override { frmGyotaiCompany::fncCut(); }
    void fncCopy() override { frmGyotaiCompany::fncCopy(); }
    void fncPaste() override { frmGyotaiCompany::fncPaste(); }
    void ChangeSize() override { DocumentWindow::ChangeSize(gdblFontScale); }
    void MenuSide(bool besidePane) override { DocumentWindow::MenuSide(besidePane); }
};

// The windows whose only members for the shell are the docking request and large fonts.
template<typename Window>
class PlainChild final : public Window, public ShellChild
{
public:
    // DocumentWindow is named directly, so a class given as Window must derive from it, or the
    // template does not compile.
    void ChangeSize() override { DocumentWindow::ChangeSize(gdblFontScale); }
    void MenuSide(bool besidePane) override { DocumentWindow::MenuSide(besidePane); }
};

// Needs its own class rather than PlainChild because it also forwards cut, copy and paste.
class JVTyousyoChild final : public frmJVTyousyo, public ShellChild
{
public:
    void fncCut() override { frmJVTyousyo::fncCut(); }
    void fncCopy() override { frmJVTyousyo::fncCopy(); }
    void fncPaste() override { frmJVTyousyo::fncPaste(); }
    void ChangeSize() override { DocumentWindow::ChangeSize(gdblFontScale); }
    void MenuSide(bool besidePane) override { DocumentWindow::MenuSide(besidePane); }
};

// Goes through runDialog, so an installed dialog runner also handles this dialog. Unless the
// result is Accepted, the open windows are left as they are.
void showTeiList(QWidget *owner)
{
    frmTeiList dialog(owner);
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    // The application form offers the list in its submission-authority drop-down; a designer
    // counts the pages of a per-receiver sheet from it.
    if (MDIMain *main = MainWindow()) {
        // Only the active child window is refreshed here. The casts also match derived classes, so
        // a SinseiChild is found as frmSinsei; for a window of another kind they give null and
        // nothing happens.
        if (QMdiSubWindow *active = main->mdiArea()->activeSubWindow()) {
            if (auto *design = qobject_cast<frmDesign *>(active->widget()))
                design->SheetMnuSts();
            if (auto *sinsei = qobject_cast<frmSinsei *>(active->widget()))
                sinsei->InitComboList2();
        }
    }
}

void installShellHooks()
{
    // The hooks capture nothing, so they hold no pointer that could outlive the main window or the
    // pane.
    DocumentShell &shell = documentShell();
    shell.showDocument = [](int document) { return ShowDocumentWindow(document); };
    shell.setStatusText = [](const QString &text) {
        if (MDIMain *main = MainWindow())
            main->statusBar()->showMessage(text);
    };
    // Text cut to a field's length is said on the status line of every window, dialogs too.
    // A message longer than the line shows its leading sentences; the whole is the line's tip.
    widgets::setEntryNoticeReceiver(
        [](const QString &message) {
            // The first receiver shows a notice and the second takes it back. The message text
            // itself tells the second which notice is meant.
            if (MDIMain *main = MainWindow())
                widgets::showStatusNotice(main->statusBar(), message);
        },
        [](const QString &message) {
            // Only while the line still says it: a help text shown since stays.
            if (MDIMain *main = MainWindow())
                widgets::withdrawStatusNotice(main->statusBar(), message);
        });
    shell.enableEditCommands = [](bool enabled) {
        if (MDIMain *main = MainWindow())
            EnableEditCommands(main->commandBar(), enabled);
    };
    shell.applyCommandState = [](int state) { SetCommandState(state); };
    shell.syncDataList = [](int document) { SyncDataList(document); };
    // Sets the state of the menu entries before the popup opens, since exec does not return until
    // the popup is closed.
    shell.showGridPopup = [](const QPoint &pos) {
        MDIMain *main = MainWindow();
        if (!main)
            return;
        CommandBar &bar = main->commandBar();
        // Redraw is off for the eleven changes below and on again before the popup is shown. The
        // return for a missing main window comes before this line, so redraw cannot be left off by
        // it.
        bar.setRedraw(false);
        for (const char *id : {"IDM_MNUPOPCUT", "IDM_MNUPOPCOPY", "IDM_MNUPOPDEL"})
            bar.setEnabled(QString::fromLatin1(id), true);
        // Only text counts: with nothing but a picture on the clipboard the text is empty, and
        // both paste entries are disabled.
        const bool hasText = !QGuiApplication::clipboard()->text().isEmpty();
        for (const char *id : {"IDM_MNUEDITPASTE", "IDM_MNUPOPPASTE"})
            bar.setEnabled(QString::fromLatin1(id), hasText);
        // Row and column commands are switched off whatever state they had before, so this popup
        // does not offer them.
        for (const char *id : {"IDM_MNUPOPROW", "IDM_MNUINSADDROW", "IDM_MNUEDITDELROW", "IDM_MNUPOPCOL",
                               "IDM_MNUINSADDCOL", "IDM_MNUEDITDELCOL"})
            bar.setEnabled(QString::fromLatin1(id), false);
        bar.setRedraw(true);
        if (QMenu *popup = bar.menu(QStringLiteral("IDM_MNUPOPUP2")))
            popup->exec(pos);
    };
    // Right of the navigation pane and its splitter, over the full height of the main window's
    // inner area.
    shell.dockArea = []() -> std::optional<QRect> {
        // Both the main window and the pane are needed for the calculation. Without either, the
        // caller gets no rectangle rather than a guessed one.
        MDIMain *main = MainWindow();
        frmMenu *pane = frmMenu::instance();
        if (!main || !pane)
            return std::nullopt;
        // The help line below the area comes with the first help text; measuring with it in
        // place keeps the docked window's lower edge in view.
        main->statusBar()->show();
        // Showing the status bar only asks for a new layout. Activating it now makes the viewport
        // size read next already leave out the bar's height.
        main->layout()->activate();
        const QSize inner = main->mdiArea()->viewport()->size();
        const int left = pane->roomLeft();
        // With an inner area of 1000 by 700 and a pane that ends at 240, the result starts at 240
        // and is 760 wide and 700 high. If the pane takes 1000 or more, the width is held at 1
        // instead of zero or less.
        return QRect(left, 0, std::max(1, inner.width() - left), inner.height());
    };
    shell.largeFonts = [] { return glngFontMode == 1; };
    shell.hasDocument = [](int document) { return IsDocumentWindowRegistered(document); };
    shell.keepOnScreen = [](QWidget *window) { KeepWindowOnScreen(window); };
    // The service may not be set, in which case the request is dropped silently.
    shell.importReviewData = [] {
        if (shellServices().mnuFileLoadTdt_Click)
            shellServices().mnuFileLoadTdt_Click(false);
    };
    shell.enableCommand = [](const QString &id, bool enabled) {
        if (MDIMain *main = MainWindow())
            main->commandBar().setEnabled(id, enabled);
    };
    shell.showCommand = [](const QString &id, bool visible) {
        if (MDIMain *main = MainWindow())
            main->commandBar().setVisible(id, visible);
    };
    // The service is read when the command runs, so one installed after this hook is still found.
    shell.showSpreadSheet = [] { runService(shellServices().mnuViewSpread_Click); };
}

} // namespace

void InstallDocumentWindows()
{
    installShellHooks();
    // These numbers are the document numbers ShowDocumentWindow takes, and ViewDataWindow below
    // derives them from positions in the pane's data tree. Their order must therefore match the
    // tree's top-level entries. Each factory creates its window only when it is called.
    RegisterDocumentWindow(0, [] { return new SinseiChild; });
    RegisterDocumentWindow(1, [] { return new KojiUtiChild; });
    RegisterDocumentWindow(2, [] { return new GyotaiCompanyChild; });
    RegisterDocumentWindow(3, [] { return new PlainChild<frmSikakuSyokuin>; });
    RegisterDocumentWindow(4, [] { return new KibouChild; });
    RegisterDocumentWindow(5, [] { return new PlainChild<frm3_5Taisyoku>; });
    RegisterDocumentWindow(6, [] { return new EigyoChild; });
    RegisterDocumentWindow(7, [] { return new JVTyousyoChild; });
    RegisterDocumentWindow(8, [] { return new HenkouChild; });
    RegisterDocumentWindow(9, [] { return new BetuChild; });
    RegisterDocumentWindow(10, [] { return new PlainChild<frmKeikasoti>; });
    // A service set earlier is kept: the assignments below fill only empty entries, so a
    // replacement must be installed before this function runs.
    ShellServices &services = shellServices();
    if (!services.showTeiList)
        services.showTeiList = showTeiList;
    if (!services.showMinisterNames) {
        services.showMinisterNames = [](QWidget *owner) {
            MinisterNamesDialog dialog(owner);
            // The dialog reports a failed load through loaded(), so it is checked before the
            // dialog is run, and the user sees the reason instead of a window without its data.
            if (!dialog.loaded()) {
                msgbox::MsgBox(dialog.errorText(), msgbox::vbExclamation, gstrTitle, owner);
                return;
            }
            documents::runModal(dialog);
        };
    }
    // The company dialogs of the pane and the tools menu.
    if (!services.showKihon) {
        services.showKihon = [](QWidget *owner) {
            frmKihon dialog(owner);
            documents::runModal(dialog);
        };
    }
    // kyokaInfoHook gives a reference to the stored function, so the same call serves for the test
    // and for the assignment.
    if (!frmMenu::kyokaInfoHook()) {
        frmMenu::kyokaInfoHook() = [](QWidget *owner) {
            frmKihonKyokaInfo dialog(owner);
            // Owner, edit access and data are set before runModal, so the dialog is already filled
            // when the user sees it.
            dialog.setOwner(owner);
            dialog.EditAccess(true);
            dialog.ShowData();
            documents::runModal(dialog);
        };
    }
    // The command "データ入力ウィンドウ": the document selected in the pane's data tree.
    if (!services.ViewDataWindow) {
        services.ViewDataWindow = [] {
            frmMenu *pane = frmMenu::instance();
            if (!pane)
                return;
            // The page is switched even if no entry is selected; in that case no document window
            // opens.
            pane->selectPage(0);
            // The entry's position is the document number: the third top-level entry has index 2
            // and opens GyotaiCompanyChild. For an entry below the top level Qt gives -1, which is
            // passed on as it is.
            if (QTreeWidgetItem *item = pane->ssTrv[0]->currentItem())
                ShowDocumentWindow(pane->ssTrv[0]->indexOfTopLevelItem(item));
        };
    }
}
