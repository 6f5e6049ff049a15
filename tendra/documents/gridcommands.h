#pragma once

// The clipboard commands of a grid window: inside a cell being edited they act on the selected
// text of the editor, else on the selected block through the grid's own block clipboard.
// Each returns 0 when done and -1 without a grid (the active control is something else).

#include <initializer_list>

class QWidget;

namespace widgets {
class SpreadGrid;
}

namespace documents {

long gridCut(widgets::SpreadGrid *grid);
long gridCopy(widgets::SpreadGrid *grid);
long gridPaste(widgets::SpreadGrid *grid);
// Empties the selected block and leaves the clipboard as it was.
long gridDelete(widgets::SpreadGrid *grid);

// The grid among `grids` that has the focus (or holds the focused cell editor), else nullptr.
widgets::SpreadGrid *focusedGrid(std::initializer_list<widgets::SpreadGrid *> grids);

} // namespace documents
