#pragma once

// The position titles (役職名) offered wherever a person's position is entered. The list is not
// part of the data file: it lives for the whole run, is read from "syoku.mst" at start-up and
// written back at exit.
//
// "syoku.mst" is CP932 text, every line ended by CR LF: the count as a printed number
// (" 15 "), then one title per line as stored, without quoting.

#include <result.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

// The program-wide list, in the order the user arranged it; entries may be empty.
struct PositionTitles final
{
    QStringList gstrPositionTitles;
    qint32 glngPositionTitleCount() const { return qint32(gstrPositionTitles.size()); }
};
PositionTitles &positionTitles();

namespace mdlMaster {

inline constexpr int kMaxFileTitles = 32767;

// The 15 built-in titles (strings 150 to 164) and the 16 of the dialog's reset.
QStringList defaultTitles();
QStringList resetTitles();

// The file's bytes for a list, and the list of a file's bytes. A file shorter than its
// count or with a count above kMaxFileTitles is refused with the message to report; a count
// of 0, a negative one or a first line without a number gives an empty list.
QByteArray syokuMasterBytes(const QStringList &titles);
Result<QStringList> parseSyokuMaster(const QByteArray &bytes);

// Where the list is written (the per-user data folder) and where it is read from: the
// user's own file, else the copy shipped with the program; empty when there is neither.
QString syokuMasterWritePath();
QString syokuMasterReadPath();

// True when the file was read into the list; false, with the list untouched, when there is
// no file or it could not be read (that failure is reported to the user first).
bool LoadSyokuMaster();
void SetDefaultSyokuMaster();
// Writes through a temporary file, so that a failed save keeps the previous file; the
// failure is reported and returned.
bool SaveSyokuMaster();

// The non-empty titles joined by TAB: the drop-down list of the roster's grid cells.
QString GetSyokuMasterList();

} // namespace mdlMaster
