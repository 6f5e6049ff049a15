// The current year of the newer SS generation: the finance ledger "消財務台帳" of KEN20 (rows of
// 245 bytes) holds statement totals, which go straight into the year's corporation statements,
// with the equity changes and notes tables of KEN19.

#include "mdlConvertSSCommon.h"
#include "mdlConvertSSToZaimu.h"
#include "ssnewerledgers.h"
#include "ssstatementfields.h"
#include "ssstatementledgers.h"

#include <ssstatementslots.h>

#include <reviewdata.h>

#include <conversion.h>
#include <vbstrings.h>

namespace fintrans::mdlConvertSSToZaimu {

namespace {

using namespace ssledger;

const QList<qint32> kFinanceRowLengths = {315, 147};
constexpr int kNameBytes = 13;
constexpr int kCurrentLiabilities = 3;
// Raised by the balance sheet reader for the separate item without a fixed name, and by the names
// reader when the ledger gives a name.
constexpr int kSeparateLiabilityFlag = 9;

// Slot `setNo` of the statements; nothing for a set number outside the periods.
review::HojinZaimu *statements(int setNo)
{
    if (setNo < 0 || setNo >= kPeriods)
        return nullptr;
    return &reviewData().gtHojinZaimu[std::size_t(setNo)];
}

// Clears first to last, then writes the cells by the target half of their key; the line half is
// not looked at. The fields' targets must lie inside the array.
template<std::size_t N>
void fill(std::array<vb::Variant, N> &amounts, int first, int last, const SsLedgerFile &file,
          std::span<const LedgerField> fields)
{
    for (int n = first; n <= last; ++n)
        amounts[std::size_t(n)] = vb::Variant(vb::Decimal());
    const auto cells = cellValues(file, fields);
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        amounts[std::size_t(it.key().first)] = vb::Variant(it.value());
}

vb::Decimal valueOf(const vb::Variant &amount)
{
    return amount.isNumber() ? amount.toDecimal() : vb::Decimal();
}

// The text before the first `word`, or the whole text without it.
QString cutBefore(const QString &text, const QString &word)
{
    // "賞与引当金" cut before "引当金" gives "賞与"; a text that starts with the word gives an empty one.
    const qsizetype at = text.indexOf(word);
    return at < 0 ? text : text.left(at);
}

} // namespace

void ReadFinanceLedgerBS(int setNo, const SsLedgerFile &file)
{
    review::HojinZaimu *zaimu = statements(setNo);
    if (!zaimu)
        return;
    fill(zaimu->BS, 0, 120, file, kFinanceBSFields);
    // An empty total takes the amount two lines below it, and the line between is emptied.
    for (const int k : {19, 22, 25, 31}) {
        if (valueOf(zaimu->BS[std::size_t(k)]).isZero()) {
            zaimu->BS[std::size_t(k + 1)] = vb::Variant(vb::Decimal());
            zaimu->BS[std::size_t(k)] = zaimu->BS[std::size_t(k + 2)];
        }
    }
    ReviewDataSet &data = reviewData();
    // The separate items and the flag are written to record 0 whatever setNo is.
    review::HojinSeparateItems &separate = data.gtHojinSeparateItems[0];
    // Runs parallel to kFinanceSeparateFields, whose size drives the loop, so a new field there
    // needs an entry here. nullptr stands for an item without a fixed name, which raises the flag
    // instead.
    static const char16_t *const kSeparateNames[] = {u"販売用資産", u"仮払金", u"未払消費税", u"仮受金", nullptr};
    for (std::size_t i = 0; i < kFinanceSeparateFields.size(); ++i) {
        const LedgerField &field = kFinanceSeparateFields[i];
        const vb::Decimal amount = amountAt(file, field.offset);
        // A zero amount leaves the item, its name and the flag as they were; nothing in this
        // function clears them.
        if (amount.isZero())
            continue;
        separate.Amount[std::size_t(field.target)][std::size_t(field.line)] = vb::Variant(amount);
        if (kSeparateNames[i])
            separate.Name[std::size_t(field.target)][std::size_t(field.line)] = QString::fromUtf16(kSeparateNames[i]);
        else
            data.gtZaimuFlags[0].Flag[kSeparateLiabilityFlag] = 1;
    }
}

void ReadFinanceLedgerPL(int setNo, const SsLedgerFile &file)
{
    review::HojinZaimu *zaimu = statements(setNo);
    if (!zaimu)
        return;
    fill(zaimu->PL, 0, 80, file, kFinancePLFields);
    // Fixed-asset sale gain (amount 53, name 58) and loss (amount 59, name 64), when not 0.
    static const struct
    {
        int name;
        const char16_t *text;
    } kSaleNames[] = {{58, u"固定資産売却益"}, {64, u"固定資産売却損"}};
    // kSaleNames is matched to kFinanceSaleFields by position: the field gives the target of the
    // amount, kSaleNames the target of the name.
    for (std::size_t i = 0; i < kFinanceSaleFields.size(); ++i) {
        const LedgerField &field = kFinanceSaleFields[i];
        const vb::Decimal amount = amountAt(file, field.offset);
        if (amount.isZero())
            continue;
        zaimu->PL[std::size_t(field.target)] = vb::Variant(amount);
        zaimu->PLName[std::size_t(kSaleNames[i].name)] = QString::fromUtf16(kSaleNames[i].text);
    }
    zaimu->PL[66] = vb::Variant(valueOf(zaimu->PL[64]) + valueOf(zaimu->PL[65]));
}

void ReadFinanceLedgerCost(int setNo, const SsLedgerFile &file)
{
    if (review::HojinZaimu *zaimu = statements(setNo))
        fill(zaimu->Cost, 0, 40, file, kFinanceCostFields);
}

// Stores four of the five names without their last word, so "別途積立金" becomes "別途"; the name of the
// separate liability is kept whole. The two equity column headings repeat names 123 and 124, so
// both places must change together.
void ReadFinanceLedgerNames(int setNo, const SsLedgerFile &file)
{
    review::HojinZaimu *zaimu = statements(setNo);
    if (!zaimu)
        return;
    ReviewDataSet &data = reviewData();
    // kFinanceNameFields in order: provision 121, separately shown liability, provision 122,
    // reserve 123, fund 124.
    QString names[5];
    for (std::size_t i = 0; i < std::size(names) && i < kFinanceNameFields.size(); ++i)
        names[i] = vb::Trim(mdlConvertSSCommon::ReadText(file, kFinanceNameFields[i].offset, kNameBytes, true));
    const QString provision = QStringLiteral("引当金");
    zaimu->BSName[121] = cutBefore(names[0], provision);
    // A blank field leaves the earlier name and flag in place.
    if (!names[1].isEmpty()) {
        data.gtHojinSeparateItems[0].Name[kCurrentLiabilities][2] = names[1];
        data.gtZaimuFlags[0].Flag[kSeparateLiabilityFlag] = 1;
    }
    zaimu->BSName[122] = cutBefore(names[2], provision);
    review::EquityChanges &equity = data.gtEquityChanges[std::size_t(setNo)];
    zaimu->BSName[123] = cutBefore(names[3], QStringLiteral("準備金"));
    equity.ColumnName[0] = zaimu->BSName[123];
    zaimu->BSName[124] = cutBefore(names[4], QStringLiteral("積立金"));
    equity.ColumnName[1] = zaimu->BSName[124];
}

// Takes one amount from the profit and loss of the same set, so ReadFinanceLedgerPL has to run
// first. The sums go from detail to total: k[12] is needed for k[10], and k[5] for k[3].
void ReadFinanceLedgerKengyo(int setNo, const SsLedgerFile &file)
{
    review::HojinZaimu *zaimu = statements(setNo);
    if (!zaimu)
        return;
    auto &k = zaimu->Extra;
    fill(k, 0, 20, file, kFinanceKengyoFields);
    k[5] = zaimu->PL[4];   // 兼業事業売上原価 is the profit and loss's
    // With k[13] = 30, k[14] = 50 and k[11] = 20, k[12] is 80 and k[10] is 60.
    k[12] = vb::Variant(valueOf(k[13]) + valueOf(k[14]));
    k[10] = vb::Variant(valueOf(k[12]) - valueOf(k[11]));
    k[3] = vb::Variant(valueOf(k[4]) + valueOf(k[5]));
}

void ReadFinanceStatementSet(int setNo, const QString &companyKind, qint16 /*taxCode*/, const QString &rootList,
                             const QString &corpCode)
{
    {
        const mdlConvertSSCommon::LedgerTable table = mdlConvertSSCommon::OpenLedgerTable(
            rootList, QStringLiteral("KEN20"), QStringLiteral("消財務台帳"), corpCode, kFinanceRowLengths);
        if (table.file.isOpen() && companyKind == kHoujin) {
            const SsLedgerFile &file = table.file;
            // The order counts for the last reader, which uses PL[4] as the profit and loss reader
            // left it.
            runGuarded([&] { ReadFinancePeriodHeader(file, setNo); });
            runGuarded([&] { ReadFinanceLedgerBS(setNo, file); });
            runGuarded([&] { ReadFinanceLedgerPL(setNo, file); });
            runGuarded([&] { ReadFinanceLedgerCost(setNo, file); });
            runGuarded([&] { ReadFinanceLedgerNames(setNo, file); });
            runGuarded([&] { ReadFinanceLedgerKengyo(setNo, file); });
        }
    }   // the finance ledger is closed here
    // Does not depend on the finance ledger: for a corporation these tables are read even when
    // that ledger did not open.
    if (companyKind == kHoujin)
        readEquityAndNotesTables(setNo, QString(), kFinanceRowLengths, rootList, corpCode);
}

// Looks at the balance sheet of set 0 and stops at the first amount that is not 0. Empty variants,
// the number 0 and a numeric text such as "0" are passed over, while a non-numeric text counts as
// an amount.
bool HasBaseStatementAmounts()
{
    for (const vb::Variant &amount : reviewData().gtHojinZaimu[0].BS) {
        if (amount.isEmpty())
            continue;
        if (amount.isNumber()) {
            if (!amount.toDecimal().isZero())
                return true;
            continue;
        }
        // A text compares with 0 only when it is numeric; any other value fails the comparison.
        if (!amount.isString() || !vb::IsNumeric(amount.toString()) || !ToDecimalOrZero(amount.toString()).toDecimal().isZero())
            return true;
    }
    return false;
}

} // namespace fintrans::mdlConvertSSToZaimu
