#pragma once

// What each older data file holds, record by record in file order: one image per format, each
// with the one layout that both its reader and its writer run.
//
// The lists are stored behind their counts. Reading, a count that is negative or that the
// bytes left cannot hold stops the read before anything is allocated.

#include "applicationrecords.h"
#include "formrecords.h"
#include "officerecords.h"
#include "oldrecords.h"

#include <binio.h>
#include <checkedlist.h>
#include <companyrecords.h>
#include <extrarecords.h>

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <limits>

namespace olddata {

// Size of one page block of the breakdown.
inline constexpr int kPageBlockSize = 120;
// The Long that announces the page blocks at the end of an 8.0 file.
inline constexpr qint32 kPageBlockMarker = 9999;

// Fewest bytes one record of type T takes in a file: its empty form.
template<typename T>
qint64 minimumSize()
{
    static const qint64 size = binio::write(T{}).size();
    return size;
}

// The count of `list` in a field of type Count; a list too long for it stops the writer.
template<typename Count, typename Io, typename T>
Count countOf(Io &io, const QList<T> &list)
{
    if constexpr (!Io::reading) {
        if (list.size() > std::numeric_limits<Count>::max()) {
            io.fail(QStringLiteral("A list of %1 entries is longer than its count can tell.").arg(list.size()));
            return 0;
        }
    }
    return Count(list.size());
}

// The `count` entries of a list whose count came before them.
template<typename Io, typename T>
void entries(Io &io, qint64 count, QList<T> &list)
{
    if constexpr (Io::reading) {
        if (!io.ok())
            return;
        if (count < 0 || count * minimumSize<T>() > io.remaining()) {
            io.fail(QStringLiteral("A count of %1 at byte %2 does not fit the %3 bytes left.")
                        .arg(count).arg(io.position()).arg(io.remaining()));
            return;
        }
        list = util::sizedList<T>(count);
    }
    for (T &entry : binio::elements(io, list))
        io.record(entry);
}

// `count` page blocks of 120 bytes.
template<typename Io>
void pageBlocks(Io &io, qint64 count, QList<QByteArray> &blocks)
{
    if constexpr (Io::reading) {
        if (!io.ok())
            return;
        if (count < 0 || count * kPageBlockSize > io.remaining()) {
            io.fail(QStringLiteral("%1 page blocks at byte %2 do not fit the %3 bytes left.")
                        .arg(count).arg(io.position()).arg(io.remaining()));
            return;
        }
        blocks = util::sizedList<QByteArray>(count);
    }
    for (QByteArray &block : binio::elements(io, blocks))
        io.raw(block, kPageBlockSize);
}

// Format 1 (kind 1).
struct DataFile98Image final
{
    FileHeader Header;
    ApplicationForm98 Application;
    QualifiedStaffCounts98 StaffCounts;
    std::array<DesiredWork, 10> DesiredWorks;
    OfficeList98 OfficeHead;
    QList<Office> Offices;
    JointVenture98 JointVenture;
    TradeResults98 Results;
    ChangeNotice98 Notice;
    QList<StaffMember98> Staff;             // behind a 2-byte count
    bool operator==(const DataFile98Image &) const = default;
};

// Format 4.0 and 4.1 (kinds 2 and 3).
struct DataFile2000Image final
{
    FileHeader Header;
    CompanyInfo2000 Company;
    ApplicationForm2000 Application;
    QualifiedStaffCounts98 StaffCounts;
    std::array<DesiredWork, 10> DesiredWorks;
    ::OfficeList OfficeHead;
    QList<Office> Offices;
    JointVenture98 JointVenture;
    ::TradeResults Results;
    ::ChangeNotice Notice;
    std::array<QString, 6> OtherNames;      // roster titles 0-5, raw bytes without a length
    std::array<QString, 6> ClassNames;      // 0-3 raw bytes; 4 and 5 are not stored
    QList<StaffMember2000> Staff;
    QList<WorksBreakdownPage> Pages;
    QList<SubmissionTarget> Targets;
    DocumentInfo Document;
    bool operator==(const DataFile2000Image &) const = default;
};

// Format 5.0 (kind 4).
struct DataFile2002Image final
{
    FileHeader Header;
    CompanyInfo2002 Company;
    ApplicationForm2002 Application;
    QualifiedStaffCounts2002 StaffCounts;
    std::array<DesiredWork, 10> DesiredWorks;
    ::OfficeList OfficeHead;
    QList<Office> Offices;
    JointVenture98 JointVenture;
    ::TradeResults Results;
    ::ChangeNotice Notice;
    std::array<QString, 11> OtherNames;     // 0-9 raw bytes; 10 is not stored
    std::array<QString, 6> ClassNames;      // 0-3 raw bytes; 4 and 5 are not stored
    QList<StaffMember2002> Staff;
    QList<WorksBreakdownPage> Pages;
    QList<SubmissionTarget> Targets;
    DocumentInfo Document;
    bool operator==(const DataFile2002Image &) const = default;
};

// Format 8.0 and 8.1 (kinds 5 and 6); `Sub` chooses the variant and must be set before a read.
struct DataFile2005Image final
{
    int Sub = 1;
    FileHeader Header;
    CompanyInfo Company;
    FiscalPeriods Periods;                  // 8.1 only
    RegisteredAddress Registered;
    LicensedTrades Trades;                  // 8.1 only
    RosterCategoryNames RosterNames;
    QList<StaffMember2002> Staff2002;       // 8.0
    QList<StaffMember2007> Staff2007;       // 8.1
    ApplicationForm Application;
    QualifiedStaffCounts StaffCounts;
    std::array<DesiredWork, 10> DesiredWorks;
    ::OfficeList OfficeHead;
    QList<Office> Offices;
    JointVenture98 JointVenture;
    ::TradeResults Results;
    ::ChangeNotice Notice;
    QList<WorksBreakdownPage> Pages;
    QList<QByteArray> PageBlocks;           // 8.0: empty when the file has none
    QList<SubmissionTarget> Targets;
    DocumentInfo Document;
    ParentSubsidiaryReport ParentSubsidiary;
    AttachedTable Attached;
    bool operator==(const DataFile2005Image &) const = default;
};

// Format 9.0, 9.1 and 9.2 (kinds 7 to 9); `Sub` must be set before a read.
struct DataFile2007Image final
{
    int Sub = 2;
    FileHeader Header;
    CompanyInfo Company;
    FiscalPeriods Periods;
    RegisteredAddress Registered;
    LicensedTrades Trades;
    RosterCategoryNames RosterNames;
    QList<StaffMember2007> Staff2007;       // 9.0 and 9.1
    QList<StaffMember> Staff;               // 9.2
    ApplicationForm Application;
    QualifiedStaffCounts StaffCounts;
    std::array<DesiredWork, 10> DesiredWorks;
    ::OfficeList OfficeHead;
    QList<Office> Offices;
    JointVenture98 JointVenture;
    ::TradeResults Results;
    ::ChangeNotice Notice;
    QList<WorksBreakdownPage> Pages;
    QList<QByteArray> PageBlocks;
    QList<SubmissionTarget> Targets;
    DocumentInfo Document;
    ParentSubsidiaryReport ParentSubsidiary;
    AttachedTable Attached;
    std::array<qint32, 11> SurveyApplicable{};
    CompanyExtra CompanyExtras;             // 9.1 and 9.2
    ApplicationExtra ApplicationExtras;     // 9.1 and 9.2
    bool operator==(const DataFile2007Image &) const = default;
};

template<typename Io>
void officesLayout(Io &io, OfficeList &list, QList<Office> &offices)
{
    if constexpr (!Io::reading)
        list.Count = countOf<qint16>(io, offices);
    io.record(list);
    entries(io, list.Count, offices);
}

// The submission list of the 8.1 and 9 readers, which read one entry even for a count of 0.
template<typename Io>
void targetsAtLeastOne(Io &io, QList<SubmissionTarget> &targets)
{
    qint32 count = countOf<qint32>(io, targets);
    io.int32(count);
    if constexpr (Io::reading)
        count = qMax(count, 1);
    entries(io, count, targets);
}

// The submission list of the 4, 5 and 8.0 readers: a count of 0 or less means no entry.
template<typename Io>
void targetsAsCounted(Io &io, QList<SubmissionTarget> &targets)
{
    qint32 count = countOf<qint32>(io, targets);
    io.int32(count);
    entries(io, qMax(count, 0), targets);
}

template<typename Io>
void layout(Io &io, DataFile98Image &r)
{
    io.record(r.Header);
    io.record(r.Application);
    io.record(r.StaffCounts);
    io.fixedArray(r.DesiredWorks);
    if constexpr (!Io::reading)
        r.OfficeHead.Count = countOf<qint16>(io, r.Offices);
    io.record(r.OfficeHead);
    entries(io, r.OfficeHead.Count, r.Offices);
    io.record(r.JointVenture);
    io.record(r.Results);
    io.record(r.Notice);
    qint16 staffCount = countOf<qint16>(io, r.Staff);
    io.int16(staffCount);
    entries(io, staffCount, r.Staff);
}

template<typename Io>
void layout(Io &io, DataFile2000Image &r)
{
    io.record(r.Header);
    io.record(r.Company);
    io.record(r.Application);
    io.record(r.StaffCounts);
    io.fixedArray(r.DesiredWorks);
    officesLayout(io, r.OfficeHead, r.Offices);
    io.record(r.JointVenture);
    io.record(r.Results);
    io.record(r.Notice);
    qint32 staffCount = countOf<qint32>(io, r.Staff);
    io.int32(staffCount);
    // The titles take the CP932 length of the presets the old reader filled them with:
    // "その他1" to "その他6" 7 bytes, "分類1" to "分類4" 5 bytes, titles 4 and 5 nothing.
    for (int i = 0; i < 6; ++i)
        io.fixedText(r.OtherNames[i], 7);
    for (int i = 0; i < 4; ++i)
        io.fixedText(r.ClassNames[i], 5);
    entries(io, staffCount, r.Staff);
    qint32 pageCount = countOf<qint32>(io, r.Pages);
    io.int32(pageCount);
    entries(io, pageCount, r.Pages);
    targetsAsCounted(io, r.Targets);
    io.record(r.Document);
}

template<typename Io>
void layout(Io &io, DataFile2002Image &r)
{
    io.record(r.Header);
    io.record(r.Company);
    io.record(r.Application);
    io.record(r.StaffCounts);
    io.fixedArray(r.DesiredWorks);
    officesLayout(io, r.OfficeHead, r.Offices);
    io.record(r.JointVenture);
    io.record(r.Results);
    io.record(r.Notice);
    qint32 staffCount = countOf<qint32>(io, r.Staff);
    io.int32(staffCount);
    // As in format 4, by the presets: "その他1" to "その他9" 7 bytes, "その他10" 8 bytes,
    // title 10 (preset empty) nothing; "分類1" to "分類4" 5 bytes, titles 4 and 5 nothing.
    for (int i = 0; i < 9; ++i)
        io.fixedText(r.OtherNames[i], 7);
    io.fixedText(r.OtherNames[9], 8);
    for (int i = 0; i < 4; ++i)
        io.fixedText(r.ClassNames[i], 5);
    entries(io, staffCount, r.Staff);
    qint32 pageCount = countOf<qint32>(io, r.Pages);
    io.int32(pageCount);
    entries(io, pageCount, r.Pages);
    targetsAsCounted(io, r.Targets);
    io.record(r.Document);
}

template<typename Io>
void layout(Io &io, DataFile2005Image &r)
{
    const bool sub0 = r.Sub == 0;
    io.record(r.Header);
    io.record(r.Company);
    if (!sub0)
        io.record(r.Periods);
    io.record(r.Registered);
    if (!sub0) {
        io.record(r.Trades);
        io.record(r.RosterNames);
        qint32 staffCount = countOf<qint32>(io, r.Staff2007);
        io.int32(staffCount);
        entries(io, staffCount, r.Staff2007);
    }
    io.record(r.Application);
    io.record(r.StaffCounts);
    io.fixedArray(r.DesiredWorks);
    officesLayout(io, r.OfficeHead, r.Offices);
    io.record(r.JointVenture);
    io.record(r.Results);
    io.record(r.Notice);
    if (sub0) {
        qint32 staffCount = countOf<qint32>(io, r.Staff2002);
        io.int32(staffCount);
        io.record(r.RosterNames);
        entries(io, staffCount, r.Staff2002);
    }
    qint32 pageCount = countOf<qint32>(io, r.Pages);
    io.int32(pageCount);
    entries(io, pageCount, r.Pages);
    if (!sub0) {
        pageBlocks(io, pageCount, r.PageBlocks);
        targetsAtLeastOne(io, r.Targets);
    } else {
        targetsAsCounted(io, r.Targets);
    }
    io.record(r.Document);
    io.record(r.ParentSubsidiary);
    io.record(r.Attached);
    if (!sub0)
        return;
    // 8.0 keeps the page blocks at the end behind a marker; files without them end here.
    if constexpr (Io::reading) {
        if (!io.ok() || io.atEnd())
            return;
        qint32 marker = 0;
        io.int32(marker);
        if (marker == kPageBlockMarker)
            pageBlocks(io, pageCount, r.PageBlocks);
    } else {
        qint32 marker = kPageBlockMarker;
        io.int32(marker);
        pageBlocks(io, pageCount, r.PageBlocks);
    }
}

template<typename Io>
void layout(Io &io, DataFile2007Image &r)
{
    io.record(r.Header);
    io.record(r.Company);
    io.record(r.Periods);
    io.record(r.Registered);
    io.record(r.Trades);
    io.record(r.RosterNames);
    if (r.Sub > 1) {
        qint32 staffCount = countOf<qint32>(io, r.Staff);
        io.int32(staffCount);
        entries(io, staffCount, r.Staff);
    } else {
        qint32 staffCount = countOf<qint32>(io, r.Staff2007);
        io.int32(staffCount);
        entries(io, staffCount, r.Staff2007);
    }
    io.record(r.Application);
    io.record(r.StaffCounts);
    io.fixedArray(r.DesiredWorks);
    officesLayout(io, r.OfficeHead, r.Offices);
    io.record(r.JointVenture);
    io.record(r.Results);
    io.record(r.Notice);
    qint32 pageCount = countOf<qint32>(io, r.Pages);
    io.int32(pageCount);
    entries(io, pageCount, r.Pages);
    pageBlocks(io, pageCount, r.PageBlocks);
    targetsAtLeastOne(io, r.Targets);
    io.record(r.Document);
    io.record(r.ParentSubsidiary);
    io.record(r.Attached);
    io.fixedArray(r.SurveyApplicable);
    if (r.Sub > 0) {
        io.record(r.CompanyExtras);
        io.record(r.ApplicationExtras);
    }
}

} // namespace olddata
