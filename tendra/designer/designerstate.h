#pragma once

// The designer's program-wide state: the armed tool, the reference item and its kind, the
// designer clipboard, the radius of the circle being drawn, the table tool's wait, the move
// toolbar's presence and the designer window last activated.

#include "itemref.h"

#include <QList>
#include <QPointer>

class frmDesign;

namespace designer {

struct DesignerState final
{
    int gintToolKind = 0;          // 0 select, 1 label ... 8 circle
    ItemRef gobjSelectedItem;      // on the current page of gobjDesignForm
    quint8 gbytSelectedKind = 0;   // kind of gobjSelectedItem, 0 for the sheet
    // The clipboard holds copies made when the items were copied, so that later edits or the
    // deletion of the originals do not change what a paste brings.
    QList<AnyItem> gcolClipboard;
    TwipRect gtClipboardRect;
    qint32 glngNewCircleRadius = 0;
    bool gbTableToolActive = false;
    bool gbMoveBarShown = false;
    QPointer<frmDesign> gobjDesignForm;
};

DesignerState &designerState();

} // namespace designer
