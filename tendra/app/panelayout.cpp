/*
 * Computes places and sizes for the navigation pane, the windows beside it and the hint pane.
 * Nothing is kept between calls: callers pass in the current measures in pixels and apply the
 * result themselves. Where limits conflict, the one applied last wins, so the order of the min and
 * max calls is part of the rules. For the hint, storedHintHeight supplies the height that
 * restoreHintDivision then fits through fitHintHeight.
 */
#include "panelayout.h"

#include <algorithm>

namespace panelayout {

int paneMaximumWidth(int areaWidth, int minimumWidth)
{
    // An area of 1024 leaves 1024 - 600 = 424; one of 700 would leave 100, so the minimum of 166
    // holds.
    return std::max({kPaneMinimumWidth, minimumWidth, areaWidth - kDocumentAreaMinimumWidth});
}

PaneSpan fitPaneSpan(int left, int width, int areaWidth, int minimumWidth)
{
    PaneSpan span;
    const int minimum = std::max(kPaneMinimumWidth, minimumWidth);
    // The maximum is never below the minimum passed to it, which std::clamp requires. The width
    // must be settled before the left edge, whose limit depends on it.
    span.width = std::clamp(width, minimum, paneMaximumWidth(areaWidth, minimum));
    // The documents open right of the pane: a pane moved to the right takes their room too.
    span.left = std::clamp(left, 0, std::max(0, areaWidth - kDocumentAreaMinimumWidth - span.width));
    return span;
}

std::optional<PaneSpan> followPaneEdge(int left, int width, int oldRight, int newRight, int minimumWidth)
{
    const bool beside = left == oldRight;
    // Both comparisons are strict: a window already standing on the new edge is not covered and
    // stays.
    const bool covered = newRight > oldRight && left > oldRight && left < newRight;
    if (newRight == oldRight || (!beside && !covered))
        return std::nullopt;
    // The right edge is kept: with the edge moving from 300 to 350, a window at 300 of width 400
    // goes to 350 with width 350, unless the minimum is larger.
    return PaneSpan{newRight, std::max(left + width - newRight, minimumWidth)};
}

PaneSpan keepOffPane(PaneSpan before, PaneSpan now, int roomLeft, int roomRight, int minimumWidth)
{
    const int right = now.left + now.width;
    // A changed width with an unchanged right edge tells a drag of the left edge from a move. With
    // the room starting at 300 and a window at 350 of width 350, dragging to 250 of width 450
    // gives 300 and 400; moving to 250 gives 300 and 350.
    const bool leftEdgeDragged = now.width != before.width && right == before.left + before.width;
    const int width = leftEdgeDragged ? right - roomLeft : now.width;
    return {roomLeft, std::max(std::min(width, roomRight - roomLeft), minimumWidth)};
}

namespace {

QRect fitInRoom(QRect place, const QSize &minimum, const QRect &room)
{
    place.setSize(place.size().expandedTo(minimum));
    // QRect::right() is left + width - 1, hence the 1 added. The outer max comes last, so a window
    // larger than the room keeps its left and top edges inside.
    place.moveLeft(std::max(room.left(), std::min(place.left(), room.right() + 1 - place.width())));
    place.moveTop(std::max(room.top(), std::min(place.top(), room.bottom() + 1 - place.height())));
    return place;
}

} // namespace

std::vector<QRect> arrangeWindows(Arrangement how, const QRect &room, const std::vector<QSize> &minimumSizes,
                                  int step)
{
    const int count = int(minimumSizes.size());
    std::vector<QRect> places;
    if (count == 0 || room.isEmpty())
        return places;
    step = std::max(step, 1);
    // In a room of 1000 x 600 with step 30, half the height holds 10 steps. Four windows use 4 and
    // become 910 x 510; with twelve, the eleventh starts again at the top. The count is at least 1
    // here, so the bounds are valid.
    const int steps = std::clamp(std::min(room.width(), room.height()) / 2 / step, 1, count);
    const QSize cascaded(room.width() - (steps - 1) * step, room.height() - (steps - 1) * step);
    for (int i = 0; i < count; ++i) {
        QRect place;
        switch (how) {
        case Arrangement::SideBySide:
            place = QRect(room.left() + i * (room.width() / count), room.top(), room.width() / count, room.height());
            break;
        case Arrangement::OneAboveTheOther:
            place = QRect(room.left(), room.top() + i * (room.height() / count), room.width(), room.height() / count);
            break;
        case Arrangement::Cascade:
            place = QRect(room.topLeft() + QPoint(i % steps, i % steps) * step, cascaded);
            break;
        }
        places.push_back(fitInRoom(place, minimumSizes[std::size_t(i)], room));
    }
    return places;
}

int fitHintHeight(int total, int hint, const HintHeights &heights)
{
    if (hint <= heights.closed)
        return heights.closed;
    // Of a total of 500 the pages keep 400, so an open hint gets at most 100 even if its whole
    // text needs 120.
    const int room = std::max(heights.closed, total - kPagesMinimumHeight);
    return std::min(std::max(hint, heights.whole), room);
}

HintDivision restoreHintDivision(int total, std::optional<int> storedHint, bool lowWindow,
                                 const HintHeights &heights)
{
    int hint = heights.closed;
    // A stored height is ignored on a low window. With nothing stored, a total of 500 gives the
    // pages 437 and the hint 63, before fitting.
    if (!lowWindow)
        hint = storedHint.value_or(total - total * 7 / 8);
    hint = fitHintHeight(total, hint, heights);
    return {total - hint, hint};
}

std::optional<int> storedHintHeight(std::optional<int> storedPages, std::optional<int> storedFrame,
                                    int frameOverSplitter, int total)
{
    if (!storedPages)
        return std::nullopt;
    // A stored frame of 640 with 40 beyond the panes means a splitter of 600; stored pages of 480
    // then leave a hint of 120.
    const int splitter = storedFrame ? *storedFrame - frameOverSplitter : total;
    return splitter - *storedPages;
}

} // namespace panelayout
