#pragma once

// The special-input sheet's program-wide state beside the matrix, and the rules of its row and
// column commands, file names and import backups. No widgets: the sheet window and its dialogs
// call these.

#include "spreadcells.h"

#include <result.h>

#include <QString>

#include <optional>

namespace basSpread {

// Full path of the open sheet's file; empty for a new sheet.
QString &gstrSpreadFileName();

// The size of new sheets from the settings ("SpreadRows", "SpreadCols", "SprEntMove" of
// "Options"), and an empty matrix of that size.
void InitSpreadData();
void SaveSpreadFormat(const SpreadOptions &options);

// The rows or columns a command works on: `first` from 0, `count` at least 1.
struct Range final
{
    qint32 first = 0;
    qint32 count = 0;
    bool operator==(const Range &) const = default;
};

// Inserting at `first` or adding at the end: how many still fit under `limit`, 0 at the limit.
qint32 fittingCount(qint32 current, qint32 limit, qint32 wanted);

// Insert, add and delete of rows or columns on the size record and the matrix; each returns
// what it did (count 0: nothing, the limit was reached).
Range insertRows(SpreadOptions &options, SpreadCellMatrix &cells, Range range);
Range addRows(SpreadOptions &options, SpreadCellMatrix &cells, qint32 count);
Range insertColumns(SpreadOptions &options, SpreadCellMatrix &cells, Range range);
Range addColumns(SpreadOptions &options, SpreadCellMatrix &cells, qint32 count);

// What a delete removes: nothing when one row (column) is left; never the last one.
std::optional<Range> deletionRange(qint32 current, Range range);
void deleteRows(SpreadOptions &options, SpreadCellMatrix &cells, Range range);
void deleteColumns(SpreadOptions &options, SpreadCellMatrix &cells, Range range);
// The question before a delete, with the numbers as the grid counts them (from 1).
QString deleteQuestion(bool rows, Range range);

// The format dialog's apply step on the size: the matrix keeps the cells that still fit.
void applyFormat(SpreadOptions &options, SpreadCellMatrix &cells, qint32 rows, qint32 cols, qint32 enterMove);

// A file name typed in the save dialog or the import's new-name prompt: the first of
// * ? ; : / \ | < > is refused with its message; ".spr" is added when missing.
Result<QString> checkSheetFileName(const QString &name);

// Whether a path may be opened as a sheet (".spr" or the older ".tpn"); else the message.
Result<> checkOpenPath(const QString &path);

// The free backup name for `fileName` in `folder` (ending in "/"): base + ".bak", then
// ".bak1" to ".bak100"; empty when all are taken.
QString backupName(const QString &folder, const QString &fileName);

} // namespace basSpread
