/*
 * Converts between stored qualification numbers and the two-digit class codes shown in the
 * dialog's fields, using plain values without any state. classCodeOf() produces the code,
 * codeListItems() puts it into a longer item text, and normalisedClassCode() cuts it out again, so
 * the item layout and the cut positions must change together.
 */
#include "senninlogic.h"

#include "qualificationtable.h"

#include <conversion.h>

namespace sennin {

QString classCodeOf(qint32 qualificationCode)
{
    if (qualificationCode < 1)
        return QString();
    // Padding to three digits comes first: 111 gives "11", 61 becomes "061" and gives "61", and 5
    // becomes "005" and gives "05".
    return QStringLiteral("%1").arg(qualificationCode, 3, 10, QLatin1Char('0')).right(2);
}

QStringList codeListItems(const std::array<qint32, 10> &codes)
{
    QStringList items;
    for (const qint32 code : codes) {
        if (code < 1)
            continue;
        const QString name = code <= 999 ? qualifications::nameOfCode(code) : QString();
        items << QLatin1Char(' ') + classCodeOf(code) + QStringLiteral(" : ") + name;
    }
    return items;
}

QString normalisedClassCode(const QString &text)
{
    // The leading blank of an item is at index 0, so " 11 : ..." yields "11".
    if (text.size() >= 3)
        return text.mid(1, 2);
    if (text.size() == 1)
        return QLatin1Char('0') + text;
    return text;
}

int slotForClassCode(const std::array<QString, 8> &fields, const QString &code)
{
    if (code.isEmpty())
        return -1;
    // All fields are searched for the code before an empty one is chosen; otherwise a duplicate
    // behind a gap would be missed.
    for (const QString &field : fields) {
        if (field == code)
            return -1;
    }
    for (int i = 0; i < int(fields.size()); ++i) {
        if (fields[i].isEmpty())
            return i;
    }
    return -1;
}

qint32 fieldValue(const QString &text)
{
    if (!vb::IsNumeric(text))
        return 0;
    const double value = vb::Val(text);
    // Values from 32768 upwards count as 0, like negative ones.
    return value > 0 && value < 32768 ? vb::CLng(value) : 0;
}

} // namespace sennin
