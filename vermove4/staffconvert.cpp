/*
 * Converts the staff roster and the company record between the shapes the file versions store, one
 * step at a time in either direction. A version 1 roster row becomes a 2.0 row, and that becomes a
 * 2002 entry; the way down runs the same steps in reverse. The company record goes from its
 * version 1 form through the 2000 and 2002 forms to the current one. The steps share a DataSet,
 * each reading what the step before left there and filling the next record, so they must run in
 * version order. The functions for a single row touch no DataSet and can be used row by row.
 */
#include "conversions.h"

#include "dataset.h"
#include "eradates.h"
#include "errorreport.h"

#include <conversion.h>
#include <date.h>
#include <vberror.h>

namespace vermove4 {

namespace {

// The date parts of old rows: four texts joined to "gee/mm/dd" when they make a date.
void joinInto(QString &target, const QString *parts)
{
    // Parts that make no date leave the target as it was, which for the freshly built rows passed
    // here is its initial value.
    if (const auto joined = joinEraDate(parts[0], parts[1], parts[2], parts[3]))
        target = *joined;
}

// Reverse of joinInto: `parts` must have room for four texts. A text that cannot be split leaves
// them untouched, so such a date does not reach a version 1 row.
void splitInto(QString *parts, const QString &text)
{
    if (const auto split = splitEraDate(text))
        std::copy(split->begin(), split->end(), parts);
}

// The marks of a 2.0 row stand in these marks of an entry.
constexpr int kMarkSlots[] = {0, 2, 4, 5, 6, 7};

QString versionName(int version)
{
    return version == 1 ? QStringLiteral("1") : QStringLiteral("2.0");
}

// Versions 1 and 2.0 keep a member's number in an Integer: a number beyond it (the members of a
// roster numbered past 32,767) is refused with the member and the limit, never as a bare overflow.
qint16 staffNumber20(const QString &number, qint64 place, int version)
{
    // Text that is no number is stored as 0, which staffMemberFromRow20 turns back into an empty
    // number.
    if (!vb::IsNumeric(number))
        return 0;
    // No value here means the number did not convert to a Long at all; it is then refused below
    // just as 32768 is, while 32767 and -32768 still pass.
    const std::optional<qint32> value = vb::tryCLng(vb::Variant(number));
    if (value && *value >= -32768 && *value <= 32767)
        return qint16(*value);
    throw libraryError(vb::Overflow, QString::fromUtf8("職員名簿の%1人目の職員は、番号 %2 がバージョン%3のファイルに保存できる"
                                                       "範囲（-32768～32767）にないため、保存できません。")
                                         .arg(place)
                                         .arg(number.trimmed(), versionName(version)));
}

} // namespace

// Puts the members in their stored order: a count of 3 gives 0, 1, 2. A negative count gives an
// empty list.
void RebuildStaffOrder(DataSet &data)
{
    data.gcolStaffOrder = util::sizedList<qint32>(qMax(data.glngReviewStaffCount, 0));
    for (qint32 i = 0; i < data.glngReviewStaffCount; ++i)
        data.gcolStaffOrder[i] = i;
}

// Builds an entry from one 2.0 row. What the row has no source for, such as marks 1 and 3, keeps
// the initial value of a new entry.
StaffMember2002 staffMemberFromRow20(const StaffRow20 &s)
{
    StaffMember2002 t;
    // 0 is how a row says that it has no number, so it becomes empty text and not "0".
    t.No = s.f1 == 0 ? QString() : QString::number(s.f1);
    t.Names = s.f2;
    t.BirthDate = s.f3;
    t.HireDate = s.f4;
    std::copy(s.f5.begin(), s.f5.end(), t.QualCodes.begin());
    t.CertNo = s.f6;
    t.Sex = s.f7;
    std::copy(s.f8.begin(), s.f8.end(), t.TradeCodes.begin());
    t.Title = s.f9;
    t.School = s.f10;
    t.Subject = s.f11;
    t.Licences = s.f12;
    t.LicenceDates = s.f13;
    t.Career = s.f14;
    t.Experience = s.f15;
    t.JobType = s.f16;
    t.Note = s.f17;
    // The row's marks are spread over the entry's: the third one (k = 2) lands in mark 4.
    for (int k = 0; k < 6; ++k)
        t.Marks[kMarkSlots[k]] = s.f18[std::size_t(k)];
    std::copy(s.f19.begin(), s.f19.end(), t.OtherCols.begin());
    return t;
}

// Reverse of staffMemberFromRow20. `place` is the member's position counted from 1 and, like
// `version`, serves only the message for a number that does not fit; the row comes out the same
// for versions 1 and 2.0.
StaffRow20 row20FromStaffMember(const StaffMember2002 &s, qint64 place, int version)
{
    StaffRow20 t;
    t.f1 = staffNumber20(s.No, place, version);
    t.f2 = s.Names;
    t.f3 = s.BirthDate;
    t.f4 = s.HireDate;
    for (int k = 0; k < 10; ++k)
        t.f5[std::size_t(k)] = vb::CInt(double(s.QualCodes[std::size_t(k)]));
    t.f6 = s.CertNo;
    t.f7 = s.Sex;
    for (int k = 0; k < 2; ++k)
        t.f8[std::size_t(k)] = vb::CByte(double(s.TradeCodes[std::size_t(k)]));
    t.f9 = s.Title;
    t.f10 = s.School;
    t.f11 = s.Subject;
    t.f12 = s.Licences;
    t.f13 = s.LicenceDates;
    t.f14 = s.Career;
    t.f15 = s.Experience;
    t.f16 = s.JobType;
    t.f17 = s.Note;
    // Marks 1 and 3 of the entry have no place in the row and are dropped.
    for (int k = 0; k < 6; ++k)
        t.f18[std::size_t(k)] = s.Marks[kMarkSlots[k]];
    std::copy(s.OtherCols.begin(), s.OtherCols.begin() + 4, t.f19.begin());
    return t;
}

// The two layouts number their fields differently. Version 1 keeps a licence and its date together
// in f12, where 2.0 uses f12 and f13, so the later fields move up by one (f13 to f14, and so on to
// f18, which becomes f19). Besides, f6 becomes f8, f7 becomes f6 and f8 becomes f7.
StaffRow20 row20FromRowV1(const StaffRowV1 &s)
{
    StaffRow20 t;
    t.f1 = s.f1;
    t.f2 = s.f2;
    joinInto(t.f3, s.f3.data());
    joinInto(t.f4, s.f4.data());
    std::copy(s.f5.begin(), s.f5.begin() + 5, t.f5.begin());
    // Each licence takes five texts of the old f12, itself and then the four parts of its date:
    // for k = 2 the licence is text 10 and the date is joined from texts 11 to 14.
    for (int k = 0; k < 5; ++k) {
        t.f12[std::size_t(k)] = s.f12[std::size_t(5 * k)];
        joinInto(t.f13[std::size_t(k)], s.f12.data() + 5 * k + 1);
    }
    t.f8 = s.f6;
    t.f6 = s.f7;
    t.f7 = s.f8;
    t.f9 = s.f9;
    t.f10 = s.f10;
    t.f11 = s.f11;
    t.f14 = s.f13;
    t.f15 = s.f14;
    t.f16 = s.f15;
    t.f17 = s.f16;
    t.f18 = s.f17;
    t.f19 = s.f18;
    return t;
}

// Mirrors the field moves of row20FromRowV1, so the two must be changed together. Codes 5 to 9 of
// f5 are not carried to version 1.
StaffRowV1 rowV1FromRow20(const StaffRow20 &s)
{
    StaffRowV1 t;
    t.f1 = s.f1;
    t.f2 = s.f2;
    splitInto(t.f3.data(), s.f3);
    splitInto(t.f4.data(), s.f4);
    std::copy(s.f5.begin(), s.f5.begin() + 5, t.f5.begin());
    for (int k = 0; k < 5; ++k) {
        t.f12[std::size_t(5 * k)] = s.f12[std::size_t(k)];
        splitInto(t.f12.data() + 5 * k + 1, s.f13[std::size_t(k)]);
    }
    t.f6 = s.f8;
    t.f7 = s.f6;
    t.f8 = s.f7;
    t.f9 = s.f9;
    t.f10 = s.f10;
    t.f11 = s.f11;
    t.f13 = s.f14;
    t.f14 = s.f15;
    t.f15 = s.f16;
    t.f16 = s.f17;
    t.f17 = s.f18;
    t.f18 = s.f19;
    return t;
}

// Pages needed at 20 rows each: 20 members give 19 / 20 + 1 = 1 page, 21 give 2. More than 655,340
// members (32,767 pages) throw an overflow error.
qint16 staffPagesFor(qint32 count, int version)
{
    // (m - 1) \ 20 + 1, the integer division truncating toward zero: no staff is one page. The
    // page count is an Integer: a roster of more pages does not fit the file.
    const qint32 pages = (count - 1) / 20 + 1;
    if (pages > 32767)
        throw libraryError(vb::Overflow, QString::fromUtf8("職員名簿の%1人は、バージョン%2のファイルには保存できません。"
                                                           "この版のファイルの職員名簿に入るのは%3人までです。")
                                             .arg(count)
                                             .arg(versionName(version))
                                             .arg(32767 * 20));
    return qint16(pages);
}

// Turns every row of every page into an entry, blank rows too, so 3 pages give 60 members. The
// page count and the rows must be in place before the call. The order list comes last because it
// takes its length from the new count.
void ConvertStaffFromPages20(DataSet &data)
{
    const int pages = data.gintStaffPageCount;
    data.glngReviewStaffCount = pages * 20;
    data.gtReviewStaff2002 = util::sizedList<StaffMember2002>(qsizetype(pages) * 20);
    for (qsizetype i = 0; i < data.gtReviewStaff2002.size(); ++i)
        data.gtReviewStaff2002[i] = staffMemberFromRow20(data.gtStaffPages20.rows.at(i));
    RebuildStaffOrder(data);
}

// Sets the page count and the 2.0 rows, which ConvertPagesAndCompany20ToV1 goes on from when the
// target is version 1. With 25 members on 2 pages, the last 15 rows stay as resize leaves them.
void ConvertStaffToPages20(DataSet &data, int version)
{
    const qint32 count = data.glngReviewStaffCount;
    const qint16 pages = staffPagesFor(count, version);
    data.gintStaffPageCount = pages;
    data.gtStaffPages20.resize(pages);
    // The list can hold fewer entries than the count says, so both limit the loop.
    for (qint32 i = 0; i < count && i < data.gtReviewStaff2002.size(); ++i)
        data.gtStaffPages20.rows[i] = row20FromStaffMember(data.gtReviewStaff2002.at(i), i + 1, version);
}

// Version 1 keeps its three dates as nine numbers: years in 0 to 2, months in 3 to 5, days in 6 to
// 8. Date 1 is therefore made from numbers 1, 4 and 7; 12, 3 and 31 there read 平成12年3月31日.
void ConvertCompanyV1To2000(DataSet &data)
{
    const CompanyInfoV1 &v1 = data.gtCompanyInfoV1;
    CompanyInfo2000 &c = data.gtCompanyInfo2000;
    c.RepName[0] = v1.RepName;
    for (int i = 0; i < 3; ++i) {
        // Version 1 knew only 平成 dates.
        const QString text = QString::fromUtf8("平成") + QString::number(v1.Dates[std::size_t(i)]) + QString::fromUtf8("年")
            + QString::number(v1.Dates[std::size_t(i + 3)]) + QString::fromUtf8("月")
            + QString::number(v1.Dates[std::size_t(i + 6)]) + QString::fromUtf8("日");
        // Numbers that make no recognised date leave the text as it was.
        if (const auto date = recogniseDate(text))
            c.Dates[std::size_t(i)] = formatDate(*date, QStringLiteral("gggee年mm月dd日"));
    }
    c.PeriodNo = v1.PeriodNo;
    c.Names = v1.Names;
    c.Address = v1.Address;
    c.HeadName = v1.HeadName;
    c.RepTitle[0] = v1.RepTitle;
    c.ClerkDept = v1.ClerkDept;
    c.ClerkName = v1.ClerkName;
    c.ClerkPhone = v1.ClerkPhone;
    c.ClerkFax = v1.ClerkFax;
}

void ConvertPagesAndCompanyV1To20(DataSet &data)
{
    const int pages = data.gintStaffPageCount;
    data.gtStaffPages20.resize(pages);
    for (qsizetype i = 0; i < data.gtStaffPages20.rows.size(); ++i)
        data.gtStaffPages20.rows[i] = row20FromRowV1(data.gtStaffPagesV1.rows.at(i));
    ConvertCompanyV1To2000(data);
}

// Needs the page count, the 2.0 rows and the 2000 company record filled first, by
// ConvertStaffToPages20 and ConvertKihon2002To2000.
void ConvertPagesAndCompany20ToV1(DataSet &data)
{
    const int pages = data.gintStaffPageCount;
    data.gtStaffPagesV1.resize(pages);
    for (qsizetype i = 0; i < data.gtStaffPagesV1.rows.size(); ++i)
        data.gtStaffPagesV1.rows[i] = rowV1FromRow20(data.gtStaffPages20.rows.at(i));
    ConvertCompany2000ToV1(data);
}

void ConvertCompany2000ToV1(DataSet &data)
{
    const CompanyInfo2000 &c = data.gtCompanyInfo2000;
    CompanyInfoV1 &v1 = data.gtCompanyInfoV1;
    v1.RepName = c.RepName[0];
    for (int i = 0; i < 3; ++i) {
        // A date that is not recognised is skipped, and its three numbers keep their previous
        // values.
        const auto date = recogniseDate(c.Dates[std::size_t(i)]);
        if (!date)
            continue;
        const int eraYear = formatDate(*date, QStringLiteral("e")).toInt();
        // The year is held to two digits: 100 and above become 99.
        v1.Dates[std::size_t(i)] = quint8(eraYear >= 100 ? 99 : eraYear);
        v1.Dates[std::size_t(i + 3)] = quint8(vb::Month(*date));
        v1.Dates[std::size_t(i + 6)] = quint8(vb::Day(*date));
    }
    v1.PeriodNo = c.PeriodNo;
    v1.Names = c.Names;
    v1.Address = c.Address;
    v1.HeadName = c.HeadName;
    v1.RepTitle = c.RepTitle[0];
    v1.ClerkDept = c.ClerkDept;
    v1.ClerkName = c.ClerkName;
    v1.ClerkPhone = c.ClerkPhone;
    v1.ClerkFax = c.ClerkFax;
}

void ConvertKihon2000To2002(DataSet &data)
{
    const CompanyInfo2000 &s = data.gtCompanyInfo2000;
    CompanyInfo2002 &t = data.gtCompanyInfo2002;
    t.PeriodNo = s.PeriodNo;
    std::copy(s.Dates.begin(), s.Dates.end(), t.Dates.begin());
    t.HeadName = s.HeadName;
    t.Names = s.Names;
    t.Kana = s.Kana;
    t.RepTitle = s.RepTitle;
    t.RepName = s.RepName;
    t.RepKana = s.RepKana;
    t.Address[1] = s.Address[0];
    t.Address[2] = s.Address[1];
    t.ClerkDept = s.ClerkDept;
    t.ClerkName = s.ClerkName;
    t.ClerkKana = s.ClerkKana;
    t.ClerkPhone = s.ClerkPhone;
    t.ClerkFax = s.ClerkFax;
}

void ConvertKihon2002To2000(DataSet &data)
{
    const CompanyInfo2002 &s = data.gtCompanyInfo2002;
    CompanyInfo2000 &t = data.gtCompanyInfo2000;
    t.PeriodNo = s.PeriodNo;
    std::copy(s.Dates.begin(), s.Dates.begin() + 4, t.Dates.begin());
    t.HeadName = s.HeadName;
    t.Names = s.Names;
    t.Kana = s.Kana;
    t.RepTitle = s.RepTitle;
    t.RepName = s.RepName;
    t.RepKana = s.RepKana;
    t.Address[0] = s.Address[0] + s.Address[1];
    t.Address[1] = s.Address[2];
    t.ClerkDept = s.ClerkDept;
    t.ClerkName = s.ClerkName;
    t.ClerkKana = s.ClerkKana;
    t.ClerkPhone = s.ClerkPhone;
    t.ClerkFax = s.ClerkFax;
}

namespace {

// Fields 3 to 22 mean the same in the 2002 and the current company record, in either direction.
template<typename From, typename To>
void copyKihonFields3To22(const From &s, To &t)
{
    t.HeadName = s.HeadName;
    t.Names = s.Names;
    t.Kana = s.Kana;
    t.Zip = s.Zip;
    t.Address = s.Address;
    t.RepTitle = s.RepTitle;
    t.RepName = s.RepName;
    t.RepKana = s.RepKana;
    t.ClerkDept = s.ClerkDept;
    t.ClerkName = s.ClerkName;
    t.ClerkKana = s.ClerkKana;
    t.ClerkPhone = s.ClerkPhone;
    t.ClerkFax = s.ClerkFax;
    t.Addressee = s.Addressee;
    t.Others = s.Others;
    t.LicenceNo = s.LicenceNo;
    t.LicenceKind = s.LicenceKind;
    t.LicenceNumber = s.LicenceNumber;
    t.LicenceDate = s.LicenceDate;
    t.Email = s.Email;
}

} // namespace

void ConvertKihon2002To2004(DataSet &data)
{
    const CompanyInfo2002 &s = data.gtCompanyInfo2002;
    CompanyInfo &t = data.gtCompanyInfo;
    t.PeriodNo = s.PeriodNo;
    std::copy(s.Dates.begin(), s.Dates.end(), t.Dates.begin());
    // The 2002 record has no source for date 5, Phone and Fax, so they start as copies of date 2
    // and of the clerk's phone and fax.
    t.Dates[5] = s.Dates[2];
    copyKihonFields3To22(s, t);
    t.Phone = s.ClerkPhone;
    t.Fax = s.ClerkFax;
}

// Date 5, Phone and Fax are dropped here. Going up again refills them from date 2 and the clerk's
// numbers, so values of their own do not survive a round trip.
void ConvertKihon2004To2002(DataSet &data)
{
    const CompanyInfo &s = data.gtCompanyInfo;
    CompanyInfo2002 &t = data.gtCompanyInfo2002;
    t.PeriodNo = s.PeriodNo;
    std::copy(s.Dates.begin(), s.Dates.begin() + 5, t.Dates.begin());
    copyKihonFields3To22(s, t);
}

} // namespace vermove4
