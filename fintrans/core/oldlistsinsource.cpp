/*
 * Turns old review lists still lying in their file into current records, one at a time. For
 * technical staff, countPersons has to run first, since both the page count and open rely on its
 * total. open then loads one list's raw rows and indexes them by page and row, and entry uses that
 * index to rebuild a person from a first row and its continuations. Results need no index and are
 * converted as they stream past.
 */
#include "oldlistsinsource.h"

#include "mdlFileIOOld.h"
#include "oldreviewreaders.h"
#include "reviewdata.h"

#include <checkedlist.h>
#include <resultconversion.h>

#include <algorithm>

namespace fintrans {

namespace {

bool continues(const TechStaffEntry7 &row)
{
    return !row.Text6.isEmpty();
}

bool continues(const TechStaffEntryOld &row)
{
    return !row.Continuation.isEmpty();
}

// One stored row of the list's layout, as the old list of later files holds it.
void readRow(binio::Reader &reader, bool rowsOf7, TechStaffEntryOld &row)
{
    if (rowsOf7) {
        TechStaffEntry7 stored;
        reader.field(stored);
        row = TechStaffRowFrom7(stored);
    } else {
        reader.field(row);
    }
}

} // namespace

int TechRowsInSource::currentPages() const
{
    constexpr qint64 perPage = TechStaffList::rowsPerPage;
    // Rounds up: 30 persons take one page and 31 take two, while an empty list still gets one.
    return int(std::max<qint64>(1, (persons + perPage - 1) / perPage));
}

bool TechRowsInSource::countPersons(QString *error)
{
    persons = 0;
    // Only a total is needed, so the file's page-fastest order does not matter here; returning
    // true keeps the pass going to the last row.
    const auto count = [this](const auto &row) {
        persons += continues(row) ? 0 : 1;
        return true;
    };
    return rowsOf7 ? binio::forEachIn<TechStaffEntry7>(rows, count, error)
                   : binio::forEachIn<TechStaffEntryOld>(rows, count, error);
}

bool TechEntriesFromSource::open(const TechRowsInSource &source, QString *error)
{
    const binio::ListInSource &rows = source.rows;
    m_currentPages = source.currentPages();
    m_bytes.clear();
    m_rowStart.clear();
    m_personStart.clear();
    // Rows read past the end of their file are empty ones, and so is every entry made of them.
    if (!rows.source)
        return true;
    const auto failed = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    m_rowsOf7 = source.rowsOf7;
    // Full pages keep every index computed below within the list, and a page count above zero
    // keeps the divisions valid.
    if (source.pages <= 0 || rows.count != qint64(source.pages) * TechStaffListOld::rowsPerPage)
        return failed(QStringLiteral("technical-staff rows that fill no page"));
    m_bytes.resize(qsizetype(rows.end - rows.start));
    if (!rows.source->readAt(rows.start, m_bytes.data(), m_bytes.size()) || !rows.source->unchanged())
        return failed(QStringLiteral("The file was changed while it was read."));

    // The file holds the rows page fastest; a person's rows follow each other row by row.
    m_rowStart = util::sizedList<qint32>(rows.count);
    QByteArray continued(qsizetype(rows.count), '\0');
    binio::Reader reader(m_bytes);
    for (qint64 e = 0; e < rows.count && reader.ok(); ++e) {
        // With 3 pages, stored row 4 is page 1, row 1, and so gets logical index 21.
        const qint64 logical = (e % source.pages) * TechStaffListOld::rowsPerPage + e / source.pages;
        m_rowStart[logical] = qint32(reader.position());
        TechStaffEntryOld row;
        readRow(reader, m_rowsOf7, row);
        continued[logical] = continues(row) ? 1 : 0;
    }
    if (!reader.ok() || !reader.atEnd())
        return failed(QStringLiteral("The list no longer ends at byte %1.").arg(rows.end));
    m_personStart = util::sizedList<qint32>(source.persons);
    qsizetype person = 0;
    for (qint64 logical = 0; logical < rows.count; ++logical) {
        // Continuation rows ahead of the first person belong to no one and are left out, as in the
        // count.
        if (continued.at(logical))
            continue;
        if (person == m_personStart.size())
            return failed(QStringLiteral("The file was changed while it was read."));
        m_personStart[person++] = qint32(logical);
    }
    if (person != m_personStart.size())
        return failed(QStringLiteral("The file was changed while it was read."));
    return true;
}

bool TechEntriesFromSource::rowAt(qint64 logical, TechStaffEntryOld &row) const
{
    // Rows vary in length, so the reader gets everything from the row's start onward and stops by
    // the layout; the bytes are borrowed from m_bytes, not copied.
    const qint32 start = m_rowStart.at(logical);
    binio::Reader reader(QByteArray::fromRawData(m_bytes.constData() + start, m_bytes.size() - start));
    readRow(reader, m_rowsOf7, row);
    return reader.ok();
}

TechStaffEntry TechEntriesFromSource::entry(qint64 index) const
{
    TechStaffEntry entry;
    // The reverse mapping for 30-row pages: with 2 pages, index 3 is page 1, row 1, which is
    // person 31.
    const qint64 person = (index % m_currentPages) * TechStaffList::rowsPerPage + index / m_currentPages;
    if (person >= m_personStart.size())
        return entry;
    // A person's rows run up to the next person's first row, or to the end of the list for the
    // last person.
    const qint64 end = person + 1 < m_personStart.size() ? m_personStart.at(person + 1) : m_rowStart.size();
    int cursor = 0;
    TechStaffEntryOld row;
    for (qint64 logical = m_personStart.at(person); logical < end; ++logical) {
        rowAt(logical, row);
        if (logical == m_personStart.at(person))
            StartTechStaffPerson(entry, row, cursor);
        else
            AddTechStaffContinuation(entry, row, cursor);
    }
    return entry;
}

bool OldListsInSource::forEachResult(const std::function<bool(KeisinResult &)> &each, QString *error) const
{
    if (!results)
        return true;
    return binio::forEachIn<KeisinResultOld>(
        *results,
        [&each](KeisinResultOld &old) {
            KeisinResult result = review::resultFromOld(old);
            return each(result);
        },
        error);
}

} // namespace fintrans
