/*
 * Moves one company's SS ledger data into the global review data set. ConvertSSToKs resets the
 * per-run state, converts the statements, copies the review periods from the customer's business
 * years, runs a fixed table of ledger steps and finally lets two steps derive the rest. The steps
 * shown here hand runLedgerStep a ledger description and a lambda that copies fields from fixed
 * byte offsets into reviewData(). Several targets (period dates, base date, term number, some
 * amounts) are filled only while still unset, so the order of the steps decides which ledger wins.
 */
#include "mdlConvertSSToKs.h"

#include "mdlConvertSSCommon.h"
#include "ssconvertdriver.h"
#include "ssheiseidates.h"
#include "ssreviewstep.h"

#include <mdlConvertSyukan_Set.h>

#include <customerfile.h>
#include <libraryhooks.h>
#include <reviewdata.h>

#include <conversion.h>
#include <date.h>

#include <QDate>
#include <QStringList>

#include <functional>
#include <limits>
#include <optional>

namespace fintrans::mdlConvertSSToKs {

using mdlConvertSSCommon::LedgerTable;
using namespace ssreview;

namespace {

// One value for the whole module, shared by ReadKetsuZaimuDaicho and ReadZaimuDaicho: the first to
// find a term number keeps it until ClearSSTermNo.
QString &termNo()
{
    static QString value;
    return value;
}

using DateParts = ssdates::StoredDate;

DateParts datePartsOf(const QString &text)
{
    return ssdates::storedDateOf(text);
}

// A year that does not fit 16 bits leaves the target's year as it was, while month and day are
// still written.
void setEraDate(review::EraYMD &target, const DateParts &parts)
{
    if (parts.year >= std::numeric_limits<qint16>::min() && parts.year <= std::numeric_limits<qint16>::max())
        target.Year = qint16(parts.year);
    target.Month = quint8(parts.month);
    target.Day = quint8(parts.day);
}

// All three parts must be 0. A date with just one part filled counts as set and is not replaced by
// a later ledger.
bool isUnset(const review::EraYMD &date)
{
    return date.Year == 0 && date.Month == 0 && date.Day == 0;
}

// Dates1 keeps the period starts from index 0 and the ends from index 5, so period 2 uses entries
// 2 and 7. The index is not checked; callers pass 0 to 2.
review::EraYMD &periodStart(int y)
{
    return reviewData().gtCompletedWorksInput.Dates1[std::size_t(y)];
}

review::EraYMD &periodEnd(int y)
{
    return reviewData().gtCompletedWorksInput.Dates1[std::size_t(5 + y)];
}

// Three packed 3-byte fields 11 bytes apart, era year first, as bytes.
void setBytesDate(std::array<quint8, 3> &target, const LedgerTable &table, qint64 yearOffset)
{
    // A year offset of 1373 reads the three parts at 1373, 1384 and 1395.
    for (int part = 0; part < 3; ++part)
        setFitting(target[std::size_t(part)], packed(table, yearOffset + 11 * part, 3));
}

// Three steps ask this before writing the base date. In the driver's order the 決財務台帳 is asked
// first, then the 財務台帳, then the 分析申請台帳.
bool baseDateUnset()
{
    const auto &date = reviewData().gtBunsekiApplication[0].Field5;
    return date[0] == 0 && date[1] == 0 && date[2] == 0;
}

// ---- the ledger steps

const LedgerStep kShogo{u"KENSHOU", u"商号台帳", {730}};
// The numbers are row lengths, one more than the layout number: 454 and 252 stand for the layouts
// 453 and 251 that isKetsuLayout accepts.
const LedgerStep kKetsuZaimu{u"KEN07", u"決財務台帳", {454, 252}};
// This ledger and the next share the folder KEN14 and differ only in their keyword.
const LedgerStep kKetsuZaimu2{u"KEN14", u"決財務台帳2", {454, 252}};
const LedgerStep kKetsuZaimu3{u"KEN14", u"決財務台帳3", {454, 252}};
const LedgerStep kKetsuKanri{u"KEN07", u"決管理台帳", {362}};
// Row lengths 315 and 147 belong to the layouts 314 and 146 that ReadZaimuDaicho tests.
const LedgerStep kZaimu{u"KENZAIMU", u"財務台帳", {315, 147}};
const LedgerStep kBunsekiShinsei{u"KENOCR", u"分析申請台帳", {213}};
const LedgerStep kBunsekiShinseiBi{u"KENOCR", u"分析申請日", {107}};

// Review period y from the customer's business year y, each end only when unset.
void fillPeriodFromCustomer(int y)
{
    // Reads the same customer dates that SetReviewPeriods copies, but never replaces a start or
    // end that already has a value. Start and end are tested separately, so one can be filled
    // without the other.
    const CustomerPeriods &years = customerData().gtCustomerPeriods;
    if (isUnset(periodStart(y)))
        setEraDate(periodStart(y), datePartsOf(years.StartDate[std::size_t(y)]));
    if (isUnset(periodEnd(y)))
        setEraDate(periodEnd(y), datePartsOf(years.EndDate[std::size_t(y)]));
}

bool isKetsuLayout(qint32 layout)
{
    return layout == 453 || layout == 251;
}

// Writes one TAB-separated line such as "ZAIMU", "NOCOMPANY", tax code 0 and "NEW OLD NONE", the
// last part holding one word per statement year. A re-read of year 0 adds its note at the end.
void logOutcome(const mdlConvertSSToZaimu::SsConversionOutcome &outcome)
{
    using mdlConvertSSToZaimu::SsYearSource;
    QStringList years;
    for (const SsYearSource source : outcome.years)
        years << (source == SsYearSource::Older ? QStringLiteral("OLD")
                  : source == SsYearSource::Newer ? QStringLiteral("NEW")
                                                  : QStringLiteral("NONE"));
    QString line = QStringLiteral("ZAIMU\t") + (outcome.companyLedgerFound ? outcome.companyKind : QStringLiteral("NOCOMPANY"))
        + QLatin1Char('\t') + QString::number(outcome.taxCode) + QLatin1Char('\t') + years.join(QLatin1Char(' '));
    if (outcome.yearZeroReread)
        line += outcome.yearZeroFromConsumptionLedger ? QStringLiteral(" (RE-READ 消財務台帳)")
                                                      : QStringLiteral(" (RE-READ)");
    // Not forced, so the line is dropped when no log file exists.
    mdlConvertSSCommon::WriteLogLine(line, false);
}

} // namespace

const QString &SSTermNo()
{
    return termNo();
}

void ClearSSTermNo()
{
    termNo().clear();
}

// Overwrites whatever the periods held. It has to run before the ledger steps, because their "only
// when unset" tests are meant to see the customer's dates first; a date the customer lacks is then
// open to the ledgers.
void SetReviewPeriods()
{
    const CustomerPeriods &years = customerData().gtCustomerPeriods;
    for (int y = 0; y < 3; ++y) {
        setEraDate(periodStart(y), datePartsOf(years.StartDate[std::size_t(y)]));
        setEraDate(periodEnd(y), datePartsOf(years.EndDate[std::size_t(y)]));
    }
}

bool ReadShogoCorpKind(const QString &rootList, const QString &corpCode)
{
    return runLedgerStep(rootList, corpCode, kShogo, [](const LedgerTable &table) {
        // Only the exact text "3" gives kind 2; an empty field or any other value gives 1. The
        // kind goes to every period, not just the current one.
        const quint8 kind = packed(table, 519, 3).trimmed() == QLatin1String("3") ? 2 : 1;
        for (auto &period : reviewData().gtBunsekiApplication)
            period.CompanyKind = kind;
    });
}

bool ReadShogoDaicho(const QString &rootList, const QString &corpCode)
{
    return runLedgerStep(rootList, corpCode, kShogo, [](const LedgerTable &table) {
        review::KeisinTradeFlags &flags = reviewData().gtKeisinApplication[0].TradeFlags;
        // Both flag columns hold 28 fields spaced 11 bytes apart. Trade 27, the last, is read at
        // 1648 + 297 = 1945 and 3108 + 297 = 3405. The second flag is stored as -1 or 0, not as 1
        // or 0.
        for (int t = 0; t < 28; ++t) {
            setFitting(flags.TradeFlag[std::size_t(t)], packed(table, 1648 + 11 * t, 3));
            flags.Field2[std::size_t(t)] = numberOf(packed(table, 3108 + 11 * t, 3)) != 0 ? -1 : 0;
        }
        // Called once, after all 28 trades are written.
        RebuildGyosyuPages();
    });
}

bool ReadKetsuZaimuDaicho(const QString &rootList, const QString &corpCode)
{
    return runLedgerStep(rootList, corpCode, kKetsuZaimu, [](const LedgerTable &table) {
        // The offsets below hold for the two known layouts only. This return leaves just the
        // lambda, so an unknown layout writes nothing.
        if (!isKetsuLayout(table.layoutNo))
            return;
        fillPeriodFromCustomer(0);
        if (termNo().isEmpty())
            termNo() = packed(table, 11, 3);
        // The base date sits at a different offset in each layout: 1373 in layout 453, 767 in
        // layout 251.
        if (baseDateUnset())
            setBytesDate(reviewData().gtBunsekiApplication[0].Field5, table, table.layoutNo == 453 ? 1373 : 767);
    });
}

bool ReadKetsuZaimuDaicho2(const QString &rootList, const QString &corpCode)
{
    return runLedgerStep(rootList, corpCode, kKetsuZaimu2, [](const LedgerTable &table) {
        if (isKetsuLayout(table.layoutNo))
            fillPeriodFromCustomer(1);
    });
}

bool ReadKetsuZaimuDaicho3(const QString &rootList, const QString &corpCode)
{
    return runLedgerStep(rootList, corpCode, kKetsuZaimu3, [](const LedgerTable &table) {
        if (isKetsuLayout(table.layoutNo))
            fillPeriodFromCustomer(2);
    });
}

bool ReadZaimuDaicho(const QString &rootList, const QString &corpCode)
{
    return runLedgerStep(rootList, corpCode, kZaimu, [](const LedgerTable &table) {
        // An unknown layout is left alone, since the offsets below would hit other fields.
        if (table.layoutNo != 314 && table.layoutNo != 146)
            return;
        const bool newer = table.layoutNo == 314;
        const qint64 start = newer ? 641 : 305;
        const qint64 end = newer ? 956 : 452;
        // Year, month and day lie 11 bytes apart: the start of layout 314 is read at 641, 652 and
        // 663.
        auto fromRecord = [&](review::EraYMD &target, qint64 offset) {
            setFitting(target.Year, packed(table, offset, 3));
            setFitting(target.Month, packed(table, offset + 11, 3));
            setFitting(target.Day, packed(table, offset + 22, 3));
        };
        if (isUnset(periodStart(0)))
            fromRecord(periodStart(0), start);
        if (isUnset(periodEnd(0)))
            fromRecord(periodEnd(0), end);
        if (termNo().isEmpty())
            termNo() = packed(table, 11, 3);
        // The base date is taken from the period end stored in this ledger, even when the review
        // period's own end came from the customer.
        if (baseDateUnset())
            setBytesDate(reviewData().gtBunsekiApplication[0].Field5, table, end);
    });
}

bool ReadKetsuKanriDaicho(const QString &rootList, const QString &corpCode)
{
    return runLedgerStep(rootList, corpCode, kKetsuKanri, [](const LedgerTable &table) {
        ReviewDataSet &d = reviewData();
        auto &a = d.gtBunsekiApplication[0];
        // A nonzero amount already present is kept; the ledger only fills a gap.
        if (isZeroAmount(a.Depreciation[0]))
            a.Depreciation[0] = packed(table, 690, 9);
        if (isZeroAmount(a.DiscountedNotes[0]))
            a.DiscountedNotes[0] = packed(table, 328, 9);
        // Tested after the fill, so the flag marks an amount that is still zero with this ledger's
        // value taken in. Here the flags are only ever raised; ReadBunsekiShinseiDaicho later
        // writes them as 0 or 1.
        if (isZeroAmount(a.Depreciation[0]))
            d.gbytBunsekiZeroFlags[0] = 1;
        if (isZeroAmount(a.DiscountedNotes[0]))
            d.gbytBunsekiZeroFlags[21] = 1;
    });
}

bool ReadBunsekiShinseiBi(const QString &rootList, const QString &corpCode)
{
    return runLedgerStep(rootList, corpCode, kBunsekiShinseiBi, [](const LedgerTable &table) {
        review::BunsekiKikan &k = reviewData().gtBunsekiKikan[0];
        // Licence dates: (part, n) at 2 × part + n, n = 0 this application, 1 the previous one.
        for (int part = 0; part < 3; ++part) {
            setFitting(k.Field2[std::size_t(2 * part)], packed(table, 568 + 11 * part, 3));
            setFitting(k.Field2[std::size_t(2 * part + 1)], packed(table, 675 + 11 * part, 3));
        }
        // The offsets move by 107, this ledger's row length, so each i reads the next row. The
        // arrays group by part first: part 2 of i = 1 goes to index 7 and is read at 140 + 107 +
        // 22 = 269.
        for (int i = 0; i < 3; ++i) {
            const qint64 base = 107 * i;
            for (int part = 0; part < 3; ++part) {
                setFitting(k.Field3[std::size_t(3 * part + i)], packed(table, 140 + base + 11 * part, 3));
                setFitting(k.Field4[std::size_t(3 * part + i)], packed(table, 175 + base + 11 * part, 3));
            }
            k.Field5[std::size_t(i)] = trimmedText(table, 209 + base, 2);
            k.Field6[std::size_t(i)] = trimmedText(table, 211 + base, 2);
        }
    });
}

// The offsets follow the row length 213, with one item per row. Packed numbers mostly sit at byte
// 125 of a row and texts at byte 152: 551 is 2 × 213 + 125 and 578 is 2 × 213 + 152.
bool ReadBunsekiShinseiDaicho(const QString &rootList, const QString &corpCode)
{
    return runLedgerStep(rootList, corpCode, kBunsekiShinsei, [](const LedgerTable &table) {
        ReviewDataSet &d = reviewData();
        auto &a = d.gtBunsekiApplication[0];
        auto &a1 = d.gtBunsekiApplication[1];
        const qint32 version = converterSettings().glngSSSystemVersion;
        // Values outside 0 to 3 leave the target unchanged; the range is tested before the cast to
        // a byte.
        auto generalSpecial = [&](quint8 &target, qint64 offset) {
            const double value = numberOf(packed(table, offset, 3));
            if (value >= 0 && value <= 3)
                target = quint8(value);
        };
        a.PreviousApplication(0, 0) = packed(table, 338, 3);
        a.PreviousApplication(0, 1) = packed(table, 764, 3);
        a.PreviousLicenceNumber[0] = packed(table, 977, 6);
        generalSpecial(a.PreviousLicenceKind[0], 551);
        a.PreviousApplication(1, 0) = packed(table, 1616, 3);
        a.PreviousApplication(1, 1) = packed(table, 2042, 3);
        a.PreviousLicenceNumber[1] = packed(table, 2255, 6);
        generalSpecial(a.PreviousLicenceKind[1], 1829);
        if (baseDateUnset()) {
            setFitting(a.Field5[0], packed(table, 2894, 3));
            setFitting(a.Field5[1], packed(table, 3107, 3));
            setFitting(a.Field5[2], packed(table, 3320, 3));
        }
        // Only 1 and 2 are accepted. Anything else, a blank included, gives the caller's fallback,
        // which differs from field to field.
        auto flag = [&](qint64 offset, quint8 fallback) -> quint8 {
            const double value = numberOf(trimmedText(table, offset, 1));
            return value == 1 || value == 2 ? quint8(value) : fallback;
        };
        a.Field7 = flag(1158, 1);
        a.Field8[0] = flag(1584, 2);
        a.Field8[1] = flag(1797, 0);

        auto amountIfZero = [&](QString &target, qint64 offset) {
            if (isZeroAmount(target))
                target = packed(table, offset, 9);
        };
        amountIfZero(a.Depreciation[0], 3746);
        // The system version decides where the amount at 3959 belongs: below 3 the second entry of
        // application 0, from 3 on the first entry of application 1.
        if (version < 3)
            amountIfZero(a.Depreciation[1], 3959);
        else
            amountIfZero(a1.Depreciation[0], 3959);
        amountIfZero(a.DiscountedNotes[0], 4385);
        amountIfZero(a.DiscountedNotes[1], 4598);
        // Written outright once the amounts above are filled, replacing what ReadKetsuKanriDaicho
        // may have set earlier in the run.
        d.gbytBunsekiZeroFlags[0] = isZeroAmount(a.Depreciation[0]) ? 1 : 0;
        d.gbytBunsekiZeroFlags[21] = isZeroAmount(version < 3 ? a.DiscountedNotes[0] : a1.Depreciation[0]) ? 1 : 0;

        review::KeisinApplicationHeader &h = d.gtKeisinApplicationHeader[0];
        setFitting(h.Head.Field4, packed(table, 5237, 3));

        review::KeisinTradeFlags &k = d.gtKeisinApplication[0].TradeFlags;
        // From version 4 on, the fields below are written only where they are still unset; earlier
        // versions overwrite them.
        const bool onlyUnset = version >= 4;
        if (!onlyUnset || k.Field7 == 0)
            setFitting(k.Field7, packed(table, 4811, 4));
        // Field8[0] is left out of the test because 0 is a real value for it; it is rewritten
        // together with the other three.
        if (!onlyUnset || (k.Field8[1] == 0 && k.Field8[2] == 0 && k.Field8[3] == 0)) {
            // The sense is turned round: the text "1" gives 0, everything else, also a blank,
            // gives 1.
            k.Field8[0] = trimmedText(table, 152, 60) == QLatin1String("1") ? 0 : 1;
            setFitting(k.Field8[1], trimmedText(table, 365, 2));
            setFitting(k.Field8[2], trimmedText(table, 578, 2));
            setFitting(k.Field8[3], trimmedText(table, 791, 2));
        }
        if (!onlyUnset || (k.Field9.Year == 0 && k.Field9.Month == 0)) {
            setFitting(k.Field9.Year, trimmedText(table, 1217, 4));
            setFitting(k.Field9.Month, trimmedText(table, 1430, 2));
        }
        // The CR LF goes in even when both texts are empty, so after this the field no longer
        // counts as empty.
        if (!onlyUnset || k.Field10.isEmpty())
            k.Field10 = trimmedText(table, 1643, 30) + QStringLiteral("\r\n") + trimmedText(table, 2069, 30);

        const QString first = trimmedText(table, 5205, 6);
        const QString second = trimmedText(table, 5129, 60);
        // The two texts change places with the version: below 2 Field7 takes the one at 5129, from
        // 2 on the one at 5205.
        h.Head.Field7 = version < 2 ? second : first;
        h.Head.Field8 = version < 2 ? first : second;
        h.Head.Field9 = trimmedText(table, 3347, 60);
        setFitting(h.Head.Field10[0], trimmedText(table, 3560, 2));
        setFitting(h.Head.Field10[1], trimmedText(table, 3773, 2));
        setFitting(h.Head.Field10[2], trimmedText(table, 3986, 2));
        h.Head.Field11 = trimmedText(table, 4199, 60) + QStringLiteral("\r\n") + trimmedText(table, 4412, 60);
        h.Head.Field12 = trimmedText(table, 4625, 60) + QStringLiteral("\r\n") + trimmedText(table, 4838, 60);
    });
}

bool ConvertSSToKs(const QString &rootList, const QString &corpCode)
{
    // All three resets come before the statement conversion, so that nothing noted for an earlier
    // company is carried into this run.
    ClearSSTermNo();
    mdlConvertSSCommon::ClearCutLedgers();
    mdlConvertSSCommon::ClearCompanyFound();
    mdlConvertSSToZaimu::SsConversionOutcome outcome;
    bool result = mdlConvertSSToZaimu::ConvertSSToZaimu(rootList, corpCode, &outcome);
    logOutcome(outcome);
    SetReviewPeriods();
    // The ledger steps in their fixed order; every step runs whatever the earlier ones gave.
    using Step = bool (*)(const QString &, const QString &);
    // The order is part of the result. The 決 ledgers come before ReadZaimuDaicho and
    // ReadBunsekiShinseiDaicho, so their term number, base date and amounts take precedence. Of
    // the two technical-staff steps the later one wins when both find a table, as each replaces
    // every list.
    static constexpr Step kSteps[] = {
        ReadShogoCorpKind,
        ReadKetsuZaimuDaicho,
        ReadKetsuZaimuDaicho2,
        ReadKetsuZaimuDaicho3,
        ReadKetsuKanriDaicho,
        ReadZaimuDaicho,
        ReadKeishinF,
        ReadKeishinShakaisei,
        ReadShiyounin17,
        ReadShiyounin10,
        ReadKankoudaka2,
        ReadKankoMotouke,
        ReadShinGijutsuDaicho,
        ReadGijutsuDaicho,
        ReadKeirishi,
        ReadSekouDaicho28,
        ReadBunsekiShinseiDaicho,
        ReadBunsekiShinseiBi,
        ReadShogoDaicho,
    };
    // The call stands left of && on purpose: with the operands swapped, one failed step would keep
    // all later ones from running.
    for (const Step step : kSteps)
        result = step(rootList, corpCode) && result;
    // The last two derive from what the ledger steps left; the last copies review year 0.
    result = SetCompanyFromCustomer() && result;
    result = CompleteReviewYears() && result;
    return result;
}

// Must run before an SS import starts, as the import reaches ConvertSSToKs through this hook.
void installSsReviewHook()
{
    converterHooks().ConvertSSToKs = [](const QString &rootList, const QString &corpCode) {
        return ConvertSSToKs(rootList, corpCode);
    };
}

} // namespace fintrans::mdlConvertSSToKs
