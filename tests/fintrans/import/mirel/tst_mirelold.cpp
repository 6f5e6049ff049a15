// The statement steps of old-layout years of the customer-management (Mirel) import, on rows
// put straight into the year's collection.

#include <mirelold.h>
#include <mirelstatements.h>

#include <decimal.h>
#include <reviewdata.h>
#include <reviewreset.h>

#include <gtest/gtest.h>

using namespace fintrans;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// Two kinds of zero are told apart below. The Integer zero is what a reset leaves in a line that
// nothing has written since, and the Decimal zero is what a line holds when it was written without
// any contributing account. Amounts taken from rows are Double, hence dbl().
const vb::Variant kCleared(qint16(0));
const vb::Variant kZero{vb::Decimal(0)};

vb::Variant dbl(double v)
{
    return vb::Variant(v);
}

// A fresh review data set reset as a Mirel conversion resets it (prefecture code 1), with empty
// statement collections.
class OldFixture final
{
public:
    OldFixture()
    {
        // The prefecture code is in place before the reset runs. The corporation statements of all
        // five years are then reset one by one, so a test may use any year from 0 to 4.
        m_data.data().glngPrefCode = 1;
        InitReviewDataSet();
        for (int y = 0; y < 5; ++y)
            InitHojinZaimu(y);
        mirelStatements() = MirelStatementState();
    }
    // The statement state is shared and outlives the fixture, so it is emptied for the next test.
    ~OldFixture() { mirelStatements() = MirelStatementState(); }
    ReviewDataSet &data() { return m_data.data(); }
    HojinZaimu &z(int year) { return data().gtHojinZaimu[size_t(year)]; }

    // Construction-account rows: code, name, value.
    void rows(std::initializer_list<std::tuple<qint32, const char *, double>> list)
    {
        // Rows are appended to those already present, so a test may call this more than once to
        // build up a year.
        for (const auto &[code, name, value] : list)
            mirelStatements().gcolKsZaihyo.Add(code, u8(name), value);
    }

private:
    ReviewDataOverride m_data;
};

} // namespace

TEST(MirelBalanceSheetOld, NoRowsClearsAndSetsDefaultItemNames)
{
    OldFixture f;
    f.z(1).BS[7] = dbl(5);
    f.z(1).BSName[35] = u8("x");
    f.data().gtHojinSeparateItems[1].Name[3][6] = u8("y");
    f.data().gtHojinSeparateItems[1].Amount[4][20] = dbl(1);
    // The result is false without rows, but the year has still been touched: amounts are cleared
    // and item names go back to their defaults. The line name "x" is left alone, so clearing does
    // not extend to BSName.
    EXPECT_FALSE(MapMirelBalanceSheetOld(1, false));
    EXPECT_EQ(f.z(1).BS[7], kCleared);
    EXPECT_EQ(f.z(1).BSName[35], u8("x"));
    EXPECT_EQ(f.data().gtHojinSeparateItems[1].Name[3][6], u8("その他３６"));
    EXPECT_EQ(f.data().gtHojinSeparateItems[1].Amount[4][20], kCleared);
}

TEST(MirelBalanceSheetOld, CorporationLinesItemsAndNames)
{
    OldFixture f;
    const QString slot30 = f.z(0).BSName[30];
    // Many values equal the index of the line they should reach, such as 18 for CD129 and 29 for
    // CD140, so an amount on the wrong line shows where it came from.
    f.rows({{100, "", 1}, {110, "", 10}, {111, "", 7}, {112, "立替金", 8}, {129, "", 18}, {140, "", 29},
            {141, "車両", 3}, {142, "器具", 4}, {150, "", 35}, {161, "", 43}, {165, "差入保証金", 6},
            {181, "開発費", 58}, {211, "修繕引当金", 74}, {212, "", 12}, {213, "", 13}, {233, "退職給与引当金", 86},
            {272, "特別償却準備金", 101}, {274, "別途積立金", 102}, {275, "", 97}, {299, "", 112}});
    ASSERT_TRUE(MapMirelBalanceSheetOld(0, false));
    const HojinZaimu &z = f.z(0);
    const HojinSeparateItems &sep = f.data().gtHojinSeparateItems[0];
    EXPECT_EQ(z.BS[0], dbl(1));
    // None of the rows feeds this line, yet it is written as Decimal zero. BS[11] below is left at
    // its cleared value instead.
    EXPECT_EQ(z.BS[5], kZero);
    EXPECT_EQ(z.BS[10], dbl(10));
    EXPECT_EQ(z.BS[11], kCleared);
    // Unnamed CD111 is not placed; CD112 keeps its own entry.
    EXPECT_EQ(sep.Amount[0][0], kCleared);
    EXPECT_EQ(sep.Name[0][0], u8("その他１"));
    EXPECT_EQ(sep.Amount[0][1], dbl(8));
    EXPECT_EQ(sep.Name[0][1], u8("立替金"));
    EXPECT_EQ(z.BS[18], dbl(18));
    EXPECT_EQ(z.BS[29], dbl(29));
    // Vehicles and tools are an individual's line only.
    EXPECT_EQ(z.BS[30], kCleared);
    EXPECT_EQ(z.BSName[30], slot30);
    EXPECT_EQ(z.BS[35], dbl(35));
    EXPECT_EQ(z.BSName[35], QString()) << "the name of CD150 is taken even when empty";
    EXPECT_EQ(z.BS[43], dbl(43));
    EXPECT_EQ(sep.Name[2][0], u8("差入保証金"));
    EXPECT_EQ(sep.Amount[2][0], dbl(6));
    EXPECT_EQ(z.BS[58], dbl(58));
    EXPECT_EQ(z.BSName[60], u8("開発費")) << "amount line and name slot differ";
    EXPECT_EQ(z.BS[60], kCleared);
    EXPECT_EQ(z.BS[59], kZero);
    // The allowance ending 引当金 is cut off, leaving 修繕. The names that follow lose 引当金, 準備金 or 積立金
    // in the same way.
    EXPECT_EQ(z.BSName[121], u8("修繕"));
    EXPECT_EQ(sep.Amount[3][0], dbl(12)) << "the first current-liability item is placed unnamed";
    EXPECT_EQ(sep.Name[3][0], QString());
    EXPECT_EQ(sep.Amount[3][1], kCleared);
    EXPECT_EQ(z.BSName[122], u8("退職給与"));
    EXPECT_EQ(z.BSName[123], u8("特別償却"));
    EXPECT_EQ(z.BSName[124], u8("別途"));
    EXPECT_EQ(z.BSName[103], QString());
    EXPECT_EQ(z.BS[112], dbl(112));
}

TEST(MirelBalanceSheetOld, IndividualVehiclesAndInvestmentItems)
{
    struct Case
    {
        std::initializer_list<std::tuple<qint32, const char *, double>> rows;
        vb::Variant amount;
        const char *name;   // nullptr: the default stays
    };
    const Case cases[] = {
        {{{141, "車両", 3}, {142, "器具", 4}}, dbl(7), "車両・器具"},
        {{{141, "", 3}, {142, "器具", 4}}, dbl(7), "器具"},
        {{{142, "器具", 4}}, dbl(4), "器具"},
        {{{141, "車両", 3}}, dbl(3), "車両"},
        {{{141, "", 3}, {142, "", 4}}, dbl(7), nullptr},
    };
    for (const Case &c : cases) {
        // A new fixture for each case brings back the default names, which the last case needs.
        OldFixture f;
        const QString slot30 = f.z(2).BSName[30];
        f.rows(c.rows);
        f.rows({{161, "出資金", 9}, {165, "保証金", 5}, {211, "未払金", 1}});
        ASSERT_TRUE(MapMirelBalanceSheetOld(2, true));
        EXPECT_EQ(f.z(2).BS[30], c.amount);
        EXPECT_EQ(f.z(2).BSName[30], c.name ? u8(c.name) : slot30);
        EXPECT_EQ(f.z(2).BS[43], kCleared) << "CD161 is an item for an individual";
        EXPECT_EQ(f.data().gtHojinSeparateItems[2].Name[2][0], u8("出資金"));
        EXPECT_EQ(f.data().gtHojinSeparateItems[2].Name[2][1], u8("保証金"));
        EXPECT_EQ(f.z(2).BSName[121], u8("賞与")) << "未払金 is no allowance";
    }
}

TEST(MirelIncomeStatementOld, SalesTotalsAndNoRows)
{
    OldFixture f;
    const QString name1 = f.z(0).PLName[1];
    f.z(0).PL[9] = dbl(1);
    // The same fixture is used for both halves. The call without rows fails but clears the old
    // amount, and the call after rows() then fills the same year.
    EXPECT_FALSE(MapMirelIncomeStatementOld(0));
    EXPECT_EQ(f.z(0).PL[9], kCleared);
    EXPECT_EQ(f.z(0).PLName[1], name1);

    f.rows({{400, "", 100}, {410, "", 20}});
    ASSERT_TRUE(MapMirelIncomeStatementOld(0));
    EXPECT_EQ(f.z(0).PL[0], dbl(100));
    EXPECT_EQ(f.z(0).PL[1], dbl(20));
    // The total is formed from the two sales lines: 100 + 20 = 120.
    EXPECT_EQ(f.z(0).PL[2], dbl(120));
    EXPECT_EQ(f.z(0).PL[5], kCleared) << "0 + 0 of two cleared lines stays an integer";
    EXPECT_EQ(f.z(0).PLName[1], u8("(1) 完成工事"));
    EXPECT_EQ(f.z(0).PLName[4], u8("(2) 兼業事業"));
    EXPECT_EQ(f.z(0).PL[45], kZero);
    EXPECT_EQ(f.z(0).PL[26], kCleared) << "missing CD438: the development-cost sum cannot be formed";
}

TEST(MirelIncomeStatementOld, ExpenseTailByCD438)
{
    struct Case
    {
        const char *name438;
        bool noUse;
        bool present;
        double expected[7];   // PL 26-32; -1: stays cleared
        const char *slots[4]; // names 31, 34, 35, 36; nullptr: default stays
    };
    const Case cases[] = {
        {"租税公課", false, true, {437, 440, 438, 439, 441, 443, 444}, {"n440", "n441", "n443", "n444"}},
        {"租税公課", true, true, {437, 441, 439, 440, 442, 443, 444}, {"n441", "n442", "n443", "n444"}},
        {"開発費償却", false, true, {437 + 438, 441, 439, 440, 443, 444, -1}, {"n441", "n443", "n444", nullptr}},
        {"雑費", false, true, {-1, -1, -1, -1, -1, -1, -1}, {nullptr, nullptr, nullptr, nullptr}},
        {"", false, false, {-1, 441, 439, 440, 443, 444, -1}, {"n441", "n443", "n444", nullptr}},
    };
    for (const Case &c : cases) {
        OldFixture f;
        // The defaults are listed in the order of the slots checked below, so the same index
        // serves both arrays.
        const std::array<QString, 4> defaults{f.z(1).PLName[31], f.z(1).PLName[34], f.z(1).PLName[35], f.z(1).PLName[36]};
        for (qint32 code = 437; code <= 444; ++code) {
            if (code == 438 && !c.present)
                continue;
            const QString name = code == 438 ? u8(c.name438) : QStringLiteral("n%1").arg(code);
            MirelZaihyo *r = mirelStatements().gcolKsZaihyo.Add(code, name, code);
            if (code == 438)
                r->NoUse = c.noUse;
        }
        ASSERT_TRUE(MapMirelIncomeStatementOld(1));
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(f.z(1).PL[size_t(26 + i)], c.expected[i] < 0 ? kCleared : dbl(c.expected[i]))
                << c.name438 << " " << c.noUse << " line " << 26 + i;
        const int slots[] = {31, 34, 35, 36};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(f.z(1).PLName[size_t(slots[i])], c.slots[i] ? u8(c.slots[i]) : defaults[size_t(i)])
                << c.name438 << " slot " << slots[i];
    }
}

TEST(MirelIncomeStatementOld, LaterLinesAndReversalNames)
{
    OldFixture f;
    const QString slot58 = f.z(3).PLName[58];
    f.rows({{491, "", 53}, {511, "", 5}, {512, "", 6}, {529, "", 75}, {521, "特別償却準備金取崩額", 70},
            {522, "積立金取崩額", 71}, {471, "", 40}});
    const QString slot45 = f.z(3).PLName[45];
    ASSERT_TRUE(MapMirelIncomeStatementOld(3));
    // Makes sure the slot had a default to begin with. Otherwise finding it empty afterwards would
    // not prove that CD491 overwrote it.
    EXPECT_NE(slot58, QString());
    EXPECT_EQ(f.z(3).PLName[58], QString()) << "CD491's name is taken even when empty";
    EXPECT_EQ(f.z(3).PLName[45], slot45) << "CD471's empty name is not";
    // CD511 and CD512 are added together: 5 + 6 = 11.
    EXPECT_EQ(f.z(3).PL[66], dbl(11));
    EXPECT_EQ(f.z(3).PL[69], kZero);
    EXPECT_EQ(f.z(3).PL[75], dbl(75));
    // The ending 準備金取崩額 is removed, leaving 特別償却. The name of CD522 is nothing but such an ending,
    // so its slot becomes empty.
    EXPECT_EQ(f.z(3).PLName[79], u8("特別償却"));
    EXPECT_EQ(f.z(3).PLName[80], QString());
}

TEST(MirelAppropriationOld, LinesNamesAndOneMissingAccount)
{
    OldFixture f;
    f.z(0).Appr[30] = dbl(1);
    // A year without rows reports failure but is still cleared, so amounts from an earlier mapping
    // do not remain.
    EXPECT_FALSE(MapMirelAppropriationOld(0));
    EXPECT_EQ(f.z(0).Appr[30], kCleared);

    // CD614 is absent: the lines after it are still filled from their accounts.
    f.rows({{600, "", 1}, {601, "圧縮準備金取崩額", 2}, {613, "", 8}, {616, "別途積立金", 11}, {630, "配当準備金取崩額", 14},
            {631, "別途積立金", 15}, {639, "", 21}});
    ASSERT_TRUE(MapMirelAppropriationOld(0));
    const HojinZaimu &z = f.z(0);
    EXPECT_EQ(z.Appr[0], dbl(1));
    // Slot 31 drops 準備金取崩額 and slot 34 drops 積立金. Slot 36 accepts just reversal names, so the same
    // 別途積立金 that gives 別途 in slot 34 gives an empty text there.
    EXPECT_EQ(z.ApprName[31], u8("圧縮"));
    EXPECT_EQ(z.Appr[8], dbl(8));
    EXPECT_EQ(z.Appr[9], kCleared);
    EXPECT_EQ(z.Appr[10], kZero);
    EXPECT_EQ(z.Appr[11], dbl(11));
    EXPECT_EQ(z.ApprName[34], u8("別途"));
    EXPECT_EQ(z.ApprName[35], u8("配当"));
    EXPECT_EQ(z.ApprName[36], QString()) << "別途積立金 is no fund reversal";
    EXPECT_EQ(z.Appr[19], kZero);
    EXPECT_EQ(z.Appr[21], dbl(21));
    EXPECT_EQ(z.Appr[22], kCleared);
}

TEST(MirelAppropriationOld, DividendPerShareFromTheName)
{
    struct Case
    {
        const char *name;
        vb::Variant yen, sen;
    };
    const Case cases[] = {
        {"一株当り配当12円", vb::Variant(u8("12")), kCleared},
        {"一株当り配当５円５０銭", vb::Variant(u8("５")), vb::Variant(u8("50"))},
        {"一株当り配当7円 ２５ 銭", vb::Variant(u8("7")), vb::Variant(u8("25"))},
        {"配当12円50銭", kCleared, vb::Variant(u8("配当12円50"))},   // 円 at position 5: whole name searched
        {"一株当り配当円", vb::Variant(QString()), kCleared},
        {"配当なし", kCleared, kCleared},
    };
    for (const Case &c : cases) {
        OldFixture f;
        f.rows({{612, c.name, 0}});
        // The result is not checked. The row has the value 0, since the dividend is read from its
        // name.
        MapMirelAppropriationOld(4);
        EXPECT_EQ(f.z(4).Appr[22], c.yen) << c.name;
        EXPECT_EQ(f.z(4).Appr[23], c.sen) << c.name;
    }
}

TEST(MirelKojinStatementsOld, BalanceSheetSumsAndItems)
{
    OldFixture f;
    KojinZaimu &k = f.data().gtKojinZaimu[1];
    const KojinSeparateItems &sep = f.data().gtKojinSeparateItems[1];
    // Even with no rows the item names are set to their defaults, as the next check shows.
    EXPECT_FALSE(MapMirelKojinBalanceSheet(1));
    EXPECT_EQ(sep.Name[3][4], u8("その他２８"));
    EXPECT_FALSE(MapMirelKojinIncomeStatement(1));

    f.rows({{141, "", 100}, {142, "", 20}, {177, "", 30}, {108, "", 8}, {111, "", 11}, {165, "", 5}, {160, "", 16},
            {212, "貸倒引当金", 30}, {204, "預り金", 4}, {299, "", 47}});
    ASSERT_TRUE(MapMirelKojinBalanceSheet(1));
    // CD177 is subtracted from the two asset accounts: 100 + 20 - 30 = 90.
    EXPECT_EQ(k.BS[20], dbl(90));
    EXPECT_EQ(sep.Amount[0][0], dbl(8));
    EXPECT_EQ(sep.Name[0][0], QString()) << "CD108 is placed with its empty name";
    EXPECT_EQ(sep.Amount[0][2], kCleared) << "an unnamed CD111 is not";
    EXPECT_EQ(sep.Name[0][2], u8("その他３"));
    // CD160 is placed although it has no name, while the equally unnamed CD165 is left out.
    // Whether a name is required depends on the account.
    EXPECT_EQ(sep.Amount[1][1], dbl(16));
    EXPECT_EQ(sep.Amount[1][4], kCleared);
    EXPECT_EQ(k.BSName[52], u8("貸倒"));
    EXPECT_EQ(sep.Name[2][0], u8("預り金"));
    EXPECT_EQ(k.BS[30], dbl(30));
    EXPECT_EQ(k.BS[47], dbl(47));
}

TEST(MirelKojinStatementsOld, IncomeStatementLinesAndNames)
{
    OldFixture f;
    KojinZaimu &k = f.data().gtKojinZaimu[0];
    const QString slot35 = k.PLName[35];
    f.rows({{400, "", 10}, {410, "", 2}, {401, "", 8}, {530, "", 3}, {440, "", 28}, {441, "", 29}, {442, "会費", 30},
            {443, "", 31}, {481, "雑収入", 44}, {489, "", 48}});
    const QString slot33 = k.PLName[33];
    ASSERT_TRUE(MapMirelKojinIncomeStatement(0));
    // Sales are 10 + 2 = 12.
    EXPECT_EQ(k.PL[2], dbl(12));
    EXPECT_EQ(k.PL[3], dbl(3));
    EXPECT_EQ(k.PL[10], dbl(8)) << "line 8 plus the cleared line 9";
    EXPECT_EQ(k.PL[28], dbl(28));
    // CD441 has no name but its amount is still placed, and slot 33 keeps its default. CD443 is
    // also unnamed and loses its amount as well.
    EXPECT_EQ(k.PL[29], dbl(29));
    EXPECT_EQ(k.PLName[33], slot33);
    EXPECT_EQ(k.PLName[34], u8("会費"));
    EXPECT_EQ(k.PL[31], kCleared) << "an unnamed CD443 is left out";
    EXPECT_EQ(k.PLName[35], slot35);
    EXPECT_EQ(k.PL[38], kZero);
    EXPECT_EQ(k.PLName[49], u8("雑収入"));
    EXPECT_EQ(k.PL[48], dbl(48));
}

namespace {

// Notes go into their own collection, apart from the account rows, and carry a code and a text but
// no amount.
void notes(std::initializer_list<std::pair<qint32, const char *>> list)
{
    for (const auto &[code, text] : list)
        mirelStatements().gcolKsTyusyaku.Add(code, u8(text));
}

// This wording of note 35 selects the numbering in which CD36 and CD52 are used. NumberingByNote35
// also passes it with digits and full stop in other widths and expects the same choice.
const char *const kNote35 = "12．商法第290条第1項第4号に規定する超過額及び同項第6号に規定する合計額。";

} // namespace

TEST(MirelNotesOld, DefaultsWithoutNotes)
{
    OldFixture f;
    ZaimuNotes &n = f.data().gtZaimuNotes[2];
    // Old text in a cell without a default has to be emptied, so that notes of an earlier mapping
    // do not remain when the year has none.
    n.Notes1(25, 2) = u8("old");
    EXPECT_FALSE(MapMirelNotesOld(2));
    EXPECT_EQ(n.Notes1(25, 2), QString());
    EXPECT_EQ(n.Notes1(0, 0), u8("消費税抜処理"));
    EXPECT_EQ(n.Notes1(10, 0), u8("記載省略"));
    // The cells of row 15 hold amounts as text, so their default is "0" and not a phrase.
    EXPECT_EQ(n.Notes1(15, 0), u8("0"));
    EXPECT_EQ(n.Notes1(15, 2), u8("0"));
    EXPECT_EQ(n.Notes1(22, 0), u8("該当なし"));
    EXPECT_EQ(n.Notes1(23, 0), QString());
    EXPECT_EQ(n.Notes2(5, 0), u8("記載省略"));
    EXPECT_EQ(n.Notes2(6, 0), u8("該当なし"));
    EXPECT_EQ(n.Notes4(0, 0), u8("消費税抜処理"));
    EXPECT_EQ(n.Notes5(0, 0), u8("該当なし"));
}

TEST(MirelNotesOld, NumberingByNote35)
{
    struct Case
    {
        const char *note35;   // nullptr: no note 35
        bool numberingA;
    };
    // The first numbering applies when note 35 is absent or has the known wording regardless of
    // character width. Any other text in note 35 selects the second.
    const Case cases[] = {
        {nullptr, true},
        {kNote35, true},
        {"１２.商法第２９０条第１項第４号に規定する超過額及び同項第６号に規定する合計額。", true},
        {"12．その他", false},
    };
    for (const Case &c : cases) {
        OldFixture f;
        if (c.note35)
            notes({{35, c.note35}});
        // Each text names its own code, so a cell shows directly which note was put there. Notes
        // for both numberings are present in every case, and the choice alone decides which are
        // used.
        for (qint32 code : {36, 37, 38, 52, 53, 54, 60, 65, 66, 120})
            mirelStatements().gcolKsTyusyaku.Add(code, QStringLiteral("n%1").arg(code));
        notes({{3, "税抜"}, {6, ""}});
        f.rows({{102, "", 1234567}});
        ASSERT_TRUE(MapMirelNotesOld(0));
        const ZaimuNotes &n = f.data().gtZaimuNotes[0];
        const char *what = c.note35 ? c.note35 : "none";
        EXPECT_EQ(n.Notes1(1, 0), QString()) << "an empty note overwrites its default";
        EXPECT_EQ(n.Notes4(0, 0), u8("税抜"));
        EXPECT_EQ(n.Notes4(0, 1), QString()) << "note 4 is missing";
        // This amount comes from account CD102 and not from a note, and it is written with
        // thousands separators.
        EXPECT_EQ(n.Notes1(15, 1), u8("1,234,567"));
        if (c.numberingA) {
            // The same cell takes note 36 here and note 37 in the other numbering.
            EXPECT_EQ(n.Notes1(11, 0), u8("n36")) << what;
            EXPECT_EQ(n.Notes1(19, 0), u8("n52")) << what;
            EXPECT_EQ(n.Notes1(18, 1), u8("n66")) << what;
            // Note 53 is present but has no place in this numbering, so the cell keeps its
            // default.
            EXPECT_EQ(n.Notes1(16, 0), u8("該当なし")) << what;
            EXPECT_EQ(n.Notes2(6, 0), u8("該当なし")) << what;
        } else {
            EXPECT_EQ(n.Notes1(11, 0), u8("n37")) << what;
            // Here note 53 is used and note 52 is not, so cell (19, 0) falls back to its default.
            // Note 60 takes (18, 0), and (18, 1) stays empty because note 66 is not read into it.
            EXPECT_EQ(n.Notes1(16, 0), u8("n53")) << what;
            EXPECT_EQ(n.Notes1(18, 0), u8("n60")) << what;
            EXPECT_EQ(n.Notes1(18, 1), QString()) << what;
            EXPECT_EQ(n.Notes1(19, 0), u8("該当なし")) << what;
            EXPECT_EQ(n.Notes2(6, 0), u8("n120")) << what;
        }
    }
}
