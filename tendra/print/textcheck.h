#pragma once

// Whether every bound text of a sheet prints whole, legible and clear of the rules: the
// sheet's values are laid out by the renderer as the print lays them out, on a page that
// paints nothing, and each data box's text is compared with what was laid out and with the
// rules of the page. The print runs ask this before they start and list the boxes it names.

#include "texttrace.h"
#include "textwrap.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace design {
class CDesignSheet;
struct CDesignPage;
}

namespace print {

// The smallest letters that are still read on paper: an em of this many points, and
// narrowing to this share of the natural width.
inline constexpr double kLegibleEmPoints = 5.0;
inline constexpr double kLegibleSqueeze = 0.5;

// A straight rule of a page in device pixels and its pen width.
struct TracedRule final
{
    QLineF line;
    double width = 1;
};

// Collects the texts the renderer draws, under the item they belong to, and the rules.
class TextCollector final : public TextTrace
{
public:
    struct Item final
    {
        TracedItem item;
        QList<TracedText> pieces;
        bool partedName = false;
    };

    void item(const TracedItem &item) override;
    void text(const TracedText &text) override;
    void rule(const QLineF &line, double width) override;
    void partedName() override;

    const QList<Item> &items() const { return m_items; }
    const QList<TracedRule> &rules() const { return m_rules; }
    void clear()
    {
        m_items.clear();
        m_rules.clear();
    }

private:
    QList<Item> m_items;
    QList<TracedRule> m_rules;
};

enum class FitFault {
    None,
    Lost,        // characters of the text are not drawn
    Outside,     // a piece lies, or is cut, outside the box
    Illegible,   // drawn smaller or narrower than can be read
    OnRule,      // a character runs under a rule or touches it
    PartedName,  // wrapped inside a name or a number, which no layout in the box's lines keeps whole
};

// The text with line breaks, tabs and blanks removed, as the pieces of a fitted text compare
// with it; the upright long vowel of vertical writing counts as "ー".
QString comparableText(const QString &text);

// How one item's drawn pieces hold its text on a device of `dotsPerInch`; with the page's
// rules, whether its characters keep clear of them too.
FitFault judgeFit(const TextCollector::Item &drawn, double dotsPerInch);
FitFault judgeFit(const TextCollector::Item &drawn, const QList<TracedRule> &rules, double dotsPerInch);

// The ink of each character of a drawn piece: its outline's bounds where it was drawn.
QList<QRectF> characterInk(const TracedText &piece, double dotsPerInch);

// A data box whose text does not print whole, legible and clear of the rules.
struct UnfitText final
{
    int page = 0;   // the printed page (the design page of a two-up pair)
    int index = 0;  // the data box on its design page, from 1
    int row = 0;    // its row in a list or in a column of like boxes, from 1; 0 for a box alone
    QString field;  // what the form calls it: its caption, else the name of its data reference
    FitFault fault = FitFault::None;
};

// Where the form itself puts a data box of the page (`index` from 1), in its words. A box in a
// table: the table's own caption over its frame, the captions of the cell over its column and
// the caption beside it in its table's row ("子会社　許可番号"), a number beside it being its
// row; a box that stands as a blank in a line of text: that line up to its clause's comma or
// stop ("令和＿・＿年度において"). Brackets that pair within a caption stay, a note's mark or
// an item's number in front of it does not. A box that none of these name is named by the
// caption right over it or its line ("取得年月日　＿＿年□月＿日"), the caption its row starts with
// and its line ("郵便番号　＿－□", "本社（店）住所"), its line alone ("□殿"), or, under the top box
// of its column, by that box and its row ("所在地", 2). A caption that leads into a value a
// second time in one line ("（国名：") names it as it names the first. Empty when nothing on the
// form names the box. For a box in a list, its row in the list; for one in a column of like
// boxes that nothing in its row names, its row in that column.
struct FormPlace final
{
    QString caption;
    int row = 0;
};
FormPlace formPlace(const design::CDesignPage &page, int index);
// What the fit check calls a data box: its place's caption; else, for a cell of the special-
// input sheet, that sheet and the column as its window heads it ("都道府県特殊入力　A列");
// else the name of its data reference.
QString boxName(const design::CDesignPage &page, int index);
// The data boxes of a design page as the fit list names them on the printed page
// `printedPage`, in the order of the page's boxes: each its name and its row, a cell of the
// special-input sheet that its place does not name by the row of the sheet it prints there
// (A2P30 prints row 32 on page 2). Boxes that the words of the form leave alike (the boxes of
// one cell: 生年月日's era, year, month and day) are told apart by their place among them:
// "（左から2番目）" in a row, "（上から2番目）" in a column, else "（2番目）" in reading
// order. No two entries of a page are the same.
struct FitListEntry final
{
    QString field;
    int row = 0;
};
QList<FitListEntry> fitListEntries(const design::CDesignPage &page, int printedPage);

// Told after each printed page the check went through, with the number of pages it has in
// all; false stops the check.
using FitProgress = std::function<bool(int done, int total)>;

// The number of printed pages (sheets of paper) the check goes through for the range.
int checkedPageCount(const design::CDesignSheet &sheet, int pageCount, int fromPage = 1, int toPage = 0);

// The resolution the check lays pages out at when it is not told the output's: the PDF's.
inline constexpr int kFitCheckDpi = 1200;

// Lays out the sheet's pages with the entered data as the print does at `dotsPerInch` and
// gives the data boxes that do not hold their text; every box at most once. The sheet has
// `pageCount` design pages; only the printed pages (sheets of paper) `fromPage` to `toPage`
// are gone through, 0 for the last. Checked at the output's own resolution, the check's
// layout is the print's to the pixel, and within a TextMetricsScope the print measures
// nothing the check measured.
QList<UnfitText> findUnfitTexts(const design::CDesignSheet &sheet, int pageCount, int fromPage = 1, int toPage = 0,
                                const FitProgress &progress = {}, int dotsPerInch = kFitCheckDpi);

// The boxes of the sheets of a run as the clerk is shown them: by sheet, then by printed page,
// one line per field with the rows of a list that fail alike named together
// ("番号　1～3行目（罫線にかかります）").
struct UnfitSheet final
{
    QString sheet;
    QList<UnfitText> boxes;
};
struct UnfitPageReport final
{
    int page = 0;
    QStringList entries;
};
struct UnfitSheetReport final
{
    QString sheet;
    QList<UnfitPageReport> pages;
};
QList<UnfitSheetReport> reportUnfitTexts(const QList<UnfitSheet> &sheets);

} // namespace print
