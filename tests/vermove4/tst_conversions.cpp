// The conversions between the record layouts of the versions.

#include <conversions.h>
#include <dataset.h>
#include <kana.h>
#include <stringtable.h>

#include <variant.h>
#include <vberror.h>
#include <conversion.h>

#include <gtest/gtest.h>

using namespace vermove4;
using vb::Variant;

namespace {

// Decodes the literal as UTF-8, so the Japanese expectations below hold only where narrow literals
// are compiled to UTF-8 bytes.
QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// The parameter type picks the Variant type: qint32 gives a Long here, qint16 an Integer in I().
// Tests that compare types rely on choosing the right one.
Variant L(qint32 value)
{
    return Variant(value);
}

Variant I(qint16 value)
{
    return Variant(value);
}

// A data set as a reader leaves it right after the reset.
std::unique_ptr<DataSet> freshData()
{
    auto data = std::make_unique<DataSet>();
    InitReviewDataSet(*data);
    return data;
}

} // namespace

// Amounts that the conversions add keep the type the Variant rules give the sum: a Currency
// line added to a Double one stays Currency (the wider type), as everywhere else.
TEST(StatementLines, SumsTakeTheVariantTypeOfTheirLines)
{
    // Currency is given in ten-thousandths: 15000 is 1.5, so 0.25 + 1.5 gives 1.75, written 17500.
    // Two Integers of 30000 add up to 60000, past the Integer limit of 32767, so the sum becomes a
    // Long. Empty counts as 0, while Null makes the whole sum Null.
    const struct { const char *name; Variant line84, line83, sum; } cases[] = {
        {"Double + Currency", Variant(0.25), Variant::currency(15000), Variant::currency(17500)},
        {"Currency + Double", Variant::currency(-10000), Variant(2.5), Variant::currency(15000)},
        {"Integer overflow", I(30000), I(30000), L(60000)},
        {"Empty + Long", Variant(), L(5), L(5)},
        {"Null", Variant::null(), I(1), Variant::null()},
    };
    for (const auto &c : cases) {
        auto data = freshData();
        data->gtHojinZaimu50[0].BS[84] = c.line84;
        data->gtHojinZaimu50[0].BS[83] = c.line83;
        ConvertZaimu50To60(*data, 0);
        const Variant &sum = data->gtHojinZaimu60[0].BS[83];
        // The type is checked apart from the value, so that a sum of the right size in the wrong
        // Variant type is reported as such.
        EXPECT_EQ(sum.type(), c.sum.type()) << c.name;
        EXPECT_EQ(sum, c.sum) << c.name;
    }
    auto data = freshData();
    // Text that is no number cannot be added to an Integer, so the conversion has to throw and not
    // treat it as 0.
    data->gtHojinZaimu50[0].BS[84] = Variant(u("abc"));
    data->gtHojinZaimu50[0].BS[83] = I(1);
    EXPECT_THROW(ConvertZaimu50To60(*data, 0), vb::Error);
}

TEST(StatementLines, Version70To71AndBack)
{
    auto data = freshData();
    // Versions 7.0 and 7.1 share this record on the way up: the conversion rewrites it in place,
    // so the reference shows 7.0 lines before the call and 7.1 lines after it.
    HojinZaimu &z = data->gtHojinZaimu[1];
    for (int i = 0; i < 5; ++i)
        z.BS[54 + i] = L(i + 1);
    z.PL[26] = L(10);
    z.PL[27] = L(3);
    ConvertZaimu70To71(*data, 1);
    const qint32 up[] = {9, 1, 2, 3, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(vb::CLng(z.BS[54 + i]), up[i]) << 54 + i;
    EXPECT_EQ(z.PL[26], L(13));
    EXPECT_EQ(z.PL[27], I(0));
    EXPECT_EQ(z.BSName[56], loadString(66));
    EXPECT_EQ(z.PLName[75], loadString(275));

    // Going down writes to a record of its own, gtHojinZaimu70, and not back into gtHojinZaimu.
    ConvertZaimu71To70(*data, 1);
    const HojinZaimu &down = data->gtHojinZaimu70[1];
    const qint32 back[] = {1, 2, 3, 9, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(vb::CLng(down.BS[54 + i]), back[i]) << 54 + i;
    EXPECT_EQ(down.BSName[56], u("新株発行費"));
    EXPECT_EQ(down.PLName[30], u("試験研究費償却"));
    EXPECT_EQ(down.PLName[75], u("その他１７"));
    EXPECT_EQ(down.PL[27], I(0));
}

TEST(StatementLines, Version60RoundTripRestoresLine110)
{
    auto data = freshData();
    HojinZaimu &z60 = data->gtHojinZaimu60[0];
    z60 = defaultHojinZaimu();
    z60.BS[106] = L(600);
    z60.BS[107] = L(107);
    z60.BS[109] = L(109);
    z60.BS[110] = L(50);
    ConvertZaimu60To70(*data, 0);
    EXPECT_EQ(data->gtHojinZaimu[0].BS[106], L(107));
    EXPECT_EQ(data->gtHojinZaimu[0].BS[108], L(109));
    EXPECT_EQ(data->gtHojinZaimu[0].BS[109], I(0));
    EXPECT_EQ(data->gtHojinZaimu[0].BSName[41], loadString(51));

    data->gtHojinZaimu[0].PL[67] = L(600);
    // Two steps lead down from 7.1 to 6.0, and their order matters: the first fills
    // gtHojinZaimu70, from which the second works.
    ConvertZaimu71To70(*data, 0);
    ConvertZaimu70To60(*data, 0);
    EXPECT_EQ(z60.BS[110], L(50));
    EXPECT_EQ(z60.BS[106], L(600));   // the period's profit, from the profit and loss
    EXPECT_EQ(z60.BS[107], L(107));
    EXPECT_EQ(z60.BSName[41], u("(3)  投  資  等"));

    // A 7.x line 109 is taken out of line 110 on the way down.
    data->gtHojinZaimu[0].BS[109] = L(20);
    data->gtHojinZaimu[0].BS[110] = L(70);
    ConvertZaimu71To70(*data, 0);
    ConvertZaimu70To60(*data, 0);
    EXPECT_EQ(z60.BS[110], L(50));
}

TEST(StatementLines, Version50To60AppropriationNameDependsOnAmount18)
{
    // Of these amounts only the 1 keeps the name read from the file; zero, a negative amount and
    // Empty all replace it with the standard name.
    const struct { Variant amount; const char *name; } cases[] = {
        {L(1), "from the file"}, {L(0), "資本準備金取崩額"}, {L(-5), "資本準備金取崩額"}, {Variant(), "資本準備金取崩額"}};
    for (const auto &c : cases) {
        auto data = freshData();
        data->gtHojinZaimu50[0].ApprName[23] = u("from the file");
        data->gtHojinZaimu50[0].Appr[18] = c.amount;
        ConvertZaimu50To60(*data, 0);
        EXPECT_EQ(data->gtHojinZaimu60[0].ApprName[23], u(c.name)) << c.name;
    }
}

TEST(StatementLines, Version50And60Equity)
{
    auto data = freshData();
    HojinZaimu &s = data->gtHojinZaimu50[2];
    for (int i = 0; i <= 120; ++i)
        s.BS[i] = L(1000 + i);
    ConvertZaimu50To60(*data, 2);
    const HojinZaimu &t = data->gtHojinZaimu60[2];
    EXPECT_EQ(t.BS[83], L(1084 + 1083));
    EXPECT_EQ(t.BS[94], L(1095));
    EXPECT_EQ(t.BS[95], L(1106));
    EXPECT_EQ(t.BS[96], I(0));
    EXPECT_EQ(t.BS[97], I(0));
    EXPECT_EQ(t.BS[98], L(1106));                  // 0 + 0 + line 95
    EXPECT_EQ(t.BS[99], L(1106 + 1095));           // line 98 + line 94
    EXPECT_EQ(t.BS[100], L(1096));
    EXPECT_EQ(t.BS[101], L(1098));
    EXPECT_EQ(t.BS[106], L(1103));
    // A total recomputed from 6.0 lines that were themselves moved: 105, 104 and 100 hold what 5.0
    // kept in 102, 101 and 96, giving 3299.
    EXPECT_EQ(t.BS[107], L(1102 + 1101 + 1096));   // lines 105 + 104 + 100
    EXPECT_EQ(t.BS[108], I(0));
    EXPECT_EQ(t.BS[109], L(1108));
    EXPECT_EQ(t.BS[112], L(1111));

    ConvertZaimu60To50(*data, 2);
    const HojinZaimu &back = data->gtHojinZaimu50[2];
    EXPECT_EQ(back.BS[83], I(0));
    EXPECT_EQ(back.BS[84], L(1084 + 1083));
    EXPECT_EQ(back.BS[95], L(1095));
    EXPECT_EQ(back.BS[96], L(1096));
    EXPECT_EQ(back.BS[97], L(1096 + 1095));
    EXPECT_EQ(back.BS[98], L(1098));
    EXPECT_EQ(back.BS[103], L(1103));
    EXPECT_EQ(back.BS[106], L(1106));
    EXPECT_EQ(back.BS[108], L(1108));
    EXPECT_EQ(back.BS[111], L(1111));
}

TEST(StatementLines, Version20TreasuryStockMergesIntoLine109)
{
    auto data = freshData();
    HojinZaimu &s = data->gtHojinZaimu20[0];
    s.BS[5] = L(10);
    s.BS[43] = L(5);
    s.BS[6] = L(6);
    s.PL[72] = L(72);
    ConvertZaimu20To50(*data, 0);
    const HojinZaimu &t = data->gtHojinZaimu50[0];
    EXPECT_EQ(t.BS[109], L(15));
    EXPECT_EQ(t.BS[5], L(6));
    EXPECT_EQ(t.PL[72], I(0));
    EXPECT_EQ(t.PL[73], L(72));
    EXPECT_EQ(t.BSName[116], u("評価差額金"));
    EXPECT_EQ(t.PLName[75], loadString(275));

    ConvertZaimu50To20(*data, 0);
    EXPECT_EQ(s.BS[5], L(15));
    EXPECT_EQ(s.BS[43], I(0));
    EXPECT_EQ(s.BS[6], L(6));
    EXPECT_EQ(s.PL[72], L(72));
    EXPECT_EQ(s.BSName[6], u("自己株式"));
}

TEST(StatementNotes, Rows60And70BothWays)
{
    auto data = freshData();
    ZaimuNotes60 &n60 = data->gtZaimuNotes60[1];
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 25; ++r)
            n60.Notes1(r, c) = QStringLiteral("a%1/%2").arg(r).arg(c);
        for (int r = 0; r < 9; ++r)
            n60.Notes2(r, c) = QStringLiteral("b%1/%2").arg(r).arg(c);
        n60.Notes5(3, c) = QStringLiteral("e3/%1").arg(c);
    }
    // A copy, because the record behind n60 is cleared and filled again below.
    const ZaimuNotes60 original = n60;
    ConvertZaimu60To70(*data, 1);
    const ZaimuNotes &n70 = data->gtZaimuNotes[1];
    // 7.x T1 row <- 6.0 T1 row (-1: empty).
    const int t1From[26] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, -1, 17, 21, 16, 18, 19, 20, 22, 23, 24};
    for (int r = 0; r < 26; ++r)
        EXPECT_EQ(n70.Notes1(r, 2), t1From[r] < 0 ? QString() : QStringLiteral("a%1/2").arg(t1From[r])) << r;
    // Row 20 of the first 6.0 table is copied twice: to row 22 of the first 7.x table and to row 5
    // of the second. The insertion pushes the second table's rows from 5 on down by one, so b5 is
    // in row 6 and b8 in row 9.
    EXPECT_EQ(n70.Notes2(5, 1), u("a20/1"));
    EXPECT_EQ(n70.Notes2(6, 1), u("b5/1"));
    EXPECT_EQ(n70.Notes2(9, 0), u("b8/0"));
    EXPECT_EQ(n70.Notes5(3, 2), u("e3/2"));

    // Cleared first, so that the comparison can succeed only if the way down really writes every
    // cell.
    data->gtZaimuNotes60[1] = {};
    ConvertZaimu71To70(*data, 1);
    ConvertZaimu70To60(*data, 1);
    EXPECT_EQ(data->gtZaimuNotes60[1], original);
}

TEST(StatementNotes, Rows50And60BothWays)
{
    auto data = freshData();
    ZaimuNotes50 &n50 = data->gtZaimuNotes50[0];
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 24; ++r)
            n50.Notes1(r, c) = QStringLiteral("a%1/%2").arg(r).arg(c);
        for (int r = 0; r < 9; ++r)
            n50.Notes2(r, c) = QStringLiteral("b%1/%2").arg(r).arg(c);
    }
    const ZaimuNotes50 original = n50;
    ConvertZaimu50To60(*data, 0);
    const ZaimuNotes60 &n60 = data->gtZaimuNotes60[0];
    // Row 17 is inserted empty in version 6.0: rows up to 16 keep their place and 17 to 23 move to
    // 18 to 24. The way back drops the inserted row.
    EXPECT_EQ(n60.Notes1(16, 0), u("a16/0"));
    EXPECT_TRUE(n60.Notes1(17, 0).isEmpty());
    EXPECT_EQ(n60.Notes1(18, 1), u("a17/1"));
    EXPECT_EQ(n60.Notes1(24, 2), u("a23/2"));
    n50 = {};
    ConvertZaimu60To50(*data, 0);
    EXPECT_EQ(n50, original);
}

TEST(StatementLines, ReadingsAndAgencyTravelWithVersion70)
{
    auto data = freshData();
    data->gtBunsekiApplication[0].Readings[0] = u("ｶﾌﾞｼｷｶﾞｲｼｬ");
    data->gtBunsekiApplication[2].Readings[1] = u("ｷﾞｮｳｾｲｼｮｼ");
    data->gtBunsekiApplication[0].Address = u("代理人");
    ConvertZaimu60To70(*data, 0);
    // Half-width kana become full-width, and a kana with a separate voicing mark becomes one
    // character (ﾌﾞ to ブ). Converting period 0 also converts the readings of application 2,
    // whereas the address goes to the header of the same period.
    EXPECT_EQ(data->gtBunsekiApplication[0].Readings[0], u("カブシキガイシャ"));
    EXPECT_EQ(data->gtBunsekiApplication[2].Readings[1], u("ギョウセイショシ"));
    EXPECT_EQ(data->gtKeisinApplicationHeader[0].Head.MainOfficeAddress, u("代理人"));

    data->gtKeisinApplicationHeader[1].Head.MainOfficeAddress = u("事務所");
    ConvertZaimu71To70(*data, 1);
    ConvertZaimu70To60(*data, 1);
    // Here the call for period 1 turns the readings of application 0 back to half-width, so
    // readings are not tied to the period being converted.
    EXPECT_EQ(data->gtBunsekiApplication[0].Readings[0], u("ｶﾌﾞｼｷｶﾞｲｼｬ"));
    EXPECT_EQ(data->gtBunsekiApplication[1].Address, u("事務所"));
}

TEST(PeriodV1, StatementsShiftAndComeBack)
{
    auto data = freshData();
    HojinZaimu &v1 = data->gtHojinZaimuV1[0];
    for (int i = 0; i <= 73; ++i)
        v1.PL[i] = L(i);
    for (int i = 0; i <= 78; ++i)
        v1.PLName[i] = QStringLiteral("p%1").arg(i);
    KojinZaimu &k1 = data->gtKojinZaimuV1[0];
    for (int i = 0; i <= 47; ++i)
        k1.PL[i] = L(i);
    for (int i = 0; i <= 51; ++i)
        k1.PLName[i] = QStringLiteral("k%1").arg(i);
    const HojinZaimu hojinBefore = v1;
    const KojinZaimu kojinBefore = k1;

    ConvertPeriodV1To20(*data, 0);
    const HojinZaimu &h20 = data->gtHojinZaimu20[0];
    // Amounts and names are shifted at different places. A new amount line goes in at 69, so 69 to
    // 73 become 70 to 74, but the new name goes in at 72, so p72 becomes name 73.
    EXPECT_EQ(h20.PL[68], L(68));
    EXPECT_EQ(h20.PL[69], I(0));
    EXPECT_EQ(h20.PL[70], L(69));
    EXPECT_EQ(h20.PL[74], L(73));
    EXPECT_EQ(h20.PLName[72], u("その他１６"));
    EXPECT_EQ(h20.PLName[73], u("p72"));
    const KojinZaimu &k20 = data->gtKojinZaimu[0];
    // The sole proprietor's statement has the same split: its new name is at 8, its new amount at
    // 5.
    EXPECT_EQ(k20.PLName[8], u("(労務外注費)"));
    EXPECT_EQ(k20.PLName[9], u("k8"));
    EXPECT_EQ(k20.PL[5], I(0));
    EXPECT_EQ(k20.PL[6], L(5));

    data->gtHojinZaimu20[0].PL[69] = L(999);   // dropped on the way down
    // Both version 1 records are emptied, so the loops below see only what the way down wrote.
    v1 = {};
    k1 = {};
    ConvertPeriod20ToV1(*data, 0);
    for (int i = 0; i <= 73; ++i)
        EXPECT_EQ(v1.PL[i], hojinBefore.PL[i]) << i;
    for (int i = 0; i <= 78; ++i)
        EXPECT_EQ(v1.PLName[i], hojinBefore.PLName[i]) << i;
    EXPECT_EQ(v1.PL[74], I(0));
    for (int i = 0; i <= 47; ++i)
        EXPECT_EQ(k1.PL[i], kojinBefore.PL[i]) << i;
    for (int i = 0; i <= 51; ++i)
        EXPECT_EQ(k1.PLName[i], kojinBefore.PLName[i]) << i;
}

TEST(PeriodV1, SinglesAndTechStaffDates)
{
    auto data = freshData();
    for (int i = 0; i < 16; ++i)
        data->gtKeisinApplicationV1.Kind.Field2[i] = float(i + 1);
    data->gtKeisinApplicationV1.Field8 = 42;
    TechStaffListV1 &list = data->gtTechStaffListV1;
    list.resize(2);
    // Era, year, month and day are separate texts here; version 2.0 joins them into one text with
    // an era letter and two-digit numbers.
    list.entry(0, 0).DateParts = {u("平成"), u("15"), u("4"), u("1")};
    list.entry(1, 19).DateParts = {u("平成"), u("31"), u("5"), u("1")};
    list.entry(1, 19).LastText = u("last");
    // Version 1 has a single application and a single staff list, without a period index; the
    // argument says which period of the 2.0 arrays takes them.
    ConvertPeriodV1To20(*data, 2);

    const KeisinApplicationOld &keisin = data->gtKeisinApplicationOld[2];
    EXPECT_EQ(keisin.Kind.Field2[0], 1.0f);
    // Version 1 entry i goes to entry 2 * i of version 2.0, so entry 15 (16.0) is found at 30. The
    // odd entries have no source and stay 0.
    EXPECT_EQ(keisin.Kind.Field2[2], 2.0f);
    EXPECT_EQ(keisin.Kind.Field2[30], 16.0f);
    EXPECT_EQ(keisin.Kind.Field2[1], 0.0f);
    EXPECT_EQ(keisin.Field8, 42);
    const TechStaffListOld &old = data->gtTechStaffListOld[2];
    EXPECT_EQ(old.pageCount(), 2);
    EXPECT_EQ(old.entry(0, 0).Text5, u("H15/04/01"));
    // 平成31 May 1 is a date written in the era that had just ended; the conversion normalises it to
    // the first year of the next.
    EXPECT_EQ(old.entry(1, 19).Text5, u("R01/05/01"));   // the first day of 令和
    EXPECT_EQ(old.entry(1, 19).LastText, u("last"));
    EXPECT_TRUE(old.entry(0, 1).Text5.isEmpty());

    // An odd entry has no counterpart in version 1, so this 33 must vanish without disturbing its
    // neighbours.
    data->gtKeisinApplicationOld[2].Kind.Field2[3] = 33.0f;
    ConvertPeriod20ToV1(*data, 2);
    EXPECT_EQ(data->gtKeisinApplicationV1.Kind.Field2[1], 2.0f);
    EXPECT_EQ(data->gtKeisinApplicationV1.Kind.Field2[15], 16.0f);
    // The date comes back in normalised form and not as first written: the era as a letter, and
    // month and day padded to two digits.
    EXPECT_EQ(data->gtTechStaffListV1.entry(0, 0).DateParts, (Texts<4>{u("H"), u("15"), u("04"), u("01")}));
    EXPECT_EQ(data->gtTechStaffListV1.entry(1, 19).DateParts, (Texts<4>{u("R"), u("01"), u("05"), u("01")}));
}

TEST(StaffRoster, PagesBecomeEntriesInPageOrder)
{
    auto data = freshData();
    data->gintStaffPageCount = 2;
    data->gtStaffPages20.resize(2);
    // Page 1, row 3 becomes roster entry 1 * 20 + 3 = 23, as a page has 20 rows.
    StaffRow20 &row = data->gtStaffPages20.at(1, 3);
    row.f1 = 12;
    row.f3 = u("H15/04/01");
    row.f5[9] = 9;
    row.f8 = {7, 8};
    row.f18 = {u("a"), u("b"), u("c"), u("d"), u("e"), u("f")};
    row.f19 = {u("w"), u("x"), u("y"), u("z")};
    // A copy: the conversion back below replaces the pages that `row` points into.
    const StaffRow20 written = row;
    ConvertStaffFromPages20(*data);

    // Unused rows count too: two pages give 40 entries, and the order list must run along with
    // them up to index 39.
    ASSERT_EQ(data->glngReviewStaffCount, 40);
    ASSERT_EQ(data->gtReviewStaff2002.size(), 40);
    ASSERT_EQ(data->gcolStaffOrder.size(), 40);
    EXPECT_EQ(data->gcolStaffOrder.back(), 39);
    const StaffMember2002 &entry = data->gtReviewStaff2002[23];
    EXPECT_EQ(entry.No, u("12"));
    EXPECT_EQ(entry.BirthDate, u("H15/04/01"));
    EXPECT_EQ(entry.QualCodes[9], 9);
    EXPECT_EQ(entry.TradeCodes, (std::array<qint32, 2>{7, 8}));
    // Six marks spread over eight places, leaving 1 and 3 empty; the way back has to skip the same
    // two.
    EXPECT_EQ(entry.Marks, (Texts<8>{u("a"), QString(), u("b"), QString(), u("c"), u("d"), u("e"), u("f")}));
    EXPECT_EQ(entry.OtherCols[3], u("z"));
    EXPECT_TRUE(entry.OtherCols[4].isEmpty());
    EXPECT_TRUE(data->gtReviewStaff2002[0].No.isEmpty());   // staff number 0

    // Staff numbers are text in the roster but numbers on the pages, so one that cannot be read as
    // a number becomes 0 there.
    data->gtReviewStaff2002[0].No = u("abc");
    ConvertStaffToPages20(*data);
    EXPECT_EQ(data->gintStaffPageCount, 2);
    EXPECT_EQ(data->gtStaffPages20.at(0, 0).f1, 0);
    EXPECT_EQ(data->gtStaffPages20.at(1, 3), written);
}

TEST(StaffRoster, PageCountAndOverflow)
{
    // Pages are rounded up to 20 staff each, with at least one page even for an empty roster: 40
    // staff fit on 2 pages, 41 need 3. Rows are stored for full pages, so 45 staff take 60 rows.
    const struct { int count, pages; } cases[] = {{0, 1}, {1, 1}, {20, 1}, {40, 2}, {41, 3}, {45, 3}};
    for (const auto &c : cases) {
        auto data = freshData();
        // The count and the list are separate fields and have to be set together.
        data->glngReviewStaffCount = c.count;
        data->gtReviewStaff2002 = QList<StaffMember2002>(c.count);
        ConvertStaffToPages20(*data);
        EXPECT_EQ(data->gintStaffPageCount, c.pages) << c.count;
        EXPECT_EQ(data->gtStaffPages20.rows.size(), c.pages * 20) << c.count;
    }
    auto data = freshData();
    // The roster holds codes as 32-bit numbers, the pages as Integers up to 32767. An oversized
    // code must raise an error and not be cut.
    data->gtReviewStaff2002[3].QualCodes[0] = 40000;   // no room in an Integer
    EXPECT_THROW(ConvertStaffToPages20(*data), vb::Error);
}

TEST(CompanyRecords, Version1DatesAndFields)
{
    auto data = freshData();
    CompanyInfoV1 &v1 = data->gtCompanyInfoV1;
    v1.RepName = u("名称");
    // Three dates stored by part: three era years, then three months, then three days. Date i uses
    // entries i, i + 3 and i + 6, so date 2 is year 1, month 12, day 31.
    v1.Dates = {15, 0, 1, 4, 0, 12, 1, 0, 31};
    v1.RepTitle = u("住所");
    v1.ClerkPhone = {u("03"), u("1234"), u("5678")};
    data->gintStaffPageCount = 0;
    ConvertPagesAndCompanyV1To20(*data);
    const CompanyInfo2000 &c = data->gtCompanyInfo2000;
    EXPECT_EQ(c.Dates[0], u("平成15年04月01日"));
    EXPECT_TRUE(c.Dates[1].isEmpty());   // era year 0 and month 0: no date, left as it was
    EXPECT_EQ(c.Dates[2], u("平成01年12月31日"));
    EXPECT_EQ(c.RepName[0], u("名称"));
    EXPECT_EQ(c.RepTitle[0], u("住所"));
    EXPECT_EQ(c.ClerkPhone.Number, u("5678"));

    // The year 2118 is 令和100, one more than the two digits allowed. The text that is no date gives
    // zeros, and the fourth date has no place in version 1's three.
    data->gtCompanyInfo2000.Dates = {u("2118/01/01"), u("令和2年3月4日"), u("not a date"), QString()};
    data->gtCompanyInfoV1 = {};
    ConvertPagesAndCompany20ToV1(*data);
    // Era year 100 is stored as 99; another era keeps only its numbers.
    EXPECT_EQ(data->gtCompanyInfoV1.Dates, (std::array<quint8, 9>{99, 2, 0, 1, 3, 0, 1, 4, 0}));
    EXPECT_EQ(data->gtCompanyInfoV1.RepName, u("名称"));
}

TEST(CompanyRecords, Versions2000To2004AndBack)
{
    auto data = freshData();
    CompanyInfo2000 &c = data->gtCompanyInfo2000;
    c.PeriodNo = u("1");
    c.Dates = {u("d0"), u("d1"), u("d2"), u("d3")};
    c.Address = {u("line one"), u("line two")};
    c.RepTitle = {u("f7a"), u("f7b")};
    c.ClerkKana = u("12");
    c.ClerkFax = {u("a"), u("b"), u("c")};
    const CompanyInfo2000 original = c;
    ConvertKihon2000To2002(*data);
    ConvertKihon2002To2004(*data);
    const CompanyInfo &info = data->gtCompanyInfo;
    // Entries move to other positions in the 2004 record: date 2 goes to 5, and the address lines
    // go to 1 and 2.
    EXPECT_EQ(info.Dates[5], u("d2"));
    EXPECT_EQ(info.Address[1], u("line one"));
    EXPECT_EQ(info.Address[2], u("line two"));
    EXPECT_EQ(info.RepTitle[0], u("f7a"));
    // The 2000 record supplies only the clerk's numbers here, and they are copied to the company's
    // own phone and fax as well.
    EXPECT_EQ(info.Phone, info.ClerkPhone);
    EXPECT_EQ(info.Fax, info.ClerkFax);
    EXPECT_EQ(info.ClerkFax.Exchange, u("b"));

    // Emptied through the reference, so equality with the saved copy proves that both steps down
    // carry every field set above.
    c = {};
    ConvertKihon2004To2002(*data);
    ConvertKihon2002To2000(*data);
    EXPECT_EQ(c, original);
}
