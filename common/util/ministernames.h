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

#include <result.h>

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace ministernames {

inline constexpr int kMinisterCount = 57;
inline constexpr int kFirstGovernor = 11;

// Where the table is kept.
QString ministerNamesPath();

// One line of the table. A line the table does not use (a comment, a line it cannot read)
// keeps its text and goes back into the file as it was.
struct NameLine final
{
    int key = 0;        // 1-57; 0 for a line kept as it is
    QDate validFrom;    // invalid: from the beginning
    QString title;
    QString name;
    QStringList rest;   // cells after the name, kept
    QString text;       // the whole line, for key 0
    bool operator==(const NameLine &) const = default;
};

QList<NameLine> readTable(const QByteArray &bytes);
QByteArray tableText(const QList<NameLine> &lines);
// The line of `key` that holds on `day`: the one with the latest valid-from date not after
// the day (a later line wins a tie, a line without date comes before any dated one); -1 for
// none.
qsizetype lineInForce(const QList<NameLine> &lines, int key, const QDate &day);
// Writes the lines to the file through a temporary file renamed over it once written; on
// failure the file stays as it was and the message says why.
Result<> saveTable(const QList<NameLine> &lines, const QString &path);

// The name of `key` on `day` (an invalid date means the system date) as the table text gives
// it; empty outside 1-57 and when the table has no name for the key.
QString nameIn(const QByteArray &table, int key, const QDate &day = QDate());

// The same from the table file; empty when the file is missing or cannot be read.
QString ministerName(int key, const QDate &day = QDate());

} // namespace ministernames
