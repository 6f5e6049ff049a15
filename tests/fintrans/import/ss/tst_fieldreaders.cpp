// Field readers of the SS ledger files, records of the company file and name shortening.

#include "sstreebuilder.h"

#include <mdlConvertSSCommon.h>
#include <mdlConvertSSToZaimu.h>

#include <decimal.h>
#include <variant.h>

#include <testsupport.h>

#include <gtest/gtest.h>

using namespace fintrans;
using namespace fintrans::mdlConvertSSCommon;
using sstest::bytes;

TEST(SsFieldReaders, PackedDecimal)
{
    const struct
    {
        const char *hex;
        const char *expected;
    } cases[] = {
        {"09 03 12 30 00 00", "123"},
        {"89 03 12 34 50 00 00 00 00 00 00", "-123.45"},
        {"09 00 50 00 00 00 00 00 00 00 00", "0.5"},
        {"09 00 05 00 00 00 00 00 00 00 00", "0.05"},   // split at the digit count before stripping
        {"09 00 00 00 00 00 00 00 00 00 00", ""},       // an amount field holding zero
        {"89 00 00 00 00 00 00 00 00 00 00", ""},
        {"09 00 00 00 00 00", "0"},
        {"09 02 04 00", "4"},                           // a leading zero of the integer part
        {"09 02 00 00", "0"},
        {"09 02 18", "18"},
        {"89 05 00 12 34 50 00 00 00 00 00", "-123.45"},  // leading zeros of the integer digits
        {"09 7F 12 30 00 00", ""},                      // empty-field mark
        {"09 64 12 30 00 00", ""},                      // digit count 100
        {"19 03 12 30 00 00", ""},                      // no sign byte
        {"09 03", ""},                                  // too short to hold a digit
    };
    for (const auto &c : cases) {
        const QByteArray field = bytes(c.hex);
        EXPECT_EQ(ReadPackedDecimal(SsLedgerFile::fromBytes(field), 0, int(field.size())), QString::fromUtf8(c.expected))
            << c.hex;
    }
}

TEST(SsFieldReaders, PackedDecimalPastTheEndAndBadArguments)
{
    const SsLedgerFile file = SsLedgerFile::fromBytes(bytes("00 09 02 12"));
    EXPECT_EQ(ReadPackedDecimal(file, 1, 6), QStringLiteral("12"));   // the missing bytes count as 0
    EXPECT_EQ(ReadPackedDecimal(file, 4, 3), QString());             // wholly past the end: sign byte 0
    EXPECT_EQ(ReadPackedDecimal(file, -1, 3), QString());
    EXPECT_EQ(ReadPackedDecimal(SsLedgerFile(), 1, 3), QString());   // not open
}

TEST(SsFieldReaders, Integers)
{
    const SsLedgerFile file = SsLedgerFile::fromBytes(bytes("02 D9 FF FF FF FE 00 00 01 2C 7F 00 01 2C"));
    EXPECT_EQ(ReadBigEndian(file, 0, 2), 729);
    EXPECT_EQ(ReadLittleEndian(file, 0, 2), 55554);
    EXPECT_EQ(ReadBigEndian(file, 2, 4), -2);
    EXPECT_EQ(ReadLittleEndian(file, 2, 4), qint32(0xFEFFFFFF));
    EXPECT_EQ(ReadBigEndian(file, 2, 3), 0xFFFFFF);   // counts below 4 are unsigned
    EXPECT_EQ(ReadBigEndian24(file, 6), 300);
    EXPECT_EQ(ReadBigEndian24(file, 10), 300);        // the first byte is ignored
    EXPECT_EQ(ReadBigEndian(file, 13, 2), 0x2C00);    // past the end counts as 0
    EXPECT_EQ(ReadBigEndian(file, 0, 5), 0);
    EXPECT_EQ(ReadBigEndian(file, 0, 0), 0);
    EXPECT_EQ(ReadBytes(file, 12, 4), bytes("01 2C 00 00"));
    EXPECT_TRUE(ReadBytes(file, 0, 0).isEmpty());
}

TEST(SsFieldReaders, Texts)
{
    const SsLedgerFile stored = SsLedgerFile::fromBytes(bytes("41 42 43 00 00"));
    EXPECT_EQ(ReadText(stored, 0, 5, true), QStringLiteral("ABC"));
    EXPECT_EQ(ReadText(stored, 0, 5, false), QString::fromUtf8("ABC\0\0", 5));
    // Zeros that only stand for bytes past the end never reach the text.
    const SsLedgerFile shortFile = SsLedgerFile::fromBytes(sstest::text(QStringLiteral("㈱商号"), 6));
    EXPECT_EQ(ReadText(shortFile, 0, 20, false), QStringLiteral("㈱商号"));
    EXPECT_EQ(ReadText(shortFile, 2, 2, false), QStringLiteral("商"));
    EXPECT_EQ(ReadText(shortFile, 0, 0, false), QString());
}

TEST(SsFieldReaders, ToDecimalOrZero)
{
    const struct
    {
        const char *text;
        const char *expected;
    } cases[] = {{"123", "123"}, {" -123.45 ", "-123.45"}, {"", "0"}, {"1,000", "0"}, {"1E3", "0"}, {"abc", "0"}};
    for (const auto &c : cases) {
        const vb::Variant value = mdlConvertSSToZaimu::ToDecimalOrZero(QString::fromUtf8(c.text));
        EXPECT_EQ(value.type(), vb::Variant::Type::Decimal) << c.text;
        EXPECT_EQ(value.toDecimal().toString(), QString::fromUtf8(c.expected)) << c.text;
    }
}

TEST(SsCorpRecords, FindsTheRecordByItsPaddedCode)
{
    const QString path = testsupport::freshFolder(QStringLiteral("corp")) + QStringLiteral("/KeishinF");
    sstest::FileImage image(3 * 1024);
    image.put(0, QByteArray("000777"));
    image.put(1024, QByteArray("   123"));
    image.put(2048, QByteArray("123\0\0\0", 6));
    ASSERT_TRUE(testsupport::writeFile(path, image.bytes().left(3 * 1024 - 1000)));   // a short last record
    EXPECT_EQ(FindCorpRecord(path, QStringLiteral("000123")), 1024);
    EXPECT_EQ(FindCorpRecord(path, QStringLiteral("123")), -1);   // the code is compared as given
    EXPECT_EQ(FindCorpRecord(path, QStringLiteral("000777")), 0);
    EXPECT_EQ(FindCorpRecord(path, QString()), -1);
    EXPECT_EQ(FindCorpRecord(path + QStringLiteral("x"), QStringLiteral("000123")), -1);

    ASSERT_TRUE(testsupport::writeFile(path, image.bytes().left(1023)));
    EXPECT_EQ(FindCorpRecord(path, QStringLiteral("000777")), -1);   // shorter than one record
}

TEST(SsCorpNames, AbbreviatesLegalForms)
{
    const struct
    {
        const char *name;
        const char *expected;
    } cases[] = {
        {"株式会社山田建設(有)", "（株）山田建設（有）"},
        {"㈱田中工務店", "（株）田中工務店"},
        {"合資会社(名)協業組合企業組合㈲", "（資）（名）（業）（企）（有）"},
        {"（株）既に短い", "（株）既に短い"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AbbreviateCorpStatus(QString::fromUtf8(c.name)), QString::fromUtf8(c.expected)) << c.name;
}
