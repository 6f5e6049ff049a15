/*
 * Pins how dates, decimals and variants are stored, from three sides. A record holding them goes
 * through one shared layout for writing and reading and must come back equal; single values are
 * compared with bytes spelled out by hand; and damaged input must give an exact error text. The
 * round trip alone would miss a mistake made alike in both directions, which the fixed bytes
 * catch.
 */
#include <binio.h>

#include <date.h>
#include <decimal.h>
#include <variant.h>

#include <testsupport.h>

#include <gtest/gtest.h>

namespace {

// The defaulted comparison goes member by member, so a field added here is checked too, but it
// also needs a line in layout() to be stored.
struct Valued final
{
    vb::Date when;
    vb::Decimal amount;
    std::array<vb::Variant, 13> cells{};
    QList<vb::Variant> list;
    bool operator==(const Valued &) const = default;
};

// The order of the calls is the order of the bytes, for writing and reading alike.
template<typename Io>
void layout(Io &io, Valued &r)
{
    io.date(r.when);
    io.decimal(r.amount);
    io.fixedArray(r.cells);
    io.countedList(r.list, [](auto &io, vb::Variant &v) { io.field(v); }, 2);
}

// Takes ints because a constant such as 0xff would be a narrowing error in a braced list of signed
// chars; the cast keeps the low eight bits.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int value : values)
        result.append(char(value));
    return result;
}

std::string hex(const QByteArray &data) { return testsupport::hex(data).toStdString(); }

// A failed write is reported but does not stop the test, so the bytes written so far are still
// compared.
QByteArray writtenVariant(vb::Variant value)
{
    binio::Writer writer;
    writer.variant(value);
    EXPECT_TRUE(writer.ok()) << writer.error().toStdString();
    return writer.take();
}

TEST(BinioVb, DatesDecimalsAndVariantsOfEveryTypeReadBack)
{
    Valued valued;
    valued.when = vb::DateSerial(2019, 5, 1);
    // The digits are 2^96 - 1, the largest magnitude a Decimal holds, here with scale 15.
    valued.amount = *vb::Decimal::parse(u"-79228162514264.337593543950335");
    valued.cells = {vb::Variant(), vb::Variant::null(), vb::Variant(qint16(-2)), vb::Variant(qint32(100000)),
                    vb::Variant(1.5f), vb::Variant(-0.1), vb::Variant::currency(-12345678),
                    vb::Variant(vb::Date(43586.75)), vb::Variant(QString::fromUtf8("㈱髙")), vb::Variant(true),
                    vb::Variant(*vb::Decimal::parse(u"1234567890.0123456789")), vb::Variant(quint8(255)),
                    vb::Variant(QString())};
    valued.list = {vb::Variant(false), vb::Variant(vb::Decimal(0))};

    const QByteArray data = binio::write(valued);
    Valued read;
    QString error;
    ASSERT_TRUE(binio::read(data, read, &error)) << error.toStdString();
    EXPECT_EQ(read, valued);
    // Types and scale are checked apart from the values, so the test does not rest on how ==
    // treats 1.5 against 1.50.
    for (std::size_t i = 0; i < valued.cells.size(); ++i)
        EXPECT_EQ(read.cells[i].type(), valued.cells[i].type()) << i;
    EXPECT_EQ(read.amount.scale(), valued.amount.scale());
    EXPECT_EQ(binio::write(read), data);
}

TEST(BinioVb, WritesVariantsAsTheFilesHoldThem)
{
    // Each value is a two-byte type code, low byte first, then its payload. Currency counts
    // ten-thousandths, so 1 is 10000, or 10 27. A String's count is in encoded bytes: one
    // character here gives 2.
    const struct { const char *what; QByteArray actual, expected; } cases[] = {
        {"Empty", writtenVariant(vb::Variant()), bytes({0x00, 0x00})},
        {"Null", writtenVariant(vb::Variant::null()), bytes({0x01, 0x00})},
        {"Integer 0", writtenVariant(vb::Variant(qint16(0))), bytes({0x02, 0x00, 0x00, 0x00})},
        {"Long -1", writtenVariant(vb::Variant(qint32(-1))), bytes({0x03, 0x00, 0xff, 0xff, 0xff, 0xff})},
        {"Single 1", writtenVariant(vb::Variant(1.0f)), bytes({0x04, 0x00, 0x00, 0x00, 0x80, 0x3f})},
        {"Double 1", writtenVariant(vb::Variant(1.0)), bytes({0x05, 0x00, 0, 0, 0, 0, 0, 0, 0xf0, 0x3f})},
        {"Currency 1", writtenVariant(vb::Variant::currency(10000)),
         bytes({0x06, 0x00, 0x10, 0x27, 0, 0, 0, 0, 0, 0})},
        {"Date 1900-01-01", writtenVariant(vb::Variant(vb::Date(2.0))), bytes({0x07, 0x00, 0, 0, 0, 0, 0, 0, 0x00, 0x40})},
        {"String ア", writtenVariant(vb::Variant(QString::fromUtf8("ア"))), bytes({0x08, 0x00, 0x02, 0x00, 0x83, 0x41})},
        {"Boolean True", writtenVariant(vb::Variant(true)), bytes({0x0b, 0x00, 0xff, 0xff})},
        {"Byte 7", writtenVariant(vb::Variant(quint8(7))), bytes({0x11, 0x00, 0x07})},
        // -1.5: scale 1, sign 0x80, high 0, low 15
        {"Decimal -1.5", writtenVariant(vb::Variant(*vb::Decimal::parse(u"-1.5"))),
         bytes({0x0e, 0x00, 0x01, 0x80, 0, 0, 0, 0, 0x0f, 0, 0, 0, 0, 0, 0, 0})},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what << ": " << hex(c.actual);

    binio::Writer writer;
    vb::Date date(43586.0); // 2019-05-01
    writer.date(date);
    EXPECT_EQ(writer.bytes(), bytes({0, 0, 0, 0, 0x40, 0x48, 0xe5, 0x40})) << hex(writer.bytes());
}

TEST(BinioVb, ReaderRefusesDamagedVariants)
{
    // Offsets count from the start of the data, so a payload begins at byte 2. The cut Long has
    // one of its four bytes, hence 3 more expected at byte 3. Code 8209 is 0x2011, the array flag
    // 0x2000 plus Byte's 0x11.
    const struct { const char *what; QByteArray data; const char *error; } cases[] = {
        {"unknown type code", bytes({0x09, 0x00, 0, 0}), "A Variant at byte 0 has the unknown type code 9."},
        {"array type code", bytes({0x11, 0x20, 0x01, 0x00}), "A Variant at byte 0 has the unknown type code 8209."},
        {"cut Long", bytes({0x03, 0x00, 0x01}), "The data ends at byte 3 where 3 more bytes were expected."},
        {"cut String", bytes({0x08, 0x00, 0x03, 0x00, 0x41}),
         "A text of 3 bytes at byte 2 runs past the end of the data (1 bytes left)."},
        {"Decimal scale 29", bytes({0x0e, 0x00, 29, 0x00, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}),
         "A Decimal at byte 2 has the scale 29 and the sign byte 0."},
        {"Decimal sign 1", bytes({0x0e, 0x00, 0, 0x01, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}),
         "A Decimal at byte 2 has the scale 0 and the sign byte 1."},
    };
    for (const auto &c : cases) {
        binio::Reader reader(c.data);
        // Starts from a known value to show that a refused read leaves the target untouched.
        vb::Variant value(qint16(5));
        reader.variant(value);
        EXPECT_EQ(reader.error(), QString::fromUtf8(c.error)) << c.what;
        EXPECT_EQ(value, vb::Variant(qint16(5))) << c.what;
    }
}

} // namespace
