/*
 * Works out how large a background picture is drawn, finds a free name for a scan and writes a
 * picture as a 4-bit bitmap. For drawing, himetricSize turns pixels into a physical size that
 * drawnSize scales to display twips. saveBitmap4 reduces the picture to the sixteen colours of
 * palette16, builds the complete file in memory and hands it to util::saveVerified.
 */
#include "backpicture.h"

#include <safesave.h>
#include <systemerror.h>

#include <userdata.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QtEndian>

namespace backpicture {

namespace {

void put16(QByteArray &bytes, quint16 value)
{
    char buffer[2];
    qToLittleEndian(value, buffer);
    bytes.append(buffer, 2);
}

void put32(QByteArray &bytes, quint32 value)
{
    char buffer[4];
    qToLittleEndian(value, buffer);
    bytes.append(buffer, 4);
}

QList<QRgb> palette16(bool grey)
{
    QList<QRgb> colours;
    if (grey) {
        // Steps of 17 spread the greys evenly from 0 to 255 (15 * 17).
        for (int i = 0; i < 16; ++i)
            colours.append(qRgb(i * 17, i * 17, i * 17));
        return colours;
    }
    // The sixteen standard colours of the display adapters.
    const int table[16][3] = {{0, 0, 0}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0}, {0, 0, 128}, {128, 0, 128},
                              {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},
                              {255, 255, 0}, {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    for (const auto &c : table)
        colours.append(qRgb(c[0], c[1], c[2]));
    return colours;
}

} // namespace

bool isPictureFileName(const QString &path)
{
    static const QStringList endings = {QStringLiteral(".BMP"), QStringLiteral(".ICO"), QStringLiteral(".WMF"),
                                        QStringLiteral(".EMF"), QStringLiteral(".JPG"), QStringLiteral(".PNG")};
    return endings.contains(path.right(4).toUpper());
}

QSizeF himetricSize(const QImage &image)
{
    // The axes are taken separately. 960 pixels without a resolution give 960 * 2540 / 96 = 25400,
    // or 254 mm.
    const double dpiX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : 96;
    const double dpiY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() * 0.0254 : 96;
    return QSizeF(image.width() * 2540.0 / dpiX, image.height() * 2540.0 / dpiY);
}

QSizeF drawnSize(const QSizeF &himetric, double picFileZoom, double displayFactor)
{
    // 1000 hundredths of a millimetre are one centimetre, or about 567 twips; at 50 percent and
    // factor 2 they stay 567.
    const double scale = 567.0 / 1000 * (picFileZoom / 100 * displayFactor);
    return QSizeF(himetric.width() * scale, himetric.height() * scale);
}

QString scanFolder()
{
    return util::UserDataFolder();
}

std::optional<QString> nextScanFileName(const QString &folder)
{
    const QDir dir(folder);
    // Gaps are filled: with 1 and 3 taken the answer is 2. Nothing is created here, so the same
    // name comes back until a file exists under it.
    for (int n = 1; n <= 32000; ++n) {
        const QString path = dir.filePath(QStringLiteral("スキャン画像%1.bmp").arg(n));
        if (!QFileInfo::exists(path))
            return path;
    }
    return std::nullopt;
}

Result<> saveBitmap4(const QImage &image, const QString &path)
{
    if (image.isNull())
        return Result<>::failure(QStringLiteral("保存する画像がありません。"));
    const bool grey = image.isGrayscale();
    const QList<QRgb> colours = palette16(grey);
    const QImage indexed = image.convertToFormat(QImage::Format_Indexed8, colours, Qt::ThresholdDither);
    const int width = indexed.width(), height = indexed.height();
    // Two pixels share a byte, and rows are padded to a multiple of four bytes: 9 pixels need 5
    // bytes and take 8.
    const quint32 rowBytes = quint32(((width + 1) / 2 + 3) / 4 * 4);
    const quint32 offset = 14 + 40 + 16 * 4;
    QByteArray bytes;
    bytes.reserve(int(offset + rowBytes * quint32(height)));
    bytes.append("BM", 2);
    put32(bytes, offset + rowBytes * quint32(height));
    put32(bytes, 0);
    put32(bytes, offset);
    put32(bytes, 40);
    put32(bytes, quint32(width));
    // A positive height declares the rows bottom up, as the loop below writes them.
    put32(bytes, quint32(height));
    put16(bytes, 1);
    put16(bytes, 4);
    put32(bytes, 0);  // no compression
    put32(bytes, rowBytes * quint32(height));
    // 3780 dots a metre are about 96 dpi, the same fallback as in himetricSize.
    const auto dotsPerMetre = [](int value) { return quint32(value > 0 ? value : 3780); };
    put32(bytes, dotsPerMetre(image.dotsPerMeterX()));
    put32(bytes, dotsPerMetre(image.dotsPerMeterY()));
    put32(bytes, 16);
    put32(bytes, 16);
    for (const QRgb colour : colours) {
        const char entry[4] = {char(qBlue(colour)), char(qGreen(colour)), char(qRed(colour)), 0};
        bytes.append(entry, 4);
    }
    // Rows bottom up, two pixels a byte, the left one in the high half.
    for (int y = height - 1; y >= 0; --y) {
        const uchar *line = indexed.constScanLine(y);
        QByteArray row(int(rowBytes), '\0');
        for (int x = 0; x < width; ++x) {
            const uchar index = line[x] & 0x0F;
            // Indexes 3 and 12 become 0x3C; the zero fill leaves the spare half byte of an odd
            // width and the padding at 0.
            row[x / 2] = char(uchar(row[x / 2]) | (x % 2 ? index : index << 4));
        }
        bytes.append(row);
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The previous picture stays on every failure; the message names the file and the reason.
    if (const Result<void> saved = util::saveVerified(path, bytes); !saved)
        return Result<>::failure(util::FileNotSavedMessage(path, saved.error()));
    return {};
}

} // namespace backpicture
