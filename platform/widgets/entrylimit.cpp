#include "entrylimit.h"

#include <sjis.h>

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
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
        if (characters > 0 && cut.size() > characters)
            cut.truncate(characters);
        if (bytes > 0)
            cut = sjis::leftBytes(cut, bytes);
        if (cut == text)
            return;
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

void setEntryNoticeReceiver(std::function<void(const QString &message)> notice)
{
    receiver() = std::move(notice);
}

void reportEntryCut(QWidget *field, const QString &message)
{
    QApplication::beep();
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
