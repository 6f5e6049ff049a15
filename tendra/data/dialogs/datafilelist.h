#pragma once

// What the data-file dialogs need without a widget: the data files of a folder with their
// kind and company, the checks of a typed file name, the folder fallback, a copy that never
// half-writes its target, and the old-file copy run.

#include <result.h>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// One row of the open and save dialogs' list.
struct DataFileEntry final
{
    QString fileName;      // with extension
    int kind = 0;          // 1-10 (GetDataFileVersion)
    QDateTime modified;
    QString companyName;   // Names(0)
    QString companyKana;   // Kana(0)
    QString periodText;    // "第" + n + "期", or empty
    QString periodEndText; // "yyyy/mm/dd", or empty
    bool operator==(const DataFileEntry &) const = default;
};

// The company details of the data file at `path` of `kind`; what cannot be read stays
// empty. Kinds 1-3 hold the 2000 company record after the header, kind 4 the 2002 one,
// kinds 5-10 the current company record followed by the fiscal periods.
DataFileEntry readDataFileEntry(const QString &path, int kind);

// The "*.tns" files of the folder that are data files this program reads, sorted by name
// (letter case ignored); other files are left out without a message.
QList<DataFileEntry> listDataFiles(const QString &folder);

// The texts of the seven list columns of a row.
QStringList dataFileRowTexts(const DataFileEntry &entry);

// The data folder to list: `dataPath` when it is an existing folder, else the folder above
// the program's folder `programFolder`; always with a trailing separator.
QString existingDataFolder(const QString &dataPath, const QString &programFolder);

// Folder + name with exactly one separator between them.
QString dataFolderFile(const QString &folder, const QString &fileName);

// A name typed into the save dialog: trimmed, refused when empty or holding one of
// * ? ; : / \ | < >, ".tns" appended unless the last four characters are ".tns" in any case.
Result<QString> checkDataFileName(const QString &typed);
// The copy's name: the same refusals (a copy must stay inside the data folder); ".tns" is
// appended when the name is shorter than five characters or does not end in ".tns".
Result<QString> checkDataCopyName(const QString &typed);
QString emptyDataFileNameMessage();                // "ファイル名を入力してください。"
QString reservedDataCharacterMessage(QChar character);

// Copies `source` to `target` through a temporary file beside the target that is renamed
// over it only after all bytes were written; the previous target stays on any failure.
// Refuses to overwrite unless `overwrite`.
Result<> copyDataFile(const QString &source, const QString &target, bool overwrite);

// The names of the files in `folder` whose name ends in ".tns" in any letter case, in the
// file system's order; an empty list for a missing folder.
QStringList listOldDataFiles(const QString &folder);

// Whether two folders are the same folder (symbolic links and "." and ".." resolved).
bool sameFolder(const QString &a, const QString &b);

// The old-file copy run: every name of `names` from `oldFolder` into `dataFolder`. A name
// that exists in the data folder is asked about (Yes overwrite, No another name through
// `chooseTarget`, which answers an empty text on Cancel, Cancel skip).
struct OldCopyResult final
{
    int copied = 0;
    int skipped = 0;
    QStringList failed;  // names whose copy failed
};
OldCopyResult copyOldDataFiles(const QStringList &names, const QString &oldFolder, const QString &dataFolder,
                               const std::function<QString(const QString &proposal)> &chooseTarget);

// The message that closes the copy run: success only when nothing failed.
QString oldCopyCompletionMessage(const OldCopyResult &result);

// The older generations the legacy dialogs list.
enum class LegacyGeneration { None, G98, G2000, G2000R2, G2002, G2005 };

struct LegacyFileEntry final
{
    QString fileName;
    LegacyGeneration generation = LegacyGeneration::None;
    QDateTime modified;
    QString companyName;
    QString companyKana;
    QString applicationDate;  // "yyyy/mm/dd" or empty
    bool operator==(const LegacyFileEntry &) const = default;
};

// The generation of a file by its header; None for any other file (formats 9 and 10 too).
LegacyGeneration legacyGenerationOf(const QString &path);
// The files of the folder of a known older generation, sorted by name.
QList<LegacyFileEntry> listLegacyDataFiles(const QString &folder);

// Index of the format option of the legacy save dialog that matches an existing file:
// 2 for a missing file, else by the header's major and minor version.
int GetFileVersionChoice(const QString &path);
