/*
 * Checks the Japanese era calendar in both directions: dates to era text and year, and era years
 * back to dates. The first test walks the borders between eras, the second looks eras up by letter
 * or name and feeds the result to the date builder.
 */
#include <era.h>

#include <gtest/gtest.h>

TEST(Era, FormatsEveryEraAtItsBorders)
{
    // The day of a change already belongs to the new era, and the era's first calendar year counts
    // as 1, however short: 2019-05-01 is R01, and 2026 gives 2026 - 2019 + 1 = 8.
    const struct { QDate date; const char *longForm, *shortForm; } cases[] = {
        {QDate(2019, 5, 1), "令和01年05月01日", "R01/05/01"},
        {QDate(2019, 4, 30), "平成31年04月30日", "H31/04/30"},
        {QDate(2026, 12, 14), "令和08年12月14日", "R08/12/14"},
        {QDate(1989, 1, 8), "平成01年01月08日", "H01/01/08"},
        {QDate(1989, 1, 7), "昭和64年01月07日", "S64/01/07"},
        {QDate(1926, 12, 25), "昭和01年12月25日", "S01/12/25"},
        {QDate(1926, 12, 24), "大正15年12月24日", "T15/12/24"},
        {QDate(1912, 7, 30), "大正01年07月30日", "T01/07/30"},
        {QDate(1912, 7, 29), "明治45年07月29日", "M45/07/29"},
        {QDate(1868, 1, 1), "明治01年01月01日", "M01/01/01"},
        {QDate(1867, 12, 31), "", ""},  // before the table
        {QDate(), "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(era::longText(c.date), QString::fromUtf8(c.longForm)) << c.longForm;
        EXPECT_EQ(era::shortText(c.date), QString::fromUtf8(c.shortForm)) << c.shortForm;
    }
    // Single e, m and d are written without padding, unlike the two fixed forms above.
    EXPECT_EQ(era::format(QDate(2006, 4, 1), u"ggge年m月d日 (yyyy)"), QString::fromUtf8("平成18年4月1日 (2006)"));
    EXPECT_EQ(era::eraYear(QDate(2019, 5, 1)), 1);
    // Year 0 means that no era covers the date.
    EXPECT_EQ(era::eraYear(QDate(1800, 1, 1)), 0);
}

TEST(Era, LooksUpErasAndBuildsDates)
{
    ASSERT_NE(era::eraByLetter(u'r'), nullptr);
    EXPECT_EQ(era::eraByLetter(u'R')->name, QString::fromUtf8("令和"));
    EXPECT_EQ(era::eraByLetter(u'X'), nullptr);
    // Stops the test here, before the next line would follow a null pointer.
    ASSERT_NE(era::eraByName(QString::fromUtf8("平成")), nullptr);
    EXPECT_EQ(era::eraByName(QString::fromUtf8("平成"))->letter, u'H');
    EXPECT_EQ(era::eraByName(QString::fromUtf8("西暦")), nullptr);
    EXPECT_EQ(era::eras().size(), 5);

    const era::Era &heisei = *era::eraByLetter(u'H');
    EXPECT_EQ(era::fromEra(heisei, 18, 4, 1), QDate(2006, 4, 1));
    // 1989 + 32 - 1 = 2020.
    EXPECT_EQ(era::fromEra(heisei, 32, 1, 1), QDate(2020, 1, 1)); // counted on past the era's end
    EXPECT_FALSE(era::fromEra(heisei, 0, 1, 1).isValid());
    EXPECT_FALSE(era::fromEra(*era::eraByLetter(u'R'), 1, 2, 29).isValid()); // 2019 is no leap year
    EXPECT_EQ(era::fromEra(*era::eraByLetter(u'R'), 2, 2, 29), QDate(2020, 2, 29));
}
