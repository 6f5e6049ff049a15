#pragma once

// Style files (extension "stn"): version detection, the readers of versions 4.0, 5.0, 8.0 and
// 8.1, the 8.1 writer, the designer's one-level undo snapshot and the remembered path of the
// current style file.
//
// The byte-level functions (readStyle, writeStyle, readSheetSnapshot, writeSheetSnapshot)
// work on memory and touch no program state. The file-level ones replace the program-wide
// collection only when the whole file was read, and write through a temporary file that is
// verified before it replaces the old one. Their failures come back as a message for the
// caller to show; none of them shows a message itself but where a comment says so.

#include "sheets.h"

#include <result.h>

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace design {

// Reader codes, as CheckStyleFileVersion returns them.
enum StyleReader : qint16 {
    StyleUnreadable = 0,
    Style40 = 2,
    Style50 = 3,
    Style80 = 4,
    Style81 = 5,
};

QString styleMagic();                 // "Korvan"
QString unknownVersionMessage();
QString newerVersionMessage();
QString damagedStyleMessage();        // a style file that is cut short, foreign or damaged
QString damagedStyleFileMessage(const QString &path);  // the same, naming the file
QString readOnlyStyleTitle();         // "上書き保存できません"
QString readOnlyStyleMessage();
QString undoReadFailedTitle();        // "元に戻せません"
QString undoReadFailedMessage();

// Reader code of a style file from its first bytes, and the message that goes with a code
// of 0 (empty when the file is simply not a style file).
struct StyleVersionCheck final
{
    qint16 code = StyleUnreadable;
    QString message;
    bool operator==(const StyleVersionCheck &) const = default;
};
StyleVersionCheck checkStyleHeader(const QByteArray &bytes);
// The same for a file, showing nothing: code 0 without a message for a missing file or a name
// not ending in ".stn" (any letter case), damagedStyleFileMessage() for a file too short or
// damaged to hold a header.
StyleVersionCheck checkStyleFile(const QString &path);

// The file's reader code; 0 for a missing file, a name not ending in ".stn" (any letter
// case) or a version no reader knows. Shows the unknown-version, newer-version and damaged
// messages itself (warning icon, the program title as caption).
qint16 CheckStyleFileVersion(const QString &path);

// A sheet that was not loaded because an earlier sheet of the file has the same name, letter
// case ignored (the collection keeps the first sheet of a name).
struct DroppedSheet final
{
    QString name;      // the sheet left out
    QString keptName;  // the earlier sheet that was kept
    bool operator==(const DroppedSheet &) const = default;
};
// Tells the user which sheets were not loaded.
QString droppedSheetsMessage(const QList<DroppedSheet> &dropped);

// The sheets a style file of the given reader code holds, data references in the current
// numbering. A sheet's name, as its record gives it (the name list's entry when the record's
// is empty), is both its Name and its key. A later sheet with the name of an earlier one is
// read past and left out, and noted in `dropped`. Fails with damagedStyleMessage() for
// anything cut short, foreign or inconsistent.
Result<CDesignSheets> readStyle(const QByteArray &bytes, qint16 readerCode, QList<DroppedSheet> *dropped = nullptr);

// The 8.1 bytes of the sheets. Fails, naming the value, when a value does not fit its file
// field (a count above 32767, a byte field outside 0..255, a 16-bit field, a text of more than
// 32767 bytes), when two sheets would be stored under the same name (letter case ignored,
// characters CP932 lacks stored as "?") and when there is no sheet at all.
Result<QByteArray> writeStyle(const CDesignSheets &sheets);

// Read into gobjDesignSheets(), which changes only on success; gbStyleFromOldFormat() is
// cleared by the 8.1 reader and set by the others. Sheets left out for a repeated name are
// named in droppedSheetsMessage(), shown here (warning icon, the program title as caption).
Result<> ReadStyleFile(const QString &path, bool version81);
Result<> ReadStyleFile2002(const QString &path);
Result<> ReadStyleFile2000(const QString &path);
// The reader that CheckStyleFileVersion chooses (code 0 fails with an empty message: the
// check has shown its own or there is nothing to say).
Result<> ReadStyleFileOfVersion(const QString &path, qint16 readerCode);

// Writes gobjDesignSheets() as version 8.1. A read-only file whose attribute cannot be
// cleared gets the read-only warning shown here and a failure with an empty message. The
// written file must read back as a whole, every sheet in it, before it replaces the old one.
Result<> WriteStyleFile(const QString &path);

bool &gbStyleFromOldFormat();
QString GetCurrentStyleFile();
// What the application data keeps as its style file (CompanyInfo.Others(10)): the path, or
// an empty text when it names the default style file.
QString styleFileForData(const QString &path, const QString &defStyleFile);
// Remembers the path and stores styleFileForData(path, gtOptions.DefStyleFile) in the current
// application's CompanyInfo.Others(10); the data-changed flag is not touched.
void SetCurrentStyleFile(const QString &path);
// Whether two paths name the same file, letter case ignored.
bool sameStyleFile(const QString &a, const QString &b);

// The undo snapshot: one sheet's records, its name inside them.
Result<QByteArray> writeSheetSnapshot(const CDesignSheet &sheet);
Result<CDesignSheet> readSheetSnapshot(const QByteArray &bytes);
QString undoFilePath();  // "UndoDesignFile.und" in the per-user data folder
Result<> WriteUndoSnapshot(const QString &path, const QString &sheetName);
// Writes a snapshot taken earlier with writeSheetSnapshot.
Result<> writeUndoSnapshot(const QString &path, const QByteArray &snapshot);
// Restores the named sheet of gobjDesignSheets() from the snapshot; refuses a snapshot that
// belongs to another sheet. Nothing changes on failure.
Result<> ReadUndoSnapshot(const QString &path, const QString &sheetName);

// The style that start-up loads: the per-user copy when there is one, else the shipped one.
QString defaultStyleFilePath();
QString shippedResourceFolder();

// The file a page's background picture names: an absolute path as it is, a relative one
// below the style file's folder, a Windows path by its file name in that folder (letter case
// ignored); empty unless it is a regular file.
QString resolvePicturePath(const QString &styleFilePath, const QString &picFilePath);

// Saves through the program's one safe save (safesave.h): the bytes are forced to the disk, read
// back, compared and passed to `verify` (when given) before they replace `path`; the previous
// file stays as it was on any failure, whose text names the file and the reason.
using SavedBytesCheck = std::function<Result<>(const QByteArray &written)>;
Result<> saveFileVerified(const QString &path, const QByteArray &bytes, const SavedBytesCheck &verify = {});

} // namespace design
