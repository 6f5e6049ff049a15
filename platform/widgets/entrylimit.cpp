#include "entrylimit.h"

#include <sjis.h>

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QToolTip>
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

} // namespace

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
