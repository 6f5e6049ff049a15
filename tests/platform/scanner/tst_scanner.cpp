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
        GTEST_SKIP() << "SANE test backend not installed";
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    QFile list(config.filePath(QStringLiteral("dll.conf")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("test\n");
    list.close();
    setenv("SANE_CONFIG_DIR", QFile::encodeName(config.path()).constData(), 1);

    const Result<QList<scanner::Device>> found = scanner::devices();
    ASSERT_TRUE(found) << found.error().toStdString();
    ASSERT_FALSE(found->isEmpty());
    EXPECT_TRUE(found->first().name.startsWith(QStringLiteral("test")));

    scanner::setSelectedDevice(QString());
    const Result<QImage> image = scanner::acquire();
    ASSERT_TRUE(image) << image.error().toStdString();
    EXPECT_GT(image->width(), 0);
    EXPECT_GT(image->height(), 0);

    scanner::setSelectedDevice(QStringLiteral("nosuch:9"));
    const Result<QImage> missing = scanner::acquire();
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.error().contains(QStringLiteral("nosuch:9"))) << missing.error().toStdString();
    scanner::setSelectedDevice(QString());
}
