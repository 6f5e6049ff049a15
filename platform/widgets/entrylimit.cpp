#include "entrylimit.h"

#include <sjis.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QToolTip>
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

// The message last given out, and the field it was about (none: a paste into a grid).
struct Notice
{
    QString message;
    QPointer<QWidget> field;
};

Notice &lastNotice()
{
    static Notice notice;
    return notice;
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
        QToolTip::hideText();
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

void watch(QLineEdit *line)
{
    if (line->property(kWatchedProperty).toBool())
        return;
    line->setProperty(kWatchedProperty, true);
    QObject::connect(line, &QLineEdit::textEdited, line, [line](const QString &text) {
        const int bytes = line->property(kByteLimitProperty).toInt();
        const int characters = line->property(kCharLimitProperty).toInt();
        QString cut = text;
        if (characters > 0)
            cut = leftCharacters(cut, characters);
        if (bytes > 0)
            cut = sjis::leftBytes(cut, bytes);
        if (cut == text) {
            // The clerk went on to another field: the last cut is no longer the news.
            if (lastNotice().field != line)
                withdrawNotice();
            return;
        }
        const int cursor = std::min(line->cursorPosition(), int(cut.size()));
        line->setText(cut);
        line->setCursorPosition(cursor);
        reportEntryCut(line, bytes > 0 ? tooLongMessage(bytes) : tooManyCharactersMessage(characters));
    });
    QObject::connect(line, &QLineEdit::textChanged, line, [line](const QString &text) {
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

// The check of a line box: an entry that brings a character the data files cannot hold is
// refused whole (the box keeps its text); characters the box held already are left to it.
class WritableTextValidator final : public QValidator
{
public:
    explicit WritableTextValidator(QLineEdit *line)
        : QValidator(line)
        , m_held(line->text())
    {
        connect(line, &QLineEdit::textChanged, this, [this](const QString &text) { m_held = text; });
        connect(line, &QLineEdit::inputRejected, this, [this, line] {
            if (m_refused.isEmpty())
                return;
            reportEntryRefused(line, unwritableCharactersMessage(m_refused));
            m_refused.clear();
        });
    }

    State validate(QString &input, int &) const override
    {
        m_refused = unwritableEntry(input, m_held);
        return m_refused.isEmpty() ? Acceptable : Invalid;
    }

private:
    QString m_held;
    mutable QString m_refused;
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
        const QString text = edit->toPlainText();
        const QString held = edit->property(kHeldProperty).toString();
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
        reportEntryRefused(edit, unwritableCharactersMessage(refused));
    });
}

// Every text box gets its guard when it is made ready to be shown or gets the focus.
class UnwritableGuard final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod) {
            if (auto *line = qobject_cast<QLineEdit *>(watched))
                noteLengthStop(line, event);
            return false;
        }
        if (event->type() != QEvent::Polish && event->type() != QEvent::FocusIn)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || qobject_cast<QFileDialog *>(widget->window()))
            return false;
        if (auto *line = qobject_cast<QLineEdit *>(widget))
            guardLine(line);
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget))
            guardPlainText(plain);
        return false;
    }

private:
    // A box with a maximum length drops silently what is typed, converted or pasted past it:
    // the clerk is told, with the length, once the box has taken what fits.
    static void noteLengthStop(QLineEdit *line, QEvent *event)
    {
        constexpr int kNoLimit = 32767;
        if (line->isReadOnly() || line->maxLength() >= kNoLimit || qobject_cast<QFileDialog *>(line->window()))
            return;
        QString incoming;
        if (event->type() == QEvent::InputMethod) {
            incoming = static_cast<QInputMethodEvent *>(event)->commitString();
        } else {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->matches(QKeySequence::Paste))
                incoming = QApplication::clipboard()->text();
            else if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !key->text().isEmpty()
                     && key->text().at(0).isPrint())
                incoming = key->text();
        }
        const qsizetype room = line->maxLength() - (line->text().size() - line->selectedText().size());
        if (incoming.isEmpty() || incoming.size() <= room)
            return;
        const QString message = tooManyCharactersMessage(line->maxLength());
        QPointer<QLineEdit> field = line;
        QMetaObject::invokeMethod(
            line, [field, message] { if (field) reportEntryRefused(field, message); }, Qt::QueuedConnection);
    }
};

} // namespace

QString unwritableEntry(const QString &text, const QString &held)
{
    QString found = sjis::unwritableCharacters(text);
    // What a damaged byte of a file became is the file's, not typed: it never counts.
    found.remove(QChar(0xFFFD));
    if (found.isEmpty() || countOf(text, found) <= countOf(held, found))
        return QString();
    return found;
}

QString unwritableCharactersMessage(const QString &characters)
{
    QString named;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const qsizetype size = characters.at(i).isHighSurrogate() && i + 1 < characters.size() ? 2 : 1;
        // With its code: a font without the character shows only a box.
        const QString character = characters.mid(i, size);
        const QString code = QStringLiteral("%1").arg(character.toUcs4().value(0), 4, 16, QLatin1Char('0')).toUpper();
        named += QStringLiteral("「%1」（U+%2）").arg(character, code);
        i += size - 1;
    }
    return QStringLiteral("%1はデータファイルに保存できない文字（シフトJISにない文字）のため、入力されませんでした。別の文字で入力してください。")
        .arg(named);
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
    lastNotice() = Notice{message, field};
    if (receiver())
        receiver()(message);
    if (field && field->isVisible())
        QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), message, field);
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
    // Boxes made before now are guarded when they get the focus.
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
    lastNotice() = Notice{message, field};
    if (receiver())
        receiver()(message);
    if (!field)
        return;
    markFull(field, true);
    if (field->isVisible())
        QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), message, field);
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

void limitEntryCharacters(QLineEdit *line, int characters)
{
    if (!line || characters <= 0)
        return;
    line->setProperty(kCharLimitProperty, characters);
    watch(line);
}

} // namespace widgets
