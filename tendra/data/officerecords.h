/*
 * Keeps the values of several reports as plain structs and passes each one to an Io object through
 * its layout overload. Larger records nest smaller ones: the layouts of JointVenture and
 * TradeResults hand arrays of rows to io.fixedArray, which has to reach the row overloads in turn.
 * Tables are kept either as arrays of row structs or as parallel columns. The layout sequence
 * matches the declarations, and both have to change together.
 */
#pragma once

// Records of the office list, the parent and subsidiary report, the joint-venture report, the
// management-review results, the change notice with its attached table and the tax certificate
// request.

#include "array2.h"

#include <companyrecords.h>

#include <QString>

#include <array>

struct OfficeList final
{
    // Conversion from the older list cuts or extends the office list to this number, treating a
    // negative one as 0, so a change in the list needs this value updated too.
    qint16 Count = 0;                     // number of offices; the data file stores them behind this record
    std::array<QString, 22> Texts;
    std::array<QString, 3> OtherNames;
    bool operator==(const OfficeList &) const = default;
};

// One business office (営業所).
struct Office final
{
    QString No;
    QString Name;
    // Kept as text, so a leading zero survives: 01101 is prefecture 01 and municipality 101.
    QString CityCode;                     // prefecture (2 digits) and municipality (3 digits)
    PostalCode Zip;
    // Entry 1 may be empty: JoinOfficeAddresses appends it to entry 0 and clears it.
    std::array<QString, 2> Address;
    std::array<QString, 2> PhoneFax;
    QString RepName;
    std::array<bool, 22> Flags{};
    // 28 x 2 = 56 texts; the second index picks the column, so (3, 1) is the business-area code of
    // the fourth trade.
    Array2<QString, 28, 2> Trades;        // (trade, 0 licence mark / 1 business-area code)
    std::array<QString, 3> Others;
    bool operator==(const Office &) const = default;
};

// The report on parent and subsidiary companies (親子会社に関する調書).
struct ParentSubsidiaryReport final
{
    std::array<QString, 2> LicenceA;
    std::array<QString, 2> LicenceB;
    std::array<PhoneNumber, 2> Phone;
    std::array<QString, 2> Name;
    std::array<QString, 2> Address;
    std::array<qint32, 2> Marks{};
    std::array<QString, 20> SubNames;
    std::array<QString, 20> SubCol2;
    std::array<QString, 20> SubCol3;
    std::array<QString, 10> Officers1;
    std::array<QString, 10> Officers2;
    std::array<QString, 10> Officers3;
    std::array<QString, 10> Officers4;
    std::array<QString, 10> Officers5;
    std::array<QString, 10> Officers6;
    qint32 Applicable = 0;
    bool operator==(const ParentSubsidiaryReport &) const = default;
};

// One trade line of a joint-venture sheet, 5 x 6 + 1 + 6 = 37 texts. Conversion from the older
// form fills neither Col4 nor Col5, and of Col6 only entries 0 and 1.
struct JointVentureTradeRow final
{
    std::array<QString, 6> Grade1;
    std::array<QString, 6> Grade2;
    std::array<QString, 6> OtherStaff;
    std::array<QString, 6> Col4;
    std::array<QString, 6> Col5;
    QString Total;
    std::array<QString, 6> Col6;          // entry 0 of row (0, 0): the "⑥or計" option, "1" or "0"
    bool operator==(const JointVentureTradeRow &) const = default;
};

// One totals line of a sheet, five groups of six texts. Conversion from the older form has no
// source for Profit and leaves it as it was.
struct JointVentureTotalRow final
{
    std::array<QString, 6> Equity;
    std::array<QString, 6> Profit;
    std::array<QString, 6> Business;
    std::array<QString, 6> OtherItems;
    std::array<QString, 6> Col5;
    bool operator==(const JointVentureTotalRow &) const = default;
};

// The joint-venture report (共同企業体等調書), two sheets.
struct JointVenture final
{
    // 2 x 28 = 56 rows; together with ExtraRows and Totals that makes 58 rows of 37 texts and 2 of
    // 30, 2206 texts in all.
    Array2<JointVentureTradeRow, 2, 28> Rows;  // (sheet, trade)
    std::array<JointVentureTradeRow, 2> ExtraRows;
    std::array<JointVentureTotalRow, 2> Totals;
    double AnnualAverage = 0;
    bool operator==(const JointVenture &) const = default;
};

// One trade line of the review results. The scores are texts here, while the scores held directly
// in TradeResults are numbers.
struct TradeResultRow final
{
    qint16 InUse = 0;
    QString ScoreP;
    std::array<QString, 3> WorkAmounts;
    QString ScoreX1;
    std::array<QString, 3> StaffCounts;
    QString ScoreZ;
    QString Text3;
    bool operator==(const TradeResultRow &) const = default;
};

// Three indicators and the value kept with them. The value is stored, not worked out here, so a
// change to an indicator does not update it.
struct ReviewFactor final
{
    std::array<double, 3> Indicators{};
    double Value = 0;
    bool operator==(const ReviewFactor &) const = default;
};

// The results of the management review (経営事項審査) as the application keeps them.
struct TradeResults final
{
    std::array<TradeResultRow, 32> Rows;
    // Stored totals, not computed from Rows: whoever edits a row has to bring them up to date.
    std::array<double, 3> WorkTotals{};
    std::array<qint32, 3> StaffTotals{};
    std::array<ReviewFactor, 4> Factors;
    qint16 ScoreY = 0;
    std::array<double, 20> AnalysisInputs{};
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
    EraDate BaseDate;
    qint32 TotalStaff = 0;
    double Capital = 0;
    bool operator==(const TradeResults &) const = default;
};

struct ChangeRow final
{
    QString Item;
    QString Before;
    QString After;
    // Free text, not an EraDate: NormalizeChangeRowDates puts readable dates into the short era
    // form, clears some broken texts and leaves others as typed.
    QString Date;                         // a date text
    std::array<QString, 2> Others;
    bool operator==(const ChangeRow &) const = default;
};

// The change notification (参加資格審査申請書変更届).
struct ChangeNotice final
{
    EraDate NoticeDate;
    QString Addressee;
    QString Bureau;
    QString WorkKind;
    EraDate CertDate;
    QString ContractorCode;
    PostalCode Zip;
    std::array<QString, 2> Address;
    QString CorpName;
    QString RepTitle;
    QString RepName;
    std::array<ChangeRow, 10> Rows;
    QString Attachment;
    std::array<QString, 2> OtherNames;
    std::array<bool, 11> Changed{};
    bool operator==(const ChangeNotice &) const = default;
};

// The attached table of the change notification (変更届別表).
struct AttachedTable final
{
    QString Applicant;
    // Line i of the table is entry i of Bureaus, WorkKinds, CertDates and ContractorCodes, ten
    // lines at most. The dates are texts here, unlike CertDate in ChangeNotice.
    std::array<QString, 10> Bureaus;
    std::array<QString, 10> WorkKinds;
    std::array<QString, 10> CertDates;
    std::array<QString, 10> ContractorCodes;
    bool operator==(const AttachedTable &) const = default;
};

// The request for a tax payment certificate (納税証明書).
struct DocumentInfo final
{
    EraDate Date1;
    QString Text1;
    QString Text2;
    std::array<bool, 5> Flags{};
    QString Text3;
    qint32 Number1 = 0;
    std::array<QString, 4> Texts;
    qint32 Number2 = 0;
    EraDate Date2;
    QString Text4;
    bool operator==(const DocumentInfo &) const = default;
};

// Count is passed first, so a reader knows the number of offices before it comes to the office
// records behind this one.
template<typename Io>
void layout(Io &io, OfficeList &r)
{
    io.int16(r.Count);
    io.fixedArray(r.Texts);
    io.fixedArray(r.OtherNames);
}

template<typename Io>
void layout(Io &io, Office &r)
{
    io.text(r.No);
    io.text(r.Name);
    io.text(r.CityCode);
    io.record(r.Zip);
    io.fixedArray(r.Address);
    io.fixedArray(r.PhoneFax);
    io.text(r.RepName);
    io.fixedArray(r.Flags);
    io.record(r.Trades);
    io.fixedArray(r.Others);
}

template<typename Io>
void layout(Io &io, ParentSubsidiaryReport &r)
{
    io.fixedArray(r.LicenceA);
    io.fixedArray(r.LicenceB);
    io.fixedArray(r.Phone);
    io.fixedArray(r.Name);
    io.fixedArray(r.Address);
    io.fixedArray(r.Marks);
    // Goes column by column: the 20 entries of SubNames are passed before the first of SubCol2.
    // The six Officers arrays follow the same way, ten entries each.
    io.fixedArray(r.SubNames);
    io.fixedArray(r.SubCol2);
    io.fixedArray(r.SubCol3);
    io.fixedArray(r.Officers1);
    io.fixedArray(r.Officers2);
    io.fixedArray(r.Officers3);
    io.fixedArray(r.Officers4);
    io.fixedArray(r.Officers5);
    io.fixedArray(r.Officers6);
    io.int32(r.Applicable);
}

template<typename Io>
void layout(Io &io, JointVentureTradeRow &r)
{
    io.fixedArray(r.Grade1);
    io.fixedArray(r.Grade2);
    io.fixedArray(r.OtherStaff);
    io.fixedArray(r.Col4);
    io.fixedArray(r.Col5);
    io.text(r.Total);
    io.fixedArray(r.Col6);
}

template<typename Io>
void layout(Io &io, JointVentureTotalRow &r)
{
    io.fixedArray(r.Equity);
    io.fixedArray(r.Profit);
    io.fixedArray(r.Business);
    io.fixedArray(r.OtherItems);
    io.fixedArray(r.Col5);
}

template<typename Io>
void layout(Io &io, JointVenture &r)
{
    io.record(r.Rows);
    io.fixedArray(r.ExtraRows);
    io.fixedArray(r.Totals);
    io.real(r.AnnualAverage);
}

template<typename Io>
void layout(Io &io, TradeResultRow &r)
{
    io.int16(r.InUse);
    io.text(r.ScoreP);
    io.fixedArray(r.WorkAmounts);
    io.text(r.ScoreX1);
    io.fixedArray(r.StaffCounts);
    io.text(r.ScoreZ);
    io.text(r.Text3);
}

template<typename Io>
void layout(Io &io, ReviewFactor &r)
{
    io.fixedArray(r.Indicators);
    io.real(r.Value);
}

// The call has to fit the width of the member: StaffCount is a 32-bit number and takes int32,
// StaffPoints beside it takes int16.
template<typename Io>
void layout(Io &io, TradeResults &r)
{
    io.fixedArray(r.Rows);
    io.fixedArray(r.WorkTotals);
    io.fixedArray(r.StaffTotals);
    io.fixedArray(r.Factors);
    io.int16(r.ScoreY);
    io.fixedArray(r.AnalysisInputs);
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
void layout(Io &io, ChangeRow &r)
{
    io.text(r.Item);
    io.text(r.Before);
    io.text(r.After);
    io.text(r.Date);
    io.fixedArray(r.Others);
}

template<typename Io>
void layout(Io &io, ChangeNotice &r)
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
    io.fixedArray(r.OtherNames);
    io.fixedArray(r.Changed);
}

// Passes the ten Bureaus first, then the ten WorkKinds, not line by line.
template<typename Io>
void layout(Io &io, AttachedTable &r)
{
    io.text(r.Applicant);
    io.fixedArray(r.Bureaus);
    io.fixedArray(r.WorkKinds);
    io.fixedArray(r.CertDates);
    io.fixedArray(r.ContractorCodes);
}

template<typename Io>
void layout(Io &io, DocumentInfo &r)
{
    io.record(r.Date1);
    io.text(r.Text1);
    io.text(r.Text2);
    io.fixedArray(r.Flags);
    io.text(r.Text3);
    io.int32(r.Number1);
    io.fixedArray(r.Texts);
    io.int32(r.Number2);
    io.record(r.Date2);
    io.text(r.Text4);
}
