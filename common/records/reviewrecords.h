#pragma once

// The company, staff and review half of the review data set. Field order is file order, as
// in reviewstatements.h. Fields whose meaning only the converters and the importing program
// know are named by their position (FieldN) and carried unchanged.
//
// The converter library writes these records and the application program reads them back
// from the review data file, so both build on this one declaration.

#include <reviewgrid.h>

#include <companyrecords.h>
#include <compacttext.h>
#include <variant.h>

#include <binio.h>
#include <checkedlist.h>

#include <QList>
#include <QString>

#include <algorithm>
#include <array>

namespace review {

using ::PhoneNumber;
using ::PostalCode;

// The leading record of a review data file: the magic text and the version.
struct ReviewFileHeader final
{
    QString Magic;
    qint16 Major = 0;
    qint16 Minor = 0;
    bool operator==(const ReviewFileHeader &) const = default;
};

template<typename Io>
void layout(Io &io, ReviewFileHeader &r)
{
    io.text(r.Magic);
    io.int16(r.Major);
    io.int16(r.Minor);
}

// A Japanese era date as the review application stores it (year of the era, month, day).
struct EraYMD final
{
    qint16 Year = 0;
    quint8 Month = 0;
    quint8 Day = 0;
    bool operator==(const EraYMD &) const = default;
};

struct TradeTextRow final
{
    std::array<std::array<QString, 21>, 4> Column;
    bool operator==(const TradeTextRow &) const = default;
};

// One page of four trade rows.
struct TradePage final
{
    std::array<qint16, 4> Code{};
    std::array<QString, 4> Name;
    bool operator==(const TradePage &) const = default;
};

struct ReviewString final
{
    QString Text;
    bool operator==(const ReviewString &) const = default;
};

struct ReviewStaffMember final
{
    QString No;
    std::array<QString, 4> Names;
    QString BirthDate;
    QString HireDate;
    std::array<qint32, 151> QualificationCodes{};
    QString CertificateNo;
    QString Sex;
    std::array<qint32, 2> TradeCodes{};
    QString Position;
    QString School;
    QString Major;
    std::array<QString, 5> LicenceNames;
    std::array<QString, 5> LicenceDates;
    QString Career;
    std::array<QString, 4> Experience;
    QString JobType;
    QString Remarks;
    std::array<QString, 16> Marks;
    qint16 EmploymentKind = 0;
    QString Office;
    QString Address;
    std::array<QString, 10> Others;
    std::array<quint8, 31> TradeFlags1{};
    std::array<quint8, 31> TradeFlags2{};
    std::array<qint16, 8> ClassCodes{};
    std::array<qint16, 31> Field26{};
    std::array<QString, 31> Field27;
    std::array<qint16, 31> Field28{};
    std::array<QString, 31> Field29;
    std::array<qint16, 31> TradeCodeSlots{};
    bool operator==(const ReviewStaffMember &) const = default;
};

// Management-status analysis application of one period.
struct BunsekiApplication final
{
    QString Field1;
    Grid<QString, 2, 2> PreviousApplication;   // (1, 0) authority code, (1, 1) era year
    std::array<quint8, 2> PreviousLicenceKind{};
    std::array<QString, 2> PreviousLicenceNumber;
    std::array<quint8, 3> Field5{};
    quint8 CompanyKind = 0;                    // 1 corporation, 2 individual
    quint8 Field7 = 0;
    std::array<quint8, 2> Field8{};
    std::array<QString, 2> Readings;
    QString TradeName;
    PhoneNumber Phone;
    QString CompanyText;
    std::array<QString, 2> Zip;
    qint32 MunicipalityCode = 0;
    QString Address;
    std::array<QString, 2> Depreciation;       // 0 single, 1 consolidated accounts
    std::array<QString, 2> DiscountedNotes;    // 0 single, 1 consolidated accounts
    Grid<qint32, 2, 5> Field18;
    bool operator==(const BunsekiApplication &) const = default;
};

// Registered analysis agency of one period.
struct BunsekiKikan final
{
    std::array<QString, 3> Field1;
    std::array<quint8, 6> Field2{};
    std::array<quint8, 9> Field3{};
    std::array<quint8, 9> Field4{};
    std::array<QString, 3> Field5;
    std::array<QString, 3> Field6;
    bool operator==(const BunsekiKikan &) const = default;
};

struct KeisinTradeFlags final
{
    std::array<quint8, 28> TradeFlag{};
    std::array<qint16, 28> Field2{};
    std::array<vb::Variant, 4> Field3;
    quint8 Field4 = 0;
    quint8 Field5 = 0;
    qint32 Field6 = 0;
    qint16 Field7 = 0;
    std::array<quint8, 4> Field8{};
    EraYMD Field9;
    QString Field10;
    bool operator==(const KeisinTradeFlags &) const = default;
};

struct KeisinKindRecord final
{
    std::array<quint8, 7> KindSwitch{};
    std::array<float, 32> Field2{};
    std::array<qint16, 3> Field3{};
    std::array<PhoneNumber, 10> Phones;
    bool operator==(const KeisinKindRecord &) const = default;
};

// Management-scale review application of one review year.
struct KeisinApplication final
{
    KeisinTradeFlags TradeFlags;
    KeisinKindRecord Kind;
    std::array<TradePage, 8> Pages;              // TradePage(1 To 8)
    Grid<vb::Variant, 33, 3> CompletedWorks;     // per trade row, three columns
    Grid<EraYMD, 7, 2> Dates;
    Grid<QString, 32, 5> TradeTexts;
    quint8 Field7 = 0;
    qint16 Field8 = 0;
    bool operator==(const KeisinApplication &) const = default;
};

// The review application of versions 2.0 to 7.1, whose kind record had no telephone numbers
// yet (version 1 kept 16 Singles in it where the later versions keep 32). The converter
// library reads it from version 7 files, the version converter from all of them.
template<int Singles>
struct KeisinKindRecordOf final
{
    std::array<quint8, 7> KindSwitch{};
    std::array<float, Singles> Field2{};
    std::array<qint16, 3> Field3{};
    bool operator==(const KeisinKindRecordOf &) const = default;
};

template<int Singles>
struct KeisinApplicationOf final
{
    KeisinTradeFlags TradeFlags;
    KeisinKindRecordOf<Singles> Kind;
    std::array<TradePage, 8> Pages;
    Grid<vb::Variant, 33, 3> CompletedWorks;
    Grid<EraYMD, 7, 2> Dates;
    Grid<QString, 32, 5> TradeTexts;
    quint8 Field7 = 0;
    qint16 Field8 = 0;
    bool operator==(const KeisinApplicationOf &) const = default;
};

using KeisinKindRecord7 = KeisinKindRecordOf<32>;
using KeisinApplication7 = KeisinApplicationOf<32>;

struct KeisinHeadRecord final
{
    std::array<qint32, 3> Field1{};
    qint32 Field2 = 0;
    std::array<QString, 3> Field3;
    qint32 Field4 = 0;
    QString MainOfficeAddress;
    qint32 Field6 = 0;
    QString Field7;
    QString Field8;
    QString Field9;
    std::array<qint32, 3> Field10{};
    QString Field11;
    QString Field12;
    bool operator==(const KeisinHeadRecord &) const = default;
};

struct KeisinApplicationHeader final
{
    KeisinHeadRecord Head;
    Grid<EraYMD, 3, 2> Dates;
    Grid<QString, 32, 4> TradeTexts;
    std::array<QString, 8> Field4;
    std::array<QString, 32> Field5;
    bool operator==(const KeisinApplicationHeader &) const = default;
};

// A list holds up to a hundred thousand of these rows in each of three review years, and nearly
// all of their texts are empty: they are compact texts, one word each.
struct TechStaffEntry final
{
    std::array<CompactText, 4> Field1;
    CompactText Field2;
    std::array<qint16, 151> QualificationCodes{};
    CompactText Field4;
    std::array<quint8, 2> Field5{};
    std::array<CompactText, 10> Field6;
    std::array<CompactText, 10> Field7;
    std::array<CompactText, 10> Field8;
    CompactText Field9;
    std::array<CompactText, 10> Field10;
    std::array<qint16, 31> Field11{};
    std::array<CompactText, 31> Field12;
    std::array<qint16, 31> Field13{};
    std::array<CompactText, 31> Field14;
    std::array<qint16, 31> Field15{};
    bool operator==(const TechStaffEntry &) const = default;
};

// A technical-staff list: pages of 30 rows (the current list) or of 20 rows (the old one).
// Entry holds (page, row) with the page index varying fastest, as the file stores it.
template<typename EntryType, int RowsPerPage, int Classes>
struct TechStaffPages final
{
    static constexpr int rowsPerPage = RowsPerPage;

    QList<EntryType> Entry;
    QList<binio::Bounds> EntryBounds;
    Grid<qint32, Classes, 28> TradeCount;   // (class, trade)
    std::array<qint32, Classes> ClassTotal{};

    int pageCount() const { return EntryBounds.isEmpty() ? 0 : EntryBounds.first().count; }
    EntryType &entry(int page, int row) { return Entry[page + pageCount() * row]; }
    const EntryType &entry(int page, int row) const { return Entry[page + pageCount() * row]; }

    // Empty pages 0 To pages - 1; what the list held before is dropped.
    void resize(int pages)
    {
        Entry = util::sizedList<EntryType>(qsizetype(pages) * RowsPerPage);
        EntryBounds = {binio::Bounds{0, pages}, binio::Bounds{0, RowsPerPage}};
    }

    // Pages 0 To pages - 1 keeping the rows of the pages that stay; added pages are fresh.
    // The page is the fastest index, so every row moves when the count changes.
    void setPageCount(int pages)
    {
        QList<EntryType> kept = util::sizedList<EntryType>(qsizetype(pages) * RowsPerPage);
        const int staying = std::min(pages, pageCount());
        for (int row = 0; row < RowsPerPage; ++row) {
            for (int page = 0; page < staying; ++page)
                kept[page + pages * row] = std::move(entry(page, row));
        }
        Entry = std::move(kept);
        EntryBounds = {binio::Bounds{0, pages}, binio::Bounds{0, RowsPerPage}};
    }

    bool operator==(const TechStaffPages &) const = default;
};

struct TechStaffEntryOld final
{
    std::array<QString, 4> Texts;
    QString Text5;
    QString Continuation;   // "+" on a row that only carries further codes of the person above
    std::array<qint16, 5> QualificationCodes{};
    std::array<quint8, 2> Trades{};
    QString Text6;
    std::array<QString, 10> Further;
    bool operator==(const TechStaffEntryOld &) const = default;
};

// A technical-staff row of versions 2.0 to 7.1: TechStaffEntryOld without the ten trailing
// texts; its sixth text stands where the later continuation mark stands.
struct TechStaffEntry7 final
{
    std::array<QString, 4> Texts;
    QString Text5;   // a date "gee/mm/dd"
    QString Text6;
    std::array<qint16, 5> QualificationCodes{};
    std::array<quint8, 2> Trades{};
    QString LastText;
    bool operator==(const TechStaffEntry7 &) const = default;
};

using TechStaffList = TechStaffPages<TechStaffEntry, 30, 8>;
using TechStaffListOld = TechStaffPages<TechStaffEntryOld, 20, 3>;
using TechStaffList7 = TechStaffPages<TechStaffEntry7, 20, 3>;

struct TradeTextTable final
{
    std::array<TradeTextRow, 28> Row;
    bool operator==(const TradeTextTable &) const = default;
};

struct ReviewTextEntry final
{
    std::array<QString, 5> Texts;
    std::array<QString, 11> Further;
    bool operator==(const ReviewTextEntry &) const = default;
};

struct TradeValueRow final
{
    std::array<vb::Variant, 5> Values1;
    std::array<vb::Variant, 5> Values2;
    std::array<QString, 5> Texts;
    std::array<vb::Variant, 11> Values3;
    std::array<qint32, 11> Numbers{};
    std::array<QString, 11> Texts2;
    bool operator==(const TradeValueRow &) const = default;
};

struct TradeValueTable final
{
    std::array<TradeValueRow, 29> Row;
    std::array<vb::Variant, 5> Values1;
    std::array<vb::Variant, 5> Values2;
    std::array<vb::Variant, 29> Values3;
    std::array<qint32, 29> Numbers{};
    std::array<QString, 29> Texts;
    bool operator==(const TradeValueTable &) const = default;
};

struct CompletedWorksTable final
{
    std::array<std::array<QString, 32>, 5> Columns;
    qint32 Field2 = 0;
    std::array<EraYMD, 10> Dates1;
    std::array<EraYMD, 12> Dates2;
    std::array<qint16, 4> Field5{};
    Grid<vb::Variant, 33, 3> Amounts;
    Grid<QString, 32, 5> Texts;
    bool operator==(const CompletedWorksTable &) const = default;
};

struct ReviewBlock24 final
{
    std::array<QString, 3> Texts;
    std::array<quint8, 12> Bytes{};
    bool operator==(const ReviewBlock24 &) const = default;
};

struct ReviewBlock400 final
{
    QString Text1;
    QString Text2;
    std::array<quint8, 264> Bytes1{};
    std::array<std::array<QString, 2>, 3> Pairs1;
    std::array<PostalCode, 2> Zips;
    std::array<std::array<QString, 2>, 4> Pairs2;
    QString Text3;
    PhoneNumber Phone;
    std::array<quint8, 40> Bytes2{};
    bool operator==(const ReviewBlock400 &) const = default;
};

struct OtherReviewItems final
{
    quint8 Field1 = 0;
    quint8 Field2 = 0;
    QString Field3;
    QString Field4;
    std::array<QString, 10> Field5;
    QString Field6;
    std::array<qint32, 10> Field7{};
    qint32 Field8 = 0;
    std::array<qint32, 11> Field9{};
    qint32 Field10 = 0;
    std::array<QString, 10> Field11;
    Grid<vb::Variant, 33, 3> Field12;
    Grid<QString, 32, 5> Field13;
    Grid<QString, 32, 5> Field14;
    std::array<vb::Variant, 51> Field15;
    bool operator==(const OtherReviewItems &) const = default;
};

// A past review result; KeisinResultOld is the layout of files up to version 10.0.
struct KeisinResult final
{
    qint16 Field1 = 0;
    QString Field2;
    qint16 Field3 = 0;
    vb::Variant Field4;
    vb::Variant Field5;   // the old record's Long, as a Long
    qint16 Field6 = 0;
    std::array<vb::Variant, 33> Field7;
    std::array<vb::Variant, 33> Field8;
    Grid<qint32, 33, 8> TradeValues;   // (trade, group)
    bool operator==(const KeisinResult &) const = default;
};

struct KeisinResultOld final
{
    qint16 Field1 = 0;
    QString Field2;
    qint16 Field3 = 0;
    vb::Variant Field4;
    qint32 Field5 = 0;
    qint16 Field6 = 0;
    std::array<vb::Variant, 33> Field7;
    Grid<qint32, 33, 3> TradeValues;
    bool operator==(const KeisinResultOld &) const = default;
};

// Period data of older review files (versions 7.0 to 8.4).
struct KyokaBasicInfo final
{
    std::array<QString, 2> PeriodNumbers;
    std::array<QString, 3> FirstPeriodDates;    // start, end, appropriation
    std::array<QString, 3> SecondPeriodDates;
    std::array<QString, 11> Texts;
    std::array<qint32, 11> Numbers{};
    std::array<vb::Variant, 11> Values;
    bool operator==(const KyokaBasicInfo &) const = default;
};

template<typename Io>
void layout(Io &io, EraYMD &r)
{
    io.int16(r.Year);
    io.byte(r.Month);
    io.byte(r.Day);
}

template<typename Io>
void layout(Io &io, TradeTextRow &r)
{
    for (auto &column : r.Column)
        io.fixedArray(column);
}

template<typename Io>
void layout(Io &io, TradePage &r)
{
    io.fixedArray(r.Code);
    io.fixedArray(r.Name);
}

template<typename Io>
void layout(Io &io, ReviewString &r)
{
    io.text(r.Text);
}

template<typename Io>
void layout(Io &io, ReviewStaffMember &r)
{
    io.text(r.No);
    io.fixedArray(r.Names);
    io.text(r.BirthDate);
    io.text(r.HireDate);
    io.fixedArray(r.QualificationCodes);
    io.text(r.CertificateNo);
    io.text(r.Sex);
    io.fixedArray(r.TradeCodes);
    io.text(r.Position);
    io.text(r.School);
    io.text(r.Major);
    io.fixedArray(r.LicenceNames);
    io.fixedArray(r.LicenceDates);
    io.text(r.Career);
    io.fixedArray(r.Experience);
    io.text(r.JobType);
    io.text(r.Remarks);
    io.fixedArray(r.Marks);
    io.int16(r.EmploymentKind);
    io.text(r.Office);
    io.text(r.Address);
    io.fixedArray(r.Others);
    io.fixedArray(r.TradeFlags1);
    io.fixedArray(r.TradeFlags2);
    io.fixedArray(r.ClassCodes);
    io.fixedArray(r.Field26);
    io.fixedArray(r.Field27);
    io.fixedArray(r.Field28);
    io.fixedArray(r.Field29);
    io.fixedArray(r.TradeCodeSlots);
}

template<typename Io>
void layout(Io &io, BunsekiApplication &r)
{
    io.text(r.Field1);
    io.record(r.PreviousApplication);
    io.fixedArray(r.PreviousLicenceKind);
    io.fixedArray(r.PreviousLicenceNumber);
    io.fixedArray(r.Field5);
    io.byte(r.CompanyKind);
    io.byte(r.Field7);
    io.fixedArray(r.Field8);
    io.fixedArray(r.Readings);
    io.text(r.TradeName);
    io.record(r.Phone);
    io.text(r.CompanyText);
    io.fixedArray(r.Zip);
    io.int32(r.MunicipalityCode);
    io.text(r.Address);
    io.fixedArray(r.Depreciation);
    io.fixedArray(r.DiscountedNotes);
    io.record(r.Field18);
}

template<typename Io>
void layout(Io &io, BunsekiKikan &r)
{
    io.fixedArray(r.Field1);
    io.fixedArray(r.Field2);
    io.fixedArray(r.Field3);
    io.fixedArray(r.Field4);
    io.fixedArray(r.Field5);
    io.fixedArray(r.Field6);
}

template<typename Io>
void layout(Io &io, KeisinTradeFlags &r)
{
    io.fixedArray(r.TradeFlag);
    io.fixedArray(r.Field2);
    io.fixedArray(r.Field3);
    io.byte(r.Field4);
    io.byte(r.Field5);
    io.int32(r.Field6);
    io.int16(r.Field7);
    io.fixedArray(r.Field8);
    io.record(r.Field9);
    io.text(r.Field10);
}

template<typename Io>
void layout(Io &io, KeisinKindRecord &r)
{
    io.fixedArray(r.KindSwitch);
    io.fixedArray(r.Field2);
    io.fixedArray(r.Field3);
    io.fixedArray(r.Phones);
}

template<typename Io>
void layout(Io &io, KeisinApplication &r)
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

template<typename Io, int Singles>
void layout(Io &io, KeisinKindRecordOf<Singles> &r)
{
    io.fixedArray(r.KindSwitch);
    io.fixedArray(r.Field2);
    io.fixedArray(r.Field3);
}

template<typename Io, int Singles>
void layout(Io &io, KeisinApplicationOf<Singles> &r)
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
void layout(Io &io, KeisinHeadRecord &r)
{
    io.fixedArray(r.Field1);
    io.int32(r.Field2);
    io.fixedArray(r.Field3);
    io.int32(r.Field4);
    io.text(r.MainOfficeAddress);
    io.int32(r.Field6);
    io.text(r.Field7);
    io.text(r.Field8);
    io.text(r.Field9);
    io.fixedArray(r.Field10);
    io.text(r.Field11);
    io.text(r.Field12);
}

template<typename Io>
void layout(Io &io, KeisinApplicationHeader &r)
{
    io.record(r.Head);
    io.record(r.Dates);
    io.record(r.TradeTexts);
    io.fixedArray(r.Field4);
    io.fixedArray(r.Field5);
}

template<typename Io>
void layout(Io &io, TechStaffEntry &r)
{
    io.fixedArray(r.Field1);
    io.field(r.Field2);
    io.fixedArray(r.QualificationCodes);
    io.field(r.Field4);
    io.fixedArray(r.Field5);
    io.fixedArray(r.Field6);
    io.fixedArray(r.Field7);
    io.fixedArray(r.Field8);
    io.field(r.Field9);
    io.fixedArray(r.Field10);
    io.fixedArray(r.Field11);
    io.fixedArray(r.Field12);
    io.fixedArray(r.Field13);
    io.fixedArray(r.Field14);
    io.fixedArray(r.Field15);
}

template<typename Io>
void layout(Io &io, TechStaffEntryOld &r)
{
    io.fixedArray(r.Texts);
    io.text(r.Text5);
    io.text(r.Continuation);
    io.fixedArray(r.QualificationCodes);
    io.fixedArray(r.Trades);
    io.text(r.Text6);
    io.fixedArray(r.Further);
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

// The fewest bytes a value without dynamic arrays takes in a file: all texts empty and all
// Variants Empty. Used to reject an element count that the bytes left cannot hold.
template<typename T>
int minimumStoredSize()
{
    static const int size = [] {
        binio::Writer writer;
        T value{};
        writer.field(value);
        return int(writer.bytes().size());
    }();
    return size;
}

// The entry array is stored with its bounds descriptor; a list whose second dimension is not
// the page's row count is not a list of this kind.
template<typename Io, typename EntryType, int RowsPerPage, int Classes>
void layout(Io &io, TechStaffPages<EntryType, RowsPerPage, Classes> &r)
{
    const auto element = [](auto &elementIo, EntryType &entry) { elementIo.record(entry); };
    if constexpr (Io::reading) {
        io.dynamicArray(r.Entry, r.EntryBounds, element, minimumStoredSize<EntryType>());
        if (io.ok() && (r.EntryBounds.size() != 2 || r.EntryBounds.at(1).count != RowsPerPage))
            io.fail(QStringLiteral("unexpected shape of the technical-staff list"));
    } else {
        io.dynamicArray(r.Entry, r.EntryBounds, element);
    }
    io.record(r.TradeCount);
    io.fixedArray(r.ClassTotal);
}

template<typename Io>
void layout(Io &io, TradeTextTable &r)
{
    io.fixedArray(r.Row);
}

template<typename Io>
void layout(Io &io, ReviewTextEntry &r)
{
    io.fixedArray(r.Texts);
    io.fixedArray(r.Further);
}

template<typename Io>
void layout(Io &io, TradeValueRow &r)
{
    io.fixedArray(r.Values1);
    io.fixedArray(r.Values2);
    io.fixedArray(r.Texts);
    io.fixedArray(r.Values3);
    io.fixedArray(r.Numbers);
    io.fixedArray(r.Texts2);
}

template<typename Io>
void layout(Io &io, TradeValueTable &r)
{
    io.fixedArray(r.Row);
    io.fixedArray(r.Values1);
    io.fixedArray(r.Values2);
    io.fixedArray(r.Values3);
    io.fixedArray(r.Numbers);
    io.fixedArray(r.Texts);
}

template<typename Io>
void layout(Io &io, CompletedWorksTable &r)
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
void layout(Io &io, ReviewBlock24 &r)
{
    io.fixedArray(r.Texts);
    io.fixedArray(r.Bytes);
}

template<typename Io>
void layout(Io &io, ReviewBlock400 &r)
{
    io.text(r.Text1);
    io.text(r.Text2);
    io.fixedArray(r.Bytes1);
    for (auto &pair : r.Pairs1)
        io.fixedArray(pair);
    io.fixedArray(r.Zips);
    for (auto &pair : r.Pairs2)
        io.fixedArray(pair);
    io.text(r.Text3);
    io.record(r.Phone);
    io.fixedArray(r.Bytes2);
}

template<typename Io>
void layout(Io &io, OtherReviewItems &r)
{
    io.byte(r.Field1);
    io.byte(r.Field2);
    io.text(r.Field3);
    io.text(r.Field4);
    io.fixedArray(r.Field5);
    io.text(r.Field6);
    io.fixedArray(r.Field7);
    io.int32(r.Field8);
    io.fixedArray(r.Field9);
    io.int32(r.Field10);
    io.fixedArray(r.Field11);
    io.record(r.Field12);
    io.record(r.Field13);
    io.record(r.Field14);
    io.fixedArray(r.Field15);
}

template<typename Io>
void layout(Io &io, KeisinResult &r)
{
    io.int16(r.Field1);
    io.text(r.Field2);
    io.int16(r.Field3);
    io.variant(r.Field4);
    io.variant(r.Field5);
    io.int16(r.Field6);
    io.fixedArray(r.Field7);
    io.fixedArray(r.Field8);
    io.record(r.TradeValues);
}

template<typename Io>
void layout(Io &io, KeisinResultOld &r)
{
    io.int16(r.Field1);
    io.text(r.Field2);
    io.int16(r.Field3);
    io.variant(r.Field4);
    io.int32(r.Field5);
    io.int16(r.Field6);
    io.fixedArray(r.Field7);
    io.record(r.TradeValues);
}

template<typename Io>
void layout(Io &io, KyokaBasicInfo &r)
{
    io.fixedArray(r.PeriodNumbers);
    io.fixedArray(r.FirstPeriodDates);
    io.fixedArray(r.SecondPeriodDates);
    io.fixedArray(r.Texts);
    io.fixedArray(r.Numbers);
    io.fixedArray(r.Values);
}

} // namespace review
