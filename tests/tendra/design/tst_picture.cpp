/*
 * Checks that pictures are recognised by their content, both from bytes in memory and from files
 * on disk. Sample images are encoded on the spot, so the expected size and bytes are known without
 * any stored picture. Bytes that are no picture must give a null image, and a path that holds no
 * picture must give a failed result.
 */
#include <picture.h>

#include <testsupport.h>

#include <QBuffer>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

using namespace design;

namespace {
QByteArray imageBytes(const char *format)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}
} // namespace

TEST(Pictures, DecodeFileBytesAndPropertyBags)
{
    EXPECT_EQ(decodePicture(imageBytes("PNG")).size(), QSize(4, 3));
    // Property-bag bytes: a header of the forms engine, then the bitmap file itself.
    const QByteArray bag = QByteArray("\x21\x43\x34\x12\x08\x00\x00\x00pic\x00lt\x00\x00", 17)
                           + QByteArray("\x46\x00\x00\x00", 4) + imageBytes("BMP");
    // The bitmap starts 21 bytes in (17 + 4). Both literals pass their length, because a plain C
    // string would end at its first zero byte.
    EXPECT_EQ(decodePicture(bag).size(), QSize(4, 3));
    EXPECT_TRUE(decodePicture(QByteArray("BM not a bitmap at all")).isNull());
    EXPECT_TRUE(decodePicture(QByteArray()).isNull());
}

TEST(Pictures, OnlyRegularImageFilesAreTaken)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("picturefiles"));
    ASSERT_TRUE(testsupport::writeFile(folder + QStringLiteral("/ok.png"), imageBytes("PNG")));
    ASSERT_TRUE(testsupport::writeFile(folder + QStringLiteral("/text.png"), "not an image"));
    // A folder with an image suffix: the name alone must not be enough.
    QDir().mkpath(folder + QStringLiteral("/dir.png"));
    const Result<QByteArray> ok = pictureBytesFromFile(folder + QStringLiteral("/ok.png"));
    ASSERT_TRUE(ok);
    EXPECT_EQ(*ok, imageBytes("PNG"));
    EXPECT_FALSE(pictureBytesFromFile(folder + QStringLiteral("/text.png")));
    EXPECT_FALSE(pictureBytesFromFile(folder + QStringLiteral("/dir.png")));
    EXPECT_FALSE(pictureBytesFromFile(folder + QStringLiteral("/missing.png")));
}
