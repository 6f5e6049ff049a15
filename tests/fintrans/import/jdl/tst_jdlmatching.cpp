// Placing accounts: by name, into the free "その他" rows, into the cost-report lines; the sales
// split and the individual allowances.

#include "jdlfixture.h"

#include <amounttext.h>
#include <variant.h>

using namespace fintrans;
using namespace jdltest;

namespace {

using MatchingTest = JdlTest;

// Reads a cost cell as a double, since a line's Variant can change its type once an amount is
// added.
double num(const vb::Variant &v)
{
    return VariantToDouble(v);
}

} // namespace

// The steps build on each other and must run in this order. A1 to A4 take rows 6 to 9 and A5 takes
// the last row, 10; from then on that row joins the names and adds up the amounts, 5 + 6 = 11 and
// 11 + 7 = 18.
TEST_F(MatchingTest, FreeRowsFillInOrderThenTheLastRowCollects)
{
    // Corporation BS line 11: その他１-５ in rows 6-10.
    const struct { const char *name, *amount, *row10Name, *row10Amount; } kSteps[] = {
        {"A1", "1", "その他５", "0"}, {"A2", "2", "その他５", "0"}, {"A3", "3", "その他５", "0"},
        {"A4", "4", "その他５", "0"}, {"A5", "5", "A5", "5"}, {"A6", "6", "A5・A6", "11"},
        {"A7", "7", "A5・A6・A7", "18"},
    };
    HojinBSBreakdown &b = d().gtHojinBSBreakdown;
    // No mapper runs here to fill the table, so the row that the first step already expects to
    // hold 0 is set by hand.
    b.Amount(11, 10) = u("0");
    for (const auto &s : kSteps) {
        PutHojinBSOther(1, u(s.amount), u(s.name));
        EXPECT_EQ(b.Name(11, 10), u(s.row10Name)) << s.name;
        EXPECT_EQ(b.Amount(11, 10), u(s.row10Amount)) << s.name;
    }
    for (int row = 6; row <= 9; ++row) {
        EXPECT_EQ(b.Name(11, row), QStringLiteral("A%1").arg(row - 5));
        EXPECT_EQ(b.Amount(11, row), QString::number(row - 5));
    }
}

TEST_F(MatchingTest, OtherAccountsAndMarkedRowsNeverTakeAFreeRow)
{
    // An account named その他… goes straight to the last row (P&L line 26, rows 2-4), which,
    // still a placeholder, takes its name.
    HojinPLBreakdown &p = d().gtHojinPLBreakdown;
    p.Amount(26, 4) = u("0");
    PutHojinPLOther(7, u("800"), u("その他雑収入"));
    EXPECT_EQ(p.Name(26, 2), u("その他１"));
    EXPECT_EQ(p.Name(26, 4), u("その他雑収入"));
    EXPECT_EQ(p.Amount(26, 4), u("800"));

    // Rows of the 1% rule carry ◎: skipped as free rows, and a marked last row keeps its name.
    KojinPLBreakdown &k = d().gtKojinPLBreakdown;
    for (int row = 1; row <= 5; ++row)
        k.Name(26, row) = QStringLiteral("◎その他%1").arg(row);
    // This has to follow the loop, which marks all five rows. Row 3 becomes the only free one, so
    // the first account takes it and the second has to go to the last row.
    k.Name(26, 3) = u("その他３");
    // The starting 10 shows that the last row adds up, 10 + 2 = 12, and that the 1 of the first
    // account did not go there.
    k.Amount(26, 5) = u("10");
    PutKojinPLOther(17, u("1"), u("為替差損"));
    PutKojinPLOther(17, u("2"), u("手形売却損"));
    EXPECT_EQ(k.Name(26, 3), u("為替差損"));
    EXPECT_EQ(k.Name(26, 5), u("◎その他5・手形売却損"));
    EXPECT_EQ(k.Amount(26, 5), u("12"));
}

// A true result means the amount has been booked, and false that no row took it and the caller
// still has to place it. Amounts add up as numbers, so 1,000 and 250.5 give 1250.5 without a
// separator.
TEST_F(MatchingTest, ByNameAddsUpAndFallsBack)
{
    HojinPLBreakdown &p = d().gtHojinPLBreakdown;
    p.Amount(19, 1) = u("0");
    EXPECT_TRUE(AddHojinPLByName(19, u("1,000"), u("家賃"), false));
    EXPECT_TRUE(AddHojinPLByName(19, u("250.5"), u("家賃"), false));
    EXPECT_EQ(p.Amount(19, 1), u("1250.5"));
    EXPECT_FALSE(AddHojinPLByName(19, u("1"), u("家 賃"), false));   // exact, no trimming
    // An empty name matches no row, so an unnamed account cannot slip into a row by accident.
    EXPECT_FALSE(AddHojinPLByName(19, u("1"), QString(), false));
    // 給与手当 falls back to 給料手当 (5, 0) from any line.
    p.Amount(5, 0) = u("0");
    EXPECT_TRUE(AddHojinPLByName(4, u("900"), u("給与手当"), false));
    EXPECT_EQ(p.Amount(5, 0), u("900"));
    // Partial mode: the goods row 商品・製品 contains 製品.
    d().gtHojinBSBreakdown.Amount(11, 1) = u("0");
    EXPECT_FALSE(AddHojinBSByName(11, u("5"), u("製品"), false));
    EXPECT_TRUE(AddHojinBSByName(11, u("5"), u("製品"), true));
    EXPECT_EQ(d().gtHojinBSBreakdown.Amount(11, 1), u("5"));

    // Individual P&L fall-backs rename their rows.
    KojinPLBreakdown &k = d().gtKojinPLBreakdown;
    // All amounts start at 0 so that each expected sum comes from the calls below alone.
    k.Amount.cells.fill(u("0"));
    // The rows are filled one after the other: 賞与 finds the 20 of 雑給 in its row, makes it 50 and
    // extends the name.
    const struct { const char *name, *amount; int line, row; const char *rowName, *rowAmount; } kFallBacks[] = {
        {"給与手当", "100", 7, 0, "給料手当", "100"},
        {"雑給", "20", 7, 2, "雑給", "20"},
        {"賞与", "30", 7, 2, "雑給・賞与", "50"},
        {"旅費交通費", "40", 13, 2, "旅費交通費", "40"},
    };
    for (const auto &f : kFallBacks) {
        EXPECT_TRUE(AddKojinPLByName(8, u(f.amount), u(f.name), false)) << f.name;
        EXPECT_EQ(k.Name(f.line, f.row), u(f.rowName)) << f.name;
        EXPECT_EQ(k.Amount(f.line, f.row), u(f.rowAmount)) << f.name;
    }
}

TEST_F(MatchingTest, CostLinesTakeTheFirstOfTwoNamesAndOthersGoToTheOtherLine)
{
    CostReportDetails &c = d().gtCostReportDetails;
    EXPECT_TRUE(AddCostByName(3, u("120000"), u("家賃"), false));
    EXPECT_TRUE(AddCostByName(3, u("1000"), u("家賃"), false));
    EXPECT_EQ(num(c.ExpenseAmount[7]), 121000);
    EXPECT_EQ(num(c.ExpenseAmount[8]), 0);
    // Adding leaves a Double in the line, where a cleared line holds a Decimal zero, so code that
    // looks at the type must accept both.
    EXPECT_TRUE(c.ExpenseAmount[7].type() == vb::Variant::Type::Double);
    EXPECT_FALSE(AddCostByName(1, u("5"), u("現場手当"), false));
    EXPECT_FALSE(AddCostByName(2, u("5"), QString(), false));
    // The other-items lines of codes 18-21.
    const struct { int code; const vb::Variant *line; } kOthers[] = {
        {18, &c.MaterialAmount[4]}, {19, &c.LabourAmount[10]}, {20, &c.SubcontractAmount[3]}, {21, &c.ExpenseAmount[31]},
    };
    // Each line is given two amounts to show that it adds up and respects the sign: 7 - 2 = 5.
    for (const auto &o : kOthers) {
        AddCostOther(o.code, u("7"));
        AddCostOther(o.code, u("-2"));
        EXPECT_EQ(num(*o.line), 5) << o.code;
    }
}

// Whatever is not construction is side business, so an answer that is empty, no number or
// cancelled leaves the construction share empty and books all 5000000 as side business. Sales of
// zero or without text show no dialog.
TEST_F(MatchingTest, SalesSplitFromTheDialog)
{
    const struct { const char *sales, *typed; bool cancel; int shown; const char *koji, *kengyo; } kCases[] = {
        {"5000000", "4,000,000", false, 1, "4,000,000", "1000000"},
        {"5000000", "", false, 1, "", "5000000"},            // left empty: all side business
        {"5000000", "abc", false, 1, "", "5000000"},
        {"5000000", "4000000", true, 1, "", "5000000"},      // closed without OK
        {"1000.10", "0.2", false, 1, "0.2", "999.9"},        // decimal arithmetic
        {"0", "1", false, 0, "", ""},
        {"", "1", false, 0, "", ""},
    };
    for (const auto &c : kCases) {
        salesShown = 0;
        salesAnswer = u(c.typed);
        salesCancel = c.cancel;
        // The state is not reset between cases. The two cases without sales come after 0.2 and
        // 999.9, so they also show that both amounts are cleared when nothing is asked.
        AskConstructionSales(u(c.sales));
        EXPECT_EQ(salesShown, c.shown) << c.sales << " " << c.typed;
        EXPECT_EQ(jdlState().mstrKojiKin, u(c.koji)) << c.sales << " " << c.typed;
        EXPECT_EQ(jdlState().mstrKengyoKin, u(c.kengyo)) << c.sales << " " << c.typed;
    }
}

// The row's name joins the part before 引当金 of each allowance. The bare 引当金 has no such part and
// appears as (未記入). The call without a name is ignored, so its 9 is missing from the sum: 100 + 50
// + 1 = 151.
TEST_F(MatchingTest, AllowancesOfAnIndividualShareOneRow)
{
    KojinBSBreakdown &k = d().gtKojinBSBreakdown;
    k.Amount(23, 0) = u("0");
    AddKojinAllowance(u("100"), u("貸倒引当金"));
    AddKojinAllowance(u("50"), u("賞与引当金"));
    AddKojinAllowance(u("1"), u("引当金"));
    AddKojinAllowance(u("9"), QString());
    EXPECT_EQ(k.Name(23, 0), u("貸倒・賞与・(未記入)引当金"));
    EXPECT_EQ(k.Amount(23, 0), u("151"));
}
