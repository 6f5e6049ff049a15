#include "panelayout.h"

#include <algorithm>

namespace panelayout {

int paneMaximumWidth(int areaWidth, int minimumWidth)
{
    return std::max({kPaneMinimumWidth, minimumWidth, areaWidth - kDocumentAreaMinimumWidth});
}

PaneSpan fitPaneSpan(int left, int width, int areaWidth, int minimumWidth)
{
    PaneSpan span;
    const int minimum = std::max(kPaneMinimumWidth, minimumWidth);
    span.width = std::clamp(width, minimum, paneMaximumWidth(areaWidth, minimum));
    // The documents open right of the pane: a pane moved to the right takes their room too.
    span.left = std::clamp(left, 0, std::max(0, areaWidth - kDocumentAreaMinimumWidth - span.width));
    return span;
}

std::optional<PaneSpan> followPaneEdge(int left, int width, int oldRight, int newRight, int minimumWidth)
{
    const bool beside = left == oldRight;
    const bool covered = newRight > oldRight && left > oldRight && left < newRight;
    if (newRight == oldRight || (!beside && !covered))
        return std::nullopt;
    return PaneSpan{newRight, std::max(left + width - newRight, minimumWidth)};
}

PaneSpan keepOffPane(PaneSpan before, PaneSpan now, int roomLeft, int roomRight, int minimumWidth)
{
    const int right = now.left + now.width;
    const bool leftEdgeDragged = now.width != before.width && right == before.left + before.width;
    const int width = leftEdgeDragged ? right - roomLeft : now.width;
    return {roomLeft, std::max(std::min(width, roomRight - roomLeft), minimumWidth)};
}

int fitHintHeight(int total, int hint, const HintHeights &heights)
{
    if (hint <= heights.closed)
        return heights.closed;
    const int room = std::max(heights.closed, total - kPagesMinimumHeight);
    return std::min(std::max(hint, heights.whole), room);
}

HintDivision restoreHintDivision(int total, std::optional<int> storedPages, bool lowWindow,
                                 const HintHeights &heights)
{
    int hint = heights.closed;
    if (!lowWindow)
        hint = total - storedPages.value_or(total * 7 / 8);
    hint = fitHintHeight(total, hint, heights);
    return {total - hint, hint};
}

} // namespace panelayout
