// The officeholder names table shared by the program and the converter libraries.

#include <ministernames.h>

#include <QFile>

#include <gtest/gtest.h>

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
