/*
 * Checks the binio codec from both sides: values are written and compared with spelled-out bytes,
 * and bytes are read and compared with values or exact error texts. The layout templates list a
 * record's fields once, and Writer and Reader both run through them. Targets of failing reads are
 * filled beforehand, so that a partly stored result would show. The later tests pass a record of
 * several megabytes through sinks and sources, and read a list twice from a file that may change
 * in between.
 */
#include <binio.h>

#include <testsupport.h>

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// The smallest stored Entry takes 4 bytes: a two-byte text length and the two-byte code. That is
// the 4 which the tests pass to countedList.
struct Entry final
{
    QString name;
    qint16 code = 0;
    bool operator==(const Entry &) const = default;
};

// The same function serves writing and reading, which is why the record is a non-const reference.
// The order of the calls is the order of the fields in the bytes.
template<typename Io>
void layout(Io &io, Entry &r)
{
    io.text(r.name);
    io.int16(r.code);
}

// One field of every kind that needs no vb value.
struct Sample final
{
    QString text;
    bool flag = false;
    qint16 small = 0;
    quint16 unsignedSmall = 0;
    qint32 large = 0;
    quint8 byte = 0;
    float single = 0;
    double real = 0;
    // Kept as a whole number of ten-thousandths: the layout test below writes 1.2345 as 12345.
    qint64 currency = 0;
    QString fixed;
    QByteArray raw;
    std::array<qint32, 3> numbers{};
    std::array<Entry, 2> pair{};
    QList<Entry> entries;
    QList<qint16> values;
    // The lower bound of the stored array, kept beside the list because a QList has no place for
    // it.
    qint32 valuesLower = 0;
    QList<quint8> grid;
    QList<binio::Bounds> gridBounds;
    bool operator==(const Sample &) const = default;
};

template<typename Io>
void layout(Io &io, Sample &r)
{
    io.text(r.text);
    io.boolean(r.flag);
    io.int16(r.small);
    io.uint16(r.unsignedSmall);
    io.int32(r.large);
    io.byte(r.byte);
    io.single(r.single);
    io.real(r.real);
    io.currency(r.currency);
    // The 6 and the 4 on the next line are widths in bytes, not characters; shorter values are
    // padded to them.
    io.fixedText(r.fixed, 6);
    io.raw(r.raw, 4);
    io.fixedArray(r.numbers);
    io.fixedArray(r.pair);
    // The closing 4, like the 2 for the numbers below, is the least number of bytes an element
    // takes. With it the reader can refuse an impossible count before it reads an element.
    io.countedList(r.entries, [](auto &io, Entry &e) { io.record(e); }, 4);
    io.dynamicArray(r.values, r.valuesLower, [](auto &io, qint16 &v) { io.int16(v); }, 2);
    io.dynamicArray(r.grid, r.gridBounds, [](auto &io, quint8 &v) { io.byte(v); });
}

// Values chosen to show slips in width, sign or encoding: 65000 does not fit a signed 16-bit
// number, -1/3 has no exact binary form, and the texts mix half-width, full-width and extended
// characters.
Sample filledSample()
{
    Sample s;
    s.text = QString::fromUtf8("㈱山田建設①");
    s.flag = true;
    s.small = -12345;
    s.unsignedSmall = 65000;
    s.large = -2000000000;
    s.byte = 200;
    s.single = 283.5f;
    s.real = -1.0 / 3.0;
    s.currency = -123456789;
    // Fills its six bytes exactly (1 + 1 + 2 + 1 + 1), so padding adds nothing and the text reads
    // back equal.
    s.fixed = QString::fromUtf8("ｱｲ髙  ");
    // The length is given because the first byte is zero and would end a plain C string.
    s.raw = QByteArray("\x00\x01\xfe\xff", 4);
    s.numbers = {1, -1, 70000};
    s.pair = {Entry{QStringLiteral("a"), 1}, Entry{QString::fromUtf8("イ"), 2}};
    s.entries = {Entry{QStringLiteral("x"), 7}, Entry{}, Entry{QString::fromUtf8("～－"), -7}};
    s.values = {5, 6, 7};
    s.valuesLower = 1;
    s.grid = {1, 2, 3, 4, 5, 6};
    // Bounds holds the lower bound, then the count: 0 To 1 and 1 To 3, which is 2 x 3 = 6
    // elements, as many as grid has.
    s.gridBounds = {binio::Bounds{0, 2}, binio::Bounds{1, 3}};
    return s;
}

// Takes int values so that bytes above 0x7f can be written in a braced list without a narrowing
// error.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int value : values)
        result.append(char(value));
    return result;
}

// Runs the lambda on a fresh writer and returns its bytes. A writer error is reported without
// ending the test, so the rest of a case table is still checked.
template<typename F>
QByteArray written(F &&write)
{
    binio::Writer writer;
    write(writer);
    EXPECT_TRUE(writer.ok()) << writer.error().toStdString();
    return writer.take();
}

std::string hex(const QByteArray &data) { return testsupport::hex(data).toStdString(); }

TEST(Binio, EveryFieldKindReadsBackAsWritten)
{
    const Sample sample = filledSample();
    const QByteArray data = binio::write(sample);
    ASSERT_FALSE(data.isEmpty());

    Sample read;
    QString error;
    ASSERT_TRUE(binio::read(data, read, &error)) << error.toStdString();
    EXPECT_EQ(read, sample);
    // Writing the copy again also covers differences that comparing the values would not show.
    EXPECT_EQ(binio::write(read), data);

    // `read` still holds the filled sample here, so reading an empty record has to clear the old
    // lists.
    Sample empty;
    ASSERT_TRUE(binio::read(binio::write(empty), read));
    EXPECT_EQ(read.values, QList<qint16>{});
}

// Pins the bytes themselves, which a round trip cannot do: a mistake made alike in writing and
// reading would cancel out there. The text cut to three bytes shows that a two-byte character is
// not split: アイ keeps ア and gets one space.
TEST(Binio, WritesTheFileLayoutByteForByte)
{
    const struct { const char *what; QByteArray actual, expected; } cases[] = {
        {"text ア", written([](auto &w) { QString t = QString::fromUtf8("ア"); w.text(t); }), bytes({0x02, 0x00, 0x83, 0x41})},
        {"empty text", written([](auto &w) { QString t; w.text(t); }), bytes({0x00, 0x00})},
        {"true", written([](auto &w) { bool b = true; w.boolean(b); }), bytes({0xff, 0xff})},
        {"false", written([](auto &w) { bool b = false; w.boolean(b); }), bytes({0x00, 0x00})},
        {"int16 -2", written([](auto &w) { qint16 v = -2; w.int16(v); }), bytes({0xfe, 0xff})},
        {"int32", written([](auto &w) { qint32 v = 0x01020304; w.int32(v); }), bytes({0x04, 0x03, 0x02, 0x01})},
        {"single 1", written([](auto &w) { float v = 1.0f; w.single(v); }), bytes({0x00, 0x00, 0x80, 0x3f})},
        {"double 1", written([](auto &w) { double v = 1.0; w.real(v); }), bytes({0, 0, 0, 0, 0, 0, 0xf0, 0x3f})},
        {"currency 1.2345", written([](auto &w) { qint64 v = 12345; w.currency(v); }), bytes({0x39, 0x30, 0, 0, 0, 0, 0, 0})},
        {"fixed text padded", written([](auto &w) { QString t = QString::fromUtf8("ｱB"); w.fixedText(t, 4); }),
         bytes({0xb1, 0x42, 0x20, 0x20})},
        {"fixed text cut whole", written([](auto &w) { QString t = QString::fromUtf8("アイ"); w.fixedText(t, 3); }),
         bytes({0x83, 0x41, 0x20})},
        {"raw padded", written([](auto &w) { QByteArray r("\x07", 1); w.raw(r, 3); }), bytes({0x07, 0x00, 0x00})},
        {"fixed array", written([](auto &w) { std::array<qint16, 2> a{1, -1}; w.fixedArray(a); }),
         bytes({0x01, 0x00, 0xff, 0xff})},
        {"counted list", written([](auto &w) {
             // A four-byte count comes first, then the entry: length 1, the letter, and the code
             // 3.
             QList<Entry> l{Entry{QStringLiteral("A"), 3}};
             w.countedList(l, [](auto &io, Entry &e) { io.record(e); });
         }),
         bytes({0x01, 0, 0, 0, 0x01, 0x00, 0x41, 0x03, 0x00})},
        {"1-dim array (1 To 2)", written([](auto &w) {
             // The descriptor is a two-byte number of dimensions, then a four-byte count and a
             // four-byte lower bound for the dimension; the elements follow.
             QList<qint16> v{5, 6};
             qint32 lower = 1;
             w.dynamicArray(v, lower, [](auto &io, qint16 &x) { io.int16(x); });
         }),
         bytes({0x01, 0x00, 0x02, 0, 0, 0, 0x01, 0, 0, 0, 0x05, 0x00, 0x06, 0x00})},
        // (0 To 1, 1 To 3): the last dimension's count and lower bound come first.
        {"2-dim array", written([](auto &w) {
             QList<quint8> v{1, 2, 3, 4, 5, 6};
             QList<binio::Bounds> b{binio::Bounds{0, 2}, binio::Bounds{1, 3}};
             w.dynamicArray(v, b, [](auto &io, quint8 &x) { io.byte(x); });
         }),
         bytes({0x02, 0x00, 0x03, 0, 0, 0, 0x01, 0, 0, 0, 0x02, 0, 0, 0, 0x00, 0, 0, 0, 1, 2, 3, 4, 5, 6})},
        {"never dimensioned", written([](auto &w) {
             // Without bounds the array is just a dimension number of zero, with no count or lower
             // bound after it.
             QList<quint8> v;
             QList<binio::Bounds> b;
             w.dynamicArray(v, b, [](auto &io, quint8 &x) { io.byte(x); });
         }),
         bytes({0x00, 0x00})},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what << ": " << hex(c.actual);
}

TEST(Binio, ReaderRefusesWhatTheBytesCannotHold)
{
    // Each row reads a list of entries (or a text) that a prefilled target must keep on failure.
    const struct { const char *what; QByteArray data; const char *error; } cases[] = {
        {"count beyond the bytes", bytes({0xff, 0xff, 0xff, 0x7f}),
         "A stored count of 2147483647 at byte 4 needs more bytes than the 0 left."},
        {"count of 3 with 8 bytes left", bytes({0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
         "A stored count of 3 at byte 4 needs more bytes than the 8 left."},
        {"negative count", bytes({0xff, 0xff, 0xff, 0xff}), "A stored count of -1 at byte 4 is negative."},
        {"truncated count", bytes({0x01, 0x00}), "The data ends at byte 2 where 2 more bytes were expected."},
        {"truncated text", bytes({0x01, 0, 0, 0, 0x05, 0x00, 0x41, 0x42}),
         "A text of 5 bytes at byte 4 runs past the end of the data (2 bytes left)."},
        {"entry cut after its text", bytes({0x01, 0, 0, 0, 0x01, 0x00, 0x41, 0x03}),
         "The data ends at byte 8 where 1 more bytes were expected."},
    };
    for (const auto &c : cases) {
        binio::Reader reader(c.data);
        const QList<Entry> kept{Entry{QStringLiteral("kept"), 1}};
        QList<Entry> entries = kept;
        // With 4 bytes as the least size, a count of 3 needs 12 bytes and is refused with 8 left.
        // The last case passes this check, since one entry may fit in 4 bytes, and fails inside
        // the entry at its number.
        reader.countedList(entries, [](auto &io, Entry &e) { io.record(e); }, 4);
        EXPECT_FALSE(reader.ok()) << c.what;
        EXPECT_EQ(reader.error(), QString::fromUtf8(c.error)) << c.what;
        // The entries read before the fault must not reach the target either.
        EXPECT_EQ(entries, kept) << c.what;
    }
}

// Covers descriptors that do not fit their data. 65536 x 65536 is 4294967296, which would wrap to
// 0 in 32 bits, so the product has to be formed in a wider type to be refused. In the case that is
// cut short, two dimensions need 16 bytes and 8 follow.
TEST(Binio, ReaderRefusesDamagedArrayDescriptors)
{
    const struct { const char *what; QByteArray data; const char *error; } cases[] = {
        {"65535 dimensions", bytes({0xff, 0xff, 0, 0, 0, 0, 0, 0, 0, 0}), "An array descriptor at byte 0 names 65535 dimensions."},
        {"descriptor cut short", bytes({0x02, 0x00, 0x01, 0, 0, 0, 0, 0, 0, 0}),
         "An array descriptor at byte 0 names 2 dimensions."},
        {"65536 x 65536 elements", bytes({0x02, 0x00, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0xaa}),
         "A stored count of 4294967296 at byte 18 needs more bytes than the 1 left."},
        {"negative count", bytes({0x01, 0x00, 0xfe, 0xff, 0xff, 0xff, 0, 0, 0, 0}),
         "An array descriptor at byte 2 holds the count -2."},
        {"two dimensions for a list", bytes({0x02, 0x00, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0x09}),
         "unexpected number of array dimensions"},
    };
    for (const auto &c : cases) {
        binio::Reader reader(c.data);
        QList<quint8> values{42};
        qint32 lower = 9;
        // This overload has one lower bound and so takes one dimension; the last case is well
        // formed but has two.
        reader.dynamicArray(values, lower, [](auto &io, quint8 &v) { io.byte(v); });
        EXPECT_EQ(reader.error(), QString::fromUtf8(c.error)) << c.what;
        EXPECT_EQ(values, QList<quint8>{42}) << c.what;
        EXPECT_EQ(lower, 9) << c.what;
    }
}

TEST(Binio, ReaderStopsAtTheFirstFault)
{
    // The text claims 5 bytes where 3 follow. Those 3 would be enough for the number read next, so
    // its staying at 77 shows that the earlier error stops the reader, not a lack of data.
    binio::Reader reader(bytes({0x05, 0x00, 0x41, 0x01, 0x00}));
    QString text = QStringLiteral("old");
    reader.text(text);
    ASSERT_FALSE(reader.ok());
    const QString firstError = reader.error();
    // Taken after the failure, to check that later calls do not move the reader on.
    const qsizetype position = reader.position();

    qint16 number = 77;
    reader.int16(number);
    bool flag = true;
    reader.boolean(flag);
    EXPECT_EQ(text, QStringLiteral("old"));
    EXPECT_EQ(number, 77);
    EXPECT_TRUE(flag);
    EXPECT_EQ(reader.position(), position);
    EXPECT_EQ(reader.error(), firstError);
}

TEST(Binio, WholeRecordReadMustEndAtTheEnd)
{
    Entry entry{QStringLiteral("AB"), 3};
    const QByteArray exact = binio::write(entry);
    ASSERT_EQ(exact, bytes({0x02, 0x00, 0x41, 0x42, 0x03, 0x00}));

    Entry read{QStringLiteral("before"), 9};
    QString error;
    // The record itself is complete here, yet one byte too many refuses it and leaves the target
    // as it was.
    EXPECT_FALSE(binio::read(exact + '\0', read, &error));
    EXPECT_EQ(error, QStringLiteral("unexpected bytes after the end of the record"));
    EXPECT_EQ(read, (Entry{QStringLiteral("before"), 9}));

    // Five of the six bytes: the text is whole and the code has lost its high byte.
    EXPECT_FALSE(binio::read(exact.left(5), read, &error));
    EXPECT_EQ(error, QStringLiteral("The data ends at byte 5 where 1 more bytes were expected."));
    EXPECT_EQ(read, (Entry{QStringLiteral("before"), 9}));

    // The false argument allows bytes after the record, for a caller that reads just the start of
    // the data.
    EXPECT_TRUE(binio::read(exact + '\0', read, &error, false));
    EXPECT_EQ(read, entry);
    EXPECT_TRUE(binio::read(exact, read));
    EXPECT_EQ(read, entry);

    // Read as Get reads: the missing number is 0 and the record still counts as read.
    EXPECT_TRUE(binio::read(exact.left(4), read, &error, true, binio::Reader::PastEnd::ReadsZero));
    EXPECT_EQ(read, (Entry{QStringLiteral("AB"), 0}));
}

TEST(Binio, ReaderTakesAnyNonZeroBooleanAsTrue)
{
    // {0x00, 0x80} has a zero low byte, so a reader that looked at one byte alone would take it
    // for false.
    const struct { QByteArray data; bool expected; } cases[] = {
        {bytes({0xff, 0xff}), true}, {bytes({0x01, 0x00}), true}, {bytes({0x00, 0x80}), true}, {bytes({0, 0}), false},
    };
    for (const auto &c : cases) {
        binio::Reader reader(c.data);
        // Starts as the opposite of the expected value, so a call that stores nothing fails the
        // test.
        bool value = !c.expected;
        reader.boolean(value);
        EXPECT_EQ(value, c.expected) << hex(c.data);
        EXPECT_TRUE(reader.atEnd());
    }
}

TEST(Binio, WriterRefusesATextTooLongForItsCount)
{
    // The limit counts encoded bytes, not characters: 32767 two-byte characters and one
    // single-byte letter make 65535 bytes, the most a two-byte length can name. With the length
    // itself that is 65537.
    const struct { QString text; qsizetype bytes; } fits[] = {
        {QString(65535, QLatin1Char('x')), 65537},
        {QString(32767, QChar(u'ア')) + QLatin1Char('x'), 65537},
    };
    for (const auto &c : fits) {
        binio::Writer writer;
        QString text = c.text;
        writer.text(text);
        EXPECT_TRUE(writer.ok());
        EXPECT_EQ(writer.bytes().size(), c.bytes);
        EXPECT_EQ(writer.bytes().left(2), bytes({0xff, 0xff}));
    }

    // One byte over the limit in both: 65536 single bytes, and 32768 characters of two bytes.
    const QString tooLong[] = {QString(65536, QLatin1Char('x')), QString(32768, QChar(u'ア'))};
    for (const QString &text : tooLong) {
        Entry entry{text, 1};
        QString error;
        // The refused text is the first field, and the number after it must not be returned alone
        // as if it were a record.
        EXPECT_TRUE(binio::write(entry, &error).isEmpty());
        EXPECT_EQ(error, QStringLiteral("A text of 65536 bytes is longer than a field can hold (65535 bytes) at byte 0."));
    }

    // Nothing after the refused field is written.
    binio::Writer writer;
    QString text = tooLong[0];
    qint16 after = 1;
    writer.text(text);
    writer.int16(after);
    EXPECT_FALSE(writer.ok());
    EXPECT_TRUE(writer.bytes().isEmpty());
}

TEST(Binio, WriterRefusesInconsistentFields)
{
    binio::Writer arrays;
    QList<quint8> values{1, 2, 3};
    // 2 x 2 elements against the 3 in the list. The check has to come before the descriptor is
    // written, since no bytes may be left behind.
    QList<binio::Bounds> bounds{binio::Bounds{0, 2}, binio::Bounds{0, 2}};
    arrays.dynamicArray(values, bounds, [](auto &io, quint8 &x) { io.byte(x); });
    EXPECT_EQ(arrays.error(), QStringLiteral("An array's bounds name 4 elements but it holds 3."));
    EXPECT_TRUE(arrays.bytes().isEmpty());

    binio::Writer raws;
    // Raw bytes that are too long are refused, whereas fixedText cuts a long text to its width.
    QByteArray raw("abcde");
    raws.raw(raw, 4);
    EXPECT_EQ(raws.error(), QStringLiteral("5 bytes do not fit a field of 4 bytes at byte 0."));
}

TEST(Binio, ReadsPastTheEndAsZerosWhenAsked)
{
    Sample full = filledSample();
    full.entries.clear();
    // The first four fields only, then the file ends inside the 4-byte number.
    const QByteArray data = binio::write(full).left(2 + 12 + 2 + 2 + 2 + 2);

    binio::Reader reader(data, binio::Reader::PastEnd::ReadsZero);
    // Starts filled, so the fields past the end must really be set to zero and not merely skipped.
    Sample read = filledSample();
    reader.record(read);
    ASSERT_TRUE(reader.ok()) << reader.error().toStdString();
    EXPECT_TRUE(reader.readPastEnd());
    EXPECT_EQ(read.text, full.text);
    EXPECT_EQ(read.unsignedSmall, full.unsignedSmall);
    // The low two bytes are there and the high two read as zero: -2000000000 is 0x88CA6C00, which
    // leaves 0x6C00, or 27648. Going through quint16 keeps the sign from spreading into the upper
    // half.
    EXPECT_EQ(read.large, qint32(quint16(full.large)));
    EXPECT_EQ(read.byte, 0);
    EXPECT_EQ(read.real, 0.0);
    // Six zero bytes become six null characters, not an empty text and not blanks.
    EXPECT_EQ(read.fixed, QString(6, QChar(u'\0')));
    // isEmpty(), not == {}: Qt 6.4 compares lists of plain numbers with memcmp, which it
    // hands a null pointer when one of them never held data.
    EXPECT_TRUE(read.entries.isEmpty());
    EXPECT_TRUE(read.values.isEmpty());
    EXPECT_TRUE(read.grid.isEmpty());

    // A stored count still has to fit in the bytes that are there.
    binio::Reader counted(bytes({0x10, 0, 0, 0, 0x01}), binio::Reader::PastEnd::ReadsZero);
    QList<Entry> entries;
    // 16 entries of at least 4 bytes need 64, so reading zeros past the end does not let a damaged
    // count build a long list.
    counted.countedList(entries, [](auto &io, Entry &e) { io.record(e); }, 4);
    EXPECT_EQ(counted.error(), QStringLiteral("A stored count of 16 at byte 4 needs more bytes than the 1 left."));
}

// A filled array is stored as a two-byte type code, one dimension, the count 3, the lower bound 0
// and then the bytes. An empty one is a type code of zero with nothing after it.
TEST(Binio, ByteArrayVariantsCarryTheirDescriptor)
{
    QByteArray picture("\x01\x02\x03", 3);
    const QByteArray data = written([&](auto &w) { w.byteArrayVariant(picture); });
    EXPECT_EQ(data, bytes({0x11, 0x20, 0x01, 0x00, 0x03, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3})) << hex(data);
    QByteArray none;
    EXPECT_EQ(written([&](auto &w) { w.byteArrayVariant(none); }), bytes({0x00, 0x00}));

    const struct { QByteArray data; QByteArray expected; const char *error; } cases[] = {
        {data, picture, ""},
        {bytes({0x00, 0x00}), QByteArray(), ""},
        {bytes({0x11, 0x20, 0x01, 0x00, 0x04, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3}), QByteArray("old"),
         "A stored count of 4 at byte 12 needs more bytes than the 3 left."},
        {bytes({0x08, 0x00, 0x00, 0x00}), QByteArray("old"),
         "A Variant at byte 0 has the type code 8 where an array of bytes was expected."},
    };
    for (const auto &c : cases) {
        binio::Reader reader(c.data);
        // The empty variant has to replace this value, while the two damaged ones must leave it
        // alone.
        QByteArray value("old");
        reader.byteArrayVariant(value);
        EXPECT_EQ(reader.error(), QString::fromUtf8(c.error)) << hex(c.data);
        EXPECT_EQ(value, c.expected) << hex(c.data);
        // A successful read must have used up the data; a failed one may stop anywhere.
        EXPECT_TRUE(!reader.ok() || reader.atEnd());
    }
}

} // namespace

namespace {

// Bytes kept in memory, given to a reader as a file would give them; reads from `failFrom` on
// are refused, as a disk that fails half-way refuses them.
class MemorySource final : public binio::Source
{
public:
    // The default of -1 turns the failure off.
    explicit MemorySource(QByteArray bytes, qint64 failFrom = -1) : m_bytes(std::move(bytes)), m_failFrom(failFrom) {}
    qint64 size() const override { return m_bytes.size(); }
    bool readAt(qint64 offset, char *target, qsizetype size) override
    {
        // A read that merely reaches past failFrom is refused whole, even when it starts before
        // it; the target is then untouched.
        if (m_failFrom >= 0 && offset + size > m_failFrom)
            return false;
        // The range has to lie within size(), which is what the reader is told the source holds.
        std::memcpy(target, m_bytes.constData() + offset, std::size_t(size));
        ++reads;
        return true;
    }
    // Counts the reads that succeeded; the tests use it to see that the data came in several
    // steps.
    int reads = 0;

private:
    QByteArray m_bytes;
    qint64 m_failFrom;
};

// Samples enough to span several of the pieces a streaming writer hands on and a reader of a
// source takes in, with a byte array larger than a whole piece among them.
QList<Sample> manySamples()
{
    QList<Sample> samples(30000, filledSample());
    samples[123].raw = QByteArray("\x01\x02\x03\x04", 4);
    // 3000 two-byte characters make this sample far longer than its neighbours, so the samples
    // after it fall differently across the pieces.
    samples[20000].text = QString(3000, QChar(u'漢'));
    return samples;
}

struct ManySamples final
{
    QList<Sample> samples;
    QByteArray large;
    bool operator==(const ManySamples &) const = default;
};

// The byte array comes after the samples, so the writer and the reader meet it when many pieces
// have already passed.
template<typename Io>
void layout(Io &io, ManySamples &r)
{
    io.countedList(r.samples, [](auto &io, Sample &s) { io.record(s); });
    io.byteArrayVariant(r.large);
}

} // namespace

// A writer that streams hands on the same bytes as one that keeps them, however the values fall
// across its pieces, and a reader of a source reads them as a reader of the whole bytes does.
TEST(Binio, StreamingWriterAndWindowedReaderMatchTheWholeBytes)
{
    ManySamples many{manySamples(), QByteArray(3 << 20, 'x')};
    const QByteArray whole = binio::write(many);
    // Guards the test's own premise: with much less data the checks on the number of pieces and
    // reads would prove little.
    ASSERT_GT(whole.size(), 6 << 20);

    QByteArray streamed;
    int pieces = 0;
    // The sink gets each piece as pointer and size and returns true to go on. The bytes are copied
    // at once, so the test does not depend on how long the pointer stays valid.
    binio::Writer writer([&](const char *data, qsizetype size) {
        streamed.append(data, size);
        ++pieces;
        return true;
    });
    writer.record(many);
    // Finish before comparing, since bytes the writer still holds would be missing from
    // `streamed`.
    ASSERT_TRUE(writer.finish());
    // The position counts from the start of the output, across the pieces already handed on.
    EXPECT_EQ(writer.position(), whole.size());
    // A plain comparison rather than EXPECT_EQ, which would print megabytes of data on a failure.
    EXPECT_TRUE(streamed == whole);
    EXPECT_GT(pieces, 3);

    MemorySource source(whole);
    binio::Reader reader(source);
    ManySamples read;
    reader.record(read);
    ASSERT_TRUE(reader.ok()) << reader.error().toStdString();
    EXPECT_TRUE(reader.atEnd());
    EXPECT_TRUE(read == many);
    EXPECT_GT(source.reads, 3);

    // What a layout keeps as the file stored it comes whole also from before the window.
    MemorySource again(whole);
    binio::Reader keeping(again);
    ManySamples skipped;
    keeping.record(skipped);
    // Asks for everything from byte 0 after the whole record was read, when the window has long
    // moved past the start.
    EXPECT_TRUE(keeping.consumedSince(0) == whole);
}

// A sink that refuses the bytes stops the writer, and a source that fails half-way stops the
// reader: neither passes for a whole file.
TEST(Binio, ASinkOrSourceThatFailsStopsTheCodec)
{
    ManySamples many{manySamples(), {}};
    int handed = 0;
    // Accepts the first piece and refuses the second, so a correct writer leaves `handed` at 2; a
    // third call would raise it.
    binio::Writer writer([&](const char *, qsizetype) { return ++handed < 2; });
    writer.record(many);
    EXPECT_FALSE(writer.finish());
    EXPECT_FALSE(writer.ok());
    EXPECT_EQ(handed, 2) << "nothing is handed on after the refusal";

    const QByteArray whole = binio::write(many);
    // Fails at half the size, so the reader has taken in many samples before the error and the
    // list check below means something.
    MemorySource source(whole, whole.size() / 2);
    binio::Reader reader(source);
    ManySamples read;
    reader.record(read);
    EXPECT_FALSE(reader.ok());
    EXPECT_TRUE(read.samples.isEmpty()) << "the list is taken only when all of it was read";
}

// A list passed over and taken again comes from the same bytes, or not at all: the second reading
// gives what the first checked, and a file cut or written in place between the two readings is
// refused rather than mixed with what was read of it before.
TEST(Binio, AListTakenAgainFromItsFileComesFromTheSameBytes)
{
    const QList<Entry> entries{{QStringLiteral("一"), 1}, {QStringLiteral("二"), 2}, {QString(), 3}};
    // "head" and "tail" enclose the list to show that it is read from its own start and end. The
    // entries take 6, 6 and 4 bytes, so they lie from byte 4 to byte 20 of 24.
    QByteArray bytes("head");
    for (Entry entry : entries)
        bytes += binio::write(entry);
    bytes += "tail";
    const QString path = testsupport::freshFolder(QStringLiteral("listinsource")) + QStringLiteral("/list.bin");

    const struct
    {
        const char *change;
        // Runs between the first and the second reading, while the file is still open.
        std::function<void()> between;
        bool taken;
    } cases[] = {
        {"none", [] {}, true},
        {"cut", [&] { QFile::resize(path, bytes.size() - 6); }, false},
        {"written in place", [&] {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             // Byte 6 is the first byte of the first entry's text, after "head" and the two-byte
             // length. Overwriting it leaves the file size as it was, so the size alone cannot
             // reveal the change.
             file.seek(6);
             file.write("X");
             file.close();
             // Later than the open by the clock's own step, however coarse it is.
             const struct timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) + 5, 0}};
             ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
         }, false},
    };
    for (const auto &c : cases) {
        // Written anew for each case, because the case before may have cut or altered the file.
        ASSERT_TRUE(testsupport::writeFile(path, bytes));
        binio::OpenedFile file(path);
        ASSERT_TRUE(file.isOpen());
        // The 4 starts the reader behind "head".
        binio::Reader reader(file, binio::Reader::PastEnd::Fails, 4);
        binio::ListInSource list;
        // Reads through the entries without handing them out and notes in `list` where they lie;
        // forEachIn uses that below to read them again.
        binio::passOver<Entry>(reader, file, entries.size(), list);
        ASSERT_TRUE(reader.ok());
        // Ends before "tail": the pass stops after the last entry, not at the end of the file.
        EXPECT_EQ(list.end, bytes.size() - 4) << c.change;
        c.between();
        QList<Entry> taken;
        QString error;
        const bool given = binio::forEachIn<Entry>(
            list,
            [&](Entry &entry) {
                taken.append(entry);
                return true;
            },
            &error);
        EXPECT_EQ(given, c.taken) << c.change;
        // The result and the error text must agree: a refusal gives a reason, and a success leaves
        // the text empty.
        EXPECT_EQ(error.isEmpty(), c.taken) << c.change;
        // The entries are compared just for an accepted list; what the callback received before a
        // refusal does not matter here.
        if (c.taken)
            EXPECT_EQ(taken, entries);
    }

    // A list without a source holds empty elements; a folder is no file to open.
    int empties = 0;
    // No source and a count of 2: the callback must still run twice, with default entries.
    EXPECT_TRUE(binio::forEachIn<Entry>(binio::ListInSource{nullptr, 0, 0, 2}, [&](Entry &entry) {
        empties += entry == Entry{} ? 1 : 0;
        return true;
    }));
    EXPECT_EQ(empties, 2);
    const binio::OpenedFile folder(testsupport::freshFolder(QStringLiteral("listinsource")));
    EXPECT_FALSE(folder.isOpen());
    // The reason is kept as an errno value, so a caller can tell a folder from a missing file.
    EXPECT_EQ(folder.openError(), EISDIR);
}
