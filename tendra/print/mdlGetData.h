#pragma once

// The data binding: an item of a sheet design holds a data reference (data group shNo, data
// number DtNo, list row StartRow and rows per page PageRows, or a cell reference), and these
// routines turn it into the text a data box or digit-box grid prints, or into the condition a
// check item prints Text1 or Text2 for. They read the application records, the program
// options, the agent record, the staff roster and the special-input sheet as they are at the
// call; nothing is cached but the permit-date pages (permitdates.h).
//
// Nothing here ever fails: a data reference that names nothing, a row beyond a list or a
// damaged value prints the empty text (or a condition that does not hold).

#include <QString>

namespace mdlGetData {

// Caller kind 2 is a data box; any other value a digit-box grid (the renderer passes 4, the
// designer's property sheet the selected item's kind). The sheet type is accepted and unused.
// The renderer passes the sheet's MainShNo for data boxes and 1 for digit-box grids.
inline constexpr int kCallerDataBox = 2;
inline constexpr int kCallerDigitGrid = 4;

QString GetPrintData(int sheetType, int callerKind, int shNo, int DtNo, const QString &CellPosText, int StartRow,
                     int PageRows, bool ZeroMode, int page, int MainShNo) noexcept;

// 255 when the condition holds, 0 when it does not.
quint8 GetCheckData(int shNo, int DtNo, int StartRow, int PageRows, int page, int MainShNo) noexcept;

} // namespace mdlGetData

// True when design page 1 of the sheet named gstrCurrentSheet() holds a data box of group 0
// numbered 12 or 19 (the receiver's organisation or addressee): such a sheet prints once per
// marked submission target.
bool SheetHasReceiverField() noexcept;

// Makes the page renderer (printsheet.h) ask this binding for its data boxes, digit-box grids
// and check items, and rebuild the permit-date pages before every page. The shell calls it
// once at start-up; tests that render with data call it too.
void InstallDataBinding();
