/*
 * Checks the registry-style settings calls, which keep their values in ini files below the test's
 * home folder. ReadRegString and WriteRegString take an application, a section and a name, and
 * work on the same values as the raw calls, which take a root and the full key path. The tests
 * share one folder on disk, so those that depend on its state clear it first.
 */
#include "mdlRegControl.h"

#include "testsupport.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// The maker's part of the key is a folder and the application a file in it: SOFTWARE\Quen
// TZR\Pellix\CheckResult is kept in Quen TZR/Pellix.ini.
QString tzrFolder()
{
    return testsupport::homeFolder() + QStringLiteral("/config/Quen TZR");
}

} // namespace

TEST(RegSettings, WriteCreatesTheKeyAndReadFindsIt)
{
    // Without this, a Pellix.ini from an earlier run would satisfy the file check below even if
    // the write had failed.
    QDir(tzrFolder()).removeRecursively();
    fintrans::WriteRegString(QStringLiteral("Pellix"), QStringLiteral("CheckResult"), QStringLiteral("width"), QStringLiteral("8355"));
    EXPECT_TRUE(QFile::exists(tzrFolder() + QStringLiteral("/Pellix.ini")));
    EXPECT_EQ(fintrans::ReadRegString(QStringLiteral("Pellix"), QStringLiteral("CheckResult"), QStringLiteral("width"), QStringLiteral("0")),
              QStringLiteral("8355"));
    EXPECT_EQ(fintrans::RegQueryString(settings::HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\Quen TZR\\Pellix\\CheckResult"),
                                       QStringLiteral("width")),
              QStringLiteral("8355"));
    // Another product's key is another file.
    EXPECT_EQ(fintrans::ReadRegString(QStringLiteral("Oribel"), QStringLiteral("CheckResult"), QStringLiteral("width"), QStringLiteral("0")),
              QStringLiteral("0"));
}

TEST(RegSettings, EmptyMissingAndOverlongValuesGiveTheDefault)
{
    // A null expected value means that the stored text itself must come back. The limit lies
    // between the two long cases: 1023 characters are returned, 1024 give the default "5".
    const struct { const char *name; QString stored; const char *expected; } cases[] = {
        {"TaxValue", QStringLiteral("8"), "8"},
        {"Empty", QString(), "5"},
        {"Long1023", QString(1023, QLatin1Char('9')), nullptr},
        {"Long1024", QString(1024, QLatin1Char('9')), "5"},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromUtf8(c.name);
        // The raw write must succeed in every case, the empty and the overlong one too, so a
        // default that comes back is the reader's decision and not a failed write.
        ASSERT_TRUE(fintrans::RegSetString(settings::HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\Quen TZR\\Oribel\\TaxSetting"), name, c.stored));
        const QString expected = c.expected ? QString::fromUtf8(c.expected) : c.stored;
        EXPECT_EQ(fintrans::ReadRegString(QStringLiteral("Oribel"), QStringLiteral("TaxSetting"), name, QStringLiteral("5")), expected) << c.name;
    }
    EXPECT_EQ(fintrans::ReadRegString(QStringLiteral("Oribel"), QStringLiteral("TaxSetting"), QStringLiteral("Absent"), QStringLiteral("5")),
              QStringLiteral("5"));
}

TEST(RegSettings, JapaneseApplicationName)
{
    fintrans::WriteRegString(QStringLiteral("ロメリア"), QStringLiteral("Options"), QStringLiteral("SSSystemVersion"), QStringLiteral("2"));
    EXPECT_EQ(fintrans::ReadRegString(QStringLiteral("ロメリア"), QStringLiteral("Options"), QStringLiteral("SSSystemVersion"), QStringLiteral("1")),
              QStringLiteral("2"));
    EXPECT_TRUE(QFile::exists(tzrFolder() + QStringLiteral("/ロメリア.ini")));
}

TEST(RegSettings, FailedWriteIsSilentAndReportedOnlyByTheRawCall)
{
    // The folder has to go first, as a plain file cannot be created under the name of an existing
    // folder.
    QDir(tzrFolder()).removeRecursively();
    // A file where the maker's folder belongs: no key can be created.
    ASSERT_TRUE(testsupport::writeFile(tzrFolder(), "x"));
    EXPECT_FALSE(fintrans::RegSetString(settings::HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\Quen TZR\\Pellix\\Options"),
                                        QStringLiteral("ZmDetailMessage"), QStringLiteral("0")));
    fintrans::WriteRegString(QStringLiteral("Pellix"), QStringLiteral("Options"), QStringLiteral("ZmDetailMessage"), QStringLiteral("0"));
    // The default "1" differs from the "0" just written, so getting it back proves that nothing
    // was stored.
    EXPECT_EQ(fintrans::ReadRegString(QStringLiteral("Pellix"), QStringLiteral("Options"), QStringLiteral("ZmDetailMessage"), QStringLiteral("1")),
              QStringLiteral("1"));
    // The file would otherwise block the folder for any later test that writes a setting.
    QFile::remove(tzrFolder());
}
