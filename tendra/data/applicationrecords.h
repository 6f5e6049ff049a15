#pragma once

// The header of every data file and the staff roster records.

#include <companyrecords.h>
#include <date.h>

#include <QString>

#include <array>

struct FileHeader final
{
    QString Magic;
    qint16 Major = 0;
    qint16 Minor = 0;
    qint16 Revision = 0;
    qint16 Format = 0;
    qint16 SubFormat = 0;
    vb::Date Saved{};
    bool operator==(const FileHeader &) const = default;
};

// File form of the roster's user-named column titles; in memory they live in
// gstrRosterOtherNames and gstrRosterClassNames.
struct RosterCategoryNames final
{
    std::array<QString, 11> OtherNames;
    std::array<QString, 6> ClassNames;
    bool operator==(const RosterCategoryNames &) const = default;
};

// One entry of the staff roster (職員名簿).
struct StaffMember final
{
    QString No;
    std::array<QString, 4> Names;       // surname, given name, their readings
    QString BirthDate;
    QString HireDate;
    std::array<qint32, 10> QualCodes{};  // 0 none
    QString CertNo;
    QString Sex;
    std::array<qint32, 2> TradeCodes{};
    QString Title;
    QString School;
    QString Subject;
    std::array<QString, 5> Licences;
    std::array<QString, 5> LicenceDates;
    QString Career;
    std::array<QString, 4> Experience;  // from-year, from-month, to-year, to-month
    QString JobType;
    QString Note;
    std::array<QString, 16> Marks;      // "○" or empty
    qint16 Employment = 0;              // 1 full-time, 2 part-time
    QString Office;
    QString Address;
    std::array<QString, 10> OtherCols;
    std::array<quint8, 31> SenninKinds{};
    std::array<quint8, 31> SenninTrades{};
    std::array<qint16, 8> SenninQuals{};
    bool operator==(const StaffMember &) const = default;
};

template<typename Io>
void layout(Io &io, FileHeader &r)
{
    io.text(r.Magic);
    io.int16(r.Major);
    io.int16(r.Minor);
    io.int16(r.Revision);
    io.int16(r.Format);
    io.int16(r.SubFormat);
    io.date(r.Saved);
}

template<typename Io>
void layout(Io &io, RosterCategoryNames &r)
{
    io.fixedArray(r.OtherNames);
    io.fixedArray(r.ClassNames);
}

template<typename Io>
void layout(Io &io, StaffMember &r)
{
    io.text(r.No);
    io.fixedArray(r.Names);
    io.text(r.BirthDate);
    io.text(r.HireDate);
    io.fixedArray(r.QualCodes);
    io.text(r.CertNo);
    io.text(r.Sex);
    io.fixedArray(r.TradeCodes);
    io.text(r.Title);
    io.text(r.School);
    io.text(r.Subject);
    io.fixedArray(r.Licences);
    io.fixedArray(r.LicenceDates);
    io.text(r.Career);
    io.fixedArray(r.Experience);
    io.text(r.JobType);
    io.text(r.Note);
    io.fixedArray(r.Marks);
    io.int16(r.Employment);
    io.text(r.Office);
    io.text(r.Address);
    io.fixedArray(r.OtherCols);
    io.fixedArray(r.SenninKinds);
    io.fixedArray(r.SenninTrades);
    io.fixedArray(r.SenninQuals);
}
