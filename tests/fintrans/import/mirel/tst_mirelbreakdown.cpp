// The base-period breakdown tables of the old statement layout from the Mirel general accounts.

#include "mirelfixture.h"

#include <mirelbreakdown.h>
#include <mirelstatements.h>

#include <conversion.h>
#include <decimal.h>
#include <mdlZaimuDetails.h>
#include <reviewdata.h>
#include <reviewreset.h>

#include <gtest/gtest.h>

using namespace fintrans;

namespace {

using mireltest::u8;

// A fresh review data set with the default detail names, and empty source rows.
class Breakdown : public ::testing::Test
{
protected:
    // The member m_data is built before this body runs, so the reset already works on the data set
    // that data() returns. The statement state lives outside the fixture and has to be emptied
    // separately.
    Breakdown()
    {
        InitReviewDataSet();
        mirelStatements() = MirelStatementState();
    }
    // mirelStatements() hands out shared state that outlives the fixture. Emptying it here keeps
    // rows of one test from reaching the next.
    ~Breakdown() override { mirelStatements() = MirelStatementState(); }

    // Returns the stored row so that a caller can still change its flags after adding it, as
    // FixedAssetRegister does with Minus.
    static MirelZaihyo *add(qint32 code, const char *name, double value)
    {
        return mirelStatements().gcolIpZaihyo.Add(code, u8(name), value);
    }
    static void add(std::initializer_list<std::tuple<qint32, const char *, double>> list)
    {
        for (const auto &[code, name, value] : list)
            add(code, name, value);
    }
    // The type is tested as well as the value, because CDec would also turn an Integer or Double
    // zero into Decimal 0. A cell that was merely left at an Integer zero must not pass as
    // zero-filled.
    static bool isDecimalZero(const vb::Variant &v)
    {
        return v.type() == vb::Variant::Type::Decimal && vb::CDec(v) == vb::Decimal(0);
    }
    ReviewDataSet &data() { return m_data.data(); }

private:
    ReviewDataOverride m_data;
};

} // namespace

TEST(MirelBreakdownRules, AmountTextForm)
{
    using mirelbreakdown::amountText;
    // The text carries at most 15 significant digits and no exponent. 1234567890123456789 is
    // rounded to 1.23456789012346E18 and written out as 1234567890123460000, and the binary
    // residue of 0.1 + 0.2 disappears to give 0.3.
    const std::pair<double, const char *> cases[] = {
        {0, "0"},
        {-1500, "-1500"},
        {12.5, "12.5"},
        {123456789012345, "123456789012345"},
        {1e15, "1000000000000000"},
        {1234567890123456789.0, "1234567890123460000"},
        {-1.5e15, "-1500000000000000"},
        {0.1 + 0.2, "0.3"},
        {-0.00001, "-0.00001"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(amountText(value), u8(text)) << value;
}

TEST_F(Breakdown, NoRowsZeroFillsKeepsNamesAndRegisterAndFails)
{
    // Cells are dirtied first, so a zero found afterwards must have been written by the conversion
    // and cannot be a leftover of the reset.
    ReviewDataSet &d = data();
    d.gtHojinBSBreakdown.Amount(3, 4) = u8("77");
    d.gtHojinPLBreakdown.Amount(100, 15) = u8("5");
    d.gtKojinPLBreakdown.Amount(80, 10) = u8("5");
    d.gtFixedAssetRegister.Column1[0] = u8("999");
    d.gtCostReportDetails.ExpenseAmount[40] = vb::Variant(5.0);
    d.gtSgaAllocation.Total3 = vb::Variant(5.0);
    d.gtAppropriationDetails.Amount(40, 0) = vb::Variant(5.0);
    d.gtKengyoCostDetails.Amount(20, 0) = vb::Variant(5.0);
    d.gtHojinZaimu[0].Cost[30] = vb::Variant(qint16(1));
    // The copy is taken after the cells were dirtied. The later comparison of the register
    // therefore expects the 999 to survive, while the amounts in the other tables must not.
    const ReviewDataSet before = d;

    EXPECT_FALSE(ConvertBSBreakdown(0));
    EXPECT_FALSE(ConvertPLBreakdown());
    EXPECT_FALSE(ConvertKojinBSBreakdown());
    EXPECT_FALSE(ConvertKojinPLBreakdown());
    EXPECT_FALSE(ConvertCostReportDetails());
    EXPECT_FALSE(ConvertKengyoCostDetails());
    // With no rows the other six conversions report failure, but this one succeeds. Its result
    // therefore does not tell a caller whether there was any source data.
    EXPECT_TRUE(ConvertAppropriationDetails());

    for (const QString &cell : d.gtHojinBSBreakdown.Amount.cells)
        ASSERT_EQ(cell, u8("0"));
    for (const QString &cell : d.gtHojinPLBreakdown.Amount.cells)
        ASSERT_EQ(cell, u8("0"));
    for (const QString &cell : d.gtKojinBSBreakdown.Amount.cells)
        ASSERT_EQ(cell, u8("0"));
    for (const QString &cell : d.gtKojinPLBreakdown.Amount.cells)
        ASSERT_EQ(cell, u8("0"));
    EXPECT_EQ(d.gtHojinBSBreakdown.Name, before.gtHojinBSBreakdown.Name);
    EXPECT_EQ(d.gtHojinPLBreakdown.Name, before.gtHojinPLBreakdown.Name);
    EXPECT_EQ(d.gtHojinPLBreakdown.TaxMark, before.gtHojinPLBreakdown.TaxMark);
    EXPECT_EQ(d.gtKojinPLBreakdown.Name, before.gtKojinPLBreakdown.Name);
    EXPECT_EQ(d.gtFixedAssetRegister, before.gtFixedAssetRegister);
    // These tables hold variants and are filled with Decimal zero, unlike the breakdown tables
    // above, whose cells hold the text "0".
    EXPECT_TRUE(isDecimalZero(d.gtCostReportDetails.ExpenseAmount[40]));
    EXPECT_TRUE(isDecimalZero(d.gtSgaAllocation.Total3));
    EXPECT_TRUE(isDecimalZero(d.gtAppropriationDetails.Amount(40, 0)));
    EXPECT_EQ(d.gtAppropriationDetails.Name, before.gtAppropriationDetails.Name);
    EXPECT_TRUE(isDecimalZero(d.gtKengyoCostDetails.Amount(20, 0)));
    // The spreading switch is set only behind the guard.
    EXPECT_EQ(d.gtHojinZaimu[0].Cost[30], vb::Variant(qint16(1)));
}

TEST_F(Breakdown, NameRulesAndAbsentCodes)
{
    ReviewDataSet &d = data();
    // The default names are copied before the conversion, which may overwrite them in place. The
    // rows then show three outcomes for an empty source name: it is taken over, it is ignored, or
    // it is left out of a joined name.
    const QString defaultOther5 = d.gtHojinBSBreakdown.Name(11, 10);
    const QString default162 = d.gtHojinBSBreakdown.Name(16, 6);
    add({{3, "", 10},       // N with an empty name: the name becomes empty
         {67, "", 20},      // N? with an empty name: the default stays
         {30, "", 1}, {31, "", 2}, {32, "", 3},   // S all empty: default
         {28, "a", 4},      // 29 absent: the one-assignment sum and its J name are skipped
         {163, "", 5}, {164, "出資", 6}});
    ASSERT_TRUE(ConvertBSBreakdown(0));
    const HojinBSBreakdown &t = d.gtHojinBSBreakdown;
    EXPECT_EQ(t.Amount(0, 5), u8("10"));
    EXPECT_EQ(t.Name(0, 5), QString());
    EXPECT_EQ(t.Name(16, 6), default162);
    EXPECT_EQ(t.Amount(11, 10), u8("6"));
    EXPECT_EQ(t.Name(11, 10), defaultOther5);
    // Code 28 is present with 4, but the sum also needs code 29. The cell stays "0" instead of
    // taking the partial amount, and the name "a" is dropped with it.
    EXPECT_EQ(t.Amount(11, 3), u8("0"));
    EXPECT_EQ(t.Name(11, 3), u8("未収入金"));
    // 163 and 164 add up to 5 + 6 = 11. The empty name of 163 is passed over, so the joined name
    // is that of 164 with no separator in front.
    EXPECT_EQ(t.Amount(51, 2), u8("11"));
    EXPECT_EQ(t.Name(51, 2), u8("出資"));
    EXPECT_EQ(t.Amount(0, 0), u8("0"));   // code 0 absent
}

TEST_F(Breakdown, JoinedNames)
{
    struct Case
    {
        // The first line holds the names of codes 163 and 164 and the joined name wanted in cell
        // (51, 2). The second does the same for codes 30 to 32 and cell (11, 10). Empty parts are
        // skipped without leaving a separator, and when all parts are empty the default name
        // stays.
        const char *n163, *n164, *want51;
        const char *n30, *n31, *n32, *want11;
    };
    const Case cases[] = {
        {"甲", "乙", "甲・乙", "", "X", "Y", "X・Y"},
        {"", "", "その他", "", "", "", "その他５"},
        {"甲", "", "甲", "Z", "", "", "Z"},
    };
    for (const Case &c : cases) {
        // Both the tables and the rows are reset for each case. The second case expects default
        // names, and without the reset it would find the names written by the first.
        InitReviewDataSet();
        mirelStatements() = MirelStatementState();
        add({{163, c.n163, 1}, {164, c.n164, 1}, {30, c.n30, 1}, {31, c.n31, 1}, {32, c.n32, 1}});
        ASSERT_TRUE(ConvertBSBreakdown(0));
        EXPECT_EQ(data().gtHojinBSBreakdown.Name(51, 2), u8(c.want51)) << c.want51;
        EXPECT_EQ(data().gtHojinBSBreakdown.Name(11, 10), u8(c.want11)) << c.want11;
    }
}

TEST_F(Breakdown, CorporationAndOtherKindsDifferInThreeCells)
{
    // Runs one conversion from a clean state and returns copies of the two tables. Copies are
    // needed because the second call resets and refills the same data set while the first result
    // is still to be compared.
    const auto fill = [this](qint32 individual) {
        InitReviewDataSet();
        mirelStatements() = MirelStatementState();
        add({{71, "保険", 1}, {72, "敷", 2}, {74, "出", 3}, {75, "貸付", 4}, {0, "", 5}, {160, "", 6}});
        // EXPECT is used because an ASSERT macro returns without a value, which does not compile
        // in a lambda that returns a pair.
        EXPECT_TRUE(ConvertBSBreakdown(individual));
        return std::make_pair(data().gtHojinBSBreakdown, data().gtFixedAssetRegister);
    };
    // The argument 0 selects the corporation layout and -1 the other one. Code 75 (value 4) goes
    // to cell (19, 0) for a corporation and to (23, 1) otherwise. Codes 71 and 72 fill (23, 1) and
    // (23, 2) for a corporation and are not used in those cells otherwise.
    const auto [corp, corpReg] = fill(0);
    const auto [other, otherReg] = fill(-1);
    EXPECT_EQ(corp.Amount(19, 0), u8("4"));
    EXPECT_EQ(other.Amount(19, 0), u8("0"));
    EXPECT_EQ(corp.Amount(23, 1), u8("1"));
    EXPECT_EQ(corp.Name(23, 1), u8("保険"));
    EXPECT_EQ(other.Amount(23, 1), u8("4"));
    EXPECT_EQ(other.Name(23, 1), u8("貸付"));
    EXPECT_EQ(corp.Amount(23, 2), u8("2"));
    EXPECT_EQ(other.Amount(23, 2), u8("0"));
    EXPECT_EQ(other.Name(23, 2), u8("敷金"));
    // Everything else is the same.
    auto a = corp, b = other;
    // The differing cells are blanked in both copies so that one comparison covers the rest of the
    // table. The name of (19, 0) is not blanked, so it has to agree between the two kinds.
    for (auto *t : {&a, &b}) {
        t->Amount(19, 0) = t->Amount(23, 1) = t->Amount(23, 2) = QString();
        t->Name(23, 1) = t->Name(23, 2) = QString();
    }
    EXPECT_EQ(a, b);
    EXPECT_EQ(corpReg, otherReg);
}

TEST_F(Breakdown, FixedAssetRegister)
{
    add({{40, "", 1000}, {200, "", 300}, {41, "", 50}, {48, "", 1}, {49, "", 2}, {50, "", 3}, {51, "", 4},
         {46, "", 700}, {47, "", 80}});
    double s = 0;
    // Code 207 is added with 300 and its Minus flag set, the other fourteen with code - 200. They
    // sum to 5 + 6 + 8 + ... + 19 = 173, which is kept in s.
    for (qint32 code = 205; code <= 219; ++code) {
        const double value = code == 207 ? 300 : code - 200;
        MirelZaihyo *row = add(code, "", value);
        if (code == 207)
            row->Minus = true;
        else
            s += value;
    }
    ASSERT_TRUE(ConvertBSBreakdown(0));
    const FixedAssetRegister &r = data().gtFixedAssetRegister;
    EXPECT_EQ(r.Column2[0], u8("1000"));
    EXPECT_EQ(r.Column3[0], u8("300"));
    // Column 1 is the sum of the other two columns: 1000 + 300 = 1300.
    EXPECT_EQ(r.Column1[0], u8("1300"));
    EXPECT_EQ(r.Column1[2], u8("50"));   // no depreciation code: 50 + 0
    for (const QString *cell : {&r.Column1[1], &r.Column2[1], &r.Column3[1]})
        EXPECT_EQ(*cell, u8("0"));
    // Codes 48 to 51 give 1 + 2 + 3 + 4 = 10. In column 3 the row flagged Minus counts positive
    // and the unflagged ones negative, so the cell is 300 - 173 = 127 and column 1 becomes 10 +
    // 127 = 137.
    EXPECT_EQ(r.Column2[13], u8("10"));
    EXPECT_EQ(r.Column3[13], mirelbreakdown::amountText(300 - s));
    EXPECT_EQ(r.Column1[13], mirelbreakdown::amountText(10 + 300 - s));
    EXPECT_EQ(r.Column2[14], u8("700"));
    // In this row column 1 stays "0" although column 2 receives the 700 of code 46, so the adding
    // of columns seen in row 0 does not apply here.
    EXPECT_EQ(r.Column1[14], u8("0"));
    EXPECT_EQ(r.Column2[15], u8("80"));

    // One of the fifteen absent: the cell stays "0".
    InitReviewDataSet();
    // InitReviewDataSet does not touch the statement rows, so everything added above is still
    // there except code 210. The reference r also stays usable, since the data set is reset in
    // place.
    mirelStatements().gcolIpZaihyo.rows.Remove(mirelKey(210));
    ASSERT_TRUE(ConvertBSBreakdown(0));
    EXPECT_EQ(r.Column3[13], u8("0"));
    EXPECT_EQ(r.Column1[13], u8("10"));
}

TEST_F(Breakdown, ProfitAndLoss)
{
    add({{500, "工事", 100}, {501, " 請負 ", 20}, {502, "", 3},
         {664, "雑損", 5},
         {694, "売却", 1}, {696, "", 10}, {697, "除却", 100}, {698, "評価", 1000},
         {593, "電話", 7}, {592, "電車", 8}});
    ASSERT_TRUE(ConvertPLBreakdown());
    const HojinPLBreakdown &t = data().gtHojinPLBreakdown;
    EXPECT_EQ(t.Amount(0, 0), u8("123"));
    // This join trims its parts but keeps empty ones, so the unnamed code 502 leaves a trailing
    // separator. The join in cell (34, 3) skips the empty name of 696 instead.
    EXPECT_EQ(t.Name(0, 0), u8("工事・請負・"));
    EXPECT_EQ(t.Amount(30, 11), u8("5"));
    // The name of code 664 is appended to the default name of the cell and does not replace it.
    EXPECT_EQ(t.Name(30, 11), u8("その他３・雑損"));
    EXPECT_EQ(t.Amount(34, 3), u8("1111"));
    EXPECT_EQ(t.Name(34, 3), u8("売却・除却・評価"));
    EXPECT_EQ(t.Amount(11, 0), u8("0"));
    // The order is crossed over: code 593 fills row 1 and code 592 fills row 2.
    EXPECT_EQ(t.Amount(11, 1), u8("7"));
    EXPECT_EQ(t.Name(11, 1), u8("電話"));
    EXPECT_EQ(t.Amount(11, 2), u8("8"));
    for (int row = 0; row <= 15; ++row)
        EXPECT_EQ(t.Amount(21, row), u8("0"));
}

TEST_F(Breakdown, IndividualBreakdowns)
{
    // The zero rows make all eight codes of the investment sum present. Code 74 is added and code
    // 79 subtracted, giving 100 - 10 = 90.
    add({{74, "", 100}, {75, "", 0}, {76, "", 0}, {78, "", 0}, {79, "", 10}, {80, "", 0}, {81, "", 0}, {82, "", 0},
         {521, "", 800}, {522, "", 300},
         {503, "", 4}, {504, "", 5},
         {500, "売上", 1}, {514, "雑収", 9}});
    ASSERT_TRUE(ConvertKojinBSBreakdown());
    ASSERT_TRUE(ConvertKojinPLBreakdown());
    const KojinBSBreakdown &bs = data().gtKojinBSBreakdown;
    EXPECT_EQ(bs.Amount(15, 4), u8("90"));
    EXPECT_EQ(bs.Name(15, 4), u8("その他投資等"));
    EXPECT_EQ(bs.Name(23, 0), u8("完成工事補償引当金"));
    const KojinPLBreakdown &pl = data().gtKojinPLBreakdown;
    // Code 522 is taken out of 521 and shown on its own line: 800 - 300 = 500 and then 300.
    EXPECT_EQ(pl.Amount(3, 0), u8("500"));
    EXPECT_EQ(pl.Amount(3, 1), u8("300"));
    EXPECT_EQ(pl.Amount(0, 1), u8("9"));
    EXPECT_EQ(pl.Name(0, 1), u8("その他"));
    // 513 absent: the amount stays "0"; the name is that of 514 alone, nothing from another row.
    EXPECT_EQ(pl.Amount(1, 1), u8("0"));
    EXPECT_EQ(pl.Name(1, 1), u8("雑収"));
}

TEST_F(Breakdown, KojinScratchTextDoesNotLeakBetweenRows)
{
    // Code 503 leaves a name for cell (0, 1), while the next cell has just an empty name from 514.
    // It must fall back to its default and not repeat the text built for the cell before.
    add({{503, "前行", 1}, {504, "", 1}, {514, "", 2}});
    ASSERT_TRUE(ConvertKojinPLBreakdown());
    EXPECT_EQ(data().gtKojinPLBreakdown.Name(0, 1), u8("前行"));
    EXPECT_EQ(data().gtKojinPLBreakdown.Name(1, 1), u8("その他"));
}

TEST_F(Breakdown, CostReportAppropriationAndSideBusiness)
{
    ReviewDataSet &d = data();
    // Both switches start at 1 so that their clearing by a successful conversion can be seen. With
    // no rows the conversion leaves the switch as it was.
    d.gtHojinZaimu[0].Cost[30] = vb::Variant(qint16(1));
    d.gtCostReportLines.Amount[30] = vb::Variant(qint16(1));
    add({{521, "", 900}, {522, "", 400}, {749, "", 3}, {750, "保守", 4}, {753, "甲", 1}, {754, "乙", 2},
         {945, "特別", 70}, {942, "A", 1}, {943, "", 2}, {560, "", 11}, {543, "", 12}});
    ASSERT_TRUE(ConvertCostReportDetails());
    EXPECT_TRUE(ConvertAppropriationDetails());
    ASSERT_TRUE(ConvertKengyoCostDetails());
    const CostReportDetails &c = d.gtCostReportDetails;
    // The labour amount is 900 - 400 = 500 after the part in code 522 is split off to the next
    // line.
    EXPECT_EQ(vb::CDbl(c.LabourAmount[10]), 500);
    EXPECT_EQ(vb::CDbl(c.LabourAmount[11]), 400);
    EXPECT_EQ(vb::CDbl(c.ExpenseAmount[33]), 7);
    EXPECT_EQ(c.ExpenseName[33], u8("保守"));
    EXPECT_EQ(c.ExpenseName[36], u8("甲・乙"));
    EXPECT_TRUE(isDecimalZero(c.ExpenseAmount[0]));
    // The switches are cleared to an Integer zero, whereas unfilled amounts such as
    // ExpenseAmount[0] are Decimal zero.
    EXPECT_EQ(d.gtHojinZaimu[0].Cost[30], vb::Variant(qint16(0)));
    EXPECT_EQ(d.gtCostReportLines.Amount[30], vb::Variant(qint16(0)));
    EXPECT_EQ(vb::CDbl(d.gtAppropriationDetails.Amount(14, 0)), 70);
    // Code 945 extends the default text of its cell, while the cell below replaces its default
    // with the joined names of 942 and 943, where the empty one is skipped.
    EXPECT_EQ(d.gtAppropriationDetails.Name(14, 0), u8("___準備金取崩額・特別"));
    EXPECT_EQ(vb::CDbl(d.gtAppropriationDetails.Amount(15, 0)), 3);
    EXPECT_EQ(d.gtAppropriationDetails.Name(15, 0), u8("A"));
    EXPECT_EQ(vb::CDbl(d.gtKengyoCostDetails.Amount(6, 0)), 11);
    EXPECT_EQ(vb::CDbl(d.gtKengyoCostDetails.Amount(4, 0)), 12);
}

TEST_F(Breakdown, DetailLinesRebuiltFromTheTables)
{
    ReviewDataSet &d = data();
    d.glngZaimuLayoutType.fill(0);
    add({{0, "", 100}, {1, "", 200}, {3, "小口", 5}, {5, "", 1000}, {160, "", 905}});
    ASSERT_TRUE(ConvertBSBreakdown(0));
    RecalcZaimuDetails();
    EXPECT_EQ(d.gtHojinBSLines.Amount[0], u8("305"));
    EXPECT_EQ(d.gtHojinBSLines.Amount[1], u8("1000"));
}

TEST(MirelBreakdownSource, RowsReadFromTheStatementDatabase)
{
    // A corporation: the corporation sign flags; 207 keeps its own sign.
    QStringList statements{u8(mireltest::kIp), u8(mireltest::kKs), u8(mireltest::kNotes),
                           u8("INSERT INTO [Ip_Zaihyo] VALUES (5, 7, 40, '', 5000, 0, 0, 0, 0)")};
    // The three placeholders take the code, the value and a sign flag. Code 207 is the one row
    // with the flag set and 300 as its value. The other fourteen have 10.
    for (int code = 205; code <= 219; ++code)
        statements << u8("INSERT INTO [Ip_Zaihyo] VALUES (5, 7, %1, '', %2, 0, %3, 0, 0)")
                          .arg(code)
                          .arg(code == 207 ? 300 : 10)
                          .arg(code == 207 ? 1 : 0);
    statements << u8("INSERT INTO [Ip_Zaihyo] VALUES (5, 7, 164, '出資預り', 70, 0, 0, 0, 0)");
    mireltest::StatementFixture f(statements);
    ASSERT_TRUE(ReadMirelStatements(5, 0, 1, 7, 0));
    ASSERT_TRUE(ConvertBSBreakdown(0));
    const FixedAssetRegister &r = f.data().gtFixedAssetRegister;
    // The expected texts are built from the values as read back, so the checks do not depend on
    // how the reader scales the stored amounts.
    const double value40 = mirelStatements().gcolIpZaihyo.rows.ofCode(40)->Value;
    const double v207 = mirelStatements().gcolIpZaihyo.rows.ofCode(207)->Value;
    const double v205 = mirelStatements().gcolIpZaihyo.rows.ofCode(205)->Value;
    EXPECT_EQ(r.Column2[0], mirelbreakdown::amountText(value40));
    EXPECT_EQ(r.Column3[13], mirelbreakdown::amountText(v207 - 14 * v205));
    // Guards the check above against a pair of zeros and against a reversed sign, either of which
    // could otherwise agree with its own expectation.
    EXPECT_GT(v207 - 14 * v205, 0);
    // Code 163 has no row at all here, so the default name remains as the first part and 164 is
    // appended. This differs from a 163 that is present with an empty name, where the default is
    // dropped.
    EXPECT_EQ(f.data().gtHojinBSBreakdown.Name(51, 2), u8("その他・出資預り"));
}
