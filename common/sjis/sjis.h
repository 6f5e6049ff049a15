#pragma once

// Shift-JIS as Windows writes it (code page 932) for file fields and byte-counted limits,
// and the Japanese full-width / half-width mapping of letters, digits, symbols and katakana.

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace sjis {

// A character that CP932 lacks becomes '?', one byte per character, as Windows does.
QByteArray toCp932(QStringView text);

// The characters of `text` that CP932 lacks (𠮷, emoji), each once, in the order they come:
// what a file field would hold as '?'. Empty when the whole text can be written.
QString unwritableCharacters(QStringView text);

// The characters of `text` that a data file would not give back as they are, each once, in the
// order they come: those CP932 lacks (they come back as '?') and those it holds only as another
// character (¥ and ‾ are written as the bytes 0x5C and 0x7E, which read back as \ and ~). The
// second Unicode forms of characters CP932 has (〜 for ～, see toCp932Forms) are not among them.
// Empty when every character comes back the same.
QString unkeptCharacters(QStringView text);

// What a data file gives back for one character (one code point): itself when it is kept, else
// the character it comes back as ('?' for one CP932 lacks).
QString keptCharacter(QStringView character);

// The text with the second Unicode forms that other programs and input methods give for
// characters CP932 has (〜 U+301C, − U+2212, ‖ U+2016, — U+2014, ¢, £, ¬) in the form CP932 stores
// and gives back (～, －, ∥, ―, ￠, ￡, ￢): what a data file holds of them, seen before it is saved.
QString toCp932Forms(QStringView text);
bool hasOtherCp932Forms(QStringView text);

// Bytes that are not valid CP932 become U+FFFD; never fails.
QString fromCp932(const QByteArray &bytes);

// The length of a text as the system counts it: its CP932 byte count.
int byteLength(QStringView text);

// The longest prefix of `text` whose CP932 form fits in `maxBytes`; a 2-byte character that
// would straddle the limit is left out whole.
QString leftBytes(QStringView text, int maxBytes);

// Half-width to full-width: ASCII letters, digits and symbols, the blank, and half-width
// katakana with a following voiced (ﾞ) or semi-voiced (ﾟ) mark combined (ｶﾞ -> ガ, ﾊﾟ -> パ).
QString toWide(QStringView text);

// Full-width to half-width, the reverse of toWide (ガ -> ｶﾞ). Characters without a half-width
// form (hiragana, kanji, ヵ) stay as they are.
QString toNarrow(QStringView text);

// One half-width katakana, or one followed by its voiced (ﾞ) or semi-voiced (ﾟ) mark, to the
// full-width katakana JIS X 0208 pairs with it; the last character decides. A mark after a kana
// that takes none gives the bare full-width mark (゛ or ゜). Returns 2 when it converted, 1
// when `result` is the piece unchanged (half-width punctuation, any other character, and an
// empty piece).
int toWideKanaPiece(QString &result, QStringView piece);

} // namespace sjis
