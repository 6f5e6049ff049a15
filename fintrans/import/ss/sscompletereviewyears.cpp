// The last step of the SS review-data conversion. The ledger steps fill period 0 and review
// year 0 only; this derives periods and review years 1 and 2 from them, moving dates and
// amounts back by one and two years and clearing what the SS data cannot supply for the
// older years. How far back data exists follows from the company's term number.

#include "mdlConvertSSToKs.h"

#include "mdlConvertSSToKsKankodaka.h"
#include "ssheiseidates.h"

#include <mdlConvertCalcZnum.h>

#include <libraryhooks.h>
#include <reviewdata.h>

#include <conversion.h>
#include <decimal.h>
#include <vberror.h>

#include <initializer_list>
#include <optional>

namespace fintrans::mdlConvertSSToKs {

namespace {

// Truncated amounts added and taken away; nothing when an amount is not a number (Empty
// counts as 0).
template<std::size_t N>
std::optional<vb::Decimal> truncatedSum(const std::array<vb::Variant, N> &amounts, std::initializer_list<int> plus,
                                        std::initializer_list<int> minus = {})
{
    vb::Decimal total;
    try {
        for (const int i : plus) {
            const std::optional<vb::Decimal> amount = vb::tryCDec(amounts[std::size_t(i)]);
            if (!amount)
                return std::nullopt;
            total += vb::Fix(*amount);
        }
        for (const int i : minus) {
            const std::optional<vb::Decimal> amount = vb::tryCDec(amounts[std::size_t(i)]);
            if (!amount)
                return std::nullopt;
            total -= vb::Fix(*amount);
        }
    } catch (const vb::Error &) {   // a sum beyond the Decimal range
        return std::nullopt;
    }
    return total;
}

// The term number as a whole number; 0 when it is empty or no number.
qint32 termNumber()
{
    const QString text = SSTermNo().trimmed();
    if (!vb::IsNumeric(text))
        return 0;
    const double value = vb::Val(text);
    return value >= -2147483648.0 && value <= 2147483647.0 ? qint32(value) : 0;
}

// Analysed-year slot s of an agency record: start and end (year, month, day at part × 3 + s)
// and the two processing kinds.
struct AnalysedYear final
{
    std::array<quint8, 3> start{};
    std::array<quint8, 3> end{};
    QString kind1;
    QString kind2;
};

AnalysedYear analysedYear(const BunsekiKikan &k, int slot)
{
    AnalysedYear year;
    for (int part = 0; part < 3; ++part) {
        year.start[std::size_t(part)] = k.Field3[std::size_t(3 * part + slot)];
        year.end[std::size_t(part)] = k.Field4[std::size_t(3 * part + slot)];
    }
    year.kind1 = k.Field5[std::size_t(slot)];
    year.kind2 = k.Field6[std::size_t(slot)];
    return year;
}

void setAnalysedYear(BunsekiKikan &k, int slot, const AnalysedYear &year)
{
    for (int part = 0; part < 3; ++part) {
        k.Field3[std::size_t(3 * part + slot)] = year.start[std::size_t(part)];
        k.Field4[std::size_t(3 * part + slot)] = year.end[std::size_t(part)];
    }
    k.Field5[std::size_t(slot)] = year.kind1;
    k.Field6[std::size_t(slot)] = year.kind2;
}

std::array<quint8, 3> shiftedBytes(const std::array<quint8, 3> &date, int years)
{
    int year = 0, month = 0, day = 0;
    ShiftEraDate(year, month, day, date[0], date[1], date[2], years);
    if (year < 0 || year > 255)
        return {};
    return {quint8(year), quint8(month), quint8(day)};
}

// An analysed year with both dates moved and the given kinds.
AnalysedYear shiftedYear(const AnalysedYear &from, int years, const AnalysedYear &kinds)
{
    AnalysedYear year;
    year.start = shiftedBytes(from.start, years);
    year.end = shiftedBytes(from.end, years);
    year.kind1 = kinds.kind1;
    year.kind2 = kinds.kind2;
    return year;
}

void setShiftedYearMonth(EraYMD &target, const EraYMD &source, int years)
{
    int year = 0, month = 0;
    ShiftEraYearMonth(year, month, source.Year, source.Month, years);
    target.Year = qint16(year);
    target.Month = quint8(month);
}

// A technical-staff row holds a person when any of the texts that name or identify one is set.
bool isEmptyStaffRow(const TechStaffEntry &entry)
{
    for (const QString &name : entry.Field1) {
        if (!name.isEmpty())
            return false;
    }
    if (!entry.Field2.isEmpty() || !entry.Field9.isEmpty())
        return false;
    for (int i = 0; i < 5; ++i) {
        if (!entry.Field10[std::size_t(i)].isEmpty())
            return false;
    }
    return true;
}

int technicalStaffCount(const ReviewDataSet &d)
{
    const TechStaffList &list = d.gtTechStaffList[0];
    const int pages = list.pageCount();
    int count = 0;
    for (int page = 0; page < pages; ++page) {
        for (int row = 0; row < TechStaffList::rowsPerPage; ++row)
            count += isEmptyStaffRow(list.entry(page, row)) ? 0 : 1;
    }
    return count;
}

// The operating profit of a period's statements, truncated, as decimal text.
QString operatingProfitText(const vb::Variant &amount)
{
    try {
        return vb::Fix(vb::CDec(amount)).toString();
    } catch (const vb::Error &) {
        return QString();
    }
}

} // namespace

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

void ShiftEraDate(int &outYear, int &outMonth, int &outDay, int year, int month, int day, int years)
{
    outYear = outMonth = outDay = 0;
    const QDate date = ssdates::heiseiDate(year, month, day);
    if (!date.isValid())
        return;
    QDate shifted = date.addYears(years);
    const bool lastOfFebruary = date.month() == 2
                                && ((date.day() == 28 && !IsLeapYear(date.year())) || date.day() == 29);
    if (lastOfFebruary && IsLeapYear(shifted.year()))
        shifted = QDate(shifted.year(), 2, 29);
    outYear = ssdates::storedEraYear(shifted);
    outMonth = shifted.month();
    outDay = shifted.day();
}

void ShiftEraYearMonth(int &outYear, int &outMonth, int year, int month, int years)
{
    outYear = outMonth = 0;
    const QDate date = ssdates::heiseiDate(year, month, 1);
    if (!date.isValid())
        return;
    const QDate shifted = date.addYears(years);
    outYear = ssdates::storedEraYear(shifted);
    outMonth = shifted.month();
}

vb::Decimal KojinEquity(const KojinZaimu &statements)
{
    return truncatedSum(statements.BS, {42, 43, 45}, {44}).value_or(vb::Decimal());
}

vb::Decimal HojinEquity(const HojinZaimu &statements)
{
    if (converterSettings().glngSSSystemVersion >= 2)
        return truncatedSum(statements.BS, {111}).value_or(vb::Decimal());
    const std::optional<vb::Decimal> capital = truncatedSum(statements.BS, {92, 93, 99, 100, 104, 107, 108, 109}, {110});
    const std::optional<vb::Decimal> appropriation =
        truncatedSum(statements.Appr, {6, 9, 10, 11, 12, 21}, {4, 14, 15, 16, 17, 18, 19, 25});
    return capital && appropriation ? *capital + *appropriation : vb::Decimal();
}

bool CompleteReviewYears()
{
    ReviewDataSet &d = reviewData();
    const qint32 version = converterSettings().glngSSSystemVersion;
    const qint32 n = termNumber();
    const bool shortHistory = n < 3;

    // The SS steps fill only the current technical-staff list; CalcZnum_N counts it (and then
    // recounts the older one), so the per-trade counts of year 0 are right before the copies.
    mdlConvertSSToKsKankodaka::ConvertKankodaka();
    CalcZnum_N(0);

    const QString previousDepreciation = d.gtBunsekiApplication[1].Depreciation[0];

    auto &ba = d.gtBunsekiApplication;
    auto &bk = d.gtBunsekiKikan;
    auto &ka = d.gtKeisinApplication;
    auto &kh = d.gtKeisinApplicationHeader;
    for (std::size_t y = 1; y <= 2; ++y) {
        ba[y] = ba[0];
        bk[y] = bk[0];
        ka[y] = ka[0];
        kh[y] = kh[0];
        d.gtTechStaffList[y] = d.gtTechStaffList[0];
        // The trade pages go with their page count (a staff list carries its own).
        d.gintKeisinTradePageCount[y] = d.gintKeisinTradePageCount[0];
    }

    auto shiftBaseDate = [&](std::size_t p, int years) {
        ba[p].Field5 = years == 0 ? std::array<quint8, 3>{} : shiftedBytes(ba[0].Field5, years);
    };
    shiftBaseDate(1, n >= 2 ? -1 : 0);
    shiftBaseDate(2, n >= 3 ? -2 : 0);

    const AnalysedYear none;
    const AnalysedYear slot1 = analysedYear(bk[0], 1);
    const AnalysedYear slot2 = analysedYear(bk[0], 2);
    setAnalysedYear(bk[1], 0, slot1);
    setAnalysedYear(bk[1], 1, slot2);
    setAnalysedYear(bk[1], 2, shortHistory ? none : shiftedYear(slot2, -1, analysedYear(bk[1], 1)));
    setAnalysedYear(bk[2], 0, slot2);
    setAnalysedYear(bk[2], 1, n < 2 ? none : shiftedYear(slot2, -1, analysedYear(bk[2], 0)));
    setAnalysedYear(bk[2], 2, shortHistory ? none : shiftedYear(slot2, -2, analysedYear(bk[2], 0)));

    ba[1].Depreciation[0] = version >= 3 ? previousDepreciation : QString();
    ba[1].Depreciation[1].clear();
    ba[1].DiscountedNotes = {};
    ba[2].Depreciation = {};
    ba[2].DiscountedNotes = {};

    // Equity: 0 corporation current, 1 individual current, 2 corporation previous, 3 individual
    // previous; both forms whatever the company kind.
    auto &equity0 = ka[0].TradeFlags.Field3;
    equity0[1] = vb::Variant(KojinEquity(d.gtKojinZaimu[0]));
    equity0[0] = vb::Variant(HojinEquity(d.gtHojinZaimu[0]));
    equity0[3] = vb::Variant(KojinEquity(d.gtKojinZaimu[1]));
    equity0[2] = vb::Variant(HojinEquity(d.gtHojinZaimu[1]));
    auto &equity1 = ka[1].TradeFlags.Field3;
    equity1[1] = equity0[3];
    equity1[0] = equity0[2];
    equity1[3] = vb::Variant(KojinEquity(d.gtKojinZaimu[2]));
    equity1[2] = vb::Variant(HojinEquity(d.gtHojinZaimu[2]));
    auto &equity2 = ka[2].TradeFlags.Field3;
    equity2[1] = equity2[3] = equity0[3];
    equity2[0] = equity2[2] = equity0[2];

    for (std::size_t p = 1; p <= 2; ++p) {
        for (int j = 0; j < 5; ++j) {
            ba[p].Field18(0, j) = ba[0].Field18(1, j);
            ba[p].Field18(1, j) = ba[0].Field18(1, j);
        }
    }

    const qint16 years = ka[0].TradeFlags.Field7;
    if (years > 1)
        ka[1].TradeFlags.Field7 = qint16(years - 1);
    if (years > 2)
        ka[2].TradeFlags.Field7 = qint16(years - 2);

    if (version >= 4) {
        const bool individual = ba[0].CompanyKind == 2;
        for (std::size_t p = 0; p <= 2; ++p)
            d.gtOtherReviewItems[p].Field5[0] =
                operatingProfitText(individual ? d.gtKojinZaimu[p].PL[37] : d.gtHojinZaimu[p].PL[38]);
        d.gtOtherReviewItems[3].Field5[0].clear();
        d.gtOtherReviewItems[4].Field5[0].clear();
        d.gtOtherReviewItems[0].Field5[1] = ba[0].Depreciation[0];
        d.gtOtherReviewItems[1].Field5[1] = ba[1].Depreciation[0];
        const QString staff = QString::number(technicalStaffCount(d));
        for (std::size_t p = 0; p <= 2; ++p)
            d.gtOtherReviewItems[p].Field6 = staff;
    }

    // Completed-works period table: entry 0 the business year, 1 the base year, 2 the year
    // before it.
    for (int end = 0; end < 2; ++end) {
        setShiftedYearMonth(ka[1].Dates(0, end), ka[0].Dates(0, end), -1);
        setShiftedYearMonth(ka[2].Dates(0, end), ka[0].Dates(0, end), -2);
        ka[1].Dates(1, end) = ka[0].Dates(2, end);
        setShiftedYearMonth(ka[1].Dates(2, end), ka[0].Dates(2, end), -1);
        setShiftedYearMonth(ka[2].Dates(1, end), ka[0].Dates(2, end), -1);
        setShiftedYearMonth(ka[2].Dates(2, end), ka[0].Dates(2, end), -2);
    }

    const vb::Variant zero(qint16(0));
    for (int r = 0; r < 33; ++r) {
        ka[1].CompletedWorks(r, 0) = n < 2 ? zero : ka[0].CompletedWorks(r, 1);
        ka[1].CompletedWorks(r, 1) = shortHistory ? zero : ka[0].CompletedWorks(r, 2);
        ka[2].CompletedWorks(r, 0) = shortHistory ? zero : ka[0].CompletedWorks(r, 2);
        ka[1].CompletedWorks(r, 2) = zero;
        ka[2].CompletedWorks(r, 1) = zero;
        ka[2].CompletedWorks(r, 2) = zero;
    }

    for (std::size_t y = 1; y <= 2; ++y) {
        ka[y].TradeTexts = {};
        kh[y].TradeTexts = {};
    }

    // Accident counts: review year 1 takes year 0's previous-year values, year 2 has none.
    auto &social0 = ka[0].Kind.Field2;
    auto &social1 = ka[1].Kind.Field2;
    const std::pair<int, int> moved[] = {{0, 6}, {2, 8}, {4, 10}, {24, 26}, {12, 18}, {14, 20}, {16, 22}, {28, 30}};
    for (const auto &[to, from] : moved)
        social1[std::size_t(to)] = social0[std::size_t(from)];
    for (const int i : {6, 8, 10, 26, 18, 20, 22, 30})
        social1[std::size_t(i)] = 0;
    for (int i = 0; i <= 30; i += 2)
        ka[2].Kind.Field2[std::size_t(i)] = 0;
    return true;
}

} // namespace fintrans::mdlConvertSSToKs
