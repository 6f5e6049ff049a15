/*
 * Moves the program's settings between the registry-style store and the globals defined here.
 * LoadSettings fills gtOptions, gstrSpreadFolder and gtImportSelection, and SaveSettings writes
 * them back under the same section and entry names, so the two must be changed together.
 * LoadReviewCalcOptions only reads, because its values are kept under another application's title.
 * Entries are stored as text; one that does not convert leaves its field alone, so a single bad
 * entry does not stop the rest from loading.
 */
#include "MdlRegistory.h"

#include "dialogfolders.h"

#include "apptitle.h"
#include "mdlRegControl.h"

#include <conversion.h>
#include <pathutil.h>
#include <settingsstore.h>
#include <variant.h>
#include <vberror.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

AppOptions gtOptions;
ImportSelection gtImportSelection;
QString gstrSpreadFolder;
ReviewSettings gtReviewSettings;
// Holds 0 until LoadReviewCalcOptions has run, which puts 1 here when nothing is stored.
qint32 glngReviewCalcWay = 0;

namespace {

// These strings are built during static initialisation, so the functions below must not be called
// from another source file's static initialiser.
const QString kOptions = QStringLiteral("Options");
const QString kSpreadInfo = QStringLiteral("SpreadInfo");
const QString kLoadTdtData = QStringLiteral("LoadTdtData");
const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");

bool isSeparator(QChar ch)
{
    return ch == QLatin1Char('/') || ch == QLatin1Char('\\');
}

QString programFolder()
{
    return util::GetAppFolder();
}

QString readOption(const QString &name, const QString &defaultText)
{
    return ReadRegString(gstrTitle, kOptions, name, defaultText);
}

// A text that does not convert leaves the field as it was.
template<typename Field, typename Convert>
void convertInto(Field &field, const QString &text, Convert convert)
{
    try {
        // The conversion throws before the assignment happens, which is what keeps the old value.
        // Errors other than vb::Error pass through to the caller.
        field = convert(vb::Variant(text));
    } catch (const vb::Error &) {
    }
}

void readBool(bool &field, const QString &name, const QString &defaultText)
{
    convertInto(field, readOption(name, defaultText), [](const vb::Variant &v) { return vb::CBool(v); });
}

// Takes the title as a parameter because LoadReviewCalcOptions reads from a different
// application's settings.
void readLong(qint32 &field, const QString &title, const QString &name, const QString &defaultText)
{
    convertInto(field, ReadRegString(title, kOptions, name, defaultText), [](const vb::Variant &v) { return vb::CLng(v); });
}

void readSingle(float &field, const QString &name, const QString &defaultText)
{
    convertInto(field, readOption(name, defaultText), [](const vb::Variant &v) { return vb::CSng(v); });
}

// Entries are named by group and index, such as "Taxdat0" and "Taxdat1". The count may be smaller
// than the array but never larger, as the index is not checked.
template<std::size_t N>
void readFlags(std::array<qint16, N> &flags, const QString &group, int count, auto defaultOf)
{
    for (int index = 0; index < count; ++index) {
        const QString text = ReadRegString(gstrTitle, kLoadTdtData, group + QString::number(index), defaultOf(index));
        // True is stored as -1, the Basic form of the value, so test these flags against 0 and not
        // against 1.
        convertInto(flags[index], text, [](const vb::Variant &v) { return qint16(vb::CBool(v) ? -1 : 0); });
    }
}

template<std::size_t N>
void writeFlags(const std::array<qint16, N> &flags, const QString &group, int count)
{
    // Every non-zero flag is written as "True", which readFlags turns back into -1.
    for (int index = 0; index < count; ++index)
        WriteRegString(gstrTitle, kLoadTdtData, group + QString::number(index), flags[index] != 0 ? kTrue : kFalse);
}

} // namespace

// Falls back step by step: a data folder inside the user's documents, the documents folder if that
// one cannot be created, and the home folder if the system names no documents folder. Calling this
// can create the folder on disk.
QString DataPathDefault()
{
    constexpr int CSIDL_PERSONAL = 0x05;
    const QString documents = util::GetSpecialFolder(CSIDL_PERSONAL);
    if (documents.isEmpty())
        return util::AddBackslash(QDir::homePath());
    const QString folder = util::AddBackslash(documents) + QStringLiteral("Korvanデータ");
    return util::AddBackslash(util::CreateFolderPath(folder) ? folder : documents);
}

namespace {

// A UNC path keeps its leading pair; doubled backslashes further on are joins of a folder
// that already ended in one.
QString undoubleBackslashes(const QString &path)
{
    // For example "\\srv\dir\\a.stn" becomes "\\srv\dir\a.stn". Texts of up to two characters come
    // back unchanged, and since the replacement is a single pass, four backslashes in a row become
    // two.
    QString rest = path.mid(2);
    rest.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    return path.left(2) + rest;
}

// Keeps the final separator: "C:\a\b.stn" gives "C:\a\". A name without a separator ends the loop
// at -1 and gives an empty text.
QString folderOf(const QString &file)
{
    qsizetype last = file.size() - 1;
    while (last >= 0 && !isSeparator(file.at(last)))
        --last;
    return file.left(last + 1);
}

} // namespace

void LoadSettings()
{
    AppOptions &o = gtOptions;
    readBool(o.OpenDlg, QStringLiteral("OpenDlg"), kTrue);
    readBool(o.SaveDlg, QStringLiteral("SaveDlg"), kTrue);
    readBool(o.OpenDlgStyle, QStringLiteral("OpenDlgStyle"), kTrue);
    readBool(o.SaveDlgStyle, QStringLiteral("SaveDlgStyle"), kTrue);
    readBool(o.SubSystemUseDefStyle, QStringLiteral("SubSystemUseDefStyle"), kFalse);

    // The empty default marks a missing entry, so DataPathDefault, which may create a folder, runs
    // only when it is needed.
    const QString dataPath = readOption(QStringLiteral("DataPath"), QString());
    // The program's folder is no place for the user's files (older versions proposed it).
    o.DataPath = dataPath.isEmpty() || IsProgramFolderPath(dataPath) ? DataPathDefault() : dataPath;

    // Must be read before StylePath, whose fallback is the folder of this file.
    o.DefStyleFile = undoubleBackslashes(readOption(QStringLiteral("DefStyleFile"), programFolder() + QStringLiteral("Default.stn")));
    const QString stylePath = readOption(QStringLiteral("StylePath"), QString());
    // The backslash is added to a stored path and to the derived one alike. The result is then
    // checked once more, because the default style file itself lies in the program's folder and
    // would lead there.
    o.StylePath = util::AddBackslash(stylePath.isEmpty() ? folderOf(o.DefStyleFile) : stylePath);
    if (IsProgramFolderPath(o.StylePath))
        o.StylePath = UserDocumentsFolder();

    readBool(o.EasySprflg, QStringLiteral("EasySprflg"), kTrue);
    readLong(o.DblClick, gstrTitle, QStringLiteral("DblClick"), QStringLiteral("0"));
    readBool(o.StartUpDlg, QStringLiteral("StartUpDlg"), kTrue);
    readBool(o.PrtNashiMode, QStringLiteral("PrtNashiMode"), kTrue);
    readBool(o.SaveMessage, QStringLiteral("SaveMessage"), kTrue);
    readSingle(o.KeyMvNoShift, QStringLiteral("KeyMvNoShift"), QStringLiteral("283.5"));
    readSingle(o.KeyMvShift, QStringLiteral("KeyMvShift"), QStringLiteral("5.67"));
    readSingle(o.KeyMvCtrl, QStringLiteral("KeyMvCtrl"), QStringLiteral("5.67"));
    convertInto(o.PrtType, readOption(QStringLiteral("PrtType"), QStringLiteral("0")), [](const vb::Variant &v) { return vb::CByte(v); });
    readBool(o.PrtAutoZoom, QStringLiteral("PrtAutoZoom"), kFalse);
    readBool(o.PrtBack, QStringLiteral("PrtBack"), kFalse);
    readLong(o.ShowDataDblClick, gstrTitle, QStringLiteral("ShowDataDblClick"), QStringLiteral("0"));
    readBool(o.ShowEachPrintSheet, QStringLiteral("ShowEachPrintSheet"), kFalse);

    // Unlike the data and style paths, this one may be the program's folder, which is also its
    // default.
    gstrSpreadFolder = ReadRegString(gstrTitle, kSpreadInfo, QStringLiteral("SpreadPath"), programFolder());

    ImportSelection &s = gtImportSelection;
    const auto on = [](int) { return kTrue; };
    readFlags(s.Kihondat, QStringLiteral("Kihondat"), 18, on);
    // Only entries 0 to 17 are stored. Element 18 has no entry and is reset on each load, whatever
    // it held before.
    s.Kihondat[18] = 0;
    readFlags(s.Sinseidat, QStringLiteral("Sinseidat"), 12, on);
    readFlags(s.Eigyodat, QStringLiteral("Eigyodat"), 7, on);
    // Of the joint-venture items only the first of each half is taken over by default.
    readFlags(s.JVDtdat, QStringLiteral("JVDtdat"), 22, [](int index) { return index == 0 || index == 11 ? kTrue : kFalse; });
    readFlags(s.Keisindat, QStringLiteral("Keisindat"), 8, on);
    readFlags(s.Henkodat, QStringLiteral("Henkodat"), 4, on);
    readFlags(s.Meibodat, QStringLiteral("Meibodat"), 21, on);
    readFlags(s.Taxdat, QStringLiteral("Taxdat"), 2, on);
    // A number and not a flag, so it is converted directly instead of going through readFlags.
    convertInto(s.meibosel, ReadRegString(gstrTitle, kLoadTdtData, QStringLiteral("meibosel"), QStringLiteral("1")),
                [](const vb::Variant &v) { return vb::CInt(v); });
}

// Each name and each count here has to match the one in LoadSettings; an entry written under
// another name would be ignored at the next start.
void SaveSettings()
{
    const AppOptions &o = gtOptions;
    const auto option = [](const QString &name, const QString &text) { WriteRegString(gstrTitle, kOptions, name, text); };
    // Written with CStr because the value is read back with CSng, which keeps both directions on
    // the same conversion rules.
    const auto single = [](float value) { return vb::CStr(vb::Variant(value)); };
    option(QStringLiteral("EasySprflg"), settings::boolText(o.EasySprflg));
    option(QStringLiteral("DblClick"), QString::number(o.DblClick));
    option(QStringLiteral("StartUpDlg"), settings::boolText(o.StartUpDlg));
    option(QStringLiteral("PrtNashiMode"), settings::boolText(o.PrtNashiMode));
    option(QStringLiteral("SaveMessage"), settings::boolText(o.SaveMessage));
    option(QStringLiteral("KeyMvNoShift"), single(o.KeyMvNoShift));
    option(QStringLiteral("KeyMvShift"), single(o.KeyMvShift));
    option(QStringLiteral("KeyMvCtrl"), single(o.KeyMvCtrl));
    option(QStringLiteral("PrtType"), QString::number(o.PrtType));
    option(QStringLiteral("PrtAutoZoom"), settings::boolText(o.PrtAutoZoom));
    option(QStringLiteral("PrtBack"), settings::boolText(o.PrtBack));
    option(QStringLiteral("ShowDataDblClick"), QString::number(o.ShowDataDblClick));
    option(QStringLiteral("ShowEachPrintSheet"), settings::boolText(o.ShowEachPrintSheet));
    option(QStringLiteral("OpenDlg"), settings::boolText(o.OpenDlg));
    option(QStringLiteral("SaveDlg"), settings::boolText(o.SaveDlg));
    option(QStringLiteral("OpenDlgStyle"), settings::boolText(o.OpenDlgStyle));
    option(QStringLiteral("SaveDlgStyle"), settings::boolText(o.SaveDlgStyle));
    option(QStringLiteral("SubSystemUseDefStyle"), settings::boolText(o.SubSystemUseDefStyle));
    // The paths are written as gtOptions holds them, so a replacement made by LoadSettings becomes
    // the stored value at the next save.
    option(QStringLiteral("DefStyleFile"), o.DefStyleFile);
    option(QStringLiteral("DataPath"), o.DataPath);
    option(QStringLiteral("StylePath"), o.StylePath);

    WriteRegString(gstrTitle, kSpreadInfo, QStringLiteral("SpreadPath"), gstrSpreadFolder);

    const ImportSelection &s = gtImportSelection;
    // Element 18 is left out on purpose, as LoadSettings sets it itself.
    writeFlags(s.Kihondat, QStringLiteral("Kihondat"), 18);
    writeFlags(s.Sinseidat, QStringLiteral("Sinseidat"), 12);
    writeFlags(s.Eigyodat, QStringLiteral("Eigyodat"), 7);
    writeFlags(s.JVDtdat, QStringLiteral("JVDtdat"), 22);
    writeFlags(s.Keisindat, QStringLiteral("Keisindat"), 8);
    writeFlags(s.Henkodat, QStringLiteral("Henkodat"), 4);
    writeFlags(s.Meibodat, QStringLiteral("Meibodat"), 21);
    writeFlags(s.Taxdat, QStringLiteral("Taxdat"), 2);
    WriteRegString(gstrTitle, kLoadTdtData, QStringLiteral("meibosel"), QString::number(s.meibosel));
}

void LoadReviewCalcOptions()
{
    // The "10" asked for next serves only as a marker for a missing entry; it never reaches the
    // settings.
    QString title = QStringLiteral("Pellix");
    // The full edition always has "SoshihonFlg"; without it only the light edition is installed.
    if (ReadRegString(title, kOptions, QStringLiteral("SoshihonFlg"), QStringLiteral("10")) == QLatin1String("10"))
        title = QStringLiteral("Pellix ライト");
    ReviewSettings &r = gtReviewSettings;
    readLong(r.Fraction[0], title, QStringLiteral("Fraction0"), QStringLiteral("1"));
    readLong(r.Fraction[1], title, QStringLiteral("Fraction1"), QStringLiteral("1"));
    readLong(r.KankoCalc, title, QStringLiteral("KankoCalc"), QStringLiteral("0"));
    readLong(r.SaleFlg, title, QStringLiteral("SaleFlg"), QStringLiteral("0"));
    // The same entry as in the test above, now with its real default: if it is missing under the
    // chosen title, the value is 1.
    readLong(r.SoshihonFlg, title, QStringLiteral("SoshihonFlg"), QStringLiteral("1"));
    readLong(r.KansanCalc, title, QStringLiteral("KansanCalc"), QStringLiteral("2"));
    // Goes into a global of its own and not into gtReviewSettings, and its entry name differs from
    // the variable's.
    readLong(glngReviewCalcWay, title, QStringLiteral("KeishinCalcWay"), QStringLiteral("1"));
}

// Kind 0 looks for known folders on disk, kind 1 returns what the registry holds without checking
// that it exists, and any other kind gives an empty text.
QString FindOldInstallFolder(qint32 kind)
{
    if (kind == 0) {
        const char *const folders[] = {"C:\\Program Files\\Korvan2002\\", "C:\\Program Files\\Korvan2000\\",
                                       "C:\\Program Files\\Korvan99\\"};
        // The first folder found wins, so the order of the list decides when several are
        // installed.
        for (const char *folder : folders) {
            const QString path = QString::fromLatin1(folder);
            if (QFileInfo(path).isDir())
                return path;
        }
        return QString();
    }
    if (kind == 1)
        return RegQueryString(settings::HKEY_LOCAL_MACHINE,
                              QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\tnd50.exe"), QString());
    return QString();
}

// The result has kRecentCount entries even if fewer are stored, with empty texts in the gaps.
// Entry names count from 1, so list position 0 is stored as "1".
QStringList LoadRecentList(const QString &section)
{
    QStringList entries;
    for (int number = 1; number <= kRecentCount; ++number)
        entries.append(ReadRegString(gstrTitle, section, QString::number(number), QString()));
    return entries;
}

void SaveRecentList(const QString &section, const QStringList &entries)
{
    // value() gives an empty text past the end of the list, so a shorter list blanks the old
    // entries behind it; entries beyond kRecentCount are not stored.
    for (int number = 1; number <= kRecentCount; ++number)
        WriteRegString(gstrTitle, section, QString::number(number), entries.value(number - 1));
}
