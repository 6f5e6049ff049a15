// The company ledger "商号台帳": company kind and consumption-tax treatment.

#include "mdlConvertSSCommon.h"
#include "mdlConvertSSToZaimu.h"

#include <reviewdata.h>

#include <conversion.h>
#include <decimal.h>
#include <variant.h>
#include <vbstrings.h>

namespace fintrans::mdlConvertSSToZaimu {

namespace {

constexpr qint64 kKindCodeOffset = 519;
// Offsets may reach past a single row: this one lies beyond ten rows of 730 bytes.
constexpr qint64 kTaxCodeOffset = 7301;
constexpr qint32 kRowLength = 730;
constexpr qint64 kDepreciationOffset = 690;
constexpr qint64 kDiscountedNotesOffset = 328;
constexpr int kAnalysisTextBytes = 10;

} // namespace

void ReadCompanyLedger(QString &companyKind, qint16 &taxCode, const QString &rootList, const QString &corpCode)
{
    using namespace mdlConvertSSCommon;
    const LedgerTable table =
        OpenLedgerTable(rootList, QStringLiteral("KENSHOU"), QStringLiteral("商号台帳"), corpCode, {kRowLength});
    // Both outputs keep the caller's values on this path, so they need to be set before the call.
    if (!table.file.isOpen())
        return;
    // Text that is no plain number becomes 0 and so selects no company kind; a fraction is cut off
    // before the comparison.
    const qint64 kindCode = vb::Fix(ToDecimalOrZero(ReadPackedDecimal(table.file, kKindCodeOffset, 3)).toDecimal())
                                .toInt64();
    taxCode = qint16(vb::Val(ReadPackedDecimal(table.file, kTaxCodeOffset, 3)));
    // Codes other than 2 and 3 leave the input mode already held in force.
    if (taxCode == 2)
        reviewData().gtTaxSetting.InputMode = -1;   // the books include consumption tax
    else if (taxCode == 3)
        reviewData().gtTaxSetting.InputMode = 0;
    if (kindCode == 1 || kindCode == 2)
        companyKind = kHoujin;
    else if (kindCode == 3)
        companyKind = kKojin;
}

void ReadCompanyLedgerTexts(int year, const SsLedgerFile &file)
{
    using mdlConvertSSCommon::ReadText;
    // The year indexes the applications directly, so one outside 0 to kPeriods - 1 is dropped and
    // both texts stay as they were.
    if (year < 0 || year >= kPeriods)
        return;
    BunsekiApplication &application = reviewData().gtBunsekiApplication[year];
    application.Depreciation[0] = vb::Trim(ReadText(file, kDepreciationOffset, kAnalysisTextBytes, false));
    application.DiscountedNotes[0] = vb::Trim(ReadText(file, kDiscountedNotesOffset, kAnalysisTextBytes, false));
}

} // namespace fintrans::mdlConvertSSToZaimu
