/*
 * Checks that a value written by title, section and name lands in an ini file and reads back the
 * same through a registry-style key path and through the title-based read.
 */
#include "apptitle.h"
#include "mdlRegControl.h"

#include "testsupport.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(RegControl, ProgramValuesLieUnderTheMakersKey)
{
    const QString ini = testsupport::homeFolder() + QStringLiteral("/config/Quen Corporation/Tendra.ini");
    // Removed first, so the file's existence proves the write and no older value can answer the
    // reads.
    QFile::remove(ini);
    WriteRegString(gstrTitle, QStringLiteral("ColWidth"), QStringLiteral("ColWidthOpen"), QStringLiteral("1200,800,600"));
    EXPECT_TRUE(QFile::exists(ini));
    // In the key path the maker is the folder, the program the ini file and the last part the
    // section.
    EXPECT_EQ(RegQueryString(settings::HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\Quen Corporation\\Tendra\\ColWidth"),
                             QStringLiteral("ColWidthOpen")),
              QStringLiteral("1200,800,600"));
    EXPECT_EQ(ReadRegString(gstrTitle, QStringLiteral("ColWidth"), QStringLiteral("ColWidthOpen"), QStringLiteral("d")),
              QStringLiteral("1200,800,600"));
    // Empty reads as the default, like a missing value.
    WriteRegString(gstrTitle, QStringLiteral("Others"), QStringLiteral("menuleft"), QString());
    EXPECT_EQ(ReadRegString(gstrTitle, QStringLiteral("Others"), QStringLiteral("menuleft"), QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_EQ(ReadRegString(gstrTitle, QStringLiteral("Others"), QStringLiteral("menuwidth"), QStringLiteral("4545")), QStringLiteral("4545"));
    EXPECT_EQ(GetPlatformId(), 2);
}
