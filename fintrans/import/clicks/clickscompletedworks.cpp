// The completed works by trade from the Clicks database, and their twelve-month amounts per
// review year.

#include "mdlConvertClicksToKs.h"

#include <clicksaccess.h>
#include <completedworksyears.h>

#include <customerfile.h>
#include <reviewdata.h>

#include <conversion.h>
#include <date.h>
#include <format.h>

#include <QDate>

#include <cmath>

namespace fintrans {

using clicks::assign;
using clicks::assignColumn;
using clicks::present;
using database::Recordset;

namespace {

QString col(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// An amount column's value as the text of a Currency value.
QString amountText(const vb::Variant &value)
{
    return vb::CStr(vb::Variant::currency(vb::CCurScaled(value)));
}

// A text that does not parse leaves the target as it was. The stored year counts within its era
// and the era itself is not kept, so 2015-04-01 becomes 27, 4, 1.
void setEraYMD(EraYMD &target, const QString &dateText)
{
    const std::optional<vb::Date> date = vb::parseDateText(dateText.trimmed());
    if (!date)
        return;
    const vb::Variant value(*date);
    target.Year = qint16(vb::Format(value, "ee").toInt());
    target.Month = quint8(vb::Format(value, "mm").toInt());
    target.Day = quint8(vb::Format(value, "dd").toInt());
}

} // namespace

// One instance serves the whole program. ReadKankodaka resets and fills it; CalcKankodakaYears and
// its helpers read it. Until a read has filled in real dates, the calculation falls back on the
// stored era years.
ClicksCompletedWorksState &clicksCompletedWorks()
{
    static ClicksCompletedWorksState state;
    return state;
}

// Takes the flags, periods and other works from the main record and the trade amounts from the sub
// records linked to it, then runs the year calculation. The result is true whether or not records
// were found, so it does not tell the caller that there was data.
bool ReadKankodaka(qint32 corpCode)
{
    ClicksCompletedWorksState &state = clicksCompletedWorks();
    // Dates left from an earlier corporation would otherwise win over the stored era years in
    // monthSpan and realDate.
    state = ClicksCompletedWorksState{};
    ReviewDataSet &d = reviewData();
    CompletedWorksTable &input = d.gtCompletedWorksInput;
    CompletedWorksTable &result = d.gtCompletedWorksResult;
    static const char *const allColumns[] = {"完成工事高２", "前期", "前々期", "前々々期", "前々々々期"};
    static const char *const otherColumns[] = {"その他工事２", "その他前期", "その他前々期", "その他前々々期",
                                               "その他前々々々期"};

    qint32 mainId = 0;
    if (const std::optional<Recordset> found =
            clicks::open(QStringLiteral("SELECT * FROM [T_工事種類別完成工事高メイン] WHERE [会社コード] = ?"), {corpCode});
        !clicks::isEmpty(found)) {
        Recordset main = *found;
        main.MoveFirst();
        KeisinApplication &k = d.gtKeisinApplication[0];
        // A negative flag such as -1 gives 2, which CalcKankodakaYears takes as the three-year
        // basis; 0 or more gives 1.
        k.Field7 = clicks::longOrZero(main, col("激変緩和措置FLAG_完工高")) < 0 ? 2 : 1;
        // The sense is turned round here: a flag below 1 is stored as -1, and 1 or more as 0.
        k.Field8 = clicks::longOrZero(main, col("VEに係わる評価の特例FLAG")) < 1 ? -1 : 0;

        const CustomerPeriods &years = customerData().gtCustomerPeriods;
        for (int year = 0; year < 5; ++year) {
            const std::size_t y = std::size_t(year);
            if (!years.StartDate[y].isEmpty()) {
                // Dates1 holds the five period starts in 0 to 4 and the matching ends in 5 to 9.
                // The real date is kept beside it in the state, because an era year alone does not
                // say which era it belongs to.
                setEraYMD(input.Dates1[y], years.StartDate[y]);
                if (const auto date = vb::parseDateText(years.StartDate[y].trimmed()))
                    state.periodFrom[y] = vb::toQDate(*date);
            }
            if (!years.EndDate[y].isEmpty()) {
                setEraYMD(input.Dates1[5 + y], years.EndDate[y]);
                if (const auto date = vb::parseDateText(years.EndDate[y].trimmed()))
                    state.periodTo[y] = vb::toQDate(*date);
            }
        }
        for (int year = 0; year < 5; ++year) {
            const std::size_t y = std::size_t(year);
            // The other works go to the state first and reach row 31 of the tables only after the
            // trades are read. The conversion reads row 31 from the state, not from the table.
            assignColumn(state.gstrOtherKankodaka[y], main, col(otherColumns[year]), amountText);
            assignColumn(state.gstrOtherMotoukeKankodaka[y], main, col("その他元請") + QString::number(year), amountText);
        }
        mainId = clicks::longOrZero(main, QStringLiteral("ID"));
    }

    if (const std::optional<Recordset> found = clicks::open(
            QStringLiteral("SELECT * FROM [T_工事種類別完成工事高サブ] WHERE [連結コード] = ? AND [業種コード] > 0 "
                           "AND [業種コード] < 29 ORDER BY [業種コード],[内訳]"),
            {mainId});
        !clicks::isEmpty(found)) {
        Recordset sub = *found;
        sub.MoveLast();
        sub.MoveFirst();
        for (; !sub.isEOF(); sub.MoveNext()) {
            // Starting from 0 for each record means that a code which is not assigned fails the
            // range check below and the record is skipped, instead of landing on the trade of the
            // record before.
            qint32 trade = 0;
            assignColumn(trade, sub, col("業種コード"), clicks::longOf);
            if (trade < 1 || trade > 28)
                continue;
            if (trade == 1 || trade == 5 || trade == 11) {
                // A breakdown mark that cannot be read leaves the row's place unknown: the row
                // is left out rather than written over the trade's own amounts.
                const std::optional<vb::Variant> breakdown = present(sub, col("内訳"));
                qint32 mark = 0;
                bool read = false;
                if (breakdown)
                    assign(mark, [&] { read = true; return clicks::longOf(*breakdown); });
                if (!read)
                    continue;
                // The breakdown amounts of trades 1, 5 and 11 get rows of their own after the 28
                // trades. Trade 5 with mark 1 becomes 30 and so goes to row index 29.
                if (mark == 1)
                    trade = trade == 1 ? 29 : trade == 5 ? 30 : 31;
            }
            const std::size_t row = std::size_t(trade - 1);
            for (int year = 0; year < 5; ++year) {
                const std::size_t y = std::size_t(year);
                assignColumn(input.Columns[y][row], sub, col(allColumns[year]), amountText);
                assignColumn(result.Columns[y][row], sub, col("元請") + QString::number(year), amountText);
            }
        }
    }

    // An empty amount is not written, so whatever text row 31 already holds stays in place.
    for (std::size_t y = 0; y < 5; ++y) {
        if (!state.gstrOtherKankodaka[y].isEmpty())
            assign(input.Columns[y][31], [&] { return amountText(vb::Variant(state.gstrOtherKankodaka[y])); });
        if (!state.gstrOtherMotoukeKankodaka[y].isEmpty())
            assign(result.Columns[y][31], [&] { return amountText(vb::Variant(state.gstrOtherMotoukeKankodaka[y])); });
    }
    // This has to come last, since it reads the columns, the period dates and Field7 set above.
    CalcKankodakaYears();
    return true;
}

namespace {

// Whole means that none of the three latest periods is short. The other values give the index of
// the newest short period, where 0 is the latest period.
enum class Case { Whole, Short0, Short1, Short2 };

QString thousands(double value)
{
    return vb::Format(vb::Variant(value), "#,##0");
}

// One table being converted: the total or the prime-contract amounts.
struct Amounts final
{
    // This refers to the same table that the conversion writes to. That works because only Amounts
    // and Texts are written there, while the source amounts are read from Columns.
    const CompletedWorksTable &table;
    const std::array<QString, 5> &otherWorks;

    const QString &text(int p, int row) const
    {
        return row == 31 ? otherWorks[std::size_t(p)] : table.Columns[std::size_t(p)][std::size_t(row)];
    }
    // Val turns an empty text into 0, so a missing period adds nothing to a sum. Where missing and
    // zero must differ, the callers test the text itself.
    double amount(int p, int row) const { return vb::Val(text(p, row)); }
};

// The part of a twelve-month amount that falls on the given months, cut to whole units. As each
// share is cut on its own, two shares need not add up to the amount: 1000 gives 583 for 7 months
// and 416 for 5, together 999.
double share(double amount, int months)
{
    return vb::Fix(amount * months / 12);
}

// The month count of a period on real dates; on the stored era years alone a last year below
// the first counts on in the next era (Heisei continued).
int monthSpan(const CompletedWorksTable &input, int p)
{
    // The span is the distance between the first and last month, one less than the months covered:
    // April to the following March gives 11.
    const ClicksCompletedWorksState &dates = clicksCompletedWorks();
    const std::size_t i = std::size_t(p);
    if (dates.periodFrom[i] && dates.periodTo[i]) {
        return (dates.periodTo[i]->year() * 12 + dates.periodTo[i]->month())
               - (dates.periodFrom[i]->year() * 12 + dates.periodFrom[i]->month());
    }
    const EraYMD &from = input.Dates1[i];
    const EraYMD &to = input.Dates1[5 + i];
    // A period from year 30 month 4 to year 1 month 3 is counted as ending in year 31, which again
    // gives 11.
    const int toYear = to.Year < from.Year ? to.Year + 30 : to.Year;
    return (toYear * 12 + to.Month) - (from.Year * 12 + from.Month);
}

// The real date of a stored period date: the one ReadKankodaka saw, else the era year read as
// a Heisei year.
std::optional<QDate> realDate(const CompletedWorksTable &input, int p, bool end)
{
    const std::size_t i = std::size_t(p);
    const ClicksCompletedWorksState &dates = clicksCompletedWorks();
    const std::optional<QDate> &known = end ? dates.periodTo[i] : dates.periodFrom[i];
    // The first of the month is returned, so that adding months never runs into a day the target
    // month lacks.
    if (known)
        return QDate(known->year(), known->month(), 1);
    const EraYMD &date = end ? input.Dates1[5 + i] : input.Dates1[i];
    const QDate first(1988 + date.Year, date.Month, 1);
    // A date that was never filled has month 0 and makes no valid QDate. The callers then leave
    // the ranges that depend on it unchanged.
    return first.isValid() ? std::optional<QDate>(first) : std::nullopt;
}

// Era year and month of a month counted from a base; the day is left as it was.
void setMonth(EraYMD &target, const QDate &base, int months)
{
    const QDate date = base.addMonths(months);
    target.Year = qint16(vb::Format(vb::Variant(vb::fromQDate(date)), "e").toInt());
    target.Month = quint8(date.month());
}

} // namespace

// Rebuilds review years of twelve months when one of the three latest periods is shorter, by
// borrowing the missing months from the next older period. It fills amounts, explanatory texts and
// month ranges in the input tables, then copies them to review year 0.
void CalcKankodakaYears()
{
    ReviewDataSet &d = reviewData();
    CompletedWorksTable &input = d.gtCompletedWorksInput;
    CompletedWorksTable &prime = d.gtCompletedWorksResult;
    const ClicksCompletedWorksState &state = clicksCompletedWorks();
    KeisinApplication &k = d.gtKeisinApplication[0];
    const bool threeYears = k.Field7 == 2;

    input.Field5 = {0, 0, 0, 0};
    Case shortCase = Case::Whole;
    int m = 12;
    for (int p = 0; p < 3; ++p) {
        const int span = monthSpan(input, p);
        // A span of 10 or less means at most eleven months. The search stops at the first such
        // period, so an older short period is not adjusted for. April to December has span 8,
        // giving m = 9 and q = 3 below.
        if (span <= 10) {
            shortCase = p == 0 ? Case::Short0 : p == 1 ? Case::Short1 : Case::Short2;
            input.Field5[std::size_t(p)] = -1;
            m = span + 1;
            break;
        }
    }
    // The months to borrow from the next older period; 0 when no short period was found.
    const int q = 12 - m;

    const QList<int> rows = completedworks::reviewedRows(k.TradeFlags.Field2);

    auto convert = [&](CompletedWorksTable &table, const std::array<QString, 5> &otherWorks) {
        const Amounts a{table, otherWorks};
        for (const int r : std::as_const(rows)) {
            // In these three rows an amount taken over whole keeps its text, so an empty breakdown
            // stays empty instead of turning into 0. Sums with a borrowed share are numbers in
            // every row.
            const bool breakdown = r >= 28 && r <= 30;
            auto whole = [&](int p) {
                return breakdown ? vb::Variant(a.text(p, r)) : vb::Variant(a.amount(p, r));
            };
            switch (shortCase) {
            case Case::Whole:
                table.Amounts(r, 0) = whole(0);
                table.Amounts(r, 1) = whole(1);
                // With whole periods, column 2 is written on the three-year basis only; the short
                // cases below fill it on either basis.
                if (threeYears)
                    table.Amounts(r, 2) = vb::Variant(a.amount(2, r));
                break;
            case Case::Short2:
                table.Amounts(r, 0) = whole(0);
                table.Amounts(r, 1) = whole(1);
                table.Amounts(r, 2) = vb::Variant(a.amount(2, r) + share(a.amount(3, r), q));
                break;
            case Case::Short1:
                table.Amounts(r, 0) = whole(0);
                // Once months are borrowed, the older year has to be refilled in turn. With m = 9,
                // q = 3 and periods 1 to 3 of 900, 1200 and 2400, year 1 is 900 + 300 = 1200 and
                // year 2 is 900 + 600 = 1500.
                table.Amounts(r, 1) = vb::Variant(a.amount(1, r) + share(a.amount(2, r), q));
                table.Amounts(r, 2) = vb::Variant(share(a.amount(2, r), m) + share(a.amount(3, r), q));
                break;
            case Case::Short0:
                table.Amounts(r, 0) = vb::Variant(a.amount(0, r) + share(a.amount(1, r), q));
                table.Amounts(r, 1) = vb::Variant(share(a.amount(1, r), m) + share(a.amount(2, r), q));
                table.Amounts(r, 2) = vb::Variant(share(a.amount(2, r), m) + share(a.amount(3, r), q));
                break;
            }

            // The texts show the working for the older years: text column c explains amount column
            // c + 1. An amount of 1200 reads 1,200 × 12/12 ＝ 1,200.
            auto wholeForm = [&](int p) -> std::optional<QString> {
                if (a.text(p, r).isEmpty())
                    return std::nullopt;
                const QString amount = thousands(a.amount(p, r));
                const QString text = amount + QStringLiteral(" × ") + QStringLiteral("12/12 ＝ ") + amount;
                return text;
            };
            // The borrowed part comes from period p + 1, as in 2,400 × 3/12 ＝ 600.
            auto olderShare = [&](int p) -> QString {
                const QString text = thousands(a.amount(p + 1, r)) + QStringLiteral(" × ") + QString::number(q)
                                     + QStringLiteral("/12 ＝ ") + thousands(share(a.amount(p + 1, r), q));
                return text;
            };
            // For the short period itself: its full amount, with the borrowed part on the next
            // line. Both source texts must be present, or no text is produced.
            auto shortForm = [&](int p) -> std::optional<QString> {
                if (a.text(p, r).isEmpty() || a.text(p + 1, r).isEmpty())
                    return std::nullopt;
                const QString text = thousands(a.amount(p, r)) + QStringLiteral("\r\n") + olderShare(p);
                return text;
            };
            // For a period that has already lent q months to the newer year: its remaining m
            // months, then the q months borrowed from the period before it. With p = 3 this
            // reaches period 4, the oldest one read.
            auto splitForm = [&](int p) -> std::optional<QString> {
                if (a.text(p, r).isEmpty() || a.text(p + 1, r).isEmpty())
                    return std::nullopt;
                const QString text = thousands(a.amount(p, r)) + QStringLiteral(" × ") + QString::number(m)
                                     + QStringLiteral("/12 ＝ ") + thousands(share(a.amount(p, r), m))
                                     + QStringLiteral("\r\n") + olderShare(p);
                return text;
            };
            // Without a new text the cell keeps the one it has.
            auto write = [&](int c, const std::optional<QString> &text) {
                if (text)
                    table.Texts(r, c) = *text;
            };
            switch (shortCase) {
            case Case::Whole:
                write(0, wholeForm(1));
                if (threeYears)
                    write(1, wholeForm(2));
                break;
            case Case::Short2:
                write(0, wholeForm(1));
                if (threeYears) {
                    write(1, shortForm(2));
                    write(2, splitForm(3));
                }
                break;
            case Case::Short1:
                write(0, shortForm(1));
                if (threeYears) {
                    write(1, splitForm(2));
                    write(2, splitForm(3));
                }
                break;
            case Case::Short0:
                write(0, splitForm(1));
                if (threeYears) {
                    write(1, splitForm(2));
                    write(2, splitForm(3));
                }
                break;
            }
        }
    };
    convert(input, state.gstrOtherKankodaka);
    convert(prime, state.gstrOtherMotoukeKankodaka);

    // Month ranges: RangeFrom(i) = Dates2[i], RangeTo(i) = Dates2[6 + i].
    auto &from = input.Dates2;
    auto rangeFrom = [&](int i) -> EraYMD & { return from[std::size_t(i)]; };
    auto rangeTo = [&](int i) -> EraYMD & { return from[std::size_t(6 + i)]; };
    auto periodFrom = [&](int p) { return input.Dates1[std::size_t(p)]; };
    auto periodTo = [&](int p) { return input.Dates1[std::size_t(5 + p)]; };
    auto wholeRange = [&](int i, int p) {
        rangeFrom(i) = periodFrom(p);
        rangeTo(i) = periodTo(p);
    };
    // Range 0 is the latest review year. Ranges 1 and 2 are the newer and older part of the year
    // before, and ranges 3 and 4 those of the third year. With whole periods both parts are the
    // same period.
    switch (shortCase) {
    case Case::Whole:
        wholeRange(0, 0);
        wholeRange(1, 1);
        wholeRange(2, 1);
        if (threeYears) {
            wholeRange(3, 2);
            wholeRange(4, 2);
        }
        break;
    case Case::Short2:
        wholeRange(0, 0);
        wholeRange(1, 1);
        wholeRange(2, 1);
        if (threeYears) {
            // Only year and month are taken over, as setMonth does for range 4, so the days in
            // both ranges stay as they were.
            rangeFrom(3).Year = periodFrom(2).Year;
            rangeFrom(3).Month = periodFrom(2).Month;
            rangeTo(3).Year = periodTo(2).Year;
            rangeTo(3).Month = periodTo(2).Month;
            if (const std::optional<QDate> base = realDate(input, 2, false)) {
                setMonth(rangeFrom(4), *base, -q);
                setMonth(rangeTo(4), *base, -1);
            }
        }
        break;
    case Case::Short1:
        wholeRange(0, 0);
        wholeRange(1, 1);
        if (const std::optional<QDate> base = realDate(input, 1, false)) {
            setMonth(rangeFrom(2), *base, -q);
            setMonth(rangeTo(2), *base, -1);
            if (threeYears) {
                // Offsets count from the first month of period 1. With m = 9 and q = 3, range 3
                // covers months -12 to -4, the nine left in period 2, and range 4 covers -15 to
                // -13, the three borrowed from period 3.
                setMonth(rangeFrom(3), *base, -12);
                setMonth(rangeTo(3), *base, -(q + 1));
                setMonth(rangeFrom(4), *base, -(24 - m));
                setMonth(rangeTo(4), *base, -13);
            }
        }
        break;
    case Case::Short0:
        rangeTo(0) = periodTo(0);
        if (periodTo(0).Year > 0 && periodTo(0).Month != 0) {
            if (const std::optional<QDate> base = realDate(input, 0, true)) {
                // Here the offsets count back from the last month of period 0. With m = 9, range 1
                // is -20 to -12 and range 2 is -23 to -21, so each review year again has twelve
                // months without a gap.
                setMonth(rangeFrom(0), *base, -11);
                setMonth(rangeFrom(1), *base, -(11 + m));
                setMonth(rangeTo(1), *base, -12);
                setMonth(rangeFrom(2), *base, -23);
                setMonth(rangeTo(2), *base, -(12 + m));
                if (threeYears) {
                    setMonth(rangeFrom(3), *base, -(23 + m));
                    setMonth(rangeTo(3), *base, -24);
                    setMonth(rangeFrom(4), *base, -35);
                    setMonth(rangeTo(4), *base, -(24 + m));
                }
            }
        }
        break;
    }

    // Hand-over to review year 0: KankoRangeFrom/To(i) = Dates(i, 0) / Dates(i, 1).
    auto pair = [&](int i, const EraYMD &first, const EraYMD &last) {
        k.Dates(i, 0) = first;
        k.Dates(i, 1) = last;
    };
    pair(0, k.Field7 == 1 ? rangeFrom(1) : rangeFrom(4), rangeTo(1));
    pair(1, rangeFrom(0), rangeTo(0));
    // The older part gives the start and the newer part the end, so the pair spans the whole
    // review year.
    pair(2, rangeFrom(2), rangeTo(1));
    pair(3, rangeFrom(4), rangeTo(3));

    OtherReviewItems &items = d.gtOtherReviewItems[0];
    for (const int r : std::as_const(rows)) {
        for (int y = 0; y < 3; ++y) {
            k.CompletedWorks(r, y) = input.Amounts(r, y);
            items.Field12(r, y) = prime.Amounts(r, y);
        }
        // Only the first two text columns are handed over; the third stays in the import tables.
        for (int c = 0; c < 2; ++c) {
            k.TradeTexts(r, c) = input.Texts(r, c);
            items.Field13(r, c) = prime.Texts(r, c);
        }
    }
    // The totals follow the copy loop because they work on the tables it has just filled.
    completedworks::sumTotalRow(k.CompletedWorks);
    completedworks::sumTotalRow(items.Field12);
}

} // namespace fintrans
