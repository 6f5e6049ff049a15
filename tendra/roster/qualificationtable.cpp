/*
 * Answers questions about qualifications and trades from numbered resource strings, with the table
 * index as the common key. Codes and names are loaded by index, and tabs() arranges the same
 * indexes into the order the user sees. Both codesInTabOrder() and findNext() walk that
 * arrangement, so an index left out of tabs() could be neither written nor found. The only state
 * kept between calls is the search position, which the caller owns.
 */
#include "qualificationtable.h"

#include <resstrings.h>

namespace qualifications {

QString code(int index)
{
    return index >= 0 && index <= kSikakuCodeMax ? LoadResString(10200 + index) : QString();
}

QString name(int index)
{
    return index >= 0 && index <= kSikakuCodeMax ? LoadResString(10000 + index) : QString();
}

QString itemText(int index)
{
    return code(index) + QLatin1Char(' ') + name(index);
}

int indexOfCode(qint32 value)
{
    // Text that is not a number converts to 0 in the loop below, so 0 must be turned away here or
    // it could match such an entry.
    if (value <= 0)
        return -1;
    for (int i = 0; i <= kSikakuCodeMax; ++i) {
        // Compared as numbers, so the value 61 finds the code "061".
        if (code(i).toInt() == value)
            return i;
    }
    return -1;
}

QString nameOfCode(qint32 value)
{
    const int index = indexOfCode(value);
    return index < 0 ? QString() : name(index);
}

const QList<Tab> &tabs()
{
    static const QList<Tab> list = [] {
        // Both ends are included, so range(97, 97) is one entry. Together the ranges have to cover
        // 0 to 106 exactly once.
        const auto range = [](int first, int last) {
            QList<int> indexes;
            for (int i = first; i <= last; ++i)
                indexes << i;
            return indexes;
        };
        // 電気通信事業法 came later than the other laws: its one entry is the table's last.
        return QList<Tab>{
            {QStringLiteral("1建設業法"), QStringLiteral("kensetu"), range(0, 15)},
            {QStringLiteral("2建築士法"), QStringLiteral("kentiku"), range(16, 18)},
            {QStringLiteral("3技術士法"), QStringLiteral("gijutu"), range(19, 32)},
            {QStringLiteral("4電気工事士法・電気事業法"), QStringLiteral("denki"), range(33, 35)},
            {QStringLiteral("5電気通信事業法"), QStringLiteral("dentu"), range(106, 106)},
            {QStringLiteral("6消防法"), QStringLiteral("syobo"), range(36, 37)},
            {QStringLiteral("7職業能力開発促進法"), QStringLiteral("noryoku"), range(38, 96)},
            {QStringLiteral("8水道法"), QStringLiteral("suido"), range(97, 97)},
            {QStringLiteral("9その他"), QStringLiteral("sonota"), range(98, 105)},
        };
    }();
    return list;
}

QStringList codesInTabOrder(const std::array<bool, kSikakuCodeMax + 1> &marked)
{
    QStringList codes;
    // Tab order differs from index order: with 36 and 106 marked, the code of 106 comes first,
    // because tab 5 precedes tab 6.
    for (const Tab &tab : tabs()) {
        for (const int index : tab.indexes) {
            if (marked[index])
                codes << code(index);
        }
    }
    return codes;
}

std::optional<Found> findNext(const QString &text, SearchPosition &position)
{
    for (int tab = std::max(1, position.tab); tab <= kTabCount; ++tab) {
        const QList<int> &indexes = tabs().at(tab - 1).indexes;
        // The stored item applies only to the tab where the search resumes; later tabs start at
        // their first item.
        const int start = tab == position.tab ? position.item : 0;
        for (int item = std::max(0, start); item < indexes.size(); ++item) {
            if (itemText(indexes.at(item)).contains(text)) {
                // The item may now lie one past the tab's end. After a match on the last of tab
                // 2's three items the position is (2, 3), and the next call finds nothing left
                // there and goes on to tab 3.
                position = {tab, item + 1};
                return Found{tab, item};
            }
        }
    }
    // Back to the start, so that repeating the search after a miss begins again from the first
    // tab.
    position = {};
    return std::nullopt;
}

QString tradeCode(int index)
{
    return QStringLiteral("%1").arg(index + 1, 2, 10, QLatin1Char('0'));
}

QString tradeName(qint32 value)
{
    // Trade codes start at 1, so 1 loads string 2100 and 28 loads 2127.
    return value >= 1 && value <= kTradeCount ? LoadResString(2099 + value) : QString();
}

} // namespace qualifications
