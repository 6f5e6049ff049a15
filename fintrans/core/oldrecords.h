#pragma once

// Records of review files before version 9 that have no place in the current data set: the
// readers of the old versions fill them, and the conversions of mdlFileIOOld carry their
// content into the current records. They are library-wide like the data set.

#include <reviewrecords.h>

#include <array>

namespace fintrans {

// The review records are shared with the application program (common/records).
using namespace review;

// Versions 8.0 to 8.5: three texts per entry.
struct ReviewTextEntryOld final
{
    std::array<QString, 3> Texts;
    bool operator==(const ReviewTextEntryOld &) const = default;
};

// Versions 8.0 to 8.3: the completed-works table with 31 entries in its five leading columns.
struct CompletedWorksTableOld final
{
    std::array<std::array<QString, 31>, 5> Columns;
    qint32 Field2 = 0;
    std::array<EraYMD, 10> Dates1;
    std::array<EraYMD, 12> Dates2;
    std::array<qint16, 4> Field5{};
    Grid<vb::Variant, 33, 3> Amounts;
    Grid<QString, 32, 5> Texts;
    bool operator==(const CompletedWorksTableOld &) const = default;
};

// Versions 8.1 to 8.4: three columns where the current register has four.
struct FixedAssetRegisterOld final
{
    std::array<QString, 31> Column1;
    std::array<QString, 31> Column2;
    std::array<QString, 31> Column3;
    bool operator==(const FixedAssetRegisterOld &) const = default;
};

// Versions 8.0 to 8.2: one trade row of two columns; later files keep four columns per row
// in three tables (TradeTextTable).
struct TradeTextRowOld final
{
    std::array<std::array<QString, 21>, 2> Column;
    bool operator==(const TradeTextRowOld &) const = default;
};

// Versions 8.1 to 8.4: start and end dates of 15 periods, read and not used further.
struct PeriodDatesOld final
{
    std::array<QString, 15> StartDate;
    std::array<QString, 15> EndDate;
    bool operator==(const PeriodDatesOld &) const = default;
};

struct OldReviewRecords final
{
    std::array<ReviewTextEntryOld, 15> gtReviewTextEntriesOld;
    CompletedWorksTableOld gtCompletedWorksOld;
    FixedAssetRegisterOld gtFixedAssetRegisterOld;
    std::array<TradeTextRowOld, 28> gtTradeTextRowsOld;
    PeriodDatesOld gtPeriodDatesOld;
    std::array<KeisinApplication7, 3> gtKeisinApplication7;
    std::array<TechStaffList7, 3> gtTechStaffList7;
    bool operator==(const OldReviewRecords &) const = default;
};

// The library-wide old records.
OldReviewRecords &oldReviewRecords();

template<typename Io>
void layout(Io &io, ReviewTextEntryOld &r)
{
    io.fixedArray(r.Texts);
}

template<typename Io>
void layout(Io &io, CompletedWorksTableOld &r)
{
    for (auto &column : r.Columns)
        io.fixedArray(column);
    io.int32(r.Field2);
    io.fixedArray(r.Dates1);
    io.fixedArray(r.Dates2);
    io.fixedArray(r.Field5);
    io.record(r.Amounts);
    io.record(r.Texts);
}

template<typename Io>
void layout(Io &io, FixedAssetRegisterOld &r)
{
    io.fixedArray(r.Column1);
    io.fixedArray(r.Column2);
    io.fixedArray(r.Column3);
}

template<typename Io>
void layout(Io &io, TradeTextRowOld &r)
{
    for (auto &column : r.Column)
        io.fixedArray(column);
}

template<typename Io>
void layout(Io &io, PeriodDatesOld &r)
{
    io.fixedArray(r.StartDate);
    io.fixedArray(r.EndDate);
}

} // namespace fintrans
