/*
 * Checks the Store that keeps texts by section and name in one INI file per maker and application.
 * Most tests start from a deleted file, write through one store and read back through it or
 * through a second one on the same names. Some go round the store and touch the file itself, to
 * plant hand-written content, to block the folder, or to see what has really been written while a
 * WriteBatch is open.
 */
#include "settingsstore.h"

#include "testsupport.h"

#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

using settings::Store;

namespace {

// Gives a store whose file is gone, so values of an earlier run can't satisfy a test. The callers
// each pass a different application name and so don't share a file.
Store freshStore(const QString &application)
{
    Store store(QStringLiteral("Test Maker"), application);
    QFile::remove(store.filePath());
    return store;
}

} // namespace

TEST(SettingsStore, FileLiesBelowTheUsersConfigFolder)
{
    // The maker becomes a folder and the application the file name, with .ini added; blanks in the
    // maker's name are kept.
    const Store store(QStringLiteral("Quen Corporation"), QStringLiteral("Tendra"));
    EXPECT_EQ(store.filePath(), testsupport::homeFolder() + QStringLiteral("/config/Quen Corporation/Tendra.ini"));
}

TEST(SettingsStore, TextsSurviveExactly)
{
    // Everything INI or QSettings could take apart: separators, comments, quotes, escapes,
    // blanks at either end, QSettings' own markers, Booleans, Japanese and half-width katakana.
    const char *const texts[] = {
        "True", "False", "a,b", "a, b,", ",", "x=y", "=", ";comment", "#hash", "\"quoted\"", "'single'",
        "back\\slash", "C:\\Program Files\\Korvan\\", "\\\\server\\share", "  leading", "trailing  ", " ",
        "@Variant(\\0\\0\\0\\x7f)", "@String(x)", "@Invalid()", "@", "tab\there", "line\nbreak", "cr\rhere",
        "[Options]", "統一様式.stn", "C:\\Users\\山田\\Korvanデータ\\", "ﾌｧｲﾙ名、ﾃﾞｨﾚｸﾄﾘ", "㈱①～", "283.5",
        "1,2,3,4", "%U3042", "%41",
    };
    // Each text is written under its own name, v0, v1 and so on, so one text that breaks the
    // file's syntax would also show up as damage to its neighbours.
    Store store = freshStore(QStringLiteral("Texts"));
    int index = 0;
    for (const char *text : texts)
        ASSERT_TRUE(store.write(QStringLiteral("Options"), QStringLiteral("v%1").arg(index++), QString::fromUtf8(text)));
    // A second store reads the file afresh.
    const Store again(QStringLiteral("Test Maker"), QStringLiteral("Texts"));
    // Starts again from 0 so that each text is compared with the name it was written under.
    index = 0;
    for (const char *text : texts)
        EXPECT_EQ(again.read(QStringLiteral("Options"), QStringLiteral("v%1").arg(index++)), QString::fromUtf8(text)) << text;
}

TEST(SettingsStore, JapaneseNamesAndSections)
{
    Store store(QStringLiteral("Test Maker"), QStringLiteral("Pellix ライト"));
    QFile::remove(store.filePath());
    ASSERT_TRUE(store.write(QStringLiteral("職員名簿"), QStringLiteral("列幅"), QStringLiteral("1,2")));
    // QSettings' INI format uses [General] for keys that have no group, so a real section of that
    // name is a special case and has to read back like the others.
    ASSERT_TRUE(store.write(QStringLiteral("General"), QStringLiteral("x"), QStringLiteral("general")));
    EXPECT_EQ(store.read(QStringLiteral("職員名簿"), QStringLiteral("列幅")), QStringLiteral("1,2"));
    EXPECT_EQ(store.read(QStringLiteral("General"), QStringLiteral("x")), QStringLiteral("general"));
    EXPECT_TRUE(store.filePath().endsWith(QStringLiteral("/Pellix ライト.ini")));
    EXPECT_TRUE(QFile::exists(store.filePath()));
}

TEST(SettingsStore, MissingValueGivesTheDefault)
{
    Store store = freshStore(QStringLiteral("Defaults"));
    EXPECT_EQ(store.read(QStringLiteral("Options"), QStringLiteral("None"), QStringLiteral("dflt")), QStringLiteral("dflt"));
    EXPECT_FALSE(store.contains(QStringLiteral("Options"), QStringLiteral("None")));
    // A stored empty text is a value: the store gives it back; the registry routines above
    // decide that empty counts as missing.
    ASSERT_TRUE(store.write(QStringLiteral("Options"), QStringLiteral("Empty"), QString()));
    // contains() is what tells a stored empty text from a missing one; the read below gives the
    // empty text although a default is offered.
    EXPECT_TRUE(store.contains(QStringLiteral("Options"), QStringLiteral("Empty")));
    EXPECT_EQ(store.read(QStringLiteral("Options"), QStringLiteral("Empty"), QStringLiteral("dflt")), QString());
}

TEST(SettingsStore, NamesAndSectionsIgnoreLetterCase)
{
    Store store = freshStore(QStringLiteral("Case"));
    ASSERT_TRUE(store.write(QStringLiteral("Others"), QStringLiteral("menuLeft"), QStringLiteral("1")));
    EXPECT_EQ(store.read(QStringLiteral("OTHERS"), QStringLiteral("MENULEFT")), QStringLiteral("1"));
    // Writes over the first value instead of adding a second: names() still lists one entry, in
    // the spelling of the first write, and it now reads "2".
    ASSERT_TRUE(store.write(QStringLiteral("others"), QStringLiteral("menuleft"), QStringLiteral("2")));
    EXPECT_EQ(store.names(QStringLiteral("Others")), QStringList{QStringLiteral("menuLeft")});
    EXPECT_EQ(store.read(QStringLiteral("Others"), QStringLiteral("menuLeft")), QStringLiteral("2"));
}

TEST(SettingsStore, RemovesValuesAndSections)
{
    Store store = freshStore(QStringLiteral("Remove"));
    ASSERT_TRUE(store.write(QStringLiteral("RecentFile"), QStringLiteral("1"), QStringLiteral("a.tns")));
    ASSERT_TRUE(store.write(QStringLiteral("RecentFile"), QStringLiteral("2"), QStringLiteral("b.tns")));
    ASSERT_TRUE(store.write(QStringLiteral("Options"), QStringLiteral("Keep"), QStringLiteral("k")));
    // The result says whether something was removed, so the same call is true the first time and
    // false the second. removeSection() below follows the same rule.
    EXPECT_TRUE(store.remove(QStringLiteral("RecentFile"), QStringLiteral("1")));
    EXPECT_FALSE(store.remove(QStringLiteral("RecentFile"), QStringLiteral("1")));
    EXPECT_EQ(store.names(QStringLiteral("RecentFile")), QStringList{QStringLiteral("2")});
    // Section names ignore letter case here too. The Options section must come through untouched.
    EXPECT_TRUE(store.removeSection(QStringLiteral("recentfile")));
    EXPECT_TRUE(store.names(QStringLiteral("RecentFile")).isEmpty());
    EXPECT_FALSE(store.removeSection(QStringLiteral("RecentFile")));
    EXPECT_EQ(store.read(QStringLiteral("Options"), QStringLiteral("Keep")), QStringLiteral("k"));
}

TEST(SettingsStore, HandEditedListReadsAsOneText)
{
    Store store = freshStore(QStringLiteral("Edited"));
    // Written by hand without quotes, where QSettings takes the commas as separators of a list.
    // The store has to give back the one text, commas included.
    ASSERT_TRUE(testsupport::writeFile(store.filePath(), "[ColWidth]\nColWidthOpen=1200,800,600\n"));
    EXPECT_EQ(store.read(QStringLiteral("ColWidth"), QStringLiteral("ColWidthOpen")), QStringLiteral("1200,800,600"));
}

TEST(SettingsStore, UnwritableFolderFailsQuietly)
{
    Store store(QStringLiteral("Locked Maker"), QStringLiteral("App"));
    // A plain file where the maker's folder should be: nothing can be created below it.
    ASSERT_TRUE(testsupport::writeFile(testsupport::homeFolder() + QStringLiteral("/config/Locked Maker"), "x"));
    // The failure comes back as false, and the value that couldn't be saved isn't readable
    // afterwards either: the read gives the default.
    EXPECT_FALSE(store.write(QStringLiteral("Options"), QStringLiteral("A"), QStringLiteral("1")));
    EXPECT_EQ(store.read(QStringLiteral("Options"), QStringLiteral("A"), QStringLiteral("d")), QStringLiteral("d"));
}

TEST(SettingsStore, MakerAndApplicationCannotLeaveTheConfigFolder)
{
    // Both names try to climb out of the folder. The path must still begin with the config folder
    // and have no ".." step inside it.
    const Store store(QStringLiteral("../x"), QStringLiteral(".."));
    EXPECT_TRUE(store.filePath().startsWith(testsupport::homeFolder() + QStringLiteral("/config/")));
    EXPECT_FALSE(store.filePath().contains(QStringLiteral("/../")));
}

TEST(SettingsStore, BooleanTexts)
{
    EXPECT_EQ(settings::boolText(true), QStringLiteral("True"));
    EXPECT_EQ(settings::boolText(false), QStringLiteral("False"));
    // Letter case doesn't matter, and a stored "false" wins over a true fallback. An empty text
    // gives the fallback, so {"", true} reads as true.
    const struct { const char *text; bool fallback, expected; } cases[] = {
        {"True", false, true}, {"TRUE", false, true}, {"false", true, false}, {"", true, true}, {"abc", false, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(settings::textBool(QString::fromUtf8(c.text), c.fallback), c.expected) << c.text;
}

// The values a window or the program's end stores together reach the file once, when the last
// open batch ends: every store of the process reads them back meanwhile, removals included, and
// the file keeps what it had until then.
TEST(SettingsStore, ABatchWritesItsFileOnceAsItEnds)
{
    Store store = freshStore(QStringLiteral("Batch"));
    ASSERT_TRUE(store.write(QStringLiteral("Options"), QStringLiteral("Kept"), QStringLiteral("1")));
    ASSERT_TRUE(store.write(QStringLiteral("Options"), QStringLiteral("Gone"), QStringLiteral("2")));
    // Opens the file anew on each call and goes past the stores, so it shows only what has reached
    // the disk. A file that can't be opened gives empty bytes.
    const auto onDisk = [&store] {
        QFile file(store.filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Taken after two writes made outside a batch, which are therefore already on disk: Kept is 1
    // and Gone is 2.
    const QByteArray before = onDisk();
    // A separate store on the same maker and application; it stands for the other stores of the
    // process that must see unsaved changes.
    const Store reader(QStringLiteral("Test Maker"), QStringLiteral("Batch"));
    {
        const settings::WriteBatch batch;
        {
            const settings::WriteBatch inner;
            // The values are ten times the number, so c49 holds 490, which is looked for below
            // both through the reader and in the file.
            for (int n = 0; n < 50; ++n)
                ASSERT_TRUE(store.write(QStringLiteral("ColWidth"), QStringLiteral("c%1").arg(n), QString::number(n * 10)));
        }
        // Made after the inner batch has ended but inside the outer one, so this removal and the
        // next write must wait as well.
        ASSERT_TRUE(store.remove(QStringLiteral("Options"), QStringLiteral("Gone")));
        ASSERT_TRUE(store.write(QStringLiteral("Options"), QStringLiteral("Kept"), QStringLiteral("3")));
        EXPECT_EQ(onDisk(), before);  // the inner batch's end wrote nothing
        EXPECT_EQ(reader.read(QStringLiteral("ColWidth"), QStringLiteral("c49")), QStringLiteral("490"));
        EXPECT_EQ(reader.read(QStringLiteral("Options"), QStringLiteral("Kept")), QStringLiteral("3"));
        EXPECT_FALSE(reader.contains(QStringLiteral("Options"), QStringLiteral("Gone")));
    }
    // What the file itself says, not what the process holds of it.
    const QByteArray written = onDisk();
    // The outer batch has ended, so the file must now hold the first and last widths and the
    // changed value, and no trace of the removed name.
    EXPECT_TRUE(written.contains("c0=0")) << written.constData();
    EXPECT_TRUE(written.contains("c49=490"));
    EXPECT_TRUE(written.contains("Kept=3"));
    EXPECT_FALSE(written.contains("Gone"));
}
