// The older statement ledger set: one business year of a company from KEN07 (the current year)
// or KEN14 (the two years before), and the readers only the older generation has.

#include "mdlConvertSSCommon.h"
#include "mdlConvertSSToZaimu.h"
#include "ssstatementfields.h"
#include "ssstatementledgers.h"

#include <ssstatementslots.h>

#include <reviewdata.h>

#include <vberror.h>
#include <vbstrings.h>


namespace fintrans::mdlConvertSSToZaimu {

namespace {

using namespace ssledger;

// Both row lengths go to OpenLedgerTable in one list, so the table is opened before the company
// kind plays any part.
constexpr int kHojinRow = 454;
constexpr int kKojinRow = 252;
constexpr int kNameBytes = 24;
constexpr int kProvisionNameBytes = 12;

struct SetLedger final
{
    const char16_t *folder;
    const char16_t *keyword;
};
// Indexed by setNo. Sets 1 and 2 share a folder and differ only in the keyword: set 2 opens KEN14
// with 決財務台帳3.
constexpr SetLedger kSetLedgers[] = {
    {u"KEN07", u"決財務台帳"}, {u"KEN14", u"決財務台帳2"}, {u"KEN14", u"決財務台帳3"}};

// ReadText returns the text as stored here, so the padding of the fixed-width field is taken off
// by vb::Trim. The count is the field width in bytes.
QString trimmedText(const SsLedgerFile &file, qint64 offset, int count)
{
    return vb::Trim(mdlConvertSSCommon::ReadText(file, offset, count, false));
}

} // namespace

// Opens the ledger of one set and runs the readers of the company's kind on it, each in a
// runGuarded call of its own. A set number outside 0 to 2, or a table that does not open, leaves
// the review data as it was. A kind that is neither kHoujin nor kKojin reads nothing, so the kind
// must be known before the call.
void ReadStatementSet(SsConversionContext &context, int setNo, const QString &companyKind, qint16 taxCode,
                      const QString &rootList, const QString &corpCode)
{
    if (setNo < 0 || setNo >= int(std::size(kSetLedgers)))
        return;
    const SetLedger &ledger = kSetLedgers[setNo];
    const mdlConvertSSCommon::LedgerTable table =
        mdlConvertSSCommon::OpenLedgerTable(rootList, QString::fromUtf16(ledger.folder),
                                            QString::fromUtf16(ledger.keyword), corpCode, {kHojinRow, kKojinRow});
    if (!table.file.isOpen())
        return;
    const SsLedgerFile &file = table.file;
    if (companyKind == kHoujin) {
        runGuarded([&] { ReadPeriodHeader(file, setNo); });
        runGuarded([&] { ReadKengyoCost(file); });
        runGuarded([&] { ReadSgaToCost(context, file); });
        runGuarded([&] { ReadCostReport(context, setNo, file); });
        runGuarded([&] { ReadHojinBS(file); });
        runGuarded([&] { ReadHojinPL(context, file); });
        runGuarded([&] { ReadAppropriationAndNotes(file); });
        runGuarded([&] { ReadFreeItemNames(setNo, file); });
        runGuarded([&] { SettleCostReport(context, setNo, taxCode); });
    } else if (companyKind == kKojin) {
        runGuarded([&] { ReadKojinBS(setNo, file); });
        runGuarded([&] { ReadKojinPL(setNo, file); });
        runGuarded([&] { ReadKojinProvisionName(setNo, file); });
        runGuarded([&] { RecalcKojinLabourLine(setNo, taxCode); });
    }
}

// Takes no set number: the amounts go to column 0 and the notes to record 0 for whichever set is
// being read, so a later call replaces what an earlier one left there.
void ReadAppropriationAndNotes(const SsLedgerFile &file)
{
    ReviewDataSet &data = reviewData();
    review::AppropriationDetails &details = data.gtAppropriationDetails;
    // Zero every line first, as kAppropriationFields need not name each one; a line without a
    // field would otherwise keep the amount of an earlier read.
    for (int entry = 0; entry < details.Amount.rows; ++entry)
        details.Amount(entry, 0) = vb::Variant(vb::Decimal());
    for (const LedgerField &field : kAppropriationFields)
        details.Amount(field.target, 0) = vb::Variant(amountAt(file, field.offset));

    // Table 1 cell (r, c) is note r + 26 × c, table 2 cell (r, c) note 78 + r + 10 × c.
    review::ZaimuNotes &notes = data.gtZaimuNotes[0];
    zaimuNote(notes, 0) = data.gtTaxSetting.InputMode != 0 ? QStringLiteral("税抜き処理方式")
                                                           : QStringLiteral("税込み処理方式");
    for (const LedgerField &field : kNoteFields) {
        const int note = field.target == 1 ? field.line : 78 + field.line;
        zaimuNote(notes, note) = trimmedText(file, field.offset, kNameBytes);
    }
    // These are row 15 of the three columns of table 1 (15, 15 + 26, 15 + 52). The loop runs after
    // the field loop so that the fixed "0" wins over any text read there.
    for (const int note : {15, 41, 67})
        zaimuNote(notes, note) = QStringLiteral("0");
}

void ReadFreeItemNames(int /*setNo*/, const SsLedgerFile &file)
{
    review::HojinZaimu &zaimu = reviewData().gtHojinZaimu[0];
    for (const LedgerField &field : kFreeNameFields) {
        const QString name = trimmedText(file, field.offset, kNameBytes);
        const std::size_t index = std::size_t(field.line);
        // Any target other than 0 and 1 lands in ApprName, so a new kind of name needs its own
        // case. The line is used as an index without a range check.
        switch (field.target) {
        case 0: zaimu.BSName[index] = name; break;
        case 1: zaimu.PLName[index] = name; break;
        default: zaimu.ApprName[index] = name; break;
        }
    }
}

void ReadKojinProvisionName(int /*setNo*/, const SsLedgerFile &file)
{
    for (const LedgerField &field : kKojinProvisionNameField)
        reviewData().gtKojinZaimu[0].BSName[std::size_t(field.line)] =
            trimmedText(file, field.offset, kProvisionNameBytes);
}

void RecalcKojinLabourLine(int /*setNo*/, qint16 taxCode)
{
    if (taxCode == 2 || taxCode == 4)
        reviewData().gtKojinPLLines.Amount[4] = amountText(SumKojinPLItem(3, 2).toDecimal());
}

} // namespace fintrans::mdlConvertSSToZaimu
