#pragma once

// Where the navigation pane may stand in the main window's area and how its hint pane is
// divided from the pages. Plain arithmetic in pixels, so that the rules hold whatever the
// window system does with the pane's frame.

#include <QRect>
#include <QSize>

#include <optional>
#include <vector>

namespace panelayout {

constexpr int kTwipsPerPixel = 15;
// The pane springs back to 2500 twips wide and 7500 twips high (lower only in an area lower
// than that, which it fills: its buttons are never cut off below the area's edge).
constexpr int kPaneMinimumWidth = 2500 / kTwipsPerPixel;
constexpr int kPaneMinimumHeight = 7500 / kTwipsPerPixel;
// The room right of the pane that the document and designer windows keep, whatever width
// is stored or dragged: on the smallest screen (1024 pixels) the pane may still grow to
// about 420 pixels, well beyond its first 4545 twips.
constexpr int kDocumentAreaMinimumWidth = 9000 / kTwipsPerPixel;
// The upper pane of the splitter keeps 6000 twips; the hint opens at 1500 twips.
constexpr int kPagesMinimumHeight = 6000 / kTwipsPerPixel;
constexpr int kHintOpenHeight = 1500 / kTwipsPerPixel;
// Below 8500 twips of inner height the pane opens with its hint closed.
constexpr int kLowWindowHeight = 8500 / kTwipsPerPixel;

struct PaneSpan final
{
    int left = 0;
    int width = 0;
    bool operator==(const PaneSpan &) const = default;
};

// The widest the pane may be in an area of the given width (never below its minimum: the
// pane's own, or a larger one that keeps its labels whole).
int paneMaximumWidth(int areaWidth, int minimumWidth = kPaneMinimumWidth);

// A stored or dragged left edge and width brought into the area: the width between the
// pane's minimum and its maximum, the left edge so that the document area keeps its room.
PaneSpan fitPaneSpan(int left, int width, int areaWidth, int minimumWidth = kPaneMinimumWidth);

// Where a window of the area goes when the edge the windows beside the pane stand on (right
// of the pane and its splitter) moves from `oldRight` to `newRight`: one that stood beside the
// pane (its left edge on the old edge) or that the wider pane now covers in part moves to the
// new edge, as a window opened then would stand, keeping its right edge and no narrower than
// `minimumWidth`. Any other window stays (none).
std::optional<PaneSpan> followPaneEdge(int left, int width, int oldRight, int newRight, int minimumWidth);

// Where a window of the area goes that a drag, a key or an arrangement took over the pane (the
// span left of `roomLeft`, where the documents' room begins): it stops at that edge. A window
// whose left edge was dragged keeps its right edge; one that was moved keeps its width. Either
// way its frame stays within the room, which ends at `roomRight` (the area's right edge): a
// window wider than that narrows to it, no narrower than `minimumWidth`, rather than stand past
// the edge, where its title buttons could no longer be reached. `before` is where it stood,
// `now` where it was put.
PaneSpan keepOffPane(PaneSpan before, PaneSpan now, int roomLeft, int roomRight, int minimumWidth);

enum class Arrangement {
    SideBySide,        // tiled left to right
    OneAboveTheOther,  // tiled top to bottom
    Cascade,           // each one step lower and further right than the one behind it
};

// Where the arrangement commands put the windows of the area, given back to front by their
// minimum sizes, in `room` (the area beside the pane): tiled, each an equal share of the room;
// cascaded, all of one size, as large as the room allows with the steps taken (a step is a
// window's title), and past as many steps as half the room holds the steps start again at the
// top. A window never gets smaller than its minimum, and one that would then stand past the
// room's right or lower edge is brought back inside it as far as its size allows: the area has
// no scroll bars, and a title button past its edge could not be reached.
std::vector<QRect> arrangeWindows(Arrangement how, const QRect &room, const std::vector<QSize> &minimumSizes,
                                  int step);

struct HintDivision
{
    int pages = 0;  // the upper pane
    int hint = 0;   // the hint pane
    bool operator==(const HintDivision &) const = default;
};

struct HintHeights
{
    int closed = 0;  // the hint's title alone
    int whole = 0;   // the title and the longest hint text at the pane's width
};

// The hint pane's height kept within the splitter: a hint lower than its title is closed; an
// open hint shows every hint text whole; the pages keep their minimum first.
int fitHintHeight(int total, int hint, const HintHeights &heights);

// The division when the pane loads: closed on a low main window, else the hint as high as it
// was when the pane was stored (the upper pane seven eighths of the splitter when nothing is
// stored). The hint's height, not the pages', is what is kept: the pages take whatever the
// main window gives, so a main window lower or higher at the end of a run than at this start
// (another screen, a message on the status line) leaves the pane's buttons where they were.
HintDivision restoreHintDivision(int total, std::optional<int> storedHint, bool lowWindow,
                                 const HintHeights &heights);

// The hint's height when the pane was stored, from the stored height of the pane's frame and
// of its upper pane (both in pixels); `frameOverSplitter` is what the frame holds beyond the
// splitter's two panes (its title and borders, the splitter's handle), measured now. Without a
// stored frame height the splitter is taken as high as now (`total`).
std::optional<int> storedHintHeight(std::optional<int> storedPages, std::optional<int> storedFrame,
                                    int frameOverSplitter, int total);

} // namespace panelayout
