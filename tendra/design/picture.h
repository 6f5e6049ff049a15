#pragma once

// The bytes a picture item keeps and the image they hold.
//
// Pictures placed here keep the picture file's own bytes. Pictures of older style files keep
// the forms engine's property-bag bytes, in which the picture's file data sits behind a small
// header; decodePicture finds it there.

#include <result.h>

#include <QByteArray>

class QImage;
class QString;

namespace design {

// The image the bytes hold; a null image when they hold none that can be read.
QImage decodePicture(const QByteArray &bytes);

// The bytes of a picture file for a picture item: only a regular file that holds a readable
// image is taken.
Result<QByteArray> pictureBytesFromFile(const QString &path);

} // namespace design
