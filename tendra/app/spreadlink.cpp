/*
 * Puts the special-input sheet's window into the shell and carries out its file, format and colour
 * commands, which InstallSpreadCommands hands to shellServices() as callbacks. The commands share
 * g_window, the spread flags in shellState() and the file name in basSpread. Saving goes through a
 * work file: the open window writes its grid there, and that file is then copied to the target.
 * Opening loads the chosen file into the window and changes name and flags only once the load has
 * succeeded. New and open first pass askToSave, which can stop them.
 */
#include "spreadlink.h"

#include "MDIMain.h"
#include "basMenuStatus.h"
#include "commandbar.h"
#include "designerlink.h"
#include "mdlChangeSize.h"
#include "mdlControlform.h"
#include "mdlHelp.h"
#include "shellchild.h"
#include "shellservices.h"
#include "shellstate.h"

#include <MdlRegistory.h>
#include <basSpread.h>
#include <datadialogs.h>
#include <documentwindow.h>
#include <frmSpread.h>
#include <frmSpreadOpenDlg.h>
#include <frmSpreadOption.h>
#include <frmSpreadSaveDlg.h>
#include <msgbox.h>
#include <spreadfile.h>

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

namespace {

// Joins the sheet form to the shell's command interface. Each override names frmSpread::
// explicitly, because an unqualified call would find the override itself and recurse without end.
class SpreadChild final : public frmSpread, public ShellChild
{
public:
    using frmSpread::frmSpread;
    QString shellTag() const override { return Tag(); }
    void fncCut() override { frmSpread::fncCut(); }
    void fncCopy() override { frmSpread::fncCopy(); }
    void fncPaste() override { frmSpread::fncPaste(); }
    void DeleteRow() override { frmSpread::DeleteRow(); }
    void DeleteCol() override { frmSpread::DeleteCol(); }
    void SelectAll() override { frmSpread::SelectAll(); }
    void InsertRow() override { frmSpread::InsertRow(); }
    void AddRow() override { frmSpread::AddRow(); }
    void InsertCol() override { frmSpread::InsertCol(); }
    void AddCol() override { frmSpread::AddCol(); }
    // The shell's command has no argument, so the scale comes from the global. This override also
    // hides the base function that takes a scale, which is why showSpreadWindow calls that one by
    // its qualified name.
    void ChangeSize() override { frmSpread::ChangeSize(gdblFontScale); }
};

// Becomes null by itself when the window is destroyed, so no close path has to reset it. Test it
// before use, and again after a call that can close the window.
QPointer<SpreadChild> g_window;

// Looked up at each call and null while there is no main window, so callers test the result.
CommandBar *bar()
{
    MDIMain *main = MainWindow();
    return main ? &main->commandBar() : nullptr;
}

// Parent for messages and dialogs: the sheet if it is open, else the main window, which may be
// null.
QWidget *owner()
{
    if (g_window)
        return g_window;
    return MainWindow();
}

// The callbacks capture nothing and fetch the command bar when they run, so none holds a pointer
// to a main window that has gone.
SpreadHost spreadHost()
{
    SpreadHost host;
    host.applyCommandState = [](int state) { SetCommandState(state); };
    host.enableEditCommands = [](bool enabled) {
        if (CommandBar *b = bar())
            EnableEditCommands(*b, enabled);
    };
    host.setToolEnabled = [](const QString &id, bool enabled) {
        if (CommandBar *b = bar())
            b->setEnabled(id, enabled);
    };
    host.showGridPopup = [](const QPoint &pos) {
        CommandBar *b = bar();
        if (!b)
            return;
        // Decided just before the menu appears, since the clipboard can change at any time through
        // other programs.
        const bool hasText = !QApplication::clipboard()->text().isEmpty();
        for (const char *id : {"IDM_MNUEDITPASTE", "IDM_MNUPOPPASTE"})
            b->setEnabled(QString::fromLatin1(id), hasText);
        if (QMenu *popup = b->menu(QStringLiteral("IDM_MNUPOPUP2")))
            popup->exec(pos);
    };
    host.addWindowListEntry = [](const QString &caption) {
        if (CommandBar *b = bar())
            AddWindowListEntry(*b, caption);
    };
    host.removeWindowListEntry = [](const QString &caption) {
        if (CommandBar *b = bar())
            RemoveWindowListEntry(*b, caption);
    };
    host.largeFonts = [] { return glngFontMode == 1; };
    host.fontScale = [] { return gdblFontScale; };
    host.hidePropertyWindow = [] {
        if (shellState().gbPropertyShown)
            designerLink().hidePropertyWindow();
    };
    return host;
}

// The sheet opens where the documents do: beside the navigation pane over the room right of
// it when they stand beside it, else over the whole area. Maximised over the pane, it hid the
// pane's commands while it was open.
void placeFrame(QMdiSubWindow *frame)
{
    const DocumentShell &shell = documentShell();
    // An empty value means "maximise". The dockArea callback may be unset, so it is tested before
    // it is called.
    const std::optional<QRect> room =
        DocumentsBesidePane() && shell.dockArea ? shell.dockArea() : std::optional<QRect>();
    if (!room) {
        frame->showMaximized();
        return;
    }
    // The maximised state has to be left first, so that the rectangle set next is the one the
    // frame really takes.
    frame->showNormal();
    frame->setGeometry(*room);
}

void showSpreadWindow()
{
    if (g_window) {
        // The parent is an MDI frame only if the window was added to the area; for a free-standing
        // window the cast gives null and this step is skipped.
        if (auto *frame = qobject_cast<QMdiSubWindow *>(g_window->parentWidget())) {
            placeFrame(frame);
            if (MDIMain *main = MainWindow())
                main->mdiArea()->setActiveSubWindow(frame);
        }
        g_window->raise();
        g_window->Form_Activate();
        return;
    }
    MDIMain *main = MainWindow();
    // Created without a parent: the MDI frame takes it over below, or delete-on-close frees it
    // when there is no main window.
    auto *window = new SpreadChild(spreadHost(), shellState().gstrSpreadWorkFile);
    g_window = window;
    QObject::connect(window, &frmSpread::changed, [] { shellState().gbSpreadChanged = true; });
    QObject::connect(window, &frmSpread::unloaded, [] { shellState().gbSpreadShown = false; });
    shellState().gbSpreadShown = true;
    if (main) {
        QMdiSubWindow *frame = main->mdiArea()->addSubWindow(window);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        // The area tells which child became active, also when the main window itself stays active.
        QObject::connect(main->mdiArea(), &QMdiArea::subWindowActivated, window, [window, frame](QMdiSubWindow *active) {
            // The window is the connection's context object, so the handler is dropped when the
            // window is destroyed. When no child is active the area passes null, which matches no
            // frame.
            if (active == frame)
                window->Form_Activate();
        });
        placeFrame(frame);
    } else {
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    }
    // Runs after placing, so a failure has to undo a window already on show: the flag is reset and
    // the frame, or the free-standing window, is closed.
    if (!window->openWindow()) {
        shellState().gbSpreadShown = false;
        if (auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
            frame->close();
        else
            window->close();
        return;
    }
    if (glngFontMode == 1)
        window->frmSpread::ChangeSize(gdblFontScale);
    window->Form_Activate();
}

// The question before new, open and exit; false when the user cancelled or saving failed.
bool askToSave();

// Returns false after showing the reason, and then leaves the changed flag set so that the user is
// asked again. The file name is the caller's business. With no window open, the work file is
// copied as it stands.
bool saveTo(const QString &target)
{
    if (g_window) {
        const Result<> work = g_window->saveWorkFile();
        if (!work) {
            msgbox::MsgBox(work.error(), msgbox::vbExclamation, QString(), owner());
            return false;
        }
    }
    const Result<QString> written = copySpreadFile(shellState().gstrSpreadWorkFile, target);
    if (!written) {
        msgbox::MsgBox(written.error(), msgbox::vbExclamation, QString(), owner());
        return false;
    }
    shellState().gbSpreadChanged = false;
    ShowSaveMessage(owner(), QStringLiteral("都道府県特殊入力ファイルの保存が完了しました"));
    return true;
}

// Button 1 takes a name within the sheet folder, button 3 leaves the path empty and so leads to
// the general file dialog, and any other result cancels.
bool saveAs()
{
    QString path;
    {
        frmSpreadSaveDlg dialog(owner());
        dialog.exec();
        if (dialog.BtnType() == 1) {
            const Result<QString> name = basSpread::checkSheetFileName(dialog.SaveFileName());
            if (!name)
                return false;
            // Joined without a separator, so gstrSpreadFolder must end in one.
            path = gstrSpreadFolder + *name;
        } else if (dialog.BtnType() != 3) {
            return false;
        }
    }
    if (path.isEmpty()) {
        path = chooseSaveFileName(owner(), QStringLiteral("名前を付けて都道府県特殊入力データファイルの保存"),
                                  basSpread::gstrSpreadFileName().isEmpty() ? gstrSpreadFolder
                                                                            : basSpread::gstrSpreadFileName(),
                                  QStringLiteral("都道府県特殊入力データファイル(*.spr)"));
        if (path.isEmpty())
            return false;
        // "abc" becomes "abc.spr", while "abc.txt" keeps the ending the user typed.
        if (QFileInfo(path).suffix().isEmpty())
            path += QStringLiteral(".spr");
    }
    if (!saveTo(path))
        return false;
    // Adopted only after the file is written; a failed save keeps the former name and caption.
    basSpread::gstrSpreadFileName() = path;
    shellState().gbSpreadHasName = true;
    if (g_window)
        g_window->setFileCaption(path);
    return true;
}

bool save()
{
    // Both are tested because the InitSpreadData service clears the name without touching the
    // flag.
    if (!shellState().gbSpreadHasName || basSpread::gstrSpreadFileName().isEmpty())
        return saveAs();
    return saveTo(basSpread::gstrSpreadFileName());
}

bool askToSave()
{
    if (!shellState().gbSpreadChanged)
        return true;
    const int answer = msgbox::MsgBox(QStringLiteral("現在の都道府県特殊入力データは変更されています。保存しますか?"),
                                      msgbox::vbYesNoCancel + msgbox::vbExclamation, QString(), owner());
    if (answer == msgbox::vbCancel)
        return false;
    if (answer == msgbox::vbYes)
        return save();
    // After "No" the changed flag stays set; the caller clears it once the sheet has really been
    // replaced.
    return true;
}

void newSheet()
{
    if (!askToSave())
        return;
    QFile::remove(shellState().gstrSpreadWorkFile);
    shellState().gbSpreadChanged = false;
    shellState().gbSpreadHasName = false;
    basSpread::gstrSpreadFileName().clear();
    if (g_window) {
        g_window->NewGrid();
        g_window->setFileCaption(QString());
    } else {
        basSpread::InitSpreadData();
    }
}

// Picking "new" in the dialog hands over to newSheet, which asks about unsaved changes itself.
// Otherwise the path is settled first, so backing out of the choice never raises that question.
void openSheet()
{
    QString path;
    {
        frmSpreadOpenDlg dialog(owner());
        dialog.exec();
        switch (dialog.BtnType()) {
        case 1: path = gstrSpreadFolder + dialog.SelFileName(); break;
        case 2: newSheet(); return;
        case 3: break;
        default: return;
        }
    }
    if (path.isEmpty()) {
        path = chooseOpenFileName(owner(), QStringLiteral("都道府県特殊入力データファイルを開く"), gstrSpreadFolder,
                                  QStringLiteral("都道府県特殊入力データファイル(*.spr);;全てのデータファイル(*.*)"));
        if (path.isEmpty())
            return;
    }
    if (!askToSave())
        return;
    const Result<> kind = basSpread::checkOpenPath(path);
    if (!kind) {
        msgbox::MsgBox(kind.error(), msgbox::vbExclamation, QString(), owner());
        return;
    }
    if (!g_window)
        showSpreadWindow();
    if (!g_window)
        return;
    const Result<> loaded = g_window->loadFromFile(path);
    if (!loaded) {
        msgbox::MsgBox(loaded.error(), msgbox::vbExclamation, QString(), owner());
        return;
    }
    // Kept as an absolute path, so a later save does not depend on the current folder.
    basSpread::gstrSpreadFileName() = QFileInfo(path).absoluteFilePath();
    shellState().gbSpreadHasName = true;
    // saveTo has the open window write this file again before copying it. The changed flag is
    // cleared after the load, so a change signalled during loading does not count as the user's.
    QFile::remove(shellState().gstrSpreadWorkFile);
    shellState().gbSpreadChanged = false;
    g_window->setFileCaption(basSpread::gstrSpreadFileName());
}

void showFormat()
{
    frmSpreadOption dialog(shellState().gbSpreadHasName || shellState().gbSpreadChanged, owner());
    dialog.exec();
    if (dialog.Result() > 0) {
        shellState().gbSpreadChanged = true;
        if (g_window) {
            // The grid is rebuilt before the data is shown in it. Without a window only the
            // changed flag records the new format.
            g_window->InitGrid();
            g_window->ShowData();
        }
    }
}

void chooseColor()
{
    if (!g_window)
        return;
    const QColor color = QColorDialog::getColor(Qt::white, owner());
    // A cancelled colour dialog returns an invalid colour, which leaves the sheet as it is.
    if (color.isValid())
        g_window->ChangeColor(color.rgb());
}

} // namespace

frmSpread *SpreadWindow()
{
    return g_window;
}

void InstallSpreadCommands()
{
    ShellServices &services = shellServices();
    services.InitSpreadData = [] {
        basSpread::gstrSpreadFileName().clear();
        basSpread::InitSpreadData();
    };
    services.mnuViewSpread_Click = [] { showSpreadWindow(); };
    services.NewSpreadFile = [] { newSheet(); };
    services.OpenSpreadFile = [] { openSheet(); };
    // The result is dropped here; only askToSave needs to know whether saving worked.
    services.SaveSpreadFile = [] { save(); };
    services.SaveSpreadFileAs = [] { saveAs(); };
    services.ShowSpreadFormat = [] { showFormat(); };
    services.ChooseSpreadColor = [] { chooseColor(); };
    services.unloadSpreadWindow = [] {
        if (!g_window)
            return;
        // The frame carries delete-on-close for a docked sheet, so it is the frame that must be
        // closed.
        if (auto *frame = qobject_cast<QMdiSubWindow *>(g_window->parentWidget()))
            frame->close();
        else
            g_window->close();
    };
}
