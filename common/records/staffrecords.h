#pragma once

// The staff roster entry (職員名簿) in its three stored generations. The program's data files
// and the converter library's review and licence data files store the same entries, so both
// read and write them through these layouts.
//
//   StaffMember2002: data files 5 and 8.0, review files 7.x and 8.0-8.4
//   StaffMember2007: data files 8.1-9.1, review files 8.5-9.2
//   StaffMember:     the current data file, review files 9.3, the licence data file
//
// The generations share one member order: StaffMember2007 is StaffMember with 8 marks, and
// StaffMember2002 is StaffMember2007 without the three dedicated-engineer arrays.

#include <QString>

#include <array>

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

struct StaffMember2007 final
{
    QString No;
    std::array<QString, 4> Names;
    QString BirthDate;
    QString HireDate;
    std::array<qint32, 10> QualCodes{};
    QString CertNo;
    QString Sex;
    std::array<qint32, 2> TradeCodes{};
    QString Title;
    QString School;
    QString Subject;
    std::array<QString, 5> Licences;
    std::array<QString, 5> LicenceDates;
    QString Career;
    std::array<QString, 4> Experience;
    QString JobType;
    QString Note;
    std::array<QString, 8> Marks;       // engineer, dedicated, officer, management, classes 1-4
    qint16 Employment = 0;
    QString Office;
    QString Address;
    std::array<QString, 10> OtherCols;
    std::array<quint8, 31> SenninKinds{};
    std::array<quint8, 31> SenninTrades{};
    std::array<qint16, 8> SenninQuals{};
    bool operator==(const StaffMember2007 &) const = default;
};

struct StaffMember2002 final
{
    QString No;
    std::array<QString, 4> Names;
    QString BirthDate;
    QString HireDate;
    std::array<qint32, 10> QualCodes{};
    QString CertNo;
    QString Sex;
    std::array<qint32, 2> TradeCodes{};
    QString Title;
    QString School;
    QString Subject;
    std::array<QString, 5> Licences;
    std::array<QString, 5> LicenceDates;
    QString Career;
    std::array<QString, 4> Experience;
    QString JobType;
    QString Note;
    std::array<QString, 8> Marks;
    qint16 Employment = 0;
    QString Office;
    QString Address;
    std::array<QString, 10> OtherCols;
    bool operator==(const StaffMember2002 &) const = default;
};

// The members from No to OtherCols, which every generation stores first and in this order;
// only the number of marks differs.
template<typename Io, typename Member>
void staffCommonLayout(Io &io, Member &r)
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
}

template<typename Io, typename Member>
void staffSenninLayout(Io &io, Member &r)
{
    io.fixedArray(r.SenninKinds);
    io.fixedArray(r.SenninTrades);
    io.fixedArray(r.SenninQuals);
}

template<typename Io>
void layout(Io &io, StaffMember &r)
{
    staffCommonLayout(io, r);
    staffSenninLayout(io, r);
}

template<typename Io>
void layout(Io &io, StaffMember2007 &r)
{
    staffCommonLayout(io, r);
    staffSenninLayout(io, r);
}

template<typename Io>
void layout(Io &io, StaffMember2002 &r)
{
    staffCommonLayout(io, r);
}
