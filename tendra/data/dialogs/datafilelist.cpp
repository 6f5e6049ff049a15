/*
 * Builds the rows of the data-file lists from the first bytes of each file, checks names that the
 * user typed, and copies old data files into the data folder. A listing collects the .tns files of
 * a folder, drops those whose header is not recognised, then reads the header and the company
 * record after it with the layout that belongs to the file's kind. Records have to be read in file
 * order, because the reader only moves forward from one to the next. Copies are written through
 * util::saveVerified, and the copy run counts what was copied, skipped or failed.
 */
#include "datafilelist.h"

#include "applicationrecords.h"
#include "datafileversion.h"

#include <binio.h>
#include <companyrecords.h>
#include <conversion.h>
#include <date.h>
#include <format.h>
#include <msgbox.h>
#include <safesave.h>
#include <systemerror.h>
#include <variant.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// The opening members of the company records of formats 4 and 5 (kinds 1-4), as far as the
// list shows them; the rest of each record is never needed here.
struct CompanyHead2000 final
{
    QString PeriodNo;
    std::array<QString, 4> Dates;
    QString HeadName;
    std::array<QString, 2> Names;
    std::array<QString, 2> Kana;
};

// Differs from the 2000 head only by a fifth date. That is enough to need a layout of its own:
// read with the shorter one, the fifth date would be taken for HeadName and every later text would
// shift by one.
struct CompanyHead2002 final
{
    QString PeriodNo;
    std::array<QString, 5> Dates;
    QString HeadName;
    std::array<QString, 2> Names;
    std::array<QString, 2> Kana;
};

// The order of the calls is the order in the file. Nothing between the fields marks them, so a
// swapped or missing line would put texts into the wrong members without an error.
template<typename Io>
void layout(Io &io, CompanyHead2000 &r)
{
    io.text(r.PeriodNo);
    io.fixedArray(r.Dates);
    io.text(r.HeadName);
    io.fixedArray(r.Names);
    io.fixedArray(r.Kana);
}

template<typename Io>
void layout(Io &io, CompanyHead2002 &r)
{
    io.text(r.PeriodNo);
    io.fixedArray(r.Dates);
    io.text(r.HeadName);
    io.fixedArray(r.Names);
    io.fixedArray(r.Kana);
}

// Enough for a header and the company record and fiscal periods after it; the list never
// reads a whole data file.
constexpr qint64 kSummaryBytes = 256 * 1024;

QByteArray readStart(const QString &path)
{
    QFile file(path);
    // An unreadable file gives no bytes, so reading its header fails and the callers go on with
    // empty texts or no generation.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(kSummaryBytes);
}

QString dateText(const QString &stored, const char *pattern)
{
    if (stored.trimmed().isEmpty())
        return QString();
    const std::optional<vb::Date> date = vb::parseDateText(stored.trimmed());
    // A text that is no date leaves the cell empty rather than showing the raw value.
    if (!date)
        return QString();
    // In this VB-style pattern "mm" means the month, unlike in the Qt patterns elsewhere here,
    // where the month is "MM" and "mm" the minutes.
    return vb::Format(vb::Variant(*date), pattern);
}

QString periodText(const QString &periodNo)
{
    // Example: "12" gives 第12期; a text that is not a number gives an empty cell.
    if (!vb::IsNumeric(periodNo))
        return QString();
    return QStringLiteral("第") + periodNo + QStringLiteral("期");
}

QString withSeparator(const QString &folder)
{
    // Both separators are recognised, so a folder typed in the Windows manner does not get a
    // second one.
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder;
    return folder + QLatin1Char('/');
}

QStringList tnsFiles(const QString &folder)
{
    QDir dir(folder);
    // The empty text needs its own test, since QDir takes an empty path as the current directory
    // and would list that.
    if (folder.isEmpty() || !dir.exists())
        return {};
    QStringList names;
    // Hidden files are listed too, and folders with a matching name are left out. The order is
    // whatever the file system gives; callers that need another one sort for themselves.
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Unsorted);
    for (const QFileInfo &file : files) {
        if (file.fileName().right(4).compare(QLatin1String(".tns"), Qt::CaseInsensitive) == 0)
            names.append(file.fileName());
    }
    return names;
}

// The result holds the trimmed name, so callers must go on with it and not with the typed text.
// The failure names the first reserved character found.
Result<QString> checkCommon(const QString &typed)
{
    const QString name = typed.trimmed();
    if (name.isEmpty())
        return fail(emptyDataFileNameMessage());
    for (const QChar character : name) {
        if (QStringLiteral("*?;:/\\|<>").contains(character))
            return fail(reservedDataCharacterMessage(character));
    }
    return name;
}

bool endsInTns(const QString &name)
{
    return name.right(4).toLower() == QLatin1String(".tns");
}

} // namespace

DataFileEntry readDataFileEntry(const QString &path, int kind)
{
    DataFileEntry entry;
    const QFileInfo info(path);
    entry.fileName = info.fileName();
    entry.kind = kind;
    entry.modified = info.lastModified();

    // Whatever a damaged file still yields is shown; a record cut short leaves its texts empty.
    binio::Reader reader(readStart(path));
    FileHeader header;
    // The header's values are not used here, but reading it moves the reader on to the company
    // record.
    reader.record(header);
    // `kind` must be the one detected for this file: it alone decides which layout is applied to
    // the bytes.
    if (kind >= 1 && kind <= 3) {
        CompanyHead2000 company;
        reader.record(company);
        if (reader.ok()) {
            entry.companyName = company.Names[0];
            entry.companyKana = company.Kana[0];
            entry.periodText = periodText(company.PeriodNo);
            // Dates[1] is the end of the period; the legacy list takes its application date from
            // Dates[2] of the same array.
            entry.periodEndText = dateText(company.Dates[1], "yyyy/mm/dd");
        }
    } else if (kind == 4) {
        CompanyHead2002 company;
        reader.record(company);
        if (reader.ok()) {
            entry.companyName = company.Names[0];
            entry.companyKana = company.Kana[0];
            entry.periodText = periodText(company.PeriodNo);
            entry.periodEndText = dateText(company.Dates[1], "yyyy/mm/dd");
        }
    } else if (kind >= 5 && kind <= 10) {
        // The full record is read here, not just a head, because the fiscal periods can only be
        // read from the exact end of the company record.
        CompanyInfo company;
        reader.record(company);
        // The entry still goes back with file name, kind and time, so a damaged file keeps its row
        // in the list.
        if (!reader.ok())
            return entry;
        entry.companyName = company.Names[0];
        entry.companyKana = company.Kana[0];
        QString periodNo = company.PeriodNo;
        QString periodEnd = company.Dates[1];
        // Format 8.0 (kind 5) keeps the periods in the company record alone; the later
        // formats store the fiscal periods right after it.
        if (kind >= 6) {
            FiscalPeriods periods;
            reader.record(periods);
            // Number and end date are replaced together or not at all, so both come from the same
            // record. When the periods are cut short or the first one is empty, the company
            // record's values stay.
            if (reader.ok() && !periods.PeriodNo[0].isEmpty()) {
                periodNo = periods.PeriodNo[0];
                periodEnd = periods.EndDate[0];
            }
        }
        entry.periodText = periodText(periodNo);
        entry.periodEndText = dateText(periodEnd, "yyyy/mm/dd");
    }
    return entry;
}

QList<DataFileEntry> listDataFiles(const QString &folder)
{
    QList<DataFileEntry> entries;
    const QString base = withSeparator(folder);
    for (const QString &name : tnsFiles(folder)) {
        const QString path = base + name;
        // Asked quietly, as a folder may hold foreign .tns files and each would otherwise open a
        // message box during the listing.
        const int kind = GetDataFileVersion(path, true);
        if (kind == 0)
            continue;
        entries.append(readDataFileEntry(path, kind));
    }
    // Case is ignored, so "b.tns" comes before "C.tns".
    std::sort(entries.begin(), entries.end(), [](const DataFileEntry &a, const DataFileEntry &b) {
        return a.fileName.compare(b.fileName, Qt::CaseInsensitive) < 0;
    });
    return entries;
}

QStringList dataFileRowTexts(const DataFileEntry &entry)
{
    // The order must match the header labels set in setupDataFileList, as the texts are placed by
    // position.
    return {entry.fileName,
            dataFileKindLabel(entry.kind),
            entry.modified.isValid() ? entry.modified.toString(QStringLiteral("yyyy/MM/dd hh:mm")) : QString(),
            entry.companyName,
            entry.companyKana,
            entry.periodText,
            entry.periodEndText};
}

QString existingDataFolder(const QString &dataPath, const QString &programFolder)
{
    if (!dataPath.isEmpty() && QFileInfo(dataPath).isDir())
        return withSeparator(dataPath);
    // cleanPath also removes a trailing slash; with it left in place, the cut below would take off
    // only that slash and stay in the program folder.
    const QString program = QDir::cleanPath(programFolder);
    const qsizetype cut = program.lastIndexOf(QLatin1Char('/'));
    // The fallback is the folder above the program: "C:/Apps/Tendra" gives "C:/Apps/". With the
    // only slash at the start, as in "/opt", or with none at all, the result is the root.
    return cut > 0 ? program.left(cut) + QLatin1Char('/') : QStringLiteral("/");
}

QString dataFolderFile(const QString &folder, const QString &fileName)
{
    return withSeparator(folder) + fileName;
}

QString emptyDataFileNameMessage()
{
    return QStringLiteral("ファイル名を入力してください。");
}

QString reservedDataCharacterMessage(QChar character)
{
    return QStringLiteral("' ") + character + QStringLiteral(" 'はファイル名で使用することはできません。");
}

Result<QString> checkDataFileName(const QString &typed)
{
    Result<QString> name = checkCommon(typed);
    if (!name)
        return name;
    return endsInTns(*name) ? *name : *name + QStringLiteral(".tns");
}

// Differs from checkDataFileName only for a name that is nothing but the extension: ".tns" has
// four characters and becomes ".tns.tns", while the other function leaves it alone. From five
// characters on, as in "a.tns", both agree.
Result<QString> checkDataCopyName(const QString &typed)
{
    Result<QString> name = checkCommon(typed);
    if (!name)
        return name;
    return name->size() < 5 || !endsInTns(*name) ? *name + QStringLiteral(".tns") : *name;
}

Result<> copyDataFile(const QString &source, const QString &target, bool overwrite)
{
    // Tested before the source is opened, so a refused copy touches neither file.
    if (!overwrite && QFileInfo::exists(target))
        return fail(target + QStringLiteral("は既に存在します。"));
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(source + QStringLiteral("を読み込めません。"));
    const QByteArray bytes = in.readAll();
    // readAll does not report a failure itself and may return only part of the file. Without this
    // test a shortened copy could be written as if it were complete.
    if (in.error() != QFileDevice::NoError)
        return fail(source + QStringLiteral("を読み込めません。"));
    if (const Result<void> saved = util::saveVerified(target, bytes); !saved)
        return fail(util::FileNotSavedMessage(target, saved.error()));
    return {};
}

QStringList listOldDataFiles(const QString &folder)
{
    // Names only, chosen by extension; no header is read, so files of an unknown kind are
    // included.
    return tnsFiles(folder);
}

bool sameFolder(const QString &a, const QString &b)
{
    const QString left = QFileInfo(a).canonicalFilePath();
    const QString right = QFileInfo(b).canonicalFilePath();
    // The canonical path resolves links and ".." but is empty for a folder that does not exist. In
    // that case the cleaned texts are compared, so that two absent folders are not taken as equal
    // merely because both results are empty.
    if (left.isEmpty() || right.isEmpty())
        return QDir::cleanPath(a) == QDir::cleanPath(b);
    return left == right;
}

// Each name ends in exactly one of the three results: copied, skipped or failed. A failure does
// not stop the run.
OldCopyResult copyOldDataFiles(const QStringList &names, const QString &oldFolder, const QString &dataFolder,
                               const std::function<QString(const QString &proposal)> &chooseTarget)
{
    OldCopyResult result;
    for (const QString &name : names) {
        const QString source = dataFolderFile(oldFolder, name);
        QString target = dataFolderFile(dataFolder, name);
        if (QFileInfo::exists(target)) {
            const QString prompt = withSeparator(dataFolder) + QStringLiteral(" に ' ") + name
                                   + QStringLiteral(" ' と同名のファイルが存在します。") + QStringLiteral("\r\n")
                                   + QStringLiteral("上書き保存してよろしいですか?") + QStringLiteral("\r\n\r\n")
                                   + QStringLiteral("上書き保存[はい]/別名を付けて保存[いいえ]/保存しない[キャンセル]");
            const msgbox::Answer answer =
                msgbox::MsgBox(prompt, msgbox::vbYesNoCancel + msgbox::vbExclamation, programTitle());
            // Cancel leaves out this one file only; the loop goes on with the next name.
            if (answer == msgbox::vbCancel) {
                ++result.skipped;
                continue;
            }
            if (answer == msgbox::vbNo) {
                // The path already taken serves as the proposal. An empty answer, or no chooser at
                // all, counts as skipped.
                target = chooseTarget ? chooseTarget(target) : QString();
                if (target.isEmpty()) {
                    ++result.skipped;
                    continue;
                }
            }
        }
        // Overwriting is allowed here because an existing target was put to the user above, or the
        // path came from the chooser.
        if (copyDataFile(source, target, true))
            ++result.copied;
        else
            result.failed.append(name);
    }
    return result;
}

QString oldCopyCompletionMessage(const OldCopyResult &result)
{
    // Skipped files do not show in the text, so a run in which all were skipped also reports
    // completion. With two failures the message starts with 2 and lists both names, one to a line.
    if (result.failed.isEmpty())
        return QStringLiteral("旧データファイルのコピーは完了しました。");
    return QString::number(result.failed.size()) + QStringLiteral("個のファイルをコピーできませんでした。") + QStringLiteral("\r\n")
           + result.failed.join(QStringLiteral("\r\n"));
}

LegacyGeneration legacyGenerationOf(const QString &path)
{
    FileHeader header;
    binio::Reader reader(readStart(path));
    reader.record(header);
    if (!reader.ok())
        return LegacyGeneration::None;
    // This magic decides on its own, whatever format numbers follow it.
    if (header.Magic.left(5).compare(QLatin1String("tnd98"), Qt::CaseInsensitive) == 0)
        return LegacyGeneration::G98;
    // From here on only the exact pairs below count. Files of formats 9 and 10 match none of them
    // and so stay out of the legacy list.
    if (header.Magic.left(6).compare(QLatin1String("Korvan"), Qt::CaseInsensitive) != 0)
        return LegacyGeneration::None;
    if (header.Format == 8 && (header.SubFormat == 0 || header.SubFormat == 1))
        return LegacyGeneration::G2005;
    if (header.Format == 5 && header.SubFormat == 0)
        return LegacyGeneration::G2002;
    if (header.Format == 4 && header.SubFormat == 1)
        return LegacyGeneration::G2000R2;
    if (header.Format == 4 && header.SubFormat == 0)
        return LegacyGeneration::G2000;
    if (header.Format == 1 && header.SubFormat == 0)
        return LegacyGeneration::G98;
    return LegacyGeneration::None;
}

QList<LegacyFileEntry> listLegacyDataFiles(const QString &folder)
{
    QList<LegacyFileEntry> entries;
    const QString base = withSeparator(folder);
    for (const QString &name : tnsFiles(folder)) {
        const QString path = base + name;
        const LegacyGeneration generation = legacyGenerationOf(path);
        if (generation == LegacyGeneration::None)
            continue;
        LegacyFileEntry entry;
        entry.fileName = name;
        entry.generation = generation;
        entry.modified = QFileInfo(path).lastModified();
        // legacyGenerationOf used a reader of its own, so the header is read once more to reach
        // the company record.
        binio::Reader reader(readStart(path));
        FileHeader header;
        reader.record(header);
        QString applicationDate;
        // The 98 and both 2000 generations share the last branch, as their company records begin
        // alike.
        if (generation == LegacyGeneration::G2005) {
            CompanyInfo company;
            reader.record(company);
            entry.companyName = company.Names[0];
            entry.companyKana = company.Kana[0];
            applicationDate = company.Dates[2];
        } else if (generation == LegacyGeneration::G2002) {
            CompanyHead2002 company;
            reader.record(company);
            entry.companyName = company.Names[0];
            entry.companyKana = company.Kana[0];
            applicationDate = company.Dates[2];
        } else {
            CompanyHead2000 company;
            reader.record(company);
            entry.companyName = company.Names[0];
            entry.companyKana = company.Kana[0];
            applicationDate = company.Dates[2];
        }
        entry.applicationDate = dateText(applicationDate, "yyyy/mm/dd");
        entries.append(entry);
    }
    std::sort(entries.begin(), entries.end(), [](const LegacyFileEntry &a, const LegacyFileEntry &b) {
        return a.fileName.compare(b.fileName, Qt::CaseInsensitive) < 0;
    });
    return entries;
}

int GetFileVersionChoice(const QString &path)
{
    // Anything that is not an existing regular file, a folder included, answers 2 before a header
    // is looked for.
    if (!QFileInfo(path).isFile())
        return 2;
    FileHeader header;
    binio::Reader reader(readStart(path));
    reader.record(header);
    if (!reader.ok() || header.Magic.left(6).compare(QLatin1String("Korvan"), Qt::CaseInsensitive) != 0)
        return 0;
    // Decided by the program version in the header, not by the file format that the other
    // functions here use.
    switch (header.Major) {
    case 8:
        return header.Minor == 0 ? 2 : 0;
    case 5:
        return header.Minor == 0 ? 1 : 0;
    case 4:
        // The minor number works the other way round here than in the other cases: 4.0 gives 0 and
        // 4.1 gives 2.
        return header.Minor != 0 ? 2 : 0;
    case 1:
        return header.Minor == 0 ? 2 : 0;
    default:
        // Major numbers without a case of their own give 2 from 6 upwards, and 0 for 2, 3 and
        // anything below 1.
        return header.Major > 3 ? 2 : 0;
    }
}
