#pragma once

// The long lists of a review file that a conversion carries to the file it writes without holding
// them: the technical-staff rows of each review year, the review strings and the review results
// of an old file (the technical-staff entries and the strings of a current one) stay where they
// lie in the file read, and the writer takes them from there, each brought up to the current
// record on its way. The file must stay open until the writer is done.

#include <binio.h>

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace review {
struct KeisinResult;
struct TechStaffEntry;
struct TechStaffEntryOld;
} // namespace review

namespace fintrans {

// A technical-staff list of 20-row pages (the page the fastest index) left in its file, brought
// up to the current list of 30-row pages as ConvertTechStaffFrom7 and ConvertTechStaffFromOld do:
// every row that continues no one starts a person, its continuation rows add their codes.
struct TechRowsInSource final
{
    binio::ListInSource rows;
    int pages = 0;
    qint64 persons = 0;
    // Rows of TechStaffEntry7 (versions 7.x) or of TechStaffEntryOld (8.0 to 9.3).
    bool rowsOf7 = true;

    // The current list's pages: at least one.
    int currentPages() const;
    // Counts the persons; false, with the reason, when the file no longer gives the rows.
    bool countPersons(QString *error);
};

// Takes the entries of the current list from a TechRowsInSource in the order they are written
// (the page the fastest index). Only the rows of this one list are held while it lives, with
// where each lies, never the entries made of them.
class TechEntriesFromSource final
{
public:
    // False, with the reason, when the file no longer gives the rows it gave when it was read.
    bool open(const TechRowsInSource &source, QString *error);
    // Entry `index` of the current list in file order; an empty one past the last person.
    review::TechStaffEntry entry(qint64 index) const;

private:
    // The old row at `logical` (page * 20 + row), as the later old lists hold it.
    bool rowAt(qint64 logical, review::TechStaffEntryOld &row) const;

    QByteArray m_bytes;
    // Where each row starts in m_bytes, by page * 20 + row.
    QList<qint32> m_rowStart;
    // The first row of each person, by page * 20 + row.
    QList<qint32> m_personStart;
    int m_currentPages = 1;
    bool m_rowsOf7 = true;
};

struct OldListsInSource final
{
    std::array<std::optional<TechRowsInSource>, 3> techStaff;
    // The technical-staff entries of a current file's review years, which are written as they
    // stand (TechStaffEntry records, the page the fastest index).
    std::array<std::optional<binio::ListInSource>, 3> techEntries;
    // KeisinResultOld records.
    std::optional<binio::ListInSource> results;
    // ReviewString records, stored as the current file stores them.
    std::optional<binio::ListInSource> strings;
    QString path;

    // Hands the results, brought up to the current record, to `each` until it returns false;
    // false, with the reason, when the file no longer gives them.
    bool forEachResult(const std::function<bool(review::KeisinResult &)> &each, QString *error) const;
};

} // namespace fintrans
