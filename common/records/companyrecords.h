#pragma once

// The company records of an application: the program's data file and the review data file of
// the converter library store them alike, members in the order declared here.
//
// Member names are the given ones. Each record has a layout() that common/binio runs both to
// write and to read it, so a member added here changes both directions at once.

#include <QString>

#include <array>

struct EraDate final
{
    QString Era;       // era name; empty in the dates a reset fills with numbers only
    qint16 Year = 0;   // year of the era
    quint8 Month = 0;
    quint8 Day = 0;    // 0 when only a month is meant
    bool operator==(const EraDate &) const = default;
};

struct PostalCode final
{
    QString Upper;  // 3-digit part
    QString Lower;  // 4-digit part
    bool operator==(const PostalCode &) const = default;
};

struct PhoneNumber final
{
    QString Area;
    QString Exchange;
    QString Number;
    bool operator==(const PhoneNumber &) const = default;
};

// Basic company information (基本情報).
struct CompanyInfo final
{
    QString PeriodNo;
    std::array<QString, 6> Dates;      // 0/1 current period from/to, 3 profit appropriation, 5 application date
    QString HeadName;
    std::array<QString, 2> Names;      // 0 company name, 1 main-office address after the municipality
    std::array<QString, 2> Kana;       // 0 reading of the name, 1 municipality code
    PostalCode Zip;
    std::array<QString, 3> Address;    // prefecture, line 1, line 2
    std::array<QString, 2> RepTitle;
    std::array<QString, 2> RepName;
    std::array<QString, 2> RepKana;
    QString ClerkDept;
    QString ClerkName;
    QString ClerkKana;
    PhoneNumber ClerkPhone;
    PhoneNumber ClerkFax;
    QString Addressee;
    std::array<QString, 11> Others;    // 6 the Hokkaido sub-prefecture code, 10 the style file path
    std::array<QString, 2> LicenceNo;  // 0 authority code, 1 licence year
    std::array<quint8, 2> LicenceKind{};  // 0 general, 1 special; 1 when ticked
    QString LicenceNumber;
    QString LicenceDate;
    QString Email;
    PhoneNumber Phone;
    PhoneNumber Fax;
    bool operator==(const CompanyInfo &) const = default;
};

// Fifteen fiscal periods; index 0 is the current (base) period.
struct FiscalPeriods final
{
    std::array<QString, 15> PeriodNo;
    std::array<QString, 15> StartDate;
    std::array<QString, 15> EndDate;
    std::array<QString, 15> ProfitDate;
    bool operator==(const FiscalPeriods &) const = default;
};

// Registered head-office address (登記上の所在地) and the readings of the actual address.
struct RegisteredAddress final
{
    PostalCode Zip;
    std::array<QString, 3> Address;
    QString Kana1;
    QString Kana2;
    QString Extra1;
    QString Extra2;
    QString Extra3;
    bool operator==(const RegisteredAddress &) const = default;
};

// Construction licence per trade slot (31 slots, 0-27 the statutory trades).
struct LicensedTrades final
{
    std::array<qint32, 31> Kinds{};  // 0 none, 1 general, 2 special
    std::array<QString, 31> Dates;
    bool operator==(const LicensedTrades &) const = default;
};

// The company information of data file format 4 and review file version 2.0 (and what
// format-1 lists read after a header).
struct CompanyInfo2000 final
{
    QString PeriodNo;
    std::array<QString, 4> Dates;           // 2 the application date
    QString HeadName;
    std::array<QString, 2> Names;
    std::array<QString, 2> Kana;
    std::array<QString, 2> Address;         // two address lines
    std::array<QString, 2> RepTitle;
    std::array<QString, 2> RepName;
    std::array<QString, 2> RepKana;
    QString ClerkDept;
    QString ClerkName;
    QString ClerkKana;
    PhoneNumber ClerkPhone;
    PhoneNumber ClerkFax;
    bool operator==(const CompanyInfo2000 &) const = default;
};

// The company information of data file format 5 and review file versions 5.0 and 6.0.
struct CompanyInfo2002 final
{
    QString PeriodNo;
    std::array<QString, 5> Dates;
    QString HeadName;
    std::array<QString, 2> Names;
    std::array<QString, 2> Kana;
    PostalCode Zip;
    std::array<QString, 3> Address;
    std::array<QString, 2> RepTitle;
    std::array<QString, 2> RepName;
    std::array<QString, 2> RepKana;
    QString ClerkDept;
    QString ClerkName;
    QString ClerkKana;
    PhoneNumber ClerkPhone;
    PhoneNumber ClerkFax;
    QString Addressee;
    std::array<QString, 11> Others;
    std::array<QString, 2> LicenceNo;
    std::array<quint8, 2> LicenceKind{};
    QString LicenceNumber;
    QString LicenceDate;
    QString Email;
    bool operator==(const CompanyInfo2002 &) const = default;
};

template<typename Io>
void layout(Io &io, EraDate &r)
{
    io.text(r.Era);
    io.int16(r.Year);
    io.byte(r.Month);
    io.byte(r.Day);
}

template<typename Io>
void layout(Io &io, PostalCode &r)
{
    io.text(r.Upper);
    io.text(r.Lower);
}

template<typename Io>
void layout(Io &io, PhoneNumber &r)
{
    io.text(r.Area);
    io.text(r.Exchange);
    io.text(r.Number);
}

template<typename Io>
void layout(Io &io, CompanyInfo &r)
{
    io.text(r.PeriodNo);
    io.fixedArray(r.Dates);
    io.text(r.HeadName);
    io.fixedArray(r.Names);
    io.fixedArray(r.Kana);
    io.record(r.Zip);
    io.fixedArray(r.Address);
    io.fixedArray(r.RepTitle);
    io.fixedArray(r.RepName);
    io.fixedArray(r.RepKana);
    io.text(r.ClerkDept);
    io.text(r.ClerkName);
    io.text(r.ClerkKana);
    io.record(r.ClerkPhone);
    io.record(r.ClerkFax);
    io.text(r.Addressee);
    io.fixedArray(r.Others);
    io.fixedArray(r.LicenceNo);
    io.fixedArray(r.LicenceKind);
    io.text(r.LicenceNumber);
    io.text(r.LicenceDate);
    io.text(r.Email);
    io.record(r.Phone);
    io.record(r.Fax);
}

template<typename Io>
void layout(Io &io, FiscalPeriods &r)
{
    io.fixedArray(r.PeriodNo);
    io.fixedArray(r.StartDate);
    io.fixedArray(r.EndDate);
    io.fixedArray(r.ProfitDate);
}

template<typename Io>
void layout(Io &io, RegisteredAddress &r)
{
    io.record(r.Zip);
    io.fixedArray(r.Address);
    io.text(r.Kana1);
    io.text(r.Kana2);
    io.text(r.Extra1);
    io.text(r.Extra2);
    io.text(r.Extra3);
}

template<typename Io>
void layout(Io &io, LicensedTrades &r)
{
    io.fixedArray(r.Kinds);
    io.fixedArray(r.Dates);
}

template<typename Io>
void layout(Io &io, CompanyInfo2000 &r)
{
    io.text(r.PeriodNo);
    io.fixedArray(r.Dates);
    io.text(r.HeadName);
    io.fixedArray(r.Names);
    io.fixedArray(r.Kana);
    io.fixedArray(r.Address);
    io.fixedArray(r.RepTitle);
    io.fixedArray(r.RepName);
    io.fixedArray(r.RepKana);
    io.text(r.ClerkDept);
    io.text(r.ClerkName);
    io.text(r.ClerkKana);
    io.record(r.ClerkPhone);
    io.record(r.ClerkFax);
}

template<typename Io>
void layout(Io &io, CompanyInfo2002 &r)
{
    io.text(r.PeriodNo);
    io.fixedArray(r.Dates);
    io.text(r.HeadName);
    io.fixedArray(r.Names);
    io.fixedArray(r.Kana);
    io.record(r.Zip);
    io.fixedArray(r.Address);
    io.fixedArray(r.RepTitle);
    io.fixedArray(r.RepName);
    io.fixedArray(r.RepKana);
    io.text(r.ClerkDept);
    io.text(r.ClerkName);
    io.text(r.ClerkKana);
    io.record(r.ClerkPhone);
    io.record(r.ClerkFax);
    io.text(r.Addressee);
    io.fixedArray(r.Others);
    io.fixedArray(r.LicenceNo);
    io.fixedArray(r.LicenceKind);
    io.text(r.LicenceNumber);
    io.text(r.LicenceDate);
    io.text(r.Email);
}
