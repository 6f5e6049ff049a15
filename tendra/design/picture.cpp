#include "picture.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>

namespace design {

namespace {

// Image file signatures the forms engine stored pictures with (bitmap, GIF, JPEG) and PNG.
const QByteArray kSignatures[] = {QByteArrayLiteral("BM"), QByteArrayLiteral("GIF87a"), QByteArrayLiteral("GIF89a"),
                                  QByteArrayLiteral("\xFF\xD8\xFF"), QByteArrayLiteral("\x89PNG\r\n\x1A\n")};

} // namespace

QImage decodePicture(const QByteArray &bytes)
{
    QImage image;
    if (bytes.isEmpty())
        return image;
    if (image.loadFromData(bytes))
        return image;
    // A property bag: find the first place an image file starts and read from there.
    for (qsizetype offset = 0; offset < bytes.size(); ++offset) {
        for (const QByteArray &signature : kSignatures) {
            if (bytes.size() - offset >= signature.size()
                && QByteArrayView(bytes).sliced(offset, signature.size()) == signature
                && image.loadFromData(QByteArrayView(bytes).sliced(offset)))
                return image;
        }
    }
    return QImage();
}

Result<QByteArray> pictureBytesFromFile(const QString &path)
{
    const QString refused = QStringLiteral("ファイル「") + path + QStringLiteral("」は図として読み込めません。");
    if (!QFileInfo(path).isFile())
        return fail(refused);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(refused);
    const QByteArray bytes = file.readAll();
    if (decodePicture(bytes).isNull())
        return fail(refused);
    return bytes;
}

} // namespace design
