#pragma once

// The font of a label or data box as the renderer builds it, and the device font made from
// it. SIZE is whatever unit the caller wants the cell height in; the renderer stores device
// pixels there.

#include <QByteArray>
#include <QFont>
#include <QString>

#include <functional>
#include <optional>

class QPaintDevice;

namespace print {

class CStdFont final
{
public:
    bool Bold() const { return m_bold; }
    qint16 Charset() const { return m_charset; }
    bool Italic() const { return m_italic; }
    const QString &Name() const { return m_name; }
    double SIZE() const { return m_size; }
    bool Strikethrough() const { return m_strikethrough; }
    bool Underline() const { return m_underline; }
    qint16 Weight() const { return m_weight; }

    // Only -1 is bold: it sets Weight 700; any other value stores "not -1" as given and sets 400.
    void setBold(qint16 value);
    void setCharset(qint16 value);
    void setItalic(bool value);
    void setName(const QString &value);
    void setSIZE(double value);  // kept to four decimal places
    void setStrikethrough(bool value);
    void setUnderline(bool value);
    void setWeight(qint16 value);  // above 550 is bold

    // Raised with the property name after every let that changed a value.
    std::function<void(const QString &)> FontChanged;

private:
    void changed(const char *property);

    bool m_bold = false;
    qint16 m_boldValue = 0;
    qint16 m_charset = 1;
    bool m_italic = false;
    QString m_name = QStringLiteral("ＭＳ ゴシック");
    double m_size = 10;
    bool m_strikethrough = false;
    bool m_underline = false;
    qint16 m_weight = 400;
};

// The fields of the Windows logical font record the renderer fills.
struct LogFont final
{
    qint32 lfHeight = 0;
    qint32 lfWeight = 400;
    quint8 lfItalic = 0;
    quint8 lfUnderline = 0;
    quint8 lfStrikeOut = 0;
    quint8 lfCharSet = 0;
    quint8 lfQuality = 2;
    QByteArray lfFaceName = QByteArray(32, '\0');  // Shift-JIS, at most 31 bytes and zeros

    // The Qt font the record stands for: the IPA fonts stand in for the Windows ones by name,
    // and the pixel size is chosen so that the cell height (ascent + descent) is lfHeight.
    QFont toQFont() const;
};

// The installed family that draws a Windows face name ("ＭＳ 明朝" -> IPA Mincho, ...); other
// names are returned unchanged.
QString substituteFontFamily(const QString &windowsName);

// Throws vb::Error 6 (overflow) for a charset outside 0-255.
LogFont CreateFontFromAttributes(const QString &name, double size, bool bold, bool italic, bool underline,
                                 bool strikethrough, qint16 charset, qint16 weight);
// No font for no description.
std::optional<QFont> CreateLogicalFont(const CStdFont *font);
// The same from a font object of the toolkit (name, size in points, bold, italic, underline,
// strike-out and weight; the default character set).
std::optional<QFont> CreateLogicalFontFromStdFont(const QFont *font);

// The DrawText format of an alignment code 0-8 (other codes: 0); word wrap -1 adds 16.
quint8 GetDrawTextFormat(qint32 align, qint32 wordWrap);
// Bytes of the text in Shift-JIS.
qint32 GetAnsiByteLength(const QString &text);

// Device pixels of one line-width unit (1/8 mm): screens ignore the scale, printers and
// plotters apply it, other devices give 0.
double GetLineUnitPixels(qint32 technology, qint32 logPixelsX, double scale);
float GetTwipsPerPixelX(qint32 logPixelsX);
float GetTwipsPerPixelY(qint32 logPixelsY);
// The same read from a device (0 for none).
double GetLineUnitPixels(const QPaintDevice *device, double scale);
float GetTwipsPerPixelX(const QPaintDevice *device);
float GetTwipsPerPixelY(const QPaintDevice *device);

// The screen's bits per pixel, read from the primary screen at the first call that finds none.
qint32 GetScreenColorBits();
// How often the screen was asked (tests check that the value is kept).
qint32 screenColorBitsReads();

} // namespace print
