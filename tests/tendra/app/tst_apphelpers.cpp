/*
 * Checks the small helpers around the shell: path roots and drives, the byte-length and printer
 * checks with their warnings, and the registration of the data file type. The warning tests start
 * a message script, call the helper, read the recorded messages and reset the script at the end.
 * Where a result depends on the machine, only its form or a lower bound is tested.
 */
#include <basDriveInfo.h>
#include <commonchecks.h>
#include <mdlmainutil.h>

#include <msgbox.h>
#include <testsupport.h>

#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST(DriveInfo, PathRoots)
{
    // A drive letter has a root only when it stands alone or a backslash follows, so "C:x" gives
    // nothing. A share's root is its server and share name without a closing backslash, and "c:"
    // keeps its small letter.
    const struct { const char *path, *root; } cases[] = {
        {"c:", "c:"},
        {"C:\\Data\\a.tns", "C:\\"},
        {"C:x", ""},
        {"C:xy", ""},
        {"1:\\Data", ""},
        {"   ", ""},
        {"", ""},
        {"Data\\a.tns", ""},
        {"\\\\srv\\share\\dir\\a.tns", "\\\\srv\\share"},
        {"\\\\srv\\share", "\\\\srv\\share"},
        {"\\\\srv", "\\\\srv"},
        {"/", "/"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(basDriveInfo::GetPathRoot(u(c.path)), u(c.root)) << c.path;
    // The file does not exist, yet a root must be found. Which mount point holds the home folder
    // varies, so only the slashes at both ends are checked; a plain "/" meets both.
    const QString root = basDriveInfo::GetPathRoot(testsupport::homeFolder() + QStringLiteral("/missing/file"));
    EXPECT_TRUE(root.startsWith(u'/') && root.endsWith(u'/')) << root.toStdString();
}

TEST(DriveInfo, DrivesAreMountPoints)
{
    const QStringList drives = basDriveInfo::ListDrives();
    EXPECT_TRUE(drives.contains(QStringLiteral("/")));
    for (const QString &drive : drives)
        EXPECT_TRUE(drive.endsWith(u'/')) << drive.toStdString();
    EXPECT_TRUE(basDriveInfo::IsDriveReady(QStringLiteral("/")));
    EXPECT_FALSE(basDriveInfo::IsDriveReady(QStringLiteral("C:\\")));
    // Kind 1 is the answer for a path that is no drive here, as the next two checks show; the
    // root's real kind depends on the machine.
    EXPECT_GE(basDriveInfo::GetDriveKind(QStringLiteral("/")), 2);
    EXPECT_EQ(basDriveInfo::GetDriveKind(QStringLiteral("C:\\")), 1);
    EXPECT_EQ(basDriveInfo::GetDriveKind(QStringLiteral("/no/such/folder")), 1);
}

TEST(CommonChecks, ByteLengthWarnsWithTheLimit)
{
    msgbox::scriptAnswers({});
    EXPECT_TRUE(CheckByteLength(QStringLiteral("abcd"), 4));
    // In UTF-8 these two characters take 6 bytes, so a count of the encoded text would fail here.
    // The limit itself is still allowed.
    EXPECT_TRUE(CheckByteLength(u("株式"), 4)); // full-width: 2 bytes each
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());

    // 2 + 2 + 1 = 5 bytes, one over the limit.
    EXPECT_FALSE(CheckByteLength(u("株式a"), 4));
    const QList<msgbox::Shown> shown = msgbox::shownMessages();
    // Stops the test here if no message came, since at(0) needs an entry.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.at(0).prompt, u("文字数が多すぎます。\n文字数は4バイト以下にして下さい。"));
    EXPECT_EQ(shown.at(0).buttons, msgbox::vbExclamation);
    EXPECT_EQ(shown.at(0).title, u("エラー"));
    msgbox::resetScript();
}

TEST(CommonChecks, PrinterPresence)
{
    msgbox::scriptAnswers({});
    // The answer follows the machine's printers; without one, the warning comes with False.
    if (CheckPrinterExists()) {
        EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    } else {
        ASSERT_EQ(msgbox::shownMessages().size(), 1);
        EXPECT_EQ(msgbox::shownMessages().at(0).prompt,
                  u("使用可能なプリンタがありません。\n\nプリンタを追加してから、再度実行して下さい。\n"));
        EXPECT_EQ(msgbox::shownMessages().at(0).buttons, msgbox::vbExclamation);
        EXPECT_EQ(msgbox::shownMessages().at(0).title, u("プリンタ エラー"));
    }
    msgbox::resetScript();
}

TEST(MainModule, RegistersTheDataFileType)
{
    // The folder is joined to "Graphics/Icons/TnsIcon.ico" below with nothing between, so it has
    // to end in its own slash.
    EXPECT_EQ(MdlMain::GetAppPath(), MdlMain::GetAppFolder());
    MdlMain::RegisterFileType(QStringLiteral("Tendra"));
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Read only after RegisterFileType has run, from the user's own data folder.
    const QString mime = QString::fromUtf8(testsupport::readFile(data + QStringLiteral("/mime/packages/tnsFile.xml")));
    EXPECT_TRUE(mime.contains(u("<comment>Tendraファイル</comment>")));
    EXPECT_TRUE(mime.contains(QStringLiteral("<glob pattern=\"*.tns\"/>")));
    const QString desktop = QString::fromUtf8(testsupport::readFile(data + QStringLiteral("/applications/tnsFile.desktop")));
    EXPECT_TRUE(desktop.contains(QStringLiteral("MimeType=application/x-tendra-tns;")));
    // %f is where the desktop puts the path of the opened file; the line break after it shows that
    // it closes its line.
    EXPECT_TRUE(desktop.contains(QStringLiteral(" %f\n")));
    EXPECT_TRUE(desktop.contains(MdlMain::GetAppFolder() + QStringLiteral("Graphics/Icons/TnsIcon.ico")));
}
