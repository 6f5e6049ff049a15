// Creating objects by ProgID through real shared libraries.

#include "testinterface.h"

#include <objectfactory.h>

#include <testsupport.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

#include <gtest/gtest.h>

namespace {

QString programLibrary(const char *name)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/lib") + QString::fromLatin1(name) + QStringLiteral(".so");
}

const QString kGreeter = QStringLiteral("comtestserver.Greeter");

} // namespace

TEST(ObjectLayer, CreatesFromTheProgramFolder)
{
    QString error;
    std::shared_ptr<TestGreeter> greeter = com::CreateObject<TestGreeter>(kGreeter, &error);
    ASSERT_TRUE(greeter) << error.toStdString();
    EXPECT_EQ(greeter->greet(QStringLiteral("clerk")), QStringLiteral("hello clerk"));
    EXPECT_EQ(greeter->progId(), kGreeter);
    EXPECT_EQ(greeter->libraryFile(), programLibrary("comtestserver"));
}

TEST(ObjectLayer, CanUnloadOnlyWithoutLiveObjects)
{
    void *handle = dlopen(QFile::encodeName(programLibrary("comtestserver")).constData(), RTLD_NOW);
    ASSERT_TRUE(handle);
    auto canUnload = reinterpret_cast<DllCanUnloadNowFunction>(dlsym(handle, "DllCanUnloadNow"));
    ASSERT_TRUE(canUnload);
    EXPECT_EQ(canUnload(), com::kOk);
    {
        auto greeter = com::CreateObject<TestGreeter>(kGreeter);
        ASSERT_TRUE(greeter);
        EXPECT_EQ(canUnload(), com::kFalse);
    }
    EXPECT_EQ(canUnload(), com::kOk);
    dlclose(handle);
}

TEST(ObjectLayer, FailsCleanly)
{
    const struct { const char *progId; const char *errorPart; } cases[] = {
        {"nothere.Thing", "cannot load"},
        {"comnofactory.Thing", "has no DllGetClassObject"},
        {"comtestserver.Other", "cannot make"},
        {"", "no ProgID"},
    };
    for (const auto &c : cases) {
        QString error;
        EXPECT_FALSE(com::CreateObject<TestGreeter>(QString::fromLatin1(c.progId), &error)) << c.progId;
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.errorPart))) << c.progId << ": " << error.toStdString();
    }
    EXPECT_FALSE(com::CreateObject<TestMissing>(kGreeter));
}

// A library that is not registered is looked for in the program folder and beside this layer,
// once when they are one folder (as for this test); a registered one only where it is registered.
TEST(ObjectLayer, PlacesLookedInForALibrary)
{
    const QString layerFolder =
        QFileInfo(com::libraryPathOf(reinterpret_cast<const void *>(&com::libraryPathFor))).absolutePath();
    QStringList expected{QCoreApplication::applicationDirPath() + QStringLiteral("/libnothere.so")};
    if (layerFolder != QCoreApplication::applicationDirPath())
        expected << layerFolder + QStringLiteral("/libnothere.so");
    EXPECT_EQ(com::libraryPlacesFor(QStringLiteral("nothere.Thing")), expected);
    EXPECT_EQ(com::libraryPathFor(QStringLiteral("nothere.Thing")), expected.first());
    // Creation in none of them names each place it looked in.
    const auto creationError = [] {
        QString error;
        EXPECT_FALSE(com::CreateObject<TestGreeter>(QStringLiteral("nothere.Thing"), &error));
        return error;
    };
    const QString head = QStringLiteral("cannot load libnothere.so: it is in none of the places looked in:\n");
    EXPECT_EQ(creationError(), head + expected.join(u'\n'));

    // A registration is the one place.
    const QString registered = testsupport::freshFolder(QStringLiteral("places")) + QStringLiteral("/libnothere.so");
    ASSERT_TRUE(com::registerClass(QStringLiteral("nothere.Thing"), registered));
    EXPECT_EQ(com::libraryPlacesFor(QStringLiteral("nothere.Thing")), QStringList{registered});
    EXPECT_EQ(creationError(), head + registered);
    EXPECT_TRUE(com::unregisterClass(QStringLiteral("nothere.Thing")));
}

TEST(ObjectLayer, RegistrationPointsAtTheLibrary)
{
    // A copy elsewhere, registered by its own DllRegisterServer, is the one that is loaded.
    const QString folder = testsupport::freshFolder(QStringLiteral("registered"));
    const QString copy = folder + QStringLiteral("/libcomtestserver.so");
    ASSERT_TRUE(QFile::copy(programLibrary("comtestserver"), copy));
    QString error;
    ASSERT_EQ(com::registerServer(copy, &error), com::kOk) << error.toStdString();
    EXPECT_EQ(com::libraryPathFor(kGreeter), copy);
    {
        auto greeter = com::CreateObject<TestGreeter>(kGreeter);
        ASSERT_TRUE(greeter);
        EXPECT_EQ(greeter->libraryFile(), copy);
    }

    // A registration whose file is gone fails cleanly instead of falling back silently.
    ASSERT_TRUE(com::registerClass(kGreeter, folder + QStringLiteral("/gone.so")));
    EXPECT_FALSE(com::CreateObject<TestGreeter>(kGreeter));

    ASSERT_EQ(com::unregisterServer(copy), com::kOk);
    EXPECT_EQ(com::libraryPathFor(kGreeter), programLibrary("comtestserver"));
    EXPECT_NE(com::registerServer(folder + QStringLiteral("/missing.so")), com::kOk);
}
