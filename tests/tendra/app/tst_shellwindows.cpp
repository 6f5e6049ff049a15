/*
 * Checks how the main window manages its child windows: which command states close the move bar,
 * how a document is placed or replaced, how windows are tiled and who hears about changed options.
 * Commands go in through DispatchCommand or the document table, and recording children and
 * replaced shellServices() entries show what came out. The folders proposed by the file dialogs
 * and the report of a missing demonstration are covered too. The services, the designer link and
 * the document table are shared by the process, so tests that touch them hold a Reset.
 */
#include "shelltestwindows.h"

#include <dialogfolders.h>
#include <pathutil.h>
#include <testsupport.h>
#include <MDIMain.h>
#include <basMenuStatus.h>
#include <commandbar.h>
#include <mdlControlform.h>
#include <mdlHelp.h>
#include <shelldialogs.h>
#include <shellservices.h>

#include <MdlRegistory.h>
#include <mdlRegControl.h>
#include <apptitle.h>
#include <msgbox.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// Put first in a test, this is destroyed last, after the main window and the other locals.
// Clearing the services then drops the lambdas that hold references to those locals, and the next
// test starts with an empty document table.
struct Reset
{
    ~Reset()
    {
        msgbox::resetScript();
        shellServices() = ShellServices();
        setDesignerLink(nullptr);
        ClearDocumentTable();
    }
};

} // namespace

TEST(WindowManagement, MoveToolbarClosesForTheMainPaneAndSheetStates)
{
    Reset reset;
    RecordingDesigner designer;
    setDesignerLink(&designer);
    MDIMain window;
    const struct { qint32 state; bool stillShown; } cases[] = {{1, false}, {2, false}, {32, false}, {4, true}, {8, true}, {16, true}};
    for (const auto &c : cases) {
        // Shown again before each state, because a bar closed by one case would otherwise make the
        // next case look closed as well.
        designer.moveBarShown = true;
        window.setCommandState(c.state);
        EXPECT_EQ(designer.moveBarShown, c.stillShown) << c.state;
    }
}

TEST(WindowManagement, DocumentBesideThePaneOrMaximised)
{
    Reset reset;
    MDIMain window;
    window.resize(1024, 768);
    window.show();
    InitDocumentTable(&window);
    int placed = 0;
    // Replaces the real pane: the document code is told that a pane is loaded, and each request to
    // place it is only counted.
    shellServices().isMenuPaneLoaded = [] { return true; };
    shellServices().placeMenuPaneLeft = [&](int) { ++placed; };
    RegisterDocumentWindow(4, [] { return new RecordingChild(QStringLiteral("doc4")); });

    WriteRegString(gstrTitle, QStringLiteral("Others"), QStringLiteral("ShowMenuSide"), QStringLiteral("1"));
    ASSERT_TRUE(ShowDocumentWindow(4));
    EXPECT_EQ(placed, 1);
    QWidget *frame = DocumentWindow(4)->parentWidget();
    EXPECT_FALSE(frame->isMaximized());

    // Showing the document again (its node clicked again in the pane) unloads its window too and
    // loads a fresh one, maximised now that the setting says so: the old frame is on its way out
    // and is not shown again.
    WriteRegString(gstrTitle, QStringLiteral("Others"), QStringLiteral("ShowMenuSide"), QStringLiteral("0"));
    // The guarded pointer turns null when the widget is destroyed, so the test can later tell a
    // window that was really deleted from one merely hidden.
    const QPointer<QWidget> old = DocumentWindow(4);
    ASSERT_TRUE(ShowDocumentWindow(4));
    QWidget *fresh = DocumentWindow(4)->parentWidget();
    EXPECT_NE(DocumentWindow(4), old.data());
    EXPECT_NE(fresh, frame);
    EXPECT_TRUE(fresh->isMaximized());
    // The new child is told about the setting as well, so its last recorded call carries the 0
    // written above.
    EXPECT_EQ(static_cast<RecordingChild *>(DocumentWindow(4))->calls.last(), QStringLiteral("MenuSide 0"));

    // A minimised window is replaced by a fresh one, which is not minimised.
    fresh->showMinimized();
    ASSERT_TRUE(ShowDocumentWindow(4));
    EXPECT_FALSE(DocumentWindow(4)->parentWidget()->isMinimized());
    QApplication::processEvents();
    // Widgets released with deleteLater can stay alive through processEvents when it is called
    // outside a running event loop. Sending the deferred deletes explicitly makes the checks below
    // see the final state.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    ASSERT_NE(DocumentWindow(4), nullptr);  // the window shown survives the deletion of the old ones
    EXPECT_TRUE(DocumentWindow(4)->isVisible());

    // Another document's window replaces it.
    RegisterDocumentWindow(7, [] { return new RecordingChild(QStringLiteral("doc7")); });
    ASSERT_TRUE(ShowDocumentWindow(7));
    // The entry of document 4 is empty at once, before the deferred deletes have run.
    EXPECT_EQ(DocumentWindow(4), nullptr);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(DocumentWindow(7), nullptr);
    EXPECT_TRUE(DocumentWindow(7)->isVisible());
    // Neither the replaced windows of document 4 nor their frames remain in the area.
    EXPECT_EQ(window.mdiArea()->subWindowList().size(), 1);
}

TEST(WindowManagement, ArrangeTilesSideBySideOrOneAboveTheOther)
{
    MDIMain window;
    window.resize(1000, 800);
    window.show();
    QMdiSubWindow *a = window.mdiArea()->addSubWindow(new RecordingChild(QStringLiteral("a")));
    QMdiSubWindow *b = window.mdiArea()->addSubWindow(new RecordingChild(QStringLiteral("b")));
    a->show();
    b->show();
    const QSize area = window.mdiArea()->viewport()->size();

    window.DispatchCommand(QStringLiteral("IDM_MNUWINTILEV"));
    // Both windows get the same whole number of pixels, so an odd width loses one: 801 would give
    // 400 + 400 = 800, which is 801 - 801 % 2.
    EXPECT_EQ(a->width() + b->width(), area.width() - area.width() % 2);
    EXPECT_EQ(a->height(), area.height());
    EXPECT_NE(a->x(), b->x());

    window.DispatchCommand(QStringLiteral("IDM_MNUWINTILEH"));
    EXPECT_EQ(a->width(), area.width());
    EXPECT_NE(a->y(), b->y());
}

TEST(WindowManagement, OptionsRecaptionTheActiveDocument)
{
    Reset reset;
    MDIMain window;
    window.show();
    auto *child = new RecordingChild;
    QMdiSubWindow *sub = window.mdiArea()->addSubWindow(child);
    sub->show();
    window.mdiArea()->setActiveSubWindow(sub);
    int shown = 0;
    // Stands in for the options dialog and returns at once. The main window must pass itself as
    // the owner.
    shellServices().showOptions = [&](QWidget *owner) {
        EXPECT_EQ(owner, &window);
        ++shown;
    };
    window.DispatchCommand(QStringLiteral("IDM_MNUTOOLOPT"));
    EXPECT_EQ(shown, 1);
    // The whole list is compared, so a second notification or any other call to the child would
    // fail the test too.
    EXPECT_EQ(child->calls, QStringList{QStringLiteral("Change_OtherName")});
}

TEST(WindowManagement, MissingDemonstrationIsReported)
{
    Reset reset;
    msgbox::scriptAnswers({});
    PlayDemoMovie();
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages()[0].prompt, QString::fromUtf8("デモムービーがインストールされていません!!"));
    EXPECT_EQ(msgbox::shownMessages()[0].buttons, msgbox::vbCritical);
}

TEST(WindowManagement, DialogFoldersAndFilters)
{
    // gtOptions is shared with the other tests, so the copy is put back after the folder checks.
    const AppOptions kept = gtOptions;
    const QString userStyles = testsupport::freshFolder(QStringLiteral("styles")) + QLatin1Char('/');
    gtOptions.StylePath = userStyles;
    // The folder keeps its last separator, and a backslash counts as one too:
    // C:\Tendra\Default.stn gives C:\Tendra\. An empty style path falls back to the user's style
    // folder.
    const struct { QString defaultStyle, folder; } cases[] = {
        {QStringLiteral("/home/u/styles/mine.stn"), QStringLiteral("/home/u/styles/")},
        {QStringLiteral("C:\\Tendra\\Default.stn"), QStringLiteral("C:\\Tendra\\")},
        // The shipped default style lies in the program's folder: the user's style folder.
        {util::GetAppFolder() + QStringLiteral("Default.stn"), userStyles},
        {QString(), userStyles},
    };
    for (const auto &c : cases) {
        gtOptions.DefStyleFile = c.defaultStyle;
        EXPECT_EQ(StyleDialogFolder(), c.folder) << c.defaultStyle.toStdString();
    }
    // A data path equal to the program's folder is not offered; the dialog starts in the user's
    // documents instead.
    gtOptions.DataPath = util::GetAppFolder();
    EXPECT_EQ(DataDialogFolder(), UserDocumentsFolder());
    gtOptions = kept;
    EXPECT_TRUE(DataFileFilter().startsWith(QString::fromUtf8("入札書類作成ファイル(*.tns)")));
}

TEST(WindowManagement, WindowsSetTheCommandStateThroughTheLoadedMainWindow)
{
    Reset reset;
    SetCommandState(16);  // no main window yet: nothing happens
    MDIMain window;
    InitDocumentTable(&window);
    EXPECT_EQ(MainWindow(), &window);
    // The free function has no window argument and finds the main window through
    // InitDocumentTable. State 16 enables the font size and state 8 disables it, so the pair
    // proves that both calls arrived.
    SetCommandState(16);
    EXPECT_TRUE(window.commandBar().isEnabled(QStringLiteral("IDM_FONTSIZE")));
    SetCommandState(8);
    EXPECT_FALSE(window.commandBar().isEnabled(QStringLiteral("IDM_FONTSIZE")));
}
