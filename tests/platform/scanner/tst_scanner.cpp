// A scan through SANE's "test" backend, configured privately so no real scanner is touched.

#include <scanner.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

bool testBackendPresent()
{
    for (const char *folder : {"/usr/lib/x86_64-linux-gnu/sane", "/usr/lib/sane", "/usr/lib64/sane"})
        if (QFileInfo::exists(QString::fromLatin1(folder) + QStringLiteral("/libsane-test.so.1")))
            return true;
    return false;
}

} // namespace

TEST(Scanner, TestBackendGivesAPicture)
{
    if (!testBackendPresent())
        GTEST_SKIP() << "the SANE test backend (libsane-test.so.1 of libsane1) is not installed (scripts/setup installs it)";
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    QFile list(config.filePath(QStringLiteral("dll.conf")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("test\n");
    list.close();
    // The backend's own defaults scan a single pixel; this page is 80 x 100 mm at 50 dpi.
    QFile settings(config.filePath(QStringLiteral("test.conf")));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("number_of_devices 1\nmode Gray\ndepth 8\nresolution_min 1.0\nresolution_max 1200.0\n"
                   "resolution 50.0\ntest-picture \"Grid\"\ngeometry_min 0.0\ngeometry_max 200.0\n"
                   "tl_x 0.0\ntl_y 0.0\nbr_x 80.0\nbr_y 100.0\n");
    settings.close();
    setenv("SANE_CONFIG_DIR", QFile::encodeName(config.path()).constData(), 1);

    const Result<QList<scanner::Device>> found = scanner::devices();
    ASSERT_TRUE(found) << found.error().toStdString();
    ASSERT_FALSE(found->isEmpty());
    EXPECT_TRUE(found->first().name.startsWith(QStringLiteral("test")));

    scanner::setSelectedDevice(QString());
    const Result<QImage> image = scanner::acquire();
    ASSERT_TRUE(image) << image.error().toStdString();
    // The test backend's default page: 80 x 100 mm.
    EXPECT_GT(image->width(), 10) << image->height();
    EXPECT_GT(image->height(), image->width());
    EXPECT_EQ(image->dotsPerMeterX(), 1969);  // 50 dpi: the picture keeps its paper size

    scanner::setSelectedDevice(QStringLiteral("nosuch:9"));
    const Result<QImage> missing = scanner::acquire();
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.error().contains(QStringLiteral("nosuch:9"))) << missing.error().toStdString();
    scanner::setSelectedDevice(QString());
}
