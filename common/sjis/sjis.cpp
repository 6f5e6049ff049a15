#include "sjis.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <string>

namespace sjis {
namespace {

// One converter per direction and thread: iconv_t carries shift state and must not be shared
// between threads; opening one per call would cost more than the conversion of a field.
class Converter final
{
public:
    Converter(const char *to, const char *from) : m_handle(iconv_open(to, from)) {}
    ~Converter()
    {
        if (valid())
            iconv_close(m_handle);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    bool valid() const { return m_handle != iconv_t(-1); }

    // Converts all of `input`; at an invalid sequence `onInvalid` appends a substitute and
    // returns how many input bytes to skip (0 stops the conversion).
    template<typename OnInvalid>
    QByteArray convert(const QByteArray &input, OnInvalid onInvalid)
    {
        QByteArray output;
        if (!valid()) {
            output = input;
            return output;
        }
        iconv(m_handle, nullptr, nullptr, nullptr, nullptr);
        char buffer[1024];
        char *in = const_cast<char *>(input.constData());
        size_t inLeft = size_t(input.size());
        while (inLeft > 0) {
            char *out = buffer;
            size_t outLeft = sizeof buffer;
            const size_t result = iconv(m_handle, &in, &inLeft, &out, &outLeft);
            const int error = errno;
            output.append(buffer, qsizetype(out - buffer));
            if (result != size_t(-1) || error == E2BIG)
                continue;
            // EILSEQ or EINVAL (a sequence cut off at the end)
            size_t skip = onInvalid(output, reinterpret_cast<const unsigned char *>(in), inLeft);
            if (skip == 0 || skip > inLeft)
                skip = inLeft;
            in += skip;
            inLeft -= skip;
            iconv(m_handle, nullptr, nullptr, nullptr, nullptr);
        }
        char *out = buffer;
        size_t outLeft = sizeof buffer;
        iconv(m_handle, nullptr, nullptr, &out, &outLeft);
        output.append(buffer, qsizetype(out - buffer));
        return output;
    }

private:
    iconv_t m_handle;
};

Converter &encoder()
{
    // CP932, not SHIFT_JIS: plain Shift-JIS lacks ㈱, ① and ～, which users type in company names.
    thread_local Converter converter("CP932", "UTF-8");
    return converter;
}

Converter &decoder()
{
    thread_local Converter converter("UTF-8", "CP932");
    return converter;
}

size_t utf8SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 1;
}

// Texts pasted from other programs carry the Unicode forms of characters that CP932 holds
// under other code points (the JIS wave dash, the mathematical minus, ...). They are mapped
// to the forms that CP932 stores, so that they do not depend on the converter's own tables.
// Whether every character or byte is one of the 128 ASCII ones, which CP932 keeps as they are.
bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

bool isAscii(const QByteArray &bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char16_t cp932Form(char16_t c)
{
    switch (c) {
    case u'\u301C': return u'\uFF5E'; // 〜 -> ～
    case u'\u2212': return u'\uFF0D'; // − -> －
    case u'\u2016': return u'\u2225'; // ‖ -> ∥
    case u'\u2014': return u'\u2015'; // — -> ―
    case u'\u00A2': return u'\uFFE0'; // ¢ -> ￠
    case u'\u00A3': return u'\uFFE1'; // £ -> ￡
    case u'\u00AC': return u'\uFFE2'; // ¬ -> ￢
    default: return c;
    }
}

QByteArray utf8ForCp932(QStringView text)
{
    QString mapped(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        mapped[i] = QChar(cp932Form(text[i].unicode()));
    return mapped.toUtf8();
}

// Single bytes that Windows decodes although they are no CP932 characters (0x80, 0xA0 and
// 0xFD to 0xFF); the converter refuses them. Mapping them both ways keeps such bytes in a
// field that is read and written back unchanged.
constexpr struct { unsigned char byte; char16_t character; } kSingleBytes[] = {
    {0x80, 0x0080}, {0xA0, 0xF8F0}, {0xFD, 0xF8F1}, {0xFE, 0xF8F2}, {0xFF, 0xF8F3},
};

char16_t characterForSingleByte(unsigned char byte)
{
    for (const auto &entry : kSingleBytes) {
        if (entry.byte == byte)
            return entry.character;
    }
    return 0;
}

int singleByteFor(char16_t character)
{
    for (const auto &entry : kSingleBytes) {
        if (entry.character == character)
            return entry.byte;
    }
    return -1;
}

// Bytes of one code point (one or two UTF-16 units) in CP932.
int codePointBytes(QStringView codePoint)
{
    const char16_t c = codePoint[0].unicode();
    if (codePoint.size() == 1 && (c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F)))
        return 1;
    return int(toCp932(codePoint).size());
}

qsizetype codePointSize(QStringView text, qsizetype index)
{
    if (index + 1 < text.size() && text[index].isHighSurrogate() && text[index + 1].isLowSurrogate())
        return 2;
    return 1;
}

// Half-width katakana and punctuation U+FF61..U+FF9F and their full-width forms.
constexpr char16_t kHalfKanaFirst = 0xFF61;
constexpr char16_t kHalfKanaLast = 0xFF9F;
const char16_t kWideKana[] = u"。「」、・ヲァィゥェォャュョッー"
                             u"アイウエオカキクケコサシスセソタチツテトナニヌネノ"
                             u"ハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
static_assert(sizeof kWideKana / sizeof kWideKana[0] == kHalfKanaLast - kHalfKanaFirst + 2);

constexpr char16_t kVoicedMark = 0xFF9E;     // ﾞ
constexpr char16_t kSemiVoicedMark = 0xFF9F; // ﾟ

// Katakana whose voiced form is the next code point (カ -> ガ, ツ -> ヅ, ハ -> バ); of these
// ハ to ホ also have a semi-voiced form two code points on (ハ -> パ).
constexpr char16_t kVoicable[] = u"カキクケコサシスセソタチツテトハヒフヘホ";

bool takesVoicedMark(char16_t wide)
{
    return wide != 0 && std::char_traits<char16_t>::find(kVoicable, std::size(kVoicable) - 1, wide) != nullptr;
}

bool takesSemiVoicedMark(char16_t wide)
{
    return wide == u'ハ' || wide == u'ヒ' || wide == u'フ' || wide == u'ヘ' || wide == u'ホ';
}

} // namespace

QByteArray toCp932(QStringView text)
{
    if (text.isEmpty())
        return {};
    // The 128 ASCII characters are the same bytes in CP932, and most texts are only those.
    if (isAscii(text))
        return text.toLatin1();
    return encoder().convert(utf8ForCp932(text), [](QByteArray &out, const unsigned char *at, size_t left) {
        const size_t length = utf8SequenceLength(at[0]);
        const QString character = length <= left
            ? QString::fromUtf8(reinterpret_cast<const char *>(at), qsizetype(length)) : QString();
        const int single = character.size() == 1 ? singleByteFor(character[0].unicode()) : -1;
        out.append(single >= 0 ? char(single) : '?');
        return length;
    });
}

QString unwritableCharacters(QStringView text)
{
    QString found;
    // Most texts convert whole, which one conversion shows (no CP932 trail byte is a '?').
    if (text.isEmpty() || toCp932(text).count('?') == text.count(u'?'))
        return found;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype size = codePointSize(text, i);
        const QStringView piece = text.mid(i, size);
        if (piece != u"?" && toCp932(piece) == "?" && !found.contains(piece))
            found += piece;
        i += size;
    }
    return found;
}

QString unkeptCharacters(QStringView text)
{
    QString found;
    const QString mapped = toCp932Forms(text);
    // Most texts come back whole, which one round trip shows.
    if (mapped.isEmpty() || fromCp932(toCp932(mapped)) == mapped)
        return found;
    for (qsizetype i = 0; i < mapped.size();) {
        const qsizetype size = codePointSize(mapped, i);
        const QStringView piece = QStringView(mapped).mid(i, size);
        if (keptCharacter(piece) != piece && !found.contains(text.mid(i, size)))
            found += text.mid(i, size);
        i += size;
    }
    return found;
}

QString keptCharacter(QStringView character)
{
    return fromCp932(toCp932(toCp932Forms(character)));
}

QString toCp932Forms(QStringView text)
{
    QString mapped = text.toString();
    for (QChar &c : mapped)
        c = QChar(cp932Form(c.unicode()));
    return mapped;
}

bool hasOtherCp932Forms(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return cp932Form(c.unicode()) != c.unicode(); });
}

QString fromCp932(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    const QByteArray utf8 = decoder().convert(bytes, [](QByteArray &out, const unsigned char *at, size_t left) {
        if (const char16_t c = characterForSingleByte(at[0])) {
            out.append(QString(QChar(c)).toUtf8());
            return size_t(1);
        }
        out.append("\xEF\xBF\xBD");
        // A lead byte with a bad second byte costs only itself: the second may start a character.
        return size_t(1);
    });
    return QString::fromUtf8(utf8);
}

int byteLength(QStringView text)
{
    int bytes = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype size = codePointSize(text, i);
        bytes += codePointBytes(text.mid(i, size));
        i += size;
    }
    return bytes;
}

QString leftBytes(QStringView text, int maxBytes)
{
    int bytes = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype size = codePointSize(text, i);
        const int charBytes = codePointBytes(text.mid(i, size));
        if (bytes + charBytes > maxBytes)
            break;
        bytes += charBytes;
        i += size;
    }
    return text.left(i).toString();
}

QString toWide(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u' ') {
            result += QChar(u'\u3000');
        } else if (c == u'\\') {
            // 0x5C is the yen sign in CP932, and that is what users see and mean by it.
            result += QChar(u'\uFFE5');
        } else if (c >= 0x21 && c <= 0x7E) {
            result += QChar(char16_t(c - 0x21 + 0xFF01));
        } else if (c >= kHalfKanaFirst && c <= kHalfKanaLast) {
            char16_t wide = kWideKana[c - kHalfKanaFirst];
            const char16_t next = i + 1 < text.size() ? text[i + 1].unicode() : 0;
            if (next == kVoicedMark && wide == u'ウ') {
                wide = u'ヴ';
                ++i;
            } else if (next == kVoicedMark && takesVoicedMark(wide)) {
                wide += 1;
                ++i;
            } else if (next == kSemiVoicedMark && takesSemiVoicedMark(wide)) {
                wide += 2;
                ++i;
            }
            result += QChar(wide);
        } else {
            result += text[i];
        }
    }
    return result;
}

QString toNarrow(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == u'\u3000') {
            result += QLatin1Char(' ');
            continue;
        }
        if (c == u'\uFFE5') {
            result += QLatin1Char('\\');
            continue;
        }
        if (c >= 0xFF01 && c <= 0xFF5E) {
            result += QChar(char16_t(c - 0xFF01 + 0x21));
            continue;
        }
        char16_t base = c;
        char16_t mark = 0;
        if (c == u'ヴ') {
            base = u'ウ';
            mark = kVoicedMark;
        } else if (takesVoicedMark(char16_t(c - 1))) {
            base = char16_t(c - 1);
            mark = kVoicedMark;
        } else if (takesSemiVoicedMark(char16_t(c - 2))) {
            base = char16_t(c - 2);
            mark = kSemiVoicedMark;
        }
        bool found = false;
        for (char16_t half = kHalfKanaFirst; half <= kHalfKanaLast; ++half) {
            if (kWideKana[half - kHalfKanaFirst] == base) {
                result += QChar(half);
                if (mark)
                    result += QChar(mark);
                found = true;
                break;
            }
        }
        if (!found)
            result += ch;
    }
    return result;
}

int toWideKanaPiece(QString &result, QStringView piece)
{
    const char16_t last = piece.isEmpty() ? 0 : piece.back().unicode();
    const char16_t first = piece.isEmpty() ? 0 : piece.front().unicode();
    // ｦ (U+FF66) to ﾝ (U+FF9D); the punctuation before ｦ stays as it is.
    if (last >= 0xFF66 && last <= 0xFF9D) {
        result = QChar(kWideKana[last - kHalfKanaFirst]);
        return 2;
    }
    if (last == kVoicedMark || last == kSemiVoicedMark) {
        const char16_t base = piece.size() > 1 && first >= kHalfKanaFirst && first <= kHalfKanaLast
            ? kWideKana[first - kHalfKanaFirst] : char16_t(0);
        if (last == kVoicedMark)
            result = QChar(base == u'ウ' ? u'ヴ' : takesVoicedMark(base) ? char16_t(base + 1) : u'゛');
        else
            result = QChar(takesSemiVoicedMark(base) ? char16_t(base + 2) : u'゜');
        return 2;
    }
    result = piece.toString();
    return 1;
}

} // namespace sjis
