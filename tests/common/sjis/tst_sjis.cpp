#include <sjis.h>

#include <testsupport.h>

#include <gtest/gtest.h>

namespace {

QString u(const char *utf8) { return QString::fromUtf8(utf8); }

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int value : values)
        result.append(char(value));
    return result;
}

TEST(Sjis, RoundTripsTheCharactersThatPlainShiftJisLacks)
{
    const char *texts[] = {"㈱①～－髙", "ABC xyz 019", "ｱｲｳｶﾞﾊﾟ", "アイウ漢字ひらがな", "株式会社　建設", ""};
    for (const char *text : texts)
        EXPECT_EQ(sjis::fromCp932(sjis::toCp932(u(text))), u(text)) << text;
}

// A text of ASCII alone takes a shorter road than one with a kanji: every ASCII character must
// come out as the same byte both ways, as it does beside a kanji.
TEST(Sjis, AsciiIsTheSameByteAloneAndBesideAKanji)
{
    const QByteArray kanji = sjis::toCp932(u("漢"));
    ASSERT_EQ(kanji.size(), 2);
    for (int c = 0; c < 0x80; ++c) {
        const QString alone{QChar(char16_t(c))};
        const QByteArray byte(1, char(c));
        EXPECT_EQ(sjis::toCp932(alone), byte) << c;
        EXPECT_EQ(sjis::toCp932(QString(alone + u("漢"))), byte + kanji) << c;
        EXPECT_EQ(sjis::fromCp932(byte), alone) << c;
        EXPECT_EQ(sjis::fromCp932(byte + kanji), QString(alone + u("漢"))) << c;
    }
}

// What a data file cannot hold is named, each character once; everything CP932 has (㈱, 髙,
// half-width kana, a question mark typed as such) is not.
TEST(Sjis, NamesTheCharactersAFileFieldCannotHold)
{
    const struct { const char *text, *unwritable; } cases[] = {
        {"𠮷田", "𠮷"}, {"𠮷田𠮷野😀", "𠮷😀"}, {"㈱①～髙ｶﾞ?", ""}, {"", ""}, {"Ā", "Ā"}, {"a?b", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(sjis::unwritableCharacters(u(c.text)), u(c.unwritable)) << c.text;
}

// A character goes into a data file only if the file gives it back the same. CP932 writes ¥ and ‾
// as the bytes 0x5C and 0x7E, which read back as \ and ~: those two come back changed, and of
// every other character of the Basic Multilingual Plane that CP932 writes at all, only the
// second Unicode forms of its own characters (〜 for ～, − for －, ‖ for ∥, — for ―, ¢ £ ¬ for
// ￠ ￡ ￢), which are taken in the form CP932 keeps.
TEST(Sjis, NamesTheCharactersAFileWouldNotGiveBackAsTheyAre)
{
    const struct { const char *text, *unkept; } cases[] = {
        {"¥1,000", "¥"}, {"‾", "‾"}, {"𠮷田¥‾¥", "𠮷¥‾"}, {"a\\b~c", ""}, {"￥￣～－∥―￠￡￢", ""},
        {"4月〜6月−‖—¢£¬", ""}, {"㈱①髙ｶﾞ?", ""}, {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sjis::unkeptCharacters(u(c.text)), u(c.unkept)) << c.text;
    EXPECT_EQ(sjis::keptCharacter(u("¥")), u("\\"));
    EXPECT_EQ(sjis::keptCharacter(u("‾")), u("~"));
    EXPECT_EQ(sjis::keptCharacter(u("𠮷")), u("?"));
    EXPECT_EQ(sjis::keptCharacter(u("〜")), u("～"));
    EXPECT_EQ(sjis::toCp932Forms(u("4月〜6月−‖—¢£¬")), u("4月～6月－∥―￠￡￢"));

    QString changed;
    for (char16_t c = 0x20; c < 0xFFFE; ++c) {
        if (QChar::isSurrogate(c) || c == u'?')
            continue;
        const QString character(QChar{c});
        const QString kept = sjis::keptCharacter(character);
        if (kept != u"?" && kept != sjis::toCp932Forms(character))
            changed += character;
    }
    EXPECT_EQ(changed, u("¥‾"));
}

TEST(Sjis, EncodesToWindowsCodePoints)
{
    const struct { const char *text; QByteArray expected; } cases[] = {
        {"㈱", bytes({0x87, 0x8A})},
        {"①", bytes({0x87, 0x40})},
        {"～", bytes({0x81, 0x60})},
        {"－", bytes({0x81, 0x7C})},
        {"髙", bytes({0xFB, 0xFC})},
        {"ア", bytes({0x83, 0x41})},
        {"ｱ", bytes({0xB1})},
        // Unicode variants that other programs paste take the code point that CP932 stores.
        {"〜", bytes({0x81, 0x60})},
        {"−", bytes({0x81, 0x7C})},
        {"‖", bytes({0x81, 0x61})},
        // Characters CP932 lacks become one '?' each, the text around them intact.
        {"a😀b", QByteArray("a?b")},
        {"aéb", QByteArray("a?b")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sjis::toCp932(u(c.text)), c.expected) << c.text << " -> " << testsupport::hex(sjis::toCp932(u(c.text))).toStdString();
}

TEST(Sjis, DecodesDamagedBytesWithoutLosingTheRest)
{
    const struct { QByteArray bytes; const char *expected; } cases[] = {
        {bytes({'A', 0x82}), "A\xEF\xBF\xBD"},           // lead byte cut off at the end
        {bytes({0x83, 0x41, 0x82}), "ア\xEF\xBF\xBD"},
        {bytes({0x81, 0x20, 'B'}), "\xEF\xBF\xBD B"},     // lead byte with a bad second byte
        {bytes({0xB1, 0xDE}), "ｱﾞ"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sjis::fromCp932(c.bytes), u(c.expected)) << testsupport::hex(c.bytes).toStdString();
}

TEST(Sjis, KeepsEveryByteOfAKeptField)
{
    // User-defined characters and the single bytes Windows decodes outside the table come back
    // as they were, so a field read and written back unchanged stays unchanged.
    const QByteArray kept[] = {
        bytes({0xF0, 0x40, 0xF9, 0xFC}), bytes({0x80, 0xA0, 0xFD, 0xFE, 0xFF}), bytes({'A', 0xA0, 0x83, 0x41}),
    };
    for (const QByteArray &data : kept)
        EXPECT_EQ(sjis::toCp932(sjis::fromCp932(data)), data) << testsupport::hex(data).toStdString();

    // Fixed-length fields hold NULs: they are characters like any other.
    const QByteArray withNuls("a\0\0b", 4);
    EXPECT_EQ(sjis::fromCp932(withNuls), QStringLiteral("a") + QChar(0) + QChar(0) + QStringLiteral("b"));
    EXPECT_EQ(sjis::toCp932(sjis::fromCp932(withNuls)), withNuls);
}

TEST(Sjis, CountsBytesAsTheFileStoresThem)
{
    const struct { const char *text; int bytes; } cases[] = {
        {"", 0}, {"A", 1}, {"ｱ", 1}, {"ア", 2}, {"㈱", 2}, {"ｶﾞ", 2}, {"ガ", 2}, {"山田 太郎", 9}, {"😀", 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sjis::byteLength(u(c.text)), c.bytes) << c.text;
}

TEST(Sjis, LeftBytesNeverSplitsACharacter)
{
    const struct { const char *text; int maxBytes; const char *expected; } cases[] = {
        {"アイウ", 0, ""}, {"アイウ", 1, ""}, {"アイウ", 2, "ア"}, {"アイウ", 3, "ア"}, {"アイウ", 6, "アイウ"},
        {"アイウ", 100, "アイウ"}, {"Aア", 2, "A"}, {"Aア", 3, "Aア"}, {"ｱｲアB", 3, "ｱｲ"}, {"ｱｲアB", 5, "ｱｲアB"},
        {"a😀b", 2, "a😀"}, {"ABC", -1, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sjis::leftBytes(u(c.text), c.maxBytes), u(c.expected)) << c.text << " " << c.maxBytes;
}

TEST(Sjis, WidensAndNarrowsLettersAndKatakana)
{
    // {narrow, wide}: toWide(narrow) == wide and toNarrow(wide) == narrow
    const struct { const char *narrow, *wide; } cases[] = {
        {"ABC xyz 0189", "ＡＢＣ　ｘｙｚ　０１８９"},
        {"!\"#$%&'()-~", "！＂＃＄％＆＇（）－～"},
        {"\\", "￥"},
        {"ｱｲｳｴｵ", "アイウエオ"},
        {"ｶﾞｷﾞｸﾞｹﾞｺﾞ", "ガギグゲゴ"},
        {"ﾂﾞﾃﾞﾄﾞ", "ヅデド"},
        {"ﾊﾞﾊﾟﾋﾞﾋﾟﾌﾞﾌﾟﾍﾞﾍﾟﾎﾞﾎﾟ", "バパビピブプベペボポ"},
        {"ｳﾞ", "ヴ"},
        {"ｯｰｧｨｩｪｫｬｭｮｦﾝ", "ッーァィゥェォャュョヲン"},
        {"｡｢｣､･", "。「」、・"},
        {"ﾔﾏﾀﾞ ｹﾝｾﾂ(ｶ", "ヤマダ　ケンセツ（カ"},
        {"漢字ひらがな", "漢字ひらがな"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(sjis::toWide(u(c.narrow)), u(c.wide)) << c.narrow;
        EXPECT_EQ(sjis::toNarrow(u(c.wide)), u(c.narrow)) << c.wide;
    }
}

TEST(Sjis, MarksThatCannotCombineStayMarks)
{
    const struct { const char *narrow, *wide; } cases[] = {
        {"ｱﾞ", "ア゛"}, {"ｶﾟ", "カ゜"}, {"ﾞ", "゛"}, {"ﾟﾊ", "゜ハ"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sjis::toWide(u(c.narrow)), u(c.wide)) << c.narrow;
    EXPECT_EQ(sjis::toNarrow(u("ヵヶヰ")), u("ヵヶヰ"));
    EXPECT_EQ(sjis::toNarrow(u("１８．４．１")), u("18.4.1"));
    EXPECT_EQ(sjis::toNarrow(u("１２３－４５６７")), u("123-4567"));
}

} // namespace
