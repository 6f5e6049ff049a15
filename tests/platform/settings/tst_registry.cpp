/*
 * Checks registry-style reads and writes that end up in a settings Store: the key path is split
 * into maker, application and section, and a Store opened on the same names sees the value. The
 * tests also pin down what the registry layer adds on top, namely the accepted roots, a byte limit
 * on reading, the end at a NUL and empty counting as missing.
 */
#include "registry.h"
#include "settingsstore.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace settings;

namespace {
// Splits into maker "Reg Maker", application "Program" and section "Options" after the SOFTWARE
// root.
const QString kKey = QStringLiteral("SOFTWARE\\Reg Maker\\Program\\Options");
}

TEST(Registry, KeyPathMapsToMakerApplicationAndSection)
{
    Store store(QStringLiteral("Reg Maker"), QStringLiteral("Program"));
    // Drops values left by an earlier run.
    QFile::remove(store.filePath());
    ASSERT_TRUE(regSetString(HKEY_CURRENT_USER, kKey, QStringLiteral("Path"), QStringLiteral("C:\\データ\\")));
    EXPECT_EQ(store.read(QStringLiteral("Options"), QStringLiteral("Path")), QStringLiteral("C:\\データ\\"));
    // The same key with "Software" in other letter case and a trailing backslash still finds the
    // value.
    EXPECT_EQ(regQueryString(HKEY_CURRENT_USER, QStringLiteral("Software\\Reg Maker\\Program\\Options\\"), QStringLiteral("Path")),
              QStringLiteral("C:\\データ\\"));
    EXPECT_EQ(regQueryString(HKEY_CURRENT_USER, kKey, QStringLiteral("Missing")), QString());
}

TEST(Registry, OtherRootsAndMalformedKeysHoldNothing)
{
    EXPECT_FALSE(regSetString(HKEY_LOCAL_MACHINE, kKey, QStringLiteral("A"), QStringLiteral("1")));
    EXPECT_EQ(regQueryString(HKEY_LOCAL_MACHINE, kKey, QStringLiteral("A")), QString());
    // A key needs maker, application and section below SOFTWARE; this one stops at the maker, and
    // the next starts from another root.
    EXPECT_FALSE(regSetString(HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\OnlyMaker"), QStringLiteral("A"), QStringLiteral("1")));
    EXPECT_FALSE(regSetString(HKEY_CURRENT_USER, QStringLiteral("SYSTEM\\Maker\\App"), QStringLiteral("A"), QStringLiteral("1")));
}

TEST(Registry, ReadBufferLimitsTheTextTo1023Bytes)
{
    // The limit counts bytes, not characters: 511 x 2 + 1 = 1023 still fits, 512 x 2 = 1024
    // doesn't.
    const struct { QString text; bool fits; } cases[] = {
        {QString(1023, QLatin1Char('a')), true},
        {QString(1024, QLatin1Char('a')), false},
        {QString(511, QChar(0x3042)) + QLatin1Char('a'), true},  // あ: two bytes each
        {QString(512, QChar(0x3042)), false},
        {QString(1023, QChar(0xFF71)), true},                      // ｱ: one byte each
    };
    for (const auto &c : cases) {
        // Writing succeeds even for a text that is too long; the limit acts on reading, which then
        // gives an empty text and not a shortened one.
        ASSERT_TRUE(regSetString(HKEY_CURRENT_USER, kKey, QStringLiteral("Long"), c.text));
        EXPECT_EQ(regQueryString(HKEY_CURRENT_USER, kKey, QStringLiteral("Long")), c.fits ? c.text : QString()) << c.text.size();
    }
}

TEST(Registry, TextEndsAtItsFirstNul)
{
    ASSERT_TRUE(regSetString(HKEY_CURRENT_USER, kKey, QStringLiteral("Nul"), QStringLiteral("abc") + QChar(0) + QStringLiteral("def")));
    EXPECT_EQ(regQueryString(HKEY_CURRENT_USER, kKey, QStringLiteral("Nul")), QStringLiteral("abc"));
}

TEST(Registry, EmptyValueReadsAsTheDefaultLikeAMissingOne)
{
    // The prefix carries the root and maker with its closing backslash; application and section
    // are passed separately.
    const QString prefix = QStringLiteral("SOFTWARE\\Reg Maker\\");
    ASSERT_TRUE(writeRegString(QStringLiteral("Program"), QStringLiteral("Options"), QStringLiteral("Blank"), QString(),
                               HKEY_CURRENT_USER, prefix));
    EXPECT_EQ(readRegString(QStringLiteral("Program"), QStringLiteral("Options"), QStringLiteral("Blank"), QStringLiteral("d"),
                            HKEY_CURRENT_USER, prefix),
              QStringLiteral("d"));
    EXPECT_EQ(readRegString(QStringLiteral("Program"), QStringLiteral("Options"), QStringLiteral("Absent"), QStringLiteral("d"),
                            HKEY_CURRENT_USER, prefix),
              QStringLiteral("d"));
    ASSERT_TRUE(writeRegString(QStringLiteral("Program"), QStringLiteral("Options"), QStringLiteral("Set"), QStringLiteral("v"),
                               HKEY_CURRENT_USER, prefix));
    EXPECT_EQ(Store(QStringLiteral("Reg Maker"), QStringLiteral("Program")).read(QStringLiteral("Options"), QStringLiteral("Set")),
              QStringLiteral("v"));
}
