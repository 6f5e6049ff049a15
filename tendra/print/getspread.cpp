// Group 23: a cell of the prefecture special-input sheet, named by a cell reference.

#include "datagroups.h"

#include <spreadcells.h>

#include <optional>

namespace {

bool isLetter(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

// A row number or page step: digits only, at least one.
std::optional<int> digitsValue(QStringView text)
{
    // Nine digits are the limit because 999999999 still fits an int, while ten digits may not.
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (const QChar c : text) {
        // isDigit also accepts the digits of other scripts, for which the subtraction below would
        // give a wrong value.
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

QString GetSpreadCellText(int page, const QString &reference)
{
    const QString ref = reference.toUpper();
    if (ref.isEmpty() || !isLetter(ref[0]))
        return QString();
    int column = 0;
    QStringView rest;
    // A second letter belongs to the column: AB is 26 + 2 = 28, and in AP3 the P is a column
    // letter, not a page step.
    if (ref.size() > 1 && isLetter(ref[1])) {
        column = (ref[0].unicode() - 64) * 26 + (ref[1].unicode() - 64);
        rest = QStringView(ref).mid(2);
    } else {
        column = ref[0].unicode() - 64;
        rest = QStringView(ref).mid(1);
    }
    int row = 0;
    const qsizetype p = rest.indexOf(QLatin1Char('P'));
    if (p >= 0) {
        const std::optional<int> first = digitsValue(rest.left(p));
        const std::optional<int> step = digitsValue(rest.mid(p + 1));
        if (!first || !step)
            return QString();
        // A5P10 starts at row 5 and moves ten rows a page, so page 3 reads row 25. The 64-bit sum
        // is needed because both numbers may have nine digits.
        const qint64 value = qint64(*first) + qint64(*step) * (page - 1);
        if (value < 1 || value > 32767)
            return QString();
        row = int(value);
    } else {
        const std::optional<int> value = digitsValue(rest);
        if (!value)
            return QString();
        row = *value;
    }
    const SpreadOptions &options = gtSpreadOptions();
    if (row < 1 || column > options.Cols || row > options.Rows)
        return QString();
    return gstrSpreadCells().text(column - 1, row - 1);
}
