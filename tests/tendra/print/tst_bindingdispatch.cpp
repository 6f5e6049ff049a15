/*
 * Exercises rules that several data groups share: which references print, how numbers are
 * formatted, how names are found, and how permit dates are paged before drawing. Most tests write
 * the records in app() or build a small design sheet and then call the lookup directly; the last
 * one goes through the renderer. Permit pages sit in gtLicenceGroups, which BuildPermitDatePages
 * derives from the licensed trades, so a change to the trades shows after the next build.
 * InstallDataBinding makes the renderer run that build itself.
 */
#include "bindingfixture.h"

#include <bindingnames.h>
#include <printsheet.h>

#include <QImage>
#include <QPainter>
#include <datagroups.h>

using DataBinding = BindingTest;

TEST_F(DataBinding, ReferencesThatNameNothingPrintNothing)
{
    app().gtApplicationForm.Office = QStringLiteral("関東地方整備局");
    app().gtQualifiedStaffCounts.GroupB[0].Count = 3;
    expectTexts({{0, 12, "関東地方整備局"}, {4, 1, "3"}});
    // Groups past 23, numbers past a group's table, and values that do not fit the reference's
    // Byte and Integer.
    for (const int group : {24, 100, 255, 256, -1})
        EXPECT_EQ(box(group, 0), QString()) << group;
    expectTexts({{0, 79, ""}, {1, 278, ""}, {2, 464, ""}, {3, 27, ""}, {4, 58, ""}, {5, 16, ""}, {6, 16, ""},
                 {7, 961, ""}, {9, 164, ""}, {10, 7, ""}, {11, 170, ""}, {20, 22, ""}, {21, 76, ""}, {22, 21, ""},
                 {0, -1, ""}});
    // 12 + 65536 wraps to 12 in 16 bits, and number 12 holds the office set above, so a lookup
    // that cut the number down would print it here.
    EXPECT_EQ(box(0, 12 + 65536), QString());
    EXPECT_EQ(box(4, 1, 1, 0, 1, false, 0), QStringLiteral("3"));
    for (const int group : {17, 18, 255, 256, -1})
        EXPECT_FALSE(check(group, 0)) << group;
}

TEST_F(DataBinding, ZeroModeAndCallerKindChooseTheNumberFormat)
{
    app().gtApplicationForm.Amounts[0] = QStringLiteral("1234");
    // Two independent switches: the closing true of an entry turns a zero count from blank into 0
    // and leaves 1,234 alone, while the false after the second list drops the thousands comma and
    // leaves zeros alone.
    expectTexts({{4, 1, ""}, {4, 1, "0", 1, 0, 1, true}, {1, 101, "1,234"}, {1, 101, "1,234", 1, 0, 1, true}});
    expectTexts({{1, 101, "1234"}, {4, 1, ""}, {4, 1, "0", 1, 0, 1, true}}, false);
}

TEST_F(DataBinding, SheetPrintsPerReceiverOnlyForAReceiverBoxOnItsFirstPage)
{
    EXPECT_FALSE(SheetHasReceiverField());  // no current sheet

    const struct {
        int page, kind, group, number;
        bool expected;
    } kCases[] = {
        {1, 2, 0, 12, true},   {1, 2, 0, 19, true},  {1, 2, 0, 13, false}, {1, 2, 9, 12, false},
        {1, 5, 0, 12, false},  // a digit-box grid does not count
        {2, 2, 0, 12, false},  // nor does a later design page
    };
    for (const auto &c : kCases) {
        // The cases share one sheet name, so the sheet of the case before has to go first, or a
        // lookup by name could meet it.
        design::gobjDesignSheets().Clear();
        design::CDesignSheet *sheet = currentSheet(QStringLiteral("申請書"), 0);
        sheet->DPages.Add();
        design::CDesignPage *page = sheet->DPages.Item(c.page);
        ASSERT_NE(page, nullptr);
        page->Datas.Add()->shNo = 3;  // an unrelated box first
        if (c.kind == 2) {
            design::CDataPrintStyle *data = page->Datas.Add();
            data->shNo = c.group;
            data->DtNo = c.number;
        } else {
            design::CWakuPrintStyle *waku = page->Wakus.Add();
            waku->shNo = c.group;
            waku->DtNo = c.number;
        }
        EXPECT_EQ(SheetHasReceiverField(), c.expected) << c.page << " " << c.kind << " " << c.number;
    }
    gstrCurrentSheet() = QStringLiteral("ない");
    EXPECT_FALSE(SheetHasReceiverField());
}

namespace {

void license(LicensedTrades &trades, int trade, int kind, const char *date)
{
    trades.Kinds[trade] = kind;
    trades.Dates[trade] = QString::fromUtf8(date);
}

} // namespace

TEST_F(DataBinding, PermitDatesAreTheDistinctLicenceDaysInOrder)
{
    LicensedTrades &trades = app().gtLicensedTrades;
    // Trades 0, 1 and 13 fall on one day in three spellings and count once, under the spelling met
    // first. With H30 from trade 7 that makes two dates.
    license(trades, 0, 1, "R02/04/01");
    license(trades, 1, 2, "令和2年4月1日");  // the same day written otherwise
    license(trades, 13, 2, "R2/4/1");
    license(trades, 7, 1, "H30/04/01");
    license(trades, 3, 0, "S50/01/01");   // no licence: its date does not count
    license(trades, 4, 1, "不明");        // no date
    license(trades, 29, 1, "S40/01/01");  // beyond the 28 trades

    EXPECT_EQ(mdlPrintSheet::CountPermitDates(), 2);
    EXPECT_EQ(mdlPrintSheet::GetPermitDate(1), QStringLiteral("H30/04/01"));
    EXPECT_EQ(mdlPrintSheet::GetPermitDate(2), QStringLiteral("R02/04/01"));
    EXPECT_EQ(mdlPrintSheet::GetPermitDate(3), QString());
    EXPECT_EQ(mdlPrintSheet::GetPermitDate(0), QString());

    BuildPermitDatePages();
    PermitDatePage expected;
    // Slots run in parallel through the three lists: the second is R02/04/01 with its kind 1
    // trades under General and its kind 2 trades, joined by a comma, under Special.
    expected.Dates = {QStringLiteral("H30/04/01"), QStringLiteral("R02/04/01")};
    expected.General = {QStringLiteral("(電)"), QStringLiteral("(土)")};
    expected.Special = {QString(), QStringLiteral("(建),(しゅ)")};
    ASSERT_EQ(gtLicenceGroups().size(), 1);
    EXPECT_EQ(gtLicenceGroups()[0], expected);

    // A third date opens a second page whose second slot stays empty.
    license(trades, 2, 1, "S60/1/1");
    BuildPermitDatePages();
    ASSERT_EQ(gtLicenceGroups().size(), 2);
    // Dates sort by calendar day, not as text: S60 is 1985 and goes before H30, 2018, although S
    // follows H in the alphabet. That pushes R02 to the second page.
    EXPECT_EQ(gtLicenceGroups()[0].Dates[0], QStringLiteral("S60/1/1"));
    EXPECT_EQ(gtLicenceGroups()[0].General[0], QStringLiteral("(大)"));
    EXPECT_EQ(gtLicenceGroups()[1].Dates[0], QStringLiteral("R02/04/01"));
    EXPECT_EQ(gtLicenceGroups()[1].Dates[1], QString());
    EXPECT_EQ(gtLicenceGroups()[1].General[1], QString());

    // Without licences the table empties.
    app().gtLicensedTrades = LicensedTrades{};
    BuildPermitDatePages();
    EXPECT_TRUE(gtLicenceGroups().isEmpty());
    EXPECT_EQ(mdlPrintSheet::CountPermitDates(), 0);
}

TEST_F(DataBinding, NamesOfGroupsAndNumbers)
{
    // Number 67 takes its name from the form, so this has to be set before the table below is
    // initialised, which is when the names are looked up.
    app().gtApplicationForm.OtherNames[0] = QStringLiteral("資本金");
    const struct {
        QString actual;
        const char *expected;
    } kNames[] = {
        {DataGroupName(0), "一般競争(指名競争)参加資格申請書"}, {DataGroupName(23), "都道府県特殊入力"},
        {DataGroupName(24), ""}, {DataNumberName(0, 0), "申請区分"}, {DataNumberName(0, 66), "3.比率２:日本籍会社"},
        {DataNumberName(0, 67), "資本金"}, {DataNumberName(0, 77), "許可を受けている建設業"},
        {DataNumberName(0, 79), "年号:適格組合証明"}, {DataNumberName(0, 80), ""}, {DataNumberName(7, 0), "1級①:01土木一式"},
        {DataNumberName(7, 613), "講習受講①:01土木一式"}, {DataNumberName(8, 0), "1級⑦:01土木一式"},
        {DataNumberName(8, 613), "講習受講⑦:01土木一式"}, {DataNumberName(19, 0), "No."},
        {DataNumberName(22, 0), "郵便番号"}, {DataNumberName(23, 0), ""}, {DataNumberName(21, -1), ""},
        {CheckGroupName(16), "経過措置"}, {CheckGroupName(17), ""}, {CheckNumberName(0, 0), "新規:申請区分"},
        {CheckNumberName(13, 0), "明治:生年月日"}, {CheckNumberName(16, 0), "経過希望措置：無し"},
        {CheckNumberName(3, 56), ""}, {CheckNumberName(4, 0), ""}, {MainShNoName(0), "工事分割内訳表"},
        {MainShNoName(13), "一般競争参加資格審査申請書(福岡県)"}, {MainShNoName(14), ""},
    };
    for (const auto &c : kNames)
        EXPECT_EQ(c.actual, QString::fromUtf8(c.expected));
    EXPECT_EQ(LastDataNumber(11), 169);
    // Group 23 has a name but no numbered entries, because its boxes are addressed by cell
    // reference; -1 reports the empty range.
    EXPECT_EQ(LastDataNumber(23), -1);
    EXPECT_EQ(LastCheckNumber(1), 667);
}

TEST_F(DataBinding, InstalledBindingRebuildsThePermitPagesBeforeAPage)
{
    app().gtLicensedTrades.Kinds[0] = 1;
    app().gtLicensedTrades.Dates[0] = QStringLiteral("R02/04/01");
    InstallDataBinding();
    QImage image(200, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    // The sheet is empty, so no box lookup is involved: gtLicenceGroups is filled by the step that
    // runs before a page is drawn.
    print::renderSheet(painter, print::PrintTarget{}, design::CDesignSheet{}, 1, print::RenderMode::Print, 100);
    painter.end();
    // Done before the assertions, because ASSERT_EQ leaves the test on failure and the source
    // would stay installed.
    print::setPrintDataSource({}, {}, {});  // other renderer tests choose their own source
    ASSERT_EQ(gtLicenceGroups().size(), 1);
    EXPECT_EQ(gtLicenceGroups()[0].General[0], QStringLiteral("(土)"));
}
