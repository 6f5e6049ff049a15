/*
 * Moves, renames and deletes sheets in the caller's collection, with positions counted from 1.
 * Move and rename take the sheet out of a copy and add it back with its name as the key, so a
 * refused Add leaves the caller's collection as it was.
 */
#include "sheetcommands.h"

#include <sheets.h>

namespace {

QString keyOf(const design::CDesignSheets &sheets, int position)
{
    const design::CDesignSheet *sheet = sheets.Item(position);
    return sheet ? sheet->Name : QString();
}

} // namespace

int moveSheet(design::CDesignSheets &sheets, int position, bool up)
{
    const design::CDesignSheet *found = sheets.Item(position);
    if (!found)
        return 0;
    design::CDesignSheets work = sheets;
    // Copied by value because the name is still needed after the collection that `found` came from
    // has been replaced.
    const design::CDesignSheet sheet = *found;
    // Of three sheets, moving the second down gives target 3; only two remain after the removal,
    // so Add gets 0.
    const int target = std::max(1, up ? position - 1 : position + 1);
    work.Remove(position);
    // Past the end of the shortened collection the sheet goes last.
    if (!work.Add(sheet, target <= work.Count() ? target : 0, sheet.Name, sheet.Name))
        return 0;
    sheets = std::move(work);
    for (int i = 1; i <= sheets.Count(); ++i) {
        if (keyOf(sheets, i) == sheet.Name)
            return i;
    }
    return 0;
}

QString duplicateSheetNameMessage()
{
    return QStringLiteral("同じ名前のシートが既に存在します。") + QLatin1Char('\r') + QStringLiteral("別の名前を入力して下さい。");
}

Result<> renameSheet(design::CDesignSheets &sheets, int position, const QString &name)
{
    const design::CDesignSheet *found = sheets.Item(position);
    if (!found || name.isEmpty())
        return {};
    for (int i = 1; i <= sheets.Count(); ++i) {
        // Skipping the sheet's own position lets a rename change only the letter case.
        if (i != position && keyOf(sheets, i).compare(name, Qt::CaseInsensitive) == 0)
            return fail(duplicateSheetNameMessage());
    }
    design::CDesignSheets work = sheets;
    design::CDesignSheet sheet = *found;
    sheet.Name = name;
    work.Remove(position);
    if (!work.Add(sheet, position <= work.Count() ? position : 0, name, name))
        return fail(duplicateSheetNameMessage());
    sheets = std::move(work);
    return {};
}

bool deleteSheet(design::CDesignSheets &sheets, const QString &name)
{
    if (!sheets.Item(name))
        return false;
    sheets.Remove(name);
    return true;
}
