/*
 * Tests the questions asked before changes are lost, the closing of the main window and the table
 * of document windows. A test sets the shared change flags, replaces shell services with lambdas
 * and scripts the message box answers before the call that asks. It then compares the flags, the
 * recorded prompts and the files left behind. Closing builds on the same questions: a Cancel
 * leaves a flag set and stops the close, while a completed close writes titles, layout and recent
 * lists.
 */
#include "shelltestwindows.h"

#include <MDIMain.h>
#include <commandbar.h>
#include <mdlChangeSize.h>
#include <mdlControlform.h>
#include <shellservices.h>
#include <shellstate.h>

#include <MdlRegistory.h>
#include <applicationstate.h>
#include <msgbox.h>
#include <savefaults.h>
#include <stylefile.h>
#include <testsupport.h>

#include <QCoreApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// Puts the shared state back when the scope ends, also when an ASSERT returns early. It is
// declared before the windows, so they are destroyed first, while the services they may use are
// still in place.
struct Reset
{
    ScopedApplicationState data;
    ~Reset()
    {
        msgbox::resetScript();
        // The service lambdas capture locals of the test by reference, so they must not outlive
        // it.
        shellServices() = ShellServices();
        shellState() = ShellState();
    }
};

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

// The caller learns the outcome from gbDataChanged alone: cleared means go on, still set means
// stop.
TEST(SaveQuestions, DataQuestionPaths)
{
    // A failed save and a Cancel both leave the flag set, but only the failed save has called the
    // service: saves is 1 in the second row and 0 in the last. No clears the flag without saving.
    const struct { msgbox::Answer answer; bool saveWorks; bool changedAfter; int saves; } cases[] = {
        {msgbox::vbYes, true, false, 1},
        {msgbox::vbYes, false, true, 1},  // the save failed: the caller stops
        {msgbox::vbNo, true, false, 0},
        {msgbox::vbCancel, true, true, 0},
    };
    for (const auto &c : cases) {
        Reset reset;
        int saves = 0;
        // Stands in for the real save. Clearing the flag is its only sign of success, so leaving
        // it set plays a failed save.
        shellServices().mnuFileOverWrite_Click = [&] {
            ++saves;
            if (c.saveWorks)
                appState().gbDataChanged = false;
        };
        appState().gbDataChanged = true;
        appState().gstrDataFilePath = QStringLiteral("/data/会社.tns");
        msgbox::scriptAnswers({c.answer});
        ConfirmSave(AskData);
        EXPECT_EQ(appState().gbDataChanged, c.changedAfter) << c.answer;
        EXPECT_EQ(saves, c.saves) << c.answer;
        // ASSERT rather than EXPECT, because the next lines read element 0 and the list must not
        // be empty there.
        ASSERT_EQ(msgbox::shownMessages().size(), 1);
        EXPECT_EQ(msgbox::shownMessages()[0].prompt,
                  u("/data/会社.tnsは変更されています。\r\n変更を保存しますか？\r\n\r\n"
                    "保存して閉じる[はい]/保存せずに閉じる[いいえ]/閉じない[ｷｬﾝｾﾙ]"));
        EXPECT_EQ(msgbox::shownMessages()[0].buttons, msgbox::vbYesNoCancel + msgbox::vbExclamation);
    }
}

TEST(SaveQuestions, StyleQuestionPaths)
{
    const QString own = testsupport::freshFolder(QStringLiteral("styles")) + QStringLiteral("/mine.stn");
    const QString shipped = design::shippedResourceFolder() + QStringLiteral("/Default.stn");
    // The calls column holds the services in the order they ran, joined by spaces, so "saveas
    // overwrite" also fixes the order.
    const struct { const char *name; QString styleFile; msgbox::Answer answer; bool changedAfter; const char *calls; } cases[] = {
        {"yes, own file", own, msgbox::vbYes, false, "overwrite"},
        {"yes, no file", QString(), msgbox::vbYes, false, "saveas"},
        // The shipped default is never overwritten: save-as first, then the new file once more.
        {"yes, default", shipped, msgbox::vbYes, false, "saveas overwrite"},
        {"no", own, msgbox::vbNo, false, ""},
        // Cancel keeps the style and stops the caller, also when the data has a file name.
        {"cancel", own, msgbox::vbCancel, true, ""},
    };
    for (const auto &c : cases) {
        Reset reset;
        QStringList calls;
        shellServices().mnuStyleSave_Click = [&] {
            calls << QStringLiteral("saveas");
            shellState().gbStyleChanged = false;
        };
        shellServices().mnuStyleOverWrite_Click = [&] {
            calls << QStringLiteral("overwrite");
            shellState().gbStyleChanged = false;
        };
        // The current style file decides both the service that Yes runs and the wording of the
        // prompt, so it is set before the question.
        design::SetCurrentStyleFile(c.styleFile);
        appState().gstrDataFilePath = QStringLiteral("/data/a.tns");
        shellState().gbStyleChanged = true;
        msgbox::scriptAnswers({c.answer});
        ConfirmSave(AskStyle);
        EXPECT_EQ(shellState().gbStyleChanged, c.changedAfter) << c.name;
        EXPECT_EQ(calls.join(u' '), QString::fromLatin1(c.calls)) << c.name;
        EXPECT_EQ(appState().gstrDataFilePath, QStringLiteral("/data/a.tns")) << c.name;
        // Without a style file the prompt speaks of the current style, otherwise it begins with
        // the full path.
        const QString expectedPrompt = c.styleFile.isEmpty()
                                           ? u("現在の書式は変更されています。保存しますか?")
                                           : c.styleFile + u("は変更されています。\r\n保存しますか?");
        ASSERT_EQ(msgbox::shownMessages().size(), 1) << c.name;
        EXPECT_EQ(msgbox::shownMessages()[0].prompt, expectedPrompt) << c.name;
    }
}

// AskBoth asks about the data first, then the style. The No has already cleared the data flag when
// the Cancel comes, so only the style flag stays set.
TEST(SaveQuestions, UnnamedDataAndCancelInTheStyleQuestionChangeNothing)
{
    Reset reset;
    appState().gbDataChanged = true;
    shellState().gbStyleChanged = true;
    design::SetCurrentStyleFile(QString());
    // No to the data, Cancel to the style.
    msgbox::scriptAnswers({msgbox::vbNo, msgbox::vbCancel});
    ConfirmSave(AskBoth);
    ASSERT_EQ(msgbox::shownMessages().size(), 2);
    // The data has no file name, so the prompt starts with the words that otherwise follow the
    // path.
    EXPECT_TRUE(msgbox::shownMessages()[0].prompt.startsWith(u("は変更されています。")));
    EXPECT_FALSE(appState().gbDataChanged);
    EXPECT_TRUE(shellState().gbStyleChanged);
    EXPECT_TRUE(appState().gstrDataFilePath.isEmpty());
}

// Closes the same window three times: two refused closes must leave it usable, and the third goes
// through.
TEST(ClosingTheProgram, CancelKeepsItRunningAndWritesNothing)
{
    Reset reset;
    MDIMain window;
    window.show();
    appState().gbDataChanged = true;
    int titleSaves = 0;
    // Counts the title saves: none while a close is refused, one when the program really ends.
    shellServices().SaveSyokuMaster = [&] { ++titleSaves; };
    msgbox::scriptAnswers({msgbox::vbCancel});
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(titleSaves, 0);
    EXPECT_FALSE(QFile::exists(MDIMain::layoutFilePath()));

    // The special-input sheet asks first; Cancel there stops before the data question.
    appState().gbDataChanged = false;
    shellState().gbSpreadChanged = true;
    // Starts a new record, so the count of 1 below covers this close alone and not the data
    // question before it.
    msgbox::resetScript();
    msgbox::scriptAnswers({msgbox::vbCancel});
    EXPECT_FALSE(window.close());
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages()[0].prompt, u("現在の都道府県特殊入力データは変更されています。保存しますか?"));

    // No to everything: the program ends and leaves its layout and settings behind.
    msgbox::resetScript();
    // One answer is enough: the cancelled question left gbSpreadChanged set, and the data flag was
    // cleared above.
    msgbox::scriptAnswers({msgbox::vbNo});
    EXPECT_TRUE(window.close());
    EXPECT_EQ(titleSaves, 1);
    EXPECT_TRUE(QFile::exists(MDIMain::layoutFilePath()));
}

// The command-bar layout is saved as the program ends: a refused save is said with the file and
// the reason, the previous layout stays, and the program ends all the same.
TEST(ClosingTheProgram, ARefusedLayoutSaveIsSaid)
{
    const QString path = MDIMain::layoutFilePath();
    for (const auto &f : testsupport::kSaveFaults) {
        SCOPED_TRACE(f.what);
        Reset reset;
        QFile::remove(path);
        ASSERT_TRUE(testsupport::writeFile(path, "previous"));
        // A fault without an error number is made with a real read-only file. The other rows rely
        // on the failure injected below.
        if (f.errnum == 0)
            ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
        MDIMain window;
        window.show();
        msgbox::scriptAnswers({});
        util::failSavesAt(f.step, f.errnum);
        const bool closed = window.close();
        // Disarmed before the first check, since an ASSERT could leave the test and a fault still
        // armed would hit later saves.
        util::failSavesAt(f.step, 0);
        // Gives back write permission for the next pass and for the successful save at the end.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_TRUE(closed);
        ASSERT_EQ(msgbox::shownMessages().size(), 1);
        EXPECT_EQ(msgbox::shownMessages()[0].prompt,
                  u("ファイルを保存できませんでした。元のファイルはそのまま残っています。\r\n\r\nファイル：") + path
                      + u("\r\n理由：") + u(f.reason));
        // Comparing the masked value with the constant asks for all of its bits, so an icon that
        // shares only some of them fails.
        EXPECT_EQ(msgbox::shownMessages()[0].buttons & msgbox::vbExclamation, msgbox::vbExclamation);
        EXPECT_EQ(testsupport::readFile(path), QByteArray("previous"));
    }
    // Once the system lets it, the layout is written without a word.
    Reset reset;
    MDIMain window;
    window.show();
    msgbox::scriptAnswers({});
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    // The file held the text "previous" until now, so loading it as a layout shows that it was
    // really replaced.
    EXPECT_TRUE(MDIMain().commandBar().loadLayout(path));
}

// One document is shown at a time: showing another unloads the one before it, while windows that
// are no documents stay.
TEST(DocumentTable, ShowsRegisteredWindowsAndClosesTheOthers)
{
    Reset reset;
    MDIMain window;
    window.show();
    InitDocumentTable(&window);
    EXPECT_FALSE(ShowDocumentWindow(-1));
    EXPECT_FALSE(ShowDocumentWindow(12));
    EXPECT_FALSE(ShowDocumentWindow(3));  // no window built for it yet

    RegisterDocumentWindow(3, [] { return new RecordingChild(QStringLiteral("doc3")); });
    RegisterDocumentWindow(7, [] { return new RecordingChild(QStringLiteral("doc7")); });
    auto *pane = new RecordingChild(QStringLiteral("pane"));
    // The tag marks the window as a menu pane, which the table must leave open when it closes
    // documents.
    pane->setProperty("Tag", QStringLiteral("MENU"));
    window.mdiArea()->addSubWindow(pane)->show();

    ASSERT_TRUE(ShowDocumentWindow(7));
    // A QPointer turns null when its widget is destroyed, which is how the unloading is seen
    // below.
    QPointer<QWidget> seven = DocumentWindow(7);
    ASSERT_TRUE(seven);
    EXPECT_EQ(static_cast<RecordingChild *>(seven.data())->calls, QStringList{QStringLiteral("MenuSide 1")});
    ASSERT_TRUE(ShowDocumentWindow(3));
    // No event loop runs here, so deferred deletions are delivered by hand. Without this, document
    // 7 would still exist at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(seven);  // document 7 was unloaded first
    EXPECT_EQ(window.mdiArea()->subWindowList().size(), 2);  // the pane stays
    // The table hands out a QWidget and the window a ShellChild, so the cast crosses between two
    // base classes of one object.
    EXPECT_EQ(window.activeChild(), dynamic_cast<ShellChild *>(DocumentWindow(3)));

    EXPECT_EQ(DocumentTitle(11), u("職員名簿"));
    EXPECT_EQ(DocumentTitle(0), u("様式１　　一般競争（指名競争）参加資格審査申請書（建設工事）"));
    // Reset does not cover the table, which was given the address of this local window.
    ClearDocumentTable();
}

TEST(ClosingTheProgram, LargeFontModeIsSavedAsTheNormalLook)
{
    Reset reset;
    // A global that Reset leaves alone, so the start value is set here. The command takes it from
    // 0 to 1 and the close from 1 to 2.
    glngFontMode = 0;
    {
        // The inner block destroys this window first, so the next one can know the caption only
        // from the saved file.
        MDIMain window;
        window.show();
        window.DispatchCommand(QStringLiteral("IDM_MNUVIEWFSIZE"));
        ASSERT_EQ(glngFontMode, 1);
        msgbox::scriptAnswers({});
        EXPECT_TRUE(window.close());
        EXPECT_EQ(glngFontMode, 2);
    }
    MDIMain next;
    ASSERT_TRUE(next.commandBar().loadLayout(MDIMain::layoutFilePath()));
    EXPECT_EQ(next.commandBar().caption(QStringLiteral("IDM_MNUVIEWFSIZE")), u("文字拡大(&F)"));
}

TEST(ClosingTheProgram, RecentListsAreWrittenOnlyWhenTheyWereLoaded)
{
    Reset reset;
    SaveRecentList(QStringLiteral("RecentFile"), {QStringLiteral("/data/kept.tns")});
    {
        // The recent-file menus were never filled this run: the stored list stays as it was.
        MDIMain window;
        window.show();
        msgbox::scriptAnswers({});
        EXPECT_TRUE(window.close());
    }
    EXPECT_EQ(LoadRecentList(QStringLiteral("RecentFile")).value(0), QStringLiteral("/data/kept.tns"));

    // An empty service is enough to count as loaded. The test fills the menu captions itself.
    shellServices().LoadRecentFiles = [] {};
    MDIMain window;
    window.show();
    // The stored entry is the caption without its "&1 " prefix, and the menu number gives its
    // place in the list.
    window.commandBar().setCaption(QStringLiteral("IDM_MNUFILERECENT1"), QStringLiteral("&1 /data/new.tns"));
    window.commandBar().setCaption(QStringLiteral("IDM_MNUFILERECENT2"), QStringLiteral("&2 /data/kept.tns"));
    msgbox::scriptAnswers({});
    EXPECT_TRUE(window.close());
    const QStringList stored = LoadRecentList(QStringLiteral("RecentFile"));
    EXPECT_EQ(stored.value(0), QStringLiteral("/data/new.tns"));
    EXPECT_EQ(stored.value(1), QStringLiteral("/data/kept.tns"));
    // The new list replaces the stored one: kept.tns appears once, and a missing third entry reads
    // as empty.
    EXPECT_EQ(stored.value(2), QString());
}
