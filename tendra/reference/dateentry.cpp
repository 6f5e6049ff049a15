#include "dateentry.h"

#include "eradate.h"

#include <apptitle.h>
#include <entryguard.h>
#include <entrylimit.h>
#include <companyrecords.h>
#include <eradates.h>
#include <era.h>
#include <msgbox.h>
#include <sjis.h>

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QDate>
#include <QGuiApplication>
#include <QHash>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QPointer>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVariant>

#include <algorithm>
#include <utility>

namespace {

constexpr const char *kPendingProperty = "_tendra_date_refusal_pending";
constexpr const char *kSaidProperty = "_tendra_date_refusal_said";  // the text last refused
constexpr const char *kMemoryName = "_tendra_date_cells";

// What a grid remembers of its date cells: the text each holds and the one it held before the
// latest change, and the refusal under way. A refused text never becomes what a cell holds:
// Esc in the cell opened for correction puts back what it held just before.
class DateCellMemory final : public QObject
{
public:
    DateCellMemory(QTableWidget *grid, const QList<int> &columns)
        : QObject(grid)
        , m_grid(grid)
        , m_model(grid->model())
        , m_columns(columns)
    {
        setObjectName(QString::fromLatin1(kMemoryName));
        rememberAll();
        QAbstractItemModel *model = m_model;
        // The model, not the grid: a window that fills a cell with the grid's signals blocked
        // still changes what the cell holds.
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &from, const QModelIndex &to) { changed(from, to); });
        const auto moved = [this] {
            forget();
            rememberAll();
        };
        connect(model, &QAbstractItemModel::rowsInserted, this, moved);
        connect(model, &QAbstractItemModel::rowsRemoved, this, moved);
        connect(model, &QAbstractItemModel::rowsMoved, this, moved);
        connect(model, &QAbstractItemModel::columnsInserted, this, moved);
        connect(model, &QAbstractItemModel::columnsRemoved, this, moved);
        connect(model, &QAbstractItemModel::modelReset, this, moved);
        connect(model, &QAbstractItemModel::layoutChanged, this, moved);
        connect(grid->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
                [this](QWidget *, QAbstractItemDelegate::EndEditHint hint) {
                    if (hint == QAbstractItemDelegate::RevertModelCache) {
                        putBack();
                        m_entryRefused = false;  // the clerk gave the correction up
                    }
                });
    }

    static DateCellMemory *of(QTableWidget *grid)
    {
        return grid ? grid->findChild<DateCellMemory *>(QString::fromLatin1(kMemoryName), Qt::FindDirectChildrenOnly)
                    : nullptr;
    }

    // False when this very text in this cell is refused already.
    bool refuse(int row, int column, const QString &typed)
    {
        if (m_refused && m_row == row && m_column == column && m_typed == typed)
            return false;
        Held &held = m_held[key(row, column)];
        // The model told of the text before the window refused it: it is not what the cell holds.
        if (held.now == typed)
            held.now = held.before;
        m_refused = true;
        m_row = row;
        m_column = column;
        m_typed = typed;
        return true;
    }

    void forget()
    {
        m_refused = false;
        m_entryRefused = false;
    }

    // An entry refused as it ended: the cell holds again what it held before it. Asked once by
    // a command that confirms the window, as long as the clerk's action that ended the entry
    // lasts (the click on OK whose press ended it, up to its release): the next key or click
    // is another action, and a later OK is not held back by a refusal said long before.
    void refuseEntry(int row, int column, const QString &typed)
    {
        Held &held = m_held[key(row, column)];
        if (held.now == typed)
            held.now = held.before;
        m_refused = false;
        m_entryRefused = true;
        const int refusal = ++m_refusals;
        QPointer<DateCellMemory> self = this;
        // Once the event that ended the entry is done with: a press delivered after it begins
        // another action.
        QMetaObject::invokeMethod(
            this,
            [self, refusal] {
                if (self && self->m_entryRefused && self->m_refusals == refusal) {
                    self->m_awaited = refusal;
                    qApp->installEventFilter(self);
                }
            },
            Qt::QueuedConnection);
    }
    bool takeEntryRefused() { return std::exchange(m_entryRefused, false); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
            qApp->removeEventFilter(this);
            // Not a refusal this very press brought about (its focus moves before it comes here).
            if (m_refusals == m_awaited)
                m_entryRefused = false;
            break;
        default:
            break;
        }
        return false;
    }

public:
    // What the cell holds as far as the grid's entries go (not a text refused).
    QString held(int row, int column) const { return m_held.value(key(row, column)).now; }

    bool covers(int column) const { return m_columns.contains(column); }
    // A column of dates of birth: two-digit years 1-35 are read as 昭和.
    void markBirth(int column)
    {
        if (!m_birth.contains(column))
            m_birth.append(column);
    }
    bool isBirth(int column) const { return m_birth.contains(column); }

    // Takes a column in; what its cells hold now is what they held before.
    void cover(int column)
    {
        if (column < 0 || m_columns.contains(column))
            return;
        m_columns.append(column);
        for (int row = 0; row < m_model->rowCount(); ++row) {
            const QString text = textAt(row, column);
            m_held.insert(key(row, column), Held{text, text});
        }
    }

private:
    struct Held
    {
        QString now;
        QString before;
    };

    static quint64 key(int row, int column) { return (quint64(quint32(row)) << 32) | quint32(column); }

    // Through the model: it still tells while the grid is being destroyed (its model empties
    // itself then), when the grid is no table any more.
    QString textAt(int row, int column) const
    {
        return m_model->index(row, column).data(Qt::DisplayRole).toString();
    }

    void rememberAll()
    {
        m_held.clear();
        for (int row = 0; row < m_model->rowCount(); ++row) {
            for (const int column : std::as_const(m_columns)) {
                const QString text = textAt(row, column);
                m_held.insert(key(row, column), Held{text, text});
            }
        }
    }

    void changed(const QModelIndex &from, const QModelIndex &to)
    {
        for (int row = std::max(0, from.row()); row <= to.row(); ++row) {
            for (const int column : std::as_const(m_columns)) {
                if (column < from.column() || column > to.column())
                    continue;
                const QString text = textAt(row, column);
                Held &held = m_held[key(row, column)];
                if (text == held.now || (m_refused && row == m_row && column == m_column && text == m_typed))
                    continue;
                held.before = held.now;
                held.now = text;
            }
        }
    }

    // Esc in the cell opened for correction gives the correction up.
    void putBack()
    {
        if (!m_refused || m_grid->currentRow() != m_row || m_grid->currentColumn() != m_column)
            return;
        QTableWidgetItem *cell = m_grid->item(m_row, m_column);
        if (!cell || cell->text() != m_typed)
            return;
        const QString kept = m_held.value(key(m_row, m_column)).now;
        m_refused = false;
        const QSignalBlocker quiet(m_grid);
        cell->setText(kept);
    }

    QTableWidget *m_grid;
    QAbstractItemModel *m_model;
    QList<int> m_columns;
    QList<int> m_birth;
    QHash<quint64, Held> m_held;
    bool m_refused = false;
    bool m_entryRefused = false;
    int m_refusals = 0;
    int m_awaited = 0;  // the refusal whose action the next press ends
    int m_row = -1;
    int m_column = -1;
    QString m_typed;
};

// The window a box is in as the clerk sees it: its dialog, or its document window's frame in
// the main window's area.
QWidget *frameOf(QWidget *box)
{
    QWidget *frame = box;
    while (!frame->isWindow() && !qobject_cast<QMdiSubWindow *>(frame))
        frame = frame->parentWidget();
    return frame;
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
    if (!box)
        return;
    const bool pending = box->property(kPendingProperty).toBool();
    // The box keeps a refused text to be put right, and refuses it again as it is left. A text
    // said already and not edited since is not said again as a click or Tab leaves the box
    // with it: the click acts, for a box that no click could leave (not even for Cancel) would
    // trap the clerk, and no message comes over what the click brought forward. The record
    // keeps its date; Enter in the box, OK and the close box say it again.
    const bool saidBefore = box->property(kSaidProperty).toString() == box->text();
    if (saidBefore && !pending && (QGuiApplication::mouseButtons() != Qt::NoButton || !box->hasFocus()))
        return;
    // The click or command key that ended the entry goes no further: nothing it aimed at acts
    // or opens before the message, nor after it.
    widgets::entryRefusedAsItEnded();
    if (pending)
        return;
    // A text edited since it was said is another entry.
    if (!box->property(kSaidProperty).isValid())
        QObject::connect(box, &QLineEdit::textEdited, box, [box] { box->setProperty(kSaidProperty, QString()); });
    box->setProperty(kSaidProperty, box->text());
    box->setProperty(kPendingProperty, true);
    QPointer<QLineEdit> target = box;
    const QPointer<QWidget> frame = frameOf(box);
    const bool shown = frame->isVisible();
    // Later, not now: the box may be losing the focus, and the message box takes it.
    QMetaObject::invokeMethod(
        box,
        [target, frame, message, shown] {
            // A window closed meanwhile (Cancel, a document closed as another is shown) took the
            // box's text with it: nothing to say.
            if (!target || !frame || (shown && !frame->isVisible())) {
                if (target)
                    target->setProperty(kPendingProperty, false);
                return;
            }
            msgbox::MsgBox(message, msgbox::vbExclamation, gstrTitle, target->window());
            if (!target)
                return;
            target->setProperty(kPendingProperty, false);
            target->setFocus();
            target->selectAll();
        },
        Qt::QueuedConnection);
}

void refuseDateBoxOnCheck(QLineEdit *box, const QString &message)
{
    if (!box)
        return;
    if (box->property(kSaidProperty).isValid())
        box->setProperty(kSaidProperty, QString());
    refuseDateBox(box, message);
}

bool dateRefusalWaits(const QWidget *window)
{
    if (!window)
        return false;
    const QList<QLineEdit *> boxes = window->findChildren<QLineEdit *>();
    return std::any_of(boxes.cbegin(), boxes.cend(),
                       [](const QLineEdit *box) { return box->property(kPendingProperty).toBool(); });
}

void keepDateCells(QTableWidget *grid, const QList<int> &columns, const QList<int> &birthColumns)
{
    if (!grid)
        return;
    DateCellMemory *memory = DateCellMemory::of(grid);
    if (memory) {
        for (const int column : columns)
            memory->cover(column);
    } else {
        memory = new DateCellMemory(grid, columns);
        // A click or command past an entry these cells refuse is held back until it is said.
        const QPointer<DateCellMemory> kept = memory;
        widgets::guardCellEntries(grid, [kept](const QModelIndex &cell, const QString &text) {
            return kept && kept->covers(cell.column())
                   && !dateEntryMessage(text, kept->isBirth(cell.column())).isEmpty();
        });
    }
    for (const int column : birthColumns)
        memory->markBirth(column);
}

void refuseDateCell(QTableWidget *grid, int row, int column, const QString &message)
{
    if (!grid)
        return;
    // A grid not kept from its making knows no earlier text: Esc leaves what was typed.
    keepDateCells(grid, {column});
    DateCellMemory *memory = DateCellMemory::of(grid);
    const QString typed = grid->item(row, column) ? grid->item(row, column)->text() : QString();
    if (!memory->refuse(row, column, typed))
        return;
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

void refuseDateEntry(QTableWidget *grid, int row, int column, const QString &message)
{
    if (!grid)
        return;
    keepDateCells(grid, {column});
    DateCellMemory *memory = DateCellMemory::of(grid);
    QTableWidgetItem *cell = grid->item(row, column);
    const QString typed = cell ? cell->text() : QString();
    memory->refuseEntry(row, column, typed);
    const QString kept = memory->held(row, column);
    if (cell && kept != typed) {
        const QSignalBlocker quiet(grid);
        cell->setText(kept);
    }
    QString said = message;
    said.remove(QStringLiteral("\r\n"));
    // Among the refusals of a block paste, which say that their cells kept what they held; an
    // entry refused as it ended holds back the click that ended it.
    if (widgets::gathersRefusals(grid)) {
        widgets::reportCellRefused(grid, row, column, said);
    } else {
        widgets::reportCellRefused(grid, row, column, said + QStringLiteral("セルは元のままです。"));
        widgets::entryRefusedAsItEnded();
    }
    // An entry ended by a key in its editor (Enter, Tab) opens again with the text typed, to be
    // put right; one ended by going elsewhere (a click, another window) is left there.
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus == grid || !grid->isAncestorOf(focus) || !grid->isActiveWindow())
        return;
    QPointer<QTableWidget> target = grid;
    QMetaObject::invokeMethod(
        grid,
        [target, row, column, typed] {
            QWidget *now = target ? QApplication::focusWidget() : nullptr;
            if (!now || !(now == target || target->isAncestorOf(now)) || !target->isActiveWindow())
                return;
            QTableWidgetItem *cell = target->item(row, column);
            if (!cell)
                return;
            target->setCurrentCell(row, column);
            target->editItem(cell);
            if (auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
                editor && target->isAncestorOf(editor))
                editor->setText(typed);
        },
        Qt::QueuedConnection);
}

bool takeRefusedDateEntry(QTableWidget *grid)
{
    DateCellMemory *memory = DateCellMemory::of(grid);
    return memory && memory->takeEntryRefused();
}

void forgetRefusedDate(QTableWidget *grid)
{
    if (DateCellMemory *memory = DateCellMemory::of(grid))
        memory->forget();
}
