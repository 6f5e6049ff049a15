/*
 * Writes option texts to the store, runs LoadReviewOptions and looks at the two global option
 * structs it fills. Each test first empties the store and resets the structs, since both outlive a
 * single test.
 */
#include "mdlGetRegPalamKs.h"

#include <mdlRegControl.h>

#include "testsupport.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Removes the whole options folder, so that no value stored by another test is found.
void clearPellixOptions()
{
    QDir(testsupport::homeFolder() + QStringLiteral("/config/Quen TZR")).removeRecursively();
}

void store(const char *name, const char *text)
{
    fintrans::WriteRegString(QStringLiteral("Pellix"), QStringLiteral("Options"), QString::fromLatin1(name),
                             QString::fromUtf8(text));
}

} // namespace

TEST(ReviewOptions, DefaultsWithoutAnyStoredValue)
{
    clearPellixOptions();
    fintrans::gtKsOptions = {};
    fintrans::gtZaimuOptions = {};
    fintrans::gtKsOptions.HendoTotalsSwitch = true;   // not the loader's to touch
    fintrans::LoadReviewOptions();
    const fintrans::KsOptions &ks = fintrans::gtKsOptions;
    for (const bool value : {ks.SiChk, ks.RiChk, ks.MiChk, ks.GenChk, ks.KenChk, ks.KojidakaChk, ks.JikoChk, ks.HikiChk,
                             ks.KoteiChk, ks.FusaiChk, ks.ZaimuChk, ks.BunsekiChk})
        EXPECT_TRUE(value);
    EXPECT_TRUE(ks.HendoTotalsSwitch);
    EXPECT_FALSE(fintrans::gtZaimuOptions.ZaimuPrtTaxYet);
    // The defaults are not uniform: the tax switch above starts off, the other two printing
    // options start on.
    EXPECT_TRUE(fintrans::gtZaimuOptions.ZaimuKakko);
    EXPECT_TRUE(fintrans::gtZaimuOptions.ZaimuPrtOver100);
}

TEST(ReviewOptions, StoredTextsAndTextsThatAreNoBoolean)
{
    clearPellixOptions();
    store("SiChk", "False");
    // Numbers count as Booleans too: 0 is off, and -1 further down is on.
    store("RiChk", "0");
    store("MiChk", "abc");       // no Boolean: the switch stays as it was
    store("GenChk", "");         // empty: the default
    store("ZaimuPrtTaxYet", "-1");
    store("ZaimuKakko", "false");
    fintrans::gtKsOptions = {};
    fintrans::gtKsOptions.MiChk = false;
    fintrans::LoadReviewOptions();
    EXPECT_FALSE(fintrans::gtKsOptions.SiChk);
    EXPECT_FALSE(fintrans::gtKsOptions.RiChk);
    EXPECT_FALSE(fintrans::gtKsOptions.MiChk);
    EXPECT_TRUE(fintrans::gtKsOptions.GenChk);
    EXPECT_TRUE(fintrans::gtKsOptions.KenChk);
    EXPECT_TRUE(fintrans::gtZaimuOptions.ZaimuPrtTaxYet);
    EXPECT_FALSE(fintrans::gtZaimuOptions.ZaimuKakko);
    // Loads again from the opposite start. Only both runs together show that the old value is
    // kept, and not that bad text means off.
    fintrans::gtKsOptions.MiChk = true;
    fintrans::LoadReviewOptions();
    EXPECT_TRUE(fintrans::gtKsOptions.MiChk);
    clearPellixOptions();
}
