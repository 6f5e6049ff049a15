#pragma once

// The review data file of version 10.x as the library reads and writes it: the record order
// shared with the program (common/records/reviewfileorder.h) over the library's data set.

#include "reviewdata.h"

#include <reviewfileorder.h>

namespace review {

template<>
struct ReviewFileSet<fintrans::ReviewDataSet>
{
    using Set = fintrans::ReviewDataSet;
    static constexpr auto companyInfo = &Set::gtCompanyInfo;
    static constexpr auto fiscalPeriods = &Set::gtFiscalPeriods;
    static constexpr auto registeredAddress = &Set::gtRegisteredAddress;
    static constexpr auto licensedTrades = &Set::gtLicensedTrades;
    static constexpr auto companyExtra = &Set::gtCompanyExtra;
    static quint8 storedPeriod(const Set &d) { return d.gbytCurrentPeriod; }
    // A count of 0 is read as the one empty entry every string list has.
    static constexpr qint64 leastStringCount = 0;
};

} // namespace review

namespace fintrans {

// The file in the order of a 10.x file: `full` (10.1) holds the trade value block and the
// review results in the current layout, 10.0 neither. One declaration for reading, writing and
// the Decimal-to-Double pass over the copy that is written.
template<typename Io>
void reviewFileLayout(Io &io, ReviewDataSet &d, bool full)
{
    review::ReviewFileForm form;
    form.tradeValues = full;
    form.currentResults = full;
    review::reviewFileOrder(io, d, form);
}

} // namespace fintrans
