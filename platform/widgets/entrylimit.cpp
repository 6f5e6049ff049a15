#include "entrylimit.h"

#include "entrytip.h"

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

constexpr const char *kTypedProperty = "_tendra_entry_typed";

// Whether the entry under way was typed (a key or a conversion of the input method) rather than
// pasted or dropped; asked once per refused entry.
bool takeTyped(QWidget *field)
{
    const bool typed = field->property(kTypedProperty).toBool();
    if (typed)
        field->setProperty(kTypedProperty, QVariant());
    return typed;
}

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
        m_message = refusedEntryMessage(m_refused, m_held, input, takeTyped(m_line));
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
        reportEntryRefused(edit, refusedEntryMessage(refused, held, text, takeTyped(edit)));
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
            if (qobject_cast<QLineEdit *>(watched) || qobject_cast<QPlainTextEdit *>(watched))
                noteTyping(static_cast<QWidget *>(watched), event);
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
    // A key or a conversion that brings text is typing; a refusal it causes is said as one of
    // what was typed, not of a paste. The mark lasts for the event.
    static void noteTyping(QWidget *field, QEvent *event)
    {
        bool typing = false;
        if (event->type() == QEvent::InputMethod) {
            typing = !static_cast<QInputMethodEvent *>(event)->commitString().isEmpty();
        } else {
            auto *key = static_cast<QKeyEvent *>(event);
            typing = !key->matches(QKeySequence::Paste) && !key->text().isEmpty() && key->text().at(0).isPrint()
                     && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        }
        if (!typing)
            return;
        field->setProperty(kTypedProperty, true);
        QPointer<QWidget> typed = field;
        QMetaObject::invokeMethod(
            field, [typed] { if (typed) typed->setProperty(kTypedProperty, QVariant()); }, Qt::QueuedConnection);
    }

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

QString named(const QString &character)
{
    // With its code: a font without the character shows only a box, and many Japanese fonts draw \ as ¥.
    const QString code = QStringLiteral("%1").arg(character.toUcs4().value(0), 4, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("「%1」（U+%2）").arg(character, code);
}

// Why the characters cannot go in: 「𠮷」（U+20BB7）はデータファイルに保存できない文字（シフトJISにな
// い文字）, 「¥」（U+00A5）はデータファイルに保存すると「\」（U+005C）に変わる文字 (with the code:
// many Japanese fonts draw \ as ¥); `particle` joins each
// character to its reason (は, が).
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
            advice += QStringLiteral("「%1」の代わりに全角の%2が使えます。").arg(character, named(instead));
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

QString refusedEntryMessage(const QString &characters, const QString &held, const QString &text, bool typed)
{
    if (typed)
        return unwritableCharactersMessage(characters);
    // What the entry brought: the text between what it left alone before and after it.
    qsizetype front = 0;
    while (front < held.size() && front < text.size() && held.at(front) == text.at(front))
        ++front;
    qsizetype back = 0;
    while (back < held.size() - front && back < text.size() - front
           && held.at(held.size() - 1 - back) == text.at(text.size() - 1 - back))
        ++back;
    // A box of one line takes a paste without its line breaks, and a box with a maximum length
    // only its start.
    const auto oneLine = [](QString piece) { return piece.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')); };
    const QString entry = oneLine(text.mid(front, text.size() - front - back));
    // A paste brings what the clipboard (or, with the middle button, the selection) holds.
    QClipboard *clipboard = QApplication::clipboard();
    if (entry.isEmpty() || !clipboard)
        return unwritableCharactersMessage(characters);
    for (const QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
        if (mode == QClipboard::Selection && !clipboard->supportsSelection())
            continue;
        if (oneLine(sjis::toCp932Forms(clipboard->text(mode))).startsWith(entry))
            return pasteRefusedMessage(characters);
    }
    return unwritableCharactersMessage(characters);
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
    showEntryTip(field, message);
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

void limitEntryCharacters(QLineEdit *line, int characters)
{
    if (!line || characters <= 0)
        return;
    line->setProperty(kCharLimitProperty, characters);
    watch(line);
}

} // namespace widgets
