#pragma once

// Helpers that entry windows call on their fields. Windows switched the input method (IME)
// of a field and synthesised Tab key presses; here a field carries Qt input-method hints and
// focus moves through the window's own Tab order. None of them fails; only a box given a rule
// by allowOnly says what it refused.

#include <QString>
#include <Qt>

#include <optional>

class QComboBox;
class QEvent;
class QKeyEvent;
class QLineEdit;
class QObject;
class QStringView;
class QValidator;
class QWidget;

namespace widgets {

// What an IME mode number means for a field: whether it takes input-method text at all and
// which hints the input method gets.
struct ImeSetting final
{
    bool enabled = true;
    Qt::InputMethodHints hints;
};

// Mode numbers of the entry windows: 1 open, 2 and 3 closed (direct Latin input), 4 full-width
// hiragana, 5 full-width katakana, 6 half-width katakana (Qt has no kana hints: the input
// method is on with no Latin preference), 7 full-width letters (on, Latin preferred),
// 8 half-width letters (Latin only). Mode 1 keeps the field's hints. Any other number: none.
std::optional<ImeSetting> imeSettingFor(int mode, Qt::InputMethodHints current);

// Applies imeSettingFor(mode) to the field; another mode number changes nothing. Always 0.
int SetImeMode(QWidget *field, int mode);

// The input method's conversion in a field. While the field shows pre-edit text the input
// method is converting, and an Enter then confirms the conversion: it belongs to the input
// method and must neither end the entry nor move on. NotePreedit follows the field's
// input-method events (call it from an event filter on the field or the editor that takes
// them); IsComposing tells whether a conversion is open.
void NotePreedit(QObject *field, const QEvent *event);
bool IsComposing(const QObject *field);

// What a clerk types with the input method on, or pastes from a word processor: the
// full-width forms of the ASCII characters (０-９, Ａ-Ｚ, ａ-ｚ, －, ．, ／ and the like) and
// the minus sign U+2212 as the half-width characters they stand for. Everything else stays.
QString narrowAscii(QStringView text);

// A line edit that takes only what `pattern` allows (a regular expression matched against the
// whole text), full-width digits, letters and signs as their half-width forms, so that "２"
// typed with the input method on is a 2. A keystroke, conversion or paste that is refused is
// said at the box as other refusals are (a beep, the status line, the tip): what was refused
// and what the box takes, `takes` in words ("数字"); without it, the words of the common rules
// (digits, digits and a point, letters), or none. A text the window puts in that the rule does
// not take (a file's) stays as it is, unsaid: only what the clerk brings is refused.
void allowOnly(QLineEdit *line, const QString &pattern, const QString &takes = QString());
// The words allowOnly says for the common rules; empty for any other.
QString takenBy(const QString &pattern);
// The validator allowOnly sets, for editors that report a refusal their own way.
QValidator *narrowingValidator(const QString &pattern, QObject *parent);

// Installs, once for the program, the rule that a box shows a text that the program put into it
// (a record shown, a value tidied, a choice taken) from its start: 「北海道札幌市中央区…」, not
// the end that a line edit scrolls to with its cursor. The box the clerk is in (its window's
// focus) keeps its cursor where it is; so do the editors of grid cells and spin boxes.
void showBoxTextsFromStart();

// 1440 divided by the screen's logical dots per inch; 0 without a screen.
double GetTwipsPerPixel();

// Limits the edit text of an editable combo box to `limit` characters (0 or negative: no
// limit). False for a missing combo box or one without an edit field.
bool SetComboTextLimit(QComboBox *combo, int limit);

// Makes the drop-down list show `itemCount` items.
void SetComboDropHeight(QComboBox *combo, int itemCount);

// Widens the drop-down list so that its longest entry fits (the text width in the owner's
// font plus 120 twips), at least the combo box's width and at most the owner's width.
void FitComboDropWidth(QComboBox *combo, QWidget *owner);

// Selects the whole text of a line edit, editable combo box, spin box or text edit.
void SelectAllText(QWidget *field);
void SelectWholeText(QWidget *field);

// The field's window opens with the focus in the field and its whole text selected: the clerk
// sees what is proposed there first, typing replaces it, and Enter takes it as it stands (the
// name box of a save dialog).
void openWithTextSelected(QWidget *field);

// Key codes as the key-down handlers pass them, and the Shift/Ctrl/Alt state (0 = none).
// Enter (13) or Down (40) move the focus to the next field, Up (38) to the previous one, as
// Tab and Shift+Tab would from the field's window, passing over the buttons (passedOverByKeys),
// and a scrolling form brings the field it comes to into sight as after Tab; the key code
// becomes 0 and pending events run. Any other key, or any modifier, changes nothing.
void MoveFocusByKey(int &keyCode, int shift, QWidget *field);

// A group of option buttons (auto-exclusive ones under one parent, or an exclusive button group)
// that Tab, Shift+Tab, Enter, Down or Up comes to takes the focus on its chosen button, or on its
// first one a key can reach when none is chosen or the choice is disabled; coming to it chooses
// nothing, only a click, Space or an arrow inside it does. Qt gives a group's focus to the button that had it last, which after the
// window showed other values (the next person) is neither: the clerk sees the mark on a choice
// that is not the one made. This readies every group of the window for a key that moves the
// focus; MoveFocusByKey calls it, and the program's key guard (guardEnterKeys) before each Tab.
void readyOptionGroupsForKeys(QWidget *window);

// An arrow key in a group of option buttons: Right and Down go to the next button of the group
// that a key can reach, Left and Up to the one before, round from the last to the first, and
// choose it, as on every desktop (Qt chose only when the button left was the choice, and a
// person was left without 性別). Up and Down stay the window's where they move from field to
// field (`upAndDownMoveOn`). True when the key was taken; false for any other key or field.
bool chooseByArrowKey(QWidget *field, const QKeyEvent *key, bool upAndDownMoveOn);

// Whether the moves from field to field by Enter, Down and Up pass over a widget: a push
// button or a tool button takes no entry, and what the clerk types next would be lost on it
// while the next Enter pressed it. Tab still stops there.
bool passedOverByKeys(const QWidget *widget);

// Whether a box only shows its text (a read-only text box, multi-line box or spin box): the
// clerk types nothing there, so it is no entry field and no window opens in it.
bool isReadOnlyBox(const QWidget *widget);

// The first field of the window (or MDI child) that takes entry (a box, a drop-down, a check
// box, an option button, a list or grid: not a button, not a read-only box), in reading order:
// top to bottom, of fields side by side the left one; nullptr when it has none.
QWidget *firstEntryField(QWidget *window);

// The focus mark of the field's window shows as it does after Tab: a check box or an option
// button shows that it has the focus only then, and the clerk who came to it by Enter, by a
// key of the window's own or with the window's opening must see where the next key acts.
// It stays shown in that window from then on.
void showFocusMark(QWidget *field);

// Scrolls a scrolling form around the field that shows it not whole, so that it comes into
// sight as with a Tab typed in the form: focus moved by the program comes past no form of its
// own. A field in sight stays where it is (a window may have placed it by its own rule).
void bringIntoSight(QWidget *field);

// Puts the focus in the window's first entry field (firstEntryField), as the window's opening
// does: its mark shown, the field scrolled into sight in a scrolling form. False when the
// window has no entry field.
bool focusFirstEntryField(QWidget *window);

} // namespace widgets
