/*
 * Puts the shared review data set back to its starting state, one section per function, with
 * InitReviewDataSet running them in a working order. Statement names are built in layers: the
 * string table first, then override tables chosen by layout and by glngPrefCode, so that code has
 * to be set before a reset. Most sections are default-constructed and then given the values that
 * must differ from empty, such as zero amounts, standard note wording and tax marks. FillCalcWay
 * stands apart from the full reset, which leaves the calculation ways at 0 for it to decide from
 * the fiscal period end dates.
 */
#include "reviewreset.h"

#include "resstrings.h"
#include "reviewdata.h"

#include <checkedlist.h>
#include <conversion.h>
#include <date.h>
#include <vberror.h>

#include <QDate>

#include <initializer_list>
#include <memory>
#include <type_traits>

namespace fintrans {

namespace {

// First ids of the statement line names in the string table: name i of the corporation
// balance sheet is entry 10 + i, of its profit and loss 200 + i, of its cost report 300 + i.
constexpr int kBSNameBase = 10;
constexpr int kPLNameBase = 200;
constexpr int kCostNameBase = 300;
constexpr int kBSNamedCount = 121;   // names 0-120; 121-130 are spare slots
constexpr int kPLNamedCount = 79;    // names 0-78
constexpr int kCostNamedCount = 28;  // names 0-27
// The appropriation names 0-30 are entries 350 + i, the spare names 37 and 38 entries 381 and
// 382; the sole proprietor's balance-sheet names 0-51 are 1300 + i, its P&L names 0-52 1400 + i.
constexpr int kApprNameBase = 350;
constexpr int kApprNamedCount = 31;
// Each pair is the slot in ApprName and the string table id. The ids follow directly on entry 380
// of name 30, but the slots do not, so these two need a table of their own.
constexpr int kApprSpareNames[][2] = {{37, 381}, {38, 382}};
constexpr int kKojinBSNameBase = 1300;
constexpr int kKojinBSNamedCount = 52;
constexpr int kKojinPLNameBase = 1400;
constexpr int kKojinPLNamedCount = 53;
// Rows of the statement of changes in net assets: 0-6 are entries 1700 + i, the free rows
// 7-14 "その他１" ... "その他８", and rows 15, 49 and 50 entries 1711, 1712 and 1713.
constexpr int kEquityRowNameBase = 1700;
constexpr int kEquityRowNamedCount = 7;
constexpr int kEquityRowNames[][2] = {{15, 1711}, {49, 1712}, {50, 1713}};
// "その他１" ... "その他４０": entry 18729 + n.
constexpr int kOtherNameBase = 18729;

// One replacement name: the slot in a name array and its text as UTF-8, which applyNames decodes.
struct NameEntry
{
    int index;
    const char *text;
};

// The kOld tables serve InitHojinZaimu and InitKojinZaimu, the kNew tables the two _N functions. A
// Pref1 or Pref27 table is applied only for that glngPrefCode, an Any table for every prefecture.
// Slots 121 and 122 lie past the 121 names taken from the string table, so they stay empty unless
// a table like this one fills them.
const NameEntry kOldPref1HojinBSName[] = {
    {35, "電話加入権"},
    {101, "減資差益"},
    {103, "退職手当積立金"},
    {113, "当期未処分利益(損失)"},
    {121, "賞与"},
    {122, "退職給与"},
};
const NameEntry kOldPref1HojinPLName[] = {
    {1, "（1）完成工事"},
    {4, "（2）兼業事業"},
    {31, "諸会費"},
    {58, "固定資産売却益"},
    {59, "____引当金戻入"},
    {64, "固定資産売却損"},
    {67, "税引前当期利益(△損失)"},
    {70, "当期利益(△損失)"},
    {71, "前期繰越利益(△損失)"},
    {78, "当期未処分利益(△損失)"},
};
const NameEntry kOldPref27HojinBSName[] = {
    {121, "賞与"},
    {122, "退職給与"},
};
// Slot 52 comes right after the 52 names (0-51) of the string table, so it has a name only for
// prefecture 1.
const NameEntry kOldPref1KojinBSName[] = {
    {52, "完成工事補償"},
};
const NameEntry kOldPref1KojinPLName[] = {
    {1, "（1）完成工事"},
    {4, "（2）兼業事業"},
    {33, "諸会費"},
    {34, "貸倒金"},
};
const NameEntry kNewAnyHojinBSName[] = {
    {17, "その他"},
    {31, "その他"},
    {35, "のれん"},
    {39, "その他"},
    {43, "関係会社株式・関係会社出資金"},
    {47, "繰延税金資産"},
    {49, "その他"},
    {56, "開発費"},
    {83, "その他"},
    {87, "負ののれん"},
    {89, "繰延税金負債"},
    {93, "その他"},
    {96, "(1)　資本金"},
    {97, "(2)　新株式申込証拠金"},
    {98, "(3)　資本剰余金"},
    {100, "Ⅰ　株主資本"},
    {101, "株主資本合計"},
    {102, "Ⅱ　評価・換算差額等"},
    {103, "(2)　繰延ヘッジ損益"},
    {104, "その他資本剰余金"},
    {106, "(4)　利益剰余金"},
    {108, "その他利益剰余金"},
    {111, "評価・換算差額等合計"},
    {112, "Ⅲ　新株予約権"},
    {113, "繰越利益剰余金"},
    {115, "(3)　土地再評価差額金"},
    {116, "(1)　その他有価証券評価差額金"},
    {117, "(6)　自己株式申込証拠金"},
    {118, "(5)　自己株式"},
    {119, "純資産合計"},
    {120, "負債純資産合計"},
};
const NameEntry kNewPref1HojinBSName[] = {
    {109, "積立金"},
    {121, "賞与"},
    {122, "退職給与"},
    {123, "任意"},
    {124, "その他"},
};
const NameEntry kNewAnyHojinPLName[] = {
    {1, "Ⅰ　売上高"},
    {4, "Ⅱ　売上原価"},
    {12, "Ⅲ　販売費及び一般管理費"},
    {30, "開発費償却"},
    {43, "Ⅳ　営業外収益"},
    {47, "その他"},
    {48, "Ⅴ　営業外費用"},
    {54, "その他"},
    {56, "Ⅵ　特別利益"},
    {61, "その他"},
    {62, "Ⅶ　特別損失"},
    {66, "その他"},
};
// Applied after kNewAnyHojinPLName and replaces its slots 1 and 4: the heading in slot 1 now
// covers sales and cost of sales together, so the separate heading in slot 4 is blanked.
const NameEntry kNewPref1HojinPLName[] = {
    {1, "Ⅰ売上高　及び　Ⅱ売上原価"},
    {4, ""},
    {7, "売上総利益(△損失)"},
    {31, "諸会費"},
    {41, "営業利益(△損失)"},
    {55, "経常利益(△損失)"},
    {58, "固定資産売却益"},
    {59, "____引当金戻入"},
    {64, "固定資産売却損"},
    {67, "税引前当期純利益(△損失)"},
    {70, "当期純利益(△損失)"},
};
const NameEntry kNewAnyKojinBSName[] = {
    {11, "その他"},
    {22, "その他"},
    {37, "その他"},
    {43, "その他"},
    {50, "純資産合計"},
    {51, "負債純資産合計"},
};
const NameEntry kNewAnyKojinPLName[] = {
    {1, "Ⅰ　売上高"},
    {4, "Ⅱ　売上原価"},
    {17, "Ⅲ　販売費及び一般管理費"},
    {42, "Ⅳ　営業外収益"},
    {46, "その他"},
    {47, "Ⅴ　営業外費用"},
    {51, "その他"},
};
const NameEntry kNewPref1KojinBSName[] = {
    {49, "事業主利益(△損失)"},
    {50, "純資産合計(次期繰越資本金)"},
    {52, "完成工事補償"},
};
const NameEntry kNewPref1KojinPLName[] = {
    {1, "Ⅰ売上高　及び　Ⅱ売上原価"},
    {4, ""},
    {12, "売上総利益(△損失)"},
    {33, "諸会費"},
    {34, "貸倒金"},
    {40, "営業利益(△損失)"},
    {52, "事業主利益(△損失)"},
};

// The integer 0 as a Variant, which is not the same as a default-constructed, empty one. Amounts
// are filled with it after their record has been made afresh.
const vb::Variant kZero = vb::Variant(qint16(0));

// Overwrites only the slots the table lists and leaves the rest, so tables can be laid over each
// other and the last one applied wins. An index outside the array is skipped; the test for
// negative values has to come before the cast to an unsigned type.
template<std::size_t N>
void applyNames(std::array<QString, N> &names, const NameEntry *begin, const NameEntry *end)
{
    for (const NameEntry *entry = begin; entry != end; ++entry) {
        if (entry->index >= 0 && std::size_t(entry->index) < N)
            names[entry->index] = QString::fromUtf8(entry->text);
    }
}

// Takes the table's length from its type, so entries can be added without keeping a count.
template<std::size_t N, std::size_t M>
void applyNames(std::array<QString, N> &names, const NameEntry (&table)[M])
{
    applyNames(names, table, table + M);
}

// Empties the whole array before loading, so slots from `count` on lose any earlier name. For the
// corporation balance sheet, slot 5 gets entry 15 and slots 121-130 end up empty.
template<std::size_t N>
void fillFromStrings(std::array<QString, N> &names, int firstId, int count)
{
    names.fill(QString());
    for (int i = 0; i < count && std::size_t(i) < N; ++i)
        names[i] = resString(firstId + i);
}

template<typename T, std::size_t N>
void fillZero(std::array<T, N> &values)
{
    values.fill(kZero);
}

// Runs `step` for the one period or, with -1, for all five; other periods are skipped.
template<typename Step>
void forPeriods(int period, Step step)
{
    if (period == -1) {
        for (int p = 0; p < kPeriods; ++p)
            step(p);
    } else if (period >= 0 && period < kPeriods) {
        step(period);
    }
}

// Starts from an empty table, so the texts not set below, among them 12 and 27 to 40, lose what
// they held.
void resetNotesTable(ZaimuNotesTable &table)
{
    table = ZaimuNotesTable{};
    for (int i : {0, 1, 2, 3, 4, 6, 7, 8, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25, 26, 41, 42, 45, 46, 47})
        table.Text[i] = defaultNotApplicable();
    table.Text[5] = defaultTaxationNote();
    for (int i : {9, 10, 11})
        table.Text[i] = QStringLiteral("0");
    table.Text[20] = defaultShares();
    for (int i : {43, 44})
        table.Text[i] = defaultOmitted();
}

void resetEquityChanges(EquityChanges &equity, bool prefectureOneNewLayout)
{
    equity = EquityChanges{};
    fillFromStrings(equity.RowName, kEquityRowNameBase, kEquityRowNamedCount);
    // Row 7 takes entry 18730 and row 14 entry 18737.
    for (int row = 7; row <= 14; ++row)
        equity.RowName[row] = resString(kOtherNameBase + row - 6);
    for (const auto &[row, id] : kEquityRowNames)
        equity.RowName[row] = resString(id);
    equity.Amount.cells.fill(kZero);
    if (prefectureOneNewLayout) {
        // Has to follow the loop over the free rows, which gives row 7 a numbered name. In the
        // other cases both column names stay empty.
        equity.RowName[7] = QStringLiteral("任意積立金の積立");
        equity.ColumnName[0] = QStringLiteral("任意");
        equity.ColumnName[1] = QStringLiteral("その他");
    }
}

void resetHojinBase(HojinZaimu &zaimu)
{
    fillFromStrings(zaimu.BSName, kBSNameBase, kBSNamedCount);
    fillFromStrings(zaimu.PLName, kPLNameBase, kPLNamedCount);
    fillFromStrings(zaimu.CostName, kCostNameBase, kCostNamedCount);
    fillFromStrings(zaimu.ApprName, kApprNameBase, kApprNamedCount);
    // Has to come after fillFromStrings for ApprName, which empties slots 37 and 38.
    for (const auto &[index, id] : kApprSpareNames)
        zaimu.ApprName[index] = resString(id);
    fillZero(zaimu.BS);
    fillZero(zaimu.PL);
    // Zeroes slot 30 as well, so the switch kept there can only be set to 1 after this.
    fillZero(zaimu.Cost);
    fillZero(zaimu.Appr);
    fillZero(zaimu.Extra);
    // Spreading the change in work in progress over the cost elements is on by default.
    zaimu.Cost[30] = vb::Variant(qint16(1));
}

void resetKojinBase(KojinZaimu &zaimu)
{
    fillFromStrings(zaimu.BSName, kKojinBSNameBase, kKojinBSNamedCount);
    fillFromStrings(zaimu.PLName, kKojinPLNameBase, kKojinPLNamedCount);
    fillZero(zaimu.BS);
    fillZero(zaimu.PL);
}

// A fiscal-period end date as the classic date conversion reads it; invalid when it is none.
QDate parseEndDate(const QString &text)
{
    // A conversion that throws counts as text that is no date, so callers need to test only
    // isValid().
    try {
        const vb::Variant value(text);
        if (!vb::IsDate(value))
            return QDate();
        return vb::toQDate(vb::CDate(value));
    } catch (const vb::Error &) {
        return QDate();
    }
}

QString otherName(int number)
{
    return resString(kOtherNameBase + number);
}

// Section names "その他first" ... for `count` items starting at item 0.
template<std::size_t N>
void nameOthers(std::array<QString, N> &names, int first, int count)
{
    // The number goes up with the slot: first 12 and count 8 give "その他１２" to "その他１９" in slots 0-7.
    // The count is cut to the size of the array.
    for (int i = 0; i < count && std::size_t(i) < N; ++i)
        names[i] = otherName(first + i);
}

} // namespace

// FillEmptyNoteTexts uses another wording, "消費税抜処理", for the same note cells. A cell that already
// holds this text is not empty and so is left alone there.
QString defaultTaxationNote() { return QStringLiteral("税抜方式によっている。"); }
QString defaultNotApplicable() { return QStringLiteral("該当なし"); }
QString defaultOmitted() { return QStringLiteral("記載省略"); }
QString defaultShares() { return QStringLiteral("普通株式　　　　　株"); }

// Rebuilds the corporation statements in the old layout for one period, or for all with -1. The
// period's equity changes and notes table are reset with them, so entries made there are lost too.
void InitHojinZaimu(int period)
{
    ReviewDataSet &data = reviewData();
    forPeriods(period, [&data](int p) {
        HojinZaimu &zaimu = data.gtHojinZaimu[p];
        resetHojinBase(zaimu);
        // Needs the base names in place, since the tables replace only a few slots. Prefectures
        // other than 1 and 27 keep the string table names.
        if (data.glngPrefCode == 1) {
            applyNames(zaimu.BSName, kOldPref1HojinBSName);
            applyNames(zaimu.PLName, kOldPref1HojinPLName);
        } else if (data.glngPrefCode == 27) {
            applyNames(zaimu.BSName, kOldPref27HojinBSName);
        }
        resetEquityChanges(data.gtEquityChanges[p], false);
        resetNotesTable(data.gtZaimuNotesTable[p]);
    });
}

// The new-layout counterpart of InitHojinZaimu, with the same loss of equity changes and notes
// table. It reads glngZaimuCalcWay for the name in slot 57, so the calculation way of the period
// should be decided first; a way still at 0 gives the older name.
void InitHojinZaimu_N(int period)
{
    ReviewDataSet &data = reviewData();
    forPeriods(period, [&data](int p) {
        HojinZaimu &zaimu = data.gtHojinZaimu[p];
        resetHojinBase(zaimu);
        applyNames(zaimu.BSName, kNewAnyHojinBSName);
        applyNames(zaimu.PLName, kNewAnyHojinPLName);
        // Share issue costs were renamed for periods under the 2008 rules.
        zaimu.BSName[57] = data.glngZaimuCalcWay[p] == 3 ? QStringLiteral("株式交付費") : QStringLiteral("新株発行費");
        const bool prefectureOne = data.glngPrefCode == 1;
        // Prefecture 1 comes after the general tables because both name profit and loss slots 1
        // and 4, and its wording has to win.
        if (prefectureOne) {
            applyNames(zaimu.BSName, kNewPref1HojinBSName);
            applyNames(zaimu.PLName, kNewPref1HojinPLName);
        }
        // For prefecture 1 this also names free row 7 and the first two columns of the equity
        // changes.
        resetEquityChanges(data.gtEquityChanges[p], prefectureOne);
        resetNotesTable(data.gtZaimuNotesTable[p]);
    });
}

void InitKojinZaimu(int period)
{
    ReviewDataSet &data = reviewData();
    forPeriods(period, [&data](int p) {
        KojinZaimu &zaimu = data.gtKojinZaimu[p];
        resetKojinBase(zaimu);
        if (data.glngPrefCode == 1) {
            applyNames(zaimu.BSName, kOldPref1KojinBSName);
            applyNames(zaimu.PLName, kOldPref1KojinPLName);
        }
    });
}

// Same layering as for corporations: string table, general new-layout names, then prefecture 1.
void InitKojinZaimu_N(int period)
{
    ReviewDataSet &data = reviewData();
    forPeriods(period, [&data](int p) {
        KojinZaimu &zaimu = data.gtKojinZaimu[p];
        resetKojinBase(zaimu);
        applyNames(zaimu.BSName, kNewAnyKojinBSName);
        applyNames(zaimu.PLName, kNewAnyKojinPLName);
        // Has to stay last: balance-sheet slot 50 and profit and loss slots 1 and 4 are in the
        // general tables as well.
        if (data.glngPrefCode == 1) {
            applyNames(zaimu.BSName, kNewPref1KojinBSName);
            applyNames(zaimu.PLName, kNewPref1KojinPLName);
        }
    });
}

// Fills the same cells as FillEmptyNoteTexts, but replaces whatever they held instead of keeping
// it.
void InitNotes(int period)
{
    ReviewDataSet &data = reviewData();
    const auto reset = [&data](int p) {
        ZaimuNotes &notes = data.gtZaimuNotes[p];
        notes = ZaimuNotes{};
        notes.Notes1(0, 0) = defaultTaxationNote();
        for (int i = 1; i <= 22; ++i)
            notes.Notes1(i, 0) = (i == 10 || i == 14) ? defaultOmitted() : defaultNotApplicable();
        // Row 15 was given the "not applicable" text by the loop above; its three columns hold
        // counts as text, so this must run after it.
        for (int j = 0; j < 3; ++j)
            notes.Notes1(15, j) = QStringLiteral("0");
        for (int i = 0; i <= 6; ++i)
            notes.Notes2(i, 0) = i == 5 ? defaultOmitted() : defaultNotApplicable();
        notes.Notes3(0, 0) = defaultNotApplicable();
        notes.Notes4(0, 0) = defaultTaxationNote();
        notes.Notes5(0, 0) = defaultNotApplicable();
    };
    // Any negative period means all five here, whereas forPeriods by itself accepts only -1 and
    // would skip, for example, -2.
    if (period < 0)
        forPeriods(-1, reset);
    else
        forPeriods(period, reset);
}

// Names the free items of both kinds of business, first with running numbers and then with
// prefecture wording over the leading slots. The statement layout of the period has to be set
// before the call, as it decides which wording applies.
void InitOtherItems(int period)
{
    ReviewDataSet &data = reviewData();
    forPeriods(period, [&data](int p) {
        HojinSeparateItems &hojin = data.gtHojinSeparateItems[p];
        KojinSeparateItems &kojin = data.gtKojinSeparateItems[p];
        hojin = HojinSeparateItems{};
        kojin = KojinSeparateItems{};
        // Corporation sections take the numbers 1-10, 12-19, 20-27, 30-36 and 37-40, so a
        // section's first number cannot be worked out from the length of the one before it.
        nameOthers(hojin.Name[0], 1, 10);
        nameOthers(hojin.Name[1], 12, 8);
        nameOthers(hojin.Name[2], 20, 8);
        nameOthers(hojin.Name[3], 30, 7);
        nameOthers(hojin.Name[4], 37, 4);
        nameOthers(kojin.Name[0], 1, 10);
        nameOthers(kojin.Name[1], 10, 5);
        nameOthers(kojin.Name[2], 15, 9);
        nameOthers(kojin.Name[3], 24, 5);

        // Prefecture 1 has wording for both layouts, prefecture 27 only for the old one; in the
        // new layout its corporation items keep their numbered names. The sole proprietor's names
        // further down do not depend on the layout.
        const bool newLayout = data.glngZaimuLayoutType[p] == 1;
        if (data.glngPrefCode == 1 && !newLayout) {
            hojin.Name[3][0] = QStringLiteral("完成工事補償引当金");
        } else if (data.glngPrefCode == 1) {
            hojin.Name[0][0] = QStringLiteral("販売用資産");
            hojin.Name[2][0] = QStringLiteral("保険積立金");
            hojin.Name[3][0] = QStringLiteral("完成工事補償引当金");
            hojin.Name[3][1] = QStringLiteral("未払消費税");
        } else if (data.glngPrefCode == 27 && !newLayout) {
            hojin.Name[0][0] = QStringLiteral("販売用資産");
            hojin.Name[0][1] = QStringLiteral("仮払金");
            hojin.Name[3][0] = QStringLiteral("引当金");
            hojin.Name[3][1] = QStringLiteral("引当金");
            hojin.Name[3][2] = QStringLiteral("仮受金");
            hojin.Name[3][3] = QStringLiteral("未払消費税等");
            hojin.Name[4][0] = QStringLiteral("引当金");
        }
        if (data.glngPrefCode == 1)
            kojin.Name[2][0] = QStringLiteral("未払費用");
        else if (data.glngPrefCode == 27)
            kojin.Name[2][0] = QStringLiteral("未払消費税");
        // Not indexed by period, so resetting a single period zeroes all of these sums.
        data.gdblMovedItemSums.fill(0);
    });
}

// Depends on glngPrefCode. Flags 6, 14 and 20 are set for every prefecture; prefecture 1 adds 7,
// and prefecture 27 adds 7, 8 and 15.
void InitZaimuFlags()
{
    ReviewDataSet &data = reviewData();
    for (ZaimuFlags &flags : data.gtZaimuFlags) {
        flags = ZaimuFlags{};
        for (int i : {6, 14, 20})
            flags.Flag[i] = 1;
        if (data.glngPrefCode == 1) {
            flags.Flag[7] = 1;
        } else if (data.glngPrefCode == 27) {
            for (int i : {7, 8, 15})
                flags.Flag[i] = 1;
        }
    }
}

void InitBunsekiApplication()
{
    ReviewDataSet &data = reviewData();
    for (int p = 0; p < kPeriods; ++p) {
        BunsekiApplication &application = data.gtBunsekiApplication[p];
        application = BunsekiApplication{};
        application.CompanyKind = 1;
        application.Field7 = 1;
        application.Field8 = {2, 0};
        // Only element 0 of these two texts starts as "0"; the others stay empty.
        application.Depreciation[0] = QStringLiteral("0");
        application.DiscountedNotes[0] = QStringLiteral("0");
        data.gtBunsekiKikan[p] = BunsekiKikan{};
    }
}

void InitKeisinApplication()
{
    ReviewDataSet &data = reviewData();
    for (int y = 0; y < kReviewYears; ++y) {
        KeisinApplication &application = data.gtKeisinApplication[y];
        application = KeisinApplication{};
        fillZero(application.TradeFlags.Field3);
        application.TradeFlags.Field4 = 1;
        application.TradeFlags.Field5 = 1;
        // Element 2 is the one answer SetWelfareItems does not read. The other six at 1 are
        // recoded to 1 in all five welfare items, which is what the loop over gtOtherReviewItems
        // stores, so the two records start in agreement.
        application.Kind.KindSwitch = {1, 1, 0, 1, 1, 1, 1};
        application.CompletedWorks.cells.fill(kZero);
        application.Field7 = 1;

        KeisinApplicationHeader &header = data.gtKeisinApplicationHeader[y];
        header = KeisinApplicationHeader{};
        header.Head.Field1 = {1, 0, 1};
        header.Head.Field4 = 1;
        header.Head.Field6 = 2;
        data.gintKeisinTradePageCount[y] = 1;
    }
    for (OtherReviewItems &items : data.gtOtherReviewItems) {
        items = OtherReviewItems{};
        items.Field1 = 1;
        for (int i = 0; i <= 4; ++i)
            items.Field7[i] = 1;
        // Matches what SetWelfareItems gives for a disaster agreement option other than 1, and
        // InitReviewOptions sets those options to 0.
        items.Field8 = 2;
        items.Field9[0] = 2;
        items.Field9[1] = 2;
        items.Field10 = 4;
        items.Field12.cells.fill(kZero);
    }
}

// Each year's lists are replaced before they are sized, so the single row they start with holds
// nothing from earlier data.
void InitTechStaffLists()
{
    ReviewDataSet &data = reviewData();
    for (int y = 0; y < kReviewYears; ++y) {
        data.gtTechStaffListOld[y] = TechStaffListOld{};
        data.gtTechStaffListOld[y].resize(1);
        data.gtTechStaffList[y] = TechStaffList{};
        data.gtTechStaffList[y].resize(1);
    }
}

void InitReviewStaff()
{
    ReviewDataSet &data = reviewData();
    // Set before the list is sized and the order rebuilt, since both read this count.
    data.glngReviewStaffCount = 50;
    data.gtReviewStaff = util::sizedList<ReviewStaffMember>(data.glngReviewStaffCount);
    ResetStaffOrder();
}

// Restores the plain order 0 to count - 1, which is 0-49 after InitReviewStaff. Only the list of
// indices changes; the staff members stay where they are.
void ResetStaffOrder()
{
    ReviewDataSet &data = reviewData();
    data.gcolStaffOrder.clear();
    for (int i = 0; i < data.glngReviewStaffCount; ++i)
        data.gcolStaffOrder.append(i);
}

void InitKeisinResults()
{
    ReviewDataSet &data = reviewData();
    data.gtKeisinResults = util::sizedList<KeisinResult>(1);
    data.gtKeisinResultsOld = util::sizedList<KeisinResultOld>(1);
    // The lists keep one blank element while the count is 0, so the list size does not tell how
    // many results there are.
    data.gintKeisinResultCount = 0;
}

void InitReviewStrings()
{
    ReviewDataSet &data = reviewData();
    data.gtReviewStrings = util::sizedList<ReviewString>(1);
    data.glngReviewStringCount = 1;
}

void InitCompanyRecords()
{
    ReviewDataSet &data = reviewData();
    data.gtCompanyInfo = CompanyInfo{};
    data.gtKyokaBasicInfo = KyokaBasicInfo{};
    data.gtRegisteredAddress = RegisteredAddress{};
    data.gtCompanyExtra = CompanyExtra{};
}

// Columns 0-5 of each item get a destination, a rate of 0 and a zero amount.
void InitSgaAllocation()
{
    ReviewDataSet &data = reviewData();
    data.gtSgaAllocation = SgaAllocation{};
    for (SgaItem &item : data.gtSgaAllocation.Item) {
        for (int column = 0; column <= 5; ++column) {
            item.Destination[column] = 4;   // expenses
            item.Rate[column] = 0;
            item.Allocated[column] = kZero;
        }
        // Column 6 keeps destination 0 and an empty amount.
    }
}

// Resets the breakdown tables and marks the cells that include consumption tax. ClearCostDetails
// must run before it, because that function would wipe the zero amounts set at the end here.
void InitPLDetails()
{
    ReviewDataSet &data = reviewData();
    data.gtHojinPLBreakdown = HojinPLBreakdown{};
    data.gtKojinPLBreakdown = KojinPLBreakdown{};
    data.gtCostReportDetails = CostReportDetails{};

    // Breakdown cells whose amounts include consumption tax: (line, rows).
    const auto hojin = [&data](int line, std::initializer_list<int> rows) {
        for (int row : rows)
            data.gtHojinPLBreakdown.TaxMark(line, row) = 1;
    };
    for (int line : {0, 1, 2, 3})
        hojin(line, {0});
    hojin(8, {0, 1});
    hojin(9, {0, 1, 2});
    hojin(10, {0, 1, 2, 3, 4});
    hojin(11, {0, 1, 2, 3, 4});
    hojin(12, {0, 1, 2, 3});
    hojin(13, {0, 1, 2, 3});
    hojin(14, {0, 1, 2, 3, 4});
    hojin(17, {0, 1, 2, 3, 4});
    hojin(19, {0, 1, 3});
    hojin(24, {0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    hojin(26, {0});
    // The same two rows that moveLine30Rows marks after shifting this line for files of versions
    // 8.0 to 8.4.
    hojin(30, {12, 13});
    hojin(32, {0});

    const auto kojin = [&data](int line, std::initializer_list<int> rows) {
        for (int row : rows)
            data.gtKojinPLBreakdown.TaxMark(line, row) = 1;
    };
    kojin(0, {0});
    kojin(1, {0});
    kojin(2, {0, 1, 2, 3});
    // Row 1 is the labour-outsourcing row that addLabourOutsourcingRow names; the total in row 0
    // carries no mark.
    kojin(3, {1});
    kojin(4, {0, 1, 2});
    kojin(5, {0, 1, 2, 3, 4});
    kojin(6, {0});
    kojin(10, {0, 1});
    kojin(11, {0, 1, 2});
    kojin(12, {0, 1, 2, 3});
    kojin(13, {0, 1, 2, 3});
    kojin(14, {0, 1, 2, 3});
    kojin(15, {0, 1});
    kojin(16, {0, 1});
    kojin(18, {0, 1, 3});
    kojin(22, {0, 1, 3, 4, 5, 6, 7});
    kojin(24, {0});
    kojin(26, {4, 5});

    CostReportDetails &cost = data.gtCostReportDetails;
    cost.MaterialMark.fill(1);
    cost.SubcontractMark.fill(1);
    cost.LabourMark[4] = 1;
    for (int i = 11; i <= 15; ++i)
        cost.LabourMark[i] = 1;
    for (int i : {0, 1, 2, 4, 5, 8, 10, 19, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 34, 35, 36})
        cost.ExpenseMark[i] = 1;
    cost.WipMark[0] = 1;
    cost.WipMark[1] = 1;

    // The sections are zeroed in place rather than made afresh, so the six amount arrays are all
    // that changes here.
    CostReportSections &sections = data.gtCostReportSections;
    fillZero(sections.Material);
    fillZero(sections.Labour);
    fillZero(sections.Subcontract);
    fillZero(sections.Expense);
    fillZero(sections.Wip);
    fillZero(sections.Lines);
}

// Unlike InitHojinZaimu and InitKojinZaimu, this loads no names and writes no zeros; both records
// are left as default-constructed.
void ClearWorkStatements()
{
    ReviewDataSet &data = reviewData();
    data.gtHojinZaimuYen = HojinZaimu{};
    data.gtKojinZaimuYen = KojinZaimu{};
}

// Also drops the sizes of the two tax-excluded tables, so SizePLDetailTables has to run again
// before their cells are used.
void ClearBSPLDetails()
{
    ReviewDataSet &data = reviewData();
    data.gtHojinBSBreakdown = HojinBSBreakdown{};
    data.gtHojinBSLines = {};
    data.gtFixedAssetRegister = FixedAssetRegister{};
    data.gtHojinPLLines = {};
    data.gtKojinBSBreakdown = KojinBSBreakdown{};
    data.gtKojinBSLines = {};
    data.gtKojinPLLines = {};
    data.gtHojinPLTaxExcluded = PLTaxExcluded{};
    data.gtKojinPLTaxExcluded = PLTaxExcluded{};
}

void ClearCostDetails()
{
    ReviewDataSet &data = reviewData();
    data.gtCostReportLines = {};
    data.gtCostReportSections = CostReportSections{};
    data.gtAppropriationDetails = AppropriationDetails{};
    data.gtAppropriationLines = {};
    data.gtKengyoCostDetails = KengyoCostDetails{};
    data.gtKengyoCostLines = {};
    data.gtKengyoCostAmounts = {};
}

// Amount is one flat list of rows times lines: 16 * 101 = 1616 cells for corporations and 11 * 81
// = 891 for sole proprietors. Rows has to change together with the first factor, and the size of
// Lines with the second.
void SizePLDetailTables()
{
    ReviewDataSet &data = reviewData();
    data.gtHojinPLTaxExcluded.Rows = 16;
    data.gtHojinPLTaxExcluded.Amount = util::sizedList<QString>(16 * 101);
    data.gtHojinPLTaxExcluded.Lines = util::sizedList<QString>(101);
    data.gtKojinPLTaxExcluded.Rows = 11;
    data.gtKojinPLTaxExcluded.Amount = util::sizedList<QString>(11 * 81);
    data.gtKojinPLTaxExcluded.Lines = util::sizedList<QString>(81);
}

void FillCalcWay()
{
    FillCalcWay(QDate::currentDate());
}

// Decides the calculation way from each period's end date: 1 before 1 May 2006, 2 from then to the
// end of 2007, 3 from 1 January 2008. With no end dates and today 1 April 2010, period 2 counts as
// 2008 and gets 3, period 3 as 2007 and gets 2, period 5 as 2005 and gets 1.
void FillCalcWay(const QDate &today)
{
    ReviewDataSet &data = reviewData();
    const QDate newRules(2006, 5, 1);
    const QDate rules2008(2008, 1, 1);
    for (int i = 0; i <= 14; ++i) {
        // A way already decided is kept. To have the ways worked out again after end dates change,
        // ClearCalcWay must be called first.
        if (data.glngZaimuCalcWay[i] != 0)
            continue;
        const QString endText = data.gtFiscalPeriods.EndDate[i];
        QDate end;
        if (endText.isEmpty()) {
            if (i == 0) {
                data.glngZaimuCalcWay[i] = 3;
                continue;
            }
            // Without an end date, period i is taken to end i years before today. From 29 February
            // Qt falls back to the 28th in a year that is not a leap year.
            end = today.addYears(-i);
        } else {
            end = parseEndDate(endText);
            // Text that is no date gets the latest rules, not the date estimated for an empty one.
            if (!end.isValid()) {
                data.glngZaimuCalcWay[i] = 3;
                continue;
            }
        }
        data.glngZaimuCalcWay[i] = end >= rules2008 ? 3 : (end < newRules ? 1 : 2);
    }
}

void InitFiscalPeriods() { reviewData().gtFiscalPeriods = FiscalPeriods{}; }
void InitRegisteredAddress() { reviewData().gtRegisteredAddress = RegisteredAddress{}; }
void InitLicensedTrades() { reviewData().gtLicensedTrades = LicensedTrades{}; }
void InitReviewExtra() { reviewData().gtReviewExtra = ApplicationExtra{}; }
void InitReviewBlock24() { reviewData().gtReviewBlock24 = ReviewBlock24{}; }
void InitReviewBlock400() { reviewData().gtReviewBlock400 = ReviewBlock400{}; }
void InitReviewBlock260() { reviewData().gbytReviewBlock260.fill(0); }
void InitBunsekiZeroFlags() { reviewData().gbytBunsekiZeroFlags.fill(0); }
// 0 means undecided and is the only value FillCalcWay replaces.
void ClearCalcWay() { reviewData().glngZaimuCalcWay.fill(0); }
void ClearKyokaBasicInfo() { reviewData().gtKyokaBasicInfo = KyokaBasicInfo{}; }

void InitTradeTextTables()
{
    for (TradeTextTable &table : reviewData().gtTradeTextTables)
        table = TradeTextTable{};
}

void InitTradeValueTables()
{
    ReviewDataSet &data = reviewData();
    for (ReviewTextEntry &entry : data.gtReviewTextEntries)
        entry = ReviewTextEntry{};
    for (TradeValueTable &table : data.gtTradeValueTables) {
        // Making the table afresh leaves its values empty, so the zeros have to be put in
        // afterwards, both for the table itself and for each of its rows.
        table = TradeValueTable{};
        fillZero(table.Values1);
        fillZero(table.Values2);
        for (TradeValueRow &row : table.Row) {
            fillZero(row.Values1);
            fillZero(row.Values2);
        }
    }
}

void InitCompletedWorks()
{
    ReviewDataSet &data = reviewData();
    data.gtCompletedWorksInput = CompletedWorksTable{};
    data.gtCompletedWorksResult = CompletedWorksTable{};
}

// Sets these four fields in place; the record is not made afresh.
void InitTaxSetting()
{
    TaxSetting &tax = reviewData().gtTaxSetting;
    tax.InputMode = -1;
    tax.Rate = 5;
    tax.Rounding = 0;
    tax.Value = kZero;
}

void InitReviewOptions()
{
    ReviewDataSet &data = reviewData();
    // Clears the disaster agreement options too, which copyApplicationSwitches reads from index 3
    // on.
    data.glngReviewOptions.fill(0);
    // Option 1 repeats the prefecture code; without a code it stays 0.
    if (data.glngPrefCode != 0)
        data.glngReviewOptions[1] = data.glngPrefCode;
}

// Keeps nothing but the prefecture code, which has to be copied out before the set is destroyed.
// The result is merely default-constructed: names, zero amounts and default texts come from
// InitReviewDataSet.
void RenewReviewDataSet()
{
    ReviewDataSet &data = reviewData();
    const qint32 prefCode = data.glngPrefCode;
    // Made afresh where it is: a fresh set beside it would add a whole data set (some 4 MB) to
    // every member that starts anew. Making one allocates nothing and cannot fail.
    static_assert(std::is_nothrow_default_constructible_v<ReviewDataSet>);
    // Between these two calls no data set exists, so a constructor that threw would leave the
    // shared object destroyed; the assertion above rules that out. The object keeps its address,
    // but pointers into lists it held are no longer valid.
    std::destroy_at(&data);
    std::construct_at(&data);
    data.glngPrefCode = prefCode;
}

// Resets every section in one go. glngPrefCode and glngZaimuLayoutType are read on the way but not
// reset, so they must hold their intended values beforehand.
void InitReviewDataSet()
{
    ReviewDataSet &data = reviewData();
    data.gbytCurrentPeriod = 0;
    data.gbytZaimuUnitMode = 0;

    InitCompanyRecords();
    InitZaimuFlags();
    InitBunsekiApplication();

    // Every period starts in the old layout, whatever glngZaimuLayoutType says; the callers
    // that want the net-assets layout rebuild those periods afterwards.
    InitHojinZaimu(-1);
    InitKojinZaimu(-1);

    // The three clearing calls come before InitPLDetails and SizePLDetailTables, which put zero
    // amounts and table sizes into records cleared here.
    ClearWorkStatements();
    ClearBSPLDetails();
    ClearCostDetails();
    InitPLDetails();
    InitDetailNames();
    SizePLDetailTables();

    InitKeisinApplication();
    InitTechStaffLists();
    InitReviewStaff();
    InitKeisinResults();
    InitReviewStrings();
    InitNotes(-1);

    InitTradeTextTables();
    InitTradeValueTables();
    InitCompletedWorks();
    InitReviewBlock260();
    InitFiscalPeriods();
    InitBunsekiZeroFlags();
    ClearKyokaBasicInfo();
    InitRegisteredAddress();
    InitTaxSetting();
    InitReviewOptions();
    InitSgaAllocation();
    InitLicensedTrades();
    InitReviewBlock24();
    InitReviewBlock400();
    InitReviewExtra();
    // Leaves every period undecided. FillCalcWay has to follow once the end dates are known, and
    // before any period is rebuilt with InitHojinZaimu_N.
    ClearCalcWay();

    for (int p = 0; p < kPeriods; ++p)
        InitOtherItems(p);

    data.glngOldFileOption = 1;
}

} // namespace fintrans
