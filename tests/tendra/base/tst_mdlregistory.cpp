/*
 * Runs the settings loader and saver against a real settings file and compares the program's
 * globals, or the texts in the store, with expected values. Before each test the fixture deletes
 * the stored settings and the data folder and resets the globals, so a test begins as a first
 * start and must store for itself what it needs. Data goes two ways: some tests store texts and
 * call a load function, others change globals, call a save function and read the result back.
 * Since loading can leave a field as it was, the value a global holds before the call matters as
 * much as the stored text.
 */
#include "MdlRegistory.h"
#include "mdlRegControl.h"

#include "testsupport.h"

#include <settingsstore.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

const QString kSection = QStringLiteral("Options");

// Asks the store for its own path instead of spelling it out, so SetUp deletes the same file that
// stored() reads.
QString tendraIni()
{
    return settings::Store(QStringLiteral("Quen Corporation"), QStringLiteral("Tendra")).filePath();
}

QString documents()
{
    return testsupport::homeFolder() + QStringLiteral("/Documents/");
}

// applicationDirPath() has no trailing separator, but the folder globals are compared with one, so
// it is added here; file names can then be appended directly.
QString programFolder()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

// A first start: no settings, no data folder yet, every global as the program starts it.
class Registory : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile::remove(tendraIni());
        // The folder goes as a whole, along with anything stored beside the main settings file;
        // the edition test writes under other titles.
        QDir(testsupport::homeFolder() + QStringLiteral("/config/Quen Corporation")).removeRecursively();
        QDir(documents() + QStringLiteral("Korvanデータ")).removeRecursively();
        // removeRecursively() does nothing to a plain file, so the file that the fallback test
        // puts under this name needs its own removal. Left there, it would keep the next test from
        // getting its data folder.
        QFile::remove(documents() + QStringLiteral("Korvanデータ"));
        // A stored text that does not convert leaves its global alone, so values of an earlier
        // test would otherwise show through.
        gtOptions = AppOptions();
        gtImportSelection = ImportSelection();
        gstrSpreadFolder.clear();
        gtReviewSettings = ReviewSettings();
        glngReviewCalcWay = 0;
    }

    static void store(const QString &section, const QString &name, const QString &text)
    {
        WriteRegString(QStringLiteral("Tendra"), section, name, text);
    }
    // The default is a marker text, so a value that was never written is not mistaken for a stored
    // one.
    static QString stored(const QString &section, const QString &name)
    {
        return settings::Store(QStringLiteral("Quen Corporation"), QStringLiteral("Tendra")).read(section, name, QStringLiteral("<missing>"));
    }
};

} // namespace

TEST_F(Registory, FirstStartGivesTheDefaults)
{
    LoadSettings();
    // Only the fields that differ from a new AppOptions are set. Comparing the whole object then
    // also proves that loading leaves the others at their initial values.
    AppOptions expected;
    expected.KeyMvNoShift = 283.5f;
    expected.KeyMvShift = 5.67f;
    expected.KeyMvCtrl = 5.67f;
    expected.DefStyleFile = programFolder() + QStringLiteral("Default.stn");
    expected.DataPath = documents() + QStringLiteral("Korvanデータ/");
    expected.StylePath = documents();  // the default style's folder is the program's: no place for the user's styles
    expected.EasySprflg = expected.StartUpDlg = expected.PrtNashiMode = expected.SaveMessage = true;
    expected.OpenDlg = expected.SaveDlg = expected.OpenDlgStyle = expected.SaveDlgStyle = true;
    EXPECT_EQ(gtOptions, expected);
    // SetUp removed this folder, so finding it shows that loading the settings creates it.
    EXPECT_TRUE(QFileInfo(documents() + QStringLiteral("Korvanデータ")).isDir());
    EXPECT_EQ(gstrSpreadFolder, programFolder());

    ImportSelection selection;
    // A selected item holds -1, not 1. A first start selects everything in these lists except
    // Kihondat 18, and in JVDtdat just 0 and 11.
    selection.Kihondat.fill(-1);
    selection.Kihondat[18] = 0;
    selection.Sinseidat.fill(-1);
    selection.Eigyodat.fill(-1);
    selection.JVDtdat[0] = selection.JVDtdat[11] = -1;
    selection.Keisindat.fill(-1);
    selection.Henkodat.fill(-1);
    selection.Meibodat.fill(-1);
    selection.Taxdat.fill(-1);
    selection.meibosel = 1;
    EXPECT_EQ(gtImportSelection, selection);
}

TEST_F(Registory, SaveWritesTextsTheWayTheyWereAlwaysStored)
{
    // Loading first fills the globals with the defaults, so most rows below expect default values
    // and only PrtType and DblClick expect changed ones.
    LoadSettings();
    gtOptions.PrtType = 3;
    gtOptions.DblClick = 1;
    gtImportSelection.Kihondat[18] = -1;  // never stored
    SaveSettings();
    // Booleans are stored as "True" and "False", and the import flags likewise, so -1 becomes
    // "True". Numbers are plain decimal texts: 5.67f must give "5.67", without the extra digits it
    // would show when widened to double.
    const struct { const char *section, *name, *text; } expected[] = {
        {"Options", "OpenDlg", "True"},       {"Options", "SubSystemUseDefStyle", "False"},
        {"Options", "KeyMvNoShift", "283.5"}, {"Options", "KeyMvShift", "5.67"},
        {"Options", "PrtType", "3"},          {"Options", "DblClick", "1"},
        {"Options", "PrtAutoZoom", "False"},  {"Options", "ShowDataDblClick", "0"},
        {"LoadTdtData", "Kihondat17", "True"}, {"LoadTdtData", "Kihondat18", "<missing>"},
        {"LoadTdtData", "JVDtdat1", "False"}, {"LoadTdtData", "JVDtdat11", "True"},
        {"LoadTdtData", "Taxdat1", "True"},   {"LoadTdtData", "meibosel", "1"},
    };
    for (const auto &e : expected)
        EXPECT_EQ(stored(QString::fromUtf8(e.section), QString::fromUtf8(e.name)), QString::fromUtf8(e.text)) << e.name;
    // These two stand outside the table because their expected texts depend on folders known only
    // at run time.
    EXPECT_EQ(stored(QStringLiteral("Options"), QStringLiteral("DataPath")), documents() + QStringLiteral("Korvanデータ/"));
    EXPECT_EQ(stored(QStringLiteral("SpreadInfo"), QStringLiteral("SpreadPath")), programFolder());
}

TEST_F(Registory, ChangedSettingsSurviveSaveAndLoad)
{
    LoadSettings();
    AppOptions &o = gtOptions;
    // 141.75 and 0.5 are exact as floats, 56.7 is not. The comparison below is exact, so the
    // stored text must lead back to the very same float.
    o.KeyMvNoShift = 141.75f;
    o.KeyMvShift = 0.5f;
    o.KeyMvCtrl = 56.7f;
    o.DefStyleFile = QStringLiteral("/srv/書式/統一様式.stn");
    // The folders lie outside the program folder on purpose: loading replaces a data or style
    // folder found inside it.
    o.DataPath = QStringLiteral("/srv/データ/");
    o.StylePath = QStringLiteral("/srv/書式/");
    o.PrtType = 2;
    o.PrtAutoZoom = o.PrtBack = o.ShowEachPrintSheet = o.SubSystemUseDefStyle = true;
    // A first start turns all of these on, so a load that fell back to the defaults instead of
    // reading "False" would show.
    o.EasySprflg = o.StartUpDlg = o.PrtNashiMode = o.SaveMessage = false;
    o.OpenDlg = o.SaveDlg = o.OpenDlgStyle = o.SaveDlgStyle = false;
    o.DblClick = 1;
    o.ShowDataDblClick = 1;
    gstrSpreadFolder = QStringLiteral("/srv/特記/");
    gtImportSelection.Kihondat[3] = 0;
    gtImportSelection.JVDtdat[5] = 1;  // any non-zero flag is on
    gtImportSelection.meibosel = 0;
    const AppOptions saved = gtOptions;
    SaveSettings();

    // The options and the selection are wiped so that equality can only come from the stored
    // texts.
    gtOptions = AppOptions();
    gtImportSelection = ImportSelection();
    LoadSettings();
    EXPECT_EQ(gtOptions, saved);
    EXPECT_EQ(gstrSpreadFolder, QStringLiteral("/srv/特記/"));
    // The selection is compared by single items because it does not come back unchanged: the 1 in
    // JVDtdat 5 is stored as "True" and read as -1.
    EXPECT_EQ(gtImportSelection.Kihondat[3], 0);
    EXPECT_EQ(gtImportSelection.Kihondat[4], -1);
    EXPECT_EQ(gtImportSelection.JVDtdat[5], -1);
    EXPECT_EQ(gtImportSelection.meibosel, 0);
}

TEST_F(Registory, StoredTextsConvertOrLeaveTheFieldAlone)
{
    // Each row: the stored text, and what OpenDlg / DblClick / PrtType become from a field
    // that held true / 7 / 1 before; "" is stored as empty and reads as the default.
    const struct { const char *text; bool openDlg; qint32 dblClick; quint8 prtType; } cases[] = {
        {"1", true, 1, 1},       {"-1", true, -1, 1},  // -1 does not fit a Byte
        {"0", false, 0, 0},      {"abc", true, 7, 1},
        {"", true, 0, 0},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        // One text goes under all three names, so each row shows how a boolean, a 32-bit number
        // and a byte read it.
        store(kSection, QStringLiteral("OpenDlg"), text);
        store(kSection, QStringLiteral("DblClick"), text);
        store(kSection, QStringLiteral("PrtType"), text);
        // Set anew for each row, because a text that does not convert keeps what is there. Without
        // this, "abc" would find the false and 0 that the row "0" loaded, not true and 7.
        gtOptions.OpenDlg = true;
        gtOptions.DblClick = 7;
        gtOptions.PrtType = 1;
        LoadSettings();
        EXPECT_EQ(gtOptions.OpenDlg, c.openDlg) << c.text;
        EXPECT_EQ(gtOptions.DblClick, c.dblClick) << c.text;
        EXPECT_EQ(gtOptions.PrtType, c.prtType) << c.text;
    }
}

TEST_F(Registory, PathsAreCompletedAsLoaded)
{
    // Backslashes are doubled in these literals. In the last row four stand before a.stn: the
    // first two stay and the next two become one, which leaves three. The empty style path in the
    // second row is filled with the folder of the style file. The added separator follows the
    // path: "/srv/styles" gets a slash, "C:\Styles" a backslash.
    const struct { const char *dataPath, *defStyleFile, *stylePath, *expectedData, *expectedStyleFile, *expectedStylePath; } cases[] = {
        // A stored data folder is taken unchanged; the style folder always gets its separator.
        {"/home/u/data", "/srv/a.stn", "/srv/styles", "/home/u/data", "/srv/a.stn", "/srv/styles/"},
        // A UNC path keeps its leading pair; later doubled backslashes become single.
        {"D:\\data\\", "\\\\server\\\\share\\\\x.stn", "", "D:\\data\\", "\\\\server\\share\\x.stn", "\\\\server\\share\\"},
        {"D:\\data\\", "\\\\\\\\a.stn", "C:\\Styles", "D:\\data\\", "\\\\\\a.stn", "C:\\Styles\\"},
    };
    for (const auto &c : cases) {
        store(kSection, QStringLiteral("DataPath"), QString::fromUtf8(c.dataPath));
        store(kSection, QStringLiteral("DefStyleFile"), QString::fromUtf8(c.defStyleFile));
        store(kSection, QStringLiteral("StylePath"), QString::fromUtf8(c.stylePath));
        LoadSettings();
        EXPECT_EQ(gtOptions.DataPath, QString::fromUtf8(c.expectedData));
        EXPECT_EQ(gtOptions.DefStyleFile, QString::fromUtf8(c.expectedStyleFile));
        EXPECT_EQ(gtOptions.StylePath, QString::fromUtf8(c.expectedStylePath));
    }
}

TEST_F(Registory, StoredFoldersInTheProgramFolderGiveWayToTheUsersFolders)
{
    // One path is the program folder itself, the other a folder below it; both must be replaced.
    store(kSection, QStringLiteral("DataPath"), programFolder());
    store(kSection, QStringLiteral("StylePath"), programFolder() + QStringLiteral("resources/"));
    LoadSettings();
    EXPECT_EQ(gtOptions.DataPath, documents() + QStringLiteral("Korvanデータ/"));
    EXPECT_EQ(gtOptions.StylePath, documents());
}

TEST_F(Registory, DataFolderFallsBackToTheDocumentsFolder)
{
    // A file of the data folder's name: the folder cannot be created.
    ASSERT_TRUE(testsupport::writeFile(documents() + QStringLiteral("Korvanデータ"), "x"));
    LoadSettings();
    EXPECT_EQ(gtOptions.DataPath, documents());
}

TEST_F(Registory, ReviewOptionsComeFromTheInstalledEdition)
{
    // The title selects the edition whose settings are written; the section is the same for both.
    const auto put = [](const char *title, const char *name, const char *text) {
        WriteRegString(QString::fromUtf8(title), QStringLiteral("Options"), QString::fromUtf8(name), QString::fromUtf8(text));
    };
    // Nothing installed: every default.
    LoadReviewCalcOptions();
    EXPECT_EQ(gtReviewSettings, (ReviewSettings{{1, 1}, 0, 0, 1, 2}));
    EXPECT_EQ(glngReviewCalcWay, 1);

    // Only the light edition: its values.
    put("Pellix ライト", "SoshihonFlg", "0");
    put("Pellix ライト", "Fraction0", "2");
    put("Pellix ライト", "KeishinCalcWay", "0");
    put("Pellix", "KankoCalc", "9");  // the full edition without "SoshihonFlg" is not used
    LoadReviewCalcOptions();
    // Fraction0 gives the 2 at the front and SoshihonFlg the 0 in fourth place. The second member
    // stays 0, not the 9 stored for the full edition.
    EXPECT_EQ(gtReviewSettings, (ReviewSettings{{2, 1}, 0, 0, 0, 2}));
    EXPECT_EQ(glngReviewCalcWay, 0);

    // The full edition present: its values; a text that is no number leaves the field.
    put("Pellix", "SoshihonFlg", "1");
    put("Pellix", "KansanCalc", "x");
    put("Pellix", "KeishinCalcWay", "1");
    LoadReviewCalcOptions();
    // Nothing of the light edition remains: the first fraction is back at its default 1, although
    // that edition still stores 2.
    EXPECT_EQ(gtReviewSettings, (ReviewSettings{{1, 1}, 9, 0, 1, 2}));
    EXPECT_EQ(glngReviewCalcWay, 1);
}

TEST_F(Registory, RecentListsKeepFourEntriesNewestFirst)
{
    // A list that was never saved still has four entries, all empty, so callers can rely on the
    // size.
    EXPECT_EQ(LoadRecentList(QStringLiteral("RecentFile")), QStringList(4, QString()));
    SaveRecentList(QStringLiteral("RecentFile"), {QStringLiteral("/d/新.tns"), QStringLiteral("/d/b.tns")});
    SaveRecentList(QStringLiteral("RecentStyle"), {QStringLiteral("/s/1.stn"), QStringLiteral("/s/2.stn"), QStringLiteral("/s/3.stn"),
                                                   QStringLiteral("/s/4.stn"), QStringLiteral("/s/5.stn")});
    EXPECT_EQ(LoadRecentList(QStringLiteral("RecentFile")),
              (QStringList{QStringLiteral("/d/新.tns"), QStringLiteral("/d/b.tns"), QString(), QString()}));
    EXPECT_EQ(stored(QStringLiteral("RecentFile"), QStringLiteral("1")), QStringLiteral("/d/新.tns"));
    EXPECT_EQ(LoadRecentList(QStringLiteral("RecentStyle")).size(), 4);
    // Entries are stored under names counting from "1". The size check alone would not show a
    // fifth text written to the store, so its name is looked up directly.
    EXPECT_EQ(stored(QStringLiteral("RecentStyle"), QStringLiteral("5")), QStringLiteral("<missing>"));
}

TEST_F(Registory, OldInstallFoldersAreNotFoundHere)
{
    EXPECT_EQ(FindOldInstallFolder(0), QString());
    EXPECT_EQ(FindOldInstallFolder(1), QString());
    EXPECT_EQ(FindOldInstallFolder(2), QString());
}
