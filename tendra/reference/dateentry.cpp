#include "dateentry.h"

#include "eradate.h"

#include <apptitle.h>
#include <companyrecords.h>
#include <eradates.h>
#include <era.h>
#include <msgbox.h>
#include <sjis.h>

#include <QDate>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVariant>

namespace {

constexpr const char *kPendingProperty = "_tendra_date_refusal_pending";
constexpr const char *kRefusedCellProperty = "_tendra_date_refused_cell";
constexpr const char *kKeptProperty = "_tendra_date_kept";
constexpr const char *kWatchedProperty = "_tendra_date_refusal_watched";

// The cell given up with Esc while it holds a refused text shows the kept date again. The
// window hears nothing of it: its record never took the refused text.
void putBackKeptOnEscape(QTableWidget *grid)
{
    if (grid->property(kWatchedProperty).toBool())
        return;
    grid->setProperty(kWatchedProperty, true);
    QObject::connect(grid->itemDelegate(), &QAbstractItemDelegate::closeEditor, grid,
                     [grid](QWidget *, QAbstractItemDelegate::EndEditHint hint) {
                         if (hint != QAbstractItemDelegate::RevertModelCache)
                             return;
                         const QVariantList kept = grid->property(kKeptProperty).toList();
                         if (kept.size() != 4)
                             return;
                         const int row = kept[0].toInt();
                         const int column = kept[1].toInt();
                         QTableWidgetItem *cell = grid->item(row, column);
                         if (!cell || cell->text() != kept[2].toString() || grid->currentRow() != row
                             || grid->currentColumn() != column)
                             return;
                         {
                             const QSignalBlocker quiet(grid);
                             cell->setText(kept[3].toString());
                         }
                         forgetRefusedDate(grid);
                     });
}

QString refusal(const QString &shown, const QString &why)
{
    return QStringLiteral("「%1」は日付として正しくありません。\r\n%2").arg(shown, why);
}

// A part as typed: 0 for an empty box, -1 for a text that is no whole number.
int partValue(const QString &text)
{
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= 0 ? value : -1;
}

} // namespace

QString dateEntryMessage(const QString &text, bool showaFirst)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || !ParseDateInput(trimmed, false, showaFirst).isEmpty())
        return QString();
    return refusal(trimmed, dateInputProblem(trimmed, showaFirst));
}

QString eraDatePartsMessage(const QString &eraName, const QString &yearText, const QString &monthText,
                            const QString &dayText)
{
    const QString y = sjis::toNarrow(yearText).trimmed();
    const QString m = sjis::toNarrow(monthText).trimmed();
    const QString d = sjis::toNarrow(dayText).trimmed();
    const int year = partValue(y);
    const int month = partValue(m);
    const int day = partValue(d);
    QString shown;
    if (!y.isEmpty())
        shown = eraName + y + QStringLiteral("年");
    if (!m.isEmpty())
        shown += m + QStringLiteral("月");
    if (!d.isEmpty())
        shown += d + QStringLiteral("日");
    if (year < 0 || year > 99 || (!y.isEmpty() && year == 0))
        return refusal(shown, QStringLiteral("年は1から99までで入力してください。"));
    if (month < 0 || month > 12 || (!m.isEmpty() && month == 0))
        return refusal(shown, QStringLiteral("月は1から12までで入力してください。"));
    if (day < 0 || day > 31 || (!d.isEmpty() && day == 0))
        return refusal(shown, QStringLiteral("日は1から31までで入力してください。"));
    if (month == 0 || day == 0)
        return QString();
    if (year == 0) {
        // Without a year the month may still be February of a leap year.
        const int longest = QDate(2000, month, 1).daysInMonth();
        if (day > longest)
            return refusal(shown, QStringLiteral("%1月は%2日までです。").arg(month).arg(longest));
        return QString();
    }
    const era::Era *entry = era::eraByName(eraName);
    const QDate first(year + (entry ? entry->baseYear : 1988), month, 1);
    if (day > first.daysInMonth()) {
        return refusal(shown,
                       QStringLiteral("%1%2年%3月は%4日までです。").arg(eraName).arg(year).arg(month).arg(first.daysInMonth()));
    }
    return QString();
}

QString eraDatePartMessage(const EraDate &held, int part, const QString &typed)
{
    const auto shown = [](int value) { return value == 0 ? QString() : QString::number(value); };
    QString parts[3] = {shown(held.Year), shown(held.Month), shown(held.Day)};
    parts[part] = typed.trimmed();
    return eraDatePartsMessage(eraNameOf(held), parts[0], parts[1], parts[2]);
}

void refuseDateBox(QLineEdit *box, const QString &message)
{
    if (!box || box->property(kPendingProperty).toBool())
        return;
    box->setProperty(kPendingProperty, true);
    QPointer<QLineEdit> target = box;
    // Later, not now: the box may be losing the focus, and the message box takes it.
    QMetaObject::invokeMethod(
        box,
        [target, message] {
            msgbox::MsgBox(message, msgbox::vbExclamation, gstrTitle, target ? target->window() : nullptr);
            if (!target)
                return;
            target->setProperty(kPendingProperty, false);
            target->setFocus();
            target->selectAll();
        },
        Qt::QueuedConnection);
}

void refuseDateCell(QTableWidget *grid, int row, int column, const QString &message, const QString &kept)
{
    if (!grid)
        return;
    const QString typed = grid->item(row, column) ? grid->item(row, column)->text() : QString();
    const QString key = QStringLiteral("%1:%2:%3").arg(row).arg(column).arg(typed);
    if (grid->property(kRefusedCellProperty).toString() == key)
        return;
    grid->setProperty(kRefusedCellProperty, key);
    grid->setProperty(kKeptProperty, QVariantList{row, column, typed, kept});
    putBackKeptOnEscape(grid);
    QPointer<QTableWidget> target = grid;
    // Later, not now: the entry that brought the text is still being committed.
    QMetaObject::invokeMethod(
        grid,
        [target, row, column, message] {
            msgbox::MsgBox(message, msgbox::vbExclamation, gstrTitle, target ? target->window() : nullptr);
            if (!target)
                return;
            target->setFocus();
            target->setCurrentCell(row, column);
            if (QTableWidgetItem *cell = target->item(row, column))
                target->editItem(cell);
        },
        Qt::QueuedConnection);
}

void forgetRefusedDate(QTableWidget *grid)
{
    if (!grid)
        return;
    grid->setProperty(kRefusedCellProperty, QVariant());
    grid->setProperty(kKeptProperty, QVariant());
}
