/*
 * Converts a review result between its old form, with three values per trade, and the current one,
 * which spreads them over more columns. Going to the current form and back returns the same trade
 * values.
 */
#include "resultconversion.h"

#include <conversion.h>

#include <optional>

namespace review {

KeisinResult resultFromOld(const KeisinResultOld &old)
{
    KeisinResult result;
    result.Field1 = old.Field1;
    result.Field2 = old.Field2;
    result.Field3 = old.Field3;
    result.Field4 = old.Field4;
    result.Field5 = vb::Variant(old.Field5);
    result.Field6 = old.Field6;
    result.Field7 = old.Field7;
    for (int t = 0; t < 33; ++t) {
        // Each old value fills two columns: old 0 goes to 1 and 5. Columns 0 and 2 keep their
        // defaults.
        result.TradeValues(t, 1) = result.TradeValues(t, 5) = old.TradeValues(t, 0);
        result.TradeValues(t, 3) = result.TradeValues(t, 6) = old.TradeValues(t, 1);
        result.TradeValues(t, 4) = result.TradeValues(t, 7) = old.TradeValues(t, 2);
    }
    return result;
}

KeisinResultOld resultToOld(const KeisinResult &result)
{
    KeisinResultOld old;
    old.Field1 = result.Field1;
    old.Field2 = result.Field2;
    old.Field3 = result.Field3;
    old.Field4 = result.Field4;
    // A Field5 that gives no Long leaves the old record's default.
    if (const std::optional<qint32> value = vb::tryCLng(result.Field5))
        old.Field5 = *value;
    old.Field6 = result.Field6;
    old.Field7 = result.Field7;
    for (int t = 0; t < 33; ++t) {
        // Columns 5 to 7 are not consulted, so values there that differ from 1, 3 and 4 are lost.
        old.TradeValues(t, 0) = result.TradeValues(t, 1);
        old.TradeValues(t, 1) = result.TradeValues(t, 3);
        old.TradeValues(t, 2) = result.TradeValues(t, 4);
    }
    return old;
}

} // namespace review
