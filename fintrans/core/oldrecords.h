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

// Versions 7.0 and 7.1: the kind record had no telephone numbers yet.
struct KeisinKindRecord7 final
{
    std::array<quint8, 7> KindSwitch{};
    std::array<float, 32> Field2{};
    std::array<qint16, 3> Field3{};
    bool operator==(const KeisinKindRecord7 &) const = default;
};

struct KeisinApplication7 final
{
    KeisinTradeFlags TradeFlags;
    KeisinKindRecord7 Kind;
    std::array<TradePage, 8> Pages;
    Grid<vb::Variant, 33, 3> CompletedWorks;
    Grid<EraYMD, 7, 2> Dates;
    Grid<QString, 32, 5> TradeTexts;
    quint8 Field7 = 0;
    qint16 Field8 = 0;
    bool operator==(const KeisinApplication7 &) const = default;
};

// Versions 7.0 and 7.1: a technical-staff row is TechStaffEntryOld without the ten trailing
// texts; its sixth text stands where the later continuation mark stands.
struct TechStaffEntry7 final
{
    std::array<QString, 4> Texts;
    QString Text5;
    QString Text6;
    std::array<qint16, 5> QualificationCodes{};
    std::array<quint8, 2> Trades{};
    QString LastText;
    bool operator==(const TechStaffEntry7 &) const = default;
};

using TechStaffList7 = TechStaffPages<TechStaffEntry7, 20, 3>;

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

template<typename Io>
void layout(Io &io, KeisinKindRecord7 &r)
{
    io.fixedArray(r.KindSwitch);
    io.fixedArray(r.Field2);
    io.fixedArray(r.Field3);
}

template<typename Io>
void layout(Io &io, KeisinApplication7 &r)
{
    io.record(r.TradeFlags);
    io.record(r.Kind);
    io.fixedArray(r.Pages);
    io.record(r.CompletedWorks);
    io.record(r.Dates);
    io.record(r.TradeTexts);
    io.byte(r.Field7);
    io.int16(r.Field8);
}

template<typename Io>
void layout(Io &io, TechStaffEntry7 &r)
{
    io.fixedArray(r.Texts);
    io.text(r.Text5);
    io.text(r.Text6);
    io.fixedArray(r.QualificationCodes);
    io.fixedArray(r.Trades);
    io.text(r.LastText);
}

} // namespace fintrans
