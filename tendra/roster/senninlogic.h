#pragma once

// The rules of the dedicated-engineer dialog that need no window: the items of its eight
// qualification-class drop-downs and how a typed class code is tidied.

#include <QString>
#include <QStringList>

#include <array>

namespace sennin {

// One item per qualification code of the person (1 or more), in order: a blank, the code's
// last two digits, " : " and its name (" 11 : 一級建設機械施工技士").
QStringList codeListItems(const std::array<qint32, 10> &codes);

// What a drop-down keeps when the focus leaves it: the code of a picked item (characters
// 2 and 3 of a text of 3 or more), a single digit with a leading zero, else the text.
QString normalisedClassCode(const QString &text);

// The class code a double-click on a qualification row offers: the code's last two digits.
QString classCodeOf(qint32 qualificationCode);

// Where a double-clicked class code goes among the eight fields: the first empty one, or -1
// when the code is there already or every field is filled.
int slotForClassCode(const std::array<QString, 8> &fields, const QString &code);

// A stored number of a field ("" and non-numbers are 0).
qint32 fieldValue(const QString &text);

} // namespace sennin
