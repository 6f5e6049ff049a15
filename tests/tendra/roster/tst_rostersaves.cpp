// The roster's saves (the roster CSV, the position titles, the special-input sheet) refused by
// the system: each says which file and why in the program's own words, and the previous file
// stays whole. A read-only folder and a full disk are stood in for through the safe save, so
// that the test holds also where it runs as root.

#include <applicationstate.h>
#include <basCSVFileIO.h>
#include <mdlMaster.h>
#include <msgbox.h>
#include <safesave.h>
#include <spreadfile.h>
#include <savefaults.h>
#include <testsupport.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// The message a refused save shows, or the failure it returns; empty when it saved.
QString lastMessage()
{
    const auto shown = msgbox::shownMessages();
    return shown.isEmpty() ? QString() : shown.last().prompt;
}

} // namespace

TEST(RosterSaves, EverySaveTheSystemRefusesNamesTheFileAndTheReasonAndKeepsTheOldFile)
{
    ScopedApplicationState scoped;
    qputenv("TENDRA_RESOURCE_DIR", testsupport::freshFolder(QStringLiteral("shipped")).toUtf8());
    const QString folder = testsupport::freshFolder(QStringLiteral("rostersaves"));
    SpreadSheetFile sheet;
    sheet.options = SpreadOptions{10, 5, 1};
    sheet.cells.reset(5, 10);
    sheet.cells.setText(0, 0, u("㈱国交建設"));
    const QString work = testsupport::freshFolder(QStringLiteral("rostersaves-work")) + u("/work.spr");
    ASSERT_TRUE(writeSpreadFile(work, sheet));
    positionTitles().gstrPositionTitles = {u("社長")};

    const struct
    {
        const char *what;
        QString path;
        std::function<QString(const QString &)> save;
    } saves[] = {
        {"the roster CSV", folder + u("/職員名簿.csv"),
         [](const QString &path) { return basCSVFileIO::WriteRosterCsv(path, true) ? QString() : lastMessage(); }},
        {"the position titles", mdlMaster::syokuMasterWritePath(),
         [](const QString &) { return mdlMaster::SaveSyokuMaster() ? QString() : lastMessage(); }},
        {"the special-input sheet", folder + u("/シート.spr"),
         [&sheet](const QString &path) {
             const Result<> saved = writeSpreadFile(path, sheet);
             return saved ? QString() : saved.error();
         }},
        {"the special-input sheet saved from its working file", folder + u("/保存先.spr"),
         [&work](const QString &path) {
             const Result<QString> saved = copySpreadFile(work, path);
             return saved ? QString() : saved.error();
         }},
    };
    const auto &faults = testsupport::kSaveFaults;
    for (const auto &s : saves) {
        QDir().mkpath(QFileInfo(s.path).absolutePath());
        for (const auto &f : faults) {
            const std::string label = std::string(s.what) + ", " + f.what;
            QFile::remove(s.path);
            ASSERT_TRUE(testsupport::writeFile(s.path, "previous")) << label;
            if (f.errnum == 0) {
                ASSERT_TRUE(QFile::setPermissions(s.path, QFile::ReadOwner | QFile::ReadGroup)) << label;
            }
            msgbox::scriptAnswers({});
            util::failSavesAt(f.step, f.errnum);
            const QString said = s.save(s.path);
            util::failSavesAt(f.step, 0);
            QFile::setPermissions(s.path, QFile::ReadOwner | QFile::WriteOwner);
            EXPECT_EQ(said, u("ファイルを保存できませんでした。元のファイルはそのまま残っています。\r\n\r\nファイル：") + s.path
                                + u("\r\n理由：") + u(f.reason))
                << label;
            EXPECT_EQ(testsupport::readFile(s.path), QByteArray("previous")) << label;
            // Nothing of the failed save is left beside the file.
            const QStringList beside = QFileInfo(s.path).absoluteDir().entryList(QDir::Files | QDir::Hidden);
            EXPECT_FALSE(beside.join(u("|")).contains(u("tendra-save"))) << label;
        }
        // Once the system lets it, the same save goes through.
        msgbox::scriptAnswers({});
        EXPECT_EQ(s.save(s.path), QString()) << s.what;
        EXPECT_NE(testsupport::readFile(s.path), QByteArray("previous")) << s.what;
        QFile::remove(s.path);
    }
    msgbox::resetScript();
    qputenv("TENDRA_RESOURCE_DIR", testsupport::resourceFolder().toUtf8());
}
