#pragma once

// What the style open and save dialogs need without a widget: the style files of a folder
// with their kinds, the checks of a file name typed by the user and the folder fallback.

#include <result.h>

#include <QDateTime>
#include <QList>
#include <QString>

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
// check shows its own message for files of an unknown or a newer version.
QList<StyleFileEntry> listStyleFiles(const QString &folder);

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
