#pragma once

// The editable table of the officeholders who grant construction-business licences, shared by
// the program and the converter libraries. Its 57 keys: 1-10 the regional bureau chiefs acting
// for the minister (1 北海道開発局長, 2 東北, 3 関東, 4 北陸, 5 中部, 6 近畿, 7 中国, 8 四国,
// 9 九州地方整備局長, 10 沖縄総合事務局長), 11-57 the prefectural governors (key - 10 is the
// prefecture code, 01 to 47).
//
// The names change with elections and appointments, so none is built in: they live in
// "ministernames.tsv" in the per-user data folder. Each line is
//   key <TAB> valid-from (yyyy-mm-dd, empty for "always") <TAB> title <TAB> name
// and a line with a valid-from date replaces the key's earlier lines from that day on.
// Lines starting with "#" are comments.

#include <QByteArray>
#include <QDate>
#include <QString>

namespace ministernames {

inline constexpr int kMinisterCount = 57;
inline constexpr int kFirstGovernor = 11;

// Where the table is kept.
QString ministerNamesPath();

// The name of `key` on `day` (an invalid date means the system date) as the table text gives
// it; empty outside 1-57 and when the table has no name for the key.
QString nameIn(const QByteArray &table, int key, const QDate &day = QDate());

// The same from the table file; empty when the file is missing or cannot be read.
QString ministerName(int key, const QDate &day = QDate());

} // namespace ministernames
