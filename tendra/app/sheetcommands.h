#pragma once

// The sheet commands of the navigation pane on the sheet collection, without a widget. Each
// works on a copy of the collection and puts it in place only when every step succeeded, so
// that no sheet is ever lost between taking it out and inserting it again.

#include <result.h>

#include <QString>

namespace design {
class CDesignSheets;
}

// The name of the current sheet, which print, preview and the designer act on; it lives with
// the sheet collection (sheets.h) so that printing can read it.
QString &gstrCurrentSheet();

// Moves the sheet at `position` (from 1) one place up or down; the first sheet stays first on
// up and the last stays last on down. The sheet's new position, or 0 for no such sheet.
int moveSheet(design::CDesignSheets &sheets, int position, bool up);

// Renames the sheet at `position` to `name` in place. Refuses a name that another sheet
// already has, also when it differs only in letter case, since the collection's keys ignore
// case: the message is the two-line one the pane shows. An empty name changes nothing.
Result<> renameSheet(design::CDesignSheets &sheets, int position, const QString &name);
QString duplicateSheetNameMessage();

// Removes the named sheet; false when there is none.
bool deleteSheet(design::CDesignSheets &sheets, const QString &name);
