#include "fieldhelpers.h"

#include "entrylimit.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHash>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>

namespace widgets {

namespace {

constexpr const char *kTakesProperty = "_tendra_allow_takes";
constexpr const char *kComposingProperty = "_tendra_ime_composing";
constexpr Qt::InputMethodHints kLatin = Qt::ImhPreferLatin | Qt::ImhLatinOnly;

// Full-width forms become half-width ones before the pattern is asked; QLineEdit takes the
// changed text as what was typed.
class NarrowingValidator final : public QRegularExpressionValidator
{
public:
    NarrowingValidator(const QString &pattern, QObject *parent)
        : QRegularExpressionValidator(QRegularExpression(pattern), parent)
    {
    }
    State validate(QString &input, int &position) const override
    {
        input = narrowAscii(input);
        return QRegularExpressionValidator::validate(input, position);
    }
    void fixup(QString &input) const override { input = narrowAscii(input); }
};

} // namespace

QString narrowAscii(QStringView text)
{
    QString result = text.toString();
    for (QChar &c : result) {
        const char16_t code = c.unicode();
        if (code >= 0xFF01 && code <= 0xFF5E)
            c = QChar(char16_t(code - 0xFF01 + 0x21));
        else if (code == 0x2212)  // MINUS SIGN, which some input methods give for "-"
            c = QLatin1Char('-');
    }
    return result;
}

QValidator *narrowingValidator(const QString &pattern, QObject *parent)
{
    return new NarrowingValidator(pattern, parent);
}

QString takenBy(const QString &pattern)
{
    static const QHash<QString, QString> kWords = {
        {QStringLiteral("[0-9]*"), QStringLiteral("数字")},
        {QStringLiteral("-?[0-9]*"), QStringLiteral("数字")},
        {QStringLiteral("[0-9.]*"), QStringLiteral("数字と小数点（.）")},
        {QStringLiteral("[A-Za-z]*"), QStringLiteral("英字")},
        {QStringLiteral("[A-Za-z0-9]*"), QStringLiteral("英字と数字")},
    };
    return kWords.value(pattern);
}

void allowOnly(QLineEdit *line, const QString &pattern, const QString &takes)
{
    if (!line)
        return;
    const bool says = dynamic_cast<const NarrowingValidator *>(line->validator()) != nullptr;
    line->setValidator(narrowingValidator(pattern, line));
    line->setProperty(kTakesProperty, takes.isEmpty() ? takenBy(pattern) : takes);
    watchEntries(line);
    if (says)
        return;
    QObject::connect(line, &QLineEdit::inputRejected, line, [line] {
        // The box also says so of a text its window put in that the rule does not take (a
        // number box of a file holding text): that is no entry of the clerk's, and is kept as it is.
        const QString brought = entryBrought(line);
        if (brought.isEmpty() && !entryIsPaste(line))
            return;
        // What only the box's maximum length stopped is said with the length (entrylimit).
        if (goesPastMaxLength(line, brought))
            return;
        reportEntryRefused(line, refusedInputMessage(brought, line->property(kTakesProperty).toString(),
                                                     entryIsPaste(line)));
    });
}

std::optional<ImeSetting> imeSettingFor(int mode, Qt::InputMethodHints current)
{
    const Qt::InputMethodHints withoutLatin = current & ~kLatin;
    switch (mode) {
    case 1:
        return ImeSetting{true, current};
    case 2:
    case 3:
        return ImeSetting{true, withoutLatin | Qt::ImhPreferLatin};
    case 4:
    case 5:
    case 6:
        return ImeSetting{true, withoutLatin};
    case 7:
        return ImeSetting{true, withoutLatin | Qt::ImhPreferLatin};
    case 8:
        return ImeSetting{true, withoutLatin | kLatin};
    default:
        return std::nullopt;
    }
}

int SetImeMode(QWidget *field, int mode)
{
    if (!field)
        return 0;
    const std::optional<ImeSetting> setting = imeSettingFor(mode, field->inputMethodHints());
    if (!setting)
        return 0;
    field->setAttribute(Qt::WA_InputMethodEnabled, setting->enabled);
    field->setInputMethodHints(setting->hints);
    if (field->hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImHints | Qt::ImEnabled);
    return 0;
}

void NotePreedit(QObject *field, const QEvent *event)
{
    if (!field || !event || event->type() != QEvent::InputMethod)
        return;
    const auto *im = static_cast<const QInputMethodEvent *>(event);
    field->setProperty(kComposingProperty, !im->preeditString().isEmpty());
}

bool IsComposing(const QObject *field)
{
    return field && field->property(kComposingProperty).toBool();
}

namespace {

// A line edit that is a box of its own or a drop-down's: not a cell's editor, whose cursor its
// grid places, nor a spin box's.
bool isBoxLine(const QLineEdit *line)
{
    for (const QObject *up = line->parent(); up; up = up->parent()) {
        if (qobject_cast<const QAbstractItemView *>(up) || qobject_cast<const QAbstractSpinBox *>(up))
            return false;
        if (up->isWidgetType() && static_cast<const QWidget *>(up)->isWindow())
            break;
    }
    return true;
}

void showFromStart(QLineEdit *line)
{
    // The box the clerk is in, also while a message stands over its window; a drop-down's box
    // has the drop-down take its focus.
    const QWidget *focus = line->window()->focusWidget();
    if (focus && (focus == line || line->focusProxy() == focus || focus->focusProxy() == line))
        return;
    if (line->cursorPosition() != 0)
        line->setCursorPosition(0);
}

class TextStart final : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A box the clerk leaves for another field shows what it holds from its start again; not
        // when the window only goes to the back, a list drops down or the menus take the keys
        // (Alt): the clerk comes back to it as it was.
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            auto *line = qobject_cast<QLineEdit *>(watched);
            if (line && line->property(kShownFromStart).toBool() && reason != Qt::ActiveWindowFocusReason
                && reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason)
                line->setCursorPosition(0);
            return false;
        }
        // A box is polished once, before it is first shown: its text so far, and every text put
        // in from then on, shows from its start. A text put in moves the cursor to its end, also
        // one that equals the text before (which changes no text).
        if (event->type() != QEvent::Polish)
            return false;
        auto *line = qobject_cast<QLineEdit *>(watched);
        if (!line || !isBoxLine(line) || line->property(kShownFromStart).toBool())
            return false;
        line->setProperty(kShownFromStart, true);
        showFromStart(line);
        QObject::connect(line, &QLineEdit::cursorPositionChanged, line, [line] { showFromStart(line); });
        return false;
    }

    static constexpr const char *kShownFromStart = "_tendra_text_from_start";
};

} // namespace

void showBoxTextsFromStart()
{
    static QPointer<TextStart> guard;
    if (guard || !qApp)
        return;
    guard = new TextStart(qApp);
    qApp->installEventFilter(guard);
}

double GetTwipsPerPixel()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen || screen->logicalDotsPerInchX() <= 0)
        return 0;
    return 1440.0 / screen->logicalDotsPerInchX();
}

bool SetComboTextLimit(QComboBox *combo, int limit)
{
    if (!combo || !combo->lineEdit())
        return false;
    combo->lineEdit()->setMaxLength(limit > 0 ? limit : 32767);
    return true;
}

void SetComboDropHeight(QComboBox *combo, int itemCount)
{
    if (!combo || itemCount < 1)
        return;
    combo->setMaxVisibleItems(itemCount);
}

void FitComboDropWidth(QComboBox *combo, QWidget *owner)
{
    if (!combo || !owner || combo->count() == 0)
        return;
    const double twipsPerPixel = GetTwipsPerPixel();
    const int margin = twipsPerPixel > 0 ? qRound(120 / twipsPerPixel) : 8;
    const QFontMetrics metrics = owner->fontMetrics();
    int width = combo->width();
    for (int i = 0; i < combo->count(); ++i)
        width = std::max(width, metrics.horizontalAdvance(combo->itemText(i)) + margin);
    width = std::min(width, owner->width());
    combo->view()->setMinimumWidth(width);
}

void SelectAllText(QWidget *field)
{
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->selectAll();
    else if (auto *combo = qobject_cast<QComboBox *>(field); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(field))
        spin->selectAll();
    else if (auto *text = qobject_cast<QTextEdit *>(field))
        text->selectAll();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        plain->selectAll();
}

void SelectWholeText(QWidget *field)
{
    SelectAllText(field);
}

void openWithTextSelected(QWidget *field)
{
    if (!field)
        return;
    field->setFocus(Qt::OtherFocusReason);
    SelectAllText(field);
}

bool passedOverByKeys(const QWidget *widget)
{
    return qobject_cast<const QPushButton *>(widget) || qobject_cast<const QToolButton *>(widget);
}

bool isReadOnlyBox(const QWidget *widget)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(widget))
        return line->isReadOnly();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(widget))
        return spin->isReadOnly();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
        return plain->isReadOnly();
    if (const auto *text = qobject_cast<const QTextEdit *>(widget))
        return text->isReadOnly();
    return false;
}

namespace {

// A field the clerk types into, ticks or chooses in; not a button, a tab bar, a scrolling area
// or a box that only shows its text.
bool isEntryField(const QWidget *w)
{
    if (isReadOnlyBox(w))
        return false;
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w)
           || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QCheckBox *>(w)
           || qobject_cast<const QRadioButton *>(w) || qobject_cast<const QPlainTextEdit *>(w)
           || qobject_cast<const QTextEdit *>(w) || qobject_cast<const QAbstractItemView *>(w);
}

} // namespace

QWidget *firstEntryField(QWidget *window)
{
    if (!window)
        return nullptr;
    QWidget *first = nullptr;
    QRect firstPlace;
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(window)
            || !window->isAncestorOf(w) || !isEntryField(w))
            continue;
        // Not a part of another field (the box of a drop-down or a spin box, a grid's editor).
        bool part = false;
        for (QWidget *up = w->parentWidget(); up && up != window && !part; up = up->parentWidget())
            part = qobject_cast<QComboBox *>(up) || qobject_cast<QAbstractSpinBox *>(up)
                   || qobject_cast<QAbstractItemView *>(up);
        if (part)
            continue;
        // In reading order: a field above another comes first, of two side by side the left
        // one. The Tab chain alone would not do: fields moved into a scrolling area after the
        // buttons below it were made come after those buttons.
        const QRect place(w->mapTo(window, QPoint(0, 0)), w->size());
        const bool above = place.bottom() < firstPlace.top()
                           || (place.top() <= firstPlace.bottom() && place.left() < firstPlace.left());
        if (!first || above) {
            first = w;
            firstPlace = place;
        }
    }
    return first;
}

void bringIntoSight(QWidget *field)
{
    for (QWidget *up = field ? field->parentWidget() : nullptr; up && !up->isWindow(); up = up->parentWidget()) {
        auto *area = qobject_cast<QScrollArea *>(up);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(field))
            continue;
        const QRect shown(field->mapTo(area->viewport(), QPoint(0, 0)), field->size());
        if (!area->viewport()->rect().contains(shown))
            area->ensureWidgetVisible(field);
    }
}

void showFocusMark(QWidget *field)
{
    if (!field)
        return;
    // The style asks the top-level window (the main window for a document window in it).
    QWidget *window = field->window();
    if (window->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    window->setAttribute(Qt::WA_KeyboardFocusChange);
    // Painted already without its mark when the focus came before this.
    if (QWidget *focus = window->focusWidget())
        focus->update();
}

bool focusFirstEntryField(QWidget *window)
{
    QWidget *first = firstEntryField(window);
    if (!first)
        return false;
    showFocusMark(first);
    first->setFocus(Qt::OtherFocusReason);
    bringIntoSight(first);
    return true;
}

namespace {

// What makes option buttons one group: an exclusive button group, else the parent of
// auto-exclusive buttons; nullptr for a button of no group.
const QObject *optionGroupKey(const QAbstractButton *button)
{
    if (!qobject_cast<const QRadioButton *>(button) || !button->isCheckable())
        return nullptr;
    if (QButtonGroup *group = button->group(); group && group->exclusive())
        return group;
    return button->autoExclusive() ? button->parent() : nullptr;
}

// The groups of option buttons of `window` in the order of its focus chain, each with its
// buttons in that order.
QList<QList<QAbstractButton *>> optionGroups(QWidget *window)
{
    QList<QList<QAbstractButton *>> groups;
    QHash<const QObject *, qsizetype> groupOf;
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        auto *button = qobject_cast<QRadioButton *>(w);
        const QObject *key = button && window->isAncestorOf(button) ? optionGroupKey(button) : nullptr;
        if (!key)
            continue;
        const auto found = groupOf.constFind(key);
        if (found == groupOf.cend()) {
            groupOf.insert(key, groups.size());
            groups.append({button});
        } else {
            groups[*found].append(button);
        }
    }
    return groups;
}

// Whether a key can bring the focus to the button.
bool takesKeyFocus(const QAbstractButton *button, const QWidget *window)
{
    return button->isEnabled() && button->isVisibleTo(window);
}

} // namespace

void readyOptionGroupsForKeys(QWidget *window)
{
    if (!window)
        return;
    const QList<QList<QAbstractButton *>> groups = optionGroups(window);
    for (const QList<QAbstractButton *> &group : groups) {
        // The choice, when a key can come to it; else (none is made, or the one made cannot be
        // changed here) the first button that can: a group whose choice is disabled is still
        // reached by Tab, and chooses nothing as it is reached.
        const auto chosen = std::find_if(group.cbegin(), group.cend(), [window](const QAbstractButton *b) {
            return b->isChecked() && takesKeyFocus(b, window);
        });
        const auto first = std::find_if(group.cbegin(), group.cend(),
                                        [window](const QAbstractButton *b) { return takesKeyFocus(b, window); });
        const QAbstractButton *landing = chosen != group.cend() ? *chosen : first != group.cend() ? *first : nullptr;
        // The button a key comes to is the one that takes Tab, as Qt keeps it for the button
        // with the focus.
        for (QAbstractButton *button : group) {
            const Qt::FocusPolicy policy = button->focusPolicy();
            if (!(policy & Qt::ClickFocus) && !(policy & Qt::TabFocus))
                continue;  // a button that takes no focus at all stays so
            button->setFocusPolicy(button == landing ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                                     : Qt::FocusPolicy(policy & ~Qt::TabFocus));
        }
    }
}

bool chooseByArrowKey(QWidget *field, const QKeyEvent *key, bool upAndDownMoveOn)
{
    auto *button = qobject_cast<QAbstractButton *>(field);
    if (!button || !key || (key->modifiers() & ~Qt::KeypadModifier))
        return false;
    const bool forward = key->key() == Qt::Key_Right || key->key() == Qt::Key_Down;
    const bool back = key->key() == Qt::Key_Left || key->key() == Qt::Key_Up;
    if (!forward && !back)
        return false;
    if (upAndDownMoveOn && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down))
        return false;
    const QObject *group = optionGroupKey(button);
    if (!group)
        return false;
    QWidget *window = button->window();
    QList<QAbstractButton *> buttons;
    for (const QList<QAbstractButton *> &found : optionGroups(window)) {
        if (found.contains(button))
            buttons = found;
    }
    buttons.removeIf([window, button](const QAbstractButton *b) { return b != button && !takesKeyFocus(b, window); });
    const qsizetype at = buttons.indexOf(button);
    if (at < 0 || buttons.size() < 2)
        return true;  // a group of one button: the key goes nowhere
    // Round from the last button to the first, as the group's own keys go on every desktop.
    QAbstractButton *next = buttons.at((at + (forward ? 1 : buttons.size() - 1)) % buttons.size());
    next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    if (!next->isChecked())
        next->click();
    return true;
}

void MoveFocusByKey(int &keyCode, int shift, QWidget *field)
{
    if (shift != 0 || !field)
        return;
    const bool next = keyCode == 13 || keyCode == 40;
    if (!next && keyCode != 38)
        return;
    // The Tab goes to the field's window (or MDI child), not to the field: a grid or a
    // multi-line field would take it for itself, and the window moves the focus on from
    // whichever of its widgets has it, as a Tab typed by the user would; once more from each
    // button it lands on, once round the window at most.
    QWidget *scope = field;
    while (scope->parentWidget() && !scope->isWindow() && scope->windowType() != Qt::SubWindow)
        scope = scope->parentWidget();
    QWidget *from = QApplication::focusWidget();
    readyOptionGroupsForKeys(scope);
    QList<QWidget *> passed;
    for (;;) {
        QKeyEvent press(QEvent::KeyPress, next ? Qt::Key_Tab : Qt::Key_Backtab,
                        next ? Qt::NoModifier : Qt::ShiftModifier);
        QCoreApplication::sendEvent(scope, &press);
        QWidget *now = QApplication::focusWidget();
        if (!now || now == from || !passedOverByKeys(now))
            break;
        if (passed.contains(now)) {
            // Nothing but buttons besides the field: the focus stays in it.
            if (from)
                from->setFocus(Qt::OtherFocusReason);
            break;
        }
        passed.append(now);
    }
    // The Tab went to the window, past the scrolling form a typed one would come through.
    if (QWidget *now = QApplication::focusWidget(); now && now != from)
        bringIntoSight(now);
    keyCode = 0;
    QCoreApplication::processEvents();
}

} // namespace widgets
