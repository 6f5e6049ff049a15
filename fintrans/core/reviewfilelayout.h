#pragma once

// The record order of a review data file of version 10.x, declared once for the reader, the
// writer and every pass that walks the records in file order.

#include "reviewdata.h"

#include <QList>

namespace fintrans {

// `count` records of a list whose count the file stores before it. Reading refuses a count
// the bytes left cannot hold before anything is allocated; writing refuses a list that holds
// fewer records than its count says.
template<typename Io, typename T>
void storedList(Io &io, QList<T> &list, qint64 count)
{
    if (!io.ok())
        return;
    if constexpr (Io::reading) {
        const qint64 smallest = minimumStoredSize<T>();
        if (count < 0 || count * smallest > io.remaining()) {
            io.fail(QStringLiteral("a count beyond the end of the file"));
            return;
        }
        QList<T> read(count);
        for (T &value : read)
            io.field(value);
        if (io.ok())
            list = std::move(read);
    } else {
        if (list.size() < count) {
            io.fail(QStringLiteral("a list shorter than its count"));
            return;
        }
        for (qint64 i = 0; i < count; ++i)
            io.field(list[i]);
    }
}

// The file in the order of a 10.x file; one declaration for reading, writing and the
// Decimal-to-Double pass over the copy that is written.
template<typename Io>
void reviewFileLayout(Io &io, ReviewDataSet &d, bool full)
{
    io.record(d.gtReviewFileHeader);
    io.record(d.gtCompanyInfo);
    io.record(d.gtFiscalPeriods);
    io.record(d.gtRegisteredAddress);
    io.record(d.gtLicensedTrades);

    io.int32(d.glngReviewStaffCount);
    // The staff list is dimensioned from the count: a count of 0 or less cannot be, neither
    // by the old reader nor by the program that reads these files after us.
    if (io.ok() && d.glngReviewStaffCount <= 0)
        io.fail(QStringLiteral("no staff list"));
    storedList(io, d.gtReviewStaff, d.glngReviewStaffCount);

    for (int p = 0; p < kPeriods; ++p) {
        io.record(d.gtZaimuFlags[p]);
        io.record(d.gtHojinZaimu[p]);
        io.record(d.gtKojinZaimu[p]);
        io.record(d.gtZaimuNotes[p]);
        io.record(d.gtBunsekiApplication[p]);
        io.record(d.gtBunsekiKikan[p]);
    }

    for (int y = 0; y < kReviewYears; ++y) {
        io.record(d.gtKeisinApplication[y]);
        io.record(d.gtKeisinApplicationHeader[y]);
        io.int16(d.gintKeisinTradePageCount[y]);
        io.int16(d.gintTechStaffPageCount[y]);
        if (io.ok() && d.gintTechStaffPageCount[y] <= 0)
            io.fail(QStringLiteral("no technical-staff page"));
        if (!Io::reading && io.ok() && d.gtTechStaffList[y].pageCount() != d.gintTechStaffPageCount[y])
            io.fail(QStringLiteral("technical-staff pages differ from their count"));
        io.record(d.gtTechStaffList[y]);
        // The list's pages are those of the count stored before it; a descriptor that says
        // otherwise belongs to a damaged file.
        if (Io::reading && io.ok() && d.gtTechStaffList[y].pageCount() != d.gintTechStaffPageCount[y])
            io.fail(QStringLiteral("technical-staff pages differ from their count"));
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

    for (int p = 0; p < kPeriods; ++p) {
        io.record(d.gtHojinSeparateItems[p]);
        io.record(d.gtKojinSeparateItems[p]);
    }

    io.record(d.gtTaxSetting);
    io.fixedArray(d.gbytBunsekiZeroFlags);
    io.fixedArray(d.glngReviewOptions);
    io.fixedArray(d.glngIssuedShares);

    io.fixedArray(d.gtTradeTextTables);
    io.fixedArray(d.gtReviewTextEntries);
    if (full)
        io.fixedArray(d.gtTradeValueTables);

    io.record(d.gtCompletedWorksInput);
    io.fixedArray(d.gbytReviewBlock260);
    // The period in hand is stored but never taken from a file.
    quint8 currentPeriod = d.gbytCurrentPeriod;
    io.byte(currentPeriod);
    io.byte(d.gbytZaimuUnitMode);

    io.int32(d.glngReviewStringCount);
    storedList(io, d.gtReviewStrings, d.glngReviewStringCount);

    io.int16(d.gintKeisinResultCount);
    if (io.ok() && d.gintKeisinResultCount < 0)
        io.fail(QStringLiteral("a negative result count"));
    if (full)
        storedList(io, d.gtKeisinResults, qint64(d.gintKeisinResultCount) + 1);
    else
        storedList(io, d.gtKeisinResultsOld, qint64(d.gintKeisinResultCount) + 1);

    io.record(d.gtReviewBlock24);
    io.fixedArray(d.glngZaimuLayoutType);
    io.fixedArray(d.gtZaimuNotesTable);
    io.fixedArray(d.gtEquityChanges);

    io.record(d.gtCompanyExtra);
    io.record(d.gtReviewExtra);
    io.record(d.gtReviewBlock400);
    io.fixedArray(d.glngZaimuCalcWay);
    io.fixedArray(d.gtOtherReviewItems);
    io.record(d.gtCompletedWorksResult);
}

} // namespace fintrans
