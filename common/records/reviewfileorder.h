#pragma once

// The record order of the review data file (version 10.x), declared once. The converter
// library reads and writes the file through it, and the program reads the file that the
// library wrote through the same declaration, so the two cannot come to disagree.
//
// The two sides keep the records in data sets of their own. Where the sets differ (the
// program reads the company records into shadows of its own records) a specialisation of
// ReviewFileSet next to each set says where the records are.

#include <binio.h>
#include <checkedlist.h>
#include <companyrecords.h>
#include <extrarecords.h>
#include <reviewrecords.h>
#include <reviewstatements.h>

#include <QList>
#include <QString>

#include <utility>

namespace review {

// Whether `io` is a reader that only checks a file: it reads the elements of the lists one at a
// time and drops them (the lists keep their bounds), so that the check takes no second copy of
// the records.
template<typename Io>
constexpr bool dropsListElements(const Io &io)
{
    if constexpr (requires(const Io &reader) { reader.keepsListElements(); })
        return !io.keepsListElements();
    else
        return false;
}

// `count` records of a list whose count the file stores before it. Reading refuses a count
// below `least` (the list is dimensioned from it) or one that the bytes left cannot hold,
// before anything is allocated; writing refuses a list that holds fewer records than its
// count says, and writes the list where it is (one the caller shares is first made its own,
// through the checked path).
template<typename Io, typename T>
void storedList(Io &io, QList<T> &list, qint64 count, qint64 least = 0)
{
    if (!io.ok())
        return;
    if constexpr (Io::reading) {
        if (count < least || count * minimumStoredSize<T>() > io.remaining()) {
            io.fail(QStringLiteral("a count beyond the end of the file"));
            return;
        }
        if (dropsListElements(io)) {
            for (qint64 i = 0; i < count && io.ok(); ++i) {
                T scratch{};
                io.field(scratch);
            }
            return;
        }
        QList<T> read = util::sizedList<T>(count);
        for (T &value : read)
            io.field(value);
        if (io.ok())
            list = std::move(read);
    } else {
        if (list.size() < count) {
            io.fail(QStringLiteral("a list shorter than its count"));
            return;
        }
        QList<T> &written = binio::elements(io, list);
        for (qint64 i = 0; i < count; ++i)
            io.field(written[i]);
    }
}

// Whether `count` stored records of T can lie in the bytes a reader has left, the list being
// dimensioned from a count of at least `least`; the reader is stopped when not.
template<typename T, typename Io>
bool storedCountFits(Io &io, qint64 count, qint64 least = 0)
{
    if (count < least || count * minimumStoredSize<T>() > io.remaining()) {
        io.fail(QStringLiteral("a count beyond the end of the file"));
        return false;
    }
    return true;
}

// The technical-staff list of a review year behind the page count the file stores before it, in
// either direction. Every version dimensions the list's entries from that count: a count of no
// page cannot be, and a list whose own descriptor says another number of pages belongs to a
// damaged file (or would make one). `takeList` runs the list through `io` and gives the pages it
// has; `io` is stopped where the two disagree. Every reader and writer of every version, in both
// libraries and the program, holds its lists to this one rule, so that no file one of them writes
// is refused by another.
template<typename Io, typename TakeList>
void techStaffListOfCount(Io &io, qint64 pages, TakeList &&takeList)
{
    if (io.ok() && pages <= 0)
        io.fail(QStringLiteral("no technical-staff page"));
    const qint64 listed = takeList();
    if (io.ok() && listed != pages)
        io.fail(QStringLiteral("technical-staff pages differ from their count"));
}

// The staff roster, the one list of a review file that grows with the company. A codec that
// carries it through from another file (a conversion that takes the members from its source one
// at a time rather than hold them) takes it its own way; any other stores the list.
template<typename Io, typename T>
void staffRoster(Io &io, QList<T> &staff, qint64 count)
{
    if constexpr (requires { io.staffRoster(staff, count); })
        io.staffRoster(staff, count);
    else
        storedList(io, staff, count);
}

// The review results and the technical-staff list of review year `year`, which grow with the
// company as the roster does and are carried through by such a codec its own way as well.
template<typename Io, typename T>
void reviewResults(Io &io, QList<T> &results, qint64 count)
{
    if constexpr (requires { io.reviewResults(results, count); })
        io.reviewResults(results, count);
    else
        storedList(io, results, count);
}

template<typename Io>
void techStaffList(Io &io, TechStaffList &list, std::size_t year)
{
    if constexpr (requires { io.techStaffList(list, year); })
        io.techStaffList(list, year);
    else
        io.record(list);
}

// The review strings, which grow with the reviews written and are carried through the same way;
// a count below `least` is refused as storedList refuses it.
template<typename Io, typename T>
void reviewStrings(Io &io, QList<T> &strings, qint64 count, qint64 least)
{
    if constexpr (requires { io.reviewStrings(strings, count, least); })
        io.reviewStrings(strings, count, least);
    else
        storedList(io, strings, count, least);
}

// Where a data set keeps the company records, which period byte it stores and the fewest
// kept strings it accepts; each side specialises it next to its data set with the members
// companyInfo, fiscalPeriods, registeredAddress, licensedTrades and companyExtra (pointers to
// members of the set), storedPeriod(const Set &) and leastStringCount, and optionally
// techStaffPageCount.
template<typename Set>
struct ReviewFileSet;

// What a file of the layout holds besides the records every form has.
struct ReviewFileForm final
{
    bool tradeValues = true;      // the trade value block after the review texts
    bool currentResults = true;   // the review results in the current layout, else the older one
    // The older form: technical-staff pages of 20 rows, no block before the statement layout
    // types, the company records after the statement changes only with `oldExtras`, and
    // nothing after them. It holds neither trade values nor results of the older layout.
    bool old = false;
    bool oldExtras = false;
};

namespace detail {

// A set that keeps the technical-staff page count beside the lists names it in its
// ReviewFileSet as techStaffPageCount; the other sets take the count from the lists.
template<typename Members>
concept keepsTechStaffPageCount = requires { Members::techStaffPageCount; };

// The older form keeps technical-staff pages of 20 rows; in memory they are the first 20 rows
// of the current 30-row pages.
template<typename Io>
void techStaffList20(Io &io, TechStaffList &list)
{
    using TechStaffList20 = TechStaffPages<TechStaffEntry, 20, 8>;
    TechStaffList20 old;
    if constexpr (!Io::reading) {
        // The list is only read: one the caller shares is never copied (unchecked) for it.
        const TechStaffList &written = list;
        old.resize(written.pageCount());
        for (int page = 0; page < written.pageCount(); ++page)
            for (int row = 0; row < TechStaffList20::rowsPerPage; ++row)
                old.entry(page, row) = written.entry(page, row);
        old.TradeCount = list.TradeCount;
        old.ClassTotal = list.ClassTotal;
    }
    io.record(old);
    if constexpr (Io::reading) {
        if (!io.ok())
            return;
        // A reader that only checks kept the bounds alone.
        if (dropsListElements(io)) {
            list.EntryBounds = {binio::Bounds{0, old.pageCount()}, binio::Bounds{0, TechStaffList::rowsPerPage}};
            return;
        }
        TechStaffList read;
        read.resize(old.pageCount());
        for (int page = 0; page < old.pageCount(); ++page)
            for (int row = 0; row < TechStaffList20::rowsPerPage; ++row)
                read.entry(page, row) = std::move(old.entry(page, row));
        read.TradeCount = old.TradeCount;
        read.ClassTotal = old.ClassTotal;
        list = std::move(read);
    }
}

} // namespace detail

// The records in file order; one declaration for reading, writing and every pass that walks
// the records in file order.
template<typename Io, typename Set>
void reviewFileOrder(Io &io, Set &d, const ReviewFileForm &form)
{
    using Members = ReviewFileSet<Set>;
    io.record(d.gtReviewFileHeader);
    io.record(d.*Members::companyInfo);
    io.record(d.*Members::fiscalPeriods);
    io.record(d.*Members::registeredAddress);
    io.record(d.*Members::licensedTrades);

    io.int32(d.glngReviewStaffCount);
    // The staff list is dimensioned from the count: a count of 0 or less cannot be.
    if (io.ok() && d.glngReviewStaffCount <= 0)
        io.fail(QStringLiteral("no staff list"));
    staffRoster(io, d.gtReviewStaff, d.glngReviewStaffCount);

    for (std::size_t p = 0; p < d.gtHojinZaimu.size(); ++p) {
        io.record(d.gtZaimuFlags[p]);
        io.record(d.gtHojinZaimu[p]);
        io.record(d.gtKojinZaimu[p]);
        io.record(d.gtZaimuNotes[p]);
        io.record(d.gtBunsekiApplication[p]);
        io.record(d.gtBunsekiKikan[p]);
    }

    for (std::size_t y = 0; y < d.gtKeisinApplication.size(); ++y) {
        io.record(d.gtKeisinApplication[y]);
        io.record(d.gtKeisinApplicationHeader[y]);
        io.int16(d.gintKeisinTradePageCount[y]);
        // The file stores the page count before the list; the list's pages are that count.
        qint16 pages = qint16(d.gtTechStaffList[y].pageCount());
        if constexpr (!Io::reading && detail::keepsTechStaffPageCount<Members>) {
            if (io.ok() && (d.*Members::techStaffPageCount)[y] != pages)
                io.fail(QStringLiteral("technical-staff pages differ from their count"));
        }
        io.int16(pages);
        techStaffListOfCount(io, pages, [&] {
            if (form.old)
                detail::techStaffList20(io, d.gtTechStaffList[y]);
            else
                techStaffList(io, d.gtTechStaffList[y], y);
            return d.gtTechStaffList[y].pageCount();
        });
        if constexpr (Io::reading && detail::keepsTechStaffPageCount<Members>) {
            if (io.ok())
                (d.*Members::techStaffPageCount)[y] = pages;
        }
    }

    io.record(d.gtHojinBSBreakdown);
    io.record(d.gtFixedAssetRegister);
    io.record(d.gtHojinPLBreakdown);
    io.record(d.gtKojinBSBreakdown);
    io.record(d.gtKojinPLBreakdown);
    io.record(d.gtCostReportDetails);
    io.record(d.gtSgaAllocation);
    io.record(d.gtAppropriationDetails);
    io.record(d.gtKengyoCostDetails);

    for (std::size_t p = 0; p < d.gtHojinSeparateItems.size(); ++p) {
        io.record(d.gtHojinSeparateItems[p]);
        io.record(d.gtKojinSeparateItems[p]);
    }

    io.record(d.gtTaxSetting);
    io.fixedArray(d.gbytBunsekiZeroFlags);
    io.fixedArray(d.glngReviewOptions);
    io.fixedArray(d.glngIssuedShares);

    io.fixedArray(d.gtTradeTextTables);
    io.fixedArray(d.gtReviewTextEntries);
    if (!form.old && form.tradeValues)
        io.fixedArray(d.gtTradeValueTables);

    io.record(d.gtCompletedWorksInput);
    io.fixedArray(d.gbytReviewBlock260);
    // The period in hand is stored but never taken from a file.
    quint8 currentPeriod = Members::storedPeriod(d);
    io.byte(currentPeriod);
    io.byte(d.gbytZaimuUnitMode);

    io.int32(d.glngReviewStringCount);
    reviewStrings(io, d.gtReviewStrings, d.glngReviewStringCount, Members::leastStringCount);

    io.int16(d.gintKeisinResultCount);
    // The count is the highest index: the list holds count + 1 results.
    if (io.ok() && d.gintKeisinResultCount < 0)
        io.fail(QStringLiteral("a negative result count"));
    if (form.old || form.currentResults)
        reviewResults(io, d.gtKeisinResults, qint64(d.gintKeisinResultCount) + 1);
    else
        storedList(io, d.gtKeisinResultsOld, qint64(d.gintKeisinResultCount) + 1);

    if (!form.old)
        io.record(d.gtReviewBlock24);
    io.fixedArray(d.glngZaimuLayoutType);
    io.fixedArray(d.gtZaimuNotesTable);
    io.fixedArray(d.gtEquityChanges);
    if (form.old) {
        if (form.oldExtras) {
            io.record(d.*Members::companyExtra);
            io.record(d.gtReviewExtra);
        }
        return;
    }

    io.record(d.*Members::companyExtra);
    io.record(d.gtReviewExtra);
    io.record(d.gtReviewBlock400);
    io.fixedArray(d.glngZaimuCalcWay);
    io.fixedArray(d.gtOtherReviewItems);
    io.record(d.gtCompletedWorksResult);
}

} // namespace review
