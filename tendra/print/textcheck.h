#pragma once

// Whether every bound text of a sheet prints whole and legible: the sheet is drawn on a
// measuring device as the print draws it, and each data box's text is compared with what was
// drawn. The print runs ask this before they start and warn of the fields it names.

#include "texttrace.h"

#include <QList>
#include <QString>

namespace design {
class CDesignSheet;
}

namespace print {

// The smallest letters that are still read on paper: an em of this many points, and
// narrowing to this share of the natural width.
inline constexpr double kLegibleEmPoints = 5.0;
inline constexpr double kLegibleSqueeze = 0.5;

// Collects the texts the renderer draws, under the item they belong to.
class TextCollector final : public TextTrace
{
public:
    struct Item final
    {
        TracedItem item;
        QList<TracedText> pieces;
    };

    void item(const TracedItem &item) override;
    void text(const TracedText &text) override;

    const QList<Item> &items() const { return m_items; }
    void clear() { m_items.clear(); }

private:
    QList<Item> m_items;
};

enum class FitFault {
    None,
    Lost,        // characters of the text are not drawn
    Outside,     // a piece lies, or is cut, outside the box
    Illegible,   // drawn smaller or narrower than can be read
};

// The text with line breaks, tabs and blanks removed, as the pieces of a fitted text compare
// with it; the upright long vowel of vertical writing counts as "ー".
QString comparableText(const QString &text);

// How one item's drawn pieces hold its text on a device of `dotsPerInch`.
FitFault judgeFit(const TextCollector::Item &drawn, double dotsPerInch);

// A data box whose text does not print whole and legible.
struct UnfitText final
{
    int page = 0;   // the printed page (the design page of a two-up pair)
    int index = 0;  // the data box on its design page, from 1
    int row = 0;    // the row of a list's page it prints in, from 1; 0 outside a list
    QString field;  // the name of its data reference
    FitFault fault = FitFault::None;
};

// Draws the sheet's pages with the entered data as the print does and gives the data boxes
// that do not hold their text; every box at most once. The sheet has `pageCount` design pages;
// only the printed pages (sheets of paper) `fromPage` to `toPage` are drawn, 0 for the last.
QList<UnfitText> findUnfitTexts(const design::CDesignSheet &sheet, int pageCount, int fromPage = 1, int toPage = 0);

} // namespace print
