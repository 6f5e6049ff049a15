/*
 * Builds complete data files of format versions 1, 2.0, 5.0, 6.0, 7.0 and 7.1 in memory, for tests
 * to read. Builder appends little-endian values; the section functions string them together, and
 * one build function per layout calls the sections in file order. That order and the repeat counts
 * are the format, since nothing marks where a section starts. Seed 0 gives a minimal file of
 * mostly zeros and empty texts, while another seed fills the fields with recognisable values.
 * Stored counts are noted with their offsets as they are written, so withCount can later change
 * one in place.
 */
#include "reviewbytes.h"

#include <sjis.h>

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace reviewbytes {

// Only the low eight bits are kept, so callers may pass plain int expressions.
Builder &Builder::u8(int value)
{
    bytes.append(char(quint8(value)));
    return *this;
}

// Only the low sixteen bits are kept. The conversion makes the bytes the same on any host.
Builder &Builder::i16(int value)
{
    const qint16 v = qToLittleEndian(qint16(value));
    bytes.append(reinterpret_cast<const char *>(&v), 2);
    return *this;
}

Builder &Builder::i32(qint32 value)
{
    const qint32 v = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char *>(&v), 4);
    return *this;
}

Builder &Builder::count16(const QString &what, int value)
{
    // The offset has to be noted before the value is appended, because at that moment the size of
    // the buffer is the place where the count will start.
    counts.append({what, bytes.size(), 2});
    return i16(value);
}

Builder &Builder::count32(const QString &what, qint32 value)
{
    counts.append({what, bytes.size(), 4});
    return i32(value);
}

QList<Version> versions()
{
    // The wrappers give the builders one common signature. The last two entries share build7 and
    // differ in the minor version they pass.
    return {{"1", false, [](int seed, const Shape &shape, QList<StoredCount> *counts) { return buildV1(seed, shape, counts); }},
            {"2.0", false, [](int seed, const Shape &shape, QList<StoredCount> *counts) { return build20(seed, shape, counts); }},
            {"5.0", true, [](int seed, const Shape &shape, QList<StoredCount> *counts) { return build50(seed, shape, counts); }},
            {"6.0", true, [](int seed, const Shape &shape, QList<StoredCount> *counts) { return build60(seed, shape, counts); }},
            {"7.0", true, [](int seed, const Shape &shape, QList<StoredCount> *counts) { return build7(0, seed, shape, counts); }},
            {"7.1", true, [](int seed, const Shape &shape, QList<StoredCount> *counts) { return build7(1, seed, shape, counts); }}};
}

// Works on its own copy, so the caller's bytes stay as they were, and the file keeps its length.
// The counts must come from the build that made these bytes, or the offset points elsewhere. If a
// name occurs twice, the first is changed.
QByteArray withCount(QByteArray bytes, const QList<StoredCount> &counts, const QString &what, qint32 value)
{
    for (const StoredCount &count : counts) {
        if (count.what != what)
            continue;
        const qint32 stored = qToLittleEndian(value);
        // In little-endian order the first two bytes are the low half, so the same copy serves
        // both widths. A value of -1 becomes FF FF in a two-byte count, and 70000 is cut to 4464.
        bytes.replace(count.offset, count.size, reinterpret_cast<const char *>(&stored), count.size);
        return bytes;
    }
    // Aborting keeps a misspelt name from handing back an unchanged file, with which a test could
    // pass for the wrong reason.
    qFatal("no count %s in the file", qPrintable(what));
}

Builder &Builder::f32(float value)
{
    // The bit pattern is copied rather than the value converted, and i32 then sees to the byte
    // order: 0.5 is 0x3F000000 and is written as 00 00 00 3F.
    quint32 raw = 0;
    std::memcpy(&raw, &value, 4);
    return i32(qint32(raw));
}

Builder &Builder::zeros(int count)
{
    bytes.append(QByteArray(count, '\0'));
    return *this;
}

Builder &Builder::text(const QString &value)
{
    const QByteArray encoded = sjis::toCp932(value);
    // The prefix counts encoded bytes, not characters: 平成 has two characters and a length of 4.
    // With sixteen bits it can describe at most 65535 bytes. An empty text is two zero bytes.
    const quint16 length = qToLittleEndian(quint16(encoded.size()));
    bytes.append(reinterpret_cast<const char *>(&length), 2);
    bytes.append(encoded);
    return *this;
}

Builder &Builder::texts(int count, const QString &tag)
{
    // An empty tag still writes every text, each as a bare zero length, so the number of fields
    // stays the same in a minimal file. With a tag, the texts are told apart by their position, as
    // in c2_0 and c2_1.
    for (int i = 0; i < count; ++i)
        text(tag.isEmpty() ? QString() : tag + QLatin1Char('_') + QString::number(i));
    return *this;
}

Builder &Builder::vEmpty()
{
    // A variant is a 16-bit type number followed by a value of that type. The empty one has no
    // value at all, so it takes 2 bytes where a Long takes 6, and seeded and minimal files differ
    // in length.
    return i16(0);
}

Builder &Builder::vInteger(qint16 value)
{
    return i16(2).i16(value);
}

Builder &Builder::vLong(qint32 value)
{
    return i16(3).i32(value);
}

Builder &Builder::vDouble(double value)
{
    // The type number must precede the eight value bytes, since it tells a reader how many to
    // take.
    i16(5);
    quint64 raw = 0;
    std::memcpy(&raw, &value, 8);
    const quint64 v = qToLittleEndian(raw);
    bytes.append(reinterpret_cast<const char *>(&v), 8);
    return *this;
}

Builder &Builder::vText(const QString &value)
{
    return i16(8).text(value);
}

QString seededReading(int index)
{
    // The texts are half-width kana, in which a voiced mark is a character of its own. Bunseki
    // writes the same words in full width when asked to.
    return QString::fromUtf8(index == 0 ? "ｶﾌﾞｼｷｶﾞｲｼｬ" : "ﾀﾞｲﾋｮｳ ﾊﾟｰﾄ");
}

QByteArray header(const QString &magic, int major, int minor)
{
    // Makes just the opening of a file, enough to test how the magic text and version numbers are
    // judged.
    Builder b;
    b.text(magic).i16(major).i16(minor);
    return b.bytes;
}

namespace {

// The tag of a field in a seeded file, or nothing in a minimal one.
QString tag(int seed, const QString &name)
{
    // Passing the empty string on makes texts write bare zero lengths, which is how one section
    // function serves both kinds of file.
    return seed ? name : QString();
}

void company7(Builder &b, int seed, int fields)
{
    // Each call writes a run of texts named after its field, so a value read into the wrong place
    // shows where it belongs. The run lengths are part of the layout, and changing one shifts
    // everything after it.
    const auto t = [&](int count, int field) { b.texts(count, tag(seed, QStringLiteral("c%1").arg(field))); };
    t(1, 1); t(6, 2); t(1, 3); t(2, 4); t(2, 5); t(2, 6); t(3, 7); t(2, 8); t(2, 9); t(2, 10); t(1, 11);
    t(1, 12); t(1, 13); t(3, 14); t(3, 15); t(1, 16); t(11, 17); t(2, 18);
    // Two single bytes sit between the texts here; left out, the next length prefix would be read
    // from the wrong place.
    b.u8(seed ? 19 : 0).u8(seed ? 20 : 0);
    t(1, 20); t(1, 21); t(1, 22);
    if (fields == 24) {
        t(3, 23);
        t(3, 24);
    }
}

void company2002(Builder &b, int seed)
{
    // Differs from company7 in having five texts instead of six in field 2 and nothing after field
    // 22.
    const auto t = [&](int count, int field) { b.texts(count, tag(seed, QStringLiteral("c%1").arg(field))); };
    t(1, 1); t(5, 2); t(1, 3); t(2, 4); t(2, 5); t(2, 6); t(3, 7); t(2, 8); t(2, 9); t(2, 10); t(1, 11);
    t(1, 12); t(1, 13); t(3, 14); t(3, 15); t(1, 16); t(11, 17); t(2, 18);
    b.u8(seed ? 19 : 0).u8(seed ? 20 : 0);
    t(1, 20); t(1, 21); t(1, 22);
}

void company2000(Builder &b, int seed)
{
    // The oldest layout but one: four texts in field 2, no single bytes, and an end at field 14.
    const auto t = [&](int count, int field) { b.texts(count, tag(seed, QStringLiteral("c%1").arg(field))); };
    t(1, 1); t(4, 2); t(1, 3);
    for (int field = 4; field <= 9; ++field)
        t(2, field);
    t(1, 10); t(1, 11); t(1, 12); t(3, 13); t(3, 14);
}

void companyV1(Builder &b, int seed)
{
    const auto t = [&](int count, int field) { b.texts(count, tag(seed, QStringLiteral("c%1").arg(field))); };
    t(1, 1);
    // Three 平成 dates: 15-04-01, 16-05-02, 17-06-03.
    const int dates[9] = {15, 16, 17, 4, 5, 6, 1, 2, 3};
    for (int d : dates)
        b.u8(seed ? d : 0);
    t(1, 3); t(2, 4); t(2, 5); t(1, 6); t(1, 7); t(1, 8); t(1, 9); t(3, 10); t(3, 11);
}

void result(Builder &b, int seed, int index)
{
    // The numbers rise with the index, so neighbouring entries can be told apart. An unseeded
    // entry comes to 476 bytes, since the empty variants take two bytes each.
    b.i16(seed ? 100 + index : 0).text(tag(seed, QStringLiteral("r%1").arg(index))).i16(seed ? 200 : 0);
    seed ? b.vLong(300 + index) : b.vEmpty();
    b.i32(seed ? 400 : 0).i16(seed ? 500 : 0);
    for (int i = 0; i < 33; ++i)
        seed ? b.vInteger(qint16(i)) : b.vEmpty();
    for (int i = 0; i < 99; ++i)
        b.i32(seed ? 1000 + i : 0);
}

void flags(Builder &b, int seed, int p)
{
    // The period is added because all three periods get the same seed here; without it their flags
    // would be identical.
    for (int i = 0; i < 28; ++i)
        b.u8(seed ? i + p : 0);
}

// Amounts: Long seed*10000 + section base + line; names section + line.
void hojin(Builder &b, int seed)
{
    const struct { int count, base; } amounts[] = {{121, 0}, {81, 2000}, {41, 3000}, {41, 4000}, {21, 5000}};
    for (const auto &a : amounts)
        for (int i = 0; i < a.count; ++i)
            seed ? b.vLong(seed * 10000 + a.base + i) : b.vEmpty();
    const struct { int count; const char *name; } names[] = {{131, "bs"}, {91, "pl"}, {41, "cr"}, {41, "ap"}};
    for (const auto &n : names)
        for (int i = 0; i < n.count; ++i)
            b.text(seed ? QString::fromLatin1(n.name) + QString::number(i) : QString());
}

void kojin(Builder &b, int seed)
{
    // The bases 6000 and 7000 continue above the last one in hojin, which keeps the amounts of
    // both functions distinct within a period.
    for (int i = 0; i < 61; ++i)
        seed ? b.vLong(seed * 10000 + 6000 + i) : b.vEmpty();
    for (int i = 0; i < 61; ++i)
        seed ? b.vLong(seed * 10000 + 7000 + i) : b.vEmpty();
    for (int i = 0; i < 61; ++i)
        b.text(seed ? QStringLiteral("kbs%1").arg(i) : QString());
    for (int i = 0; i < 61; ++i)
        b.text(seed ? QStringLiteral("kpl%1").arg(i) : QString());
}

// Cell (r, c) of table t is "t<t>r<r>c<c>"; the first index varies fastest.
void notes(Builder &b, int seed, int rows1, int rows2)
{
    // Only the first two tables change size between versions. Rows of 24 and 9 give 135 texts in
    // all, while 26 and 10 give 144.
    const int rows[5] = {rows1, rows2, 4, 4, 4};
    for (int t = 0; t < 5; ++t)
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < rows[t]; ++r)
                b.text(seed ? QStringLiteral("t%1r%2c%3").arg(t + 1).arg(r).arg(c) : QString());
}

void bunseki(Builder &b, int seed, int p, bool fullWidth)
{
    const auto t = [&](int count, int field) { b.texts(count, tag(seed, QStringLiteral("ba%1").arg(field))); };
    t(1, 1); t(4, 2);
    b.i16(seed ? 3 : 0);
    t(2, 4);
    for (int i = 0; i < 7; ++i)
        b.u8(seed ? i + 1 : 0);
    for (int i = 0; i < 2; ++i) {
        // The wording is the same in both widths, so a reader that brings old files to full width
        // should arrive at the text stored by version 7.
        const QString reading = fullWidth ? QString::fromUtf8(i == 0 ? "カブシキガイシャ" : "ダイヒョウ パート")
                                          : seededReading(i);
        b.text(seed ? reading : QString());
    }
    t(1, 7); t(3, 8); t(1, 9); t(2, 10);
    b.i32(seed ? 11 : 0);
    // The period is part of this text, which shows whether a reader has mixed up the three
    // periods.
    b.text(tag(seed, QStringLiteral("agency%1").arg(p)));
    t(2, 13); t(2, 14);
    for (int i = 0; i < 10; ++i)
        b.i32(seed ? 150 + i : 0);
}

void kikan(Builder &b, int seed)
{
    // Only version 7 files contain this section, after the technical list of each period.
    b.texts(3, tag(seed, QStringLiteral("bk1")));
    for (int i = 0; i < 24; ++i)
        b.u8(seed ? i + 1 : 0);
    b.texts(3, tag(seed, QStringLiteral("bk3"))).texts(3, tag(seed, QStringLiteral("bk4")));
}

void keisin(Builder &b, int seed, int singles)
{
    for (int i = 0; i < 84; ++i)
        b.u8(seed ? i : 0);
    for (int i = 0; i < 4; ++i)
        seed ? b.vInteger(qint16(i + 1)) : b.vEmpty();
    b.u8(seed ? 1 : 0).u8(seed ? 2 : 0);
    for (int i = 0; i < 10; ++i)
        b.u8(seed ? 50 + i : 0);
    b.i16(seed ? 15 : 0).u8(seed ? 4 : 0).u8(seed ? 1 : 0);
    b.text(tag(seed, QStringLiteral("kh")));
    for (int i = 0; i < 7; ++i)
        b.u8(seed ? i + 2 : 0);
    // Version 1 stores 16 of these and the later versions 32. Halves are exact in binary, so tests
    // can compare them without a tolerance.
    for (int i = 0; i < singles; ++i)
        b.f32(seed ? float(i) + 0.5f : 0.0f);
    b.i16(seed ? 7 : 0).i16(seed ? 8 : 0).i16(seed ? 9 : 0);
    // The eight blocks are written whatever page count pageCounts stores.
    for (int page = 0; page < 8; ++page) {
        for (int j = 0; j < 4; ++j)
            b.i16(seed ? 10 * page + j : 0);
        b.texts(4, tag(seed, QStringLiteral("tp%1").arg(page)));
    }
    for (int i = 0; i < 99; ++i)
        seed ? b.vLong(i) : b.vEmpty();
    for (int i = 0; i < 56; ++i)
        b.u8(seed ? i + 3 : 0);
    b.texts(160, tag(seed, QStringLiteral("kt")));
    b.u8(seed ? 1 : 0).i16(seed ? 77 : 0);
}

void keisinHeader(Builder &b, int seed, int p)
{
    b.i32(seed ? 1 : 0).i32(seed ? 2 : 0).i32(seed ? 3 : 0);
    // The seed itself goes into the first byte, cut to eight bits; the other three are zero in
    // seeded files as well.
    b.u8(seed).u8(0).u8(0).u8(0);
    b.texts(3, tag(seed, QStringLiteral("hh")));
    b.i32(seed ? 4 : 0);
    b.text(tag(seed, QStringLiteral("hagency%1").arg(p)));
    b.i32(seed ? 5 : 0);
    b.texts(3, tag(seed, QStringLiteral("hs")));
    for (int i = 0; i < 12; ++i)
        b.u8(seed ? i : 0);
    b.texts(2, tag(seed, QStringLiteral("ht")));
    for (int i = 0; i < 24; ++i)
        b.u8(seed ? i : 0);
    b.texts(128, tag(seed, QStringLiteral("h3")));
    b.texts(8, tag(seed, QStringLiteral("h4")));
    b.texts(32, tag(seed, QStringLiteral("h5")));
}

// Rows in memory order: the page index varies fastest. Row `row` of page `page` is the list's
// row page * 20 + row, which the continuation rule of the shape counts.
void techList(Builder &b, int seed, const Shape &shape, bool v1, int p)
{
    const int pages = shape.techPages;
    const QString period = QString::number(p);
    // The number of dimensions comes first, then a count and a zero for each of them. The names
    // end in the period because withCount takes the first match, and a bare name would reach only
    // period 0.
    b.count16(QStringLiteral("tech dimensions ") + period, 2);
    b.count32(QStringLiteral("tech descriptor rows ") + period, 20).i32(0);
    b.count32(QStringLiteral("tech descriptor pages ") + period, pages).i32(0);
    for (int row = 0; row < 20; ++row) {
        for (int page = 0; page < pages; ++page) {
            // With a setting of 5, row 4 of page 1 is entry 25 of the list, counted from 1, and
            // continues. A setting of 0 or 1 makes every row continue, and testing for it first
            // avoids a division by zero.
            const bool continues =
                shape.techContinuationEvery <= 1 || (page * 20 + row + 1) % shape.techContinuationEvery == 0;
            b.texts(4, tag(seed, QStringLiteral("t%1_%2").arg(page).arg(row)));
            // Version 1 splits a date into four texts, era, year, month and day, where later
            // versions have one. A reader that takes the wrong branch loses its place by three
            // texts a row.
            if (v1) {
                for (const char *part : {"平成", "15", "4", "1"})
                    b.text(seed ? QString::fromUtf8(part) : QString());
            } else {
                b.text(seed ? QStringLiteral("H15/04/01") : QString());
            }
            b.text(continues ? tag(seed, QStringLiteral("tq")) : QString());
            for (int k = 0; k < 5; ++k)
                b.i16(seed ? k + 1 : 0);
            b.u8(seed ? 1 : 0).u8(seed ? 2 : 0);
            b.text(tag(seed, QStringLiteral("tz")));
        }
    }
    for (int i = 0; i < 84; ++i)
        b.i32(seed ? i : 0);
    for (int i = 0; i < 3; ++i)
        b.i32(seed ? 90 + i : 0);
}

// A period's trade-page count and technical-staff page count.
void pageCounts(Builder &b, int seed, const Shape &shape, int p)
{
    // The first number has no effect on what is written later. The second must equal the pages
    // techList writes, so both take it from the shape.
    b.count16(QStringLiteral("trade pages %1").arg(p), seed ? 2 : 1);
    b.count16(QStringLiteral("tech pages %1").arg(p), shape.techPages);
}

void staff2002(Builder &b, int seed, int i)
{
    const auto t = [&](int count, int field) { b.texts(count, tag(seed, QStringLiteral("m%1f%2").arg(i).arg(field))); };
    // Unseeded, an entry is 148 zero bytes: 49 empty texts, twelve 32-bit numbers and one 16-bit
    // number. writeSparseRoster71 relies on its being nothing but zeros, so a field with another
    // resting value would break it.
    b.text(seed ? QString::number(i + 1) : QString());
    t(4, 2); t(1, 3); t(1, 4);
    for (int k = 0; k < 10; ++k)
        b.i32(seed ? k : 0);
    t(1, 6); t(1, 7);
    b.i32(seed ? 1 : 0).i32(seed ? 2 : 0);
    t(1, 9); t(1, 10); t(1, 11); t(5, 12); t(5, 13); t(1, 14); t(4, 15); t(1, 16); t(1, 17); t(8, 18);
    b.i16(seed ? 19 : 0);
    t(1, 20); t(1, 21); t(10, 22);
}

void staffRow20(Builder &b, int seed, int i)
{
    const auto t = [&](int count, int field) { b.texts(count, tag(seed, QStringLiteral("s%1f%2").arg(i).arg(field))); };
    // Here the row number is a 16-bit integer, while staff2002 stores it as text. The ten numbers
    // that follow the dates are 16-bit as well, not 32-bit.
    b.i16(seed ? i + 1 : 0);
    t(4, 2);
    b.text(seed ? QStringLiteral("H15/04/01") : QString());
    b.text(seed ? QStringLiteral("H16/05/02") : QString());
    for (int k = 0; k < 10; ++k)
        b.i16(seed ? k : 0);
    t(1, 6); t(1, 7);
    b.u8(seed ? 1 : 0).u8(seed ? 2 : 0);
    t(1, 9); t(1, 10); t(1, 11); t(5, 12);
    for (int k = 0; k < 5; ++k)
        b.text(seed ? QStringLiteral("H17/06/03") : QString());
    t(1, 14); t(4, 15); t(1, 16); t(1, 17); t(6, 18); t(4, 19);
}

void eraParts(Builder &b, int seed, const char *year, const char *month, const char *day)
{
    for (const char *part : {"平成", year, month, day})
        b.text(seed ? QString::fromUtf8(part) : QString());
}

void staffRowV1(Builder &b, int seed, int i)
{
    const auto t = [&](int count, int field) { b.texts(count, tag(seed, QStringLiteral("s%1f%2").arg(i).arg(field))); };
    b.i16(seed ? i + 1 : 0);
    t(4, 2);
    eraParts(b, seed, "15", "4", "1");
    eraParts(b, seed, "16", "5", "2");
    for (int k = 0; k < 10; ++k)
        b.i16(seed ? k : 0);
    b.u8(seed ? 1 : 0).u8(seed ? 2 : 0);
    t(1, 7); t(1, 8); t(1, 9); t(1, 10); t(1, 11);
    // Each of the five texts is followed directly by its date, whereas staffRow20 writes the five
    // texts first and the five dates after them.
    for (int k = 0; k < 5; ++k) {
        b.text(tag(seed, QStringLiteral("s%1q%2").arg(i).arg(k)));
        eraParts(b, seed, "17", "6", "3");
    }
    t(1, 13); t(4, 14); t(1, 15); t(1, 16); t(6, 17); t(4, 18);
}

void extra(Builder &b, int seed)
{
    // Closes a 7.1 file and is missing from 7.0, so it has to stay the last thing written.
    b.texts(2, tag(seed, QStringLiteral("x1"))).texts(3, tag(seed, QStringLiteral("x2")));
    b.texts(3, tag(seed, QStringLiteral("x3"))).texts(11, tag(seed, QStringLiteral("x4")));
    for (int i = 0; i < 11; ++i)
        b.i32(seed ? i : 0);
    for (int i = 0; i < 11; ++i)
        seed ? b.vLong(i) : b.vEmpty();
}

void resultsPart(Builder &b, int seed, const Shape &shape)
{
    // The stored number is the highest index, not the number of entries: two results are stored as
    // 1.
    b.count16(QStringLiteral("results"), shape.results - 1);
    for (int i = 0; i < shape.results; ++i)
        result(b, seed, i);
}

void staffAndStrings(Builder &b, int seed, const Shape &shape)
{
    // Unlike the results, staff and strings store their real number, in 32 bits.
    b.count32(QStringLiteral("staff"), shape.staffCount);
    for (int i = 0; i < shape.staffCount; ++i)
        staff2002(b, seed, i);
    b.count32(QStringLiteral("strings"), shape.strings);
    for (int i = 0; i < shape.strings; ++i)
        b.text(tag(seed, QStringLiteral("string%1").arg(i)));
}

} // namespace

Shape richShape()
{
    // Values not set here keep the defaults of Shape. Two or three of everything makes an error in
    // stepping from one entry to the next visible.
    Shape shape;
    shape.results = 2;
    shape.techPages = 2;
    shape.staffPages = 2;
    shape.staffCount = 3;
    shape.strings = 2;
    return shape;
}

QByteArray buildV1(int seed, const Shape &shape, QList<StoredCount> *counts)
{
    Builder b;
    b.text(QStringLiteral("Korvan99")).i16(1).i16(0);
    companyV1(b, seed);
    resultsPart(b, seed, shape);
    for (int p = 0; p < 3; ++p) {
        // Seed 1 becomes 11, 12 and 13 for the three periods, so their amounts differ. Seed 0 must
        // stay 0, or a minimal file would be filled.
        const int s = seed ? seed * 10 + p + 1 : 0;
        flags(b, seed, p);
        hojin(b, s);
        kojin(b, s);
        bunseki(b, seed, p, false);
        keisin(b, seed, 16);
        pageCounts(b, seed, shape, p);
        techList(b, seed, shape, true, p);
    }
    b.count16(QStringLiteral("staff pages"), shape.staffPages);
    // The file stores pages, and each holds 20 rows, so two pages need 40 rows even if a test
    // looks at only a few.
    for (int i = 0; i < shape.staffPages * 20; ++i)
        staffRowV1(b, seed, i);
    // Callers that do not mean to change a count may pass null.
    if (counts)
        *counts = b.counts;
    return b.bytes;
}

QByteArray build20(int seed, const Shape &shape, QList<StoredCount> *counts)
{
    Builder b;
    b.text(QStringLiteral("KorvanKei")).i16(2).i16(0);
    company2000(b, seed);
    resultsPart(b, seed, shape);
    // These two bytes follow the results from version 2.0 on; version 1 goes straight to the
    // periods.
    b.u8(seed ? 2 : 0).u8(seed ? 1 : 0);
    for (int p = 0; p < 3; ++p) {
        const int s = seed ? seed * 10 + p + 1 : 0;
        flags(b, seed, p);
        hojin(b, s);
        kojin(b, s);
        bunseki(b, seed, p, false);
        keisin(b, seed, 32);
        pageCounts(b, seed, shape, p);
        techList(b, seed, shape, false, p);
    }
    b.count16(QStringLiteral("staff pages"), shape.staffPages);
    for (int i = 0; i < shape.staffPages * 20; ++i)
        staffRow20(b, seed, i);
    if (counts)
        *counts = b.counts;
    return b.bytes;
}

namespace {

QByteArray build5060(int version, int seed, const Shape &shape, QList<StoredCount> *counts)
{
    Builder b;
    b.text(QStringLiteral("KorvanKei")).i16(version).i16(0);
    company2002(b, seed);
    resultsPart(b, seed, shape);
    b.u8(seed ? 2 : 0).u8(seed ? 1 : 0);
    for (int p = 0; p < 3; ++p) {
        const int s = seed ? seed * 10 + p + 1 : 0;
        flags(b, seed, p);
        hojin(b, s);
        kojin(b, s);
        // The notes come between the amounts and bunseki, and versions 1 and 2.0 do not have them.
        // Version 6 has one more row in the first table than version 5.
        notes(b, seed, version == 5 ? 24 : 25, 9);
        bunseki(b, seed, p, false);
        keisin(b, seed, 32);
        pageCounts(b, seed, shape, p);
        techList(b, seed, shape, false, p);
    }
    staffAndStrings(b, seed, shape);
    // The endings differ in size, three bytes against four. The number in version 6 is 1 even in a
    // minimal file, so such a file is not all zeros after its header.
    if (version == 5)
        b.u8(seed ? 1 : 0).u8(seed ? 2 : 0).u8(seed ? 3 : 0);
    else
        b.i32(seed ? 7 : 1);
    if (counts)
        *counts = b.counts;
    return b.bytes;
}

} // namespace

QByteArray build50(int seed, const Shape &shape, QList<StoredCount> *counts)
{
    return build5060(5, seed, shape, counts);
}

QByteArray build60(int seed, const Shape &shape, QList<StoredCount> *counts)
{
    return build5060(6, seed, shape, counts);
}

QByteArray build7(int minor, int seed, const Shape &shape, QList<StoredCount> *counts)
{
    Builder b;
    b.text(QStringLiteral("KorvanKei")).i16(7).i16(minor);
    company7(b, seed, 24);
    resultsPart(b, seed, shape);
    b.u8(0).u8(seed ? 1 : 0);
    for (int p = 0; p < 3; ++p) {
        const int s = seed ? seed * 10 + p + 1 : 0;
        flags(b, seed, p);
        hojin(b, s);
        kojin(b, s);
        notes(b, seed, 26, 10);
        bunseki(b, seed, p, true);
        keisin(b, seed, 32);
        pageCounts(b, seed, shape, p);
        techList(b, seed, shape, false, p);
        // These two sections exist only in version 7 and close each period, so they must stay
        // inside the loop.
        kikan(b, seed);
        keisinHeader(b, seed, p);
    }
    staffAndStrings(b, seed, shape);
    b.i32(seed ? 9 : 1);
    if (minor == 1)
        extra(b, seed);
    if (counts)
        *counts = b.counts;
    return b.bytes;
}

// Writes a version 7.1 file claiming any number of staff without building them in memory. It takes
// a minimal file, raises the staff count, and leaves a gap where the entries would be. The gap
// reads as zeros, which is what empty entries look like, and file systems with sparse files need
// little disk space for it. The number must fit the 32-bit count.
bool writeSparseRoster71(const QString &path, qint64 members)
{
    QList<StoredCount> counts;
    const QByteArray one = build7(1, 0, {}, &counts);
    const auto staff = std::find_if(counts.begin(), counts.end(),
                                    [](const StoredCount &c) { return c.what == QStringLiteral("staff"); });
    if (staff == counts.end())
        return false;
    // The count takes four bytes, so the first entry starts right after it.
    const qsizetype first = staff->offset + 4;
    // If the sample entry is not all zeros at the expected size, a gap could not stand for
    // entries. Giving up here happens before the target file is opened.
    if (one.mid(first, kStaffEntry7) != QByteArray(kStaffEntry7, '\0'))
        return false;
    QByteArray head = one.left(first);
    qToLittleEndian<qint32>(qint32(members), head.data() + staff->offset);
    // The one sample entry is dropped; what remains is the string list and the end of the file.
    const QByteArray rest = one.mid(first + kStaffEntry7);
    QFile file(path);
    // Seeking past the end does not lengthen the file by itself; the write that follows does,
    // which is why the remainder has to come last. Any step that fails stops the chain and gives
    // false.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(head) == head.size()
           && file.seek(first + members * kStaffEntry7) && file.write(rest) == rest.size();
}

} // namespace reviewbytes
