#include "cstdfont.h"

#include "dwdevcaps.h"

#include <conversion.h>
#include <sjis.h>
#include <vberror.h>

#include <QFontMetricsF>
#include <QHash>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>

#include <cmath>

namespace print {

void CStdFont::changed(const char *property)
{
    if (FontChanged)
        FontChanged(QString::fromLatin1(property));
}

void CStdFont::setBold(qint16 value)
{
    const bool bold = value != 0;
    if (value == m_boldValue && bold == m_bold)
        return;
    m_boldValue = value;
    m_bold = bold;
    m_weight = value == -1 ? 700 : 400;
    changed("Bold");
}

void CStdFont::setCharset(qint16 value)
{
    if (value == m_charset)
        return;
    m_charset = value;
    changed("Charset");
}

void CStdFont::setItalic(bool value)
{
    if (value == m_italic)
        return;
    m_italic = value;
    changed("Italic");
}

void CStdFont::setName(const QString &value)
{
    if (value == m_name)
        return;
    m_name = value;
    changed("Name");
}

void CStdFont::setSIZE(double value)
{
    // Currency: four decimal places.
    const double size = std::nearbyint(value * 10000.0) / 10000.0;
    if (size == m_size)
        return;
    m_size = size;
    changed("Size");
}

void CStdFont::setStrikethrough(bool value)
{
    if (value == m_strikethrough)
        return;
    m_strikethrough = value;
    changed("Strikethrough");
}

void CStdFont::setUnderline(bool value)
{
    if (value == m_underline)
        return;
    m_underline = value;
    changed("Underline");
}

void CStdFont::setWeight(qint16 value)
{
    if (value == m_weight)
        return;
    m_weight = value;
    m_bold = value > 550;
    m_boldValue = m_bold ? -1 : 0;
    changed("Weight");
}

QString substituteFontFamily(const QString &windowsName)
{
    static const struct { const char *windows, *installed; } kFonts[] = {
        {"ＭＳ 明朝", "IPAMincho"}, {"ＭＳ Ｐ明朝", "IPAPMincho"},
        {"ＭＳ ゴシック", "IPAGothic"}, {"ＭＳ Ｐゴシック", "IPAPGothic"},
    };
    for (const auto &font : kFonts)
        if (windowsName == QString::fromUtf8(font.windows))
            return QString::fromLatin1(font.installed);
    return windowsName;
}

QFont LogFont::toQFont() const
{
    // Every box of every page builds its font anew, and finding the installed font behind a
    // description (and its cell height) is the dearest part of it: the fonts already found
    // are kept. A kept font also keeps what Qt found for it, so measuring with it is quick.
    static QHash<QByteArray, QFont> found;
    QByteArray key = lfFaceName;
    key.append(reinterpret_cast<const char *>(&lfHeight), sizeof lfHeight);
    key.append(reinterpret_cast<const char *>(&lfWeight), sizeof lfWeight);
    key.append(char(lfItalic)).append(char(lfUnderline)).append(char(lfStrikeOut));
    if (const auto known = found.constFind(key); known != found.cend())
        return *known;
    if (found.size() > 4096)
        found.clear();
    const qsizetype end = lfFaceName.indexOf('\0');
    const QString name = sjis::fromCp932(end < 0 ? lfFaceName : lfFaceName.left(end));
    QFont font;
    font.setFamilies({substituteFontFamily(name), name});
    font.setStyleStrategy(QFont::PreferMatch);
    font.setWeight(QFont::Weight(std::clamp(lfWeight / 10 * 10, 100, 900)));
    font.setItalic(lfItalic != 0);
    font.setUnderline(lfUnderline != 0);
    font.setStrikeOut(lfStrikeOut != 0);
    font.setKerning(false);
    const int height = std::max(1, lfHeight);
    font.setPixelSize(height);
    // A positive Windows height is the cell height; Qt's pixel size is the em, so scale it.
    const qreal cell = QFontMetricsF(font).height();
    if (cell > 0)
        font.setPixelSize(std::max(1, int(std::lround(height * height / cell))));
    found.insert(key, font);
    return font;
}

LogFont CreateFontFromAttributes(const QString &name, double size, bool bold, bool italic, bool underline,
                                 bool strikethrough, qint16 charset, qint16 weight)
{
    if (charset < 0 || charset > 255)
        throw vb::makeError(vb::Overflow);
    LogFont record;
    record.lfHeight = vb::CLng(size);
    record.lfWeight = weight != 0 ? weight : (bold ? 700 : 400);
    record.lfItalic = italic ? 1 : 0;
    record.lfUnderline = underline ? 1 : 0;
    record.lfStrikeOut = strikethrough ? 1 : 0;
    record.lfCharSet = quint8(charset);
    // The record has 32 bytes for the name and its terminator; a longer name is cut, even
    // inside a double-byte character, as the byte copy into the record does.
    // Every box of a page names its face again: the few faces of a style are converted once.
    static QHash<QString, QByteArray> faces;
    auto face = faces.constFind(name);
    if (face == faces.cend()) {
        if (faces.size() > 256)
            faces.clear();
        const QByteArray bytes = sjis::toCp932(name).left(31);
        face = faces.insert(name, bytes + QByteArray(32 - bytes.size(), '\0'));
    }
    record.lfFaceName = *face;
    return record;
}

std::optional<QFont> CreateLogicalFont(const CStdFont *font)
{
    if (!font)
        return std::nullopt;
    return CreateFontFromAttributes(font->Name(), font->SIZE(), font->Bold(), font->Italic(), font->Underline(),
                                    font->Strikethrough(), font->Charset(), font->Weight())
        .toQFont();
}

std::optional<QFont> CreateLogicalFontFromStdFont(const QFont *font)
{
    if (!font)
        return std::nullopt;
    // Qt's weights are the Windows ones (100 thin to 900 black).
    return CreateFontFromAttributes(font->family(), font->pointSizeF(), font->bold(), font->italic(), font->underline(),
                                    font->strikeOut(), 1, qint16(font->weight()))
        .toQFont();
}

quint8 GetDrawTextFormat(qint32 align, qint32 wordWrap)
{
    static constexpr quint8 kFormats[] = {0, 1, 2, 36, 37, 38, 40, 41, 42};
    quint8 format = align >= 0 && align <= 8 ? kFormats[align] : 0;
    if (wordWrap == -1)
        format |= 16;
    return format;
}

qint32 GetAnsiByteLength(const QString &text)
{
    return sjis::byteLength(text);
}

double GetLineUnitPixels(qint32 technology, qint32 logPixelsX, double scale)
{
    // 25.4 held in single precision, so that line widths come out exactly as the users' styles
    // were laid out with.
    const double millimetresPerInch = double(25.4f);
    switch (technology) {
    case 1:
    case 6:
        return 0.125 * logPixelsX / millimetresPerInch;
    case 0:
    case 2:
        return 0.125 * logPixelsX / millimetresPerInch * scale;
    default:
        return 0;
    }
}

float GetTwipsPerPixelX(qint32 logPixelsX)
{
    return logPixelsX > 0 ? 1440.0f / float(logPixelsX) : 0;
}

float GetTwipsPerPixelY(qint32 logPixelsY)
{
    return logPixelsY > 0 ? 1440.0f / float(logPixelsY) : 0;
}

double GetLineUnitPixels(const QPaintDevice *device, double scale)
{
    return device ? GetLineUnitPixels(deviceTechnology(device), device->logicalDpiX(), scale) : 0;
}

float GetTwipsPerPixelX(const QPaintDevice *device)
{
    return device ? GetTwipsPerPixelX(device->logicalDpiX()) : 0;
}

float GetTwipsPerPixelY(const QPaintDevice *device)
{
    return device ? GetTwipsPerPixelY(device->logicalDpiY()) : 0;
}

namespace {
qint32 g_screenBits = 0;
qint32 g_screenReads = 0;
} // namespace

qint32 GetScreenColorBits()
{
    if (g_screenBits < 1) {
        ++g_screenReads;
        if (qGuiApp)
            if (const QScreen *screen = QGuiApplication::primaryScreen())
                g_screenBits = screen->depth();
    }
    return g_screenBits;
}

qint32 screenColorBitsReads()
{
    return g_screenReads;
}

} // namespace print
