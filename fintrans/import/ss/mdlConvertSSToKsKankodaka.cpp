/*
 * Recuts the amounts of up to five business years, latest first, into three consecutive
 * twelve-month windows. ClearKankodaka empties the result cells, CalcKankodaka shares each year's
 * amount over the windows by months and works out the spans, and SetKankodaka copies the results
 * to the review records. They pass data only through the shared review data set, so the order
 * matters: the calculation appends to texts and keeps span records it cannot compute, and the
 * totals also read rows it did not touch.
 */
#include "mdlConvertSSToKsKankodaka.h"

#include "ssheiseidates.h"

#include <completedworksyears.h>

#include <mdlKansan.h>
#include <reviewdata.h>

#include <conversion.h>
#include <decimal.h>
#include <format.h>
#include <vberror.h>

#include <optional>

namespace fintrans::mdlConvertSSToKsKankodaka {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Business-year dates of the completed-works input: starts 0-4, then ends 0-4.
const EraYMD &yearStart(int i)
{
    return reviewData().gtCompletedWorksInput.Dates1[std::size_t(i)];
}

const EraYMD &yearEnd(int i)
{
    return reviewData().gtCompletedWorksInput.Dates1[std::size_t(5 + i)];
}

// Span records of the completed-works input: starts 0-5, then ends 0-5.
EraYMD &spanStart(int k)
{
    return reviewData().gtCompletedWorksInput.Dates2[std::size_t(k)];
}

EraYMD &spanEnd(int k)
{
    return reviewData().gtCompletedWorksInput.Dates2[std::size_t(6 + k)];
}

// Puts months on one scale so that they subtract across a year end: year 30 month 4 is 364, year
// 31 month 3 is 375, and monthsCounted makes that 12.
int monthIndex(const EraYMD &date)
{
    return date.Year * 12 + date.Month;
}

// Months from the month of `from` to that of `to`, both counted.
int monthsCounted(const EraYMD &from, const EraYMD &to)
{
    return monthIndex(to) - monthIndex(from) + 1;
}

QDate calendarDate(const EraYMD &date)
{
    return ssdates::heiseiDate(date.Year, date.Month, date.Day);
}

void clearYearMonth(EraYMD &record)
{
    record.Year = 0;
    record.Month = 0;
}

void copyYearMonth(EraYMD &target, const EraYMD &source)
{
    target.Year = source.Year;
    target.Month = source.Month;
}

// A computed span record takes the year and month of the computed date; one that cannot be
// computed keeps what it holds.
void setComputed(EraYMD &target, const QDate &date)
{
    if (!date.isValid())
        return;
    target.Year = qint16(ssdates::storedEraYear(date));
    target.Month = quint8(date.month());
}

// The exact parse comes first so that long amounts keep their digits; only text it refuses goes
// through Val and a double. Blank text counts as 0.
vb::Decimal amountOf(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return vb::Decimal();
    if (const std::optional<vb::Decimal> exact = vb::Decimal::parse(trimmed))
        return *exact;
    return vb::Decimal::fromDouble(vb::Val(trimmed));
}

QString thousands(const vb::Decimal &value)
{
    return vb::Format(vb::Variant(value), "#,##0");
}

// trunc(A × months / of), computed in decimals.
vb::Decimal part(const vb::Decimal &amount, int months, int of)
{
    // Multiplying first matters: 3 × 4 / 12 is 1, while 4 / 12 taken first would be 0.333… and the
    // share would be cut to 0. Each share is cut on its own, so 1000 divided over 5 and 7 of 12
    // months gives 416 and 583, together 999.
    return vb::Fix(amount * vb::Decimal(months) / vb::Decimal(of));
}

// One line of an amount's text: the formula, or the resulting amount alone.
QString line(const vb::Decimal &amount, int months, int of, bool formula)
{
    const QString result = thousands(part(amount, months, of));
    if (!formula)
        return result;
    return thousands(amount) + QStringLiteral("×") + QString::number(months) + QStringLiteral("/")
           + QString::number(of) + QStringLiteral("＝") + result;
}

void appendLine(QString &text, const QString &next)
{
    if (!text.isEmpty())
        text += kCrLf;
    text += next;
}

// The month counts of business years 0-4 as the conversion uses them: a year whose dates form
// no dates keeps the count of the year before it; year 0 then keeps `fallback`.
std::array<int, 5> monthCounts(int fallback)
{
    std::array<int, 5> counts{};
    int months = fallback;
    for (int i = 0; i < 5; ++i) {
        if (const int own = MonthsOfYear(i); own != 0)
            months = own;
        counts[std::size_t(i)] = months;
    }
    return counts;
}

// One row of one table through the five business years.
void convertRow(CompletedWorksTable &table, int row, const std::array<int, 5> &months, bool formula)
{
    // `filled` counts the months already in window `target`. With years of 6, 12, 12 and 12
    // months, window 0 takes year 0 and 6/12 of year 1, window 1 the rest of year 1 and 6/12 of
    // year 2, and window 2 the rest of year 2 and 6/12 of year 3.
    int filled = 0;
    int target = 0;
    for (int i = 0; i < 5; ++i) {
        const int of = months[std::size_t(i)];
        const vb::Decimal amount = amountOf(table.Columns[std::size_t(i)][std::size_t(row)]);
        vb::Variant &cell = table.Amounts(row, target);
        if (of <= 0) {
            // Dates that run backwards give no months: no share can be formed, only the latest
            // year's amount, which is taken whole.
            if (i == 0)
                cell = vb::Variant(amount);
            continue;
        }
        const int taken = filled + of < 12 ? of : 12 - filled;
        filled += of;
        if (i == 0)
            cell = vb::Variant(amount);
        else
            cell = vb::Variant(completedworks::cellAmount(cell) + part(amount, taken, of));
        appendLine(table.Texts(row, target), line(amount, taken, of, formula));
        if (filled <= 11)
            continue;
        // Once the third window is full, older years are not read. Years totalling under 36 months
        // leave it partly filled: five years of 6 months put only 6 into it.
        if (++target > 2)
            return;
        const int left = of - taken;
        filled = left;
        // `cell` still refers to the window just completed, so the new one is addressed afresh and
        // starts with the year's remaining months.
        table.Amounts(row, target) = vb::Variant(left == 0 ? vb::Decimal() : part(amount, left, of));
        table.Texts(row, target) = left == 0 ? QString() : line(amount, left, of, formula);
    }
}

} // namespace

int MonthsOfYear(int year)
{
    const EraYMD &start = yearStart(year);
    const EraYMD &end = yearEnd(year);
    const QString startText = ssdates::heiseiDateText(start.Year, start.Month, start.Day);
    const QString endText = ssdates::heiseiDateText(end.Year, end.Month, end.Day);
    if (startText.isEmpty() || endText.isEmpty())
        return 0;
    // 1 April to 31 March is at least 364 days apart and so a full year; a longer year also counts
    // as 12.
    if (DaysBetween(startText, endText) >= 364)
        return 12;
    // The last month counts only if the end day reaches the start day: 1 April to 30 September
    // gives 6, 16 April to 15 September gives 5.
    return monthIndex(end) - monthIndex(start) + (start.Day <= end.Day ? 1 : 0);
}

void ClearKankodaka()
{
    ReviewDataSet &d = reviewData();
    const std::size_t c = d.gbytCurrentPeriod;
    KeisinApplication &k = d.gtKeisinApplication[c];
    for (int i = 0; i < 7; ++i) {
        clearYearMonth(k.Dates(i, 0));
        clearYearMonth(k.Dates(i, 1));
    }
    CompletedWorksTable &input = d.gtCompletedWorksInput;
    for (int i = 0; i < 6; ++i) {
        clearYearMonth(spanStart(i));
        clearYearMonth(spanEnd(i));
    }
    OtherReviewItems &items = d.gtOtherReviewItems[c];
    CompletedWorksTable &prime = d.gtCompletedWorksResult;
    const vb::Variant empty{QString()};
    // Rows not under review are emptied too, because SetKankodaka sums them as well. The texts
    // must be empty because convertRow appends to the first column, and a second run would repeat
    // its lines.
    for (int r = 0; r < 32; ++r) {
        for (int y = 0; y < 3; ++y) {
            k.CompletedWorks(r, y) = empty;
            input.Amounts(r, y) = empty;
            items.Field12(r, y) = empty;
            prime.Amounts(r, y) = empty;
        }
        for (int col = 0; col < 5; ++col) {
            k.TradeTexts(r, col).clear();
            input.Texts(r, col).clear();
            items.Field13(r, col).clear();
            prime.Texts(r, col).clear();
        }
    }
}

void CalcKankodaka()
{
    ReviewDataSet &d = reviewData();
    CompletedWorksTable &input = d.gtCompletedWorksInput;
    const KeisinApplication &k = d.gtKeisinApplication[0];
    const bool twoYears = k.Field7 == 1;
    const bool threeYearSpans = k.Field7 == 2;

    // -1 marks a year touching fewer than 12 calendar months. Empty dates give 0 - 0 + 1 = 1, so
    // such a year is marked too.
    for (int i = 0; i < 4; ++i)
        input.Field5[std::size_t(i)] = monthsCounted(yearStart(i), yearEnd(i)) < 12 ? -1 : 0;

    // Months from the start of year 1 (Field7 = 1) or year 2 (any other value) to the end of year
    // 0. Fewer than 24 or 36 means that a short year is involved, and the texts then spell out the
    // formula; a nonzero Field2 forces it.
    const int averaged = monthsCounted(yearStart(twoYears ? 1 : 2), yearEnd(0));
    const bool formula = averaged < (twoYears ? 24 : 36) || input.Field2 != 0;
    const std::array<int, 5> months = monthCounts(averaged);

    for (const int row : completedworks::reviewedRows(k.TradeFlags.Field2)) {
        convertRow(input, row, months, formula);
        convertRow(d.gtCompletedWorksResult, row, months, formula);
    }

    // A text of more than two characters ends with a line break.
    for (CompletedWorksTable *table : {&input, &d.gtCompletedWorksResult}) {
        for (QString &text : table->Texts.cells) {
            if (text.size() > 2 && !text.contains(kCrLf))
                text += kCrLf;
        }
    }

    const int m0 = months[0];
    const int m1 = months[1];
    const int m2 = months[2];
    const QDate end0 = calendarDate(yearEnd(0));
    const QDate start1 = calendarDate(yearStart(1));
    const QDate start2 = calendarDate(yearStart(2));
    auto yearsBefore = [&](int years, int days) {
        return end0.isValid() ? end0.addYears(-years).addDays(days) : QDate();
    };
    auto dayBefore = [](const QDate &date) { return date.isValid() ? date.addDays(-1) : QDate(); };

    // Span records 1 and 2 divide the window before the current one at the start of year 1. If a
    // full year 0 ends in month 3 of year 31 and year 1 runs from month 10 of year 29 to month 3
    // of year 30, record 1 is year 1 and record 2 is months 4 to 9 of year 29. When both years are
    // full, both records hold year 1 whole.
    if (m0 >= 12) {
        copyYearMonth(spanStart(0), yearStart(0));
        copyYearMonth(spanStart(1), yearStart(1));
        copyYearMonth(spanEnd(1), yearEnd(1));
        if (m1 >= 12) {
            copyYearMonth(spanStart(2), yearStart(1));
            copyYearMonth(spanEnd(2), yearEnd(1));
        } else {
            setComputed(spanStart(2), yearsBefore(2, 1));
            setComputed(spanEnd(2), dayBefore(start1));
        }
    } else {
        // A short year 0 leaves its end date as the anchor: an end of 31 March puts the start one
        // year back plus a day, on 1 April.
        setComputed(spanStart(0), yearsBefore(1, 1));
        copyYearMonth(spanStart(1), yearStart(1));
        setComputed(spanEnd(1), yearsBefore(1, 0));
        setComputed(spanStart(2), yearsBefore(2, 1));
        setComputed(spanEnd(2), dayBefore(start1));
    }
    copyYearMonth(spanEnd(0), yearEnd(0));

    if (threeYearSpans) {
        copyYearMonth(spanStart(3), yearStart(2));
        // The end of the third window depends on years 0 and 1 alone, its start on year 2 as well,
        // hence the two different conditions.
        if (m0 >= 12 && m1 >= 12)
            copyYearMonth(spanEnd(3), yearEnd(2));
        else
            setComputed(spanEnd(3), yearsBefore(2, 0));
        if (m0 >= 12 && m1 >= 12 && m2 >= 12) {
            copyYearMonth(spanStart(4), yearStart(2));
            copyYearMonth(spanEnd(4), yearEnd(2));
        } else {
            setComputed(spanStart(4), yearsBefore(3, 1));
            setComputed(spanEnd(4), dayBefore(start2));
        }
    }
}

void SetKankodaka()
{
    ReviewDataSet &d = reviewData();
    const std::size_t c = d.gbytCurrentPeriod;
    const CompletedWorksTable &input = d.gtCompletedWorksInput;
    const CompletedWorksTable &prime = d.gtCompletedWorksResult;
    KeisinApplication &first = d.gtKeisinApplication[0];
    const quint8 choice = first.Field7;

    auto span = [&](int i, int startRecord, int endRecord) {
        copyYearMonth(first.Dates(i, 0), input.Dates2[std::size_t(startRecord)]);
        copyYearMonth(first.Dates(i, 1), input.Dates2[std::size_t(6 + endRecord)]);
    };
    // A window's start and end can come from different records, since the pair 2 and 1, or 4 and
    // 3, together form one window. Entry 0 joins the earlier windows, from start record 2 or 4 to
    // end record 1.
    span(0, choice == 1 ? 2 : 4, 1);
    span(1, 0, 0);
    span(2, 2, 1);
    span(3, 4, 3);

    KeisinApplication &k = d.gtKeisinApplication[c];
    KeisinApplicationHeader &head = d.gtKeisinApplicationHeader[c];
    OtherReviewItems &items = d.gtOtherReviewItems[c];
    const bool shortYear = input.Field5[0] == -1;
    for (const int r : completedworks::reviewedRows(k.TradeFlags.Field2)) {
        for (int y = 0; y < 3; ++y) {
            k.CompletedWorks(r, y) = vb::Variant(completedworks::cellAmount(input.Amounts(r, y)));
            items.Field12(r, y) = vb::Variant(completedworks::cellAmount(prime.Amounts(r, y)));
        }
        // This text goes out only when year 0 is short; a full year 0 fills its window alone, with
        // no other year's share joined to it.
        head.TradeTexts(r, 0) = shortYear ? input.Texts(r, 0) : QString();
        items.Field14(r, 0) = shortYear ? prime.Texts(r, 0) : QString();
        k.TradeTexts(r, 0) = input.Texts(r, 1);
        items.Field13(r, 0) = prime.Texts(r, 1);
        if (choice == 2) {
            k.TradeTexts(r, 1) = input.Texts(r, 2);
            items.Field13(r, 1) = prime.Texts(r, 2);
        }
    }

    // The application's total is formed from the input table, the prime-contract total from
    // the items' own rows; rows of trades not under review hold nothing at this point.
    KeisinApplication &total = d.gtKeisinApplication[0];
    // The rows' shares are already cut, so the total follows the rows: two shares of 1000 × 5 / 12
    // add up to 832, where 2000 × 5 / 12 would give 833. Rows 28-30 do not enter.
    for (int y = 0; y < 3; ++y) {
        vb::Decimal sum;
        for (int r = 0; r <= 31; ++r) {
            if (r < 28 || r == 31)
                sum += completedworks::cellAmount(input.Amounts(r, y));
        }
        total.CompletedWorks(32, y) = vb::Variant(sum);
    }
    completedworks::sumTotalRow(d.gtOtherReviewItems[0].Field12);
}

void ConvertKankodaka()
{
    ClearKankodaka();
    CalcKankodaka();
    SetKankodaka();
}

} // namespace fintrans::mdlConvertSSToKsKankodaka
