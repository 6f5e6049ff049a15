#pragma once

// What a box or a grid column usually holds, which it shows whole on every screen the program
// supports (800 x 600 and larger): a family name of three kanji (比治山), a position in
// centimetres (1.501), a roster number, a date, a code. A box too narrow for it showed 「501」 of
// 1.501, a column 「1…」 for every person; what the clerk then reads is not what is kept.
//
// The usual content of a box is stated where the box is made (setUsualContent), or follows
// from what the box takes:
// - a limit (limitEntryBytes, limitEntryCharacters, a maximum length): the widest text the
//   limit allows, of the widest character the box's rule takes (a full-width one, a letter, a
//   digit); running text longer than kRunningTextCharacters full-width characters (an address,
//   the name of a firm, a remark) shows that many, the rest scrolling in the box;
// - no limit: running text, kRunningTextCharacters full-width characters, unless the box has a
//   rule of its own (a number), which then needs its content stated; a box that only shows a
//   text holds what the program put there;
// - a drop-down: the widest entry of its list, whole (and, where text is typed, what its limit
//   allows);
// - a spin box: the wider end of its range.
// A grid column's follows from its cells: what the cells that take entries allow (as a box's
// limit or rule, a number cell its range, a drop-down cell its list), and the texts the program
// put into the cells that take none (row numbers, headings), whole; a column of data the
// program fills (names from a table, files of a folder) has its content stated.
//
// Every window of the program widens its boxes and columns to show their usual contents as it
// is shown (WindowsOnScreen, before the window is fitted to the screen); a window that sets its
// column widths again later (a larger font) calls showUsualContents after.

#include <QString>

class QAbstractItemView;
class QWidget;

namespace widgets {

// How many full-width characters of running text a box shows whole.
inline constexpr int kRunningTextCharacters = 12;

// `count` full-width characters, the widest a text of that many can be.
QString fullWidthCharacters(int count);

// The usual content of a box (a line box, a drop-down, a spin box), stated: what it must show.
void setUsualContent(QWidget *box, const QString &text);
// The same for a column of a table or tree.
void setUsualColumnContent(QAbstractItemView *view, int column, const QString &text);

// The usual content of a box or column, stated or following from what it takes; empty when
// neither says (a box with a rule of its own and no limit).
QString usualContent(const QWidget *box);
QString usualColumnContent(const QAbstractItemView *view, int column);

// The room, in pixels, a box or column shows its text in, and the width of `text` there.
int textRoom(const QWidget *box);
int columnTextRoom(const QAbstractItemView *view, int column);
int textWidth(const QWidget *widget, const QString &text);
// The width a box needs to show `text` whole: the text and the box's frame and margins.
int widthToShow(const QWidget *box, const QString &text);

// Whether `widget` is a box or a view whose usual content counts: not the editor a view opens
// in a cell, not a part of a file chooser.
bool showsUsualContent(const QWidget *widget);

// The least width of a view's viewport in which every column can show whole: its widest
// column, or, where a column stretches over the room the others leave, all of them together.
int leastColumnsWidth(const QAbstractItemView *view);

// Widens every box and column of `window` (a window, or the content of one in the main
// window's area) that is too narrow to show its usual content, and every view too narrow for
// its columns.
void showUsualContents(QWidget *window);

} // namespace widgets
