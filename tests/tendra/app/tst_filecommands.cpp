/*
 * Drives the shell's file, style, sheet and menu pane commands and checks what they leave behind
 * on disk, in the window and in global state. Plain tests feed small tables to the helpers, while
 * fixture tests build a real main window, install the commands and call the menu handlers
 * directly. No dialog waits for input: a dialog runner operates the form, hooks supply file names,
 * and scripted answers reply to message boxes, whose prompts are then read back. Since the
 * commands share globals for the open application, the style, the options and the recent lists,
 * the fixture sets these up before a test and puts them back afterwards.
 */
#include <MDIMain.h>
#include <pathutil.h>
#include <commandbar.h>
#include <filecommands.h>
#include <filecommandsupport.h>
#include <frmInputName.h>
#include <frmMenu.h>
#include <mdlControlform.h>
#include <recentlist.h>
#include <sheetcommands.h>
#include <shellservices.h>
#include <shellstate.h>

#include <MdlRegistory.h>
#include <applicationstate.h>
#include <apptitle.h>
#include <datadialogs.h>
#include <datafile.h>
#include <datafilelist.h>
#include <date.h>
#include <olddatafiles.h>
#include <recordreset.h>
#include <frmFileOpen.h>
#include <frmFileSave.h>
#include <mdlRegControl.h>
#include <msgbox.h>
#include <sheets.h>
#include <stylefile.h>
#include <testsupport.h>

#include "../testoptions.h"

#include <userdata.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMdiArea>
#include <QTreeWidget>

#include <sjis.h>

#include <gtest/gtest.h>

namespace {

// Decodes the literal as UTF-8, which the Japanese texts need: a kana takes three bytes, so a
// Latin-1 reading would turn it into three characters.
QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// The sheets keep the order of the list. The move tests and the tree comparisons depend on that.
design::CDesignSheets sheetsNamed(const QStringList &names)
{
    design::CDesignSheets sheets;
    for (const QString &name : names)
        sheets.Add(std::nullopt, 0, name, name);
    return sheets;
}

QStringList sheetNames(const design::CDesignSheets &sheets)
{
    QStringList names;
    for (const design::CDesignSheet &sheet : sheets)
        names.append(sheet.Name);
    return names;
}

// Reads only the first column of the top-level rows. Child rows would not show up in a comparison
// made with this list.
QStringList treeTexts(QTreeWidget *tree)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts.append(tree->topLevelItem(i)->text(0));
    return texts;
}

// A style file of the given sheets.
void writeStyle(const QString &path, const QStringList &names)
{
    // A fatal assertion needs a function that returns void, and it leaves only this helper. The
    // calling test goes on, with the failure recorded, even when no style was written.
    const Result<QByteArray> bytes = design::writeStyle(sheetsNamed(names));
    ASSERT_TRUE(bytes) << bytes.error().toStdString();
    ASSERT_TRUE(testsupport::writeFile(path, *bytes));
}

// A main window with the file commands installed, a fresh application and a data folder.
class FileCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The options are copied before pointOptionsAt redirects them into the test folder, so
        // that TearDown can restore what the test program was started with.
        m_options = gtOptions;
        // The counter gives each fixture test its own folder: data1, data2 and so on. The trailing
        // slash belongs to the value, so tests append a bare file name to it.
        m_folder = testsupport::freshFolder(QStringLiteral("data%1").arg(++s_count)) + QLatin1Char('/');
        testoptions::pointOptionsAt(m_folder);
        // The recent lists, the design sheets and the current style are globals. They are emptied
        // before the window exists, so the window starts without leftovers from an earlier test.
        recentFiles().setPaths({});
        recentStyles().setPaths({});
        design::gobjDesignSheets().Clear();
        design::SetCurrentStyleFile(QString());
        msgbox::scriptAnswers({});
        m_main = std::make_unique<MDIMain>();
        m_main->resize(1200, 900);
        m_main->show();
        // Both calls take the window pointer, so they follow its construction. InstallFileCommands
        // also fills hooks such as inputName that the tests call later.
        InitDocumentTable(m_main.get());
        InstallFileCommands(m_main.get());
    }

    void TearDown() override
    {
        // Lowering both flags first lets closePane finish without its save question, which could
        // otherwise cancel the close or lead to a hook that refers to locals of the finished test.
        shellState().gbStyleChanged = false;
        appState().gbDataChanged = false;
        if (frmMenu *pane = frmMenu::instance())
            pane->closePane();
        setDialogRunner({});
        // The window goes while its services are still in place; the tables and globals are
        // cleared after it.
        m_main.reset();
        ClearDocumentTable();
        shellServices() = ShellServices();
        shellState() = ShellState();
        dataDialogHooks() = {};
        // The lists outlive the window. Dropping their callbacks keeps a later setPaths or push
        // from reaching a window that is gone.
        recentFiles().changed = {};
        recentStyles().changed = {};
        msgbox::resetScript();
        gtOptions = m_options;
    }

    QString caption() const { return m_main->windowTitle(); }

    // Shared by all tests of the fixture, since a new fixture object is made for each one. A style
    // folder name also uses it, without raising it again.
    static inline int s_count = 0;
    // Members are built before SetUp and destroyed after TearDown, so the scoped application state
    // is in place for the whole life of the window.
    ScopedApplicationState m_state;
    AppOptions m_options;
    QString m_folder;
    std::unique_ptr<MDIMain> m_main;
};

} // namespace

// Pushing a path puts it first and removes an equal older entry, so the list keeps four places
// without duplicates. Equality ignores letter case and surrounding spaces, but the text is stored
// exactly as pushed.
TEST(RecentList, PushMovesExistingEntriesUpAndDropsTheFifth)
{
    RecentList list(QStringLiteral("RecentTest"));
    // In the second row " /X/c.tns" equals the third entry "/x/C.TNS". That entry goes, the two
    // before it move down one place, and "d" stays fourth, because nothing has to fall off the
    // end.
    const struct { QStringList before; const char *pushed; QStringList after; } cases[] = {
        {{"a", "b", "c", "d"}, "e", {"e", "a", "b", "c"}},           // a fifth file drops the last
        {{"/x/a.tns", "/x/b.tns", "/x/C.TNS", "d"}, " /X/c.tns", {" /X/c.tns", "/x/a.tns", "/x/b.tns", "d"}},
        {{"a", "b", "", ""}, "a", {"a", "b", "", ""}},
        {{"", "", "", ""}, "n", {"n", "", "", ""}},
    };
    for (const auto &c : cases) {
        list.setPaths(c.before);
        list.push(u(c.pushed));
        EXPECT_EQ(list.paths(), c.after) << c.pushed;
    }
    // One path is enough: the other places become empty. An empty place still has a caption with
    // its number, "&2 ", and reading a path back from that caption gives an empty string.
    list.setPaths({QStringLiteral("/d/a.tns")});
    EXPECT_EQ(list.caption(1), QStringLiteral("&1 /d/a.tns"));
    EXPECT_EQ(list.caption(2), QStringLiteral("&2 "));
    EXPECT_EQ(recentPathOfCaption(list.caption(1)), QStringLiteral("/d/a.tns"));
    EXPECT_EQ(recentPathOfCaption(list.caption(2)), QString());
}

TEST(StyleSearch, StoredPathThenTheStyleFolders)
{
    // Each file is put in exactly one folder, so a hit proves that this folder was searched. The
    // cases do not settle which folder wins when two hold the same name.
    const QString root = testsupport::freshFolder(QStringLiteral("stylesearch")) + QLatin1Char('/');
    for (const char *folder : {"def", "own", "recent3", "empty"})
        QDir(root).mkdir(QString::fromLatin1(folder));
    testsupport::writeFile(root + QStringLiteral("def/Moved.stn"), "x");
    testsupport::writeFile(root + QStringLiteral("own/Own.stn"), "x");
    testsupport::writeFile(root + QStringLiteral("recent3/far.STN"), "x");
    testsupport::writeFile(root + QStringLiteral("here.stn"), "x");
    // default.stn is not created. Only the folder of the default style matters to the search, and
    // the same holds for the entries of the recent list.
    const QString def = root + QStringLiteral("def/default.stn");
    // The list covers an unused place, a folder without a match and a folder with one.
    // recent3/b.stn does not exist, yet its folder must still be searched for far.stn.
    const QStringList recent{QString(), root + QStringLiteral("empty/a.stn"), root + QStringLiteral("recent3/b.stn"), QString()};
    // The file name is taken after the last slash or backslash, so "C:\\書式\\moved.stn" gives
    // moved.stn. It matches def/Moved.stn without regard to case, and the result has the spelling
    // on disk. A name found nowhere returns the stored path unchanged, and a path ending in a
    // backslash has no name and gives an empty result.
    const struct { QString stored, expected; } cases[] = {
        {QString(), QString()},
        {root + QStringLiteral("here.stn"), root + QStringLiteral("here.stn")},
        {QStringLiteral("C:\\書式\\moved.stn"), root + QStringLiteral("def/Moved.stn")},  // Windows path, other case
        {QStringLiteral("D:\\old\\Own.stn"), root + QStringLiteral("own/Own.stn")},
        {QStringLiteral("/gone/far.stn"), root + QStringLiteral("recent3/far.STN")},
        {QStringLiteral("C:\\nowhere\\lost.stn"), QStringLiteral("C:\\nowhere\\lost.stn")},
        {QStringLiteral("C:\\folder\\"), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(findStyleFile(c.stored, def, root + QStringLiteral("own/"), recent), c.expected) << c.stored.toStdString();
}

TEST(FileCommandSupport, CaptionAndWideReadings)
{
    // Only the file name reaches the caption, cut at either kind of separator. The style label
    // stays even when no style is open.
    EXPECT_EQ(mainCaption(QStringLiteral("Tendra"), QStringLiteral("/data/書類1.tns"), QString()),
              u("Tendra　　データ：書類1.tns　　書式："));
    EXPECT_EQ(mainCaption(QStringLiteral("Tendra"), QStringLiteral("C:\\d\\a.tns"), QStringLiteral("/s/b.stn")),
              u("Tendra　　データ：a.tns　　書式：b.stn"));
    // The space is widened along with the kana, so the two parts of a name are separated by a
    // full-width space.
    EXPECT_EQ(sjis::toWide(u("ﾔﾏﾀﾞ ﾀﾛｳ")), u("ヤマダ　タロウ"));
    // A voicing mark is a character of its own in half-width text and merges with the kana before
    // it: nine characters become seven here. Letters, digits and the hyphen are widened too.
    EXPECT_EQ(sjis::toWide(u("ﾊﾟﾄﾞｳｰA1-")), u("パドウー\uFF21\uFF11\uFF0D"));
    EXPECT_EQ(sjis::toWide(u("ｱﾞ")), u("ア゛"));  // a mark after a kana without a voiced form stays
    EXPECT_EQ(sjis::toWide(u("ヤマダ")), u("ヤマダ"));
}

TEST(SheetCommands, MoveRenameDelete)
{
    design::CDesignSheets sheets = sheetsNamed({"A", "B", "C"});
    // The rows run one after another on the same collection, so each starts from the order the row
    // before it left. Positions count from 1, and the result is the sheet's new position: moving 2
    // up in A, B, C gives B, A, C and 1. A position past the end changes nothing and returns 0.
    const struct { int position; bool up; QStringList order; int now; } moves[] = {
        {2, true, {"B", "A", "C"}, 1},
        {1, true, {"B", "A", "C"}, 1},   // the first stays first
        {1, false, {"A", "B", "C"}, 2},
        {3, false, {"A", "B", "C"}, 3},  // the last stays last
        {4, false, {"A", "B", "C"}, 0},
    };
    for (const auto &m : moves) {
        EXPECT_EQ(moveSheet(sheets, m.position, m.up), m.now);
        EXPECT_EQ(sheetNames(sheets), m.order);
    }
    // Lookup by name ignores letter case and still finds the sheet after the moves.
    EXPECT_TRUE(sheets.Item(QStringLiteral("b")));

    // The copy is compared after the refused rename and again after the empty name, to show that
    // neither leaves a half-made change.
    const design::CDesignSheets before = sheets;
    const Result<> caseOnly = renameSheet(sheets, 1, QStringLiteral("b"));
    ASSERT_FALSE(caseOnly);
    EXPECT_EQ(caseOnly.error(), u("同じ名前のシートが既に存在します。\r別の名前を入力して下さい。"));
    EXPECT_EQ(sheets, before);
    // An empty name counts as success but renames nothing, unlike a clash, which returns an error.
    EXPECT_TRUE(renameSheet(sheets, 2, QString()));
    EXPECT_EQ(sheets, before);
    EXPECT_TRUE(renameSheet(sheets, 2, QStringLiteral("b")));  // its own name in another case
    EXPECT_EQ(sheetNames(sheets), (QStringList{"A", "b", "C"}));
    EXPECT_TRUE(renameSheet(sheets, 3, u("見積")));
    EXPECT_EQ(sheetNames(sheets), (QStringList{"A", "b", u("見積")}));
    // The lookup has to follow the rename: the new name finds the sheet and the old one no longer
    // does.
    EXPECT_TRUE(sheets.Item(u("見積")));
    EXPECT_FALSE(sheets.Item(QStringLiteral("C")));
    // The sheet is called "b" by now, so this also shows that deletion ignores case. The second
    // call finds nothing and returns false.
    EXPECT_TRUE(deleteSheet(sheets, QStringLiteral("B")));
    EXPECT_FALSE(deleteSheet(sheets, QStringLiteral("B")));
    EXPECT_EQ(sheetNames(sheets), (QStringList{"A", u("見積")}));
}

TEST_F(FileCommands, NewSaveAsAndReopen)
{
    NewDataFile();
    ASSERT_NE(frmMenu::instance(), nullptr);
    EXPECT_TRUE(shellState().gbMenuPaneShown);
    // A new application already has a proposed path in the data folder, although no file lies
    // there yet. That is why the overwrite command below goes through the save dialog.
    EXPECT_EQ(appState().gstrDataFilePath, m_folder + u("書類1.tns"));
    EXPECT_EQ(caption(), u("Tendra　　データ：書類1.tns　　書式："));
    EXPECT_EQ(sheetNames(design::gobjDesignSheets()), design::defaultSheetNames());

    appState().gtCompanyInfo.Names[0] = u("株式会社テスト建設");
    // Assigning to the application state directly does not raise the change flag; the test sets it
    // as an edit in a form would.
    appState().gbDataChanged = true;
    // The runner stands in for the modal loop: it gets the dialog, operates it and returns the
    // code the command will see. A fatal assertion cannot be used in a lambda that returns a
    // value, hence the check followed by a return of 0.
    setDialogRunner([](QDialog &dialog) {
        auto *save = qobject_cast<frmFileSave *>(&dialog);
        EXPECT_NE(save, nullptr);
        if (!save)
            return 0;
        EXPECT_EQ(save->txtFileTitle->text(), u("書類1.tns"));
        // The extension is left out on purpose. The saved file must still be called 書類1.tns, so
        // the save has to add it.
        save->txtFileTitle->setText(u("書類1"));
        save->cmdSave_Click();
        return int(save->result());
    });
    mnuFileOverWrite_Click();  // a new application has no file yet: save as
    const QString path = m_folder + u("書類1.tns");
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_FALSE(appState().gbDataChanged);
    EXPECT_EQ(recentFiles().path(1), path);
    EXPECT_EQ(m_main->commandBar().caption(QStringLiteral("IDM_MNUFILERECENT1")), QStringLiteral("&1 ") + path);

    // With this environment variable set, a picture of the window is saved to the path it holds.
    // Ordinary runs skip this.
    if (!qEnvironmentVariableIsEmpty("TENDRA_SCREENSHOT"))
        m_main->grab().save(qEnvironmentVariable("TENDRA_SCREENSHOT"));

    // Name and path are changed in memory first, so finding the old values again proves that they
    // were read from the file. The change flag stays down, so opening asks no question.
    appState().gtCompanyInfo.Names[0] = u("別会社");
    appState().gstrDataFilePath = m_folder + QStringLiteral("other.tns");
    mnuFileOpen_Click(path, QString());
    EXPECT_EQ(appState().gtCompanyInfo.Names[0], u("株式会社テスト建設"));
    EXPECT_EQ(appState().gstrDataFilePath, path);
    EXPECT_EQ(caption(), u("Tendra　　データ：書類1.tns　　書式："));
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
}

// Nothing is rewritten behind the clerk's back: a file this program wrote, opened and saved
// without an edit, is written byte for byte as it was.
TEST_F(FileCommands, AFileOpenedAndSavedWithoutAnEditIsTheSameFile)
{
    NewDataFile();
    appState().gtStaff[0].Names = {u("山田"), u("花子"), u("ヤマダ"), u("ハナコ")};
    appState().gtStaff[1].Names = {u("佐藤"), u("次郎"), u("サトウ"), u("ジロウ")};
    // The save dialog is used for the first save only because the application is new. The bytes it
    // produces are the reference for both rounds below.
    appState().gbDataChanged = true;
    setDialogRunner([](QDialog &dialog) {
        auto *save = qobject_cast<frmFileSave *>(&dialog);
        if (!save)
            return 0;
        save->txtFileTitle->setText(QStringLiteral("twice"));
        save->cmdSave_Click();
        return int(save->result());
    });
    mnuFileOverWrite_Click();
    const QString path = m_folder + QStringLiteral("twice.tns");
    const QByteArray first = testsupport::readFile(path);
    ASSERT_FALSE(first.isEmpty());
    // The second round opens what the first one wrote, so a change that appears only on a
    // rewritten file is caught as well. NewDataFile clears the records in between, so the values
    // must come from the file.
    for (int round = 1; round <= 2; ++round) {
        NewDataFile();
        mnuFileOpen_Click(path, QString());
        ASSERT_EQ(appState().gstrDataFilePath, path);
        EXPECT_FALSE(appState().gbDataChanged);
        EXPECT_EQ(appState().gtStaff[0].Names[2], u("ヤマダ"));
        mnuFileOverWrite_Click();
        EXPECT_EQ(testsupport::readFile(path), first) << "round " << round;
    }
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
}

// Readings another program left half-width in a file of the current format are full-width
// once the file is open, through the command and through the recent list alike; the names
// and every other text stay as they were.
TEST_F(FileCommands, HalfWidthReadingsAreFullWidthOnceTheFileIsOpen)
{
    NewDataFile();
    // In Names the first two entries are the name and the last two its reading. Staff 1 has
    // half-width kana in the name and in the note too, to show that only the readings are
    // converted.
    appState().gtStaff[0].Names = {u("山田"), u("花子"), u("ﾔﾏﾀﾞ"), u("ﾊﾅｺ")};
    appState().gtStaff[1].Names = {u("ﾎﾟｰﾙ"), u("佐藤"), u("ｻﾄｳ ﾎﾟｰﾙ"), u("ABC-1")};
    appState().gtStaff[1].Note = u("ﾒﾓ");
    const QString path = m_folder + QStringLiteral("other.tns");
    // Written directly, without the save command, so the half-width text goes into the file. The
    // kind is checked next, to make sure the conversion is not merely part of reading an older
    // format.
    ASSERT_TRUE(WriteDataFile(path));
    ASSERT_EQ(GetDataFileVersion(path, true), kCurrentDataFileKind);
    recentFiles().setPaths({path});
    // Two ways lead to the same file: the open command first, then the recent list. The path stays
    // in first place after the first round, so OpenRecentFile(1) still finds it.
    for (const bool recent : {false, true}) {
        NewDataFile();
        if (recent)
            OpenRecentFile(1);
        else
            mnuFileOpen_Click(path, QString());
        ASSERT_EQ(appState().gstrDataFilePath, path) << recent;
        EXPECT_EQ(appState().gtStaff[0].Names, (std::array<QString, 4>{u("山田"), u("花子"), u("ヤマダ"), u("ハナコ")}))
            << recent;
        EXPECT_EQ(appState().gtStaff[1].Names,
                  (std::array<QString, 4>{u("ﾎﾟｰﾙ"), u("佐藤"), u("サトウ　ポール"), u("ＡＢＣ－１")}))
            << recent;
        EXPECT_EQ(appState().gtStaff[1].Note, u("ﾒﾓ")) << recent;
    }
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
}

TEST_F(FileCommands, ADamagedFileLeavesTheOpenApplicationAlone)
{
    NewDataFile();
    appState().gtCompanyInfo.Names[0] = u("開いている会社");
    appState().gbDataChanged = true;
    // Raised so that the comparison also covers this flag, which a failed open could easily reset.
    appState().gbDataFromOldFormat = true;
    const QString good = m_folder + QStringLiteral("good.tns");
    ASSERT_TRUE(WriteDataFile(good));
    // Taken after the good file is written, so the snapshot is the state the failing commands
    // find.
    const ApplicationState before = appState();
    QByteArray damaged = testsupport::readFile(good);
    // Seven bytes are cut from the end, which leaves the start of the file intact and its contents
    // incomplete.
    damaged.chop(7);
    const QString bad = m_folder + QStringLiteral("bad.tns");
    testsupport::writeFile(bad, damaged);
    recentFiles().setPaths({bad});
    const QString captionBefore = caption();

    // Each attempt uses two answers: No to the question about unsaved changes, then OK to the
    // error. The errors are therefore messages 1 and 3, counted from 0.
    msgbox::scriptAnswers({msgbox::vbNo, msgbox::vbOK, msgbox::vbNo, msgbox::vbOK});
    mnuFileOpen_Click(bad, QString());
    EXPECT_EQ(appState(), before);
    OpenRecentFile(1);  // resets the records before reading: they must come back
    EXPECT_EQ(appState(), before);
    EXPECT_EQ(caption(), captionBefore);
    // A file that cannot be read keeps its place in the recent list.
    EXPECT_EQ(recentFiles().paths(), (QStringList{bad, QString(), QString(), QString()}));
    ASSERT_EQ(msgbox::shownMessages().size(), 4);
    EXPECT_TRUE(msgbox::shownMessages()[1].prompt.contains(u("形式が不明")));
    // Which file it was is said too, by the open command and the recent list alike.
    EXPECT_TRUE(msgbox::shownMessages()[1].prompt.contains(QDir::toNativeSeparators(bad)));
    EXPECT_TRUE(msgbox::shownMessages()[3].prompt.contains(QDir::toNativeSeparators(bad)));
}

TEST_F(FileCommands, CancelAtTheSaveQuestionKeepsEverything)
{
    NewDataFile();
    appState().gtCompanyInfo.Names[0] = u("未保存");
    appState().gbDataChanged = true;
    const QString other = m_folder + QStringLiteral("other.tns");
    // A valid file has to exist, so that the Cancel answer is the only reason it is not opened.
    ASSERT_TRUE(WriteDataFile(other));
    const ApplicationState before = appState();
    recentFiles().setPaths({other});
    // One Cancel for each of the three commands that would replace the application. Each must ask
    // before it touches the records.
    msgbox::scriptAnswers({msgbox::vbCancel, msgbox::vbCancel, msgbox::vbCancel});
    NewDataFile();
    mnuFileOpen_Click(other, QString());
    OpenRecentFile(1);
    EXPECT_EQ(appState(), before);
    EXPECT_EQ(msgbox::shownMessages().size(), 3);
    OpenRecentFile(2);  // an empty entry does nothing
    EXPECT_EQ(msgbox::shownMessages().size(), 3);
}

TEST_F(FileCommands, OverwritingAnOlderKindAsksFirst)
{
    NewDataFile();
    const QString path = m_folder + QStringLiteral("old.tns");
    // The content need not be a real older file: the question depends on the flag and the path set
    // below, and the overwrite does not read the old bytes.
    testsupport::writeFile(path, "older bytes");
    appState().gstrDataFilePath = path;
    appState().gbDataChanged = true;
    appState().gbDataFromOldFormat = true;
    msgbox::scriptAnswers({msgbox::vbNo});
    mnuFileOverWrite_Click();
    EXPECT_EQ(testsupport::readFile(path), QByteArray("older bytes"));
    // A refusal leaves both flags up, so the data still counts as unsaved and the next attempt
    // asks again.
    EXPECT_TRUE(appState().gbDataChanged);
    EXPECT_TRUE(appState().gbDataFromOldFormat);
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages()[0].prompt,
              u("最新のファイル形式で上書きします。\r\r上書きすると、旧バージョンのシステムで開くことができなくなります。\r"
                "このまま続けますか？"));
    msgbox::scriptAnswers({msgbox::vbYes});
    mnuFileOverWrite_Click();
    EXPECT_NE(testsupport::readFile(path), QByteArray("older bytes"));
    // Differing bytes alone would not prove a good save, so the new file is read back as well.
    EXPECT_TRUE(VerifyReadDataFile(path));
    EXPECT_FALSE(appState().gbDataChanged);
    EXPECT_FALSE(appState().gbDataFromOldFormat);
}

TEST_F(FileCommands, OpenedDataFindsItsMovedStyle)
{
    const QString styles = testsupport::freshFolder(QStringLiteral("styles%1").arg(s_count)) + QLatin1Char('/');
    writeStyle(styles + QStringLiteral("Company.stn"), {u("表紙"), u("名簿")});
    // Only the folder of this path is used; default.stn is never written. The search looks there
    // for the style the data file names.
    gtOptions.DefStyleFile = styles + QStringLiteral("default.stn");
    NewDataFile();
    // This entry carries the style path inside the data file. Its folder does not exist here and
    // its case differs, so opening must end at Company.stn in the default style's folder.
    appState().gtCompanyInfo.Others[10] = QStringLiteral("C:\\Styles\\company.stn");
    const QString path = m_folder + QStringLiteral("withstyle.tns");
    ASSERT_TRUE(WriteDataFile(path));
    mnuFileOpen_Click(path, QString());
    EXPECT_EQ(design::GetCurrentStyleFile(), styles + QStringLiteral("Company.stn"));
    EXPECT_EQ(recentStyles().path(1), styles + QStringLiteral("Company.stn"));
    EXPECT_EQ(caption(), u("Tendra　　データ：withstyle.tns　　書式：Company.stn"));
    // Page 1 of the pane lists the sheets, so the tree shows that the style was really loaded and
    // not just named in the caption.
    EXPECT_EQ(treeTexts(frmMenu::instance()->ssTrv[1]), (QStringList{u("表紙"), u("名簿")}));
    EXPECT_TRUE(gbStyleFileOpen());
}

TEST_F(FileCommands, TheDefaultStyleIsNeverOverwritten)
{
    const QString own = util::UserDataFolder();
    QDir().mkpath(own);
    const QString defaultStyle = own + QStringLiteral("/Default.stn");
    writeStyle(defaultStyle, {QStringLiteral("A")});
    const QByteArray shipped = testsupport::readFile(defaultStyle);
    ASSERT_TRUE(LoadDefaultStyleFile());
    EXPECT_EQ(design::GetCurrentStyleFile(), defaultStyle);
    EXPECT_EQ(gtOptions.DefStyleFile, defaultStyle);
    // The extra sheet makes the style differ from the file, so an unwanted write would show in the
    // bytes.
    design::gobjDesignSheets().Add(std::nullopt, 0, QStringLiteral("B"), QStringLiteral("B"));
    shellState().gbStyleChanged = true;
    // The hook offers the default style again as the new name. Two messages are expected because
    // both the overwrite and the choice of that name are refused.
    dataDialogHooks().saveFileName = [&](QWidget *, const QString &, const QString &, const QString &) -> QString {
        return defaultStyle;
    };
    mnuStyleOverWrite_Click();
    EXPECT_EQ(testsupport::readFile(defaultStyle), shipped);
    EXPECT_TRUE(shellState().gbStyleChanged);
    ASSERT_EQ(msgbox::shownMessages().size(), 2);
    EXPECT_EQ(msgbox::shownMessages()[0].prompt,
              defaultStyle + u("\r\nこの書式ファイルはシステムで使用しています。ファイル名を変更して下さい。"));

    // Under another name the same save goes through. The change flag drops, the new file becomes
    // the current style, and the default file keeps its bytes.
    const QString mine = m_folder + QStringLiteral("mine.stn");
    dataDialogHooks().saveFileName = [&](QWidget *, const QString &, const QString &, const QString &) -> QString {
        return mine;
    };
    mnuStyleSave_Click();
    EXPECT_FALSE(shellState().gbStyleChanged);
    EXPECT_EQ(design::GetCurrentStyleFile(), mine);
    EXPECT_EQ(testsupport::readFile(defaultStyle), shipped);
    EXPECT_EQ(recentStyles().path(1), mine);
    // Left in place, this file could be picked up as the default style by a later test.
    QFile::remove(defaultStyle);
}

TEST_F(FileCommands, OpeningAStyleWithoutAnApplicationStartsOne)
{
    const QString style = m_folder + QStringLiteral("plain.stn");
    writeStyle(style, {QStringLiteral("S1"), QStringLiteral("S2")});
    // The style is in second place, so finding it first afterwards shows that opening it moved it
    // up.
    recentStyles().setPaths({QString(), style});
    ASSERT_EQ(frmMenu::instance(), nullptr);
    OpenRecentStyle(2);
    ASSERT_NE(frmMenu::instance(), nullptr);
    EXPECT_EQ(appState().gstrDataFilePath, m_folder + u("書類1.tns"));
    EXPECT_EQ(caption(), u("Tendra　　データ：書類1.tns　　書式：plain.stn"));
    // A new application starts unchanged; taking on the style is what marks the data as changed.
    EXPECT_TRUE(appState().gbDataChanged);
    EXPECT_EQ(recentStyles().path(1), style);
    EXPECT_EQ(treeTexts(frmMenu::instance()->ssTrv[1]), (QStringList{"S1", "S2"}));
}

TEST_F(FileCommands, PaneSheetCommandsNeverLoseASheet)
{
    NewDataFile();
    frmMenu *pane = frmMenu::instance();
    ASSERT_NE(pane, nullptr);
    // Assigning the collection does not tell the pane, so UpdateList must follow. It also makes
    // the first sheet the current one.
    design::gobjDesignSheets() = sheetsNamed({"A", "B", "C"});
    pane->UpdateList();
    EXPECT_EQ(gstrCurrentSheet(), QStringLiteral("A"));
    pane->selectPage(1);
    EXPECT_EQ(pane->ActivTabNo(), 1);

    // Selecting a row sets the current sheet, and the move, rename and delete commands of the pane
    // act on that sheet.
    pane->ssTrv[1]->setCurrentItem(pane->ssTrv[1]->topLevelItem(1));
    EXPECT_EQ(gstrCurrentSheet(), QStringLiteral("B"));
    pane->MoveSheetUp();
    EXPECT_EQ(sheetNames(design::gobjDesignSheets()), (QStringList{"B", "A", "C"}));
    EXPECT_EQ(treeTexts(pane->ssTrv[1]), (QStringList{"B", "A", "C"}));
    // The selection follows the sheet, not the row. Otherwise a second move would take hold of the
    // wrong sheet.
    EXPECT_EQ(pane->ssTrv[1]->currentItem()->text(0), QStringLiteral("B"));
    EXPECT_TRUE(shellState().gbStyleChanged);
    // Lowered by hand so that the next check can tell whether a move without effect raises it
    // again.
    shellState().gbStyleChanged = false;
    pane->MoveSheetUp();  // already first: the order and the style stay as they were
    EXPECT_EQ(sheetNames(design::gobjDesignSheets()), (QStringList{"B", "A", "C"}));
    EXPECT_FALSE(shellState().gbStyleChanged);

    pane->ssTrv[1]->setCurrentItem(pane->ssTrv[1]->topLevelItem(2));
    pane->finishRename(QStringLiteral("a"));  // differs from "A" only in letter case
    EXPECT_EQ(sheetNames(design::gobjDesignSheets()), (QStringList{"B", "A", "C"}));
    EXPECT_EQ(treeTexts(pane->ssTrv[1]), (QStringList{"B", "A", "C"}));
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages()[0].prompt, u("同じ名前のシートが既に存在します。\r別の名前を入力して下さい。"));
    pane->finishRename(u("見積書"));
    EXPECT_EQ(sheetNames(design::gobjDesignSheets()), (QStringList{"B", "A", u("見積書")}));
    EXPECT_EQ(gstrCurrentSheet(), u("見積書"));

    // Scripting new answers also empties the list of shown messages, so index 0 below is the first
    // delete question and not the rename error.
    msgbox::scriptAnswers({msgbox::vbCancel, msgbox::vbOK});
    pane->DeleteSheet();
    EXPECT_EQ(design::gobjDesignSheets().Count(), 3);
    pane->DeleteSheet();
    EXPECT_EQ(sheetNames(design::gobjDesignSheets()), (QStringList{"B", "A"}));
    EXPECT_EQ(msgbox::shownMessages()[0].prompt, u("見積書を削除してよろしいですか？"));
    // After the last row is deleted, the selection goes to the first sheet, so the pane keeps a
    // valid current sheet.
    EXPECT_EQ(pane->ssTrv[1]->currentItem()->text(0), QStringLiteral("B"));
    EXPECT_EQ(gstrCurrentSheet(), QStringLiteral("B"));
}

TEST_F(FileCommands, PaneFollowsTheActiveWindow)
{
    // The pane offers the documents whose windows are registered.
    for (int document = 0; document <= 10; ++document)
        RegisterDocumentWindow(document, [] { return new QWidget; });
    NewDataFile();
    frmMenu *pane = frmMenu::instance();
    design::gobjDesignSheets() = sheetsNamed({u("表紙"), QStringLiteral("Roster")});
    pane->InitlstSheet();
    // Empty factories take the registrations back. The pane keeps its rows, so the selection can
    // be tested without these windows.
    for (int document = 0; document <= 10; ++document)
        RegisterDocumentWindow(document, {});
    EXPECT_EQ(pane->ssTrv[0]->topLevelItemCount(), 11);
    SyncDataList(3);
    EXPECT_EQ(pane->ssTrv[0]->indexOfTopLevelItem(pane->ssTrv[0]->currentItem()), 3);
    SyncDataList(11);  // the roster has no node
    EXPECT_EQ(pane->ssTrv[0]->indexOfTopLevelItem(pane->ssTrv[0]->currentItem()), 3);
    SyncDataList(0);
    EXPECT_EQ(pane->ssTrv[0]->indexOfTopLevelItem(pane->ssTrv[0]->currentItem()), 0);
    // The sheet name is matched without regard to case. An unknown name, tried below, leaves the
    // selection and the current sheet as they are.
    SyncList(QStringLiteral("roster"));
    EXPECT_EQ(pane->ssTrv[1]->currentItem()->text(0), QStringLiteral("Roster"));
    EXPECT_EQ(gstrCurrentSheet(), QStringLiteral("Roster"));
    SyncList(QStringLiteral("none"));
    EXPECT_EQ(gstrCurrentSheet(), QStringLiteral("Roster"));
}

TEST_F(FileCommands, ClosingThePaneAsksAndCancelKeepsIt)
{
    NewDataFile();
    appState().gbDataChanged = true;
    msgbox::scriptAnswers({msgbox::vbCancel});
    // The return value says whether the pane may close. After Cancel it is false and the instance
    // must still be there.
    EXPECT_FALSE(frmMenu::instance()->closePane());
    EXPECT_NE(frmMenu::instance(), nullptr);
    msgbox::scriptAnswers({msgbox::vbNo});
    EXPECT_TRUE(frmMenu::instance()->closePane());
    // Deferred deletion normally waits for the event loop, which is not running here. The event
    // has to be sent by hand before instance() can be empty.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmMenu::instance(), nullptr);
    EXPECT_FALSE(shellState().gbMenuPaneShown);
    EXPECT_EQ(caption(), gstrTitle);
    // Closing also stores the pane's position; any value that is not empty will do, since it
    // depends on the window layout.
    EXPECT_FALSE(ReadRegString(gstrTitle, QStringLiteral("Others"), QStringLiteral("menuleft")).isEmpty());
}

TEST_F(FileCommands, MissingRecentEntriesAreReportedAndKept)
{
    const QString gone = m_folder + QStringLiteral("gone.tns");
    const QString goneStyle = m_folder + QStringLiteral("gone.stn");
    recentFiles().setPaths({gone});
    recentStyles().setPaths({goneStyle});
    OpenRecentFile(1);
    OpenRecentStyle(1);
    // No answers are scripted in this test, yet both messages are recorded.
    ASSERT_EQ(msgbox::shownMessages().size(), 2);
    EXPECT_EQ(msgbox::shownMessages()[0].prompt, u("ﾌｧｲﾙが見つかりません。"));
    EXPECT_EQ(msgbox::shownMessages()[1].prompt, u("ﾌｧｲﾙが見つかりません。"));
    EXPECT_EQ(recentFiles().path(1), gone);
    EXPECT_EQ(recentStyles().path(1), goneStyle);
    // The missing files are noticed before anything is started, so no pane appears.
    EXPECT_EQ(frmMenu::instance(), nullptr);
}

TEST_F(FileCommands, SavingAnOlderStyleOverAnExistingFileAsksFirst)
{
    const QString old = m_folder + QStringLiteral("old.stn");
    writeStyle(old, {QStringLiteral("A")});
    const QByteArray oldBytes = testsupport::readFile(old);
    recentStyles().setPaths({old});
    // With no application open, this also starts one. That explains the data name 書類1.tns in the
    // caption checked later.
    OpenRecentStyle(1);
    ASSERT_TRUE(gbStyleFileOpen());
    design::gobjDesignSheets().Add(std::nullopt, 0, QStringLiteral("B"), QStringLiteral("B"));
    shellState().gbStyleChanged = true;

    // The hook captures this variable by reference, so assigning another path later changes the
    // answer of the installed hook.
    QString target = m_folder + QStringLiteral("new.stn");
    dataDialogHooks().saveFileName = [&](QWidget *, const QString &, const QString &, const QString &) -> QString {
        return target;
    };
    // The function returns a reference, so the flag can be set directly. The style then counts as
    // read from an older format, although writeStyle made the file.
    design::gbStyleFromOldFormat() = true;
    mnuStyleSave_Click();  // a new name: no question
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_FALSE(design::gbStyleFromOldFormat());
    EXPECT_EQ(caption(), u("Tendra　　データ：書類1.tns　　書式：new.stn"));

    // The same command now aims at an existing file, and that alone brings up the question. The
    // flag is raised again because the first save cleared it.
    target = old;
    design::gbStyleFromOldFormat() = true;
    shellState().gbStyleChanged = true;
    msgbox::scriptAnswers({msgbox::vbNo});
    mnuStyleSave_Click();
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages()[0].prompt,
              u("最新の形式で保存します。\r\r保存を行うと、旧バージョンのシステムで開くことができなくなります。\rこのまま続けますか？"));
    EXPECT_EQ(testsupport::readFile(old), oldBytes);
    EXPECT_TRUE(shellState().gbStyleChanged);
}

TEST_F(FileCommands, AFailedOverwriteOfAnOlderStyleWarnsAgainOnTheNextTry)
{
    const QString old = m_folder + QStringLiteral("older.stn");
    writeStyle(old, {QStringLiteral("A")});
    const QByteArray oldBytes = testsupport::readFile(old);
    recentStyles().setPaths({old});
    OpenRecentStyle(1);
    ASSERT_TRUE(gbStyleFileOpen());
    design::gbStyleFromOldFormat() = true;
    // Two names that the file stores alike ("?" for characters CP932 lacks): the write fails.
    design::gobjDesignSheets().Add(std::nullopt, 0, u("한"), u("한"));
    design::gobjDesignSheets().Add(std::nullopt, 0, u("글"), u("글"));
    shellState().gbStyleChanged = true;

    // Yes answers the question about the format and OK closes the error that follows, which makes
    // the two messages counted below.
    msgbox::scriptAnswers({msgbox::vbYes, msgbox::vbOK});
    mnuStyleOverWrite_Click();
    ASSERT_EQ(msgbox::shownMessages().size(), 2);
    EXPECT_EQ(testsupport::readFile(old), oldBytes);
    // The old-format flag must survive a failed write. Were it cleared too early, the next attempt
    // would replace the older file without asking.
    EXPECT_TRUE(design::gbStyleFromOldFormat());
    EXPECT_TRUE(shellState().gbStyleChanged);

    design::gobjDesignSheets().Remove(u("글"));
    msgbox::resetScript();
    msgbox::scriptAnswers({msgbox::vbYes, msgbox::vbOK});
    mnuStyleOverWrite_Click();
    ASSERT_FALSE(msgbox::shownMessages().isEmpty());
    EXPECT_EQ(msgbox::shownMessages()[0].prompt,
              u("最新のファイル形式で上書きします。\r\r上書きすると、旧バージョンのシステムで開くことができなくなります。\rこのまま続けますか？"));
    EXPECT_NE(testsupport::readFile(old), oldBytes);
    EXPECT_FALSE(design::gbStyleFromOldFormat());
    EXPECT_FALSE(shellState().gbStyleChanged);
}

TEST_F(FileCommands, PaneHintAndPages)
{
    RegisterDocumentWindow(11, [] { return new QWidget; });  // the roster's button is offered
    NewDataFile();
    // The factory is needed only while the pane is being built. The button stays, and the hint can
    // be read without opening a window.
    RegisterDocumentWindow(11, {});
    frmMenu *pane = frmMenu::instance();
    // sendEvent delivers at once and takes no ownership, so one event on the stack can serve both
    // buttons.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(pane->cmdSyoku, &enter);
    EXPECT_EQ(pane->lblMsg->text(), u("職員名簿を表示します。"));
    QCoreApplication::sendEvent(pane->cmdTabChange, &enter);
    EXPECT_EQ(pane->lblMsg->text(), u("各種書類の印刷書式の確認や修正、また独自の書類を作成することができます。"));
    pane->cmdTabChange->click();
    EXPECT_EQ(pane->ActivTabNo(), 1);
    // The button names the page it would switch to, not the one that is showing.
    EXPECT_EQ(pane->cmdTabChange->text(), u(" 『書類入力・印刷』に切替 ≫"));
    EXPECT_TRUE(m_main->commandBar().isEnabled(QStringLiteral("IDM_MNUSTYOPEN")));
    pane->cmdTabChange->click();
    EXPECT_EQ(pane->ActivTabNo(), 0);
    EXPECT_EQ(pane->cmdTabChange->text(), u(" 『書式デザイン・独自書式印刷』に切替 ≫"));

    // The hint may start open or closed, so the test does not assume either. It checks that one
    // click changes the symbol and a second brings the first one back.
    const QString opened = pane->rbnCloseHint->text();
    pane->rbnCloseHint->click();
    const QString toggled = pane->rbnCloseHint->text();
    pane->rbnCloseHint->click();
    EXPECT_NE(opened, toggled);
    EXPECT_EQ(pane->rbnCloseHint->text(), opened);
    EXPECT_TRUE(toggled == u("▲") || toggled == u("×"));
}

TEST_F(FileCommands, ClosingTheNameWindowIsACancel)
{
    ASSERT_TRUE(dataDialogHooks().inputName);
    // Closing the window without pressing a button must count as rejection, and the hook reports
    // that as an empty optional instead of an empty name.
    setDialogRunner([](QDialog &dialog) {
        dialog.show();
        dialog.close();
        return dialog.result();
    });
    EXPECT_FALSE(dataDialogHooks().inputName(nullptr, u("ファイル名入力"), u("ファイル名を入力して下さい"), QStringLiteral("a.tns")));
    setDialogRunner([](QDialog &dialog) {
        if (auto *name = qobject_cast<frmInputName *>(&dialog))
            name->cmdOK_Click();
        return dialog.result();
    });
    // OK without an edit returns the proposed name unchanged.
    EXPECT_EQ(dataDialogHooks().inputName(nullptr, u("ファイル名入力"), u("ファイル名を入力して下さい"), QStringLiteral("a.tns")),
              std::optional<QString>(QStringLiteral("a.tns")));
}

TEST_F(FileCommands, AnOlderKindIsListedOpenedAndOverwrittenOnlyAfterTheQuestion)
{
    const vb::Date today = vb::DateSerial(2024, 5, 1);
    const QString path = m_folder + QStringLiteral("old2000.tns");
    const QString path2002 = m_folder + QStringLiteral("old2002.tns");
    {
        // A second application state lives only in this block. The older files are made from it,
        // and the state of the fixture is back once the block ends.
        ScopedApplicationState scoped;
        ResetDocumentData(scoped.state(), today);
        scoped.state().gtCompanyInfo.Names[0] = u("旧形式建設");
        scoped.state().gtCompanyInfo.Kana[0] = u("ｷｭｳｹｲｼｷ");
        scoped.state().gtCompanyInfo.PeriodNo = QStringLiteral("7");
        // Heisei year 15 is 1988 + 15 = 2003, so the list must show this date as 2003/03/31.
        scoped.state().gtCompanyInfo.Dates[1] = u("平成15年3月31日");
        // Copied before the first encoder runs, so both encoders start from the same values even
        // if one changes the state it is given.
        ApplicationState copy = scoped.state();
        const Result<QByteArray> bytes2000 = encodeDataFile2000(scoped.state(), 0, today);
        const Result<QByteArray> bytes2002 = encodeDataFile2002(copy, today);
        ASSERT_TRUE(bytes2000 && bytes2002);
        testsupport::writeFile(path, *bytes2000);
        testsupport::writeFile(path2002, *bytes2002);
    }
    QList<QStringList> rows;
    for (const DataFileEntry &entry : listDataFiles(m_folder))
        rows.append(dataFileRowTexts(entry));
    ASSERT_EQ(rows.size(), 2);
    for (const QStringList &row : rows) {
        EXPECT_EQ(row[3], u("旧形式建設")) << row[0].toStdString();
        // The list shows the reading in half-width, as it was entered, and builds 第7期 from the
        // period number 7.
        EXPECT_EQ(row[4], u("ｷｭｳｹｲｼｷ"));
        EXPECT_EQ(row[5], u("第7期"));
        EXPECT_EQ(row[6], QStringLiteral("2003/03/31"));
    }
    EXPECT_EQ(rows[0][1], u("2000形式"));
    EXPECT_EQ(rows[1][1], u("2002形式"));

    // With this option and no path given, the open command shows the program's own dialog, which
    // the runner then operates.
    gtOptions.OpenDlg = true;
    setDialogRunner([&](QDialog &dialog) {
        auto *open = qobject_cast<frmFileOpen *>(&dialog);
        EXPECT_NE(open, nullptr);
        if (open)
            open->cmdOpen_Click();  // the first row: old2000.tns
        return dialog.result();
    });
    mnuFileOpen_Click(QString(), QString());
    EXPECT_EQ(appState().gstrDataFilePath, path);
    EXPECT_EQ(appState().gtCompanyInfo.Names[0], u("旧形式建設"));
    EXPECT_TRUE(appState().gbDataFromOldFormat);
    // Read after opening, to show that a refused overwrite leaves the file alone and the
    // old-format flag up.
    const QByteArray before = testsupport::readFile(path);
    msgbox::scriptAnswers({msgbox::vbNo});
    mnuFileOverWrite_Click();
    EXPECT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(testsupport::readFile(path), before);
    EXPECT_TRUE(appState().gbDataFromOldFormat);
}

TEST_F(FileCommands, AFileThatIsNoDataFileIsNamedSoWhenBrowsedTo)
{
    // Random bytes under a data file's name: the list leaves the file out, and choosing it
    // through "参照" says what it is instead of blaming a damaged file.
    const QString path = m_folder + QStringLiteral("random.tns");
    ASSERT_TRUE(testsupport::writeFile(path, QByteArray::fromHex("9be1c4077a3f52d8e610aa4c93b27f05")));
    NewDataFile();
    appState().gtCompanyInfo.Names[0] = u("入力中の会社");
    const ApplicationState before = appState();
    gtOptions.OpenDlg = true;
    // Starts at -1, so a runner that was never called is not mistaken for an empty list.
    int listed = -1;
    setDialogRunner([&](QDialog &dialog) {
        auto *open = qobject_cast<frmFileOpen *>(&dialog);
        EXPECT_NE(open, nullptr);
        if (!open)
            return 0;
        listed = open->lvFile->topLevelItemCount();
        // Browsing gets its path from the openFileName hook, which is installed below but before
        // the command runs.
        open->cmdSelectFile_Click();
        return dialog.result();
    });
    dataDialogHooks().openFileName = [&](QWidget *, const QString &, const QString &, const QString &) { return path; };
    mnuFileOpen_Click(QString(), QString());
    EXPECT_EQ(listed, 0);
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages()[0].prompt, path + u("は入札データファイルではありません。"));
    EXPECT_EQ(msgbox::shownMessages()[0].buttons, msgbox::vbExclamation);
    EXPECT_EQ(appState(), before);
}

TEST_F(FileCommands, RecentListsLoadIntoTheCommandBar)
{
    // Places 1 and 3 are written and 2 is not, so loading has to keep the gap: its caption stays
    // "&2 " and the third path does not move up.
    WriteRegString(gstrTitle, QStringLiteral("RecentFile"), QStringLiteral("1"), QStringLiteral("C:\\Data\\会社.tns"));
    WriteRegString(gstrTitle, QStringLiteral("RecentFile"), QStringLiteral("3"), QStringLiteral("/data/b.tns"));
    WriteRegString(gstrTitle, QStringLiteral("RecentStyle"), QStringLiteral("2"), QStringLiteral("/styles/s.stn"));
    EXPECT_TRUE(LoadRecentFiles());
    EXPECT_TRUE(LoadRecentStyles());
    CommandBar &bar = m_main->commandBar();
    EXPECT_EQ(bar.caption(QStringLiteral("IDM_MNUFILERECENT1")), u("&1 C:\\Data\\会社.tns"));
    EXPECT_EQ(bar.caption(QStringLiteral("IDM_MNUFILERECENT2")), QStringLiteral("&2 "));
    EXPECT_EQ(bar.caption(QStringLiteral("IDM_MNUFILERECENT3")), QStringLiteral("&3 /data/b.tns"));
    EXPECT_EQ(bar.caption(QStringLiteral("IDM_MNUSTYRECENT2")), QStringLiteral("&2 /styles/s.stn"));
    // This equals the third path except for case. It goes first, the first path moves to second
    // place, and the empty second place moves to third.
    PushRecentFile(QStringLiteral("/DATA/B.TNS"));
    EXPECT_EQ(bar.caption(QStringLiteral("IDM_MNUFILERECENT1")), QStringLiteral("&1 /DATA/B.TNS"));
    EXPECT_EQ(bar.caption(QStringLiteral("IDM_MNUFILERECENT2")), u("&2 C:\\Data\\会社.tns"));
    EXPECT_EQ(bar.caption(QStringLiteral("IDM_MNUFILERECENT3")), QStringLiteral("&3 "));
    // These settings are not reset by the fixture. Empty values keep them from turning up in a
    // later test that loads the lists.
    for (const char *section : {"RecentFile", "RecentStyle"})
        for (int n = 1; n <= 4; ++n)
            WriteRegString(gstrTitle, QString::fromLatin1(section), QString::number(n), QString());
}

TEST_F(FileCommands, AnUnusableDefaultStyleFallsBackToTheBuiltInOne)
{
    // The file exists but holds no style, so the fallback is tested on unreadable content, not on
    // a missing file.
    testsupport::writeFile(gtOptions.DefStyleFile, "not a style");
    // Two answers are ready for the messages; how many appear is not checked.
    msgbox::scriptAnswers({msgbox::vbOK, msgbox::vbOK});
    OpenDefaultStyle();
    EXPECT_EQ(sheetNames(design::gobjDesignSheets()), design::defaultSheetNames());
    EXPECT_TRUE(design::GetCurrentStyleFile().isEmpty());
    EXPECT_FALSE(gbStyleFileOpen());
    EXPECT_EQ(frmMenu::instance(), nullptr);  // nothing is opened or refreshed
}

// The shipped styles lie in the program's folder; saving one under a new name proposes the
// user's style folder, a user's own style its own place.
TEST_F(FileCommands, StyleSaveAsNeverProposesTheProgramFolder)
{
    QString proposed;
    // The third argument is the proposed path. Returning an empty name cancels the save, so
    // nothing is written and only the proposal is compared.
    dataDialogHooks().saveFileName = [&](QWidget *, const QString &, const QString &proposal, const QString &) {
        proposed = proposal;
        return QString();  // cancelled
    };
    design::SetCurrentStyleFile(util::GetAppFolder() + QStringLiteral("resources/") + u("統一様式.stn"));
    mnuStyleSave_Click();
    // The file name is kept and only the folder changes, here to the test folder that the options
    // were pointed at.
    EXPECT_EQ(proposed, m_folder + u("統一様式.stn"));
    design::SetCurrentStyleFile(m_folder + QStringLiteral("mine.stn"));
    mnuStyleSave_Click();
    EXPECT_EQ(proposed, m_folder + QStringLiteral("mine.stn"));
}
