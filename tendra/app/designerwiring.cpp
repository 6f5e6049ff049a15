/*
 * Joins the sheet designer and the main window in both directions through one static object. Calls
 * from the designer go to the command bar, the status bar, the MDI area and the shell state; calls
 * from the shell go to the active design window, the shared designer state and the font and
 * geometry routines. Windows are looked up afresh on each call, so a call made while the main
 * window or a design window is absent does nothing or gives a neutral answer. InstallDesigner has
 * to run first: it registers the object for both roles and fills the shell services for sheets and
 * background pictures.
 */
#include "designerwiring.h"

#include "MDIMain.h"
#include "basMenuStatus.h"
#include "commandbar.h"
#include "designerlink.h"
#include "Hourglass.h"
#include "frmMenu.h"
#include "mdlControlform.h"
#include "shellchild.h"
#include "shellservices.h"
#include "shellstate.h"
#include "shelldialogs.h"
#include <datadialogs.h>

#include <designerhost.h>
#include <designerstate.h>
#include <backpicture.h>
#include <frmDesign.h>
#include <frmFukusha.h>
#include <frmProperty.h>
#include <frmMoveBar.h>
#include <frmNewSheet.h>
#include <mdlChangeFont.h>
#include <mdlChangeRect.h>
#include <mdlDesign.h>
#include <msgbox.h>
#include <apptitle.h>
#include <pagecount.h>
#include <permitdates.h>

#include <QApplication>
#include <QFileInfo>
#include <QCheckBox>
#include <QTreeWidget>

#include <algorithm>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>

namespace {

// The designer window as the shell's child: the shell's members forward to the designer's own.
class DesignerChild final : public frmDesign, public ShellChild
{
public:
    QString shellTag() const override { return Tag(); }
    // The frmDesign:: prefix here and in the forwarders below is essential: a plain fncCut() would
    // find this override again and recurse without end.
    void fncCut() override { frmDesign::fncCut(); }
    void fncCopy() override { frmDesign::fncCopy(); }
    void fncPaste() override { frmDesign::fncPaste(); }
    void SelectAll() override { frmDesign::SelectAll(); }
    void fncUndo() override { frmDesign::fncUndo(); }
    void DeletePage() override { frmDesign::DeletePage(); }
    void InsertPage() override { frmDesign::InsertPage(); }
    void AddPage() override { frmDesign::AddPage(); }
    void ChangePage(int which) override { frmDesign::ChangePage(which); }
    void MenuSide(bool besidePane) override { setMenuSide(besidePane); }
    void fncAlignLeft() override { frmDesign::fncAlignLeft(); }
    void fncAlignRight() override { frmDesign::fncAlignRight(); }
    void fncAlignTop() override { frmDesign::fncAlignTop(); }
    void fncAlignBottom() override { frmDesign::fncAlignBottom(); }
    void fncAlignHeight() override { frmDesign::fncAlignHeight(); }
    void fncAlignWidth() override { frmDesign::fncAlignWidth(); }
    void ChangeZOrder(int order) override { frmDesign::ChangeZOrder(order); }
    void ViewZoom(float percent) override { frmDesign::ViewZoom(percent); }
    void mnuFileSelectSource_Click() override { frmDesign::mnuFileSelectSource_Click(); }
    void mnuFileAquire_Click() override { frmDesign::mnuFileAquire_Click(); }
    void ChangePropertyDt(const QString &rowId, const QString &value) override
    {
        frmDesign::ChangePropertyDt(rowId, value);
    }
    // Returns the designer's member variable of the same name; unqualified, the name would mean
    // this function.
    std::optional<bool> mboolDisp() const override { return frmDesign::mboolDisp; }
};

// Null while there is no main window, so callers test the result before using it.
CommandBar *bar()
{
    MDIMain *main = MainWindow();
    return main ? &main->commandBar() : nullptr;
}

// Null when no designer window has been activated or it is closed again; read it anew for each
// call instead of keeping it.
frmDesign *designForm()
{
    return designer::designerState().gobjDesignForm;
}

// The first half serves the designer, the second half the shell. The two showPropertyWindow
// overloads belong to different halves: the one without an argument may just refill the open
// window, the one with an owner goes straight to frmProperty::showFor. Apart from the list of
// hidden tool windows the object keeps no state; flags live in shellState() and designerState().
class DesignerWiring final : public DesignerHost, public DesignerLink
{
public:
    // DesignerHost
    void setToolEnabled(const QString &id, bool enabled) override
    {
        // An id that the bar does not hold is passed over silently, here and in the other tool
        // setters.
        if (CommandBar *b = bar(); b && b->exists(id))
            b->setEnabled(id, enabled);
    }
    int toolState(const QString &id) const override
    {
        const CommandBar *b = bar();
        // A missing bar or tool answers 0, which a caller cannot tell from a tool whose state is
        // 0.
        return b && b->exists(id) ? b->state(id) : 0;
    }
    void setToolState(const QString &id, int state) override
    {
        if (CommandBar *b = bar(); b && b->exists(id))
            b->setState(id, state);
    }
    QString toolText(const QString &id) const override
    {
        const CommandBar *b = bar();
        return b && b->exists(id) ? b->text(id) : QString();
    }
    void setToolText(const QString &id, const QString &text) override
    {
        if (CommandBar *b = bar(); b && b->exists(id))
            b->setText(id, text);
    }
    void setToolCaption(const QString &id, const QString &caption) override
    {
        if (CommandBar *b = bar(); b && b->exists(id))
            b->setCaption(id, caption);
    }
    bool selectFontEntry(const QString &name) override
    {
        CommandBar *b = bar();
        QComboBox *fonts = b ? b->combo(QStringLiteral("IDM_FONT")) : nullptr;
        if (!fonts)
            return false;
        // The match is exact and case-sensitive; a name not on the list leaves the current choice
        // as it was and answers false.
        const int index = fonts->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index < 0)
            return false;
        fonts->setCurrentIndex(index);
        return true;
    }
    void setCommandBarRedraw(bool on) override
    {
        if (CommandBar *b = bar())
            b->setRedraw(on);
    }
    void applyCommandState(qint32 state) override { SetCommandState(state); }
    void addWindowListEntry(const QString &caption) override
    {
        if (CommandBar *b = bar())
            AddWindowListEntry(*b, caption);
    }
    void removeWindowListEntry(const QString &caption) override
    {
        if (CommandBar *b = bar())
            RemoveWindowListEntry(*b, caption);
    }
    void showPopupMenu(const QPoint &globalPosition) override
    {
        // popup() returns at once, unlike exec(), so the code after this call runs while the menu
        // is still open.
        if (CommandBar *b = bar())
            if (QMenu *menu = b->menu(QStringLiteral("IDM_MNUPOPUP1")))
                menu->popup(globalPosition);
    }
    void setMainStatusText(const QString &text) override
    {
        // No timeout is given, so the text stays until another message replaces it or it is
        // cleared.
        if (MDIMain *main = MainWindow())
            main->statusBar()->showMessage(text);
    }
    void markStyleChanged() override { shellState().gbStyleChanged = true; }
    bool lockControls() const override { return shellState().gbLockControls; }
    void applyLockTool() override
    {
        if (MDIMain *main = MainWindow())
            main->mnuFormatLockControl_Click();
    }
    bool propertyShown() const override { return shellState().gbPropertyShown; }
    // The refill needs both the flag and a living window, since the window is dereferenced. One
    // that hidePropertyWindow has hidden still has its flag set and so takes the refill branch.
    void showPropertyWindow() override
    {
        // Once shown, every later call refills the rows for the new selection.
        if (shellState().gbPropertyShown && frmProperty::instance())
            frmProperty::instance()->ShowProperty();
        else
            ::ShowPropertyWindow();
    }
    void closePropertyWindow() override { frmProperty::closeInstance(); }
    void setPropertyValue(const QString &rowId, const QString &value) override
    {
        if (frmProperty *window = frmProperty::instance())
            window->setRowValue(rowId, value);
    }
    // This is where the flag drops; closePropertyWindow itself does not touch it.
    void propertyWindowClosed() override { shellState().gbPropertyShown = false; }
    void syncSheetList(const QString &sheetName) override { SyncList(sheetName); }
    void placeMenuPaneLeft() override
    {
        // The viewport's height is the space that child windows really have, without the area's
        // frame and scroll bars.
        if (MDIMain *main = MainWindow())
            runService(shellServices().placeMenuPaneLeft, main->mdiArea()->viewport()->height());
    }
    bool besidePaneSetting() const override
    {
        // The pane's box shows the setting with the default it chose for this screen.
        if (const frmMenu *pane = frmMenu::instance())
            return pane->chkShowSideSheet->isChecked();
        return DesignerHost::besidePaneSetting();
    }
    // The shell reaches cut, paste, alignment and paging through ShellChild, so a plain frmDesign
    // would not answer it.
    frmDesign *createDesignWindow() override { return new DesignerChild; }
    // Serves both the first showing and every later one: the window is wrapped in a frame if it
    // has none, then placed, shown and activated.
    void showDesignWindow(frmDesign *window, bool besidePane) override
    {
        MDIMain *main = MainWindow();
        if (!main) {
            DesignerHost::showDesignWindow(window, besidePane);
            return;
        }
        QMdiArea *area = main->mdiArea();
        // A window shown before has its frame as parent. Reusing it avoids a second frame and a
        // second activation connection, which would run Form_Activate twice.
        auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
        if (!frame) {
            frame = area->addSubWindow(window);
            // Closing the frame deletes it together with the designer window inside. The
            // connection below goes too, because the window is its context object.
            frame->setAttribute(Qt::WA_DeleteOnClose);
            // The area tells which child became active also while the main window itself is not.
            QObject::connect(area, &QMdiArea::subWindowActivated, window,
                             [window, frame, wasActive = false](QMdiSubWindow *active) mutable {
                                 // Each designer window has its own connection and its own
                                 // wasActive. On a switch from A to B, A gets Form_Deactivate and
                                 // B gets Form_Activate, while a third window C does nothing, as
                                 // it was not active before. When no child is active the pointer
                                 // is null, which counts as leaving.
                                 if (active == frame)
                                     window->Form_Activate();
                                 else if (wasActive)
                                     window->Form_Deactivate();
                                 // Has to stay after the test above: updated earlier, it would
                                 // already be false for the window being left, and Form_Deactivate
                                 // would not run.
                                 wasActive = active == frame;
                             });
        }
        const frmMenu *pane = frmMenu::instance();
        if (besidePane && pane) {
            // A maximised or minimised frame must leave that state before the geometry below can
            // take effect.
            frame->showNormal();
            const QRect client = area->viewport()->rect();
            const int left = pane->roomLeft();
            // The frame fills the room right of the pane but is at least 200 wide: with a client
            // width of 1200 and left at 300 it gets 900, with a client width of 400 it gets 200
            // and not 100.
            frame->setGeometry(left, 0, std::max(200, client.width() - left), client.height());
        } else if (frame->isMinimized()) {
            // Only a minimised frame comes back at its normal size; a new one, or one in normal
            // size, is maximised by the branch below.
            frame->showNormal();
        } else {
            frame->showMaximized();
        }
        // The inner widget is shown by itself because showing the frame does not reveal a child
        // that was hidden explicitly.
        window->show();
        frame->show();
        frame->raise();
        // Comes last, when the frame is placed and visible. For a frame not yet active it raises
        // subWindowActivated, and so Form_Activate through the connection above.
        area->setActiveSubWindow(frame);
    }
    qint32 sheetPageCount(const design::CDesignSheet &sheet) const override
    {
        // A count of 0 is raised to 1, so the designer can rely on at least one page.
        return std::max<qint32>(1, print::GetSheetPageCount(sheet));
    }
    void buildPermitDatePages() override { BuildPermitDatePages(); }

    // DesignerLink
    bool hasDesignForm() const override { return designForm() != nullptr; }
    void repaintDesignForm() override
    {
        if (frmDesign *form = designForm())
            form->Refresh();
    }
    void setPictureView(bool on) override
    {
        if (frmDesign *form = designForm())
            form->setPictureView(on);
    }
    void setLabelEdit(bool on) override
    {
        if (frmDesign *form = designForm())
            form->setLabelEdit(on);
    }
    // The table tool has no kind of its own: it is kind 0, otherwise select, plus the flag.
    // setToolKind clears the flag, so after either call just one of the two modes is armed.
    void armTableTool() override
    {
        designer::designerState().gbTableToolActive = true;
        designer::designerState().gintToolKind = 0;
    }
    void showPropertyWindow(QWidget *owner) override { frmProperty::showFor(owner); }
    void hidePropertyWindow() override
    {
        if (frmProperty *window = frmProperty::instance())
            window->hide();
    }
    // Calls come in pairs, false and then true. Only windows visible at the time of hiding are
    // recorded, so one that the user had not open does not appear afterwards.
    void setToolWindowsVisible(bool visible) override
    {
        if (!visible) {
            m_hiddenToolWindows.clear();
            // The two instances have different types, and the list needs one common type, hence
            // the casts; a null instance stays null and is skipped below.
            for (QWidget *window : {static_cast<QWidget *>(frmMoveBar::instance()),
                                    static_cast<QWidget *>(frmProperty::instance())}) {
                if (window && window->isVisible()) {
                    window->hide();
                    m_hiddenToolWindows.append(window);
                }
            }
            return;
        }
        for (const QPointer<QWidget> &window : std::as_const(m_hiddenToolWindows)) {
            // The QPointer has turned null if the window was destroyed in the meantime.
            if (window)
                window->show();
        }
        // Emptied so that another true without a false before it shows nothing again.
        m_hiddenToolWindows.clear();
    }
    void setToolKind(int kind) override
    {
        designer::designerState().gintToolKind = kind;
        designer::designerState().gbTableToolActive = false;
    }
    void ChangeFontName(const QString &name) override { mdlChangeFont::ChangeFontName(name); }
    void ChangeFontSize(float size) override { mdlChangeFont::ChangeFontSize(size); }
    void ChangeFontBold(bool on) override { mdlChangeFont::ChangeFontBold(on); }
    void ChangeFontItalic(bool on) override { mdlChangeFont::ChangeFontItalic(on); }
    void ChangeFontUnderline(bool on) override { mdlChangeFont::ChangeFontUnderline(on); }
    int selectedKind() const override { return designer::designerState().gbytSelectedKind; }
    ItemGeometry selectedGeometry() const override
    {
        // Stays all zero when there is no design form or no page, so zeros can mean that nothing
        // is selected.
        ItemGeometry place;
        const frmDesign *form = designForm();
        const design::CDesignPage *page = form ? designer::designPage(form->Tag(), form->CurrentPage()) : nullptr;
        if (!page)
            return place;
        // The visitor receives the selected item as its concrete type, which is why the lambda is
        // generic.
        designer::visitItem(*page, designer::designerState().gobjSelectedItem, [&](const auto &item) {
            // A plain if would have to compile both branches for each item type, but lines offer
            // Left() as a call and have end points, while the other items have Left as a field.
            if constexpr (std::is_same_v<std::decay_t<decltype(item)>, design::CLinePrintStyle>) {
                // The values follow the field order of ItemGeometry: box first, then the two end
                // points. The braces accept no implicit conversion from integer to double, hence
                // the explicit ones.
                place = {double(item.Left()), double(item.Top()), double(item.Width()), double(item.Height()),
                         double(item.x1()), double(item.Y1()), double(item.x2()), double(item.y2())};
            } else {
                // The end points x1 to y2 keep their 0 for items that are not lines.
                place.left = item.Left;
                place.top = item.Top;
                place.width = item.Width();
                place.height = item.Height();
            }
        });
        return place;
    }
    bool ChangeLeft(qint32 twips) override { return mdlChangeRect::ChangeLeft(twips); }
    bool ChangeTop(qint32 twips) override { return mdlChangeRect::ChangeTop(twips); }
    bool ChangeWidth(qint32 twips) override { return mdlChangeRect::ChangeWidth(twips); }
    bool ChangeHeight(qint32 twips) override { return mdlChangeRect::ChangeHeight(twips); }
    bool ChangeLineX1(double twips) override { return mdlChangeRect::ChangeLineX1(twips); }
    bool ChangeLineY1(double twips) override { return mdlChangeRect::ChangeLineY1(twips); }
    bool ChangeLineX2(double twips) override { return mdlChangeRect::ChangeLineX2(twips); }
    bool ChangeLineY2(double twips) override { return mdlChangeRect::ChangeLineY2(twips); }
    void showDuplicateDialog(QWidget *owner) override
    {
        if (!designForm())
            return;
        frmFukusha dialog(owner);
        // Blocks until the dialog closes, so the dialog can live on the stack.
        dialog.exec();
    }
    void showMoveBar(QWidget *owner) override
    {
        if (designForm())
            frmMoveBar::showFor(owner);
    }
    bool isMoveBarShown() const override { return designer::designerState().gbMoveBarShown; }
    void closeMoveBar() override { frmMoveBar::closeInstance(); }

private:
    // What the print preview hid, shown again when it closes.
    QList<QPointer<QWidget>> m_hiddenToolWindows;
};

} // namespace

void InstallDesigner()
{
    // Static, because the registrations below keep a pointer and leave ownership here; the object
    // must outlive each use of it. A repeated call registers the same object again.
    static DesignerWiring wiring;
    setDesignerHost(&wiring);
    setDesignerLink(&wiring);
    shellServices().mnuInsertSheet_Click = [] {
        frmMenu *pane = frmMenu::instance();
        int selected = 0;
        // Passes the position counted from 1, with 0 for no selection: the third top-level item
        // has index 2 and gives 3. An item below the top level has index -1 and so gives 0 as
        // well.
        if (pane && pane->ssTrv[1] && pane->ssTrv[1]->currentItem())
            selected = pane->ssTrv[1]->indexOfTopLevelItem(pane->ssTrv[1]->currentItem()) + 1;
        frmNewSheet dialog(selected, QApplication::activeWindow());
        CenterForm(&dialog);
        dialog.exec();
        // Any result of 0 or less leaves the style flag and the pane's list untouched.
        if (gintSheetDialogResult() > 0) {
            shellState().gbStyleChanged = true;
            if (pane)
                pane->InitlstSheet();
        }
    };
    // The background picture of the active designer window's page: chosen from a file, and
    // its settings dialog.
    shellServices().InsertBackPicture = [] {
        frmDesign *form = designer::designerState().gobjDesignForm;
        if (!form)
            return;
        QString path = chooseOpenFileName(form, QStringLiteral("挿入する図の選択"), QString(), BackPictureFileFilter());
        if (path.isEmpty())
            return;
        // A name typed without extension means a bitmap.
        if (QFileInfo(path).suffix().isEmpty() && !QFileInfo::exists(path))
            path += QStringLiteral(".bmp");
        // A file of a type the designer does not take is refused with a word, and the page keeps
        // the picture it had; a file that cannot be read as a picture is said too.
        const QString name = QFileInfo(path).fileName();
        // By now a typed "plan" reads "plan.bmp", unless a file named "plan" exists. A missing
        // file or a folder named "x.bmp" fails the first test, an existing file of another type
        // the second.
        if (!QFileInfo(path).isFile() || !backpicture::isPictureFileName(path)) {
            msgbox::MsgBox(name + QStringLiteral(" は背景の図に使えません。") + QStringLiteral("\r\n")
                               + QStringLiteral("ビットマップ（.bmp）、アイコン（.ico）、メタファイル（.wmf .emf）、"
                                                "JPEG（.jpg）または PNG（.png）の図を選んでください。"),
                           msgbox::vbExclamation, gstrTitle, form);
            return;
        }
        bool loaded = false;
        {
            // The inner block destroys the Hourglass as soon as loading ends, before the message
            // box below can open; that is why the result is declared outside it.
            const Hourglass wait;
            loaded = form->setBackPicture(path);
        }
        if (!loaded)
            msgbox::MsgBox(name + QStringLiteral(" を図として読み込めませんでした。"), msgbox::vbExclamation, gstrTitle,
                           form);
    };
    shellServices().ShowPictureProperty = [] {
        if (frmDesign *form = designer::designerState().gobjDesignForm)
            form->showPictureProperty();
    };
    shellServices().ViewDesignWindow = [] {
        // The design is looked up first, so a current sheet without one opens nothing and gives no
        // message.
        if (mdlDesign::SheetDesignExists(gstrCurrentSheet()))
            mdlDesign::OpenSheetDesigner(gstrCurrentSheet());
    };
}
