#include "entrylimit.h"

#include "entrytip.h"
#include "fieldhelpers.h"
#include "gridclipboard.h"

#include <sjis.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QFileDialog>
#include <QHash>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>
#include <QVariant>

#include <algorithm>

namespace widgets {

namespace {

constexpr const char *kFullProperty = "_tendra_entry_full";
constexpr const char *kPaletteProperty = "_tendra_entry_palette";
constexpr const char *kByteLimitProperty = "_tendra_entry_bytes";
constexpr const char *kCharLimitProperty = "_tendra_entry_characters";
constexpr const char *kWatchedProperty = "_tendra_entry_watched";
constexpr const char *kEntryWatchedProperty = "_tendra_entry_way_watched";
constexpr int kNoMaxLength = 32767;  // QLineEdit's own: no maximum set

std::function<void(const QString &)> &receiver()
{
    static std::function<void(const QString &)> instance;
    return instance;
}

std::function<void(const QString &)> &withdrawer()
{
    static std::function<void(const QString &)> instance;
    return instance;
}

// The message last given out, the field it was about (none: a paste into a grid) and the
// window of that field (a dialog, a document window), whose closing takes the message back.
struct Notice
{
    QString message;
    QPointer<QWidget> field;
    QPointer<QWidget> window;
};

Notice &lastNotice()
{
    static Notice notice;
    return notice;
}

// Counts the messages given out, so that an entry can tell whether it brought one.
int &noticeCount()
{
    static int count = 0;
    return count;
}

void withdrawNotice()
{
    Notice &notice = lastNotice();
    if (notice.message.isEmpty())
        return;
    const QString message = notice.message;
    notice = Notice();
    if (withdrawer())
        withdrawer()(message);
}

// The dialog or document window (MDI child) a field is in.
QWidget *windowOf(QWidget *field)
{
    QWidget *window = field;
    while (window && !window->isWindow() && !qobject_cast<QMdiSubWindow *>(window))
        window = window->parentWidget();
    return window;
}

void giveNotice(const QString &message, QWidget *field)
{
    ++noticeCount();
    QWidget *window = field ? windowOf(field) : QApplication::activeWindow();
    lastNotice() = Notice{message, field, window};
    // A window that goes without being hidden first (a document window taken down) takes its
    // message back too. Only the window of the last message is watched, so its going withdraws
    // that message (a message withdrawn meanwhile stays withdrawn): while a widget says it is
    // destroyed, the pointers to it are not cleared yet and cannot tell.
    static QMetaObject::Connection gone;
    QObject::disconnect(gone);
    if (window && !qobject_cast<QMainWindow *>(window))
        gone = QObject::connect(window, &QObject::destroyed, qApp, [] { withdrawNotice(); });
    if (receiver())
        receiver()(message);
}

// A dialog or document window closed: what was said of its fields is no longer the news.
void noticeWindowClosed(QObject *closed)
{
    const Notice &notice = lastNotice();
    if (!notice.message.isEmpty() && notice.window == closed && !qobject_cast<QMainWindow *>(closed))
        withdrawNotice();
}

void markFull(QWidget *field, bool full)
{
    if (!field || field->property(kFullProperty).toBool() == full)
        return;
    field->setProperty(kFullProperty, full);
    if (full) {
        field->setProperty(kPaletteProperty, QVariant::fromValue(field->palette()));
        QPalette tinted = field->palette();
        tinted.setColor(QPalette::Base, kEntryFullTint);
        field->setPalette(tinted);
    } else {
        field->setPalette(field->property(kPaletteProperty).value<QPalette>());
        field->setProperty(kPaletteProperty, QVariant());
        hideEntryTip();
        if (lastNotice().field == field)
            withdrawNotice();
    }
}

// The box has room again once another full-width character (or, under a character limit,
// any character) would fit.
bool hasRoom(const QLineEdit *line, const QString &text)
{
    const int bytes = line->property(kByteLimitProperty).toInt();
    const int characters = line->property(kCharLimitProperty).toInt();
    if (bytes > 0 && sjis::byteLength(text) > bytes - 2)
        return false;
    if (characters > 0 && text.size() >= characters)
        return false;
    return true;
}

constexpr const char *kHeldTextProperty = "_tendra_entry_held_text";

bool fitsLimit(const QString &text, EntryLimit limit)
{
    return (limit.characters <= 0 || text.size() <= limit.characters)
           && (limit.bytes <= 0 || sjis::byteLength(text) <= limit.bytes);
}

void watch(QLineEdit *line)
{
    if (line->property(kWatchedProperty).toBool())
        return;
    line->setProperty(kWatchedProperty, true);
    line->setProperty(kHeldTextProperty, line->text());
    // Said before the text changes: the box's text before the entry is still the held one.
    QObject::connect(line, &QLineEdit::textEdited, line, [line](const QString &text) {
        // An undo brings back a text the box held before (redo is then at hand): no entry.
        if (line->isRedoAvailable())
            return;
        const EntryLimit limit{line->property(kByteLimitProperty).toInt(), line->property(kCharLimitProperty).toInt()};
        const QString held = line->property(kHeldTextProperty).toString();
        const FittedEntry fitted = fitEntry(held, text, line->cursorPosition(), limit);
        if (fitted.text == text) {
            // The clerk went on to another field: the last cut is no longer the news.
            if (lastNotice().field != line)
                withdrawNotice();
            return;
        }
        line->setText(fitted.text);
        line->setCursorPosition(int(fitted.cursor));
        const QString message = limit.bytes > 0 && sjis::byteLength(text) > limit.bytes
                                    ? tooLongMessage(limit.bytes)
                                    : tooManyCharactersMessage(limit.characters);
        // A box that holds more than it takes (a file of an older build gave it a longer text)
        // refuses the key as it refuses what it cannot take; one filled to its limit is shown full.
        if (fitted.text == held && !fitsLimit(held, limit))
            reportEntryRefused(line, message);
        else
            reportEntryCut(line, message);
    });
    // The box's own text, not the signal's: a change made while the box said the entry (a cut)
    // is said before the entry's own, which then brings a text the box no longer holds.
    QObject::connect(line, &QLineEdit::textChanged, line, [line] {
        const QString text = line->text();
        line->setProperty(kHeldTextProperty, text);
        if (isShownFull(line) && hasRoom(line, text))
            markFull(line, false);
    });
}

// How many characters of `text` are among `characters` (characters outside the Basic
// Multilingual Plane counted once).
int countOf(const QString &text, const QString &characters)
{
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype size = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        if (characters.contains(QStringView(text).mid(i, size)))
            ++count;
        i += size - 1;
    }
    return count;
}

constexpr const char *kWayProperty = "_tendra_entry_way";
constexpr const char *kBroughtProperty = "_tendra_entry_brought";

enum class Way { Unknown = 0, Typed = 1, Pasted = 2 };

// Marks the entry under way in `field`: how it came and what it brought. The mark lasts for the
// event (or the command) that brings the entry; a paste that ends without a refusal or a cut
// said takes back what was said of an earlier entry.
void markEntry(QWidget *field, Way way, const QString &brought)
{
    field->setProperty(kWayProperty, int(way));
    field->setProperty(kBroughtProperty, brought);
}

void endEntry(QWidget *field, Way way, int noticesBefore)
{
    if (field->property(kWayProperty).toInt() == int(way)) {
        field->setProperty(kWayProperty, QVariant());
        field->setProperty(kBroughtProperty, QVariant());
    }
    if (way == Way::Pasted && noticeCount() == noticesBefore)
        withdrawNotice();
}

void markEntryForEvent(QWidget *field, Way way, const QString &brought)
{
    markEntry(field, way, brought);
    const int before = noticeCount();
    QPointer<QWidget> target = field;
    // After the event, and after what the event itself queued (a length stop said later).
    QMetaObject::invokeMethod(
        field, [target, way, before] { if (target) endEntry(target, way, before); }, Qt::QueuedConnection);
}

// The box whose entries a widget takes: a multi-line box takes its mouse events on its viewport,
// and an editable drop-down hands its keys and its menu to its line box by a direct call.
QWidget *entryBox(QObject *watched)
{
    if (qobject_cast<QLineEdit *>(watched) || qobject_cast<QPlainTextEdit *>(watched))
        return static_cast<QWidget *>(watched);
    if (auto *combo = qobject_cast<QComboBox *>(watched))
        return combo->lineEdit();
    auto *widget = qobject_cast<QWidget *>(watched);
    auto *plain = widget ? qobject_cast<QPlainTextEdit *>(widget->parentWidget()) : nullptr;
    return plain && plain->viewport() == widget ? plain : nullptr;
}

// A box with a maximum length drops silently what is typed, converted or pasted past it:
// the clerk is told, with the length, once the box has taken what fits.
void noteLengthStop(QLineEdit *line, const QString &incoming)
{
    if (line->isReadOnly() || qobject_cast<QFileDialog *>(line->window()) || !goesPastMaxLength(line, incoming))
        return;
    const QString message = tooManyCharactersMessage(line->maxLength());
    QPointer<QLineEdit> field = line;
    QMetaObject::invokeMethod(
        line, [field, message] { if (field) reportEntryRefused(field, message); }, Qt::QueuedConnection);
}

// What a paste of `incoming` leaves in a box: its selection replaced (a drop goes in beside what
// the box holds), in the form the box's own rule gives it (full-width digits narrowed). A null
// string when the rule refuses the paste: the rule says so itself.
QString afterPaste(QWidget *box, const QString &incoming, bool dropped)
{
    if (auto *line = qobject_cast<QLineEdit *>(box)) {
        QString whole = line->text();
        if (dropped) {
            whole += incoming;
        } else {
            const int at = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
            whole.replace(at, line->selectedText().size(), incoming);
        }
        if (const QValidator *rule = line->validator()) {
            int position = 0;
            if (rule->validate(whole, position) == QValidator::Invalid)
                return QString();
        }
        return whole;
    }
    if (auto *plain = qobject_cast<QPlainTextEdit *>(box)) {
        QString whole = plain->toPlainText();
        const QTextCursor cursor = plain->textCursor();
        if (dropped)
            whole += incoming;
        else
            whole.replace(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart(), incoming);
        return whole;
    }
    return QString();
}

// A paste that would leave more in a box than its limit takes is refused whole and said at the
// box, as typing past the limit is: cut, it lost its end unseen (「工学部環境社会工学科」 into a box of
// fifteen bytes was stored as 「工学部環境社会」). Limits count CP932 bytes where the data file
// does (limitEntryBytes), characters where the box counts them (limitEntryCharacters, a maximum
// length). True when refused.
bool refusesLongPaste(QWidget *box, const QString &incoming, bool dropped)
{
    if (incoming.isEmpty() || qobject_cast<QFileDialog *>(box->window()) || isReadOnlyBox(box))
        return false;
    const auto [bytes, characters] = entryLimitOf(box);
    if (bytes <= 0 && characters <= 0)
        return false;
    const QString whole = afterPaste(box, incoming, dropped);
    if (whole.isNull())
        return false;
    // What stays of the box's text beside the paste counts with it.
    const bool withHeld = whole.size() > incoming.size();
    QString message;
    if (bytes > 0 && sjis::byteLength(whole) > bytes)
        message = pasteTooLongMessage(incoming, bytes, withHeld);
    else if (characters > 0 && whole.size() > characters)
        message = pasteTooManyCharactersMessage(incoming, characters, withHeld);
    if (message.isEmpty())
        return false;
    reportEntryRefused(box, message);
    return true;
}

// Notes how an entry comes into a box: a key or a conversion that brings text is typing, the
// paste key, the middle button or a drop a paste. True when the entry is refused whole before
// the box takes it (a paste longer than the box takes): the event goes no further.
bool noteEntry(QWidget *box, QEvent *event)
{
    Way way = Way::Unknown;
    QString brought;
    bool dropped = false;
    switch (event->type()) {
    case QEvent::InputMethod:
        brought = static_cast<QInputMethodEvent *>(event)->commitString();
        way = brought.isEmpty() ? Way::Unknown : Way::Typed;
        break;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Paste)) {
            way = Way::Pasted;
            brought = QApplication::clipboard()->text();
        } else if (!key->text().isEmpty() && key->text().at(0).isPrint()
                   && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            way = Way::Typed;
            brought = key->text();
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton
            && QApplication::clipboard()->supportsSelection()) {
            way = Way::Pasted;
            brought = QApplication::clipboard()->text(QClipboard::Selection);
        }
        break;
    case QEvent::Drop: {
        // Text moved within the box itself grows nothing.
        const auto *drop = static_cast<QDropEvent *>(event);
        if (drop->mimeData() && drop->mimeData()->hasText() && drop->source() != box) {
            way = Way::Pasted;
            brought = drop->mimeData()->text();
            dropped = true;
        }
        break;
    }
    default:
        break;
    }
    if (way == Way::Unknown)
        return false;
    if (way == Way::Pasted && refusesLongPaste(box, brought, dropped))
        return true;
    if (auto *line = qobject_cast<QLineEdit *>(box);
        line && (event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod))
        noteLengthStop(line, brought);
    markEntryForEvent(box, way, brought);
    return false;
}

// The box's own menu, with its paste known as a paste (the standard menu pastes unseen).
// `owner` got the request: the box, or the drop-down it belongs to.
bool showEntryMenu(QWidget *owner, QWidget *box, QContextMenuEvent *event)
{
    const QWidget *asked = qobject_cast<QComboBox *>(owner) ? owner : box;
    if (asked->contextMenuPolicy() != Qt::DefaultContextMenu)
        return false;
    QMenu *menu = nullptr;
    QPoint at = event->pos();
    if (auto *line = qobject_cast<QLineEdit *>(box)) {
        menu = line->createStandardContextMenu();
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(box)) {
        menu = plain->createStandardContextMenu(at);
    }
    if (!menu)
        return false;
    const QString pasteKey = QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        if (action->objectName() != QStringLiteral("edit-paste") && !action->text().endsWith(pasteKey))
            continue;
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        QPointer<QWidget> target = box;
        QObject::connect(action, &QAction::triggered, box, [target] { if (target) pasteInto(target); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    return true;
}

bool &guardInstalled()
{
    static bool installed = false;
    return installed;
}

// Notes the entries of one box while the program's guard is not installed.
class EntryWatcher final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The program's guard notes every box already.
        if (!guardInstalled())
            if (QWidget *box = entryBox(watched))
                return noteEntry(box, event);
        return false;
    }
};

// The check of a line box: an entry that brings a character the data files cannot hold is
// refused whole (the box keeps its text); characters the box held already are left to it.
class WritableTextValidator final : public QValidator
{
public:
    explicit WritableTextValidator(QLineEdit *line)
        : QValidator(line)
        , m_line(line)
        , m_held(line->text())
    {
        connect(line, &QLineEdit::textChanged, this, [this](const QString &text) { m_held = text; });
        connect(line, &QLineEdit::inputRejected, this, [this, line] {
            if (m_refused.isEmpty())
                return;
            reportEntryRefused(line, m_message);
            m_refused.clear();
        });
    }

    State validate(QString &input, int &) const override
    {
        // A second Unicode form of a character CP932 has goes in as the form a data file gives
        // back (〜 as ～), so that the box shows what will be kept.
        if (sjis::hasOtherCp932Forms(input))
            input = sjis::toCp932Forms(input);
        m_refused = unwritableEntry(input, m_held);
        if (m_refused.isEmpty())
            return Acceptable;
        m_message = refusedEntryMessage(m_refused, entryIsPaste(m_line));
        return Invalid;
    }

private:
    QLineEdit *m_line;
    QString m_held;
    mutable QString m_refused;
    mutable QString m_message;
};

constexpr const char *kGuardedProperty = "_tendra_entry_writable";
constexpr const char *kHeldProperty = "_tendra_entry_held";
constexpr const char *kBusyProperty = "_tendra_entry_busy";

void guardLine(QLineEdit *line)
{
    // A box with a check of its own takes only what it names (digits, letters).
    if (line->validator() || line->property(kGuardedProperty).toBool())
        return;
    line->setProperty(kGuardedProperty, true);
    line->setValidator(new WritableTextValidator(line));
}

void guardPlainText(QPlainTextEdit *edit)
{
    if (edit->property(kGuardedProperty).toBool())
        return;
    edit->setProperty(kGuardedProperty, true);
    edit->setProperty(kHeldProperty, edit->toPlainText());
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit] {
        if (edit->property(kBusyProperty).toBool())
            return;
        QString text = edit->toPlainText();
        const QString held = edit->property(kHeldProperty).toString();
        if (sjis::hasOtherCp932Forms(text)) {
            // As in a line box: 〜 goes in as ～, one character for one, the cursor where it was.
            const QString kept = sjis::toCp932Forms(text);
            edit->setProperty(kBusyProperty, true);
            QTextCursor cursor(edit->document());
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (kept.at(i) == text.at(i))
                    continue;
                cursor.setPosition(int(i));
                cursor.setPosition(int(i) + 1, QTextCursor::KeepAnchor);
                cursor.insertText(kept.at(i));
            }
            edit->setProperty(kBusyProperty, false);
            text = kept;
        }
        const QString refused = unwritableEntry(text, held);
        if (refused.isEmpty()) {
            edit->setProperty(kHeldProperty, text);
            return;
        }
        // The entry that brought them is taken back whole, as a line box refuses it; the
        // cursor stays where the entry began.
        qsizetype at = 0;
        while (at < held.size() && at < text.size() && held.at(at) == text.at(at))
            ++at;
        edit->setProperty(kBusyProperty, true);
        QTextCursor cursor(edit->document());
        cursor.select(QTextCursor::Document);
        cursor.insertText(held);
        cursor.setPosition(int(std::min(at, held.size())));
        edit->setTextCursor(cursor);
        edit->setProperty(kBusyProperty, false);
        reportEntryRefused(edit, refusedEntryMessage(refused, entryIsPaste(edit)));
    });
}

// An editable drop-down takes what is typed as it is typed. Its default completion fills in the
// rest of the first entry of its list that begins so, and Enter takes that: 「50」 typed into the
// zoom box became 500%, 「1」 into a font size 10.
void takeAsTyped(QComboBox *combo)
{
    if (combo->isEditable() && combo->completer())
        combo->setCompleter(nullptr);
}

// Ctrl+V (Shift+Insert) on a check box, an option or a drop-down list that takes no typed text
// pastes nothing there; the clerk is told so, not left to wonder where the text went. True when
// said.
bool sayPasteOnAChoice(QObject *watched, const QKeyEvent *key)
{
    auto *field = qobject_cast<QWidget *>(watched);
    if (!field || field != QApplication::focusWidget() || !key->matches(QKeySequence::Paste))
        return false;
    QString advice;
    if (qobject_cast<QCheckBox *>(field))
        advice = QStringLiteral("チェックはクリックかスペースキーで付け外しします。");
    else if (qobject_cast<QRadioButton *>(field))
        advice = QStringLiteral("選ぶにはクリックするか矢印キーを使います。");
    else if (auto *combo = qobject_cast<QComboBox *>(field); combo && !combo->isEditable())
        advice = QStringLiteral("一覧から選んでください。");
    else
        return false;
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty())
        return false;
    reportEntryRefused(field, pasteOnNoInputMessage(text) + advice);
    return true;
}

// Every text box gets its guard when it is made ready to be shown or gets the focus; how each
// entry comes is noted, and a box's own menu pastes as a paste.
class UnwritableGuard final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            // Taken here: it would go on to the window, whose keys take the tip away.
            if (sayPasteOnAChoice(watched, static_cast<QKeyEvent *>(event)))
                return true;
            [[fallthrough]];
        case QEvent::InputMethod:
        case QEvent::MouseButtonRelease:
        case QEvent::Drop:
            if (QWidget *box = entryBox(watched))
                return noteEntry(box, event);
            return false;
        case QEvent::ContextMenu:
            if (QWidget *box = entryBox(watched); box && !qobject_cast<QFileDialog *>(box->window()))
                return showEntryMenu(static_cast<QWidget *>(watched), box, static_cast<QContextMenuEvent *>(event));
            return false;
        case QEvent::Hide:
            noticeWindowClosed(watched);
            return false;
        case QEvent::Polish:
        case QEvent::FocusIn:
            break;
        default:
            return false;
        }
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || qobject_cast<QFileDialog *>(widget->window()))
            return false;
        if (auto *combo = qobject_cast<QComboBox *>(qobject_cast<QLineEdit *>(widget) ? widget->parentWidget() : widget))
            takeAsTyped(combo);
        if (auto *line = qobject_cast<QLineEdit *>(widget))
            guardLine(line);
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget))
            guardPlainText(plain);
        return false;
    }
};

} // namespace

QString unwritableEntry(const QString &text, const QString &held)
{
    QString found = sjis::unkeptCharacters(text);
    // What a damaged byte of a file became is the file's, not typed: it never counts.
    found.remove(QChar(0xFFFD));
    if (found.isEmpty() || countOf(text, found) <= countOf(held, found))
        return QString();
    return found;
}

namespace {

// Each character of `characters` once, outside the Basic Multilingual Plane whole.
QStringList eachCharacter(const QString &characters)
{
    QStringList list;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const qsizetype size = characters.at(i).isHighSurrogate() && i + 1 < characters.size() ? 2 : 1;
        list << characters.mid(i, size);
        i += size - 1;
    }
    return list;
}

// Characters that fonts draw as one another: many Japanese fonts draw the backslash as a yen
// sign and the tilde as an overline, so that 「\」 would read 「¥」. A message names them, and
// those it names beside them, in words with their codes; the full-width forms to take instead
// draw as they are and are shown too.
struct WordName
{
    char32_t code;
    const char *words;
    bool shown;
};

constexpr WordName kWordNames[] = {
    {0x005C, "逆斜線", false},     {0x00A5, "円記号", false},     {0xFFE5, "全角の円記号", true},
    {0x007E, "チルダ", false},     {0x203E, "上線", false},       {0xFFE3, "全角の上線", true},
};

const WordName *wordNameOf(const QString &character)
{
    const QList<uint> codes = character.toUcs4();
    if (codes.size() != 1)
        return nullptr;
    for (const WordName &name : kWordNames) {
        if (name.code == codes.front())
            return &name;
    }
    return nullptr;
}

QString named(const QString &character)
{
    // With its code: a font without the character shows only a box.
    const QString code = QStringLiteral("%1").arg(character.toUcs4().value(0), 4, 16, QLatin1Char('0')).toUpper();
    if (const WordName *name = wordNameOf(character)) {
        if (name->shown)
            return QStringLiteral("%1「%2」（U+%3）").arg(QString::fromUtf8(name->words), character, code);
        return QStringLiteral("%1（U+%2）").arg(QString::fromUtf8(name->words), code);
    }
    return QStringLiteral("「%1」（U+%2）").arg(character, code);
}

// What was typed or pasted, as a message shows it: a character fonts draw as another in words,
// any other text in brackets (a long one cut short).
QString shownEntry(const QString &entry)
{
    const QStringList characters = eachCharacter(entry);
    if (characters.size() == 1 && wordNameOf(characters.front()))
        return named(characters.front());
    constexpr int kShownCharacters = 20;
    if (characters.size() > kShownCharacters)
        return QStringLiteral("「%1…」").arg(characters.mid(0, kShownCharacters).join(QString()));
    return QStringLiteral("「%1」").arg(entry);
}

// Why the characters cannot go in: 「𠮷」（U+20BB7）はデータファイルに保存できない文字（シフトJISにな
// い文字）, 円記号（U+00A5）はデータファイルに保存すると逆斜線（U+005C）に変わる文字 (what it becomes
// comes from the codec); `particle` joins each character to its reason (は, が).
QString reasonOf(const QString &characters, const QString &particle)
{
    QString lacking;
    QStringList clauses;
    for (const QString &character : eachCharacter(characters)) {
        const QString kept = sjis::keptCharacter(character);
        if (kept == QStringLiteral("?"))
            lacking += named(character);
        else
            clauses << QStringLiteral("%1%2データファイルに保存すると%3に変わる文字").arg(named(character), particle, named(kept));
    }
    if (!lacking.isEmpty())
        clauses.prepend(QStringLiteral("%1%2データファイルに保存できない文字（シフトJISにない文字）").arg(lacking, particle));
    return clauses.join(QStringLiteral("、"));
}

// The character to take instead of one a data file would change, where there is one.
QString insteadOf(const QString &characters)
{
    static const QList<std::pair<QString, QString>> kInstead = {
        {QStringLiteral("\u00A5"), QStringLiteral("￥")},  // ¥: the full-width yen sign
        {QStringLiteral("\u203E"), QStringLiteral("￣")},  // ‾: the full-width overline
    };
    QString advice;
    for (const auto &[character, instead] : kInstead) {
        if (characters.contains(character))
            advice += QStringLiteral("%1の代わりに%2が使えます。").arg(named(character), named(instead));
    }
    return advice;
}

} // namespace

QString unwritableCharactersMessage(const QString &characters)
{
    return QStringLiteral("%1のため、入力されませんでした。別の文字で入力してください。%2")
        .arg(reasonOf(characters, QStringLiteral("は")), insteadOf(characters));
}

QString pasteRefusedMessage(const QString &characters)
{
    return QStringLiteral("貼り付けた文字列は、%1のため、全体が入力されませんでした（何も貼り付けられていません）。"
                          "その文字を別の文字に直してから貼り付けてください。%2")
        .arg(reasonOf(characters, QStringLiteral("が")), insteadOf(characters));
}

QString blockPasteRefusedMessage(const QString &characters, int cells)
{
    return QStringLiteral("貼り付けたうち%1個のセルの文字列は、%2のため、入力されませんでした（そのセルは元のままです）。"
                          "その文字を別の文字に直してから貼り付けてください。%3")
        .arg(cells)
        .arg(reasonOf(characters, QStringLiteral("が")), insteadOf(characters));
}

QString refusedEntryMessage(const QString &characters, bool pasted)
{
    return pasted ? pasteRefusedMessage(characters) : unwritableCharactersMessage(characters);
}

QString refusedInputMessage(const QString &entry, const QString &takes, bool pasted)
{
    const QString what = entry.isEmpty() ? QString() : shownEntry(entry);
    QString message;
    if (pasted)
        message = what.isEmpty() ? QStringLiteral("貼り付けた文字列はこの欄に入力できないため、何も貼り付けられていません。")
                                 : QStringLiteral("貼り付けた文字列%1はこの欄に入力できないため、何も貼り付けられていません。").arg(what);
    else
        message = what.isEmpty() ? QStringLiteral("入力した文字はこの欄に入力できません。")
                                 : QStringLiteral("%1はこの欄に入力できません。").arg(what);
    if (!takes.isEmpty())
        message += QStringLiteral("この欄に入るのは%1です。").arg(takes);
    return message;
}

QString blockCellRefusedReason(const QString &entry, const QString &takes, const QString &place)
{
    const QString where = place.isEmpty() ? QStringLiteral("その欄") : place;
    QString reason = QStringLiteral("%1は%2に入力できません。").arg(shownEntry(entry), where);
    if (!takes.isEmpty())
        reason += QStringLiteral("%1に入るのは%2です。").arg(where, takes);
    return reason;
}

QString refusedCharactersReason(const QString &entry, const QString &characters)
{
    return QStringLiteral("%1は、%2のため入力できません。%3")
        .arg(shownEntry(entry), reasonOf(characters, QStringLiteral("が")), insteadOf(characters));
}

QString blockPasteRefusalsMessage(const QStringList &reasons, int cells)
{
    QStringList said;
    for (const QString &reason : reasons) {
        if (!reason.isEmpty() && !said.contains(reason))
            said << reason;
    }
    return QStringLiteral("貼り付けたうち%1個のセルは入力されませんでした（そのセルは元のままです）。").arg(cells)
           + said.join(QString());
}

QString blockPastePastInputMessage(int rows, int columns, int roomRows, int roomColumns)
{
    QString what;
    if (roomRows >= rows)
        what = QStringLiteral("貼り付ける文字列は%1列ありますが、選んだセルから右に入力できる欄は%2列しかないため")
                   .arg(columns)
                   .arg(roomColumns);
    else if (roomColumns >= columns)
        what = QStringLiteral("貼り付ける文字列は%1行ありますが、選んだセルから下に入力できる行は%2行しかないため")
                   .arg(rows)
                   .arg(roomRows);
    else
        what = QStringLiteral("貼り付ける文字列は%1行%2列ありますが、選んだセルから入力できるのは%3行%4列までのため")
                   .arg(rows)
                   .arg(columns)
                   .arg(roomRows)
                   .arg(roomColumns);
    return what
           + QStringLiteral("、何も貼り付けられていません（どのセルも元のままです）。"
                            "貼り付ける位置を選び直すか、コピーする範囲を狭めてください。");
}

QString pasteOnNoInputMessage(const QString &entry)
{
    const QString what = entry.isEmpty() ? QString() : shownEntry(entry);
    return QStringLiteral("貼り付けた文字列%1は、ここが文字列を入力できない欄のため、入力されませんでした（何も貼り付けられていません）。"
                          "文字列を入力できる欄を選んでから貼り付けてください。")
        .arg(what);
}

QString pasteOnNoInputMessage(const QList<QStringList> &rows)
{
    const bool oneCell = rows.size() == 1 && rows.first().size() == 1;
    return pasteOnNoInputMessage(oneCell ? rows.first().first() : QString());
}

QString blockRoomRefusal(QList<QStringList> &rows, int roomRows, int roomColumns)
{
    const int height = int(rows.size());
    const int width = blockWidth(rows);
    switch (fitToInputCells(rows, roomRows, roomColumns)) {
    case BlockRoom::Fits:
        return QString();
    case BlockRoom::NoInput:
        return pasteOnNoInputMessage(rows);
    case BlockRoom::PastInput:
        return blockPastePastInputMessage(height, width, roomRows, roomColumns);
    }
    return QString();
}

namespace {

QHash<const QAbstractItemView *, QList<CellRefusal>> &gatheredRefusals()
{
    static QHash<const QAbstractItemView *, QList<CellRefusal>> gathered;
    return gathered;
}

} // namespace

GatheredRefusals::GatheredRefusals(const QAbstractItemView *grid) : m_grid(grid)
{
    gatheredRefusals().insert(m_grid, {});
}

GatheredRefusals::~GatheredRefusals()
{
    if (m_gathering)
        gatheredRefusals().remove(m_grid);
}

QList<CellRefusal> GatheredRefusals::take()
{
    if (!m_gathering)
        return {};
    m_gathering = false;
    QList<CellRefusal> gathered = gatheredRefusals().take(m_grid);
    for (CellRefusal &refusal : gathered)
        refusal.message.remove(QStringLiteral("\r\n"));
    return gathered;
}

void reportBlockPasteRefused(QAbstractItemView *grid, QList<CellRefusal> refusals, int cells, const QString &unkept)
{
    if (refusals.isEmpty())
        return;
    std::stable_sort(refusals.begin(), refusals.end(), [](const CellRefusal &a, const CellRefusal &b) {
        return std::pair(a.row, a.column) < std::pair(b.row, b.column);
    });
    QStringList reasons;
    for (const CellRefusal &refusal : std::as_const(refusals))
        reasons << refusal.message;
    const QString message = unkept.isEmpty() ? blockPasteRefusalsMessage(reasons, cells)
                                             : blockPasteRefusedMessage(sjis::unkeptCharacters(unkept), cells);
    reportCellRefused(grid, refusals.first().row, refusals.first().column, message);
}

bool gathersRefusals(const QAbstractItemView *grid)
{
    return grid && gatheredRefusals().contains(grid);
}

QString numberOutOfRangeMessage(const QString &typed, qint64 minimum, qint64 maximum, bool thousands)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(thousands ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    return QStringLiteral("「%1」は入力できません。この欄に入るのは%2から%3までの数です。")
        .arg(typed.trimmed(), c.toString(minimum), c.toString(maximum));
}

void reportEntryRefused(QWidget *field, const QString &message)
{
    QApplication::beep();
    giveNotice(message, field);
    showEntryTip(field, message);
}

void reportCellRefused(QAbstractItemView *grid, int row, int column, const QString &message)
{
    if (const auto gathering = gatheredRefusals().find(grid); gathering != gatheredRefusals().end()) {
        gathering->append({row, column, message});
        return;
    }
    QApplication::beep();
    giveNotice(message, grid);
    showEntryTipAtCell(grid, row, column, message);
}

void pasteTaken()
{
    withdrawNotice();
}

void watchEntries(QWidget *field)
{
    if (!field || field->property(kEntryWatchedProperty).toBool())
        return;
    field->setProperty(kEntryWatchedProperty, true);
    static QPointer<EntryWatcher> watcher;
    if (!watcher)
        watcher = new EntryWatcher(qApp);
    field->installEventFilter(watcher);
    if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        plain->viewport()->installEventFilter(watcher);
    // A drop-down's line box gets its keys from the drop-down, past any filter of its own.
    if (auto *combo = qobject_cast<QComboBox *>(field->parentWidget()); combo && combo->lineEdit() == field)
        combo->installEventFilter(watcher);
}

bool entryIsPaste(const QWidget *field)
{
    return field && field->property(kWayProperty).toInt() == int(Way::Pasted);
}

QString entryBrought(const QWidget *field)
{
    return field ? field->property(kBroughtProperty).toString() : QString();
}

void pasteInto(QWidget *field)
{
    if (auto *combo = qobject_cast<QComboBox *>(field))
        field = combo->lineEdit();
    auto *line = qobject_cast<QLineEdit *>(field);
    auto *plain = qobject_cast<QPlainTextEdit *>(field);
    if (!line && !plain)
        return;
    const QString brought = QApplication::clipboard()->text();
    if (refusesLongPaste(field, brought, false))
        return;
    const int before = noticeCount();
    markEntry(field, Way::Pasted, brought);
    if (line) {
        noteLengthStop(line, brought);
        line->paste();
    } else {
        plain->paste();
    }
    // A length stop is said just after (queued): it follows the withdrawal, and is the news.
    endEntry(field, Way::Pasted, before);
}

void takeAnyCharacters(QWidget *field)
{
    if (field)
        field->setProperty(kGuardedProperty, true);
}

void guardTextEntries()
{
    static QPointer<UnwritableGuard> guard;
    if (guard || !qApp)
        return;
    guard = new UnwritableGuard(qApp);
    qApp->installEventFilter(guard);
    guardInstalled() = true;
    QObject::connect(guard, &QObject::destroyed, [] { guardInstalled() = false; });
    // Boxes made before now are guarded when they get the focus.
}

FittedEntry fitEntry(const QString &held, const QString &text, qsizetype cursor, EntryLimit limit)
{
    const auto growsPast = [&limit, &held](const QString &candidate) {
        if (limit.characters > 0 && candidate.size() > limit.characters && candidate.size() > held.size())
            return true;
        if (limit.bytes > 0) {
            const int bytes = sjis::byteLength(candidate);
            return bytes > limit.bytes && bytes > sjis::byteLength(held);
        }
        return false;
    };
    if (!growsPast(text))
        return {text, cursor};
    // What the entry put in: `text` is `held` with one stretch replaced.
    const qsizetype shorter = std::min(held.size(), text.size());
    qsizetype before = 0;
    while (before < shorter && held.at(before) == text.at(before))
        ++before;
    qsizetype after = 0;
    while (after < shorter - before && held.at(held.size() - 1 - after) == text.at(text.size() - 1 - after))
        ++after;
    // Not between the halves of a character outside the Basic Multilingual Plane.
    if (before > 0 && text.at(before - 1).isHighSurrogate())
        --before;
    if (after > 0 && text.at(text.size() - after).isLowSurrogate())
        --after;
    const QString put = text.mid(before, text.size() - before - after);
    for (qsizetype units = put.size() - 1; units > 0; --units) {
        const QString kept = leftCharacters(put, int(units));
        if (kept.size() != units)
            continue;
        const QString candidate = text.left(before) + kept + text.right(after);
        if (!growsPast(candidate))
            return {candidate, std::clamp<qsizetype>(cursor - (put.size() - kept.size()), 0, candidate.size())};
    }
    // Nothing of it has room: the box keeps what it held, the cursor where the entry began.
    return {held, std::clamp<qsizetype>(cursor - (text.size() - held.size()), 0, held.size())};
}

QString leftCharacters(const QString &text, int units)
{
    if (units < 0 || text.size() <= units)
        return units < 0 ? QString() : text;
    qsizetype end = units;
    if (end > 0 && text.at(end - 1).isHighSurrogate() && text.at(end).isLowSurrogate())
        --end;
    return text.left(end);
}

QString tooLongMessage(int byteLimit)
{
    return QStringLiteral("文字数が多すぎます。この欄に入るのは全角%1文字（半角%2文字）までです。入りきらない分は入力されませんでした。")
        .arg(byteLimit / 2)
        .arg(byteLimit);
}

QString tooManyCharactersMessage(int charLimit)
{
    return QStringLiteral("文字数が多すぎます。この欄に入るのは%1文字までです。入りきらない分は入力されませんでした。")
        .arg(charLimit);
}

QString limitInWords(int byteLimit, int charLimit)
{
    if (byteLimit > 0)
        return QStringLiteral("全角%1文字（半角%2文字）まで").arg(byteLimit / 2).arg(byteLimit);
    return QStringLiteral("%1文字まで").arg(charLimit);
}

namespace {

QString pasteTooLong(const QString &entry, const QString &limit, bool withHeld)
{
    return QStringLiteral("貼り付けた文字列%1は長すぎるため、入力されませんでした（何も貼り付けられていません）。"
                          "この欄に入るのは%2%3です。")
        .arg(shownEntry(entry), withHeld ? QStringLiteral("、入力済みの文字と合わせて") : QString(), limit);
}

} // namespace

QString pasteTooLongMessage(const QString &entry, int byteLimit, bool withHeld)
{
    return pasteTooLong(entry, limitInWords(byteLimit, 0), withHeld);
}

QString pasteTooManyCharactersMessage(const QString &entry, int charLimit, bool withHeld)
{
    return pasteTooLong(entry, limitInWords(0, charLimit), withHeld);
}

void setEntryNoticeReceiver(std::function<void(const QString &message)> notice,
                            std::function<void(const QString &message)> withdrawn)
{
    receiver() = std::move(notice);
    withdrawer() = std::move(withdrawn);
    lastNotice() = Notice();
}

void reportEntryCut(QWidget *field, const QString &message)
{
    QApplication::beep();
    giveNotice(message, field);
    if (!field)
        return;
    markFull(field, true);
    showEntryTip(field, message);
}

bool isShownFull(const QWidget *field)
{
    return field && field->property(kFullProperty).toBool();
}

void clearShownFull(QWidget *field)
{
    markFull(field, false);
}

void limitEntryBytes(QLineEdit *line, int bytes)
{
    if (!line || bytes <= 0)
        return;
    line->setProperty(kByteLimitProperty, bytes);
    watch(line);
}

EntryLimit entryLimitOf(const QWidget *box)
{
    if (!box)
        return {};
    EntryLimit limit{box->property(kByteLimitProperty).toInt(), box->property(kCharLimitProperty).toInt()};
    if (const auto *line = qobject_cast<const QLineEdit *>(box); line && line->maxLength() < kNoMaxLength)
        limit.characters = limit.characters > 0 ? std::min(limit.characters, line->maxLength()) : line->maxLength();
    return limit;
}

void limitEntryBytes(QPlainTextEdit *edit, int bytes)
{
    if (!edit || bytes <= 0)
        return;
    edit->setProperty(kByteLimitProperty, bytes);
    edit->setProperty(kHeldTextProperty, edit->toPlainText());
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, bytes] {
        const QString all = edit->toPlainText();
        // A text the program put in (its history starts anew) is no entry: a longer one a file
        // gave the cell stays whole. Nor is an undo, which brings back a text the box held.
        if (!edit->document()->isUndoAvailable() || edit->document()->isRedoAvailable()) {
            edit->setProperty(kHeldTextProperty, all);
            return;
        }
        const QString held = edit->property(kHeldTextProperty).toString();
        const FittedEntry fitted = fitEntry(held, all, edit->textCursor().position(), EntryLimit{bytes, 0});
        edit->setProperty(kHeldTextProperty, fitted.text);
        if (fitted.text == all)
            return;
        {
            const QSignalBlocker blocker(edit);
            edit->setPlainText(fitted.text);
            QTextCursor cursor = edit->textCursor();
            cursor.setPosition(int(fitted.cursor));
            edit->setTextCursor(cursor);
        }
        if (fitted.text == held && !fitsLimit(held, EntryLimit{bytes, 0}))
            reportEntryRefused(edit, tooLongMessage(bytes));
        else
            reportEntryCut(edit, tooLongMessage(bytes));
    });
}

bool goesPastMaxLength(const QLineEdit *line, const QString &incoming)
{
    if (!line || line->maxLength() >= kNoMaxLength || incoming.isEmpty())
        return false;
    const qsizetype room = line->maxLength() - (line->text().size() - line->selectedText().size());
    if (incoming.size() <= room)
        return false;
    // A character the box's own rule refuses is said by the rule, not as the length.
    if (const QValidator *rule = line->validator()) {
        QString whole = line->text();
        const int at = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
        whole.replace(at, line->selectedText().size(), incoming);
        int position = 0;
        if (rule->validate(whole, position) == QValidator::Invalid)
            return false;
    }
    return true;
}

void setEntryText(QLineEdit *line, const QString &text)
{
    if (!line)
        return;
    const int bytes = line->property(kByteLimitProperty).toInt();
    const QString cut = bytes > 0 ? sjis::leftBytes(text, bytes) : text;
    line->setText(cut);
    if (cut != text)
        reportEntryCut(line, tooLongMessage(bytes));
}

void limitEntryCharacters(QLineEdit *line, int characters)
{
    if (!line || characters <= 0)
        return;
    line->setProperty(kCharLimitProperty, characters);
    watch(line);
}

} // namespace widgets
