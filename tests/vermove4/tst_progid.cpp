// The converter made by its ProgID from the real shared library in the program folder.

#include "reviewbytes.h"

#include <objectfactory.h>
#include <vermove4filecontrol.h>

#include <testsupport.h>

#include <QCoreApplication>
#include <QFileInfo>

#include <gtest/gtest.h>

// Creates the converter by its ProgID and runs it on real files, then registers and unregisters
// the shared library itself. The first test is a chain: a 6.0 file goes up to 7.1, and that result
// is the source of the down conversion to version 1, so a failed first step breaks the second as
// well. It ends with a missing source, which must return false and leave one message naming the
// path.
TEST(Vermove4ProgId, ConvertsThroughTheSharedLibrary)
{
    QString error;
    auto control = com::CreateObject<com::Vermove4FileControl>(QStringLiteral("vermove4.FileControl"), &error);
    ASSERT_TRUE(control) << error.toStdString();
    EXPECT_EQ(control->progId(), QStringLiteral("vermove4.FileControl"));
    // The library's message boxes are its own; a test must keep it quiet.
    control->setQuiet(true);

    const QString folder = testsupport::freshFolder(QStringLiteral("progid"));
    const QString source = folder + QStringLiteral("/old.tdt");
    const QString target = folder + QStringLiteral("/new.tdt");
    ASSERT_TRUE(testsupport::writeFile(source, reviewbytes::build60(1)));
    EXPECT_TRUE(control->DataConvert(source, target));
    // The header is a 2-byte text length, the 9 bytes of KorvanKei, then major and minor as
    // little-endian Integers, so offset 11 holds 07 00 01 00 for version 7.1.
    EXPECT_EQ(testsupport::readFile(target).mid(2 + 9, 4), QByteArray::fromHex("07000100"));
    EXPECT_TRUE(control->DataConvertDown(target, folder + QStringLiteral("/down.tdt"), 1));
    EXPECT_EQ(testsupport::readFile(folder + QStringLiteral("/down.tdt")).left(2 + 8 + 4),
              reviewbytes::header(QStringLiteral("Korvan99"), 1, 0));

    EXPECT_FALSE(control->DataConvert(folder + QStringLiteral("/missing.tdt"), target));
    EXPECT_EQ(control->messages(), QStringList{folder + QStringLiteral("/missing.tdt") + QString::fromUtf8("が見つかりません。")});
}

TEST(Vermove4ProgId, RegistersItself)
{
    const QString library = QCoreApplication::applicationDirPath() + QStringLiteral("/libvermove4.so");
    ASSERT_TRUE(QFileInfo::exists(library));
    ASSERT_EQ(com::registerServer(library), com::kOk);
    EXPECT_EQ(com::libraryPathFor(QStringLiteral("vermove4.FileControl")), QFileInfo(library).absoluteFilePath());
    EXPECT_TRUE(com::CreateObject<com::Vermove4FileControl>(QStringLiteral("vermove4.FileControl")));
    ASSERT_EQ(com::unregisterServer(library), com::kOk);
    EXPECT_FALSE(com::CreateObject<com::Vermove4FileControl>(QStringLiteral("vermove4.Other")));
}
