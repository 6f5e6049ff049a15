/*
 * Holds plain value records and, for each, a layout function that hands its members one by one to
 * an Io object. Because the records are passed by non-const reference, the same member list can
 * serve an Io that fills them and one that reads them out. Nested records and Array2 members go
 * through io.record, std::array members through io.fixedArray. The sequence of calls is the order
 * in which Io meets the data, so moving or retyping a member changes that order. Equality is
 * memberwise throughout, floating-point values included.
 */
#pragma once

// Records of the application form (様式1) and of the surveys filed with it.

#include "array2.h"

#include <companyrecords.h>

#include <QString>

#include <array>

// The application (一般競争（指名競争）参加資格審査申請書).
struct ApplicationForm final
{
    // All false in a fresh record, so a flag has to be set before the record meets this rule.
    std::array<bool, 3> Kind{};            // new, renewal, not stated; exactly one true
    EraDate CoopDate;
    QString CoopNo;
    std::array<QString, 3> LicenceNo;
    std::array<QString, 2> Years;
    QString Office;
    EraDate ApplyDate;
    QString OfficeTitle;
    PostalCode Zip;
    std::array<QString, 2> Address;        // 0 reading, 1 address
    std::array<QString, 2> CorpName;       // 0 reading, 1 trade name
    QString RepTitle;
    std::array<QString, 2> RepName;
    std::array<QString, 2> ClerkName;
    PhoneNumber ClerkPhone;
    QString Extension;
    PhoneNumber HeadPhone;
    PhoneNumber HeadFax;
    QString Email;
    QString CardNo;
    PostalCode AgentZip;
    QString AgentAddress;
    QString AgentName;
    PhoneNumber AgentPhone;
    std::array<bool, 3> Foreign{};
    std::array<QString, 6> ForeignTexts;
    QString BusinessYears;
    QString TotalStaff;
    std::array<QString, 11> OtherValues;
    std::array<QString, 11> OtherNames;
    // The base period itself runs from entry 1 to entry 3, not between neighbouring entries.
    std::array<EraDate, 4> BasePeriods;    // 0/2 period before the base period from/to, 1/3 base period from/to
    std::array<QString, 22> Bureaus;
    // Counting rows from 1, row n has its number at n-1 and its name at n+29: row 5 uses entries 4
    // and 34, row 30 entries 29 and 59.
    std::array<QString, 60> WorkTypes;     // 0-29 row numbers, 30-58 names of rows 1-29, 59 name of row 30
    std::array<QString, 90> Amounts;       // three columns of 30 rows
    // The second index runs to 22 so that bureau numbers are used as they are; column 0 is not a
    // bureau. RowCounts and BureauCounts have the same extents, 29 and 23. A comparison with 1
    // would miss a wish.
    Array2<qint16, 29, 23> Wishes;         // (work-type row, bureau 1-22), -1 when wished
    std::array<qint16, 29> RowCounts{};
    std::array<qint16, 23> BureauCounts{};
    std::array<QString, 6> Ratios;
    bool operator==(const ApplicationForm &) const = default;
};

struct QualificationCountRow final
{
    QString Name;
    float Count = 0;
    bool Checked = false;
    bool operator==(const QualificationCountRow &) const = default;
};

// The qualified technical staff breakdown (有資格技術職員内訳).
struct QualifiedStaffCounts final
{
    float Holders = 0;
    std::array<QualificationCountRow, 4> GroupA;
    float TotalA = 0;
    std::array<QualificationCountRow, 16> GroupB;
    // There are 6 entries here for the 16 rows of GroupB, and 29 in TotalsG for the 59 rows of
    // GroupG, so a row index must not be used on them.
    std::array<float, 6> SubtotalsB{};
    // Older data has three rows here; conversion from it leaves entry 3 as it was.
    std::array<QualificationCountRow, 4> GroupC;
    float TotalC = 0;
    // The first two entries are in the opposite order to the older forms, and conversion from
    // those swaps them.
    std::array<QualificationCountRow, 14> GroupD;
    float TotalD = 0;
    std::array<QualificationCountRow, 3> GroupE;
    float TotalE = 0;
    std::array<QualificationCountRow, 2> GroupF;
    float TotalF = 0;
    std::array<QualificationCountRow, 59> GroupG;
    std::array<float, 29> TotalsG{};
    std::array<QualificationCountRow, 4> GroupH;
    std::array<float, 2> TotalsH{};        // 0 grand total, 1 actual persons
    std::array<QualificationCountRow, 13> GroupI;
    bool operator==(const QualifiedStaffCounts &) const = default;
};

// One bureau row of the desired-work table: 40 work cells in ten column groups.
struct DesiredWork final
{
    // The group sizes 8, 2, 2, 2, 4, 6, 2, 7, 4 and 3 add up to the 40 cells; resizing one group
    // shifts the cells after it in the layout.
    std::array<QString, 8> Codes1;
    std::array<QString, 2> Codes2;
    std::array<QString, 2> Codes3;
    std::array<QString, 2> Codes4;
    std::array<QString, 4> Codes5;
    std::array<QString, 6> Codes6;
    std::array<QString, 2> Codes7;
    std::array<QString, 7> Codes8;
    std::array<QString, 4> Codes9;
    std::array<QString, 3> Codes10;
    bool operator==(const DesiredWork &) const = default;
};

// One page of the divided-works breakdown (工事分割内訳表).
struct WorksBreakdownPage final
{
    std::array<QString, 14> Names;
    Array2<double, 29, 15> Amounts;  // (row, column); column 14 kept beside the work types
    bool operator==(const WorksBreakdownPage &) const = default;
};

// One receiver on the submission list.
struct SubmissionTarget final
{
    bool Print = false;
    QString Organisation;
    QString Title;
    bool operator==(const SubmissionTarget &) const = default;
};

// The transitional-measures business survey (業態調書（経過措置）).
struct TransitionalMeasures final
{
    // Held as a 32-bit number like the checks below, not as bool; the layout passes 1 + 11 x 10 =
    // 111 such numbers.
    qint32 Wanted = 0;
    std::array<qint32, 10> Checks1{};
    std::array<qint32, 10> Checks2{};
    std::array<qint32, 10> Checks3{};
    std::array<qint32, 10> Checks4{};
    std::array<qint32, 10> Checks5{};
    std::array<qint32, 10> Checks6{};
    std::array<qint32, 10> Checks7{};
    std::array<qint32, 10> Checks8{};
    std::array<qint32, 10> Checks9{};
    std::array<qint32, 10> Checks10{};
    std::array<qint32, 10> Checks11{};
    bool operator==(const TransitionalMeasures &) const = default;
};

// Follows the declaration order of the struct from Kind to Ratios. The two lists are kept in step
// by hand: a member missing here still compiles, but never reaches Io.
template<typename Io>
void layout(Io &io, ApplicationForm &r)
{
    io.fixedArray(r.Kind);
    io.record(r.CoopDate);
    io.text(r.CoopNo);
    io.fixedArray(r.LicenceNo);
    io.fixedArray(r.Years);
    io.text(r.Office);
    io.record(r.ApplyDate);
    io.text(r.OfficeTitle);
    io.record(r.Zip);
    io.fixedArray(r.Address);
    io.fixedArray(r.CorpName);
    io.text(r.RepTitle);
    io.fixedArray(r.RepName);
    io.fixedArray(r.ClerkName);
    io.record(r.ClerkPhone);
    io.text(r.Extension);
    io.record(r.HeadPhone);
    io.record(r.HeadFax);
    io.text(r.Email);
    io.text(r.CardNo);
    io.record(r.AgentZip);
    io.text(r.AgentAddress);
    io.text(r.AgentName);
    io.record(r.AgentPhone);
    io.fixedArray(r.Foreign);
    io.fixedArray(r.ForeignTexts);
    io.text(r.BusinessYears);
    io.text(r.TotalStaff);
    io.fixedArray(r.OtherValues);
    io.fixedArray(r.OtherNames);
    io.fixedArray(r.BasePeriods);
    io.fixedArray(r.Bureaus);
    io.fixedArray(r.WorkTypes);
    io.fixedArray(r.Amounts);
    io.record(r.Wishes);
    io.fixedArray(r.RowCounts);
    io.fixedArray(r.BureauCounts);
    io.fixedArray(r.Ratios);
}

template<typename Io>
void layout(Io &io, QualificationCountRow &r)
{
    io.text(r.Name);
    // single is the call for float members and real the one for double, so a changed member type
    // needs the other call.
    io.single(r.Count);
    io.boolean(r.Checked);
}

template<typename Io>
void layout(Io &io, QualifiedStaffCounts &r)
{
    io.single(r.Holders);
    io.fixedArray(r.GroupA);
    io.single(r.TotalA);
    io.fixedArray(r.GroupB);
    io.fixedArray(r.SubtotalsB);
    io.fixedArray(r.GroupC);
    io.single(r.TotalC);
    io.fixedArray(r.GroupD);
    io.single(r.TotalD);
    io.fixedArray(r.GroupE);
    io.single(r.TotalE);
    io.fixedArray(r.GroupF);
    io.single(r.TotalF);
    io.fixedArray(r.GroupG);
    io.fixedArray(r.TotalsG);
    io.fixedArray(r.GroupH);
    io.fixedArray(r.TotalsH);
    io.fixedArray(r.GroupI);
}

template<typename Io>
void layout(Io &io, DesiredWork &r)
{
    io.fixedArray(r.Codes1);
    io.fixedArray(r.Codes2);
    io.fixedArray(r.Codes3);
    io.fixedArray(r.Codes4);
    io.fixedArray(r.Codes5);
    io.fixedArray(r.Codes6);
    io.fixedArray(r.Codes7);
    io.fixedArray(r.Codes8);
    io.fixedArray(r.Codes9);
    io.fixedArray(r.Codes10);
}

template<typename Io>
void layout(Io &io, WorksBreakdownPage &r)
{
    io.fixedArray(r.Names);
    io.record(r.Amounts);
}

template<typename Io>
void layout(Io &io, SubmissionTarget &r)
{
    io.boolean(r.Print);
    io.text(r.Organisation);
    io.text(r.Title);
}

template<typename Io>
void layout(Io &io, TransitionalMeasures &r)
{
    io.int32(r.Wanted);
    io.fixedArray(r.Checks1);
    io.fixedArray(r.Checks2);
    io.fixedArray(r.Checks3);
    io.fixedArray(r.Checks4);
    io.fixedArray(r.Checks5);
    io.fixedArray(r.Checks6);
    io.fixedArray(r.Checks7);
    io.fixedArray(r.Checks8);
    io.fixedArray(r.Checks9);
    io.fixedArray(r.Checks10);
    io.fixedArray(r.Checks11);
}
