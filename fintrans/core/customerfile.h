#pragma once

// The customer data file of the customer-management product ("ロメリアデータファイル", version 8.0):
// one customer with its company data, fiscal periods, staff roster and data that only that
// product interprets. The library reads it before a conversion from another product and writes
// it back after some; the customer-exchange members copy between it and a review data file.
//
// What this library does not interpret ("kept") is held as the bytes the file had, so a read
// and a write give the file back byte for byte.

#include <reviewrecords.h>
#include <variant.h>

#include <binio.h>
#include <result.h>

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace fintrans {

class ReviewSource;

// A text field kept as its bytes: the 2-byte byte count and the bytes as stored.
struct KeptText final
{
    QByteArray Bytes;
    bool operator==(const KeptText &) const = default;
};

template<typename Io>
void layout(Io &io, KeptText &r)
{
    quint16 size = quint16(r.Bytes.size());
    if (!Io::reading && r.Bytes.size() > 0xFFFF)
        io.fail(QStringLiteral("a kept text longer than its count"));
    io.uint16(size);
    io.raw(r.Bytes, size);
}

// Element of the customer record's two kept dynamic arrays.
struct CustomerSubRecord final
{
    std::array<KeptText, 10> Texts1;
    QByteArray Bytes1 = QByteArray(40, 0);
    std::array<KeptText, 20> Texts2;
    QByteArray Bytes2 = QByteArray(400, 0);
    KeptText Text3;
    bool operator==(const CustomerSubRecord &) const = default;
};

template<typename Io>
void layout(Io &io, CustomerSubRecord &r)
{
    io.fixedArray(r.Texts1);
    io.raw(r.Bytes1, 40);
    io.fixedArray(r.Texts2);
    io.raw(r.Bytes2, 400);
    io.record(r.Text3);
}

// One customer; the comments name the review data set's field each one is exchanged with.
struct CustomerRecord final
{
    std::array<QString, 2> NameAddress;       // 1 CompanyInfo.Names
    std::array<QString, 2> NameReading;       // 2 CompanyInfo.Kana
    KeptText Field3;
    std::array<QString, 2> RepTitle;          // 4
    std::array<QString, 2> RepName;           // 5
    std::array<QString, 2> RepReading;        // 6
    std::array<QString, 2> PostalCode;        // 7 CompanyInfo.Zip
    std::array<QString, 3> Address;           // 8
    std::array<QString, 3> Phone;             // 9
    std::array<QString, 3> Fax;               // 10
    std::array<QString, 2> RegisteredPostalCode;   // 11 RegisteredAddress.Zip
    std::array<QString, 3> RegisteredAddress;      // 12
    KeptText Field13;
    KeptText Field14;
    QString ClerkSection;                     // 15
    QString ClerkName;                        // 16
    QString ClerkReading;                     // 17
    std::array<QString, 3> ClerkPhone;        // 18
    std::array<QString, 3> ClerkFax;          // 19
    QString EMail;                            // 20
    std::array<QString, 11> Others;           // 21: entries 0, 1, 2, 6, 9 exchanged
    std::array<QString, 21> ExtraTexts;       // 22: entries 0-6 CompanyExtra.Texts
    std::array<qint32, 31> TradeKinds{};      // 23 LicensedTrades.Kinds
    std::array<QString, 31> TradeDates;       // 24 LicensedTrades.Dates
    QString Addressee;                        // 25
    QString AuthorityHead;                    // 26 CompanyInfo.HeadName
    QString LicenceNo0;                       // 27
    std::array<qint32, 2> LicenceKind{};      // 28
    QString LicenceNo1;                       // 29
    QString LicenceNumber;                    // 30
    QString Date4;                            // 31 CompanyInfo.Dates 4
    std::array<QString, 3> LicenceDates;      // 32: entry 0 CompanyInfo.LicenceDate
    QByteArray Bytes33 = QByteArray(12, 0);
    QList<CustomerSubRecord> List34;
    QList<binio::Bounds> List34Bounds;
    QByteArray Bytes35 = QByteArray(4, 0);
    QList<CustomerSubRecord> List36;
    QList<binio::Bounds> List36Bounds;
    KeptText Field37;
    KeptText Field38;
    std::array<QString, 11> KyokaTexts;       // 39: KyokaBasicInfo.Texts; 0 and 1 the address readings
    std::array<qint32, 11> KyokaNumbers{};    // 40
    std::array<vb::Variant, 11> KyokaValues;  // 41
    bool operator==(const CustomerRecord &) const = default;
};

template<typename Io>
void layout(Io &io, CustomerRecord &r)
{
    io.fixedArray(r.NameAddress);
    io.fixedArray(r.NameReading);
    io.record(r.Field3);
    io.fixedArray(r.RepTitle);
    io.fixedArray(r.RepName);
    io.fixedArray(r.RepReading);
    io.fixedArray(r.PostalCode);
    io.fixedArray(r.Address);
    io.fixedArray(r.Phone);
    io.fixedArray(r.Fax);
    io.fixedArray(r.RegisteredPostalCode);
    io.fixedArray(r.RegisteredAddress);
    io.record(r.Field13);
    io.record(r.Field14);
    io.text(r.ClerkSection);
    io.text(r.ClerkName);
    io.text(r.ClerkReading);
    io.fixedArray(r.ClerkPhone);
    io.fixedArray(r.ClerkFax);
    io.text(r.EMail);
    io.fixedArray(r.Others);
    io.fixedArray(r.ExtraTexts);
    io.fixedArray(r.TradeKinds);
    io.fixedArray(r.TradeDates);
    io.text(r.Addressee);
    io.text(r.AuthorityHead);
    io.text(r.LicenceNo0);
    io.fixedArray(r.LicenceKind);
    io.text(r.LicenceNo1);
    io.text(r.LicenceNumber);
    io.text(r.Date4);
    io.fixedArray(r.LicenceDates);
    io.raw(r.Bytes33, 12);
    const auto element = [](auto &elementIo, CustomerSubRecord &sub) { elementIo.record(sub); };
    // The smallest element: 31 empty texts and the two byte blocks.
    constexpr int smallestSubRecord = 31 * 2 + 40 + 400;
    io.dynamicArray(r.List34, r.List34Bounds, element, smallestSubRecord);
    io.raw(r.Bytes35, 4);
    io.dynamicArray(r.List36, r.List36Bounds, element, smallestSubRecord);
    io.record(r.Field37);
    io.record(r.Field38);
    io.fixedArray(r.KyokaTexts);
    io.fixedArray(r.KyokaNumbers);
    io.fixedArray(r.KyokaValues);
}

// The customer's fiscal periods; index 0 the base period.
struct CustomerPeriods final
{
    std::array<QString, 5> PeriodNo;
    std::array<QString, 5> StartDate;
    std::array<QString, 5> EndDate;
    std::array<QString, 5> ProfitDate;
    QString ApplicationDate;             // CompanyInfo.Dates 5
    QString Date2;                       // CompanyInfo.Dates 2
    KeptText Field7;
    std::array<qint32, 5> LayoutType{};  // glngZaimuLayoutType 0-4
    bool operator==(const CustomerPeriods &) const = default;
};

template<typename Io>
void layout(Io &io, CustomerPeriods &r)
{
    io.fixedArray(r.PeriodNo);
    io.fixedArray(r.StartDate);
    io.fixedArray(r.EndDate);
    io.fixedArray(r.ProfitDate);
    io.text(r.ApplicationDate);
    io.text(r.Date2);
    io.record(r.Field7);
    io.fixedArray(r.LayoutType);
}

// One roster entry of the customer file (the roster's fields, in this file's order).
struct CustomerStaffMember final
{
    QString No;
    std::array<QString, 4> Names;
    QString BirthDate;
    QString HireDate;
    std::array<qint32, 10> QualificationCodes{};
    std::array<qint32, 2> TradeCodes{};
    QString CertificateNo;
    QString Sex;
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
    QString Office;
    qint16 EmploymentKind = 0;
    QString Address;
    std::array<QString, 10> Others;
    std::array<quint8, 31> TradeFlags1{};
    std::array<quint8, 31> TradeFlags2{};
    std::array<qint16, 8> ClassCodes{};
    bool operator==(const CustomerStaffMember &) const = default;
};

template<typename Io>
void layout(Io &io, CustomerStaffMember &r)
{
    io.text(r.No);
    io.fixedArray(r.Names);
    io.text(r.BirthDate);
    io.text(r.HireDate);
    io.fixedArray(r.QualificationCodes);
    io.fixedArray(r.TradeCodes);
    io.text(r.CertificateNo);
    io.text(r.Sex);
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
    io.text(r.Office);
    io.int16(r.EmploymentKind);
    io.text(r.Address);
    io.fixedArray(r.Others);
    io.fixedArray(r.TradeFlags1);
    io.fixedArray(r.TradeFlags2);
    io.fixedArray(r.ClassCodes);
}

// A text and a block of bytes, both kept (records 6 and 8 of the file).
template<int Size>
struct KeptTextBlock final
{
    KeptText Text;
    QByteArray Bytes = QByteArray(Size, 0);
    bool operator==(const KeptTextBlock &) const = default;
};

template<typename Io, int Size>
void layout(Io &io, KeptTextBlock<Size> &r)
{
    io.record(r.Text);
    io.raw(r.Bytes, Size);
}

// A kept record of the header's form.
struct KeptHeader final
{
    KeptText Text;
    qint16 Major = 0;
    qint16 Minor = 0;
    bool operator==(const KeptHeader &) const = default;
};

template<typename Io>
void layout(Io &io, KeptHeader &r)
{
    io.record(r.Text);
    io.int16(r.Major);
    io.int16(r.Minor);
}

// The library-wide customer records.
struct CustomerData final
{
    review::ReviewFileHeader gtCustomerFileHeader;
    std::array<KeptText, 16> gtCustomerTextBlock;
    CustomerRecord gtCustomer;
    CustomerPeriods gtCustomerPeriods;
    qint32 glngCustomerListCount = 0;
    QList<CustomerRecord> gtCustomerList;        // (0 To count - 1), one empty entry for 0
    KeptTextBlock<20> gtCustomerBlock24;
    KeptHeader gtCustomerSubHeader;
    KeptTextBlock<16> gtCustomerBlock20;
    qint32 glngCustomerStaffCount = 0;
    QList<CustomerStaffMember> gtCustomerStaff;  // (0 To count - 1), one empty entry for 0
    bool operator==(const CustomerData &) const = default;
};

CustomerData &customerData();

// Empty customer records: what a library that has read no customer file holds.
void InitCustomerData();

// A roster the customer records do not hold, which WriteCustomerFile takes a member at a time
// from the file it was left in: `count` members that `forEach` hands over in order until the
// function it is given returns false (false, with the reason, when the file no longer gives
// them, which is then said as the damage of `path`).
struct CustomerStaffFromSource final
{
    qint64 count = 0;
    std::function<bool(const std::function<bool(CustomerStaffMember &)> &each, QString *error)> forEach;
    QString path;
};

// A customer file read with its roster left where it lies: the file stays open while this lives,
// and members() gives the roster for WriteCustomerFile (none where the file holds no member).
struct CustomerRosterInFile final
{
    std::shared_ptr<ReviewSource> file;
    binio::ListInSource list;
    QString path;

    std::optional<CustomerStaffFromSource> members() const;
};

// Reads the file into the customer records, which change only when it was read whole; it is read
// a piece at a time, and with `roster` its roster stays in the file, which `roster` then holds
// open (the records hold the roster's count and no member). A missing file is reported (error
// 53) and nothing is created; a file of another kind or version, or a damaged one, gets its
// message. False after the message.
bool ReadCustomerFile(const QString &path, CustomerRosterInFile *roster = nullptr);

// Writes the customer records as version 8.0, the roster taken from `staff` where it is given; a
// roster of 0 entries is written as one empty entry. The file is written as it is made and read
// back; the previous file stays until the new one was written and verified. False after the
// message (of the roster's file where that no longer gave its members).
bool WriteCustomerFile(const QString &path, const CustomerStaffFromSource *staff = nullptr);

// The bytes of a customer file and back (the file's records, not the library-wide ones).
Result<QByteArray> encodeCustomerFile(const CustomerData &data);
Result<CustomerData> decodeCustomerFile(const QByteArray &bytes);

QString customerFileMagic();   // "ロメリアデータファイル"

} // namespace fintrans
