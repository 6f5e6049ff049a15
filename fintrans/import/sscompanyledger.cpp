// The company ledger "商号台帳": company kind and consumption-tax treatment.

#include "mdlConvertSSCommon.h"
#include "mdlConvertSSToZaimu.h"

#include <reviewdata.h>

#include <conversion.h>
#include <decimal.h>
#include <variant.h>

namespace fintrans::mdlConvertSSToZaimu {

namespace {

constexpr qint64 kKindCodeOffset = 519;
// Both offsets count from the start of the table, not of a row: 7301 is 10 × 730 + 1, in the
// eleventh row.
constexpr qint64 kTaxCodeOffset = 7301;
constexpr qint32 kRowLength = 730;

} // namespace

// If the table does not open, both outputs keep the caller's values. Once it opens, taxCode is
// always overwritten, but companyKind changes only for codes 1 to 3.
void ReadCompanyLedger(QString &companyKind, qint16 &taxCode, const QString &rootList, const QString &corpCode)
{
    using namespace mdlConvertSSCommon;
    const LedgerTable table =
        OpenLedgerTable(rootList, QStringLiteral("KENSHOU"), QStringLiteral("商号台帳"), corpCode, {kRowLength});
    if (!table.file.isOpen())
        return;
    // Text that is no number becomes 0, which matches no kind.
    const qint64 kindCode = vb::Fix(ToDecimalOrZero(ReadPackedDecimal(table.file, kKindCodeOffset, 3)).toDecimal())
                                .toInt64();
    // Codes other than 2 and 3 leave InputMode as it was.
    taxCode = qint16(vb::Val(ReadPackedDecimal(table.file, kTaxCodeOffset, 3)));
    if (taxCode == 2)
        reviewData().gtTaxSetting.InputMode = -1;   // the books include consumption tax
    else if (taxCode == 3)
        reviewData().gtTaxSetting.InputMode = 0;
    if (kindCode == 1 || kindCode == 2)
        companyKind = kHoujin;
    else if (kindCode == 3)
        companyKind = kKojin;
}

} // namespace fintrans::mdlConvertSSToZaimu
