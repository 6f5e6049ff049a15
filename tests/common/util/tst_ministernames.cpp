// The officeholder names table shared by the program and the converter libraries.

#include <ministernames.h>
#include <safesave.h>

#include <savefaults.h>
#include <testsupport.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

TEST(MinisterNames, LinesByKeyAndDate)
{
    const QByteArray table = QStringLiteral("# comment\r\n"
                                            "2\t\t東北地方整備局長\t東北 太郎\r\n"
                                            "30\t\t長野県知事\t旧 知事\n"
                                            "30\t2006-09-01\t長野県知事\t新 知事\n"
                                            "31\t2006-13-01\t岐阜県知事\t日付が壊れた行\n"
                                            "58\t\t?\t範囲外\n")
                                 .toUtf8();
    const struct { int key; QDate day; const char *name; } cases[] = {
        {2, QDate(2020, 1, 1), "東北 太郎"}, {30, QDate(2006, 8, 31), "旧 知事"}, {30, QDate(2006, 9, 1), "新 知事"},
        {31, QDate(2020, 1, 1), ""},          {58, QDate(2020, 1, 1), ""},         {0, QDate(2020, 1, 1), ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ministernames::nameIn(table, c.key, c.day), QString::fromUtf8(c.name)) << c.key;
}

TEST(MinisterNames, MissingTableGivesEmptyNamesAndIsNotMade)
{
    const QString path = ministernames::ministerNamesPath();
    QFile::remove(path);
    EXPECT_TRUE(ministernames::ministerName(2).isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

// The table as the names window reads and writes it: the names change, everything else of
// the file (comments, lines it cannot use, cells after the name) goes back as it was.
TEST(MinisterNames, TableKeepsWhatItDoesNotUse)
{
    const QByteArray file = QStringLiteral("# 見出し\r\n"
                                           "30\t\t長野県知事\t\n"
                                           "30\t2006-09-01\t長野県知事\t新 知事\t予備\n"
                                           "31\t2006-13-01\t岐阜県知事\t日付が壊れた行\n"
                                           "x\tbroken\n")
                                .toUtf8();
    QList<ministernames::NameLine> lines = ministernames::readTable(file);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0].key, 0);
    EXPECT_EQ(lines[2].key, 30);
    EXPECT_EQ(lines[2].validFrom, QDate(2006, 9, 1));
    EXPECT_EQ(lines[3].key, 0) << "a line with a broken date is kept, not used";
    const struct { QDate day; qsizetype line; } kInForce[] = {
        {QDate(2006, 8, 31), 1}, {QDate(2006, 9, 1), 2}, {QDate(2030, 1, 1), 2}};
    for (const auto &c : kInForce)
        EXPECT_EQ(ministernames::lineInForce(lines, 30, c.day), c.line) << c.day.toString().toStdString();
    EXPECT_EQ(ministernames::lineInForce(lines, 31, QDate(2030, 1, 1)), -1);

    lines[1].name = QStringLiteral("旧 知事");
    EXPECT_EQ(QString::fromUtf8(ministernames::tableText(lines)),
              QStringLiteral("# 見出し\n"
                             "30\t\t長野県知事\t旧 知事\n"
                             "30\t2006-09-01\t長野県知事\t新 知事\t予備\n"
                             "31\t2006-13-01\t岐阜県知事\t日付が壊れた行\n"
                             "x\tbroken\n"));
}

TEST(MinisterNames, SaveReplacesTheFileOrLeavesItAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ministernames.tsv"));
    QList<ministernames::NameLine> lines = ministernames::readTable("23\t\t東京都知事\t\n");
    lines[0].name = QStringLiteral("都知事 太郎");
    ASSERT_TRUE(ministernames::saveTable(lines, path));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(saved.readAll()), QStringLiteral("23\t\t東京都知事\t都知事 太郎\n"));
    saved.close();

    // A folder that cannot be made: the message names the place.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const Result<> failed = ministernames::saveTable(lines, dir.filePath(QStringLiteral("file/names.tsv")));
    EXPECT_FALSE(failed);
    EXPECT_TRUE(failed.error().contains(QStringLiteral("file"))) << failed.error().toStdString();

    // The system's refusals (a read-only file, a read-only folder, a full disk; the last two
    // stood in for through the safe save, so that it holds also for root) name the file and
    // the reason, and the previous table stays whole.
    const auto &faults = testsupport::kSaveFaults;
    const QByteArray previous = testsupport::readFile(path);
    lines[0].name = QStringLiteral("新 知事");
    for (const auto &f : faults) {
        if (f.errnum == 0) {
            ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
        }
        util::failSavesAt(f.step, f.errnum);
        const Result<> refused = ministernames::saveTable(lines, path);
        util::failSavesAt(f.step, 0);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_FALSE(refused) << f.what;
        EXPECT_EQ(refused.error(), QStringLiteral("ファイルを保存できませんでした。元のファイルはそのまま残っています。\r\n\r\nファイル：")
                                       + path + QStringLiteral("\r\n理由：") + QString::fromUtf8(f.reason))
            << f.what;
        EXPECT_EQ(testsupport::readFile(path), previous) << f.what;
    }
}
