/*
 * Rules for a list of offices edited as a grid: how a cell's text is cut, which field it belongs
 * to and how rows come and go. columnBytes is the one table of limits and cellValue applies it;
 * officeField then gives the place to store the result. The row commands change the list and its
 * count together, and captions and hints come from string resources.
 */
#include "officerules.h"

#include <officerecords.h>
#include <resstrings.h>
#include <spreadgrid.h>

#include <algorithm>

namespace office {

namespace {

bool isNumber(const QString &text)
{
    if (text.isEmpty())
        return false;
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

int columnBytes(int column)
{
    switch (column) {
    case 1: return 3;
    case 2: return 60;   // 30 full-width characters
    case 3: return 5;
    case 4: return 3;
    case 5: return 4;
    case 6: return 64;   // 32 full-width characters
    case 7:
    case 8: return 14;
    case 9: return 24;   // 12 full-width characters
    case 10:
    case 11:
    case 12: return 240;
    default: return 0;
    }
}

QString cellValue(int column, const QString &text)
{
    switch (column) {
    case 1:
        // A number with any other character in it is dropped whole: "12a" gives an empty cell,
        // "1234" gives "123".
        return isNumber(text) ? text.left(3) : QString();
    case 3:
    case 4:
    case 5:
        return isNumber(text) ? text.left(columnBytes(column)) : text;
    default:
        return widgets::limitBytes(text, columnBytes(column));
    }
}

// Points into the office itself, so it must not be kept across a row command, which may move the
// offices in memory.
QString *officeField(Office &office, int column)
{
    switch (column) {
    case 1: return &office.No;
    case 2: return &office.Name;
    case 3: return &office.CityCode;
    case 4: return &office.Zip.Upper;
    case 5: return &office.Zip.Lower;
    case 6: return &office.Address[0];
    case 7: return &office.PhoneFax[0];
    case 8: return &office.PhoneFax[1];
    case 9: return &office.RepName;
    case 10:
    case 11:
    case 12: return &office.Others[column - 10];
    default: return nullptr;
    }
}

int addOffices(OfficeList &list, QList<Office> &offices, int count)
{
    // The list must hold at most 99 offices on entry, as the clamp needs an upper bound of 0 or
    // more. With 97 offices and count 5, two are added.
    const int added = std::clamp(count, 0, kMaxOffices - int(offices.size()));
    for (int i = 0; i < added; ++i)
        offices.append(Office());
    list.Count = qint16(offices.size());
    return added;
}

int insertOffices(OfficeList &list, QList<Office> &offices, int first, int count)
{
    first = std::clamp(first, 0, int(offices.size()));
    const int added = std::clamp(count, 0, kMaxOffices - int(offices.size()));
    offices.insert(first, added, Office());
    list.Count = qint16(offices.size());
    return added;
}

int deleteOffices(OfficeList &list, QList<Office> &offices, int first, int count)
{
    first = std::clamp(first, 0, int(offices.size()));
    const int removed = std::clamp(count, 0, int(offices.size()) - first);
    offices.remove(first, removed);
    // The replacement row is not counted in the result: deleting the single office returns 1 and
    // Count stays 1.
    if (offices.isEmpty())
        offices.append(Office());
    list.Count = qint16(offices.size());
    return removed;
}

QString deleteQuestion(int first, int last)
{
    const QString tail = QStringLiteral("行目を削除します。よろしいですか？");
    if (first == last)
        return QString::number(first) + tail;
    return QString::number(first) + QStringLiteral("行目から") + QString::number(last) + tail;
}

QString tradeInitial(int trade)
{
    const QString name = LoadResString(2100 + trade);
    switch (trade) {
    case 11:
    case 20:
    case 22:
    case 24:
        return name.mid(1, 1);
    case 21:
    case 23:
        return name.mid(2, 1);
    case 13:
        return name.left(2);
    default:
        return name.left(1);
    }
}

QString hint(int page, int row, int column)
{
    int h = 0;
    // Column 3 gives string 472, and columns 10 to 12 share 479. In the trade grid a row or column
    // below 4 gives 470; other cells give 483 on even rows and 484 on odd ones.
    if (page == 0)
        h = column >= 11 ? 9 : std::max(0, column - 1);
    else if (column >= 4 && row >= 4)
        h = row % 2 == 0 ? 13 : 14;
    return LoadResString(470 + h);
}

} // namespace office
