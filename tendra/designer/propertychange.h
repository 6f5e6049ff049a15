#pragma once

// One edited value of the property sheet turned into changes of the design model: the text is
// converted, checked against the row's limits and written into the sheet or into every selected
// item of the shown page that has the property. No widget and no message box here: the outcome
// says what was refused and how the window must show it.

#include "itemref.h"

#include <QString>

namespace design {
class CDesignSheet;
struct CDesignPage;
struct CSize;
}

namespace propertychange {

struct Target final
{
    design::CDesignSheet *sheet = nullptr;
    design::CDesignPage *page = nullptr;  // the designer's shown page; all item writes go here
    designer::ItemRef source;             // the reference item (kind 0: the sheet)
    int kind = 0;                         // gbytSelectedKind
};

// What the designer window must do after an accepted change.
enum Effect : int {
    NoEffect = 0,
    SheetMenus = 1,   // SheetMnuSts
    Resize = 2,       // SetSize
    Grips = 4,        // SetGrabPos
    FirstPage = 8,    // CurrentPage := 1
};

struct Outcome final
{
    bool accepted = false;
    QString message;           // the refusal, shown with the warning icon
    bool errorReport = false;  // a conversion fault: errorNumber and message go to the error reporter
    qint32 errorNumber = 0;
    int effects = NoEffect;
};

// `text` may be rewritten to its stored form (a cell reference in capitals).
Outcome ChangeData(const Target &target, const QString &rowId, QString &text);

// Letters + row [+ "P" + pitch], already trimmed and in capitals; empty clears the reference.
bool IsCellReference(const QString &text);

// Paper number and orientation of the sheet; false (nothing changed) when an item of any page
// would end outside the new paper. `newSize` is the size a user paper (42) takes.
bool ChangePaperSize(design::CDesignSheet &sheet, int paperNo, const design::CSize &newSize);
bool ChangeOrientation(design::CDesignSheet &sheet, int orientation);

// Radius of the selected circles; false when one would pass the sheet's right margin.
bool SetRadius(design::CDesignSheet &sheet, design::CDesignPage &page, qint32 radius);

} // namespace propertychange
