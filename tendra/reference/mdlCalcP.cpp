/*
 * Computes the scores of a management review from the statements, the application and the score
 * tables. GatherInputs first converts the flows to twelve months and fills gvntScoreInput; CalcY
 * turns those inputs into twelve indicators, four factors and Y. X2, W and Z come from table
 * look-ups, X1 is worked out per trade, and calcP weighs the five together, so it has to come
 * last. The steps share one ScoreResults, and a step that cannot finish leaves the value already
 * there. RecountTechStaff stands apart: it refills the staff counts that CalcZ reads.
 */
#include "mdlCalcP.h"

#include "genkaitem.h"
#include "kansan.h"
#include "mdlDataFileIOBasic.h"
#include "mdlTdtFileIO.h"

#include <MdlErrTrap.h>
#include <conversion.h>
#include <rounding.h>
#include <vberror.h>

#include <algorithm>
#include <cmath>
#include <limits>

using vb::Decimal;

// Single-precision copies of the limits, 0 until InitIndicatorLimits has run; slot 0 is not used.
// CalcY clamps against the exact decimals of indicatorUpper and indicatorLower, not against these.
std::array<float, 13> gsngIndicatorUpper{};
std::array<float, 13> gsngIndicatorLower{};

namespace {

// Indicator limits (upper, lower) as decimal texts; for indicators 4, 5, 6, 8 and 9 the smaller
// value is the better one.
constexpr const char *kLimits[13][2] = {
    {"0", "0"},          {"7.4", "-9.5"}, {"15.8", "-13.1"}, {"6.7", "-7.5"},   {"3.4", "-1.6"},
    {"37.9", "0"},       {"4.3", "0"},    {"68.4", "-23.5"}, {"10.8", "0"},     {"3.1", "0"},
    {"529.3", "-76.5"},  {"754.5", "26.9"}, {"1430.6", "61.5"},
};

Decimal dec(const char *text)
{
    // The parse result is dereferenced unchecked, so the text must be a valid number; the callers
    // here pass literals or kLimits entries.
    return *Decimal::parse(QString::fromLatin1(text));
}

// The value an indicator takes when the analysis cannot judge it: its worst value.
Decimal fallback(int i)
{
    const bool smallerIsBetter = i == 4 || i == 5 || i == 6 || i == 8 || i == 9;
    return smallerIsBetter ? indicatorUpper(i) : indicatorLower(i);
}

// A Single as the classic conversion sees it: its seven significant digits.
Decimal fromSingle(float value)
{
    // Going through text drops the binary tail: the Single nearest 0.35 becomes exactly 0.35 and
    // not 0.3499999940. This matters where a half decides the rounding.
    return Decimal::parse(QString::number(double(value), 'g', 7)).value_or(Decimal());
}

// "Take": the amount truncated toward zero, or nothing when its text is empty or no number.
std::optional<Decimal> take(const vb::Variant &value)
{
    if (const std::optional<Decimal> amount = amountOf(value))
        return vb::Fix(*amount);
    return std::nullopt;
}

void takeInto(Decimal &input, const vb::Variant &value)
{
    // Without an amount the input keeps its value, which in GatherInputs is the 0 it was filled
    // with.
    if (const std::optional<Decimal> amount = take(value))
        input = *amount;
}

void addTaken(Decimal &input, const vb::Variant &value)
{
    if (const std::optional<Decimal> amount = take(value))
        input += *amount;
}

// Fix of an amount where an empty amount counts 0 (the classic Fix of Empty).
std::optional<Decimal> fixOrZero(const vb::Variant &value)
{
    // Differs from take only for empty values, which give 0 here. Null and a text that is no
    // number still give nothing, and OwnCapital relies on that difference.
    if (value.isEmpty() || (value.isString() && value.toString().trimmed().isEmpty()))
        return Decimal();
    return take(value);
}

bool isCode3or4(const TdtDataSet &data)
{
    const double code = vb::Val(data.gtBunsekiKikan[0].Field1[0]);
    return code == 3 || code == 4;
}

const review::KeisinApplication &application(const ScoreSources &s)
{
    return s.data.gtKeisinApplication[0];
}

// A rounding mode of the settings Fraction: 0 up, 1 truncate, 2 half up; nothing for others.
std::optional<Decimal> roundByFraction(const Decimal &value, qint32 mode)
{
    switch (mode) {
    case 0:
        return util::RoundUp(value, 1);
    case 1:
        return vb::Fix(value);
    case 2:
        return util::RoundHalfUp(value, 1);
    default:
        return std::nullopt;
    }
}

Decimal works(const ScoreSources &s, int t, int column)
{
    return amountOf(application(s).CompletedWorks(t, column)).value_or(Decimal());
}

// A points value from a table as a Byte: rounded half to even, nothing outside 0-255.
std::optional<quint8> toByte(float value)
{
    const double rounded = std::nearbyint(double(value));
    // Written as a negated range so that NaN is refused too, since both comparisons are false for
    // it.
    if (!(rounded >= 0 && rounded <= 255))
        return std::nullopt;
    return quint8(rounded);
}

bool fitsInteger(const Decimal &value)
{
    return value >= Decimal(qint64(std::numeric_limits<qint16>::min()))
           && value <= Decimal(qint64(std::numeric_limits<qint16>::max()));
}

void storeInteger(qint32 &target, const Decimal &value)
{
    // Rounded before the range test, so that what is tested is what would be stored. A value
    // outside -32768 to 32767 leaves the target unchanged.
    const Decimal whole = value.round();
    if (fitsInteger(whole))
        target = qint32(whole.toInt64());
}

Decimal corporationOrSole(const ScoreSources &s, const vb::Variant &corporation, const vb::Variant &sole)
{
    // Which of the two amounts applies follows the company kind of period 0, even when the amounts
    // passed belong to the previous year.
    const bool soleProprietor = s.data.gtBunsekiApplication[0].CompanyKind == 2;
    return amountOf(soleProprietor ? sole : corporation).value_or(Decimal());
}

qint64 techValue(const review::TechStaffList &list, int t)
{
    // The three counts weigh 5, 2 and 1: with 2, 3 and 4 people the value is 10 + 6 + 4 = 20. The
    // 64-bit sum cannot overflow; fitting it into a Long is left to CalcZ.
    return 5 * qint64(list.TradeCount(0, t)) + 2 * qint64(list.TradeCount(1, t)) + qint64(list.TradeCount(2, t));
}

bool fitsLong(qint64 value)
{
    return value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max();
}

} // namespace

ScoreResults &scoreResults()
{
    // One set of results for the whole program, kept between runs. A score that a later run cannot
    // work out therefore still shows the earlier figure.
    static ScoreResults results;
    return results;
}

void InitIndicatorLimits()
{
    for (int i = 1; i <= 12; ++i) {
        gsngIndicatorUpper[std::size_t(i)] = float(dec(kLimits[i][0]).toDouble());
        gsngIndicatorLower[std::size_t(i)] = float(dec(kLimits[i][1]).toDouble());
    }
}

Decimal indicatorUpper(int i)
{
    return dec(kLimits[i][0]);
}

Decimal indicatorLower(int i)
{
    return dec(kLimits[i][1]);
}

// --- Average completed work -------------------------------------------------------------

Decimal AverageWorks(const ScoreSources &s, int t)
{
    const std::array<qint32, 2> &fraction = s.settings.Fraction;
    if (application(s).Field7 == 2) {
        // The two earlier years first, each half rounded on its own, then the three-year
        // average; an unknown mode leaves its stage's value as the one before it.
        const Decimal h = roundByFraction((works(s, t, 1) + works(s, t, 2)) / Decimal(2), fraction[0]).value_or(Decimal());
        // With works of 300, 200 and 101 and both modes truncating, h is 150.5 cut to 150, and the
        // result is (300 + 2 x 150) / 3 = 200.
        return roundByFraction((works(s, t, 0) + Decimal(2) * h) / Decimal(3), fraction[1]).value_or(h);
    }
    // The two-year average is rounded once, by the second setting; the first one plays no part
    // here.
    return roundByFraction((works(s, t, 0) + works(s, t, 1)) / Decimal(2), fraction[1]).value_or(Decimal());
}

Decimal TotalAverageWorks(const ScoreSources &s)
{
    const qint32 mode = s.settings.Fraction[0];
    // Setting 0 rounds each trade's half and then adds; setting 1 rounds the half of total row 32
    // once. Two trades with 101 each over the two years, truncated, give 50 + 50 = 100 the first
    // way and 202 / 2 = 101 the second. Any other setting gives 0.
    if (s.settings.KankoCalc == 0) {
        Decimal sum;
        for (int t = 0; t <= 31; ++t) {
            if (t >= 28 && t <= 30)
                continue;   // part rows are inside their trades already
            if (const std::optional<Decimal> half = roundByFraction((works(s, t, 1) + works(s, t, 2)) / Decimal(2), mode))
                sum += *half;
        }
        return sum;
    }
    if (s.settings.KankoCalc == 1)
        return roundByFraction((works(s, 32, 1) + works(s, 32, 2)) / Decimal(2), mode).value_or(Decimal());
    return Decimal();
}

Decimal TotalAverage(const ScoreSources &s)
{
    if (application(s).Field7 == 1)
        return AverageWorks(s, 32);
    // The halves for the two earlier years arrive already rounded from TotalAverageWorks and count
    // double, so the sum stands for three years.
    return roundByFraction((works(s, 32, 0) + Decimal(2) * TotalAverageWorks(s)) / Decimal(3), s.settings.Fraction[1])
        .value_or(Decimal());
}

// --- Inputs --------------------------------------------------------------------------------

vb::Decimal TotalCapital(const TdtDataSet &data, int d, int kind)
{
    // Kind 0 stands for the company's own kind; 2 selects the sole proprietor's sheet and any
    // other value the corporation's.
    if (kind == 0)
        kind = data.gtBunsekiApplication[0].CompanyKind;
    // The layout type of period 0 decides for whichever period d is asked for. With a net-assets
    // layout the total is read from one line, otherwise it is added up from its parts, each
    // truncated first.
    const bool netAssets = data.glngZaimuLayoutType[0] != 0;
    Decimal sum;
    if (kind != 2) {
        const auto &bs = data.gtHojinZaimu[std::size_t(d)].BS;
        if (netAssets)
            return take(bs[112]).value_or(Decimal());
        for (int line : {81, 90, 92, 93, 99, 106, 107, 108, 109})
            addTaken(sum, bs[std::size_t(line)]);
        if (const std::optional<Decimal> own = take(bs[110]))
            sum -= *own;
        return sum;
    }
    const auto &kbs = data.gtKojinZaimu[std::size_t(d)].BS;
    if (netAssets)
        return take(kbs[47]).value_or(Decimal());
    for (int line : {35, 40, 42, 43, 45})
        addTaken(sum, kbs[std::size_t(line)]);
    if (const std::optional<Decimal> drawings = take(kbs[44]))
        sum -= *drawings;
    return sum;
}

std::optional<vb::Decimal> OwnCapital(const TdtDataSet &data)
{
    if (data.gtBunsekiApplication[0].CompanyKind == 2)
        return fixOrZero(data.gtKojinZaimu[0].BS[46]);
    const review::HojinZaimu &hz = data.gtHojinZaimu[0];
    if (data.glngZaimuLayoutType[0] != 0)
        return fixOrZero(hz.BS[111]);
    Decimal sum;
    // Adds the line with the given sign and tells whether it was a number. An empty line counts as
    // 0 and passes.
    const auto add = [&](const vb::Variant &line, int sign) {
        const std::optional<Decimal> amount = fixOrZero(line);
        if (amount)
            sum += sign > 0 ? *amount : -*amount;
        return amount.has_value();
    };
    bool ok = true;
    for (int line : {92, 93, 99, 100, 104, 107, 108, 109})
        ok = add(hz.BS[std::size_t(line)], 1) && ok;
    ok = add(hz.BS[110], -1) && ok;
    for (int line : {6, 9, 10, 11, 12, 21})
        ok = add(hz.Appr[std::size_t(line)], 1) && ok;
    for (int line : {4, 14, 15, 16, 17, 18, 19, 25})
        ok = add(hz.Appr[std::size_t(line)], -1) && ok;
    // A single line that is no number voids the whole sum, and GatherInputs then leaves in[26] at
    // 0.
    if (!ok)
        return std::nullopt;
    return sum;
}

vb::Decimal AllowanceChange(const TdtDataSet &data)
{
    // The two fixed allowance lines are truncated; the lines their switches add count as they
    // stand. A line that is empty or no number adds nothing.
    const auto fixedLine = [](const vb::Variant &value) { return take(value).value_or(Decimal()); };
    const auto line = [](const vb::Variant &value) { return amountOf(value).value_or(Decimal()); };
    // Each period is added up under its own switches, so a line switched on in one year only
    // enters the difference with its full amount.
    const auto sumOf = [&](int p) {
        const review::ZaimuFlags &flags = data.gtZaimuFlags[std::size_t(p)];
        const auto on = [&](int byte) { return flags.Flag[std::size_t(byte)] == 1; };
        Decimal s;
        if (data.gtBunsekiApplication[0].CompanyKind != 2) {
            const auto &bs = data.gtHojinZaimu[std::size_t(p)].BS;
            const auto &separate = data.gtHojinSeparateItems[std::size_t(p)].Amount;
            s = fixedLine(bs[49]) + fixedLine(bs[17]);
            const int lines[] = {67, 68, 69, 70, 72, 73, 74};
            for (int b = 0; b <= 6; ++b)
                if (on(b))
                    s += line(bs[std::size_t(lines[b])]);
            // The separate items are counted from 0 within their group, so switch 9 adds item 9 -
            // 7 = 2 of group 3.
            for (int b = 7; b <= 11; ++b)
                if (on(b))
                    s += line(separate[3][std::size_t(b - 7)]);
            if (on(12))
                s += line(bs[80]);
            if (on(13))
                s += line(bs[85]);
            if (on(14))
                s += line(bs[86]);
            for (int b = 15; b <= 16; ++b)
                if (on(b))
                    s += line(separate[4][std::size_t(b - 15)]);
            if (on(17))
                s += line(bs[89]);
        } else {
            const auto &kbs = data.gtKojinZaimu[std::size_t(p)].BS;
            const auto &separate = data.gtKojinSeparateItems[std::size_t(p)].Amount;
            s = fixedLine(kbs[11]);
            if (on(18))
                s += line(kbs[27]);
            if (on(19))
                s += line(kbs[29]);
            if (on(20))
                s += line(kbs[30]);
            for (int b = 21; b <= 23; ++b)
                if (on(b))
                    s += line(separate[2][std::size_t(b - 21)]);
            if (on(24))
                s += line(kbs[34]);
            for (int b = 25; b <= 26; ++b)
                if (on(b))
                    s += line(separate[3][std::size_t(b - 25)]);
            if (on(27))
                s += line(kbs[39]);
        }
        return s;
    };
    // Current period less the previous one: allowances of 500 now and 300 before give 200, and a
    // fall gives a negative figure.
    return sumOf(0) - sumOf(1);
}

void GatherInputs(const ScoreSources &s, ScoreResults &results)
{
    std::array<Decimal, 41> &in = results.gvntScoreInput;
    // The zeros are needed because the take helpers skip lines without an amount; otherwise
    // figures of an earlier run would stay in the rows.
    in.fill(Decimal());
    // Has to run before the first k line is read, as it rebuilds the statements that k refers to.
    ConvertTo12Months(s.data, s.periods, s.settings.KansanCalc, s.kansan);

    const TdtDataSet &data = s.data;
    const KansanStatement &k = s.kansan.gtKansanStatements[0];
    const review::BunsekiApplication &ba = data.gtBunsekiApplication[0];
    const bool netAssets = data.glngZaimuLayoutType[0] != 0;
    const auto fixed = [](Decimal &input, const vb::Variant &value) {
        if (const std::optional<Decimal> amount = fixOrZero(value))
            input = *amount;
    };

    if (ba.CompanyKind != 2) {
        const review::HojinZaimu &h0 = data.gtHojinZaimu[0];
        const review::HojinZaimu &h1 = data.gtHojinZaimu[1];
        takeInto(in[0], k.KPL[38]);
        if (s.settings.SaleFlg != 0) {
            fixed(in[1], k.KPL[2]);
        } else {
            takeInto(in[1], k.KPL[0]);
            addTaken(in[1], k.KPL[1]);
        }
        takeInto(in[2], k.KPL[51]);
        if (s.settings.SoshihonFlg != 0) {
            takeInto(in[3], h0.BS[112]);
            takeInto(in[5], h1.BS[112]);
        } else {
            in[3] = TotalCapital(data, 0, 0);
            in[5] = TotalCapital(data, 1, 0);
        }
        takeInto(in[4], h0.BS[51]);
        takeInto(in[6], h1.BS[51]);
        takeInto(in[9], k.KPL[67]);
        takeInto(in[10], k.KPL[65]);
        if (netAssets) {
            // The sign is turned because in[15] subtracts this row: an entry of -500 becomes 500
            // here and lowers in[15] by 500.
            if (const std::optional<Decimal> dividends = fixOrZero(data.gtEquityChanges[0].Amount(3, 20)))
                in[13] = -*dividends;
        } else {
            takeInto(in[13], h0.Appr[7]);
            takeInto(in[14], h0.Appr[8]);
        }
        takeInto(in[16], h0.BS[1]);
        takeInto(in[17], h0.BS[2]);
        takeInto(in[18], h0.BS[3]);
        takeInto(in[20], h0.BS[6]);
        takeInto(in[21], h0.BS[63]);
        takeInto(in[22], h0.BS[64]);
        takeInto(in[23], h0.BS[65]);
        takeInto(in[25], h0.BS[71]);
        takeInto(in[27], h0.BS[66]);
        takeInto(in[28], h0.BS[84]);
        takeInto(in[30], h0.BS[82]);
        if (!netAssets)
            takeInto(in[32], h0.BS[83]);
        takeInto(in[34], k.KPL[44]);
        takeInto(in[35], k.KPL[39]);
        takeInto(in[36], h0.BS[90]);
        // GetGenkaItem is asked for the twelve-month report, so materials match the twelve-month
        // sales they are subtracted from. A missing result leaves the row at 0 for the
        // side-business lines that follow.
        if (const std::optional<Decimal> material = GetGenkaItem(0, 1, data, s.kansan))
            in[37] = vb::Fix(*material);
        addTaken(in[37], k.KOther[6]);
        addTaken(in[37], k.KOther[1]);
        if (const std::optional<Decimal> outsourcing = GetGenkaItem(3, 1, data, s.kansan))
            in[38] = vb::Fix(*outsourcing);
        addTaken(in[38], k.KOther[9]);
        // うち労務外注費 is truncated before it is subtracted, as materials and outsourcing are.
        const std::optional<Decimal> labourOutsourcing = GetGenkaItem(2, 1, data, s.kansan);
        // Needs rows 1, 37 and 38 complete. Sales of 1000 with labour outsourcing of 50, materials
        // of 300 and outsourcing of 200 leave 1000 - 550 = 450.
        in[39] = vb::Fix(in[1] - (vb::Fix(labourOutsourcing.value_or(Decimal())) + in[37] + in[38]));
    } else {
        // Rows 10, 13, 14, 30 and 32 are not filled in this branch and stay 0, so the shared sums
        // further down work for both company kinds.
        const review::KojinZaimu &k0 = data.gtKojinZaimu[0];
        const review::KojinZaimu &k1 = data.gtKojinZaimu[1];
        const review::HojinZaimu &h0 = data.gtHojinZaimu[0];
        takeInto(in[0], k.KKPL[37]);
        if (s.settings.SaleFlg != 0) {
            fixed(in[1], k.KKPL[2]);
        } else {
            takeInto(in[1], k.KKPL[0]);
            addTaken(in[1], k.KKPL[1]);
        }
        takeInto(in[2], k.KKPL[48]);
        takeInto(in[3], k0.BS[47]);
        takeInto(in[4], k0.BS[21]);
        takeInto(in[5], k1.BS[47]);
        takeInto(in[6], k1.BS[21]);
        takeInto(in[9], k.KKPL[48]);
        takeInto(in[16], k0.BS[1]);
        takeInto(in[17], k0.BS[2]);
        takeInto(in[18], k0.BS[3]);
        takeInto(in[20], k0.BS[5]);
        takeInto(in[21], k0.BS[23]);
        takeInto(in[22], k0.BS[24]);
        takeInto(in[23], k0.BS[25]);
        takeInto(in[25], k0.BS[28]);
        takeInto(in[27], k0.BS[26]);
        takeInto(in[28], k0.BS[36]);
        takeInto(in[34], k.KKPL[43]);
        takeInto(in[35], k.KKPL[38]);
        takeInto(in[36], k0.BS[40]);
        takeInto(in[37], k.KKPL[3]);
        addTaken(in[37], h0.Extra[6]);
        addTaken(in[37], h0.Extra[1]);
        takeInto(in[38], k.KKPL[6]);
        addTaken(in[38], h0.Extra[9]);
        const std::optional<Decimal> labourOutsourcing = take(k.KKPL[5]);
        in[39] = vb::Fix(in[1] - (labourOutsourcing.value_or(Decimal()) + in[37] + in[38]));
    }

    // Shared rows.
    if (const std::optional<Decimal> depreciation = fixOrZero(k.KBunseki[0]))
        in[11] = *depreciation;
    in[12] = AllowanceChange(data);
    // Adds up rows that both branches and the two steps above have filled, so it cannot move ahead
    // of them. Rows 13 and 14 are the deductions.
    in[15] = vb::Fix(in[9] + in[10] + in[11] + in[12] - in[13] - in[14]);
    in[19] = vb::Fix(in[16] + in[17] + in[18]);
    in[24] = vb::Fix(in[21] + in[22] + in[23]);
    if (const std::optional<Decimal> own = OwnCapital(data))
        in[26] = *own;
    if (!ba.DiscountedNotes[0].isEmpty())
        takeInto(in[29], vb::Variant(ba.DiscountedNotes[0]));
    in[33] = vb::Fix(in[27] + in[28] + in[29] + in[30] + in[31] + in[32]);

    // For a full year under code 3 or 4 the current figures stand alone. Otherwise both years are
    // averaged: capital of 900 now and 700 before gives 800.
    if (IsFullYear(s.periods, 0) && isCode3or4(data)) {
        in[7] = in[3];
        in[8] = in[4];
    } else {
        in[7] = (in[3] + in[5]) / Decimal(2);
        in[8] = (in[4] + in[6]) / Decimal(2);
    }
}

// --- Y -------------------------------------------------------------------------------------

void CalcY(const ScoreSources &s, ScoreResults &results)
{
    try {
        std::array<Decimal, 13> &x = results.gvntIndicator;
        // In this case no indicator is computed; all twelve get their fallback, and the factors
        // below run on those.
        if (!IsFullYear(s.periods, 0) && isCode3or4(s.data)) {
            for (int i = 1; i <= 12; ++i)
                x[std::size_t(i)] = fallback(i);
        } else {
            const std::array<Decimal, 41> &in = results.gvntScoreInput;
            const Decimal zero;
            const Decimal hundred(100);
            const Decimal twelve(12);
            // Computes one indicator. The formula comes as a lambda so that its division runs only
            // after the guard has passed. `special` may then replace the rounded value before it
            // is held within the limits; the value for a failed guard is stored directly.
            const auto ratio = [&](int i, bool guard, auto &&formula, const Decimal &whenGuardFails,
                                   auto &&special) {
                if (!guard) {
                    x[std::size_t(i)] = whenGuardFails;
                    return;
                }
                Decimal value = util::RoundHalfUp(formula(), 4);
                if (const std::optional<Decimal> replaced = special(value))
                    value = *replaced;
                // With in[0] at 100 and sales of 1000, indicator 1 comes to 10 and is cut to its
                // upper limit 7.4; with 50 it is 5 and stays.
                value = std::min(value, indicatorUpper(i));
                value = std::max(value, indicatorLower(i));
                x[std::size_t(i)] = value;
            };
            const auto none = [](const Decimal &) -> std::optional<Decimal> { return std::nullopt; };
            const Decimal &sales = in[1];
            ratio(1, sales > zero, [&] { return in[0] / sales * hundred; }, fallback(1), none);
            ratio(2, in[7] > zero, [&] { return in[2] / in[7] * hundred; }, fallback(2), none);
            ratio(3, sales > zero, [&] { return in[15] / sales * hundred; }, fallback(3), none);
            ratio(4, sales > zero, [&] { return (in[19] + in[20] - in[24] - in[25]) / (sales / twelve); }, fallback(4), none);
            ratio(5, sales + in[20] > zero, [&] { return (in[19] + in[20] - in[25]) / (sales + in[20]) * hundred; },
                  fallback(5), none);
            // A negative in[19] would give a negative quotient and be raised to 0, the best value
            // of an indicator where smaller is better. The replacement gives it 4.3, the worst
            // value, instead.
            ratio(6, sales > zero, [&] { return in[19] / (sales / twelve); }, fallback(6),
                  [&](const Decimal &) -> std::optional<Decimal> {
                      return in[19] < zero ? std::optional(dec("4.3")) : std::nullopt;
                  });
            ratio(7, in[3] > zero, [&] { return in[26] / in[3] * hundred; }, fallback(7), none);
            // Treated like indicator 6: a negative in[33] gets the worst value 10.8 and not the 0
            // that clamping would give.
            ratio(8, sales > zero, [&] { return in[33] / (sales / twelve); }, fallback(8),
                  [&](const Decimal &) -> std::optional<Decimal> {
                      return in[33] < zero ? std::optional(dec("10.8")) : std::nullopt;
                  });
            ratio(9, sales > zero, [&] { return (in[34] - in[35]) / sales * hundred; }, fallback(9), none);
            // Here a zero divisor does not mean the worst value. The sign of in[26] decides: a
            // positive one gets the upper limit, zero or less the lower.
            ratio(10, !in[4].isZero(), [&] { return in[26] / in[4] * hundred; },
                  in[26] > zero ? dec("529.3") : dec("-76.5"), none);
            // The guard lets a negative in[4] through, and two negatives would make a good-looking
            // positive quotient. The replacement therefore sets the lower limit whenever the
            // numerator is not positive; indicator 12 does the same.
            ratio(11, !in[4].isZero(), [&] { return (in[26] + in[36]) / in[4] * hundred; },
                  in[26] > zero ? dec("754.5") : dec("26.9"), [&](const Decimal &) -> std::optional<Decimal> {
                      return in[26] + in[36] <= zero ? std::optional(dec("26.9")) : std::nullopt;
                  });
            ratio(12, !in[8].isZero(), [&] { return in[39] / in[8] * hundred; },
                  in[39] > zero ? dec("1430.6") : dec("61.5"), [&](const Decimal &) -> std::optional<Decimal> {
                      return in[39] <= zero ? std::optional(dec("61.5")) : std::nullopt;
                  });
        }

        std::array<Decimal, 4> &f = results.gvntFactor;
        f[0] = dec("0.10403") * x[1] + dec("0.03219") * x[2] + dec("0.06474") * x[3] - dec("0.52301");
        f[1] = dec("0.13201") * x[4] + dec("0.06263") * x[5] + dec("0.16302") * x[6] - dec("1.21835");
        f[2] = dec("0.00969") * x[7] - dec("0.16104") * x[8] - dec("0.36901") * x[9] + dec("0.43437");
        f[3] = dec("0.00107") * x[10] + dec("0.00229") * x[11] + dec("0.00071") * x[12] - dec("0.94023");
        // The combined value is rounded before it is scaled, so Y moves in steps and not with each
        // digit of the factors.
        const Decimal a = util::RoundHalfUp(
            dec("0.708") * f[0] - dec("0.291") * f[1] + dec("0.721") * f[2] + dec("0.419") * f[3] + dec("0.255"), 3);
        const Decimal base(s.data.gtBunsekiApplication[0].CompanyKind == 2 ? 420 : 720);
        // With a at 0.5 a corporation gets 107.65 + 720 = 827.65, rounded to 828, and a sole
        // proprietor 528. The result is then held within 0-1430.
        const qint64 y = util::RoundHalfUp(dec("215.3") * a + base, 1).toInt64();
        results.gintScoreY = qint32(std::clamp<qint64>(y, 0, 1430));
    } catch (const vb::Error &error) {
        // The score is assigned last, so after an error gintScoreY still has the value from before
        // the call.
        ReportError(error);
    }
}

// --- X1, X2, Z -----------------------------------------------------------------------------

void CalcX1(const ScoreSources &s, ScoreResults &results, int r)
{
    const auto &bands = s.tables.gtX1Bands;
    qint32 &x1 = results.gintScoreX1[std::size_t(r)];
    try {
        const Decimal v = AverageWorks(s, r);
        // Preset for the cases that assign nothing: no bound is reached, the divisor is 0, or the
        // computed score does not fit.
        x1 = bands[44].FixedScore;
        for (int i = 0; i <= 44; ++i) {
            const scores::X1Band &band = bands[std::size_t(i)];
            // The first band whose lower bound is reached wins, so the bands must run from the
            // highest bound to the lowest.
            if (v < Decimal(qint64(band.LowerBound)))
                continue;
            if (i == 0) {
                x1 = band.FixedScore;
            } else if (band.Divisor != 0) {
                // With a multiplier of 20, a divisor of 1000 and an addend of 500, a v of 12345
                // gives 246.9 + 500 = 746.9, truncated to 746.
                storeInteger(x1, vb::Fix(v * Decimal(qint64(band.Multiplier)) / Decimal(qint64(band.Divisor))
                                         + Decimal(qint64(band.Addend))));
            }
            break;
        }
    } catch (const vb::Error &) {
    }
}

void CalcX2(const ScoreSources &s, ScoreResults &results)
{
    try {
        const review::KeisinTradeFlags &flags = application(s).TradeFlags;
        const review::BunsekiApplication &ba = s.data.gtBunsekiApplication[0];
        Decimal t = TotalAverage(s);
        const Decimal cap(qint64(120000000));
        // Capped before the ratios are formed, so works beyond the cap no longer lower the equity
        // and staff figures.
        if (t > cap)
            t = cap;

        const Decimal current = corporationOrSole(s, flags.Field3[0], flags.Field3[1]);
        const Decimal previous = corporationOrSole(s, flags.Field3[2], flags.Field3[3]);
        const bool equityAverage = flags.Field4 == 2;
        const Decimal equity = equityAverage ? (current + previous) / Decimal(2) : current;
        const bool staffCurrentOnly = flags.Field5 == 1;
        const qint64 staffNow = ba.Field18(0, 2);
        const qint64 staffBefore = ba.Field18(1, 2);
        // An averaged head count loses its half: 7 now and 4 before give 5.5, counted as 5.
        const Decimal staff = staffCurrentOnly ? Decimal(staffNow) : vb::Fix(Decimal(staffNow + staffBefore) / Decimal(2));

        Decimal r1;
        Decimal r2;
        if (!t.isZero()) {
            // Equity of 50000 over works of 200000 gives r1 = 250; a staff of 8 gives r2 = 800 / 2
            // = 400.
            r1 = util::RoundHalfUp(Decimal(1000) * equity / t, 1);
            r2 = util::RoundHalfUp(Decimal(100) * staff / (t / Decimal(100000)), 1);
        } else {
            // Without completed work a company with equity or staff gets the best band.
            const Decimal equityTested = equityAverage ? current + previous : current;
            const qint64 staffTested = staffCurrentOnly ? staffNow : staffNow + staffBefore;
            r1 = equityTested > Decimal() ? Decimal(qint64(s.tables.gtEquityBands[0].Key)) : Decimal();
            r2 = staffTested >= 1 ? Decimal(qint64(s.tables.gtStaffBands[0].Key)) : Decimal();
        }

        // The last entry is the result when none of the keys before it is reached. The search
        // takes the first key not above the ratio, which needs the keys in falling order; the
        // staff bands work the same way.
        results.gintEquityPoints = s.tables.gtEquityBands[60].Score;
        for (int i = 0; i <= 59; ++i)
            if (r1 >= Decimal(qint64(s.tables.gtEquityBands[std::size_t(i)].Key))) {
                results.gintEquityPoints = s.tables.gtEquityBands[std::size_t(i)].Score;
                break;
            }
        results.gintStaffPoints = s.tables.gtStaffBands[30].Score;
        for (int j = 0; j <= 29; ++j)
            if (r2 >= Decimal(qint64(s.tables.gtStaffBands[std::size_t(j)].Key))) {
                results.gintStaffPoints = s.tables.gtStaffBands[std::size_t(j)].Score;
                break;
            }
        // The two points are added and the sum must match a key exactly. Without a match
        // gintScoreX2 keeps its earlier value.
        const qint32 key = results.gintEquityPoints + results.gintStaffPoints;
        for (int k = 0; k <= 90; ++k)
            if (s.tables.gtX2Table[std::size_t(k)].Key == key) {
                results.gintScoreX2 = s.tables.gtX2Table[std::size_t(k)].Score;
                break;
            }
    } catch (const vb::Error &) {
    }
}

void CalcZ(const ScoreSources &s, ScoreResults &results)
{
    const bool currentOnly = application(s).TradeFlags.Field5 == 1;
    // Averaged, a year's value beyond a Long counts as the key of the highest band; the
    // average of two Longs always fits one.
    const auto capped = [&](qint64 value) { return fitsLong(value) ? value : qint64(s.tables.gtZBands[0].Key); };
    for (int t = 0; t < 28; ++t) {
        const qint64 now = techValue(s.data.gtTechStaffList[0], t);
        if (currentOnly) {
            // Without averaging, a value too large for a Long is not stored, and the trade keeps
            // the value it had before.
            if (fitsLong(now))
                results.glngTechValue[std::size_t(t)] = qint32(now);
        } else {
            const qint64 before = techValue(s.data.gtTechStaffList[1], t);
            // The integer division drops a half: 20 now and 25 before give 22.
            results.glngTechValue[std::size_t(t)] = qint32((capped(now) + capped(before)) / 2);
        }
    }
    for (int t = 0; t < 28; ++t) {
        qint32 &z = results.gintScoreZ[std::size_t(t)];
        // Starts from the lowest band, then takes the first key the trade's value reaches, so
        // these keys must fall as well.
        z = s.tables.gtZBands[29].Score;
        for (int a = 0; a <= 29; ++a)
            if (results.glngTechValue[std::size_t(t)] >= s.tables.gtZBands[std::size_t(a)].Key) {
                z = s.tables.gtZBands[std::size_t(a)].Score;
                break;
            }
    }
}

// --- W -------------------------------------------------------------------------------------

void CalcW(const ScoreSources &s, ScoreResults &results)
{
    const review::KeisinApplication &app = application(s);
    const scores::ScoreTables &tables = s.tables;
    // Points that do not fit a Byte leave the target as it was.
    const auto setPoints = [](quint8 &target, float value) {
        if (const std::optional<quint8> points = toByte(value))
            target = *points;
    };

    try {
        // Years in business.
        setPoints(results.gbytYearsPoints, tables.gtYearsBands[30].Score);
        for (int m = 0; m <= 29; ++m)
            if (app.TradeFlags.Field7 >= tables.gtYearsBands[std::size_t(m)].Key) {
                setPoints(results.gbytYearsPoints, tables.gtYearsBands[std::size_t(m)].Score);
                break;
            }

        const Decimal t = TotalAverage(s);

        // Work safety: deaths of two years plus a tenth of the injuries, per year.
        int n = 7;
        for (int row = 0; row <= 6; ++row)
            if (t >= Decimal(qint64(tables.gtSafetyTable[std::size_t(row)].LowerBound))) {
                n = row;
                break;
            }
        const std::array<float, 32> &figures = app.Kind.Field2;
        // Dividing by 20 takes a tenth and the mean of two years in one step. Deaths of 1 and 0
        // give 0.5, injuries of 3 and 2 give 0.25, together 0.75.
        const float deaths = (figures[24] + figures[26]) / 2.0f;
        const float injuries = (figures[28] + figures[30]) / 20.0f;
        const float safety = float((util::RoundHalfUp(fromSingle(deaths), 3) + util::RoundHalfUp(fromSingle(injuries), 3)).toDouble());
        setPoints(results.gbytSafetyPoints, tables.gtSafetyTable[8].Column[0]);
        // Searched from column 6 down, so the highest column whose bound is exceeded sets the
        // points. The comparison is strict: a figure equal to the bound does not reach that
        // column. Row 8 holds the points themselves.
        for (int l = 6; l >= 1; --l)
            if (safety > tables.gtSafetyTable[std::size_t(n)].Column[std::size_t(l)]) {
                setPoints(results.gbytSafetyPoints, tables.gtSafetyTable[8].Column[std::size_t(l)]);
                break;
            }

        // Construction accountants.
        n = 5;
        for (int row = 0; row <= 4; ++row)
            if (t >= Decimal(qint64(tables.gtAccountantTable[std::size_t(row)].LowerBound))) {
                n = row;
                break;
            }
        // The second count weighs 0.4: 2 and 3 accountants make 3.2. The result is narrowed to a
        // float so that it is compared in the same precision as the bounds.
        const float accountants = float(app.Kind.Field3[0] + 0.4 * app.Kind.Field3[1]);
        setPoints(results.gbytAccountantPoints, tables.gtAccountantTable[6].Column[5]);
        for (int k = 0; k <= 4; ++k) {
            const float bound = tables.gtAccountantTable[std::size_t(n)].Column[std::size_t(k)];
            // A bound of -1 is passed over; otherwise any count from 0 up would reach it.
            if (bound != -1.0f && accountants >= bound) {
                setPoints(results.gbytAccountantPoints, tables.gtAccountantTable[6].Column[std::size_t(k)]);
                break;
            }
        }

        // Labour welfare: question 3 counts unpaid-wage cases, the others are yes (1) or no (0).
        Decimal w;
        for (int q = 1; q <= 7; ++q) {
            const int answer = app.Kind.KindSwitch[std::size_t(q - 1)];
            // Each case counted in question 3 adds the table value again, so 2 cases add it twice.
            // For the other questions an answer besides 0 and 1 adds nothing.
            if (q == 3)
                w += Decimal(answer) * fromSingle(tables.welfare(0, 3));
            else if (answer == 0)
                w += fromSingle(tables.welfare(1, q));
            else if (answer == 1)
                w += fromSingle(tables.welfare(0, q));
        }
        // A negative total counts as 0, so poor welfare answers cannot eat into the years, safety
        // and accountant points.
        if (w < Decimal())
            w = Decimal();
        const Decimal welfare = util::RoundHalfUp(w, 1);
        results.gsngWelfareValue = float(welfare.toDouble());

        const bool method2006 = s.calcWay != 0;
        Decimal sum = Decimal(results.gbytYearsPoints) + Decimal(results.gbytSafetyPoints)
                      + Decimal(results.gbytAccountantPoints) + welfare;
        if (method2006) {
            // The disaster points are set and added only under this method; under the other one
            // the field keeps what it held.
            results.gbytDisasterPoints = s.data.glngReviewOptions[3] < 1 ? 0 : 3;
            sum += Decimal(results.gbytDisasterPoints);
        }
        // A sum outside 0-255 is looked up as 0. If no row has the key, gintScoreW is not changed.
        const qint64 key = sum >= Decimal() && sum <= Decimal(255) ? sum.round().toInt64() : 0;

        // The number of table rows searched depends on the method in use.
        const int rows = scores::wTableRows(scores::scoreMethodOf(s.calcWay));
        for (int j = 0; j < rows; ++j)
            if (tables.gtWTable[std::size_t(j)].Key == key) {
                results.gintScoreW = tables.gtWTable[std::size_t(j)].Score;
                break;
            }
    } catch (const vb::Error &) {
    }
}

// --- The driver ----------------------------------------------------------------------------

namespace {

// r is the row that receives the score and t the trade whose Z is used; they differ for part rows,
// which have an X1 of their own but share the Z of their trade.
void calcP(ScoreResults &results, int r, int t)
{
    // In decimal: 0.35 x 1 and the like are exact, so a half rounds up as the rule means.
    const Decimal p = dec("0.35") * Decimal(results.gintScoreX1[std::size_t(r)])
                      + dec("0.1") * Decimal(results.gintScoreX2) + dec("0.2") * Decimal(results.gintScoreY)
                      + dec("0.2") * Decimal(results.gintScoreZ[std::size_t(t)])
                      + dec("0.15") * Decimal(results.gintScoreW);
    // X1 1000, X2 800, Y 700, Z 900 and W 600 give 350 + 80 + 140 + 180 + 90 = 840.
    storeInteger(results.gintScoreP[std::size_t(r)], util::RoundHalfUp(p, 1));
}

} // namespace

void CalcScores(const ScoreSources &s, ScoreResults &results)
{
    // Y reads the inputs, and P reads X2, W, Y and Z, so these calls must be done before the loop
    // over the trades.
    GatherInputs(s, results);
    CalcY(s, results);
    CalcX2(s, results);
    CalcW(s, results);
    CalcZ(s, results);
    const auto &reviewed = application(s).TradeFlags.Field2;
    for (int t = 0; t < 28; ++t) {
        // Trades 0, 4 and 10 have a part row, 28, 29 and 30, which is scored together with its
        // trade.
        const int part = t == 0 ? 28 : t == 4 ? 29 : t == 10 ? 30 : -1;
        if (reviewed[std::size_t(t)] != 0) {
            CalcX1(s, results, t);
            calcP(results, t, t);
            if (part >= 0) {
                CalcX1(s, results, part);
                calcP(results, part, t);
            }
        } else {
            // A trade that is not under review gets the fixed score of the last band as its X1,
            // and so does its part row; P is not computed for either.
            results.gintScoreX1[std::size_t(t)] = s.tables.gtX1Bands[44].FixedScore;
            if (part >= 0)
                results.gintScoreX1[std::size_t(part)] = s.tables.gtX1Bands[44].FixedScore;
        }
    }
}

ScoreRun CalcScores(const TdtDataSet &data, const FiscalPeriods &periods)
{
    ScoreRun run;
    // The tables are read before the sources are put together from them, and the outcome decides
    // how much can be scored.
    const std::optional<QString> problem = ReadScoreTables();
    const ScoreSources sources{data, periods, gtReviewSettings, glngReviewCalcWay, scoreTables(), kansanData()};
    if (problem) {
        // Y is computed from the statements alone; every other score needs the tables.
        run.tablesProblem = *problem;
        GatherInputs(sources, scoreResults());
        CalcY(sources, scoreResults());
        return run;
    }
    run.tablesRead = true;
    CalcScores(sources, scoreResults());
    return run;
}

// --- Technical-staff recount ---------------------------------------------------------------

void RecountTechStaff(TdtDataSet &data, const scores::ScoreTables &tables, int y)
{
    review::TechStaffList &list = data.gtTechStaffList[std::size_t(y)];
    // The counting below only increments, so the old figures have to go first.
    for (int t = 0; t < 28; ++t)
        for (int c = 0; c < 3; ++c)
            list.TradeCount(c, t) = 0;
    for (int c = 0; c < 3; ++c)
        list.ClassTotal[std::size_t(c)] = 0;

    constexpr int kRows = 20;   // the older page size
    const auto hasName = [](const review::TechStaffEntry &e) {
        return std::any_of(e.Field1.begin(), e.Field1.end(), [](const QString &name) { return !name.isEmpty(); });
    };
    // Classes 5, 2 and 1 go to count rows 0, 1 and 2, the order in which techValue weighs them;
    // other classes are not counted.
    const auto count = [&](int cls, int t) {
        if (cls == 5)
            ++list.TradeCount(0, t);
        else if (cls == 2)
            ++list.TradeCount(1, t);
        else if (cls == 1)
            ++list.TradeCount(2, t);
    };
    // The stored page count may exceed the pages the list holds; the smaller one keeps entry()
    // within the list.
    const int pages = std::min<int>(data.gintTechStaffPageCount[std::size_t(y)], list.pageCount());
    // The best class of the current person for each trade. It lives outside the row loop because
    // one person's codes can run over several rows.
    std::array<quint8, 28> working{};
    for (int page = 0; page < pages; ++page) {
        for (int row = 0; row < kRows; ++row) {
            const review::TechStaffEntry &entry = list.entry(page, row);
            for (int q = 0; q < 5; ++q) {
                const qint32 code = entry.QualificationCodes[std::size_t(q)];
                if (code == 0)
                    continue;
                // For these codes the trades come from the entry itself, numbered from 1. They
                // give class 1, and only where the person has no class yet, so a 2 or 5 is never
                // lowered.
                if ((code >= 1 && code <= 4) || code == 99) {
                    for (quint8 trade : entry.Field5)
                        if (trade >= 1 && trade <= 28 && working[trade - 1] == 0)
                            working[trade - 1] = 1;
                    continue;
                }
                for (const scores::QualificationRow &qualification : tables.gtQualificationClasses) {
                    if (qualification.Code.isEmpty() || vb::Val(qualification.Code) != code)
                        continue;
                    for (int t = 0; t < 28; ++t)
                        if (const std::optional<quint8> cls = toByte(qualification.TradeClass[std::size_t(t)]))
                            working[std::size_t(t)] = std::max(working[std::size_t(t)], *cls);
                }
            }
            // A row without a name but with codes carries further codes of the person above.
            if (row < kRows - 1) {
                const review::TechStaffEntry &next = list.entry(page, row + 1);
                if (!hasName(next) && next.QualificationCodes[0] > 0)
                    continue;
            }
            quint8 highest = 0;
            for (int t = 0; t < 28; ++t) {
                count(working[std::size_t(t)], t);
                // Ranks 5 over 2 over 1. Someone with class 5 in one trade and class 1 in another
                // adds to both trade counts, but only to ClassTotal[0].
                if (working[std::size_t(t)] == 5 || (working[std::size_t(t)] == 2 && highest != 5)
                    || (working[std::size_t(t)] == 1 && highest == 0))
                    highest = working[std::size_t(t)];
            }
            if (highest == 5)
                ++list.ClassTotal[0];
            else if (highest == 2)
                ++list.ClassTotal[1];
            else if (highest == 1)
                ++list.ClassTotal[2];
            // Cleared only once the person is counted; the `continue` above skips this on purpose.
            working.fill(0);
        }
    }
}
