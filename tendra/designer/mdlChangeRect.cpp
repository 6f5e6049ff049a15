/*
 * Applies a typed number to the position or size of the selected boxes, or to one end coordinate
 * of the selected lines. The public routines pass a rule, changeBoxes or changeLines, to
 * onCurrentPage, which finds the page and handles change marking and grips. A rule does all its
 * checks before its first write, so a refusal leaves the page untouched.
 */
#include "mdlChangeRect.h"
#include "designerhost.h"
#include "designerstate.h"
#include "frmDesign.h"

#include <functional>

namespace mdlChangeRect {

namespace {

// Twips kept free along the sheet edges. breaks also uses it as the least width and height, since
// it tests every value against it.
constexpr qint32 kMargin = 90;

// Every box kind in the order the checks run.
template<typename F>
void forEachSelectedBox(design::CDesignPage &page, F &&f)
{
    auto each = [&](auto &list) {
        for (auto &item : list)
            if (item.Selected)
                f(item);
    };
    each(page.Labels);
    each(page.Datas);
    each(page.Squares);
    each(page.Wakus);
    each(page.Checks);
    each(page.Pics);
    each(page.Cirs);
}

// True when the value would put the box outside the margins. On a sheet 1000 wide, Left 800 with
// width 110 ends at 910 and passes, while width 111 is refused. The 64-bit parameters keep the
// sums of 32-bit values from overflowing.
bool breaks(BoxEdge edge, qint64 value, qint64 left, qint64 top, qint64 width, qint64 height, const design::CSize &size)
{
    if (value < kMargin)
        return true;
    switch (edge) {
    case BoxEdge::Left: return value + width > size.cx - kMargin;
    case BoxEdge::Top: return value + height > size.cy - kMargin;
    case BoxEdge::Width: return left + value > size.cx - kMargin;
    case BoxEdge::Height: return top + value > size.cy - kMargin;
    }
    return true;
}

bool onCurrentPage(const std::function<bool(design::CDesignPage &, const design::CSize &)> &change)
{
    frmDesign *form = designer::designerState().gobjDesignForm;
    design::CDesignSheet *sheet = designer::findSheet(gstrCurrentSheet());
    if (!form || !sheet)
        return false;
    design::CDesignPage *page = sheet->DPages.Item(form->CurrentPage());
    if (!page)
        return false;
    // The whole page is copied so that a value equal to the present one does not mark the style
    // changed.
    const design::CDesignPage before = *page;
    if (!change(*page, sheet->SIZE))
        return false;
    if (!(*page == before))
        frmDesign::designChanged();
    // The grips are recomputed after every accepted change, even one that left the page equal.
    form->SetGrabPos();
    return true;
}

} // namespace

bool changeBoxes(design::CDesignPage &page, const design::CSize &size, BoxEdge edge, qint32 value)
{
    // One failing box refuses the change for all. With no box selected nothing is tested, and the
    // result is true.
    bool refused = false;
    forEachSelectedBox(page, [&](const auto &item) {
        refused = refused || breaks(edge, value, item.Left, item.Top, item.Width(), item.Height(), size);
    });
    if (refused)
        return false;
    forEachSelectedBox(page, [&](auto &item) {
        switch (edge) {
        // Width() is read before Left changes, so the old size is carried over: Left 100 with
        // width 200 and value 150 gives Right 350, then Left 150. Top below follows the same
        // order.
        case BoxEdge::Left: item.Right = value + item.Width(); item.Left = value; break;
        case BoxEdge::Top: item.Bottom = value + item.Height(); item.Top = value; break;
        case BoxEdge::Width: item.setWidth(value); break;
        case BoxEdge::Height: item.setHeight(value); break;
        }
    });
    return true;
}

bool changeLines(design::CDesignPage &page, const design::CSize &size, LineCoordinate coordinate, double value)
{
    const bool horizontal = coordinate == LineCoordinate::X1 || coordinate == LineCoordinate::X2;
    // The limit depends only on the value and the sheet, so one test serves all lines, and it
    // refuses a bad value even when no line is selected. Both limits are allowed: 90 to 910 on a
    // sheet 1000 wide.
    if (value < kMargin || value > (horizontal ? size.cx : size.cy) - kMargin)
        return false;
    // Only the named coordinate is written; the other end stays put, so the line's length and
    // slope can change.
    for (design::CLinePrintStyle &line : page.Lines) {
        if (!line.Selected)
            continue;
        switch (coordinate) {
        case LineCoordinate::X1: line.Pos1.X = float(value); break;
        case LineCoordinate::Y1: line.Pos1.Y = float(value); break;
        case LineCoordinate::X2: line.Pos2.X = float(value); break;
        case LineCoordinate::Y2: line.Pos2.Y = float(value); break;
        }
    }
    return true;
}

bool ChangeLeft(qint32 value)
{
    return onCurrentPage([&](auto &page, const auto &size) { return changeBoxes(page, size, BoxEdge::Left, value); });
}
bool ChangeTop(qint32 value)
{
    return onCurrentPage([&](auto &page, const auto &size) { return changeBoxes(page, size, BoxEdge::Top, value); });
}
bool ChangeWidth(qint32 value)
{
    return onCurrentPage([&](auto &page, const auto &size) { return changeBoxes(page, size, BoxEdge::Width, value); });
}
bool ChangeHeight(qint32 value)
{
    return onCurrentPage([&](auto &page, const auto &size) { return changeBoxes(page, size, BoxEdge::Height, value); });
}
// The line routines take a double because line ends are stored as float, while box edges take
// whole twips.
bool ChangeLineX1(double value)
{
    return onCurrentPage([&](auto &page, const auto &size) { return changeLines(page, size, LineCoordinate::X1, value); });
}
bool ChangeLineY1(double value)
{
    return onCurrentPage([&](auto &page, const auto &size) { return changeLines(page, size, LineCoordinate::Y1, value); });
}
bool ChangeLineX2(double value)
{
    return onCurrentPage([&](auto &page, const auto &size) { return changeLines(page, size, LineCoordinate::X2, value); });
}
bool ChangeLineY2(double value)
{
    return onCurrentPage([&](auto &page, const auto &size) { return changeLines(page, size, LineCoordinate::Y2, value); });
}

} // namespace mdlChangeRect
