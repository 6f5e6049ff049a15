// The statement source of the customer-management (Mirel) conversion on statement databases
// each test builds (SQLite files with the Mirel tables and column types).

#include <mirelstatements.h>

#include <conversion.h>
#include <MdlErrTrap.h>
#include <customerfile.h>
#include <databaseobject.h>
#include <libraryhooks.h>
#include <reviewdata.h>
#include <reviewreset.h>

#include "mirelfixture.h"

#include <gtest/gtest.h>

using namespace fintrans;
using namespace mireltest;

namespace {

// Builds the SQL for one construction-account row of office 5, period 7. The amounts come in as
// SQL text, so NULL can be passed as easily as a number.
QString ksRow(int code, const char *input, const char *amount = "NULL", const char *net = "NULL")
{
    // The single-value arg call must come first because it fills the lowest marker, %1. The
    // multi-value call then fills %2 to %4 in one pass, so it does not rescan the text it has just
    // inserted.
    return u8("INSERT INTO [Ks_Zaihyo] VALUES (5, 7, %1, 'n', %2, %3, %4, 1, 0, 1)").arg(code).arg(u8(input), u8(amount), u8(net));
}

double ksValue(int code)
{
    // A code that was not read is reported as a failure here. The impossible amount then keeps the
    // caller's comparison going instead of dereferencing a null row. EXPECT is needed because the
    // ASSERT macros cannot be used in a function that returns a value.
    MirelZaihyo *row = mirelStatements().gcolKsZaihyo.rows.ofCode(code);
    EXPECT_TRUE(row) << code;
    return row ? row->Value : -999999;
}

} // namespace

// A row's key is the text CD followed by its code, with the sign kept, so -3 becomes CD-3.
// Positions count from 1. A lookup by an unknown key or past the end answers null, and Remove
// closes the gap, so the row that was second becomes Item(1).
TEST(MirelStatements, CollectionsKeepOrderAndExactUniqueKeys)
{
    MirelZaihyos rows;
    ASSERT_TRUE(rows.Add(100, u8("a"), 1));
    ASSERT_TRUE(rows.Add(-3, u8("b"), 2));
    EXPECT_EQ(rows.Add(100, u8("c"), 3), nullptr) << "a duplicate adds nothing";
    EXPECT_EQ(rows.rows.Count(), 2);
    EXPECT_EQ(rows.rows.Item(2)->Key, u8("CD-3"));
    EXPECT_EQ(rows.rows.Item(u8("CD100"))->Name, u8("a"));
    EXPECT_EQ(rows.rows.Item(u8("cd100")), nullptr) << "keys are case-sensitive";
    EXPECT_EQ(rows.rows.Item(u8("CD101")), nullptr);
    EXPECT_EQ(rows.rows.Item(3), nullptr);
    EXPECT_TRUE(rows.rows.Remove(u8("CD100")));
    EXPECT_EQ(rows.rows.Item(1)->Code, -3);
}

// The amount is divided by 1000 and kept to three decimals: 1234.5 yen gives 1.2345, which goes to
// 1.235, and the negative goes to -1.235. Numeric text is converted too, while text that is no
// number gives an Empty value instead of an error.
TEST(MirelStatements, ThousandYenRoundsHalfAwayFromZeroAtTheThirdDecimal)
{
    struct Case { vb::Variant in; const char *out; };
    const Case cases[] = {
        {vb::Variant(1234567.0), "1234.567"},
        {vb::Variant(1234.5), "1.235"},
        {vb::Variant(-1234.5), "-1.235"},
        {vb::Variant(QStringLiteral("2000")), "2"},
    };
    for (const Case &c : cases) {
        const vb::Variant v = MirelToThousandYen(c.in);
        EXPECT_EQ(v.type(), vb::Variant::Type::Decimal);
        // Both sides go through CDec, so the comparison is made between decimals and not between
        // binary fractions.
        EXPECT_EQ(vb::CDec(v), vb::CDec(vb::Variant(QString::fromLatin1(c.out)))) << c.out;
    }
    EXPECT_TRUE(MirelToThousandYen(vb::Variant(QStringLiteral("abc"))).isEmpty());
}

TEST(MirelStatements, ConstructionAmountsFollowOptionAndRoundingRule)
{
    // fuhyo holds the last three column values of the FuhyoETC row, or nullptr for no row. Its
    // third value picks the rounding: 2, 3 and 5 round to whole thousands, so 1234.567 becomes
    // 1235, while 1 and NULL keep three decimals. option9 is the review option expected
    // afterwards.
    struct Case { const char *fuhyo; qint32 option; const char *input; double value; qint32 option9; };
    const Case cases[] = {
        {nullptr, 0, "1234567", 1234.567, 7},
        {"NULL, NULL, 2", 0, "1234567", 1235, 2},
        {"NULL, NULL, 3", 0, "1234567", 1235, 1},
        {"NULL, NULL, 1", 0, "1234567", 1234.567, 0},
        {"NULL, NULL, 2", 0, "-1234500", -1235, 2},
        {"NULL, NULL, 3", 0, "-1234500", -1235, 1},
        {"NULL, NULL, 2", 0, "1234499", 1234, 2},
        {nullptr, 0, "1234.5", 1.235, 7},
        // Option 1 takes the stored amount as it is, still rounded by the rule.
        {"NULL, NULL, 5", 1, "1", 88, 2},
        // Option 3 takes the tax-excluded amounts only when the source says it holds them.
        {"1, 1, NULL", 3, "1000", 3, 7},
        {"1, 0, NULL", 3, "1000", 1, 7},
        {nullptr, 3, "1000", 1, 7},
    };
    for (const Case &c : cases) {
        // The three amounts of the row differ on purpose, so the result tells which column was
        // read. Under option 1 the stored 87.6 becomes 88 without a division by 1000. Under option
        // 3 the net 3000 becomes 3, while falling back to the input amount gives 1.
        QStringList sql{u8(kIp), u8(kKs), u8(kFuhyo), ksRow(10, c.input, "87.6", "3000")};
        if (c.fuhyo)
            sql << u8("INSERT INTO [FuhyoETC] VALUES (5, 7, %1)").arg(u8(c.fuhyo));
        StatementFixture f(sql);
        // 7 is a marker that none of the rounding rules writes. Finding it again after the read
        // shows that a missing row or a NULL rule leaves the option alone.
        f.data().glngReviewOptions[9] = 7;
        ASSERT_TRUE(ReadMirelStatements(5, c.option, 1, 7, 0)) << c.input;
        EXPECT_DOUBLE_EQ(ksValue(10), c.value) << c.input << " option " << c.option;
        EXPECT_EQ(f.data().glngReviewOptions[9], c.option9) << c.input;
    }
}

// The second 663 is not dropped but kept under 664. The real 664 then finds its code taken, and
// that is the row lost. The row of office 6 must not appear at all, which the count of 2 confirms.
TEST(MirelStatements, RowsKeyedByCodeWithDuplicatesDroppedAndReported)
{
    StatementFixture f({u8(kIp), u8(kKs), u8(kNotes),
                        u8("INSERT INTO [Ip_Zaihyo] VALUES (5, 7, 663, 'first', 10, 1, 0, 0, 1)"),
                        u8("INSERT INTO [Ip_Zaihyo] VALUES (5, 7, 663, 'second', 20, 1, 0, 0, 1)"),
                        u8("INSERT INTO [Ip_Zaihyo] VALUES (5, 7, 664, 'real', 30, 1, 0, 0, 1)"),
                        u8("INSERT INTO [Ip_Zaihyo] VALUES (6, 7, 700, 'other office', 1, 0, 0, 0, 0)"),
                        ksRow(100, "5000"), ksRow(100, "9000"),
                        u8("INSERT INTO [Ks_Tyusyaku] VALUES (5, 7, 2, NULL)"),
                        u8("INSERT INTO [Ks_Tyusyaku] VALUES (5, 7, 1, 'note')")});
    ASSERT_TRUE(ReadMirelStatements(5, 0, 2, 7, 0));
    MirelStatementState &s = mirelStatements();
    ASSERT_EQ(s.gcolIpZaihyo.rows.Count(), 2);
    EXPECT_EQ(s.gcolIpZaihyo.rows.ofCode(663)->Name, u8("first"));
    EXPECT_EQ(s.gcolIpZaihyo.rows.ofCode(664)->Name, u8("second"));
    // Individual: the individual marks.
    EXPECT_FALSE(s.gcolIpZaihyo.rows.ofCode(663)->NoUse);
    // The stored marks are 1, 0 for a corporation and 0, 1 for an individual. Reading the wrong
    // pair would therefore turn both of these expectations round.
    EXPECT_TRUE(s.gcolIpZaihyo.rows.ofCode(663)->Minus);
    ASSERT_EQ(s.gcolKsZaihyo.rows.Count(), 1);
    // The first of two rows with the same code wins: 5000 yen gives 5, where the later 9000 would
    // have given 9.
    EXPECT_DOUBLE_EQ(ksValue(100), 5);
    EXPECT_EQ(s.gcolKsZaihyo.rows.Item(u8("cd100")), nullptr);
    // The notes were inserted with code 2 before code 1, so the order has to come from the read
    // and not from the table.
    EXPECT_EQ(s.gcolKsTyusyaku.rows.Item(1)->Tyusyaku, u8("note")) << "notes in code order";
    EXPECT_EQ(s.gcolKsTyusyaku.rows.Item(2)->Tyusyaku, QString());
    // One row was lost from each of the two account tables, and both losses must be reported.
    EXPECT_EQ(s.messages.size(), 2) << s.messages.join(u'\n').toStdString();
}

// With 243 rows and a limit of 241, two rows stay unread. The read still succeeds and puts the
// number left out into one message. No notes table exists here either, and its absence neither
// fails the read nor adds a message.
TEST(MirelStatements, RowsPastTheCapAreCountedNotRead)
{
    QStringList sql{u8(kIp), u8(kKs)};
    for (int code = 1; code <= 243; ++code)
        sql << ksRow(code, "1000");
    StatementFixture f(sql);
    ASSERT_TRUE(ReadMirelStatements(5, 0, 1, 7, 0));
    EXPECT_EQ(mirelStatements().gcolKsZaihyo.rows.Count(), 241);
    ASSERT_EQ(mirelStatements().messages.size(), 1);
    EXPECT_TRUE(mirelStatements().messages[0].contains(u8("2 行"))) << mirelStatements().messages[0].toStdString();
}

// Each block leaves out one of the two account tables, so the absence of either one alone must be
// enough to make the read fail.
TEST(MirelStatements, MissingAccountTablesFail)
{
    {
        StatementFixture f({u8(kKs)});
        EXPECT_FALSE(ReadMirelStatements(5, 0, 1, 7, 0));
    }
    {
        StatementFixture f({u8(kIp)});
        EXPECT_FALSE(ReadMirelStatements(5, 0, 1, 7, 0));
    }
}

// The last argument of the read is the year index that receives the result, here 2, while 7 is the
// period looked up in the database. Sh_Hen is queried only when the review-only setting is on, and
// then the table becomes a requirement.
TEST(MirelStatements, EquityChangesOnlyForReviewOnlyConversions)
{
    const QStringList base{u8(kIp), u8(kKs), u8(kShHen),
                           u8("INSERT INTO [Sh_Hen] VALUES (5, 7, 500, 500, 30, 30, 100, '増資', 5)")};
    {
        StatementFixture f(base);
        ASSERT_TRUE(ReadMirelStatements(5, 0, 1, 7, 2));
        EXPECT_EQ(f.data().gtEquityChanges[2].Amount(0, 10), vb::Variant(qint16(0))) << "Sh_Hen not read";
    }
    {
        StatementFixture f(base);
        // The setting must be on before the read, since the read consults it to decide whether
        // Sh_Hen is queried.
        converterSettings().gbolQuenOnly = true;
        ASSERT_TRUE(ReadMirelStatements(5, 0, 1, 7, 2));
        const review::EquityChanges &e = f.data().gtEquityChanges[2];
        EXPECT_EQ(vb::CDbl(e.Amount(0, 10)), -500);
        EXPECT_EQ(vb::CDbl(e.Amount(5, 10)), 500);
        EXPECT_EQ(vb::CDbl(e.Amount(5, 20)), 500);
        // The second change equal to the other items' change is cleared after its totals.
        EXPECT_EQ(vb::CDbl(e.Amount(9, 15)), 0);
        EXPECT_EQ(vb::CDbl(e.Amount(9, 16)), 30);
        // 130 is the 30 of the other items plus the 100 of the row, so the 30 is counted once in
        // the total although the source holds it twice.
        EXPECT_EQ(vb::CDbl(e.Amount(9, 20)), 130);
        EXPECT_EQ(vb::CDbl(e.Amount(49, 15)), 30) << "summed after the clearing";
        EXPECT_EQ(vb::CDbl(e.Amount(49, 10)), 500);
        EXPECT_EQ(e.RowName[9], u8("増資"));
        EXPECT_EQ(e.ColumnName[1], u8("その他"));
    }
    {
        StatementFixture f({u8(kIp), u8(kKs)});
        converterSettings().gbolQuenOnly = true;
        EXPECT_FALSE(ReadMirelStatements(5, 0, 1, 7, 2)) << "no Sh_Hen table";
    }
}

namespace {

// Puts construction-account rows straight into the year's collection.
void rows(std::initializer_list<std::tuple<qint32, const char *, double>> list)
{
    // The values go in as thousand yen because the reader and its division are bypassed. Rows are
    // appended to what the collection already holds, so a test that wants a fresh set clears it
    // first. A repeated code is ignored without notice, since the result of Add is not looked at.
    for (const auto &[code, name, value] : list)
        mirelStatements().gcolKsZaihyo.Add(code, QString::fromUtf8(name), value);
}

} // namespace

// Amounts equal to the target line number, such as 42 and 43, show at a glance where a code
// landed. Zeros are compared with their type in mind: an integer zero is what the reset leaves, a
// decimal zero is one the mapping wrote.
TEST(MirelBalanceSheet, CorporationLinesItemsAndClosingBalances)
{
    StatementFixture f({});
    f.data().glngZaimuCalcWay[0] = 3;
    rows({{100, "現金", 11}, {108, "", 0}, {112, "x", 0}, {113, "前払費用", 5}, {141, "A", 3}, {142, "B", 4},
          {161, "", 42}, {162, "", 43}, {212, "賞与引当金", 9}, {233, "未払費用", 1}, {109, "", 0},
          {291, "", 120.4}, {290, "", 20.9}, {272, "", 1}});
    ASSERT_TRUE(MapMirelBalanceSheet_N(1, false));
    const HojinZaimu &z = f.data().gtHojinZaimu[1];
    const HojinSeparateItems &sep = f.data().gtHojinSeparateItems[1];
    EXPECT_EQ(z.BS[0], vb::Variant(11.0));
    EXPECT_EQ(z.BS[5], vb::Variant(vb::Decimal(0)));
    EXPECT_EQ(z.BS[11], vb::Variant(qint16(0))) << "unnamed lines keep the reset";
    EXPECT_EQ(sep.Name[0][0], QString()) << "the fixed item takes even an empty name";
    EXPECT_EQ(sep.Amount[0][0], vb::Variant(0.0));
    EXPECT_EQ(sep.Name[0][1], u8("前払費用"));
    EXPECT_EQ(sep.Amount[0][1], vb::Variant(5.0));
    // No account reached this slot, so the default name and the integer zero of the reset are
    // still there.
    EXPECT_EQ(sep.Name[0][2], u8("その他３"));
    EXPECT_EQ(sep.Amount[0][2], vb::Variant(qint16(0)));
    // CD141 and CD142 share one line. Their amounts are added, 3 + 4 = 7, and their names are
    // joined with a middle dot.
    EXPECT_EQ(z.BS[30], vb::Variant(7.0));
    EXPECT_EQ(z.BSName[30], u8("A・B"));
    EXPECT_EQ(z.BS[42], vb::Variant(42.0));
    EXPECT_EQ(z.BS[43], vb::Variant(43.0));
    // An allowance is recognised by 引当金 in its name, and the label keeps just the part before it.
    // 未払費用 lacks that ending, so the next label stays empty.
    EXPECT_EQ(z.BSName[121], u8("賞与"));
    EXPECT_EQ(z.BSName[122], QString()) << "未払費用 is no allowance";
    EXPECT_EQ(z.BSName[123], QString());
    // The expected closing balance is built from text and compared as a decimal, so the .4 is
    // exact on both sides.
    EXPECT_EQ(vb::CDec(f.data().gtEquityChanges[1].Amount(50, 10)), vb::CDec(vb::Variant(QStringLiteral("-100.4"))));
}

TEST(MirelBalanceSheet, IndividualAndOlderGenerationPlacements)
{
    StatementFixture f({});
    f.data().glngZaimuCalcWay[0] = 2;
    rows({{111, "", 6}, {112, "立替金", 8}, {141, "", 3}, {142, "B", 4}, {161, "", 16}, {1, "", 0},
          {164, "保証金", 8}, {165, "", 0}, {166, "", 0}, {101, "", 21}, {199, "", 99}});
    // These two seeds are markers. The name shows that the second slot was not written, and the 77
    // shows that the closing balance was not written for an individual.
    f.data().gtKojinSeparateItems[0].Name[0][1] = u8("その他２");
    f.data().gtEquityChanges[0].Amount(50, 10) = vb::Variant(77.0);
    ASSERT_TRUE(MapMirelBalanceSheet_N(0, true));
    const HojinZaimu &z = f.data().gtHojinZaimu[0];
    const KojinSeparateItems &ks = f.data().gtKojinSeparateItems[0];
    EXPECT_EQ(z.BS[10], vb::Variant(qint16(0))) << "line 10 is a corporation's only";
    // CD112 moves up into the first slot because the unnamed CD111 takes none. The 6 of CD111 is
    // therefore not in this slot's amount either.
    EXPECT_EQ(ks.Name[0][0], u8("立替金")) << "an unnamed CD111 is not placed";
    EXPECT_EQ(ks.Amount[0][0], vb::Variant(8.0));
    EXPECT_EQ(ks.Name[0][1], u8("その他２"));
    // With just one of the two shared accounts named, the label is that name alone, without the
    // middle dot that joins two.
    EXPECT_EQ(z.BSName[30], u8("B"));
    // Older generation: line 42 a decimal zero, then CD161 for an individual.
    EXPECT_EQ(z.BS[42], vb::Variant(16.0));
    // No CD162 row was given, so this line still holds the integer zero of the reset.
    EXPECT_EQ(z.BS[43], vb::Variant(qint16(0)));
    // CD165 unnamed → no first item; CD164 (8) is the individual's further item.
    EXPECT_EQ(f.data().gtHojinSeparateItems[0].Name[2][0], u8("保証金"));
    EXPECT_EQ(f.data().gtHojinSeparateItems[0].Amount[2][0], vb::Variant(8.0));
    EXPECT_EQ(f.data().gtKojinZaimu[0].BS[1], vb::Variant(21.0));
    EXPECT_EQ(f.data().gtKojinZaimu[0].BS[22], vb::Variant(99.0));
    EXPECT_EQ(f.data().gtEquityChanges[0].Amount(50, 10), vb::Variant(77.0)) << "no closing balances for an individual";
}

// The year is reset before the missing rows are noticed, so a false answer still wipes what an
// earlier run left there. Item names go back to their numbered defaults and not to blanks.
TEST(MirelBalanceSheet, NoRowsResetsAndFails)
{
    StatementFixture f({});
    f.data().gtHojinZaimu[2].BS[7] = vb::Variant(5.0);
    f.data().gtHojinSeparateItems[2].Name[0][0] = u8("x");
    EXPECT_FALSE(MapMirelBalanceSheet_N(2, false));
    EXPECT_EQ(f.data().gtHojinZaimu[2].BS[7], vb::Variant(qint16(0)));
    EXPECT_EQ(f.data().gtHojinSeparateItems[2].Name[0][0], u8("その他１"));
}

TEST(MirelCostReport, LinesNamesAndSwitch)
{
    StatementFixture f({});
    HojinZaimu &z = f.data().gtHojinZaimu[3];
    z.CostName[23] = u8("その他１");
    z.CostName[24] = u8("その他２");
    // Cost[30] is a switch and not an amount. It starts at 0 here so that the 1 found later must
    // come from the mapping.
    z.Cost[30] = vb::Variant(qint16(0));
    rows({{530, "", 1}, {550, "", 7}, {566, "外注管理費", 23}, {567, "", 24}, {579, "", 99}});
    ASSERT_TRUE(MapMirelCostReport(3));
    EXPECT_EQ(z.Cost[0], vb::Variant(1.0));
    EXPECT_EQ(z.Cost[7], vb::Variant(7.0));
    EXPECT_EQ(z.Cost[23], vb::Variant(23.0));
    EXPECT_EQ(z.CostName[23], u8("外注管理費"));
    EXPECT_EQ(z.CostName[24], u8("その他２"));
    EXPECT_EQ(z.Cost[6], vb::Variant(qint16(0))) << "no CD539: the integer zero of the reset";
    EXPECT_EQ(z.Cost[5], vb::Variant(vb::Decimal(0)));
    EXPECT_EQ(z.Cost[30], vb::Variant(qint16(1)));
    EXPECT_EQ(z.Cost[27], vb::Variant(99.0));

    // With the rows gone the mapping answers false, but the amounts of the first run must be
    // cleared all the same.
    mirelStatements().gcolKsZaihyo.rows.Clear();
    EXPECT_FALSE(MapMirelCostReport(3));
    EXPECT_EQ(z.Cost[0], vb::Variant(qint16(0)));
}

// The total is 10 + 20 + 30 = 60. The 5 of CD723 goes to its own line and would make the total 65
// if it were counted in.
TEST(MirelCostReport, SideBusinessTotalLeavesOutsourcingOut)
{
    StatementFixture f({});
    rows({{720, "", 10}, {721, "", 20}, {722, "", 30}, {723, "", 5}, {700, "", 1}, {728, "", 14}});
    ASSERT_TRUE(MapMirelKengyoCost(0));
    const HojinZaimu &z = f.data().gtHojinZaimu[0];
    EXPECT_EQ(vb::CDbl(z.Extra[10]), 60);
    EXPECT_EQ(z.Extra[9], vb::Variant(5.0));
    EXPECT_EQ(z.Extra[0], vb::Variant(1.0));
    EXPECT_EQ(z.Extra[14], vb::Variant(14.0));
    EXPECT_EQ(z.Extra[15], vb::Variant(qint16(0)));
}

TEST(MirelReviewEquity, TruncatedTowardZeroByLayout)
{
    StatementFixture f({});
    ReviewDataSet &d = f.data();
    struct Case { double line111; qint32 expected; };
    // -5.5 must give -5. Rounding down would give -6, so the fraction has to be cut off toward
    // zero.
    for (const Case &c : {Case{1234.9, 1234}, Case{-5.5, -5}}) {
        d.glngZaimuLayoutType[0] = 1;
        d.gtHojinZaimu[0].BS[111] = vb::Variant(c.line111);
        d.gtKojinZaimu[0].BS[46] = vb::Variant(qint16(0));
        SetMirelReviewEquity(0);
        EXPECT_EQ(vb::CDbl(d.gtKeisinApplication[0].TradeFlags.Field3[0]), c.expected);
        EXPECT_EQ(vb::CDbl(d.gtKeisinApplication[0].TradeFlags.Field3[1]), 0);
    }
    // Old layout, individual: capital + owner's drawings in − out + profit.
    d.glngZaimuLayoutType[1] = 0;
    // The loops give the lines a numeric zero, so the four amounts set below are the only ones
    // that can add to the old-layout result: 100 + 30 - 20 + 10 = 120.
    for (int n = 0; n <= 120; ++n)
        d.gtHojinZaimu[1].BS[size_t(n)] = vb::Variant(qint16(0));
    for (int n = 0; n <= 40; ++n)
        d.gtHojinZaimu[1].Appr[size_t(n)] = vb::Variant(qint16(0));
    for (int n = 0; n <= 60; ++n)
        d.gtKojinZaimu[1].BS[size_t(n)] = vb::Variant(qint16(0));
    d.gtKojinZaimu[1].BS[42] = vb::Variant(100.0);
    d.gtKojinZaimu[1].BS[43] = vb::Variant(30.0);
    d.gtKojinZaimu[1].BS[44] = vb::Variant(20.0);
    d.gtKojinZaimu[1].BS[45] = vb::Variant(10.0);
    d.gtKeisinApplication[1].TradeFlags.Field3[3] = vb::Variant(8.0);
    SetMirelReviewEquity(1);
    EXPECT_EQ(vb::CDbl(d.gtKeisinApplication[1].TradeFlags.Field3[1]), 120);
    EXPECT_EQ(d.gtKeisinApplication[1].TradeFlags.Field3[3], vb::Variant(8.0)) << "previous period untouched";
    // Years 3 and 4 have no review application.
    d.glngZaimuLayoutType[3] = 1;
    d.gtHojinZaimu[3].BS[111] = vb::Variant(5.0);
    // The snapshot is taken after the seeds, so a difference found by the comparison could come
    // only from the call itself.
    const ReviewDataSet before = d;
    SetMirelReviewEquity(3);
    EXPECT_TRUE(before == d);
}

TEST(MirelIncomeStatement, LinesFromTheSourceOnly)
{
    StatementFixture f({});
    HojinZaimu &z = f.data().gtHojinZaimu[0];
    z.PLName[34] = u8("その他２");
    z.PLName[35] = u8("その他３");
    rows({{400, "", 1000}});
    ASSERT_TRUE(MapMirelIncomeStatement_N(0));
    EXPECT_EQ(z.PL[0], vb::Variant(1000.0));
    EXPECT_EQ(vb::CDbl(z.PL[2]), 1000);
    for (int line = 0; line <= 80; ++line) {
        if (line != 0 && line != 2) {
            EXPECT_EQ(vb::CDbl(z.PL[size_t(line)]), 0) << line;
        }
    }

    // Every code the source can hold: the lines the step leaves alone stay 0.
    mirelStatements().gcolKsZaihyo.rows.Clear();
    // Each amount equals its own code, so the value found on a line names the account that was put
    // there. CD443 alone has a name, which separates lines that take a name from those that keep
    // the default.
    for (qint32 code = 400; code <= 530; ++code)
        mirelStatements().gcolKsZaihyo.Add(code, code == 443 ? u8("雑収入") : QString(), code);
    ASSERT_TRUE(MapMirelIncomeStatement_N(0));
    for (int line : {33, 34, 35, 41, 48, 68, 75, 80})
        EXPECT_EQ(z.PL[size_t(line)], vb::Variant(qint16(0))) << line;
    // A corporation's CD442 is placed by amount even without a name. Its name slot is a different
    // index, 34, and keeps the default.
    EXPECT_EQ(z.PL[30], vb::Variant(442.0));
    EXPECT_EQ(z.PLName[34], u8("その他２")) << "an unnamed row keeps the default name";
    EXPECT_EQ(z.PLName[35], u8("雑収入"));
    EXPECT_EQ(z.PL[27], vb::Variant(441.0));
    EXPECT_EQ(z.PL[37], vb::Variant(468.0)) << "totals as the source holds them";
    // Two accounts are added on this line: 511 + 512 = 1023.
    EXPECT_EQ(vb::CDbl(z.PL[66]), 511 + 512);
    EXPECT_EQ(z.PL[67], vb::Variant(519.0));

    mirelStatements().gcolKsZaihyo.rows.Clear();
    EXPECT_FALSE(MapMirelIncomeStatement_N(0));
    EXPECT_EQ(z.PL[30], vb::Variant(qint16(0)));
    // When there are no rows the amounts are reset but the names are not, so the name from the run
    // before is still there.
    EXPECT_EQ(z.PLName[35], u8("雑収入"));
}

TEST(MirelKojinStatements, LiabilitiesSlotPackingAndProvisionLabel)
{
    struct Case
    {
        std::vector<std::tuple<qint32, const char *, double>> rows;
        std::array<const char *, 4> names;   // section 2 slots 0-3
        std::array<double, 4> amounts;
    };
    const Case cases[] = {
        // Unnamed present rows take no slot.
        {{{206, "", 6}, {205, "", 5}, {207, "", 7}, {208, "仮受金", 8}, {212, "", 12}, {214, "", 14}, {215, "", 15}},
         {"", "仮受金", "その他１７", "その他１８"},
         {6, 8, 0, 0}},
        // A missing CD205 still takes slot 1.
        {{{206, "a", 6}, {207, "前受収益", 7}, {208, "", 8}, {212, "", 12}, {214, "", 14}, {215, "", 15}},
         {"a", "その他１６", "前受収益", "その他１８"},
         {6, 0, 7, 0}},
    };
    // In the first case CD206 fills slot 0, the unnamed CD205 and CD207 are skipped, and CD208
    // moves up to slot 1. In the second, the absent CD205 uses up slot 1 with amount 0, which
    // pushes CD207 to slot 2.
    for (const Case &c : cases) {
        StatementFixture f({});
        for (const auto &[code, name, value] : c.rows)
            mirelStatements().gcolKsZaihyo.Add(code, u8(name), value);
        mirelStatements().gcolKsZaihyo.Add(213, u8("完成工事補償引当金"), 3);
        ASSERT_TRUE(MapMirelKojinLiabilities_N(1));
        const KojinSeparateItems &sep = f.data().gtKojinSeparateItems[1];
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(sep.Name[2][i], u8(c.names[i])) << i;
            EXPECT_EQ(vb::CDbl(sep.Amount[2][i]), c.amounts[i]) << i;
        }
        EXPECT_EQ(f.data().gtKojinZaimu[1].BSName[52], u8("完成工事補償"));
        EXPECT_EQ(f.data().gtKojinZaimu[1].BS[30], vb::Variant(3.0));
    }
    StatementFixture f({});
    f.data().gtKojinZaimu[0].BSName[52] = u8("引当金");
    f.data().gtKojinZaimu[0].BS[3] = vb::Variant(33.0);
    f.data().gtKojinZaimu[0].BS[40] = vb::Variant(40.0);
    // This name lacks the full 引当金, so no label can be cut from it and the existing one must stay.
    rows({{213, "賞与引当", 1}});
    ASSERT_TRUE(MapMirelKojinLiabilities_N(0));
    EXPECT_EQ(f.data().gtKojinZaimu[0].BSName[52], u8("引当金"));
    mirelStatements().gcolKsZaihyo.rows.Clear();
    EXPECT_FALSE(MapMirelKojinLiabilities_N(0));
    // The mapping for liabilities resets just its own part of the shared balance sheet. Clearing
    // the whole array would lose the asset amounts placed there earlier.
    EXPECT_EQ(f.data().gtKojinZaimu[0].BS[3], vb::Variant(33.0)) << "asset lines keep the copied amounts";
    EXPECT_EQ(f.data().gtKojinZaimu[0].BS[40], vb::Variant(qint16(0)));
}

TEST(MirelKojinStatements, IncomeStatementLeavesUnnamedOtherItemOut)
{
    StatementFixture f({});
    KojinZaimu &k = f.data().gtKojinZaimu[2];
    k.PLName[35] = u8("その他３");
    rows({{410, "", 5}, {401, "", 8}, {443, "", 43}, {442, "雑損", 42}, {420, "", 1}, {489, "", 89}});
    ASSERT_TRUE(MapMirelKojinIncomeStatement_N(2));
    EXPECT_EQ(vb::CDbl(k.PL[2]), 5) << "a missing CD400 counts 0 in the sum";
    EXPECT_EQ(vb::CDbl(k.PL[10]), 8);
    // The unnamed CD443 loses its 43 along with its name. CD442 is named, so both its amount and
    // its name are placed.
    EXPECT_EQ(k.PL[31], vb::Variant(qint16(0)));
    EXPECT_EQ(k.PLName[35], u8("その他３"));
    EXPECT_EQ(k.PL[30], vb::Variant(42.0));
    EXPECT_EQ(k.PLName[34], u8("雑損"));
    EXPECT_EQ(k.PL[48], vb::Variant(89.0));
    for (size_t line = 0; line <= 60; ++line) {
        // The skipped lines are those the given accounts fill. The 1 of CD420 must not show up on
        // any other line.
        if (line != 1 && line != 2 && line != 8 && line != 10 && line != 30 && line != 48) {
            EXPECT_EQ(vb::CDbl(k.PL[line]), 0) << "CD420 has no individual line; line " << line;
        }
    }
}

namespace {

void notes(std::initializer_list<std::pair<qint32, const char *>> list)
{
    for (const auto &[code, text] : list)
        mirelStatements().gcolKsTyusyaku.Add(code, QString::fromUtf8(text));
}

} // namespace

// The amount is the text between the marker and the unit that follows it, with blanks trimmed and
// the thousands comma kept. Whatever gives no number there yields the text 0: words, nothing at
// all, a missing unit, or a unit that stands before the marker.
TEST(MirelNotes, ExtractNoteAmount)
{
    struct Case { const char *marker; const char *text; const char *out; };
    const Case cases[] = {
        {"高：", "受取手形割引高：1,234千円", "1,234"},
        {"高：", "受取手形割引高：なし", "0"},
        {"高：", "受取手形割引高：なし千円", "0"},
        {"高", "割引高 1,234千円", "1,234"},
        {"高：", "千円の割引高：", "0"},
        {"高：", "割引高：5千円", "5"},
        {"高：", "割引高：千円", "0"},
        {"", "割引高：12千円", "0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ExtractNoteAmount(u8(c.marker), u8(c.text), u8("千円")), u8(c.out)) << c.text;
}

TEST(MirelNotes, GenerationThreeMovesAndMethodRule)
{
    StatementFixture f({});
    ZaimuNotesTable &t = f.data().gtZaimuNotesTable[1];
    t.Text[0] = u8("該当なし");
    t.Text[1] = u8("該当なし");
    t.Text[23] = u8("x");
    notes({{2, ""}, {3, "追記"}, {6, "A"}, {7, "B"}, {8, "評価基準及び評価方法　原価法 "}, {9, "N9"}, {10, "N10"},
           {38, "受取手形割引高：1,234千円"}, {125, "a"}, {126, "b"}, {127, "c"}, {89, "n89"}});
    ASSERT_TRUE(MapMirelNotesGen3_N(1));
    // The empty note 2 does not replace the default text, so note 3 is appended to it. In the next
    // slot note 6 has text and replaces the default before note 7 is added.
    EXPECT_EQ(t.Text[0], u8("該当なし追記"));
    EXPECT_EQ(t.Text[1], u8("AB"));
    // What follows 方法 is kept and its trailing blank is cut, but the full-width space at the front
    // stays. The further notes then start on lines of their own.
    EXPECT_EQ(t.Text[2], u8("　原価法\r\nN9\r\nN10"));
    EXPECT_EQ(t.Text[10], u8("1,234"));
    EXPECT_EQ(t.Text[47], u8("abc"));
    EXPECT_EQ(t.Text[27], u8("n89"));
    EXPECT_EQ(t.Text[23], u8("x")) << "slot 23 is generation 2's only";

    // Without "方法" the further notes are appended as they stand.
    StatementFixture g({});
    ZaimuNotesTable &u = g.data().gtZaimuNotesTable[0];
    u.Text[2] = u8("該当なし");
    notes({{8, "原価法"}, {9, "N9"}, {10, "N10"}});
    ASSERT_TRUE(MapMirelNotesGen3_N(0));
    EXPECT_EQ(u.Text[2], u8("N9N10"));
}

TEST(MirelNotes, GenerationTwoAndNoNotes)
{
    StatementFixture f({});
    ZaimuNotesTable &t = f.data().gtZaimuNotesTable[0];
    t.Text[9] = u8("keep");
    EXPECT_FALSE(MapMirelNotesGen2_N(0));
    EXPECT_EQ(t.Text[9], u8("keep")) << "no notes: table untouched";
    notes({{5, "n5"}, {6, "棚卸資産の評価方法 先入先出法"}, {7, "n7"}, {23, "割引高 1,234千円"}, {24, "なし"},
           {26, "n26"}, {88, "n88"}, {40, "n40"}});
    ASSERT_TRUE(MapMirelNotesGen2_N(0));
    EXPECT_EQ(t.Text[1], u8("n5"));
    // The ordinary space after 方法 is trimmed away, unlike the full-width one in the generation 3
    // case.
    EXPECT_EQ(t.Text[2], u8("先入先出法\r\nn7"));
    // As soon as there are notes the amount slots are written, so the text kept by the failed call
    // above now gives way to 0.
    EXPECT_EQ(t.Text[9], u8("0"));
    EXPECT_EQ(t.Text[10], u8("1,234"));
    EXPECT_EQ(t.Text[11], u8("0"));
    EXPECT_EQ(t.Text[13], u8("n26"));
    EXPECT_EQ(t.Text[19], u8("n40"));
    EXPECT_EQ(t.Text[47], u8("n88"));
}

TEST(MirelYear, PathsByCorporationTypeAndNotesByGeneration)
{
    // One set of rows serves both blocks, so the differences come from the type argument and the
    // generation. Note 2 is the one expected for generation 3 and note 5 the one for generation 2.
    const QStringList sql{u8(kIp), u8(kKs), u8(kNotes), ksRow(400, "5000"), ksRow(200, "2000"), ksRow(319, "7000"),
                          u8("INSERT INTO [Ks_Tyusyaku] VALUES (5, 7, 2, 'g3')"),
                          u8("INSERT INTO [Ks_Tyusyaku] VALUES (5, 7, 5, 'g2')")};
    {
        StatementFixture f(sql);
        // The year index is turned into a database period through this table: index 1 reads the
        // rows stored under period 7.
        customerData().gtCustomerPeriods.PeriodNo[1] = u8("7");
        f.data().glngZaimuCalcWay[1] = 3;
        f.data().glngZaimuLayoutType[1] = 1;
        ASSERT_TRUE(ConvertMirelYear_N(5, 0, 1, 1));
        EXPECT_EQ(f.data().gtHojinZaimu[1].PL[0], vb::Variant(5.0)) << "corporation profit and loss";
        EXPECT_EQ(f.data().gtHojinZaimu[1].BS[63], vb::Variant(2.0));
        EXPECT_EQ(vb::CDbl(f.data().gtKeisinApplication[1].TradeFlags.Field3[0]), 7) << "equity from line 111 (CD319)";
        EXPECT_EQ(f.data().gtZaimuNotesTable[1].Text[0], u8("g3"));
        EXPECT_EQ(mirelStatements().gcolKsZaihyo.rows.Count(), 0) << "collections emptied after the year";
    }
    {
        StatementFixture f(sql);
        customerData().gtCustomerPeriods.PeriodNo[0] = u8("7");
        f.data().glngZaimuCalcWay[0] = 2;
        f.data().glngZaimuLayoutType[0] = 1;
        // 99 is a marker: the individual path must leave the corporation's profit and loss as it
        // was.
        f.data().gtHojinZaimu[0].PL[0] = vb::Variant(99.0);
        ASSERT_TRUE(ConvertMirelYear_N(5, 0, 2, 0));
        EXPECT_EQ(f.data().gtHojinZaimu[0].PL[0], vb::Variant(99.0)) << "no corporation profit and loss";
        EXPECT_EQ(f.data().gtKojinZaimu[0].PL[0], vb::Variant(5.0));
        EXPECT_EQ(f.data().gtKojinZaimu[0].BS[23], vb::Variant(2.0));
        EXPECT_EQ(vb::CDbl(f.data().gtKeisinApplication[0].TradeFlags.Field3[1]), 7);
        EXPECT_EQ(f.data().gtZaimuNotesTable[0].Text[1], u8("g2"));
    }
    // The customer data is global, so the period numbers set here are removed before another test
    // can pick them up.
    customerData() = CustomerData();
}

TEST(MirelYear, EmptyPeriodNumberReadsNothingAndMissingTablesFail)
{
    StatementFixture f({});
    customerData().gtCustomerPeriods.PeriodNo[2] = QString();
    f.data().gtHojinZaimu[2].BS[0] = vb::Variant(qint16(0));
    // The database has no statement tables, so the true answer below is possible only if nothing
    // is queried. The snapshot also shows that the year's data is left alone, and the same call
    // with a period number then fails.
    const ReviewDataSet before = f.data();
    EXPECT_TRUE(ConvertMirelYear_N(5, 0, 1, 2)) << "no table is queried";
    EXPECT_TRUE(before == f.data());
    customerData().gtCustomerPeriods.PeriodNo[2] = u8("7");
    EXPECT_FALSE(ConvertMirelYear_N(5, 0, 1, 2));
    customerData() = CustomerData();
}

TEST(MirelYear, LeftOutRowsReachTheMessages)
{
    StatementFixture f({u8(kIp), u8(kKs), ksRow(100, "1000"), ksRow(100, "2000")});
    customerData().gtCustomerPeriods.PeriodNo[0] = u8("7");
    // Keeps message boxes from being shown during the conversion. The log is emptied next, so the
    // count of 1 covers this conversion alone.
    msgbox::QuietScope quiet;
    clearMessageLog();
    ASSERT_TRUE(ConvertMirelYear_N(5, 0, 1, 0));
    ASSERT_EQ(messageLog().size(), 1);
    // The message has to name both the table and the period, so the user can find the row that was
    // left out. The duplicate does not make the year fail.
    EXPECT_TRUE(messageLog()[0].contains(u8("Ks_Zaihyo"))) << messageLog()[0].toStdString();
    EXPECT_TRUE(messageLog()[0].contains(u8("決算期 7")));
    customerData() = CustomerData();
}
