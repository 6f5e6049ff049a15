#pragma once

// What the property sheet shows: the rows of each selection kind, the value text of each row
// for the sheet or the reference item, the list each row's editor offers, the colour index
// mapping and the captions of the data-reference numbers. No widget here.

#include "itemref.h"

#include <QString>
#include <QStringList>

namespace design {
class CDesignSheet;
struct CDesignPage;
}

namespace propertyrows {

struct Row final
{
    QString id;       // "ID" + four digits
    QString caption;
};

// Window caption of a kind (string 3000 + kind); empty outside 0 ... 8.
QString windowCaption(int kind);
// The rows of a kind in display order; none outside 0 ... 8.
QList<Row> rowsOfKind(int kind);

// The eight colours (Windows colour values, red in the low byte); any other colour is index 0.
qint32 IndexToColor(int index);
int ColorToIndex(qint32 color);

// i + " - " + string (base + i) for i from 0 to count - 1.
QStringList BuildCodeList(int base, int count);
// "n - caption"; absolute number where asked.
QString codeText(int base, qint32 value, bool absolute = false);

// Data groups 0 ... 23 and check groups 0 ... 16 as list entries.
QStringList BuildGroupList(bool checkGroups);
// The numbers of a data group (or check group) as list entries; group 23 and unknown groups
// have none. Captions the user names come from the entered data.
QStringList BuildDataNumberList(int group, bool checkGroups);
// The caption of one number (empty when the group has no such number).
QString dataNumberCaption(int group, int number, bool checkGroups);

// Where the rows read and write.
struct Source final
{
    const design::CDesignSheet *sheet = nullptr;
    const design::CDesignPage *page = nullptr;
    designer::ItemRef item;  // kind 0: the sheet
    int kind = 0;
    qint32 pageCount = 1;    // "ID0007"
    QString dataContent;     // "ID0203"
};

// The text a row shows ("" when the source lacks the member).
QString valueText(const Source &source, const QString &rowId);

enum class EditorKind { Text, List, EditableList, ReadOnly, Button };
struct Editor final
{
    EditorKind kind = EditorKind::Text;
    QStringList entries;
};
// The editor a row gets; the data-number rows list the group the source holds now.
Editor editorFor(const Source &source, const QString &rowId, const QStringList &fontNames);

// Twips as centimetres with three decimals.
QString centimetres(double twips);

} // namespace propertyrows
