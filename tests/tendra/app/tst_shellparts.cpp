/*
 * Tests the smaller parts around the main window: large fonts, the agent's data, the update check,
 * help pages, small dialogs, program starts, object repair and command bar input. Dialogs are not
 * run modally: a test sets their widgets, calls the button handler itself and reads the settings
 * or global options that result. Effects outside the program go through replaceable hooks for
 * opening URLs and for registering libraries, and message boxes are recorded for comparison.
 * Settings and globals outlast a single test, so their values carry over to later ones in the same
 * process.
 */
#include "shelltestwindows.h"

#include <MDIMain.h>
#include <basRegDocuMaker.h>
#include <basShell.h>
#include <commandbar.h>
#include <frmAbout.h>
#include <frmDocuMaker.h>
#include <frmInputName.h>
#include <frmSaveMessage.h>
#include <frmTip.h>
#include <frmTipsStyle.h>
#include <basMenuStatus.h>
#include <frmUpdateInterval.h>
#include <mdlChangeSize.h>
#include <mdlHelp.h>
#include <mdlObjectCreate.h>

#include <fintransfilecontrol.h>
#include <mdlUpdate.h>

#include <MdlRegistory.h>
#include <mdlRegControl.h>
#include <apptitle.h>
#include <msgbox.h>
#include <testsupport.h>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

namespace {

// Takes out the script and both hooks when a test ends, also after a failed ASSERT. The hooks
// capture locals of the test by reference and must not be called after it.
struct Reset
{
    ~Reset()
    {
        msgbox::resetScript();
        setUrlOpener(nullptr);
        setObjectLayer(ObjectLayer());
    }
};

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// A window that scales its frame the way the entry windows do.
class ScalingChild final : public QWidget, public ShellChild
{
public:
    // The order matters: scaling can push the right or bottom edge out of the area, so the window
    // is moved back in only after it has its new size.
    void ChangeSize() override
    {
        ScaleWindow(this);
        KeepWindowOnScreen(this);
    }
};

} // namespace

// Pure calculations on rectangles, checked without a window and against a screen size given by the
// test.
TEST(LargeFonts, WindowsAreKeptOnTheScreen)
{
    const QSize screen(1000, 700);
    // A window that fits is moved, not cut: 800 + 300 is 100 past the width of 1000, so x becomes
    // 700, and 600 + 200 is 100 past 700, so y becomes 500. Negative positions become 0.
    const struct { QRect rect, kept; } cases[] = {
        {QRect(-20, -5, 300, 200), QRect(0, 0, 300, 200)},
        {QRect(800, 600, 300, 200), QRect(700, 500, 300, 200)},
        {QRect(100, 100, 300, 200), QRect(100, 100, 300, 200)},
        // Wider than the screen: cut to the screen, starting at its left edge.
        {QRect(50, 10, 1300, 900), QRect(0, 0, 1000, 700)},
    };
    for (const auto &c : cases) {
        const QRect kept = KeptOnScreen(c.rect, screen);
        EXPECT_EQ(kept, c.kept);
        EXPECT_TRUE(QRect(QPoint(0, 0), screen).contains(kept));
    }
    // Scaling limits the size but leaves the position: 800 x 1.3 = 1040 is cut to 1000 and 600 x
    // 1.3 = 780 to 700, while the corner stays at 10, 10. Moving the window inside is the separate
    // step above.
    EXPECT_EQ(ScaledRect(QRect(10, 10, 800, 600), 1.3, screen), QRect(10, 10, 1000, 700));
    EXPECT_EQ(ScaledRect(QRect(10, 10, 100, 100), 1.3, screen), QRect(10, 10, 130, 130));
}

// The same command switches both ways: the mode goes from 0 to 1 and then to 2, not back to 0, and
// the caption names what the next use would do.
TEST(LargeFonts, OnAndOffAgainRestoresTheWindowAndTheTool)
{
    glngFontMode = 0;
    MDIMain window;
    window.resize(1200, 900);
    window.show();
    auto *child = new ScalingChild;
    QMdiSubWindow *sub = window.mdiArea()->addSubWindow(child);
    // Placed far to the right and low down, so that the enlarged window of 520 by 390 would reach
    // x = 1170 and y = 790 and has to be moved.
    sub->setGeometry(650, 400, 400, 300);
    sub->show();
    QFont font = child->font();
    // A fixed size in points gives the later checks a known base: 10 x 1.3 = 13.
    font.setPointSizeF(10);
    child->setFont(font);
    // The limit is the inside of the MDI area, not the whole window, because sub-windows are
    // positioned within it.
    const QSize area = window.mdiArea()->viewport()->size();

    window.DispatchCommand(QStringLiteral("IDM_MNUVIEWFSIZE"));
    EXPECT_EQ(glngFontMode, 1);
    EXPECT_EQ(window.commandBar().caption(QStringLiteral("IDM_MNUVIEWFSIZE")), u("文字縮小(&F)"));
    EXPECT_EQ(sub->size(), QSize(520, 390));
    EXPECT_TRUE(QRect(QPoint(0, 0), area).contains(sub->frameGeometry())) << sub->frameGeometry().x();
    EXPECT_NEAR(child->font().pointSizeF(), 13.0, 0.01);

    window.DispatchCommand(QStringLiteral("IDM_MNUVIEWFSIZE"));
    EXPECT_EQ(glngFontMode, 2);
    EXPECT_EQ(window.commandBar().caption(QStringLiteral("IDM_MNUVIEWFSIZE")), u("文字拡大(&F)"));
    // Only the size is compared, since the enlarged window may have been moved to fit.
    EXPECT_EQ(sub->size(), QSize(400, 300));
    EXPECT_NEAR(child->font().pointSizeF(), 10.0, 0.01);
}

// A round trip through the settings: load with nothing stored, fill, save, empty the global and
// load again.
TEST(AgentInformation, StoredAndReadBack)
{
    gtAgentInfo = AgentInfo();
    basRegDocuMaker::LoadAgentInfo();
    EXPECT_EQ(gtAgentInfo.Address, QString());
    // With nothing stored, the three captions get default texts while the address stays empty.
    EXPECT_EQ(gtAgentInfo.ExtraLineCaptions, (std::array<QString, 3>{u("その他1"), u("その他2"), u("その他3")}));

    gtAgentInfo.PostalCode.Upper = QStringLiteral("100");
    gtAgentInfo.PostalCode.Lower = QStringLiteral("0001");
    gtAgentInfo.Address = u("東京都千代田区千代田１－１");
    gtAgentInfo.OfficeName = u("㈱山田行政書士事務所");
    gtAgentInfo.Phone = {QStringLiteral("03"), QStringLiteral("1234"), QStringLiteral("5678")};
    gtAgentInfo.ExtraLines[2] = QStringLiteral("12345678");
    basRegDocuMaker::SaveAgentInfo();
    // Copied before the global is emptied, so the last comparison is with what was saved and not
    // with itself.
    const AgentInfo saved = gtAgentInfo;

    // All nineteen values are there, under the family's key.
    for (const char *name : {"YubinTNo", "YubinDNo", "Address", "KaisyaName", "SyokuName", "Namae", "TelFNo", "TelMNo",
                             "TelLNo", "FaxFNo", "FaxMNo", "FaxLNo", "Mail", "Other0", "OtherName0", "Other1",
                             "OtherName1", "Other2", "OtherName2"})
        EXPECT_EQ(RegQueryString(settings::HKEY_CURRENT_USER, u("SOFTWARE\\Quen Corporation\\Korvan\\DocuMaker"),
                                 QString::fromLatin1(name)),
                  ReadRegString(kAgentFamily, kAgentSection, QString::fromLatin1(name)))
            << name;
    // A default caption is stored like an entered one. The names count from 0, so OtherName1 holds
    // the second caption.
    EXPECT_EQ(ReadRegString(kAgentFamily, kAgentSection, QStringLiteral("OtherName1")), u("その他2"));

    // Emptied first, so that equal values afterwards can come only from the settings.
    gtAgentInfo = AgentInfo();
    basRegDocuMaker::LoadAgentInfo();
    EXPECT_EQ(gtAgentInfo, saved);
}

TEST(AgentInformation, DialogEmptiesDigitFieldsThatAreNoNumber)
{
    EXPECT_EQ(CheckedDigitsText(QStringLiteral("12a")), QString());
    // The digits stay text: the leading zero of an area code is kept, and 0123 does not become
    // 123.
    EXPECT_EQ(CheckedDigitsText(QStringLiteral("0123")), QStringLiteral("0123"));
    EXPECT_EQ(CheckedDigitsText(QString()), QString());

    gtAgentInfo = AgentInfo();
    gtAgentInfo.Address = QString(40, QLatin1Char('x'));
    // Saved before the dialog is built, because the dialog fills its boxes from the stored values.
    basRegDocuMaker::SaveAgentInfo();
    frmDocuMaker dialog;
    EXPECT_EQ(dialog.txtDocu(2)->text().size(), 40);  // a longer stored value is shown whole
    // Typed past its 36 characters, a name keeps a character outside the Basic Multilingual
    // Plane whole or leaves it out: no half of it is stored.
    QLineEdit *name = dialog.txtDocu(3);
    name->setText(QString(35, QLatin1Char('n')));
    name->setCursorPosition(35);
    // This character takes two UTF-16 units, so 35 + 2 = 37 is one over the limit of 36. Cutting
    // at 36 would leave half of a surrogate pair, so the whole character has to go.
    name->insert(QString::fromUtf8("𠮷"));
    // Emitted by hand so that the handler for typed text runs on the inserted character.
    Q_EMIT name->textEdited(name->text());
    EXPECT_EQ(name->text(), QString(35, QLatin1Char('n')));
    dialog.txtDocu(7)->setText(QStringLiteral("03"));
    dialog.cmdOk_Click();
    // The OK handler writes box 7 to the settings under TelFNo, again with its leading zero.
    EXPECT_EQ(ReadRegString(kAgentFamily, kAgentSection, QStringLiteral("TelFNo")), QStringLiteral("03"));
}

// Follows one schedule through its states: no updater, unreadable date, not yet due, switched off.
// The day is passed in, so the result does not depend on the clock.
TEST(UpdateCheck, ScheduleAndQuestion)
{
    Reset reset;
    const QString section = QStringLiteral("Update");
    const QString updater = QStringLiteral("/opt/tendra/updater");
    const QDate march1(2026, 3, 1);

    // No updater installed: nothing is asked.
    msgbox::scriptAnswers({});
    EXPECT_FALSE(IsUpdateCheckDue(march1, QString()));
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());

    // A stored text that is no date is replaced by today and the question comes at once.
    WriteRegString(gstrTitle, section, QStringLiteral("UpdateCheckDate"), QStringLiteral("someday"));
    msgbox::scriptAnswers({msgbox::vbOK});
    EXPECT_TRUE(IsUpdateCheckDue(march1, updater));
    EXPECT_EQ(msgbox::shownMessages().size(), 1);
    // Asking moves the due date on by the interval: March 1 plus 7 days is March 8.
    EXPECT_EQ(ReadUpdateSchedule().dueDate, QDate(2026, 3, 8));

    msgbox::resetScript();
    msgbox::scriptAnswers({});
    // One day before the due date nothing is asked yet.
    EXPECT_FALSE(IsUpdateCheckDue(QDate(2026, 3, 7), updater));
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());

    // Switched off: never asked.
    WriteRegString(gstrTitle, section, QStringLiteral("UpdateCheck"), QStringLiteral("0"));
    // April 1 is well past the due date of March 8, so only the switch can hold the question back.
    EXPECT_FALSE(IsUpdateCheckDue(QDate(2026, 4, 1), updater));
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
}

TEST(UpdateCheck, IntervalDialog)
{
    // An interval without an entry of its own falls back to the next shorter one: 10 days selects
    // the entry for 7, 2 days the daily one, and 100 days the same as 30. Checking switched off,
    // or an interval of 0, selects entry 0.
    const struct { qint32 check, interval; int entry; } cases[] = {
        {1, 7, 3}, {1, 10, 3}, {1, 1, 1}, {1, 30, 5}, {1, 100, 5}, {0, 7, 0}, {1, 0, 0}, {1, 2, 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IntervalEntryFor(c.check, c.interval), c.entry) << c.check << " " << c.interval;

    const QString section = QStringLiteral("Update");
    // Checking on, whatever an earlier test of this process left in the settings.
    WriteRegString(gstrTitle, section, QStringLiteral("UpdateCheck"), QStringLiteral("1"));
    WriteRegString(gstrTitle, section, QStringLiteral("UpdateInterval"), QStringLiteral("15"));
    WriteRegString(gstrTitle, section, QStringLiteral("UpdateCheckDate"), QStringLiteral("2026/05/01"));
    {
        // The inner block ends the dialog before the schedule is read back. The given day stands
        // for today when a new due date is worked out.
        frmUpdateInterval dialog(nullptr, QDate(2026, 3, 1));
        EXPECT_EQ(dialog.cboInterval()->currentText(), u("15日毎"));
        dialog.cboInterval()->setCurrentIndex(0);  // 確認しない: interval and date stay
        dialog.cmdOK_Click();
        EXPECT_FALSE(dialog.CancelFlag());
    }
    UpdateSchedule schedule = ReadUpdateSchedule();
    EXPECT_EQ(schedule.check, 0);
    // Switching off changes the switch alone, so the interval of 15 days and the old due date are
    // still stored.
    EXPECT_EQ(schedule.interval, 15);
    EXPECT_EQ(schedule.dueDate, QDate(2026, 5, 1));
    {
        frmUpdateInterval dialog(nullptr, QDate(2026, 3, 1));
        // The switch outweighs the stored interval: 15 is still there, but the dialog opens on the
        // entry for no checking.
        EXPECT_EQ(dialog.cboInterval()->currentIndex(), 0);
        dialog.cboInterval()->setCurrentIndex(1);  // 毎日: on again, due tomorrow
        dialog.cmdOK_Click();
    }
    schedule = ReadUpdateSchedule();
    EXPECT_EQ(schedule.check, 1);
    EXPECT_EQ(schedule.interval, 1);
    // The daily entry stores an interval of 1, and the due date counts from the given day: March 1
    // plus 1 is March 2, not May 1 plus 1.
    EXPECT_EQ(schedule.dueDate, QDate(2026, 3, 2));
}

TEST(Help, PagesByContextNumber)
{
    Reset reset;
    msgbox::scriptAnswers({});
    QList<QUrl> opened;
    bool browserThere = true;
    // Records the address before it answers, so an attempt that fails is in the list too.
    // browserThere is captured by reference and can be switched between calls.
    setUrlOpener([&](const QUrl &url) {
        opened << url;
        return browserThere;
    });
    ShowHelpTopic(3001);
    // Zero and negative numbers lead to the contents page without a message, unlike a positive
    // number that has no page.
    ShowHelpTopic(0);
    ShowHelpTopic(-5);
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    ShowHelpTopic(4242);  // no such page: said, nothing opened
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_TRUE(msgbox::shownMessages()[0].prompt.startsWith(u("ヘルプファイルが見つかりません。")));
    EXPECT_TRUE(msgbox::shownMessages()[0].prompt.endsWith(QStringLiteral("4242.htm")));
    ShowHelpContents();
    browserThere = false;  // a desktop without a browser: said too
    ShowHelpContents();
    ASSERT_EQ(msgbox::shownMessages().size(), 2);
    EXPECT_TRUE(msgbox::shownMessages()[1].prompt.startsWith(u("ヘルプを表示できませんでした。")));
    // Five attempts: page 3001, the contents page for 0 and for -5, and the contents page asked
    // for twice, the last time without a browser. 4242 never reached the opener.
    ASSERT_EQ(opened.size(), 5);
    EXPECT_TRUE(opened[0].toLocalFile().endsWith(QStringLiteral("help/3001.htm")));
    EXPECT_TRUE(opened[1].toLocalFile().endsWith(QStringLiteral("help/mokuji.htm")));
    EXPECT_EQ(opened[2], opened[1]);
    EXPECT_EQ(opened[3], opened[1]);
    for (int id = 1000; id <= 1005; ++id)
        EXPECT_FALSE(HelpPagePath(id).isEmpty()) << id;
}

// Without an override the program finds its pages in ../share/tendra/resources beside itself,
// in the build tree as in an installed one (the install test runs this copy there).
TEST(Help, PagesFoundBesideTheProgram)
{
    const QByteArray override = qgetenv("TENDRA_RESOURCE_DIR");
    qunsetenv("TENDRA_RESOURCE_DIR");
    const QString page = HelpPagePath(0);
    // Put back before the first check, because a failing ASSERT would otherwise leave later tests
    // without the resource folder.
    qputenv("TENDRA_RESOURCE_DIR", override);
    ASSERT_FALSE(page.isEmpty());
    const QDir program(QCoreApplication::applicationDirPath());
    // Canonical paths have ".." and symbolic links resolved, so two spellings of the same file
    // compare equal.
    EXPECT_EQ(QFileInfo(page).canonicalFilePath(),
              QFileInfo(program.filePath(QStringLiteral("../share/tendra/resources/help/mokuji.htm"))).canonicalFilePath());
}

// The name is judged after trimming: blanks alone, or nothing but one of the program's data
// extensions, count as empty.
TEST(SmallDialogs, InputNameRefusesEmptyNames)
{
    Reset reset;
    // Only certain extensions count as no name: .tns, .tdt, .tkd and .tdk are refused, while .stn
    // passes as a name of its own.
    const struct { const char *text; bool refused; } cases[] = {
        {"", true}, {"   ", true}, {".tns", true}, {" .tdt ", true}, {".tkd", true}, {".tdk", true},
        {"a.tns", false}, {".stn", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsEmptyFileName(u(c.text)), c.refused) << c.text;

    msgbox::scriptAnswers({});
    frmInputName dialog;
    dialog.setFileName(QStringLiteral(".tns"));
    dialog.cmdOK_Click();
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    // The prompt ends with a full-width space, which is part of the compared text.
    EXPECT_EQ(msgbox::shownMessages()[0].prompt, u("ファイル名を入力して下さい　"));
    EXPECT_EQ(msgbox::shownMessages()[0].title, u("エラー"));
    // The refused OK leaves the dialog usable, so a second try on the same object goes through and
    // returns the trimmed name.
    dialog.textBox()->setText(QStringLiteral("  会社A  "));
    dialog.cmdOK_Click();
    EXPECT_EQ(dialog.FileName(), u("会社A"));
    EXPECT_FALSE(dialog.Canceled());
}

TEST(ShellHelpers, OpenAndRunAndTheirMessages)
{
    Reset reset;
    msgbox::scriptAnswers({});
    // A file that cannot be opened gives 0, and with true as the last argument no message appears.
    EXPECT_EQ(ShellOpen(QStringLiteral("/no/such/file.csv"), nullptr, QString(), QString(), true), 0);
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    // The codes follow the ShellExecute convention of Windows: values above 32 mean success, so 42
    // shows nothing, while 2 means that the file was not found.
    ShowShellError(42);
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    ShowShellError(2);
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages()[0].prompt, u("指定されたファイルが見つかりませんでした。"));
    EXPECT_EQ(msgbox::shownMessages()[0].title, u("システム"));

    QWidget owner;
    EXPECT_FALSE(RunAndWait(QStringLiteral("/no/such/program"), &owner));
    // A program that fails to start must not leave its owner window disabled, or the user could no
    // longer work in it.
    EXPECT_TRUE(owner.isEnabled());

    // A program that runs and ends: the owner is enabled again afterwards.
    EXPECT_TRUE(RunAndWait(QStringLiteral("/bin/true"), &owner));
    EXPECT_TRUE(owner.isEnabled());

    frmAbout about;
    // Only the first two parts of the version are shown, so 8.0.3 reads 8.0.
    EXPECT_EQ(AboutVersionText(QStringLiteral("8.0.3")), u("バージョン　8.0"));
    EXPECT_EQ(about.windowTitle(), u("Tendraのバージョン情報"));
}

TEST(ObjectCreation, RepairsARegistrationOnceAndNamesAMissingFile)
{
    Reset reset;
    msgbox::scriptAnswers({});
    const QString library = testsupport::freshFolder(QStringLiteral("libs")) + QStringLiteral("/libfintrans.so");
    // The content does not matter: creating and registering are played by lambdas, and only the
    // presence of the file counts.
    ASSERT_TRUE(testsupport::writeFile(library, QByteArray("not really a library")));
    // The one state the lambdas share: registering sets it, unregistering clears it, and create
    // returns an object only while it is true.
    bool registered = true;
    QStringList runs;
    // The three functions in order answer whether an object is registered, register a library and
    // unregister it. The last two log their calls.
    setObjectLayer(ObjectLayer{
        [&](const QString &) { return registered; },
        [&](const QString &path) {
            runs << QStringLiteral("register ") + path;
            registered = true;
            return true;
        },
        [&](const QString &path) {
            runs << QStringLiteral("unregister ") + path;
            registered = false;
            return true;
        }});
    auto create = [&]() -> std::shared_ptr<int> { return registered ? std::make_shared<int>(1) : nullptr; };

    // Registered: created at once, no registration run.
    EXPECT_TRUE(CreateObjectRepair(kFintransProgId, library, create));
    EXPECT_TRUE(runs.isEmpty());

    // Registration lost, file present: unregister, register, created without a message.
    registered = false;
    EXPECT_TRUE(CreateObjectRepair(kFintransProgId, library, create));
    // The order is part of the repair: the old entry is removed first and the new one written
    // last. The other way round would end unregistered, and the second attempt to create would
    // fail too.
    EXPECT_EQ(runs, (QStringList{QStringLiteral("unregister ") + library, QStringLiteral("register ") + library}));
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());

    // File missing: nothing run, the message names the file, nothing created.
    registered = false;
    runs.clear();
    // A missing file ends the repair before anything is unregistered, so the record of runs stays
    // empty.
    EXPECT_FALSE(CreateObjectRepair(kFintransProgId, QStringLiteral("/nowhere/libfintrans.so"), create));
    EXPECT_TRUE(runs.isEmpty());
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    // The message gives the file name alone, without its folder.
    EXPECT_EQ(msgbox::shownMessages()[0].prompt,
              u("このアプリケーションを正常に動作させるために必要なファイル 'libfintrans.so' が見つからないか登録されていません。"
                "\r\nアプリケーションを再インストールして下さい。"));
}

// Sets no object layer of its own, so the default layer and the built converter library are used
// here instead of lambdas.
TEST(ObjectCreation, TheConverterLibraryIsCreatedThroughTheObjectLayer)
{
    Reset reset;
    msgbox::scriptAnswers({});
    // Checked first so that a missing library fails with its path and not merely as an object that
    // was not created.
    ASSERT_TRUE(QFileInfo::exists(FintransServerPath())) << FintransServerPath().toStdString();
    EXPECT_TRUE(CreateFintransFileControl());
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
}

TEST(SmallDialogs, TipsAndSaveMessageSwitchThemselvesOff)
{
    Reset reset;
    gtOptions.SaveMessage = true;
    {
        frmSaveMessage dialog;
        // In this dialog a tick means do not show again, so ticking it clears the SaveMessage
        // option.
        dialog.checkBox()->setChecked(true);
        dialog.cmdOK_Click();
    }
    EXPECT_FALSE(gtOptions.SaveMessage);
    ShowSaveMessage(nullptr, QStringLiteral("saved"));  // switched off: returns at once, shows nothing

    gtOptions.EasySprflg = true;
    {
        frmTip tip;
        // The tick has the opposite sense here: it stands for showing the tip, starts set, and has
        // to be removed to switch the tip off.
        EXPECT_TRUE(tip.checkBox()->isChecked());
        tip.checkBox()->setChecked(false);
        tip.cmdOK_Click();
    }
    EXPECT_FALSE(gtOptions.EasySprflg);

    // A stored "1" suppresses the style tip: nothing modal comes up.
    WriteRegString(gstrTitle, QStringLiteral("Options"), QStringLiteral("TipsStyleFile"), QStringLiteral("1"));
    // A modal dialog would wait for a user and hang the test, so returning at all is the check.
    ShowStyleTip(nullptr);
    frmTipsStyle tip;
    // The form starts unticked although "1" is stored, and its value follows the box at once,
    // without OK.
    EXPECT_EQ(tip.InvisibleMessage(), 0);
    tip.checkBox()->setChecked(true);
    EXPECT_EQ(tip.InvisibleMessage(), 1);
}

TEST(CommandBarKeys, OnlyNumbersPassIntoTheBoxes)
{
    // Besides digits, the point, the percent sign and the minus sign pass, as does 8, the
    // backspace, without which nothing could be deleted. Enter (13) and the full-width digit are
    // refused.
    const struct { char16_t c; bool passes; } cases[] = {
        {u'0', true}, {u'9', true}, {u'.', true}, {u'%', true}, {u'-', true}, {8, true},
        {u'a', false}, {u'Z', false}, {u' ', false}, {13, false}, {u'+', false}, {u'１', false},
    };
    // The character code is printed on failure, since some of these keys have no visible form.
    for (const auto &c : cases)
        EXPECT_EQ(FilterToolKey(QChar(c.c)), c.passes) << int(c.c);
}

TEST(CommandBarKeys, EditCommandsOfGridWindowsAndPasteNeedsText)
{
    MDIMain window;
    CommandBar &bar = window.commandBar();
    // Emptied first, because the clipboard is shared and may hold text from elsewhere.
    QGuiApplication::clipboard()->setText(QString());
    EnableEditCommands(bar, true);
    EXPECT_TRUE(bar.isEnabled(QStringLiteral("IDM_MNUEDITCUT")));
    EXPECT_TRUE(bar.isEnabled(QStringLiteral("IDM_MNUEDITDEL")));
    EXPECT_FALSE(bar.isEnabled(QStringLiteral("IDM_MNUEDITPASTE")));
    QGuiApplication::clipboard()->setText(QStringLiteral("text"));
    // Called again because the paste command takes its state from the clipboard at the time of the
    // call.
    EnableEditCommands(bar, true);
    EXPECT_TRUE(bar.isEnabled(QStringLiteral("IDM_MNUEDITPASTE")));
    EnableEditCommands(bar, false);
    // Switching off outweighs the clipboard, which still holds text, and takes the whole edit menu
    // with it.
    EXPECT_FALSE(bar.isEnabled(QStringLiteral("IDM_MNUEDITPASTE")));
    EXPECT_FALSE(bar.isEnabled(QStringLiteral("IDM_MNUEDIT")));
}

TEST(ShellHelpers, RegistryValueOfTheAboutWindow)
{
    // Starts with a text, so the check after the failed read shows that the output is emptied and
    // not left as it was.
    QString value = QStringLiteral("old");
    EXPECT_FALSE(frmAbout::GetKeyValue(settings::HKEY_LOCAL_MACHINE, u("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                                       QStringLiteral("PATH"), value));
    EXPECT_TRUE(value.isEmpty());
    WriteRegString(gstrTitle, QStringLiteral("Others"), QStringLiteral("Probe"), QStringLiteral("v"));
    // Written by title and section but read by the full key path, which ties the two ways of
    // naming a setting together.
    EXPECT_TRUE(frmAbout::GetKeyValue(settings::HKEY_CURRENT_USER, u("SOFTWARE\\Quen Corporation\\Tendra\\Others"),
                                      QStringLiteral("Probe"), value));
    EXPECT_EQ(value, QStringLiteral("v"));
}

TEST(UpdateCheck, ADownloadedInstallerIsNeverStarted)
{
    Reset reset;
    msgbox::scriptAnswers({});
    const QString base = testsupport::freshFolder(QStringLiteral("updater"));
    // Ends with a slash because file names are appended to it directly.
    const QString folder = base + QStringLiteral("/update/");
    const QString marker = base + QStringLiteral("/installer-ran");
    // The updater leaves an installer behind that would leave a mark if anything ran it.
    const QString updater = base + QStringLiteral("/updater");
    // The arg call puts the marker path in place of %1, while $1 stays for the shell as the
    // updater's first argument, the folder. The script thus writes a second script, setup.sh, into
    // that folder.
    ASSERT_TRUE(testsupport::writeFile(updater, QStringLiteral("#!/bin/sh\nprintf '#!/bin/sh\\ntouch %1\\n' > \"$1/setup.sh\"\n"
                                                               "chmod +x \"$1/setup.sh\"\n")
                                                    .arg(marker)
                                                    .toUtf8()));
    // A script needs the execute permission before it can be started as a program.
    QFile::setPermissions(updater, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_FALSE(RunUpdater(nullptr, updater, folder));
    // Proves that the updater did run and that the folder was there. Without this, the missing
    // marker below would say nothing.
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("setup.sh")));
    EXPECT_FALSE(QFileInfo::exists(marker));
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    // The user is told where the download lies, in the separators of the platform.
    EXPECT_TRUE(msgbox::shownMessages()[0].prompt.contains(QDir::toNativeSeparators(folder)));

    // No updater: nothing runs and nothing is said.
    EXPECT_FALSE(RunUpdater(nullptr, QString(), folder));
    // Still the one message from the first run, so the second call added none.
    EXPECT_EQ(msgbox::shownMessages().size(), 1);
}
