#pragma once

// The records of the review data files, versions 1 to 7.1, each with its one layout that both
// the reader and the writer run. Fields the files give no name keep their position number
// (f1, f2, ...), because every conversion between the versions is defined by those numbers.
// Memory alignment gaps of the old program were never stored, so nothing here pads.

#include <binio.h>
#include <variant.h>

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <type_traits>

namespace vermove4 {

using vb::Variant;

// A two-dimensional fixed array (0 To R-1, 0 To C-1) stored flat with the first index varying
// fastest, which is also the order the file keeps.
template<typename T, int R, int C>
struct Table final
{
    std::array<T, std::size_t(R) * C> cells{};

    T &at(int row, int column) { return cells[std::size_t(row + R * column)]; }
    const T &at(int row, int column) const { return cells[std::size_t(row + R * column)]; }
    bool operator==(const Table &) const = default;
};

template<typename Io, typename T, int R, int C>
void layout(Io &io, Table<T, R, C> &t)
{
    io.fixedArray(t.cells);
}

// The fewest bytes one value of T takes in a file (empty texts and Empty Variants), which
// bounds how many of them the bytes left can hold.
template<typename T>
qint64 smallestSize()
{
    binio::Writer writer;
    T value{};
    writer.field(value);
    return writer.bytes().size();
}

template<std::size_t N>
using Texts = std::array<QString, N>;
template<std::size_t N>
using Variants = std::array<Variant, N>;

struct ReviewFileHeader final
{
    QString magic;
    qint16 major = 0;
    qint16 minor = 0;
    bool operator==(const ReviewFileHeader &) const = default;
};

template<typename Io>
void layout(Io &io, ReviewFileHeader &r)
{
    io.text(r.magic);
    io.int16(r.major);
    io.int16(r.minor);
}

struct PostalCode final
{
    QString upper;
    QString lower;
    bool operator==(const PostalCode &) const = default;
};

template<typename Io>
void layout(Io &io, PostalCode &r)
{
    io.text(r.upper);
    io.text(r.lower);
}

// Three texts: a phone number's parts, and the two trailing three-text records of the company
// records.
struct PhoneNumber final
{
    Texts<3> parts;
    bool operator==(const PhoneNumber &) const = default;
};

template<typename Io>
void layout(Io &io, PhoneNumber &r)
{
    io.fixedArray(r.parts);
}

// Company basic information of versions 7.x. Field 2 holds the six date texts.
struct CompanyInfo final
{
    QString f1;
    Texts<6> f2;
    QString f3;
    Texts<2> f4, f5;
    PostalCode f6;
    Texts<3> f7;
    Texts<2> f8, f9, f10;
    QString f11, f12, f13;
    PhoneNumber f14, f15;
    QString f16;
    Texts<11> f17;
    Texts<2> f18;
    std::array<quint8, 2> f19{};
    QString f20, f21, f22;
    PhoneNumber f23, f24;
    bool operator==(const CompanyInfo &) const = default;
};

template<typename Io>
void layout(Io &io, CompanyInfo &r)
{
    io.text(r.f1); io.fixedArray(r.f2); io.text(r.f3); io.fixedArray(r.f4); io.fixedArray(r.f5);
    io.record(r.f6); io.fixedArray(r.f7); io.fixedArray(r.f8); io.fixedArray(r.f9); io.fixedArray(r.f10);
    io.text(r.f11); io.text(r.f12); io.text(r.f13); io.record(r.f14); io.record(r.f15); io.text(r.f16);
    io.fixedArray(r.f17); io.fixedArray(r.f18); io.fixedArray(r.f19); io.text(r.f20); io.text(r.f21);
    io.text(r.f22); io.record(r.f23); io.record(r.f24);
}

// Versions 5.0 and 6.0: fields 1 to 22 of CompanyInfo with five dates.
struct CompanyInfo2002 final
{
    QString f1;
    Texts<5> f2;
    QString f3;
    Texts<2> f4, f5;
    PostalCode f6;
    Texts<3> f7;
    Texts<2> f8, f9, f10;
    QString f11, f12, f13;
    PhoneNumber f14, f15;
    QString f16;
    Texts<11> f17;
    Texts<2> f18;
    std::array<quint8, 2> f19{};
    QString f20, f21, f22;
    bool operator==(const CompanyInfo2002 &) const = default;
};

template<typename Io>
void layout(Io &io, CompanyInfo2002 &r)
{
    io.text(r.f1); io.fixedArray(r.f2); io.text(r.f3); io.fixedArray(r.f4); io.fixedArray(r.f5);
    io.record(r.f6); io.fixedArray(r.f7); io.fixedArray(r.f8); io.fixedArray(r.f9); io.fixedArray(r.f10);
    io.text(r.f11); io.text(r.f12); io.text(r.f13); io.record(r.f14); io.record(r.f15); io.text(r.f16);
    io.fixedArray(r.f17); io.fixedArray(r.f18); io.fixedArray(r.f19); io.text(r.f20); io.text(r.f21);
    io.text(r.f22);
}

// Version 2.0.
struct CompanyInfo2000 final
{
    QString f1;
    Texts<4> f2;
    QString f3;
    Texts<2> f4, f5, f6, f7, f8, f9;
    QString f10, f11, f12;
    PhoneNumber f13, f14;
    bool operator==(const CompanyInfo2000 &) const = default;
};

template<typename Io>
void layout(Io &io, CompanyInfo2000 &r)
{
    io.text(r.f1); io.fixedArray(r.f2); io.text(r.f3);
    io.fixedArray(r.f4); io.fixedArray(r.f5); io.fixedArray(r.f6); io.fixedArray(r.f7); io.fixedArray(r.f8);
    io.fixedArray(r.f9); io.text(r.f10); io.text(r.f11); io.text(r.f12); io.record(r.f13); io.record(r.f14);
}

// Version 1. Field 2 holds three dates as era year (0-2), month (3-5) and day (6-8).
struct CompanyInfoV1 final
{
    QString f1;
    std::array<quint8, 9> f2{};
    QString f3;
    Texts<2> f4, f5;
    QString f6, f7, f8, f9;
    PhoneNumber f10, f11;
    bool operator==(const CompanyInfoV1 &) const = default;
};

template<typename Io>
void layout(Io &io, CompanyInfoV1 &r)
{
    io.text(r.f1); io.fixedArray(r.f2); io.text(r.f3); io.fixedArray(r.f4); io.fixedArray(r.f5);
    io.text(r.f6); io.text(r.f7); io.text(r.f8); io.text(r.f9); io.record(r.f10); io.record(r.f11);
}

// A past review result notice.
struct KeisinResultOld final
{
    qint16 f1 = 0;
    QString f2;
    qint16 f3 = 0;
    Variant f4;
    qint32 f5 = 0;
    qint16 f6 = 0;
    Variants<33> f7;
    std::array<qint32, 99> f8{};
    bool operator==(const KeisinResultOld &) const = default;
};

template<typename Io>
void layout(Io &io, KeisinResultOld &r)
{
    io.int16(r.f1); io.text(r.f2); io.int16(r.f3); io.variant(r.f4); io.int32(r.f5); io.int16(r.f6);
    io.fixedArray(r.f7); io.fixedArray(r.f8);
}

struct ZaimuFlags final
{
    std::array<quint8, 28> flags{};
    bool operator==(const ZaimuFlags &) const = default;
};

template<typename Io>
void layout(Io &io, ZaimuFlags &r)
{
    io.fixedArray(r.flags);
}

// Corporation statements of a period. The record is the same in every version; what each
// line index means depends on the version (see the statement conversions).
struct HojinZaimu final
{
    Variants<121> bs;   // balance sheet
    Variants<81> pl;    // profit and loss
    Variants<41> cr;    // cost report
    Variants<41> ap;    // profit appropriation
    Variants<21> ex;    // further amounts
    Texts<131> bsN;
    Texts<91> plN;
    Texts<41> crN;
    Texts<41> apN;
    bool operator==(const HojinZaimu &) const = default;
};

template<typename Io>
void layout(Io &io, HojinZaimu &r)
{
    io.fixedArray(r.bs); io.fixedArray(r.pl); io.fixedArray(r.cr); io.fixedArray(r.ap); io.fixedArray(r.ex);
    io.fixedArray(r.bsN); io.fixedArray(r.plN); io.fixedArray(r.crN); io.fixedArray(r.apN);
}

// Individual statements of a period.
struct KojinZaimu final
{
    Variants<61> kbs;
    Variants<61> kpl;
    Texts<61> kbsN;
    Texts<61> kplN;
    bool operator==(const KojinZaimu &) const = default;
};

template<typename Io>
void layout(Io &io, KojinZaimu &r)
{
    io.fixedArray(r.kbs); io.fixedArray(r.kpl); io.fixedArray(r.kbsN); io.fixedArray(r.kplN);
}

// Statement notes: two tables of varying height and three of four rows, three columns each.
template<int Rows1, int Rows2>
struct ZaimuNotesOf final
{
    static constexpr int rows1 = Rows1;
    static constexpr int rows2 = Rows2;
    Table<QString, Rows1, 3> t1;
    Table<QString, Rows2, 3> t2;
    Table<QString, 4, 3> t3, t4, t5;
    bool operator==(const ZaimuNotesOf &) const = default;
};

template<typename Io, int R1, int R2>
void layout(Io &io, ZaimuNotesOf<R1, R2> &r)
{
    io.record(r.t1); io.record(r.t2); io.record(r.t3); io.record(r.t4); io.record(r.t5);
}

using ZaimuNotes = ZaimuNotesOf<26, 10>;     // 7.0, 7.1
using ZaimuNotes60 = ZaimuNotesOf<25, 9>;    // 6.0
using ZaimuNotes50 = ZaimuNotesOf<24, 9>;    // 5.0

// Management-status analysis application of a period.
struct BunsekiApplication final
{
    QString f1;
    Table<QString, 2, 2> f2;
    qint16 f3 = 0;
    Texts<2> f4;
    std::array<quint8, 7> f5{};   // the fourth is the company kind
    Texts<2> f6;                  // katakana readings: half-width up to 6.0, full-width from 7.0
    QString f7;
    PhoneNumber f8;
    QString f9;
    Texts<2> f10;
    qint32 f11 = 0;
    QString f12;                  // agency text, kept in the application header from 7.0 on
    Texts<2> f13, f14;
    Table<qint32, 2, 5> f15;
    bool operator==(const BunsekiApplication &) const = default;
};

template<typename Io>
void layout(Io &io, BunsekiApplication &r)
{
    io.text(r.f1); io.record(r.f2); io.int16(r.f3); io.fixedArray(r.f4); io.fixedArray(r.f5);
    io.fixedArray(r.f6); io.text(r.f7); io.record(r.f8); io.text(r.f9); io.fixedArray(r.f10);
    io.int32(r.f11); io.text(r.f12); io.fixedArray(r.f13); io.fixedArray(r.f14); io.record(r.f15);
}

// Analysis agency of a period; field 2 holds licence and reviewed-period dates as bytes.
struct BunsekiKikan final
{
    Texts<3> f1;
    QByteArray f2 = QByteArray(24, '\0');
    Texts<3> f3, f4;
    bool operator==(const BunsekiKikan &) const = default;
};

template<typename Io>
void layout(Io &io, BunsekiKikan &r)
{
    io.fixedArray(r.f1); io.raw(r.f2, 24); io.fixedArray(r.f3); io.fixedArray(r.f4);
}

// Era year, month and day.
struct ReviewDate final
{
    qint16 year = 0;
    quint8 month = 0;
    quint8 day = 0;
    bool operator==(const ReviewDate &) const = default;
};

template<typename Io>
void layout(Io &io, ReviewDate &r)
{
    io.int16(r.year); io.byte(r.month); io.byte(r.day);
}

struct KeisinHead final
{
    QByteArray numbers = QByteArray(84, '\0');
    Variants<4> amounts;
    quint8 byte1 = 0;
    quint8 byte2 = 0;
    QByteArray numbers2 = QByteArray(10, '\0');
    ReviewDate date;
    QString text;
    bool operator==(const KeisinHead &) const = default;
};

template<typename Io>
void layout(Io &io, KeisinHead &r)
{
    io.raw(r.numbers, 84); io.fixedArray(r.amounts); io.byte(r.byte1); io.byte(r.byte2);
    io.raw(r.numbers2, 10); io.record(r.date); io.text(r.text);
}

// Version 1 keeps 16 Singles, later versions 32.
template<int Singles>
struct KeisinFlagsOf final
{
    std::array<quint8, 7> bytes{};
    std::array<float, Singles> singles{};
    std::array<qint16, 3> integers{};
    bool operator==(const KeisinFlagsOf &) const = default;
};

template<typename Io, int S>
void layout(Io &io, KeisinFlagsOf<S> &r)
{
    io.fixedArray(r.bytes); io.fixedArray(r.singles); io.fixedArray(r.integers);
}

struct TradePage final
{
    std::array<qint16, 4> codes{};
    Texts<4> names;
    bool operator==(const TradePage &) const = default;
};

template<typename Io>
void layout(Io &io, TradePage &r)
{
    io.fixedArray(r.codes); io.fixedArray(r.names);
}

// Management-scale review application of a review year.
template<int Singles>
struct KeisinApplicationOf final
{
    KeisinHead head;
    KeisinFlagsOf<Singles> flags;
    std::array<TradePage, 8> pages{};
    Table<Variant, 33, 3> amounts;
    Table<ReviewDate, 7, 2> ranges;
    Table<QString, 32, 5> texts;
    quint8 f7 = 0;
    qint16 f8 = 0;
    bool operator==(const KeisinApplicationOf &) const = default;
};

template<typename Io, int S>
void layout(Io &io, KeisinApplicationOf<S> &r)
{
    io.record(r.head); io.record(r.flags); io.fixedArray(r.pages); io.record(r.amounts);
    io.record(r.ranges); io.record(r.texts); io.byte(r.f7); io.int16(r.f8);
}

using KeisinApplicationOld = KeisinApplicationOf<32>;
using KeisinApplicationV1 = KeisinApplicationOf<16>;

struct KeisinHeaderHead final
{
    std::array<qint32, 3> longs{};   // evaluation, re-review, overall-score request
    QByteArray numbers = QByteArray(4, '\0');
    Texts<3> texts;
    qint32 long4 = 0;
    QString agency;                  // the counterpart of BunsekiApplication field 12
    qint32 long5 = 0;
    QString text2, text3, text4;
    QByteArray numbers2 = QByteArray(12, '\0');
    QString text5, text6;
    bool operator==(const KeisinHeaderHead &) const = default;
};

template<typename Io>
void layout(Io &io, KeisinHeaderHead &r)
{
    io.fixedArray(r.longs); io.raw(r.numbers, 4); io.fixedArray(r.texts); io.int32(r.long4); io.text(r.agency);
    io.int32(r.long5); io.text(r.text2); io.text(r.text3); io.text(r.text4); io.raw(r.numbers2, 12);
    io.text(r.text5); io.text(r.text6);
}

// Head of the review application of a review year.
struct KeisinApplicationHeader final
{
    KeisinHeaderHead head;
    QByteArray f2 = QByteArray(24, '\0');
    Table<QString, 32, 4> f3;
    Texts<8> f4;
    Texts<32> f5;
    bool operator==(const KeisinApplicationHeader &) const = default;
};

template<typename Io>
void layout(Io &io, KeisinApplicationHeader &r)
{
    io.record(r.head); io.raw(r.f2, 24); io.record(r.f3); io.fixedArray(r.f4); io.fixedArray(r.f5);
}

// One row of a technical-staff list. Version 1 keeps the date as four texts (era, era year,
// month, day), later versions as one text "gee/mm/dd".
template<typename Date>
struct TechStaffEntryOf final
{
    Texts<4> f1;
    Date f2{};
    QString f3;
    std::array<qint16, 5> f4{};
    std::array<quint8, 2> f5{};
    QString f6;
    bool operator==(const TechStaffEntryOf &) const = default;
};

template<typename Io, typename D>
void layout(Io &io, TechStaffEntryOf<D> &r)
{
    io.fixedArray(r.f1);
    if constexpr (std::is_same_v<D, QString>)
        io.text(r.f2);
    else
        io.fixedArray(r.f2);
    io.text(r.f3); io.fixedArray(r.f4); io.fixedArray(r.f5); io.text(r.f6);
}

using TechStaffEntryOld = TechStaffEntryOf<QString>;
using TechStaffEntryV1 = TechStaffEntryOf<Texts<4>>;

// Technical-staff list of a review year: a dynamic array (0 To pages-1, 0 To 19) of rows, the
// page index varying fastest in memory and in the file.
template<typename Entry>
struct TechStaffListOf final
{
    static constexpr int rowsPerPage = 20;
    int pages = 1;
    QList<Entry> rows = QList<Entry>(rowsPerPage);
    Table<qint32, 28, 3> counts;
    std::array<qint32, 3> totals{};

    Entry &at(int page, int row) { return rows[page + pages * row]; }
    const Entry &at(int page, int row) const { return rows[page + pages * row]; }
    void resize(int pageCount)
    {
        pages = pageCount;
        rows = QList<Entry>(qsizetype(pageCount) * rowsPerPage);
    }
    bool operator==(const TechStaffListOf &) const = default;
};

using TechStaffListOld = TechStaffListOf<TechStaffEntryOld>;
using TechStaffListV1 = TechStaffListOf<TechStaffEntryV1>;

template<typename Io, typename E>
void layout(Io &io, TechStaffListOf<E> &r)
{
    QList<binio::Bounds> bounds{binio::Bounds{0, r.pages}, binio::Bounds{0, TechStaffListOf<E>::rowsPerPage}};
    if constexpr (Io::reading) {
        static const int smallest = int(smallestSize<E>());
        QList<E> rows;
        io.dynamicArray(rows, bounds, [](Io &in, E &e) { in.record(e); }, smallest);
        if (!io.ok())
            return;
        if (bounds.size() != 2 || bounds[0].lower != 0 || bounds[1].lower != 0
            || bounds[1].count != TechStaffListOf<E>::rowsPerPage) {
            io.fail(QStringLiteral("technical-staff list with an unexpected shape"));
            return;
        }
        r.pages = bounds[0].count;
        r.rows = std::move(rows);
    } else {
        io.dynamicArray(r.rows, bounds, [](Io &out, E &e) { out.record(e); });
    }
    io.record(r.counts);
    io.fixedArray(r.totals);
}

// One staff-roster entry, versions 5.0 to 7.1.
struct StaffMember2002 final
{
    QString f1;   // the staff number as text
    Texts<4> f2;
    QString f3, f4;
    std::array<qint32, 10> f5{};
    QString f6, f7;
    std::array<qint32, 2> f8{};
    QString f9, f10, f11;
    Texts<5> f12, f13;
    QString f14;
    Texts<4> f15;
    QString f16, f17;
    Texts<8> f18;
    qint16 f19 = 0;
    QString f20, f21;
    Texts<10> f22;
    bool operator==(const StaffMember2002 &) const = default;
};

template<typename Io>
void layout(Io &io, StaffMember2002 &r)
{
    io.text(r.f1); io.fixedArray(r.f2); io.text(r.f3); io.text(r.f4); io.fixedArray(r.f5); io.text(r.f6);
    io.text(r.f7); io.fixedArray(r.f8); io.text(r.f9); io.text(r.f10); io.text(r.f11); io.fixedArray(r.f12);
    io.fixedArray(r.f13); io.text(r.f14); io.fixedArray(r.f15); io.text(r.f16); io.text(r.f17);
    io.fixedArray(r.f18); io.int16(r.f19); io.text(r.f20); io.text(r.f21); io.fixedArray(r.f22);
}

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

// Company extension of version 7.1.
struct CompanyInfoExtra final
{
    Texts<2> f1;
    Texts<3> f2, f3;
    Texts<11> f4;
    std::array<qint32, 11> f5{};
    Variants<11> f6;
    bool operator==(const CompanyInfoExtra &) const = default;
};

template<typename Io>
void layout(Io &io, CompanyInfoExtra &r)
{
    io.fixedArray(r.f1); io.fixedArray(r.f2); io.fixedArray(r.f3); io.fixedArray(r.f4); io.fixedArray(r.f5);
    io.fixedArray(r.f6);
}

// Staff pages of versions 1 and 2.0: page by page, rows 0 to 19.
template<typename Row>
struct StaffPages final
{
    QList<Row> rows;   // row r of page p at p * 20 + r
    int pages() const { return int(rows.size() / 20); }
    Row &at(int page, int row) { return rows[page * 20 + row]; }
    const Row &at(int page, int row) const { return rows[page * 20 + row]; }
    void resize(int pageCount) { rows = QList<Row>(qsizetype(pageCount) * 20); }
};

} // namespace vermove4
