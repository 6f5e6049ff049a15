#pragma once

// The record sequence of a licence data file ("tkd"), declared once with the versions that
// store each record. The library only reads these files, so the layout runs on
// binio::Reader. Records that nothing here uses are walked by their stored shape and kept as
// the bytes they took; every count, dimension and descriptor is checked against the bytes
// left before anything is allocated.

#include "licencedata.h"

#include <binio.h>

namespace fintrans {

// A version as one number: 70, 80-84, 85 (8.5 to 8.7 share one layout), 90-92.
inline int licenceLayoutLevel(int major, int minor)
{
    if (major == 8 && minor >= 5)
        return 85;
    return major * 10 + minor;
}

namespace licencelayout {

using binio::Reader;

inline void S(Reader &r, int n = 1)
{
    QString scratch;
    for (int i = 0; i < n && r.ok(); ++i)
        r.text(scratch);
}

inline void B(Reader &r, int n)
{
    QByteArray scratch;
    r.raw(scratch, n);
}

// {S, Bn}[count]
inline void SB(Reader &r, int bytes, int count = 1)
{
    for (int i = 0; i < count && r.ok(); ++i) {
        S(r);
        B(r, bytes);
    }
}

// A dynamic array of records: a descriptor of no dimension (never sized) or of one, then the
// elements. `smallest` is the fewest bytes one element takes.
template<typename F>
void dyn(Reader &r, int smallest, F &&element)
{
    QList<quint8> elements;
    qint32 lower = 0;
    r.dynamicArray(elements, lower, [&](Reader &io, quint8 &) { element(io); }, smallest);
}

// A list behind a 4-byte count.
template<typename F>
void counted(Reader &r, int smallest, F &&element)
{
    QList<quint8> elements;
    r.countedList(elements, [&](Reader &io, quint8 &) { element(io); }, smallest);
}

// Walks `shape` and keeps what it read.
template<typename F>
LicenceStoredBlock keep(Reader &r, F &&shape)
{
    const qsizetype start = r.position();
    shape(r);
    return LicenceStoredBlock{r.consumedSince(start)};
}

// `count` entries of a list whose count the file stores in its count table.
template<typename F>
void list(Reader &r, QList<LicenceStoredBlock> &into, qint16 count, int smallest, F &&shape)
{
    if (!r.ok())
        return;
    if (count < 0 || qint64(count) * smallest > r.remaining()) {
        r.fail(QStringLiteral("a list count beyond the end of the file"));
        return;
    }
    QList<LicenceStoredBlock> read;
    for (int i = 0; i < count && r.ok(); ++i)
        read.append(keep(r, shape));
    if (r.ok())
        into = std::move(read);
}

// {S, S[6]×2, S[2], S, {S×3}}
inline void officeRecord(Reader &r)
{
    S(r, 1 + 12 + 2 + 1 + 3);
}

inline void layoutA0(Reader &r)
{
    dyn(r, 8, [](Reader &io) { S(io, 3); B(io, 2); S(io); });
    dyn(r, 38, officeRecord);
    for (int i = 0; i < 5; ++i)
        officeRecord(r);
    B(r, 2);
    for (int i = 0; i < 8 && r.ok(); ++i) {
        S(r);
        B(r, 2);
        S(r, 3);
        SB(r, 4);
    }
}

inline void layoutA2(Reader &r)
{
    S(r, 2); S(r, 2); B(r, 4); S(r, 2); S(r); S(r, 11); S(r); B(r, 4); S(r, 2); SB(r, 4, 2);
    S(r, 4); B(r, 7); SB(r, 4); S(r); S(r, 2); S(r); S(r, 2); SB(r, 4, 2);
}

inline void layoutA3(Reader &r)
{
    B(r, 8); SB(r, 4, 2); S(r, 4); B(r, 1); S(r); B(r, 4); S(r, 2); S(r);
    for (int i = 0; i < 3 && r.ok(); ++i) {
        S(r, 4); SB(r, 4); B(r, 72); SB(r, 4); S(r); S(r, 2);
    }
}

// Lists 5 and 6 share their head; the dynamic array's elements hold two or three S[2].
inline void layoutA5Head(Reader &r)
{
    S(r, 2); B(r, 2); S(r, 2); SB(r, 4, 2);
}

inline void layoutA5Tail(Reader &r, bool newer)
{
    S(r, 6); SB(r, 4); S(r); S(r, 2); SB(r, 4, 2);
    const int pairs = newer ? 3 : 2;
    dyn(r, 4 + pairs * 4, [pairs](Reader &io) { S(io, 2 + pairs * 2); });
    SB(r, 4); S(r, 2); S(r);
}

inline void layoutA6(Reader &r, bool newer)
{
    layoutA5Head(r);
    S(r, 2);
    S(r, 6); SB(r, 4); S(r); S(r, 2); SB(r, 4, 2);
    const int pairs = newer ? 3 : 2;
    dyn(r, 14 + pairs * 4, [pairs](Reader &io) { S(io); B(io, 8); S(io, 2 + pairs * 2); });
    SB(r, 4); S(r, 2); S(r);
}

inline void layoutA8(Reader &r)
{
    B(r, 8); SB(r, 4); S(r, 4); B(r, 1);
    for (int i = 0; i < 4 && r.ok(); ++i) {
        S(r, 4); SB(r, 4); B(r, 72);
    }
    S(r);
}

// Lists 9 and 10 differ in their head; the first dynamic array changed at 8.4.
inline void layoutA9A10Tail(Reader &r, bool newer)
{
    if (newer)
        dyn(r, 18, [](Reader &io) { S(io, 9); });
    else
        dyn(r, 14, [](Reader &io) { SB(io, 4, 2); S(io); });
    dyn(r, 8, [](Reader &io) { SB(io, 4); S(io); });
    SB(r, 4);
}

inline void layoutA9(Reader &r, bool newer)
{
    B(r, 6); S(r, 3); S(r, 2); S(r); SB(r, 4); B(r, 2);
    layoutA9A10Tail(r, newer);
}

inline void layoutA10(Reader &r, bool newer)
{
    S(r, 4); S(r, 2); S(r); SB(r, 4);
    layoutA9A10Tail(r, newer);
}

inline void layoutA12(Reader &r, bool newer)
{
    S(r); SB(r, 4); S(r, 2); S(r, 2); S(r, 2); S(r, 4); SB(r, 4, 4);
    if (newer)
        S(r, 8);
    B(r, 2);
    if (newer)
        dyn(r, 10, [](Reader &io) { S(io, 5); });
    else
        dyn(r, 8, [](Reader &io) { S(io); SB(io, 4); });
}

inline void layoutA15(Reader &r, bool newer)
{
    B(r, 10); SB(r, 4); S(r, 4);
    dyn(r, 10, [](Reader &io) { S(io, 5); });
    S(r, 2); S(r, 2); B(r, 4); S(r); S(r, 2); S(r, 3); B(r, 8);
    if (newer)
        SB(r, 4);
}

inline void layoutA16(Reader &r)
{
    B(r, 5); SB(r, 4); S(r, 6); SB(r, 4); S(r, 6); SB(r, 4, 3); S(r, 6); S(r, 4);
}

} // namespace licencelayout

template<typename Io>
void layout(Io &io, LicenceHeader &r)
{
    io.text(r.Magic);
    io.int16(r.Major);
    io.int16(r.Minor);
}

template<typename Io>
void layout(Io &io, LicenceApplication &r)
{
    io.fixedArray(r.Texts1);
    io.fixedArray(r.Flags1);
    io.fixedArray(r.Texts2);
    for (int i = 0; i < 3; ++i) {
        io.text(r.DatedText[i]);
        io.raw(r.DatedData[i], 4);
    }
    io.fixedArray(r.Kinds);
    io.fixedArray(r.TradeFlags.cells);
    io.fixedArray(r.ReadingTexts);
    io.text(r.TradeName);
    io.fixedArray(r.Texts3);
    io.int32(r.Number1);
    io.text(r.Text4);
    io.fixedArray(r.Texts5);
    io.record(r.AppPhone);
    io.raw(r.Data8, 8);
    io.text(r.Text6);
}

// The smallest stored staff entries (every text empty): StaffMember2002, then the 78 bytes
// that StaffMember2007 adds, then the eight marks that StaffMember adds.
inline constexpr int kStaff2002Bytes = 49 * 2 + 50;
inline constexpr int kStaff2007Bytes = kStaff2002Bytes + 78;
inline constexpr int kStaffBytes = kStaff2007Bytes + 8 * 2;

// The whole file after its header, for the version `level` (licenceLayoutLevel). What a
// version does not store is left as it is in `d`.
void readLicenceRecords(binio::Reader &r, LicenceDataSet &d, int level);

} // namespace fintrans
