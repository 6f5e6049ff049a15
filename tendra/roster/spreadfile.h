#pragma once

// The special-input sheet's file (".spr"; the working file "editsp.fxn" has the same layout).
// A plain UTF-8 text, one record a line, fields separated by one space:
//
//   TendraSpreadSheet 1            first line: the mark and the layout version
//   size ROWS COLS ENTERMOVE       1-32767, 1-256, 0 right / 1 down
//   width COLUMN TWIPS             a column width other than the default (columns from 0)
//   height ROW TWIPS               a row height other than the default (rows from 0)
//   color COLUMN FIRSTROW LASTROW RRGGBB
//                                  background of a run of cells in one column
//   cell COLUMN ROW TEXT           a filled cell; in TEXT "\\" is a backslash, "\n" LF,
//                                  "\r" CR and "\t" TAB
//   end CELLS RUNS                 last line: the counts of cell and color lines
//
// Records come in this order (size first, end last); a reader takes nothing from a file that
// breaks any rule, so a damaged or cut file changes nothing. Files of the grid control the
// sheet was once kept in (".tpn" and their ".spr") are binary and are refused by name.

#include "spreadcells.h"

#include <result.h>

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QRgb>
#include <QString>

struct SpreadColorRun final
{
    qint32 column = 0;
    qint32 firstRow = 0;
    qint32 lastRow = 0;
    QRgb color = 0;
    bool operator==(const SpreadColorRun &) const = default;
};

struct SpreadSheetFile final
{
    SpreadOptions options;
    SpreadCellMatrix cells;
    QMap<qint32, qint32> columnWidths;  // column -> twips
    QMap<qint32, qint32> rowHeights;    // row -> twips
    QList<SpreadColorRun> colors;
    bool operator==(const SpreadSheetFile &) const = default;
};

inline constexpr int kSpreadFileVersion = 1;

QByteArray spreadFileBytes(const SpreadSheetFile &sheet);
// `name` is the file's name for the messages.
Result<SpreadSheetFile> parseSpreadFile(const QByteArray &bytes, const QString &name);

Result<SpreadSheetFile> readSpreadFile(const QString &path);
// Writes beside the target and renames only after the written file was read back whole.
Result<> writeSpreadFile(const QString &path, const SpreadSheetFile &sheet);

// Saving the open sheet to a file of the user's: the working file is read (it must be a
// whole sheet), written to the target as above and, when the target was named ".tpn", to the
// same name with ".spr"; the ".tpn" is removed only after the ".spr" was verified. Returns the
// path written.
Result<QString> copySpreadFile(const QString &workFile, const QString &target);
