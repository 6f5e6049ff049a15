#pragma once

// The record generations of the older data files (kinds 1 to 9). A reader fills the
// generation its file holds and the conversions (oldconversions.h, staffconversion.h) carry it
// up to the current records.
//
// Members that a current record has are named after it; members with no current counterpart
// are named KeptN after their place N in the old record. Where an old layout names a member
// differently from the current record, the member is declared with the current name and type
// of the same place: the bytes are the same. StaffMember2002 and StaffMember2007, and the
// company information of formats 4 and 5, which the review files hold too, come from
// common/records.

#include "array2.h"
#include "formrecords.h"
#include "officerecords.h"

#include <companyrecords.h>
#include <staffrecords.h>

#include <QByteArray>
#include <QString>

#include <array>

// A date held as four texts, as the first file format kept dates.
struct DateTexts final
{
    QString Era;
    QString Year;
    QString Month;
    QString Day;
    bool operator==(const DateTexts &) const = default;
};

// The application form of format 1.
struct ApplicationForm98 final
{
    QString Kept1;
    std::array<bool, 3> Kind{};
    QString Kept3;
    QString Kept4;
    QString Kept5;
    QString Kept6;
    DateTexts CoopDate;
    QString CoopNo;
    std::array<QString, 3> LicenceNo;       // element 2 is the licence number
    std::array<qint16, 2> Kept10{};
    std::array<QString, 2> Years;
    QString Office;
    DateTexts ApplyDate;
    QString OfficeTitle;
    QString Kept15;
    PostalCode Zip;
    std::array<QString, 2> Address;
    std::array<QString, 2> Kept18;
    std::array<QString, 2> CorpName;
    QString Kept20;
    QString RepTitle;
    std::array<QString, 2> RepName;
    QString Kept23;
    std::array<QString, 2> ClerkName;
    QString ClerkPhone;                     // telephone as one text
    QString Extension;
    QString Phone27;
    QString HeadPhone;
    QString HeadFax;
    std::array<bool, 3> Foreign{};
    std::array<QString, 6> ForeignTexts;
    QString BusinessYears;
    std::array<QString, 3> OtherValues;
    std::array<DateTexts, 4> BasePeriods;
    std::array<QString, 22> Bureaus;
    std::array<QString, 60> WorkTypes;
    std::array<QString, 90> Amounts;
    Array2<qint16, 29, 23> Wishes;
    std::array<qint16, 29> RowCounts{};
    std::array<qint16, 23> Kept40{};
    std::array<QString, 6> Ratios;
    bool operator==(const ApplicationForm98 &) const = default;
};

// The application form of format 4; members 1 to 46 of the format-5 form as well.
struct ApplicationForm2000 final
{
    QString Kept1;
    std::array<bool, 3> Kind{};
    QString Kept3;
    QString Kept4;
    QString Kept5;
    QString Kept6;
    EraDate CoopDate;
    EraDate Kept8;
    QString CoopNo;
    std::array<QString, 3> LicenceNo;
    std::array<qint16, 2> Kept11{};
    std::array<QString, 2> Years;
    QString Office;
    EraDate ApplyDate;
    QString OfficeTitle;
    QString Kept16;
    PostalCode Zip;
    std::array<QString, 2> Address;
    std::array<QString, 2> Kept19;
    std::array<QString, 2> CorpName;
    QString Kept21;
    QString RepTitle;
    std::array<QString, 2> RepName;
    QString Kept24;
    std::array<QString, 2> ClerkName;
    PhoneNumber ClerkPhone;
    QString Extension;
    PhoneNumber Phone28;
    PhoneNumber HeadPhone;
    PhoneNumber HeadFax;
    QString Email;
    std::array<bool, 3> Foreign{};
    std::array<QString, 6> ForeignTexts;
    QString BusinessYears;
    QString TotalStaff;
    QByteArray Kept36 = QByteArray(8, '\0');  // two 4-byte values, carried unchanged
    std::array<QString, 11> OtherValues;
    std::array<QString, 11> OtherNames;
    std::array<EraDate, 4> BasePeriods;
    std::array<QString, 22> Bureaus;
    std::array<QString, 60> WorkTypes;
    std::array<QString, 90> Amounts;
    Array2<qint16, 29, 23> Wishes;
    std::array<qint16, 29> RowCounts{};
    std::array<qint16, 23> Kept45{};
    std::array<QString, 6> Ratios;
    bool operator==(const ApplicationForm2000 &) const = default;
};

// The application form of format 5: the format-4 form and five members that no later form
// carries.
struct ApplicationForm2002 final
{
    ApplicationForm2000 Common;             // members 1 to 46
    QByteArray Kept47 = QByteArray(12, '\0');
    std::array<EraDate, 4> Kept48;
    std::array<QString, 4> Kept49;
    std::array<QString, 28> Kept50;
    std::array<QString, 28> Kept51;
    bool operator==(const ApplicationForm2002 &) const = default;
};

// The qualified staff counts of formats 1 and 4: the current groups without GroupI and with
// one row less in GroupC.
struct QualifiedStaffCounts98 final
{
    float Holders = 0;
    std::array<QualificationCountRow, 4> GroupA;
    float TotalA = 0;
    std::array<QualificationCountRow, 16> GroupB;
    std::array<float, 6> SubtotalsB{};
    std::array<QualificationCountRow, 3> GroupC;
    float TotalC = 0;
    std::array<QualificationCountRow, 14> GroupD;
    float TotalD = 0;
    std::array<QualificationCountRow, 3> GroupE;
    float TotalE = 0;
    std::array<QualificationCountRow, 2> GroupF;
    float TotalF = 0;
    std::array<QualificationCountRow, 59> GroupG;
    std::array<float, 29> TotalsG{};
    std::array<QualificationCountRow, 4> GroupH;
    std::array<float, 2> TotalsH{};
    bool operator==(const QualifiedStaffCounts98 &) const = default;
};

// The qualified staff counts of format 5.
struct QualifiedStaffCounts2002 final
{
    QualifiedStaffCounts98 Common;          // members 1 to 17
    std::array<QualificationCountRow, 13> GroupI;
    bool operator==(const QualifiedStaffCounts2002 &) const = default;
};

// The office list head of format 1 (no titles of the free columns yet).
struct OfficeList98 final
{
    qint16 Count = 0;
    std::array<QString, 22> Texts;
    bool operator==(const OfficeList98 &) const = default;
};

struct JointVentureTradeRow98 final
{
    std::array<QString, 6> Col1;
    std::array<QString, 6> Col2;
    std::array<QString, 6> Col3;
    QString Text;
    QString Text2;
    std::array<QString, 2> Col6;            // entry 0 of row (0, 0): the "⑥or計" option
    bool operator==(const JointVentureTradeRow98 &) const = default;
};

struct JointVentureTotalRow98 final
{
    std::array<QString, 8> Col1;
    std::array<QString, 8> Col2;
    std::array<QString, 6> Col3;
    std::array<QString, 6> Col4;
    std::array<QString, 2> Col5;
    bool operator==(const JointVentureTotalRow98 &) const = default;
};

// The joint-venture report of every format before the current one.
struct JointVenture98 final
{
    Array2<JointVentureTradeRow98, 2, 28> Rows;  // (sheet, trade)
    std::array<JointVentureTradeRow98, 2> ExtraRows;
    std::array<JointVentureTotalRow98, 2> Totals;
    double Reserved = 0;                    // the 8 bytes that become JointVenture::AnnualAverage
    std::array<QString, 2> Texts1;
    std::array<QString, 2> Texts2;
    std::array<QString, 2> Texts3;
    std::array<QString, 2> Texts4;
    bool operator==(const JointVenture98 &) const = default;
};

// The management-review results of format 1: 144 bytes where the current record has its twenty
// analysis inputs, and the base date as texts. The members between them have the current
// names: Equity and EquityPoints are the old record's 10-byte Options1, StaffCount to ScoreW its
// 48-byte Options2, TotalStaff and Capital its 12-byte Tail.
struct TradeResults98 final
{
    std::array<TradeResultRow, 32> Rows;
    std::array<double, 3> WorkTotals{};
    std::array<qint32, 3> StaffTotals{};
    std::array<ReviewFactor, 4> Factors;
    qint16 ScoreY = 0;
    QByteArray Values = QByteArray(144, '\0');
    double Equity = 0;
    qint16 EquityPoints = 0;
    qint32 StaffCount = 0;
    qint16 StaffPoints = 0;
    qint16 ScoreX2 = 0;
    std::array<qint16, 7> Welfare{};
    qint16 WelfarePoints = 0;
    float SafetyDeaths = 0;
    float SafetyInjuries = 0;
    qint16 SafetyPoints = 0;
    qint16 BusinessYears = 0;
    qint16 YearsPoints = 0;
    std::array<qint16, 3> Accountants{};
    qint16 AccountantPoints = 0;
    qint16 ScoreW = 0;
    DateTexts BaseDate;
    qint32 TotalStaff = 0;
    double Capital = 0;
    bool operator==(const TradeResults98 &) const = default;
};

struct ChangeRow98 final
{
    QString Item;
    QString Before;
    QString After;
    DateTexts Date;
    std::array<QString, 2> Others;
    bool operator==(const ChangeRow98 &) const = default;
};

// The change notice of format 1.
struct ChangeNotice98 final
{
    DateTexts NoticeDate;
    QString Addressee;
    QString Bureau;
    QString WorkKind;
    DateTexts CertDate;
    QString ContractorCode;
    PostalCode Zip;
    std::array<QString, 2> Address;
    QString CorpName;
    QString RepTitle;
    QString RepName;
    std::array<ChangeRow98, 10> Rows;
    QString Attachment;
    bool operator==(const ChangeNotice98 &) const = default;
};

// The roster entry of format 1.
struct StaffMember98 final
{
    QString No;
    std::array<QString, 2> Names;
    std::array<QString, 2> Kana;
    DateTexts BirthDate;
    DateTexts HireDate;
    std::array<qint16, 10> QualCodes{};
    std::array<qint16, 2> TradeCodes{};
    QString CertNo;
    QString Sex;
    QString Title;
    QString School;
    QString Subject;
    std::array<QString, 5> Licences;
    std::array<DateTexts, 5> LicenceDates;
    QString Career;
    std::array<QString, 4> Experience;
    QString JobType;
    QString Note;
    std::array<bool, 6> Flags{};
    std::array<QString, 4> OtherCols;
    bool operator==(const StaffMember98 &) const = default;
};

// The roster entry of format 4.
struct StaffMember2000 final
{
    QString No;
    std::array<QString, 2> Names;           // surname, given name
    std::array<QString, 2> Kana;            // their readings
    QString BirthDate;
    QString HireDate;
    std::array<qint16, 10> QualCodes{};
    std::array<qint16, 2> TradeCodes{};
    QString CertNo;
    QString Sex;
    QString Title;
    QString School;
    QString Subject;
    std::array<QString, 5> Licences;
    std::array<QString, 5> LicenceDates;
    QString Career;
    std::array<QString, 4> Experience;
    QString JobType;
    QString Note;
    std::array<bool, 6> Flags{};            // marks 0, 2, 4, 5, 6, 7 of the current entry
    std::array<QString, 11> OtherCols;
    bool operator==(const StaffMember2000 &) const = default;
};

template<typename Io>
void layout(Io &io, DateTexts &r)
{
    io.text(r.Era);
    io.text(r.Year);
    io.text(r.Month);
    io.text(r.Day);
}

template<typename Io>
void layout(Io &io, ApplicationForm98 &r)
{
    io.text(r.Kept1);
    io.fixedArray(r.Kind);
    io.text(r.Kept3);
    io.text(r.Kept4);
    io.text(r.Kept5);
    io.text(r.Kept6);
    io.record(r.CoopDate);
    io.text(r.CoopNo);
    io.fixedArray(r.LicenceNo);
    io.fixedArray(r.Kept10);
    io.fixedArray(r.Years);
    io.text(r.Office);
    io.record(r.ApplyDate);
    io.text(r.OfficeTitle);
    io.text(r.Kept15);
    io.record(r.Zip);
    io.fixedArray(r.Address);
    io.fixedArray(r.Kept18);
    io.fixedArray(r.CorpName);
    io.text(r.Kept20);
    io.text(r.RepTitle);
    io.fixedArray(r.RepName);
    io.text(r.Kept23);
    io.fixedArray(r.ClerkName);
    io.text(r.ClerkPhone);
    io.text(r.Extension);
    io.text(r.Phone27);
    io.text(r.HeadPhone);
    io.text(r.HeadFax);
    io.fixedArray(r.Foreign);
    io.fixedArray(r.ForeignTexts);
    io.text(r.BusinessYears);
    io.fixedArray(r.OtherValues);
    io.fixedArray(r.BasePeriods);
    io.fixedArray(r.Bureaus);
    io.fixedArray(r.WorkTypes);
    io.fixedArray(r.Amounts);
    io.record(r.Wishes);
    io.fixedArray(r.RowCounts);
    io.fixedArray(r.Kept40);
    io.fixedArray(r.Ratios);
}

template<typename Io>
void layout(Io &io, ApplicationForm2000 &r)
{
    io.text(r.Kept1);
    io.fixedArray(r.Kind);
    io.text(r.Kept3);
    io.text(r.Kept4);
    io.text(r.Kept5);
    io.text(r.Kept6);
    io.record(r.CoopDate);
    io.record(r.Kept8);
    io.text(r.CoopNo);
    io.fixedArray(r.LicenceNo);
    io.fixedArray(r.Kept11);
    io.fixedArray(r.Years);
    io.text(r.Office);
    io.record(r.ApplyDate);
    io.text(r.OfficeTitle);
    io.text(r.Kept16);
    io.record(r.Zip);
    io.fixedArray(r.Address);
    io.fixedArray(r.Kept19);
    io.fixedArray(r.CorpName);
    io.text(r.Kept21);
    io.text(r.RepTitle);
    io.fixedArray(r.RepName);
    io.text(r.Kept24);
    io.fixedArray(r.ClerkName);
    io.record(r.ClerkPhone);
    io.text(r.Extension);
    io.record(r.Phone28);
    io.record(r.HeadPhone);
    io.record(r.HeadFax);
    io.text(r.Email);
    io.fixedArray(r.Foreign);
    io.fixedArray(r.ForeignTexts);
    io.text(r.BusinessYears);
    io.text(r.TotalStaff);
    io.raw(r.Kept36, 8);
    io.fixedArray(r.OtherValues);
    io.fixedArray(r.OtherNames);
    io.fixedArray(r.BasePeriods);
    io.fixedArray(r.Bureaus);
    io.fixedArray(r.WorkTypes);
    io.fixedArray(r.Amounts);
    io.record(r.Wishes);
    io.fixedArray(r.RowCounts);
    io.fixedArray(r.Kept45);
    io.fixedArray(r.Ratios);
}

template<typename Io>
void layout(Io &io, ApplicationForm2002 &r)
{
    io.record(r.Common);
    io.raw(r.Kept47, 12);
    io.fixedArray(r.Kept48);
    io.fixedArray(r.Kept49);
    io.fixedArray(r.Kept50);
    io.fixedArray(r.Kept51);
}

template<typename Io>
void layout(Io &io, QualifiedStaffCounts98 &r)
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
}

template<typename Io>
void layout(Io &io, QualifiedStaffCounts2002 &r)
{
    io.record(r.Common);
    io.fixedArray(r.GroupI);
}

template<typename Io>
void layout(Io &io, OfficeList98 &r)
{
    io.int16(r.Count);
    io.fixedArray(r.Texts);
}

template<typename Io>
void layout(Io &io, JointVentureTradeRow98 &r)
{
    io.fixedArray(r.Col1);
    io.fixedArray(r.Col2);
    io.fixedArray(r.Col3);
    io.text(r.Text);
    io.text(r.Text2);
    io.fixedArray(r.Col6);
}

template<typename Io>
void layout(Io &io, JointVentureTotalRow98 &r)
{
    io.fixedArray(r.Col1);
    io.fixedArray(r.Col2);
    io.fixedArray(r.Col3);
    io.fixedArray(r.Col4);
    io.fixedArray(r.Col5);
}

template<typename Io>
void layout(Io &io, JointVenture98 &r)
{
    io.record(r.Rows);
    io.fixedArray(r.ExtraRows);
    io.fixedArray(r.Totals);
    io.real(r.Reserved);
    io.fixedArray(r.Texts1);
    io.fixedArray(r.Texts2);
    io.fixedArray(r.Texts3);
    io.fixedArray(r.Texts4);
}

template<typename Io>
void layout(Io &io, TradeResults98 &r)
{
    io.fixedArray(r.Rows);
    io.fixedArray(r.WorkTotals);
    io.fixedArray(r.StaffTotals);
    io.fixedArray(r.Factors);
    io.int16(r.ScoreY);
    io.raw(r.Values, 144);
    io.real(r.Equity);
    io.int16(r.EquityPoints);
    io.int32(r.StaffCount);
    io.int16(r.StaffPoints);
    io.int16(r.ScoreX2);
    io.fixedArray(r.Welfare);
    io.int16(r.WelfarePoints);
    io.single(r.SafetyDeaths);
    io.single(r.SafetyInjuries);
    io.int16(r.SafetyPoints);
    io.int16(r.BusinessYears);
    io.int16(r.YearsPoints);
    io.fixedArray(r.Accountants);
    io.int16(r.AccountantPoints);
    io.int16(r.ScoreW);
    io.record(r.BaseDate);
    io.int32(r.TotalStaff);
    io.real(r.Capital);
}

template<typename Io>
void layout(Io &io, ChangeRow98 &r)
{
    io.text(r.Item);
    io.text(r.Before);
    io.text(r.After);
    io.record(r.Date);
    io.fixedArray(r.Others);
}

template<typename Io>
void layout(Io &io, ChangeNotice98 &r)
{
    io.record(r.NoticeDate);
    io.text(r.Addressee);
    io.text(r.Bureau);
    io.text(r.WorkKind);
    io.record(r.CertDate);
    io.text(r.ContractorCode);
    io.record(r.Zip);
    io.fixedArray(r.Address);
    io.text(r.CorpName);
    io.text(r.RepTitle);
    io.text(r.RepName);
    io.fixedArray(r.Rows);
    io.text(r.Attachment);
}

// The 1998 and 2000 roster entries differ only in how the two dates are stored (date texts
// against plain texts); field() writes each as its type asks.
template<typename Io, typename Staff>
void staffLayout98Or2000(Io &io, Staff &r)
{
    io.text(r.No);
    io.fixedArray(r.Names);
    io.fixedArray(r.Kana);
    io.field(r.BirthDate);
    io.field(r.HireDate);
    io.fixedArray(r.QualCodes);
    io.fixedArray(r.TradeCodes);
    io.text(r.CertNo);
    io.text(r.Sex);
    io.text(r.Title);
    io.text(r.School);
    io.text(r.Subject);
    io.fixedArray(r.Licences);
    io.fixedArray(r.LicenceDates);
    io.text(r.Career);
    io.fixedArray(r.Experience);
    io.text(r.JobType);
    io.text(r.Note);
    io.fixedArray(r.Flags);
    io.fixedArray(r.OtherCols);
}

template<typename Io>
void layout(Io &io, StaffMember98 &r)
{
    staffLayout98Or2000(io, r);
}

template<typename Io>
void layout(Io &io, StaffMember2000 &r)
{
    staffLayout98Or2000(io, r);
}

