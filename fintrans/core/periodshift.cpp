/*
 * Moves the review data set on by one fiscal period, with slot 0 as the newest period and higher
 * slots going back in time. The records are first copied one slot back, which leaves slot 0
 * holding the closed period's values. Later steps then turn that copy into the new base period by
 * advancing dates, shifting columns inside the records, zeroing amounts and carrying closing
 * balances over as opening ones. The steps work on one shared data set and depend on their order,
 * because several read slot 1 as the closed period or read fiscal dates that a later step
 * overwrites.
 */
#include "periodshift.h"

#include "amounttext.h"
#include "reviewdata.h"
#include "reviewreset.h"

#include <conversion.h>
#include <date.h>
#include <era.h>
#include <variantops.h>

#include <QDate>

#include <optional>

namespace fintrans {

namespace {

const vb::Variant kZero = vb::Variant(qint16(0));

// Gives no date for blank text, for text the parser rejects and for a parsed value QDate finds
// invalid, so callers test one optional for all three cases.
std::optional<QDate> dateOf(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<vb::Date> parsed = vb::parseDateText(text);
    if (!parsed)
        return std::nullopt;
    const QDate date = vb::toQDate(*parsed);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// The texts written here for the new period are parsed again through dateOf by
// shiftCompletedWorks, so the format has to stay one that dateOf can read.
QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

// A date text one year on (29 February becomes 28 February); empty when it is no date.
QString nextYear(const QString &text)
{
    const std::optional<QDate> date = dateOf(text);
    return date ? dateText(date->addYears(1)) : QString();
}

// The era year fields store no era: they are read in the era of the new base period's start
// and so come out right on both sides of an era change.
struct EraContext
{
    // The calendar year before era year 1, so that base plus era year gives the calendar year:
    // 1988 + 1 = 1989. This default stays in force when no new start date can be worked out.
    int baseYear = 1988;
};

// Era year + 1, 99 becoming 1; a February end of month stays the end of the month.
template<typename Year, typename Part>
void advanceEraDate(Year &year, const Part &month, Part &day, const EraContext &era)
{
    // The year is advanced before the leap test, which therefore looks at the new year. With base
    // 1988, 28 February of year 35 becomes 29 February of year 36 (2024), and a year later it goes
    // back to the 28th.
    year = Year(year == 99 ? 1 : year + 1);
    if (month != 2)
        return;
    const bool leap = QDate::isLeapYear(era.baseYear + int(year));
    if (day == 29 && !leap)
        day = 28;
    else if (day == 28 && leap)
        day = 29;
}

// Works from the right so that each column is read before it is overwritten; what stood in column
// 2 drops out. The grid needs at least three columns, and column 0 ends up as zero.
template<typename Grid>
void shiftVariantColumns(Grid &grid)
{
    for (int r = 0; r < Grid::rows; ++r) {
        grid(r, 2) = grid(r, 1);
        grid(r, 1) = grid(r, 0);
        grid(r, 0) = kZero;
    }
}

// Columns `last` down to 1 take the column before; column 0 is left to the caller.
template<typename Grid>
void shiftTextColumns(Grid &grid, int last)
{
    for (int r = 0; r < Grid::rows; ++r)
        for (int c = last; c >= 1; --c)
            grid(r, c) = grid(r, c - 1);
}

// Copies run from the oldest slot down to 1, since the other direction would spread slot 0 over
// all of them. The oldest entry is lost. Apart from the few fields set here, slot 0 keeps its
// values, and shiftAnalysis, shiftReview and newBasePeriod rely on finding them there and in slot
// 1.
void shiftRecords(ReviewDataSet &d)
{
    for (int i = kPeriodSlots - 1; i >= 1; --i)
        d.glngZaimuCalcWay[i] = d.glngZaimuCalcWay[i - 1];
    d.glngZaimuCalcWay[0] = 3;

    for (int p = kPeriods - 1; p >= 1; --p) {
        d.gtZaimuFlags[p] = d.gtZaimuFlags[p - 1];
        d.gtHojinZaimu[p] = d.gtHojinZaimu[p - 1];
        d.gtKojinZaimu[p] = d.gtKojinZaimu[p - 1];
        d.gtZaimuNotes[p] = d.gtZaimuNotes[p - 1];
        d.gtBunsekiApplication[p] = d.gtBunsekiApplication[p - 1];
        d.gtBunsekiKikan[p] = d.gtBunsekiKikan[p - 1];
        d.gtOtherReviewItems[p] = d.gtOtherReviewItems[p - 1];
        d.gtHojinSeparateItems[p] = d.gtHojinSeparateItems[p - 1];
        d.gtKojinSeparateItems[p] = d.gtKojinSeparateItems[p - 1];
        // Two groups of 21 zero flags.
        d.gbytBunsekiZeroFlags[p] = d.gbytBunsekiZeroFlags[p - 1];
        // The second group starts at index 21, so period p has its flag at 21 + p and both groups
        // move in step.
        d.gbytBunsekiZeroFlags[21 + p] = d.gbytBunsekiZeroFlags[21 + p - 1];
        d.glngIssuedShares[p] = d.glngIssuedShares[p - 1];
        d.glngZaimuLayoutType[p] = d.glngZaimuLayoutType[p - 1];
        d.gtEquityChanges[p] = d.gtEquityChanges[p - 1];
        d.gtZaimuNotesTable[p] = d.gtZaimuNotesTable[p - 1];
    }

    for (int y = kReviewYears - 1; y >= 1; --y) {
        d.gtKeisinApplication[y] = d.gtKeisinApplication[y - 1];
        d.gtKeisinApplicationHeader[y] = d.gtKeisinApplicationHeader[y - 1];
        d.gintKeisinTradePageCount[y] = d.gintKeisinTradePageCount[y - 1];
        d.gtTechStaffListOld[y] = d.gtTechStaffListOld[y - 1];
        d.gtTechStaffList[y] = d.gtTechStaffList[y - 1];
        d.gtTradeTextTables[y] = d.gtTradeTextTables[y - 1];
    }

    d.glngZaimuLayoutType[0] = 1;
    d.gbytBunsekiZeroFlags[0] = 0;
    d.gbytBunsekiZeroFlags[21] = 0;
}

// Edits the slot 0 copies of the analysis records in place; the closed period's versions are
// already kept in slot 1 by shiftRecords.
void shiftAnalysis(ReviewDataSet &d, const EraContext &era)
{
    BunsekiApplication &a = d.gtBunsekiApplication[0];
    {
        quint8 year = a.Field5[0];
        advanceEraDate(year, a.Field5[1], a.Field5[2], era);
        a.Field5[0] = year;
    }
    a.Depreciation = {QStringLiteral("0"), QString()};
    a.DiscountedNotes = {QStringLiteral("0"), QString()};
    for (int j = 0; j < 5; ++j)
        a.Field18(1, j) = a.Field18(0, j);
    a.PreviousApplication(1, 0).clear();
    a.PreviousApplication(1, 1).clear();
    a.PreviousLicenceKind[1] = 0;
    a.PreviousLicenceNumber[1].clear();

    BunsekiKikan &k = d.gtBunsekiKikan[0];
    k.Field2[1] = k.Field2[3] = k.Field2[5] = 0;
    for (auto *dates : {&k.Field3, &k.Field4}) {
        // Date d: era year in byte d, month in byte 3 + d, day in byte 6 + d.
        for (int part = 0; part < 9; part += 3) {
            (*dates)[part + 2] = (*dates)[part + 1];
            (*dates)[part + 1] = (*dates)[part];
        }
        // Date 0 still equals date 1 after the shift, so advancing it alone leaves the two a year
        // apart.
        advanceEraDate((*dates)[0], (*dates)[3], (*dates)[6], era);
    }
    for (auto *texts : {&k.Field5, &k.Field6}) {
        (*texts)[2] = (*texts)[1];
        (*texts)[1] = (*texts)[0];
        // Position 0 keeps its carried text unless that reads as more than 1: "1" stays, while "2"
        // becomes "00".
        if (ParseDouble((*texts)[0]) > 1)
            (*texts)[0] = QStringLiteral("00");
    }

    OtherReviewItems &o = d.gtOtherReviewItems[0];
    o.Field11[0] = QStringLiteral("0");
    o.Field5[0] = o.Field5[1] = QStringLiteral("0");
    o.Field15[0] = o.Field15[1] = kZero;
}

// Brings an era year that has just been raised past 99 back to 1, the same wrap advanceEraDate
// makes.
template<typename Year>
Year wrapped(int year)
{
    return Year(year == 100 ? 1 : year);
}

// Shifts the history held inside the slot 0 application, its header and the other review items.
// The header's and Field14's column 0 feed the neighbouring tables, so they must be read before
// they are cleared.
void shiftReview(ReviewDataSet &d)
{
    KeisinApplication &k = d.gtKeisinApplication[0];
    KeisinApplicationHeader &h = d.gtKeisinApplicationHeader[0];
    k.TradeFlags.Field7 = qint16(k.TradeFlags.Field7 + 1);
    k.TradeFlags.Field3[2] = d.gtKeisinApplication[1].TradeFlags.Field3[0];
    k.TradeFlags.Field3[3] = d.gtKeisinApplication[1].TradeFlags.Field3[1];
    k.TradeFlags.Field3[0] = k.TradeFlags.Field3[1] = kZero;

    // Source and target ranges do not overlap, for example 0-5 into 6-11, so a source entry can be
    // cleared in the same pass that copies it.
    const struct { int from, to, size; } blocks[] = {{0, 6, 6}, {12, 18, 6}, {24, 26, 2}, {28, 30, 2}};
    for (const auto &block : blocks) {
        for (int i = 0; i < block.size; ++i) {
            k.Kind.Field2[std::size_t(block.to + i)] = k.Kind.Field2[std::size_t(block.from + i)];
            k.Kind.Field2[std::size_t(block.from + i)] = 0;
        }
    }

    auto &dates = k.Dates;
    // Stops at row 2, so row 1 keeps its old value; row 0 is derived from it next, and only then
    // is row 1 itself advanced.
    for (int i = 6; i >= 2; --i) {
        for (int j = 0; j < 2; ++j) {
            dates(i, j).Year = dates(i - 1, j).Year;
            dates(i, j).Month = dates(i - 1, j).Month;
        }
    }
    const int year = dates(1, 1).Year;
    const int month = dates(1, 1).Month;
    // Field7 decides how long the span in row 0 is: one year when it is 1, otherwise two. For an
    // end of year 5, month 3, the start is year 4, month 4 with Field7 at 1, and year 3, month 4
    // without. An end in month 12 starts in month 1, so one year less is taken off.
    const int back = k.Field7 == 1 ? 0 : 1;
    dates(0, 0).Year = qint16(month == 12 ? year - back : year - 1 - back);
    dates(0, 0).Month = quint8(month == 12 ? 1 : month + 1);
    dates(0, 1).Year = qint16(year);
    dates(0, 1).Month = quint8(month);
    dates(1, 0).Year = wrapped<qint16>(dates(1, 0).Year + 1);
    dates(1, 1).Year = wrapped<qint16>(dates(1, 1).Year + 1);

    shiftVariantColumns(k.CompletedWorks);
    shiftTextColumns(k.TradeTexts, 4);
    // Takes the header's column 0 before the header table is shifted and emptied below; done
    // later, these texts would be lost.
    for (int r = 0; r < 32; ++r)
        k.TradeTexts(r, 0) = h.TradeTexts(r, 0);

    for (int i = 2; i >= 1; --i) {
        for (int j = 0; j < 2; ++j) {
            h.Dates(i, j).Year = h.Dates(i - 1, j).Year;
            h.Dates(i, j).Month = h.Dates(i - 1, j).Month;
        }
    }
    for (int j = 0; j < 2; ++j) {
        // A year of 0 is left at 0 rather than turned into year 1.
        if (h.Dates(0, j).Year != 0)
            h.Dates(0, j).Year = qint16(h.Dates(0, j).Year + 1);
    }
    shiftTextColumns(h.TradeTexts, 3);
    for (int r = 0; r < 32; ++r)
        h.TradeTexts(r, 0).clear();
    h.Field5 = {};
    // Entry 4 feeds both 0 and 5, so it is replaced last. Contents a b c d e f g become e a b c
    // "12" e f, with d and g dropping out.
    auto &f4 = h.Field4;
    f4[3] = f4[2];
    f4[2] = f4[1];
    f4[1] = f4[0];
    f4[0] = f4[4];
    f4[6] = f4[5];
    f4[5] = f4[4];
    f4[4] = QStringLiteral("12");

    OtherReviewItems &o = d.gtOtherReviewItems[0];
    shiftVariantColumns(o.Field12);
    shiftTextColumns(o.Field13, 4);
    // Column 0 of Field14 moves into the freed column 0 of Field13, which has to happen before
    // Field14 is shifted and cleared.
    for (int r = 0; r < 32; ++r)
        o.Field13(r, 0) = o.Field14(r, 0);
    shiftTextColumns(o.Field14, 3);
    for (int r = 0; r < 32; ++r)
        o.Field14(r, 0).clear();
}

template<std::size_t N>
void zero(std::array<vb::Variant, N> &amounts)
{
    amounts.fill(kZero);
}

// Fills row 0 of the new period's equity table from the closed period in slot 1, and row 50 with
// the same amounts. With layout type 0 the amounts are gathered from the closed balance sheet;
// otherwise they are the closed table's own row 50.
void openingBalances(ReviewDataSet &d)
{
    EquityChanges &e = d.gtEquityChanges[0];
    const EquityChanges &closed = d.gtEquityChanges[1];
    if (d.glngZaimuLayoutType[1] == 0) {
        const auto &b = d.gtHojinZaimu[1].BS;
        const auto &names = d.gtHojinZaimu[1].BSName;
        const auto set = [&e](int column, const vb::Variant &value) { e.Amount(0, column) = value; };
        // The arithmetic on variants can throw. The value is computed before it is stored, so a
        // failure leaves that one column as it was and the remaining columns are still filled.
        const auto guarded = [&](int column, const auto &compute) {
            try {
                set(column, compute());
            } catch (...) {
            }
        };
        // Pairs of target column and balance sheet index. They are set before the sums below,
        // which read some of these columns back.
        const int plain[][2] = {{0, 92}, {1, 93}, {2, 94}, {3, 98}, {4, 99}, {5, 100}, {6, 101},
                                {8, 105}, {9, 106}, {11, 109}, {13, 108}, {15, 107}, {20, 111}};
        for (const auto &pair : plain)
            set(pair[0], b[std::size_t(pair[1])]);
        guarded(7, [&] { return b[103] + b[102]; });
        // The sign is turned here, so column 12 can simply add column 10: an amount of 50 enters
        // as -50 and lowers the total.
        guarded(10, [&] { return -b[110]; });
        guarded(12, [&] {
            return e.Amount(0, 0) + e.Amount(0, 1) + e.Amount(0, 4) + e.Amount(0, 9) + e.Amount(0, 10)
                + e.Amount(0, 11);
        });
        set(14, kZero);
        // Reads column 14, so the zero must already be stored there.
        guarded(16, [&] { return e.Amount(0, 13) + e.Amount(0, 14) + e.Amount(0, 15); });
        set(17, kZero);
        e.ColumnName[0] = names[123];
        // Column 7 merges index 103 with 102; a positive amount at 103 is shown by joining 別途 to
        // the name. A name of 任意 becomes 任意・別途, and an empty one becomes 別途 alone.
        if (VariantToDouble(b[103]) > 0)
            e.ColumnName[1] = names[124].isEmpty() ? QStringLiteral("別途") : names[124] + QStringLiteral("・別途");
        else
            e.ColumnName[1] = names[124];
        for (int c = 0; c <= 20; ++c)
            e.Amount(50, c) = e.Amount(0, c);
    } else {
        for (int c = 0; c <= 20; ++c) {
            e.Amount(0, c) = closed.Amount(50, c);
            e.Amount(50, c) = closed.Amount(50, c);
        }
        e.ColumnName[0] = closed.ColumnName[0];
        e.ColumnName[1] = closed.ColumnName[1];
    }
    // Applies after either branch and fills only names that are still empty, so a carried name is
    // kept.
    if (d.glngPrefCode == 1) {
        if (e.ColumnName[0].isEmpty())
            e.ColumnName[0] = QStringLiteral("任意");
        if (e.ColumnName[1].isEmpty())
            e.ColumnName[1] = QStringLiteral("その他");
    }
}

// Resets slot 0 for the new period while keeping the few values that carry over. Those are read
// from slot 1 or saved beforehand, and are written after the reset that would otherwise wipe them.
void newBasePeriod(ReviewDataSet &d)
{
    InitHojinZaimu_N(0);
    InitKojinZaimu_N(0);

    HojinZaimu &h = d.gtHojinZaimu[0];
    KojinZaimu &k = d.gtKojinZaimu[0];
    zero(h.BS);
    zero(h.PL);
    zero(h.Cost);
    zero(h.Appr);
    zero(h.Extra);
    zero(k.BS);
    zero(k.PL);
    // These two carried amounts come after the zero fills, which would erase them if run later.
    h.PL[68] = d.gtHojinZaimu[1].Appr[21];
    k.BS[42] = d.gtKojinZaimu[1].BS[46];

    openingBalances(d);

    ZaimuFlags &flags = d.gtZaimuFlags[0];
    flags.Flag.fill(0);
    flags.Flag[6] = flags.Flag[14] = flags.Flag[20] = 1;
    if (d.glngPrefCode == 1)
        flags.Flag[7] = 1;
    d.gtZaimuNotes[0] = ZaimuNotes{};
    InitNotes(0);

    // The opening capital of the new period is the closing capital the detail lines computed.
    const QString closingCapital = d.gtKojinBSLines.Amount[37];
    ClearWorkStatements();
    ClearBSPLDetails();
    ClearCostDetails();
    InitPLDetails();
    InitDetailNames();
    SizePLDetailTables();
    InitSgaAllocation();
    // Saved and put back around InitOtherItems, so the sums survive whatever that reset does to
    // them.
    const auto movedSums = d.gdblMovedItemSums;
    InitOtherItems(0);
    d.gdblMovedItemSums = movedSums;
    d.gtKojinBSBreakdown.Amount(27, 0) = closingCapital;

    d.gtTradeTextTables[0] = TradeTextTable{};
    InitReviewBlock260();
}

// Moves the fiscal period list one slot back and derives the new period from the closed one still
// standing in slot 0. A closed period of 2023/04/01 to 2024/03/31 gives 2024/04/01 to 2025/03/31.
void shiftFiscalDates(ReviewDataSet &d)
{
    FiscalPeriods &f = d.gtFiscalPeriods;
    for (int i = 14; i >= 1; --i) {
        f.PeriodNo[i] = f.PeriodNo[i - 1];
        f.StartDate[i] = f.StartDate[i - 1];
        f.EndDate[i] = f.EndDate[i - 1];
        f.ProfitDate[i] = f.ProfitDate[i - 1];
    }
    // Only a numeric period number is raised, "12" to "13"; other text, or a failed addition,
    // leaves it unchanged.
    if (!f.PeriodNo[0].isEmpty() && vb::IsNumeric(f.PeriodNo[0])) {
        try {
            f.PeriodNo[0] = vb::Variant(vb::Add(vb::Variant(f.PeriodNo[0]), vb::Variant(qint32(1)))).toString();
        } catch (...) {
        }
    }
    const std::optional<QDate> closedEnd = dateOf(f.EndDate[0]);
    const std::optional<QDate> closedStart = dateOf(f.StartDate[0]);
    std::optional<QDate> start;
    // The day after the closed end is preferred, as it joins the periods without a gap even when
    // the closed one was not a full year. The closed start plus one year serves only when the end
    // is unreadable.
    if (closedEnd)
        start = closedEnd->addDays(1);
    else if (closedStart)
        start = closedStart->addYears(1);
    f.StartDate[0] = start ? dateText(*start) : QString();
    // Going a year on and then a day back finds the right month end in leap years too: a start of
    // 2023/03/01 ends on 2024/02/29.
    if (start)
        f.EndDate[0] = dateText(start->addYears(1).addDays(-1));
    else
        f.EndDate[0] = closedEnd ? dateText(closedEnd->addYears(1)) : QString();
    f.ProfitDate[0] = nextYear(f.ProfitDate[0]);

    for (std::size_t i : {2, 3, 4, 5})
        d.gtCompanyInfo.Dates[i] = nextYear(d.gtCompanyInfo.Dates[i]);
}

void shiftCompletedWorksColumns(CompletedWorksTable &t)
{
    for (int i = 0; i < 32; ++i) {
        for (int c = 4; c >= 1; --c)
            t.Columns[std::size_t(c)][std::size_t(i)] = t.Columns[std::size_t(c - 1)][std::size_t(i)];
        t.Columns[0][std::size_t(i)] = QStringLiteral("0");
    }
    shiftVariantColumns(t.Amounts);
}

// Has to run after shiftFiscalDates, because the new column's dates come from the fiscal dates in
// slot 0. Dates1 holds two groups of five, starts at 0-4 and ends at 5-9.
void shiftCompletedWorks(ReviewDataSet &d)
{
    CompletedWorksTable &input = d.gtCompletedWorksInput;
    auto &dates = input.Dates1;
    bool noted = false;
    // Entries 4 and 9 are left out because the shift below drops them. If none of the others holds
    // a date, the new column stays blank instead of being filled.
    for (int k : {0, 1, 2, 3, 5, 6, 7, 8}) {
        const EraYMD &v = dates[std::size_t(k)];
        if (v.Year + v.Month + v.Day > 0)
            noted = true;
    }
    for (int k = 4; k >= 1; --k) {
        dates[std::size_t(k)] = dates[std::size_t(k - 1)];
        dates[std::size_t(5 + k)] = dates[std::size_t(4 + k)];
    }
    if (noted) {
        const auto fill = [](EraYMD &value, const QString &text) {
            const std::optional<QDate> date = dateOf(text);
            // A date that cannot be read or belongs to no known era leaves the entry untouched.
            if (!date || !era::eraOf(*date))
                return;
            value.Year = qint16(era::eraYear(*date));
            value.Month = quint8(date->month());
            value.Day = quint8(date->day());
        };
        fill(dates[0], d.gtFiscalPeriods.StartDate[0]);
        fill(dates[5], d.gtFiscalPeriods.EndDate[0]);
    } else {
        dates[0] = EraYMD{};
        dates[5] = EraYMD{};
    }
    shiftCompletedWorksColumns(input);
    shiftTextColumns(input.Texts, 4);
    for (int r = 0; r < 32; ++r)
        input.Texts(r, 0).clear();
    for (int i = 3; i >= 1; --i)
        input.Field5[std::size_t(i)] = input.Field5[std::size_t(i - 1)];
    input.Field5[0] = 0;

    CompletedWorksTable &result = d.gtCompletedWorksResult;
    shiftCompletedWorksColumns(result);
    shiftTextColumns(result.Texts, 4);
    for (int r = 0; r < 32; ++r)
        result.Texts(r, 0).clear();
}

} // namespace

// Entry point that runs the steps in their required order on the shared data set. Each call moves
// everything by one more period, so it must run once per closing.
void ShiftFiscalPeriods()
{
    ReviewDataSet &d = reviewData();
    shiftRecords(d);

    // The era the era-year fields are read in: that of the new base period's start.
    EraContext eraContext;
    {
        // Works out the new start by the same rule as shiftFiscalDates, and must do so before that
        // step, while slot 0 still holds the closed period's dates.
        const std::optional<QDate> end = dateOf(d.gtFiscalPeriods.EndDate[0]);
        const std::optional<QDate> start = dateOf(d.gtFiscalPeriods.StartDate[0]);
        const std::optional<QDate> newStart = end ? std::optional<QDate>(end->addDays(1))
                                                  : start ? std::optional<QDate>(start->addYears(1)) : std::nullopt;
        if (newStart) {
            if (const era::Era *found = era::eraOf(*newStart))
                eraContext.baseYear = found->baseYear;
        }
    }
    shiftAnalysis(d, eraContext);
    shiftReview(d);
    newBasePeriod(d);
    shiftFiscalDates(d);
    shiftCompletedWorks(d);
}

} // namespace fintrans
