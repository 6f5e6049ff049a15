#pragma once

// What the style open and save dialogs need without a widget: the style files of a folder
// with their kinds, the checks of a file name typed by the user and the folder fallback.

#include <result.h>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace design {

struct StyleFileEntry final
{
    QString fileName;   // with extension
    qint16 readerCode = 0;
    QDateTime modified;
    bool operator==(const StyleFileEntry &) const = default;
};

// "2000書式ファイル", "2002書式ファイル" or "2007書式ファイル"; empty for a code not listed.
QString styleKindText(qint16 readerCode);

// "yyyy/mm/dd hh:mm", so that the texts sort in time order.
QString styleDateText(const QDateTime &modified);

// The "*.stn" files of the folder whose version a reader knows, sorted by name. The version
// check shows its own message for files of an unknown or a newer version. Files too short or
// damaged to hold a style header (an empty file among them) are left out without a message;
// their names go to `damaged`, sorted, when it is given.
QList<StyleFileEntry> listStyleFiles(const QString &folder, QStringList *damaged = nullptr);

// The damaged files of `folder` (names as listStyleFiles gives them) that have not been
// reported yet in this run, now marked as reported. A file counts as new again when its size
// or time changes, so a file that was replaced and is still damaged is reported once more.
QStringList unreportedDamagedStyles(const QString &folder, const QStringList &damaged);
// The message that names the damaged files; the other files are listed as usual.
QString damagedStyleFilesMessage(const QStringList &fileNames);

// The style folder to list: `stylePath` when it exists, else `userFolder` (the user's documents
// folder; never the program's own folder, which is no place for the user's styles).
QString existingStyleFolder(const QString &stylePath, const QString &userFolder);

// A file name typed by the user, trimmed and ending in ".stn". Refuses an empty name and any
// of * ? ; : / \ | < > (so that nothing is written outside the style folder) and the names "."
// and "..", with the message the dialogs show.
Result<QString> checkStyleFileName(const QString &typed);
// The copy's name: the same checks; ".stn" is appended when the name is shorter than five
// characters or does not end in ".stn", so ".stn" alone becomes ".stn.stn".
Result<QString> checkStyleCopyName(const QString &typed);
QString emptyFileNameMessage();
QString reservedCharacterMessage(QChar character);

// Folder + name with exactly one separator between them.
QString styleFolderFile(const QString &folder, const QString &fileName);

} // namespace design
