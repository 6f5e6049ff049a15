#include <textresources.h>

#include <gtest/gtest.h>

TEST(StringTable, KeepsTextsExactlyAndSkipsLinesWithoutAnId)
{
    const QHash<int, QString> texts = util::parseStringTable(QString::fromUtf8(
        "10\tⅠ　流　動　資　産\n"
        "11\tその他１ \r\n"        // trailing blank kept, CR of a CRLF line dropped
        "12\t\n"                   // an empty text is still an entry
        "x\tnot an id\n"
        "\tno id\n"
        "13 no tab\n"
        "14\ta\tb"));              // only the first tab ends the id; no final newline
    EXPECT_EQ(texts.size(), 4);
    EXPECT_EQ(texts.value(10), QString::fromUtf8("Ⅰ　流　動　資　産"));
    EXPECT_EQ(texts.value(11), QString::fromUtf8("その他１ "));
    EXPECT_TRUE(texts.contains(12));
    EXPECT_TRUE(texts.value(12).isEmpty());
    EXPECT_EQ(texts.value(14), QStringLiteral("a\tb"));
    EXPECT_FALSE(texts.contains(13));
}

TEST(StringTable, MissingResourceGivesAnEmptyTable)
{
    const util::StringTable table(QStringLiteral(":/no/such/table.tsv"));
    EXPECT_EQ(table.size(), 0);
    EXPECT_TRUE(table.text(10).isEmpty());
}
