/*
 * Checks what the start-up code settles before the main window is used: the file path taken from
 * the command line, the lock file that allows one instance at a time, the screen size warning, the
 * default style of the first run and the mapping of Windows version numbers to codes. The
 * functions work on state shared by the whole process, such as gtOptions, the registry values and
 * the scripted message boxes, so a test puts that state in place before the call and then compares
 * what was left or shown.
 */
#include <mdlStartup.h>
#include <mdlWinVer.h>

#include <MdlRegistory.h>
#include <mdlRegControl.h>
#include <apptitle.h>
#include <msgbox.h>
#include <stylefile.h>
#include <testsupport.h>

#include <QDir>
#include <QApplication>
#include <QLockFile>

#include <gtest/gtest.h>

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST(Startup, CommandLineTable)
{
    // In the fourth case the leading blanks also form " /" with the path itself. They must not
    // count as the start of a switch, or the result would be empty.
    const struct { const char *line, *path; } cases[] = {
        {"", ""},
        {"   ", ""},
        {"/data/a.tns", "/data/a.tns"},
        {"  /data/a.tns  ", "/data/a.tns"},
        {"/data/a.tns /s", "/data/a.tns"},
        {"\"/data/my files/a.tns\" /s", "/data/my files/a.tns"},
        {"\"/data/x /y/a.tns\"", "/data/x /y/a.tns"},  // " /" inside the quotes does not cut
        {"\"/data/a.tns\"", "/data/a.tns"},
        {"C:\\Data\\a.tns /nologo", "C:\\Data\\a.tns"},
        {"\"unterminated /s", "unterminated"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ParseCommandLine(u(c.line)), u(c.path)) << c.line;

    // Arguments with blanks are quoted, so the path survives the round trip.
    EXPECT_EQ(ParseCommandLine(BuildCommandLine({u("/data/my files/a.tns"), u("/s")})), u("/data/my files/a.tns"));
}

TEST(Startup, SecondInstanceIsRefused)
{
    const QString lock = testsupport::freshFolder(QStringLiteral("run")) + QStringLiteral("/Tendra.lock");
    SingleInstance first(lock);
    ASSERT_TRUE(first.isFirst());
    {
        // The inner block ends the refused instance while the first one still holds the lock.
        SingleInstance second(lock);
        EXPECT_FALSE(second.isFirst());
    }
    EXPECT_EQ(SecondInstanceMessage(),
              u("Tendraが既に起動しています。\r\n起動中のTendraをいったん終了してから再度起動し直してください。"));
}

TEST(Startup, TheLockIsFreeAgainAfterTheFirstInstanceEnds)
{
    const QString lock = testsupport::freshFolder(QStringLiteral("run2")) + QStringLiteral("/Tendra.lock");
    {
        // Leaving this block destroys the first instance, and its destructor has to free the lock
        // for the next one to be accepted.
        SingleInstance first(lock);
        ASSERT_TRUE(first.isFirst());
    }
    SingleInstance next(lock);
    EXPECT_TRUE(next.isFirst());
}

TEST(Startup, ScreenSizeCheck)
{
    // The limits are inclusive: 1024 x 768 passes, and one pixel less in either direction gives
    // the warning.
    EXPECT_FALSE(IsScreenBelowRecommended(QSize(1024, 768)));
    EXPECT_TRUE(IsScreenBelowRecommended(QSize(1023, 768)));
    EXPECT_TRUE(IsScreenBelowRecommended(QSize(1024, 767)));
    // The warning sends the clerk to this desktop's display settings, not to a Windows dialog.
    EXPECT_TRUE(SmallScreenMessage().endsWith(u("デスクトップのディスプレイ設定にて解像度の設定をご確認ください。　")));
    EXPECT_FALSE(SmallScreenMessage().contains(u("Windows")));
}

TEST(Startup, FirstRunSetsTheDefaultStyleOnce)
{
    gtOptions.DefStyleFile.clear();
    ApplyFirstRun();
    const QString expected = design::shippedResourceFolder() + u("/統一様式.stn");
    EXPECT_EQ(QDir::cleanPath(gtOptions.DefStyleFile), QDir::cleanPath(expected));
    EXPECT_EQ(ReadRegString(gstrTitle, QStringLiteral("Options"), QStringLiteral("E2007FirstRun")), QStringLiteral("1"));

    // Later runs leave the chosen default alone.
    WriteRegString(gstrTitle, QStringLiteral("Options"), QStringLiteral("DefStyleFile"), QStringLiteral("/mine.stn"));
    // The stored value and the one in memory are both set, so the second ApplyFirstRun meets a
    // finished first run with a path already chosen.
    gtOptions.DefStyleFile = QStringLiteral("/mine.stn");
    ApplyFirstRun();
    EXPECT_EQ(gtOptions.DefStyleFile, QStringLiteral("/mine.stn"));
}

TEST(Startup, WindowsVersionCodes)
{
    // Unknown versions fall back by platform: 4.50 on platform 1 gives 0, while 5.3 and 10.0 on
    // platform 2 give 9999.
    const struct { qint32 platform, major, minor, code; } cases[] = {
        {0, 3, 1, 0},  {1, 4, 0, 1},  {1, 4, 10, 2}, {1, 4, 90, 3}, {1, 4, 50, 0}, {2, 3, 51, 4},
        {2, 4, 0, 5},  {2, 5, 0, 6},  {2, 5, 1, 7},  {2, 5, 2, 8},  {2, 5, 3, 9999}, {2, 6, 0, 9},
        {2, 10, 0, 9999},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WindowsVersionCodeOf(c.platform, c.major, c.minor), c.code) << c.platform << c.major << c.minor;
    // In the table above, codes over 3 come from platform 2 alone.
    EXPECT_GT(GetWindowsVersionCode(), 3);
}

TEST(Startup, MainRefusesASecondInstanceBeforeReadingAnything)
{
    // Main tries the same default path, so holding it here makes Main the second instance. If
    // another process held the lock already, the assertion would end the test at once.
    SingleInstance running(SingleInstance::defaultLockPath());
    ASSERT_TRUE(running.isFirst());
    // Starting from default options makes the comparison after Main meaningful: settings loaded
    // with other values would show up as a difference.
    gtOptions = AppOptions();
    msgbox::scriptAnswers({});
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(Main(*app, StartupOptions{0}), 0);
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages()[0].prompt, SecondInstanceMessage());
    EXPECT_EQ(msgbox::shownMessages()[0].buttons, msgbox::vbInformation);
    EXPECT_EQ(msgbox::shownMessages()[0].title, QStringLiteral("Tendra"));
    EXPECT_EQ(gtOptions, AppOptions());  // no settings were read
    msgbox::resetScript();
}

TEST(Startup, AMissingCommandLineFileIsReportedAndStartUpGoesOn)
{
    const QString existing = testsupport::freshFolder(QStringLiteral("cmd")) + u("/会社 A.tns");
    ASSERT_TRUE(testsupport::writeFile(existing, QByteArray("x")));
    msgbox::scriptAnswers({});
    // The name holds a blank, so only the quotes keep the path whole; the switch after them is
    // dropped.
    EXPECT_EQ(CommandLineDataFile(u("\"") + existing + u("\" /s")), existing);
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    EXPECT_EQ(CommandLineDataFile(u("/nowhere/a.tns /s")), QString());
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages()[0].prompt, u("ﾌｧｲﾙが見つかりません。\r\n/nowhere/a.tns"));
    // An empty command line is no error: it gives an empty path like the missing file does, but
    // the message count stays at 1.
    EXPECT_EQ(CommandLineDataFile(QString()), QString());
    EXPECT_EQ(msgbox::shownMessages().size(), 1);
    msgbox::resetScript();
}
