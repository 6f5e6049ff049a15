#pragma once

// The 57 authorities that grant a construction-business licence: indexes 1-10 the regional
// bureau chiefs acting for the minister (authority code "00"), 11-57 the prefectural
// governors (index - 10 is the prefecture code, "01" to "47").
//
// The officeholders' names are read from the editable table of common/util (ministernames.h),
// which the program creates on first use with the titles and empty names (長野県 has a line
// from 2006-09-01).

#include <ministernames.h>

#include <QDate>
#include <QString>

namespace mdlMinister {

inline constexpr int kMinisterCount = ministernames::kMinisterCount;

// "北海道開発局長" ... "沖縄総合事務局長", "北海道知事" ... "沖縄県知事"; empty outside 1-57.
QString GetMinisterTitle(int index);

// The index whose title is exactly the text (no trimming, width and case count); 0 for none.
int GetMinisterIndex(const QString &title);

// "00" for 1-10, the prefecture code "01"-"47" for 11-57, empty for any other index.
QString GetMinisterCode(int index);

// The officeholder's name on `today` (an invalid date means the system date); empty outside
// 1-57 and when the table has no name for the index.
QString GetMinisterName(int index, const QDate &today = QDate());

// Where the names table is kept.
QString ministerNamesPath();

// The table as shipped: every title with an empty name, 長野県 twice.
QByteArray defaultMinisterNamesTable();

} // namespace mdlMinister
