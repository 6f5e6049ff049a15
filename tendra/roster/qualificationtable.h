#pragma once

// The fixed tables of the code pickers: 107 qualifications (code in string 10200 + index,
// name in string 10000 + index) spread over nine tabs, and the 28 trades (name in string
// 2100 + index, code index + 1).

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace qualifications {

inline constexpr int kSikakuCodeMax = 106;
inline constexpr int kTabCount = 9;
inline constexpr int kTradeCount = 28;

QString code(int index);      // "111", "061"; empty outside 0 ... 106
QString name(int index);
QString itemText(int index);  // code, one blank, name
// The name of a qualification code by its numeric value; empty when no entry has it.
QString nameOfCode(qint32 code);
// The table index of a code by numeric value, or -1.
int indexOfCode(qint32 code);

struct Tab final
{
    QString caption;
    QString key;
    QList<int> indexes;  // in list order
};
const QList<Tab> &tabs();  // tab 1 is element 0

// The marked entries' codes in tab order (tab 1 to 9, each tab in list order): the order in
// which the roster's picker writes them into the ten slots.
QStringList codesInTabOrder(const std::array<bool, kSikakuCodeMax + 1> &marked);

// Find next: scans from `tab` (1-9) at `item` onwards for an item text that contains `text`
// exactly; on a match returns it and moves the position past it, else resets the position to
// the start (1, 0) and returns nothing.
struct SearchPosition final
{
    int tab = 1;
    int item = 0;
};
struct Found final
{
    int tab;
    int item;
};
std::optional<Found> findNext(const QString &text, SearchPosition &position);

QString tradeCode(int index);  // "01" ... "28"
QString tradeName(qint32 code);  // code 1 ... 28; empty otherwise

} // namespace qualifications
