// fintrans.FileControl made by its ProgID from the real shared library of the program folder.

#include "reviewfilefixture.h"

#include <fintransfilecontrol.h>
#include <reviewdata.h>
#include <reviewfile.h>
#include <objectfactory.h>
#include <vermove4filecontrol.h>
#include <testsupport.h>

#include <QCoreApplication>
#include <QFileInfo>

#include <dlfcn.h>

#include <gtest/gtest.h>

using reviewfixture::u;

namespace {

const QString kProgId = QStringLiteral("fintrans.FileControl");

// The build must put the library in the folder of the running test program; the registration test
// and the unload test both take their path from here.
QString programLibrary()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/libfintrans.so");
}

} // namespace

TEST(FintransProgId, CreatesAndConvertsThroughTheSharedLibrary)
{
    QString error;
    auto control = com::CreateObject<com::FintransFileControl>(kProgId, &error);
    ASSERT_TRUE(control) << error.toStdString();
    EXPECT_EQ(control->progId(), kProgId);
    // The library's message boxes are its own; a test keeps it quiet.
    control->setQuiet(true);

    const QString folder = testsupport::freshFolder(QStringLiteral("fintransprogid"));
    const QString created = folder + QStringLiteral("/new.tdt");
    const QString converted = folder + QStringLiteral("/converted.tdt");
    // The created file is the source of the conversion, so a failure here ends the test before
    // DataConvert could fail for want of its input.
    ASSERT_TRUE(control->CreateNewFileEx(created, 13, 0, 0, 0, 0, 1));
    ASSERT_TRUE(control->DataConvert(created, converted));
    // 19 is the code of version 10.1, the same code that the header "KorvanKei" with 10 and 1
    // gives in the version tests.
    EXPECT_EQ(control->GetFileVersion(converted), 19);
    // The header is 15 bytes: a 2-byte length with the low byte first (0900 is 9), the nine
    // letters, then 10 and 1 as two 2-byte numbers (0a00, 0100).
    EXPECT_EQ(testsupport::readFile(converted).left(15),
              QByteArray::fromHex("0900") + "KorvanKei" + QByteArray::fromHex("0a000100"));
    EXPECT_TRUE(control->IsLeapYear(2024));

    EXPECT_FALSE(control->DataConvert(folder + QStringLiteral("/missing.tdt"), converted));
    // A quiet control still collects its messages. The whole list is compared, so it must hold
    // this one alone, with nothing left from the successful calls above.
    EXPECT_EQ(control->messages(), QStringList{folder + QStringLiteral("/missing.tdt") + u("が見つかりません。")});
}

TEST(FintransProgId, StartsANewFiscalPeriodThroughTheSharedLibrary)
{
    auto control = com::CreateObject<com::FintransFileControl>(kProgId);
    ASSERT_TRUE(control);
    control->setQuiet(true);
    const QString folder = testsupport::freshFolder(QStringLiteral("fintransshift"));
    const QString created = folder + QStringLiteral("/new.tdt");
    const QString shifted = folder + QStringLiteral("/next.tdt");
    ASSERT_TRUE(control->CreateNewFileEx(created, 13, 0, 0, 0, 0, 0));

    // The new file's dates, set here through the reader and writer of this process.
    fintrans::ReviewDataOverride data;
    // The library gets the dates only through the file: it is read into this process, two dates
    // are changed, and it must be written back before UpdateAcPeriod opens it.
    ASSERT_TRUE(fintrans::ReadReviewFile(created, 1));
    fintrans::reviewData().gtFiscalPeriods.StartDate[0] = u("2020/04/01");
    fintrans::reviewData().gtFiscalPeriods.EndDate[0] = u("2021/03/31");
    ASSERT_TRUE(fintrans::WriteReviewFile(created, 1));

    ASSERT_TRUE(control->UpdateAcPeriod(created, shifted)) << control->messages().join(u'\n').toStdString();
    EXPECT_EQ(control->GetFileVersion(shifted), 19);
    ASSERT_TRUE(fintrans::ReadReviewFile(shifted, 1));
    const ::FiscalPeriods &periods = fintrans::reviewData().gtFiscalPeriods;
    // The period moves on by one year: 2020/04/01 to 2021/03/31 becomes 2021/04/01 to 2022/03/31
    // at index 0, and the old end date moves to index 1.
    EXPECT_EQ(periods.StartDate[0], u("2021/04/01"));
    EXPECT_EQ(periods.EndDate[0], u("2022/03/31"));
    EXPECT_EQ(periods.EndDate[1], u("2021/03/31"));
    EXPECT_EQ(fintrans::reviewData().glngZaimuLayoutType[0], 1);

    // A source converter without its converter installed fails and writes nothing.
    EXPECT_FALSE(control->ConverJDLToKorvan(folder + QStringLiteral("/jdl.tdt"), folder + QStringLiteral("/c.dat"), 0, 0,
                                            QString()));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/jdl.tdt")));
}

TEST(FintransProgId, RegistersItselfAndFailsCleanly)
{
    ASSERT_TRUE(QFileInfo::exists(programLibrary()));
    ASSERT_EQ(com::registerServer(programLibrary()), com::kOk);
    EXPECT_EQ(com::libraryPathFor(kProgId), QFileInfo(programLibrary()).absoluteFilePath());
    EXPECT_TRUE(com::CreateObject<com::FintransFileControl>(kProgId));
    ASSERT_EQ(com::unregisterServer(programLibrary()), com::kOk);

    // A class the library does not make, and a library that is not there.
    EXPECT_FALSE(com::CreateObject<com::FintransFileControl>(QStringLiteral("fintrans.Other")));
    EXPECT_FALSE(com::CreateObject<com::Vermove4FileControl>(kProgId)) << "an interface the class lacks";
    const QString folder = testsupport::freshFolder(QStringLiteral("fintransmissing"));
    // The registration itself succeeds although the fresh folder holds no library; the missing
    // file shows only when an object is created, as a "cannot load" error.
    ASSERT_TRUE(com::registerClass(kProgId, folder + QStringLiteral("/libfintrans.so")));
    QString error;
    EXPECT_FALSE(com::CreateObject<com::FintransFileControl>(kProgId, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("cannot load"))) << error.toStdString();
    // Left in place, this entry would keep pointing the ProgID at a missing library. The checks
    // above are EXPECTs, which go on after a failure, so the removal is still reached.
    ASSERT_TRUE(com::unregisterClass(kProgId));
}

TEST(FintransProgId, CanUnloadOnlyWithoutLiveObjects)
{
    // This handle keeps the library loaded until dlclose, so canUnload can still be called after
    // the control is gone.
    void *handle = dlopen(QFile::encodeName(programLibrary()).constData(), RTLD_NOW);
    ASSERT_TRUE(handle);
    auto canUnload = reinterpret_cast<DllCanUnloadNowFunction>(dlsym(handle, "DllCanUnloadNow"));
    ASSERT_TRUE(canUnload);
    EXPECT_EQ(canUnload(), com::kOk);
    {
        auto control = com::CreateObject<com::FintransFileControl>(kProgId);
        ASSERT_TRUE(control);
        // One live control is enough to refuse unloading. The inner block destroys it, and the
        // answer must then be kOk again.
        EXPECT_EQ(canUnload(), com::kFalse);
    }
    EXPECT_EQ(canUnload(), com::kOk);
    // Only the four entry points leave the library.
    EXPECT_EQ(dlsym(handle, "_ZN8fintrans20GetReviewFileVersionERK7QStringb"), nullptr);
    dlclose(handle);
}
