#pragma once

// Background pictures of design pages and scanned pictures: which files are taken, how large
// a picture is drawn, where a scan is written, and the 4-bit bitmap it is written as.

#include <result.h>

#include <QSizeF>
#include <QString>

#include <optional>

class QImage;

namespace backpicture {

// Names ending (in any letter case) in ".BMP", ".ICO", ".WMF", ".EMF", ".JPG" or ".PNG".
bool isPictureFileName(const QString &path);

// The picture's natural size in hundredths of a millimetre (from its resolution, 96 dpi when
// it has none).
QSizeF himetricSize(const QImage &image);

// The drawn size in display twips: hundredths of a millimetre x 567 / 1000 x zoom percent /
// 100 x the display factor.
QSizeF drawnSize(const QSizeF &himetric, double picFileZoom, double displayFactor);

// The per-user folder scans are written to.
QString scanFolder();
// folder + "スキャン画像" + n + ".bmp" for the smallest n from 1 whose file does not exist;
// none when every name up to 32000 is taken (an existing file is never overwritten).
std::optional<QString> nextScanFileName(const QString &folder);

// Writes the picture as a Windows bitmap of 4 bits a pixel (16 greys for a grey picture, the
// 16 standard colours otherwise); the previous file is never half overwritten.
Result<> saveBitmap4(const QImage &image, const QString &path);

} // namespace backpicture
