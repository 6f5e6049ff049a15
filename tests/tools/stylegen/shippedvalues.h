#pragma once

// Applications to print the shipped style with: one as a clerk fills it in, and one with every
// field the sheets print at the longest value its entry window takes.

#include <applicationstate.h>

#include <QString>

namespace shippedvalues {

// n full-width characters of ordinary words, from the `from`th character of the words on.
QString wide(int n, int from = 0);
// n digits.
QString digits(int n);

// Typical values: 45 staff, 20 offices, three works pages (the first with a few amounts), 13
// receivers, a venture of three members; what is left empty prints nothing.
ApplicationState typicalApplication();

// Every field a sheet of the shipped style prints, filled through the rules of its entry
// window with the longest text the window takes (its limit in CP932 bytes or characters,
// full-width characters where it takes them, the largest number a number cell takes). Where
// a window sets no limit (a drop-down that takes free text, a grid column without one) the
// limit of the same kind of field elsewhere stands in; see the comments.
ApplicationState longestApplication();

// Variants of the longest application for what one application cannot show at once: the
// sixth member column of the joint-venture survey used as its total, and the permit-date
// pages with a long list of special licences and a second licence date.
ApplicationState longestWithJointVentureTotal();
ApplicationState longestWithSpecialLicences();

// The special-input sheet, which lives outside the application: columns A to F of rows 1 to
// 3 with `text` (the captions and the first rows of both sheets that print it), the rest
// emptied.
void fillSpreadCells(const QString &text);

// The spread sheet's cells emptied again when the scope ends.
class SpreadCellsScope final
{
public:
    SpreadCellsScope();
    ~SpreadCellsScope();
    SpreadCellsScope(const SpreadCellsScope &) = delete;
    SpreadCellsScope &operator=(const SpreadCellsScope &) = delete;
};

// The longest text a special-input cell takes.
QString longestSpreadText();

} // namespace shippedvalues
