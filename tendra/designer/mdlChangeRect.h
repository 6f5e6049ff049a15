#pragma once

// Numbers for the place and size of the selected items of the designer's current page. Each
// routine first checks every selected item it serves and refuses the whole change (false,
// nothing changed) when one would come nearer than 90 twips to a sheet edge; else it applies
// the value to all of them, marks the style changed and recomputes the grips.

#include <sheets.h>

namespace mdlChangeRect {

enum class BoxEdge { Left, Top, Width, Height };
enum class LineCoordinate { X1, Y1, X2, Y2 };

// The rules on a given page of a sheet of the given size; no flag or window is touched.
bool changeBoxes(design::CDesignPage &page, const design::CSize &size, BoxEdge edge, qint32 value);
bool changeLines(design::CDesignPage &page, const design::CSize &size, LineCoordinate coordinate, double value);

// On the current page of the current designer window (gobjDesignForm, gstrCurrentSheet).
bool ChangeLeft(qint32 value);
bool ChangeTop(qint32 value);
bool ChangeWidth(qint32 value);
bool ChangeHeight(qint32 value);
bool ChangeLineX1(double value);
bool ChangeLineY1(double value);
bool ChangeLineX2(double value);
bool ChangeLineY2(double value);

} // namespace mdlChangeRect
