#include "rosterlink.h"

#include "Hourglass.h"
#include "MDIMain.h"
#include "basMenuStatus.h"
#include "basShell.h"
#include "commandbar.h"
#include "frmMenu.h"
#include "mdlChangeSize.h"
#include "mdlControlform.h"
#include "shellchild.h"
#include "shellservices.h"

#include <applicationstate.h>
#include <apptitle.h>
#include <basCSVFileIO.h>
#include <datadialogs.h>
#include <documentwindow.h>
#include <dialogfolders.h>
#include <frmMeibomaster.h>
#include <frmSaveTypeMst.h>
#include <frmYakushoku.h>
#include <gridfocus.h>
#include <mdlMaster.h>
#include <msgbox.h>
#include <windowhelpers.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QFileInfo>
#include <QMenu>
#include <QStandardPaths>
#include <QStatusBar>

namespace {

// The roster window as the shell's child: the shell's members forward to the roster's own.
class RosterChild final : public frmMeibomaster, public ShellChild
{
public:
    RosterChild()
    {
        if (glngFontMode == 1)
            scaleGrid(kLargeFontFactor);
        widgets::followGridFocus(grid(), [this](bool focused) { gridFocused(focused); });
    }
    void ChangeSize() override
    {
        ScaleWindow(this);
        scaleGrid(gdblFontScale);
        KeepWindowOnScreen(this);
    }
    void fncCut() override { frmMeibomaster::fncCut(); }
    void fncCopy() override { frmMeibomaster::fncCopy(); }
    void fncPaste() override { frmMeibomaster::fncPaste(); }
    void DeleteRow() override { frmMeibomaster::DeleteRow(); }
    void SelectAll() override { frmMeibomaster::SelectAll(); }
    void InsertRow() override { frmMeibomaster::InsertRow(); }
    void AddRow() override { frmMeibomaster::AddRow(); }
    void SikakuShow() override { frmMeibomaster::SikakuShow(); }
    void CodeShow() override { frmMeibomaster::CodeShow(); }
    void ShowSortForm() override { frmMeibomaster::ShowSortForm(); }
    void SortAZ(int order) override { frmMeibomaster::SortAZ(order); }
    void Change_OtherName() override { frmMeibomaster::Change_OtherName(); }
    void InitComboList() override { frmMeibomaster::InitComboList(); }
    // Docked beside the navigation pane once, as the other document windows are: now when the
    // roster is already shown, else at its next activation.
    void MenuSide(bool besidePane) override
    {
        m_menuSide = besidePane;
        if (m_menuSide && isVisible())
            dock();
    }

protected:
    // The MDI frame gets the activation; the roster then sets the document commands and
    // selects its node in the navigation pane.
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::ParentChange && parentWidget()) {
            parentWidget()->installEventFilter(this);
            // The frame's active state follows the area's choice of window, also while the
            // main window itself is not the active one: the docking waits for that.
            if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
                connect(frame, &QMdiSubWindow::windowStateChanged, this,
                        [this](Qt::WindowStates before, Qt::WindowStates now) {
                            if (!(now & Qt::WindowActive) || (before & Qt::WindowActive))
                                return;
                            if (m_menuSide)
                                dock();
                            // The area made it its active window, which no activation of the
                            // main window comes with: the commands are the roster's.
                            takeTheCommands();
                        });
        }
        return frmMeibomaster::event(e);
    }
    // The frame coming forward sets the document commands.
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched == parentWidget() && e->type() == QEvent::WindowActivate && widgets::isActiveInItsArea(this))
            takeTheCommands();
        return frmMeibomaster::eventFilter(watched, e);
    }

private:
    // The document commands, and the roster's node selected in the navigation pane.
    void takeTheCommands()
    {
        SetCommandState(8);
        SyncDataList(11);
        // The sort commands carry no mask: the roster offers them itself, unless a class
        // filter hides part of the roster.
        if (MDIMain *main = MainWindow())
            setSortCommands(main->commandBar(), !filterList() || filterList()->currentIndex() <= 0);
        // The command state took the grid's commands away; the grid may have the focus already.
        if (const QWidget *focus = QApplication::focusWidget(); focus && (focus == grid() || grid()->isAncestorOf(focus)))
            gridFocused(true);
    }

    void dock()
    {
        m_menuSide = false;
        DockBesidePane(this);
    }

    static void setSortCommands(CommandBar &bar, bool enabled)
    {
        for (const char *id : {"IDM_MNUTOOLSORT", "IDM_MNUSORTASC", "IDM_MNUSORTDSC"})
            bar.setEnabled(QString::fromLatin1(id), enabled);
    }

    // The grid's edit, insert and sort commands follow its focus while the roster is active.
    void gridFocused(bool in)
    {
        MDIMain *main = MainWindow();
        if (!main)
            return;
        CommandBar &bar = main->commandBar();
        QMdiSubWindow *active = main->mdiArea()->activeSubWindow();
        const bool activeChild = active && active->widget() == this;
        const bool filter = filterList() && filterList()->currentIndex() >= 1;
        if (in) {
            if (grid()->rowCount() < 2)
                return;
            bar.setRedraw(false);
            EnableEditCommands(bar, true);
            for (const char *id : {"IDM_MNUINSPAGE", "IDM_MNUINSADDPAGE", "IDM_MNUEDITDELROW"})
                bar.setEnabled(QString::fromLatin1(id), false);
            for (const char *id : {"IDM_MNUINSERT", "IDM_MNUINSROW", "IDM_MNUINSADDROW"})
                bar.setEnabled(QString::fromLatin1(id), !filter);
            if (!filter) {
                bar.setEnabled(QStringLiteral("IDM_MNUEDITDELROW"), appState().glngStaffCount() >= 2);
                setSortCommands(bar, true);
            }
            bar.setRedraw(true);
        } else if (activeChild) {
            EnableEditCommands(bar, false);
            for (const char *id : {"IDM_MNUINSERT", "IDM_MNUSORTASC", "IDM_MNUSORTDSC"})
                bar.setEnabled(QString::fromLatin1(id), false);
        }
    }

    bool m_menuSide = false;
};

} // namespace

void ExportRosterCsv(QWidget *owner)
{
    frmSaveTypeMst layout(owner);
    layout.exec();
    if (!layout.OKClick())
        return;
    const bool joined = !layout.SepName();
    const QString title = QStringLiteral("職員名簿データの保存");
    const QString start = DialogStartFolder(QStringLiteral("RosterExport")) + QStringLiteral("職員名簿.csv");
    QString path = chooseSaveFileName(owner, title, start,
                                      QStringLiteral("区切り記号付きテキストファイル (*.csv);;全てのファイル (*.*)"));
    if (path.isEmpty())
        return;
    RememberDialogFolder(QStringLiteral("RosterExport"), path);
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    bool written = false;
    {
        Hourglass hourglass;
        written = basCSVFileIO::WriteRosterCsv(path, joined);
    }
    if (written && QFileInfo::exists(path)
        && msgbox::MsgBox(QStringLiteral("保存したファイルを開きますか？　"), msgbox::vbYesNo + msgbox::vbQuestion, title,
                          owner)
               == msgbox::vbYes)
        ShellOpen(path, owner);
}

namespace {

// The roster reaches the command bar, the status bar and the popup through these.
void installRosterHost()
{
    RosterHost &host = rosterHost();
    const auto bar = []() -> CommandBar * {
        MDIMain *main = MainWindow();
        return main ? &main->commandBar() : nullptr;
    };
    host.setToolEnabled = [bar](const QString &id, bool enabled) {
        if (CommandBar *b = bar())
            b->setEnabled(id, enabled);
    };
    host.setToolVisible = [bar](const QString &id, bool visible) {
        if (CommandBar *b = bar())
            if (QAction *action = b->action(id))
                action->setVisible(visible);
    };
    host.enableEditCommands = [bar](bool enabled) {
        if (CommandBar *b = bar())
            EnableEditCommands(*b, enabled);
    };
    host.programCloses = [] { return DocumentWindow::programCloses(); };
    host.setBarRedraw = [bar](bool redraw) {
        if (CommandBar *b = bar())
            b->setRedraw(redraw);
    };
    host.setStatusText = [](const QString &text) {
        if (MDIMain *main = MainWindow())
            main->statusBar()->showMessage(text);
    };
    host.showGridPopup = [bar](const QPoint &pos) {
        if (CommandBar *b = bar())
            if (QMenu *popup = b->menu(QStringLiteral("IDM_MNUPOPUP2")))
                popup->exec(pos);
    };
}

} // namespace

void InstallRosterCommands()
{
    installRosterHost();
    RegisterDocumentWindow(11, [] { return new RosterChild; });
    ShellServices &services = shellServices();
    services.LoadSyokuMaster = [] { return mdlMaster::LoadSyokuMaster(); };
    services.SetDefaultSyokuMaster = [] { mdlMaster::SetDefaultSyokuMaster(); };
    services.SaveSyokuMaster = [] { mdlMaster::SaveSyokuMaster(); };
    services.showYakushoku = [](QWidget *owner) {
        frmYakushoku dialog(owner);
        dialog.exec();
    };
    services.ExportRosterCsv = [] { ExportRosterCsv(MainWindow()); };
}
