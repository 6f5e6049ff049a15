#pragma once

// The records of the review data files, versions 1 to 7.1. Whatever these files share with
// later review files and with the program's data files is declared once in common/records
// (company information of every generation, the staff entry, statements, notes, applications,
// past results, technical-staff lists) and used here under the names this library's files
// give them. Only the layouts that nothing else reads are declared here: the version 1
// company record, the staff rows of versions 1 and 2.0 and the version 1 technical-staff row.
// Fields the files give no name keep their position number (f1, f2, ...), because the
// conversions between the versions are defined by those numbers.

#include <checkedlist.h>
#include <companyrecords.h>
#include <reviewrecords.h>
#include <reviewstatements.h>
#include <staffrecords.h>

#include <binio.h>
#include <variant.h>

#include <QList>
#include <QString>

#include <array>

namespace vermove4 {

using vb::Variant;

template<std::size_t N>
using Texts = std::array<QString, N>;
template<std::size_t N>
using Variants = std::array<Variant, N>;

// The records the 7.1 layout shares with the converter library's and the program's files.
using review::BunsekiApplication;
using review::BunsekiKikan;
using review::EraYMD;
using review::HojinZaimu;
using review::KeisinApplicationHeader;
using review::KeisinResultOld;
using review::KojinZaimu;
using review::ReviewFileHeader;
using review::TradePage;
using review::ZaimuFlags;
using review::ZaimuNotes;

// The review application and technical-staff list of versions 2.0 to 7.1 (version 1 keeps
// 16 Singles in the kind record), which the converter library calls its version 7 records.
using KeisinApplicationOld = review::KeisinApplication7;
using KeisinApplicationV1 = review::KeisinApplicationOf<16>;
using TechStaffEntryOld = review::TechStaffEntry7;
using TechStaffListOld = review::TechStaffList7;

// Notes of 6.0 and 5.0: the lower tables had fewer rows.
using ZaimuNotes60 = review::ZaimuNotesOf<25, 9>;
using ZaimuNotes50 = review::ZaimuNotesOf<24, 9>;

// The extension record at the end of a 7.1 file: the record that the converter library reads
// there as the period data of older files.
using CompanyInfoExtra = review::KyokaBasicInfo;

// Version 1 company information. Members are named after the member of the 2.0 record each
// one becomes; Dates holds three dates as era year (0-2), month (3-5) and day (6-8).
struct CompanyInfoV1 final
{
    QString RepName;
    std::array<quint8, 9> Dates{};
    QString PeriodNo;
    Texts<2> Names;
    Texts<2> Address;
    QString HeadName;
    QString RepTitle;
    QString ClerkDept;
    QString ClerkName;
    PhoneNumber ClerkPhone;
    PhoneNumber ClerkFax;
    bool operator==(const CompanyInfoV1 &) const = default;
};

template<typename Io>
void layout(Io &io, CompanyInfoV1 &r)
{
    io.text(r.RepName); io.fixedArray(r.Dates); io.text(r.PeriodNo); io.fixedArray(r.Names);
    io.fixedArray(r.Address); io.text(r.HeadName); io.text(r.RepTitle); io.text(r.ClerkDept);
    io.text(r.ClerkName); io.record(r.ClerkPhone); io.record(r.ClerkFax);
}

// One row of the version 1 technical-staff list: TechStaffEntryOld with the date as four texts
// (era, era year, month, day).
struct TechStaffEntryV1 final
{
    std::array<QString, 4> Texts;
    std::array<QString, 4> DateParts;
    QString Text6;
    std::array<qint16, 5> QualificationCodes{};
    std::array<quint8, 2> Trades{};
    QString LastText;
    bool operator==(const TechStaffEntryV1 &) const = default;
};

template<typename Io>
void layout(Io &io, TechStaffEntryV1 &r)
{
    io.fixedArray(r.Texts); io.fixedArray(r.DateParts); io.text(r.Text6); io.fixedArray(r.QualificationCodes);
    io.fixedArray(r.Trades); io.text(r.LastText);
}

using TechStaffListV1 = review::TechStaffPages<TechStaffEntryV1, 20, 3>;

// One staff row of version 2.0; dates as "gee/mm/dd".
struct StaffRow20 final
{
    qint16 f1 = 0;
    Texts<4> f2;
    QString f3, f4;
    std::array<qint16, 10> f5{};
    QString f6, f7;
    std::array<quint8, 2> f8{};
    QString f9, f10, f11;
    Texts<5> f12, f13;
    QString f14;
    Texts<4> f15;
    QString f16, f17;
    Texts<6> f18;
    Texts<4> f19;
    bool operator==(const StaffRow20 &) const = default;
};

template<typename Io>
void layout(Io &io, StaffRow20 &r)
{
    io.int16(r.f1); io.fixedArray(r.f2); io.text(r.f3); io.text(r.f4); io.fixedArray(r.f5); io.text(r.f6);
    io.text(r.f7); io.fixedArray(r.f8); io.text(r.f9); io.text(r.f10); io.text(r.f11); io.fixedArray(r.f12);
    io.fixedArray(r.f13); io.text(r.f14); io.fixedArray(r.f15); io.text(r.f16); io.text(r.f17);
    io.fixedArray(r.f18); io.fixedArray(r.f19);
}

// One staff row of version 1; dates as four texts (era, era year, month, day).
struct StaffRowV1 final
{
    qint16 f1 = 0;
    Texts<4> f2, f3, f4;
    std::array<qint16, 10> f5{};
    std::array<quint8, 2> f6{};
    QString f7, f8, f9, f10, f11;
    Texts<25> f12;   // five groups: a text, then a date as four texts
    QString f13;
    Texts<4> f14;
    QString f15, f16;
    Texts<6> f17;
    Texts<4> f18;
    bool operator==(const StaffRowV1 &) const = default;
};

template<typename Io>
void layout(Io &io, StaffRowV1 &r)
{
    io.int16(r.f1); io.fixedArray(r.f2); io.fixedArray(r.f3); io.fixedArray(r.f4); io.fixedArray(r.f5);
    io.fixedArray(r.f6); io.text(r.f7); io.text(r.f8); io.text(r.f9); io.text(r.f10); io.text(r.f11);
    io.fixedArray(r.f12); io.text(r.f13); io.fixedArray(r.f14); io.text(r.f15); io.text(r.f16);
    io.fixedArray(r.f17); io.fixedArray(r.f18);
}

// Staff pages of versions 1 and 2.0: page by page, rows 0 to 19.
template<typename Row>
struct StaffPages final
{
    QList<Row> rows;   // row r of page p at p * 20 + r
    int pages() const { return int(rows.size() / 20); }
    Row &at(int page, int row) { return rows[page * 20 + row]; }
    const Row &at(int page, int row) const { return rows[page * 20 + row]; }
    void resize(int pageCount) { rows = util::sizedList<Row>(qsizetype(pageCount) * 20); }
};

} // namespace vermove4
