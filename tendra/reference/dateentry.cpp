#include "dateentry.h"

#include "datepicker.h"
#include "eradate.h"

#include <apptitle.h>
#include <entryguard.h>
#include <entrylimit.h>
#include <companyrecords.h>
#include <eradates.h>
#include <era.h>
#include <msgbox.h>
#include <sjis.h>
#include <spreadgrid.h>
#include <usualcontent.h>

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QDate>
#include <QGuiApplication>
#include <QChildEvent>
#include <QHash>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QMetaObject>
#include <QPointer>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVariant>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

constexpr const char *kPendingProperty = "_tendra_date_refusal_pending";
constexpr const char *kSaidProperty = "_tendra_date_refusal_said";  // the text last refused
constexpr const char *kSaidMessage = "_tendra_date_refusal_message";  // and what was said of it
constexpr const char *kReturningProperty = "_tendra_date_refusal_returning";  // the focus on its way back
constexpr const char *kWatchedProperty = "_tendra_date_refusal_watched";
constexpr const char *kHeldName = "_tendra_date_held";
constexpr const char *kMemoryName = "_tendra_date_cells";
constexpr const char *kPickerName = "_tendra_date_picker";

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

// The date a field shows, for the dialog to open at: a date as it is written, or as digits
// typed (S320101, 180401); none for a text that is no date.
std::optional<QDate> shownDate(const QString &text, bool ofBirth)
{
    if (const std::optional<QDate> date = recogniseDate(text, ofBirth))
        return date;
    const QString parsed = ParseDateInput(text, false, ofBirth);
    return parsed.isEmpty() ? std::nullopt : recogniseDate(parsed);
}

// The date dialog of a grid's date cells: a double-click on a cell, or in the editor open on it.
class DateCellPicker final : public QObject
{
public:
    DateCellPicker(QTableWidget *grid, DateForm form)
        : QObject(grid)
        , m_grid(grid)
        , m_viewport(grid->viewport())
        , m_form(form)
    {
        setObjectName(QString::fromLatin1(kPickerName));
        m_viewport->installEventFilter(this);
        for (QObject *child : m_viewport->children())
            child->installEventFilter(this);
    }

    static DateCellPicker *of(const QTableWidget *grid)
    {
        return grid ? grid->findChild<DateCellPicker *>(QString::fromLatin1(kPickerName), Qt::FindDirectChildrenOnly)
                    : nullptr;
    }

    DateForm form() const { return m_form; }

protected:
    // The grid is touched only at a double-click: the viewport and the editors on it still send
    // their events while the grid is being destroyed, when it is no longer a grid.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A cell's editor is made on the viewport.
        if (event->type() == QEvent::ChildAdded && watched == m_viewport) {
            static_cast<QChildEvent *>(event)->child()->installEventFilter(this);
            return false;
        }
        if (event->type() != QEvent::MouseButtonDblClick || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return false;
        QWidget *viewport = m_grid->viewport();
        QModelIndex cell;
        if (watched == viewport)
            cell = m_grid->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        else if (watched->parent() == viewport && qobject_cast<QLineEdit *>(watched))
            cell = m_grid->currentIndex();
        if (!takesDate(m_grid, cell))
            return false;
        pickDate(m_grid, cell.row(), cell.column());
        return true;
    }

public:
    // Whether `cell` is a date cell that takes entries.
    static bool takesDate(const QTableWidget *grid, const QModelIndex &cell)
    {
        const DateCellMemory *memory = DateCellMemory::of(const_cast<QTableWidget *>(grid));
        return of(grid) && memory && cell.isValid() && memory->covers(cell.column()) && grid->isEnabled()
               && grid->isVisible() && grid->editTriggers() != QAbstractItemView::NoEditTriggers
               && (cell.flags() & Qt::ItemIsEditable) && (cell.flags() & Qt::ItemIsEnabled);
    }

private:
    QTableWidget *m_grid;
    QPointer<QWidget> m_viewport;
    DateForm m_form;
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

// The date shown as the clerk typed it: 「令和7年13月」.
QString shownParts(const QString &eraName, const QString &y, const QString &m, const QString &d)
{
    QString shown;
    if (!y.isEmpty())
        shown = eraName + y + QStringLiteral("年");
    if (!m.isEmpty())
        shown += m + QStringLiteral("月");
    if (!d.isEmpty())
        shown += d + QStringLiteral("日");
    return shown;
}

// What a date box shows of the record, and for the boxes of an era date the other two boxes:
// a box left a second time with a refused text shows it again.
class HeldDate final : public QObject
{
public:
    HeldDate(QLineEdit *box, std::function<QString()> text, DateForm form, bool ofBirth, std::function<void()> picked)
        : QObject(box)
        , m_text(std::move(text))
        , m_form(form)
        , m_ofBirth(ofBirth)
        , m_picked(std::move(picked))
    {
        setObjectName(QString::fromLatin1(kHeldName));
        box->installEventFilter(this);
    }
    HeldDate(QLineEdit *box, const std::array<QLineEdit *, 3> &boxes, std::function<EraDate()> date)
        : QObject(box)
        , m_date(std::move(date))
    {
        setObjectName(QString::fromLatin1(kHeldName));
        for (int part = 0; part < 3; ++part)
            m_boxes[part] = boxes[part];
    }

    static HeldDate *of(const QObject *box)
    {
        return box ? box->findChild<HeldDate *>(QString::fromLatin1(kHeldName), Qt::FindDirectChildrenOnly) : nullptr;
    }

    bool isEraDate() const { return bool(m_date); }
    // The dialog a date box offers; none for the boxes of an era date.
    std::optional<DateForm> form() const { return m_form; }
    bool ofBirth() const { return m_ofBirth; }
    void picked() const
    {
        if (m_picked)
            m_picked();
    }
    EraDate held() const { return m_date ? m_date() : EraDate(); }
    bool contains(const QWidget *widget) const
    {
        return widget && std::any_of(m_boxes.cbegin(), m_boxes.cend(), [widget](const QPointer<QLineEdit> &box) {
                   return box == widget;
               });
    }

    // The parts as the boxes show them (half-width, without blanks) and as the record holds them.
    std::array<QString, 3> typed() const
    {
        std::array<QString, 3> texts;
        for (int part = 0; part < 3; ++part)
            texts[part] = m_boxes[part] ? sjis::toNarrow(m_boxes[part]->text()).trimmed() : QString();
        return texts;
    }
    static std::array<QString, 3> partsOf(const EraDate &date)
    {
        const auto shown = [](int value) { return value == 0 ? QString() : QString::number(value); };
        return {shown(date.Year), shown(date.Month), shown(date.Day)};
    }

    // Why the era date's boxes cannot be stored as they are left: a part that makes no date, or
    // (`missing`) a part missing; empty when they show what the record holds, or a whole date, or
    // none.
    QString problem(bool *missing = nullptr) const
    {
        if (missing)
            *missing = false;
        const std::array<QString, 3> texts = typed();
        const EraDate date = held();
        if (texts == partsOf(date))
            return QString();
        const QString era = eraNameOf(date);
        if (const QString wrong = eraDatePartsMessage(era, texts[0], texts[1], texts[2]); !wrong.isEmpty())
            return wrong;
        const auto filled = std::count_if(texts.cbegin(), texts.cend(), [](const QString &t) { return !t.isEmpty(); });
        if (filled == 0 || filled == 3)
            return QString();
        if (missing)
            *missing = true;
        return refusal(shownParts(era, texts[0], texts[1], texts[2]),
                       QStringLiteral("年、月、日をすべて入力してください（日付を入れないときは、すべて空にしてください）。"));
    }

    // The box the clerk is to put right: the first one empty of a date with a part missing, else
    // the first part out of its range, else the day past the end of its month.
    QLineEdit *culprit(bool missing) const
    {
        const std::array<QString, 3> texts = typed();
        const int maximum[3] = {99, 12, 31};
        for (int part = 0; part < 3; ++part) {
            const int value = partValue(texts[part]);
            const bool wrong = missing ? texts[part].isEmpty()
                                       : value < 0 || value > maximum[part] || (!texts[part].isEmpty() && value == 0);
            if (wrong && m_boxes[part])
                return m_boxes[part];
        }
        return m_boxes[2];
    }

    bool refusalWaits() const
    {
        return std::any_of(m_boxes.cbegin(), m_boxes.cend(), [](const QPointer<QLineEdit> &box) {
            return box && (box->property(kPendingProperty).toBool() || box->property(kReturningProperty).toBool());
        });
    }

    // The boxes show again what the record holds; the windows hear nothing of it.
    void showHeld(QLineEdit *box) const
    {
        if (!m_date) {
            const QSignalBlocker quiet(box);
            box->setText(m_text());
            return;
        }
        const std::array<QString, 3> parts = partsOf(m_date());
        for (int part = 0; part < 3; ++part) {
            if (!m_boxes[part])
                continue;
            const QSignalBlocker quiet(m_boxes[part].data());
            m_boxes[part]->setText(parts[part]);
            m_boxes[part]->setProperty(kSaidProperty, QVariant());
        }
    }

protected:
    // A double-click on a box that takes entries opens the date dialog instead of choosing a word.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = qobject_cast<QLineEdit *>(watched);
        if (!m_form || !box || event->type() != QEvent::MouseButtonDblClick
            || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton || !takesDate(box))
            return false;
        pickDate(box);
        return true;
    }

public:
    static bool takesDate(const QLineEdit *box)
    {
        return box->isEnabled() && box->isVisible() && !box->isReadOnly();
    }

private:
    std::function<QString()> m_text;
    std::function<EraDate()> m_date;
    std::array<QPointer<QLineEdit>, 3> m_boxes;
    std::optional<DateForm> m_form;
    bool m_ofBirth = false;
    std::function<void()> m_picked;
};

// A refused box left again with the text said, untouched: it shows what the record holds, and
// the status line says that the date stayed as it was.
void showHeldAgain(QLineEdit *box)
{
    const HeldDate *held = HeldDate::of(box);
    if (!held)
        return;
    QString said = box->property(kSaidMessage).toString();
    said.remove(QStringLiteral("\r\n"));
    box->setProperty(kSaidProperty, QVariant());
    held->showHeld(box);
    widgets::reportEntryRefused(box, said + QStringLiteral("日付は元のままです。"));
}

// Watches where the focus goes from a date box: a refused box left again (a click or Tab, which
// the box does not report as the end of an entry it was not edited in since) shows what the
// record holds; an era date left by its boxes with a part missing is refused.
class DateBoxFocus final : public QObject
{
public:
    static void watch()
    {
        static QPointer<DateBoxFocus> watcher;
        if (!watcher && qApp)
            watcher = new DateBoxFocus;
    }

private:
    DateBoxFocus()
        : QObject(qApp)
    {
        connect(qApp, &QApplication::focusChanged, this, &DateBoxFocus::moved);
    }

    static void moved(QWidget *old, QWidget *now)
    {
        auto *box = qobject_cast<QLineEdit *>(old);
        // Not a leave by the clerk within the program: another program or its window came
        // forward, and the box keeps the focus of its window.
        const HeldDate *held = HeldDate::of(box);
        if (!held || !now)
            return;
        const QVariant said = box->property(kSaidProperty);
        if (said.isValid() && said.toString() == box->text() && !box->property(kPendingProperty).toBool())
            showHeldAgain(box);
        if (!held->isEraDate() || held->refusalWaits())
            return;
        bool missing = false;
        const QString problem = held->problem(&missing);
        if (held->contains(now)) {
            // On within the date's boxes: a command that ends the entry there asks for the parts
            // still missing.
            if (missing)
                static_cast<QLineEdit *>(now)->setModified(true);
            return;
        }
        if (!problem.isEmpty())
            refuseDateBox(box, problem);
    }
};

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
    const QString shown = shownParts(eraName, y, m, d);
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

void refuseDateBox(QLineEdit *box, const QString &message)
{
    if (!box)
        return;
    const bool pending = box->property(kPendingProperty).toBool();
    // The box keeps a refused text to be put right, and refuses it again as it is left. A text
    // said already and not edited since is not said again as a click or Tab leaves the box
    // with it: the click acts, for a box that no click could leave (not even for Cancel) would
    // trap the clerk, and no message comes over what the click brought forward. The box shows
    // again what the record holds, which kept its date, and the status line says so; Enter in
    // the box, OK and the close box say it again.
    const QVariant said = box->property(kSaidProperty);
    const bool saidBefore = said.isValid() && said.toString() == box->text();
    if (saidBefore && !pending && (QGuiApplication::mouseButtons() != Qt::NoButton || !box->hasFocus())) {
        showHeldAgain(box);
        return;
    }
    // The click or command key that ended the entry goes no further: nothing it aimed at acts
    // or opens before the message, nor after it.
    widgets::entryRefusedAsItEnded(box);
    if (pending)
        return;
    // A text edited since it was said is another entry.
    if (!box->property(kWatchedProperty).toBool()) {
        box->setProperty(kWatchedProperty, true);
        QObject::connect(box, &QLineEdit::textEdited, box, [box] { box->setProperty(kSaidProperty, QVariant()); });
    }
    box->setProperty(kSaidProperty, box->text());
    box->setProperty(kSaidMessage, message);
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
            // Still waiting as the focus comes back: the box it leaves (another box of the date)
            // reports the end of its entry, and is not refused for this box's text.
            target->setFocus();
            target->selectAll();
            target->setProperty(kPendingProperty, false);
            if (target->isActiveWindow() || !target->isVisible())
                return;
            // The window comes forward again once the message is gone, and a document window
            // then gives the focus back to the field that had it before: the box takes it then,
            // unless a click elsewhere brought the window forward.
            // Until then the other boxes of its date are not refused for its text as the focus
            // passes them.
            target->setProperty(kReturningProperty, true);
            auto connection = std::make_shared<QMetaObject::Connection>();
            *connection = QObject::connect(
                qApp, &QApplication::focusChanged, target, [target, connection](QWidget *, QWidget *now) {
                    if (!now || now->window() != target->window())
                        return;
                    QObject::disconnect(*connection);
                    target->setProperty(kReturningProperty, false);
                    if (now == target)
                        return;
                    // Brought forward by the clerk's click elsewhere: that click leaves the box
                    // again, and acts.
                    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
                        const QVariant said = target->property(kSaidProperty);
                        if (said.isValid() && said.toString() == target->text())
                            showHeldAgain(target);
                        return;
                    }
                    target->setFocus();
                    target->selectAll();
                });
        },
        Qt::QueuedConnection);
}

void refuseDateBoxOnCheck(QLineEdit *box, const QString &message)
{
    if (!box)
        return;
    box->setProperty(kSaidProperty, QVariant());
    refuseDateBox(box, message);
}

QString dateTextIn(const QDate &date, DateForm form)
{
    return form == DateForm::EraName ? era::longText(date) : era::shortText(date);
}

void keepDateBox(QLineEdit *box, DateForm form, std::function<QString()> held, bool ofBirth,
                 std::function<void()> picked)
{
    if (!box || !held)
        return;
    // It shows a date in its form: that whole, whatever its limit.
    widgets::setUsualContent(box, widestShownDate(form));
    delete HeldDate::of(box);
    new HeldDate(box, std::move(held), form, ofBirth, std::move(picked));
    DateBoxFocus::watch();
}

bool pickDate(QLineEdit *box)
{
    const HeldDate *held = HeldDate::of(box);
    if (!held || !held->form() || !HeldDate::takesDate(box) || box->property(kPendingProperty).toBool())
        return false;
    const QPointer<QLineEdit> field = box;
    const std::optional<QDate> chosen = chooseDateBeside(box, box->rect(), shownDate(box->text(), held->ofBirth()));
    if (!field || !chosen)
        return false;
    // The clerk's entry, ended as leaving the box ends it: the window takes the date as it takes
    // a typed one. (Not as typed key by key: the box's limit is for what is typed, 180401.)
    const QString text = dateTextIn(*chosen, *held->form());
    if (text != field->text()) {
        field->setText(text);
        field->setModified(true);
        Q_EMIT field->editingFinished();
    }
    if (field)
        held->picked();
    return true;
}

bool pickDate(QTableWidget *grid, int row, int column)
{
    const DateCellPicker *picker = DateCellPicker::of(grid);
    const QModelIndex cell = grid && grid->model() ? grid->model()->index(row, column) : QModelIndex();
    if (!picker || !DateCellPicker::takesDate(grid, cell))
        return false;
    // What is typed in the cell's open editor is given up for the dialog, and comes back after
    // キャンセル.
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    const bool editing = editor && grid->isAncestorOf(editor) && grid->currentIndex() == cell;
    const QString typed = editing ? editor->text() : cell.data(Qt::EditRole).toString();
    const int cursor = editing ? editor->cursorPosition() : 0;
    if (editing)
        widgets::dropCellEntry(editor);
    // The cell becomes the active one, as a click on it makes it (a grid may refuse the move).
    if (auto *spread = qobject_cast<widgets::SpreadGrid *>(grid)) {
        if (!spread->moveToCell(row, column))
            return false;
    } else {
        grid->setCurrentIndex(cell);
    }
    const QPointer<QTableWidget> target = grid;
    const DateForm form = picker->form();
    const std::optional<QDate> chosen = chooseDateBeside(
        grid->viewport(), grid->visualRect(cell), shownDate(typed, DateCellMemory::of(grid)->isBirth(column)));
    if (!target)
        return false;
    const QModelIndex now = target->model()->index(row, column);
    if (!chosen) {
        if (editing) {
            target->setCurrentIndex(now);
            target->edit(now);
            // The grid's window may not be active again yet: the editor has the focus it gets then.
            if (auto *again = qobject_cast<QLineEdit *>(target->focusWidget()); again && target->isAncestorOf(again)) {
                again->setText(typed);
                again->setCursorPosition(cursor);
            }
        }
        return false;
    }
    // An entry of the cell: the window hears of the changed cell as of a typed date.
    const QString text = dateTextIn(*chosen, form);
    if (text != now.data(Qt::EditRole).toString())
        target->model()->setData(now, text, Qt::EditRole);
    return true;
}

std::optional<DateForm> datePickerForm(const QLineEdit *box)
{
    const HeldDate *held = HeldDate::of(box);
    return held ? held->form() : std::nullopt;
}

bool keepsDate(const QLineEdit *box)
{
    return HeldDate::of(box) != nullptr;
}

std::optional<DateForm> datePickerForm(const QTableWidget *grid, int column)
{
    const DateCellPicker *picker = DateCellPicker::of(grid);
    const DateCellMemory *memory = DateCellMemory::of(const_cast<QTableWidget *>(grid));
    if (!picker || !memory || !memory->covers(column))
        return std::nullopt;
    return picker->form();
}

void keepEraDateBoxes(const std::array<QLineEdit *, 3> &boxes, std::function<EraDate()> held)
{
    if (!held)
        return;
    for (QLineEdit *box : boxes) {
        if (!box)
            continue;
        delete HeldDate::of(box);
        new HeldDate(box, boxes, held);
    }
    DateBoxFocus::watch();
}

DateBoxesTaken takeEraDateBoxes(QLineEdit *box, EraDate &date, bool onCheck)
{
    const HeldDate *held = HeldDate::of(box);
    if (!held || !held->isEraDate())
        return DateBoxesTaken::Kept;
    bool missing = false;
    const QString problem = held->problem(&missing);
    if (missing && !onCheck) {
        // The clerk goes on within the date's boxes (Tab, Enter, a click into the next box):
        // the date waits for its other parts.
        QWidget *focus = QApplication::focusWidget();
        const bool within = focus == box ? QGuiApplication::mouseButtons() == Qt::NoButton : held->contains(focus);
        if (within)
            return DateBoxesTaken::Kept;
    }
    if (!problem.isEmpty()) {
        // Said already at a box of the date, whose message is still to come or brings the
        // focus back to it.
        if (held->refusalWaits())
            return DateBoxesTaken::Refused;
        if (onCheck)
            refuseDateBoxOnCheck(held->culprit(missing), problem);
        else
            refuseDateBox(box, problem);
        return DateBoxesTaken::Refused;
    }
    const std::array<QString, 3> texts = held->typed();
    const EraDate before = held->held();
    if (texts == HeldDate::partsOf(before))
        return DateBoxesTaken::Kept;
    date = before;
    date.Year = texts[0].toInt();
    date.Month = texts[1].toInt();
    date.Day = texts[2].toInt();
    // The boxes take no era: the year was read in the era the check used, and the record keeps
    // that era, so that the printed date names it and an era that begins later does not move
    // the date. A date emptied of every part holds no era either.
    date.Era = date.Year ? eraNameOf(before) : QString();
    return DateBoxesTaken::Taken;
}

bool dateRefusalWaits(const QWidget *window)
{
    if (!window)
        return false;
    const QList<QLineEdit *> boxes = window->findChildren<QLineEdit *>();
    return std::any_of(boxes.cbegin(), boxes.cend(),
                       [](const QLineEdit *box) { return box->property(kPendingProperty).toBool(); });
}

namespace {

// The grid's memory of the date cells of `columns`, made as the grid is kept or a refusal needs it.
DateCellMemory *rememberDateCells(QTableWidget *grid, const QList<int> &columns)
{
    DateCellMemory *memory = DateCellMemory::of(grid);
    if (memory) {
        for (const int column : columns)
            memory->cover(column);
        return memory;
    }
    memory = new DateCellMemory(grid, columns);
    // A click or command past an entry these cells refuse is held back until it is said.
    const QPointer<DateCellMemory> kept = memory;
    widgets::guardCellEntries(grid, [kept](const QModelIndex &cell, const QString &text) {
        return kept && kept->covers(cell.column()) && !dateEntryMessage(text, kept->isBirth(cell.column())).isEmpty();
    });
    return memory;
}

} // namespace

void keepDateCells(QTableWidget *grid, const QList<int> &columns, DateForm form, const QList<int> &birthColumns)
{
    if (!grid)
        return;
    DateCellMemory *memory = rememberDateCells(grid, columns);
    for (const int column : birthColumns)
        memory->markBirth(column);
    if (!DateCellPicker::of(grid))
        new DateCellPicker(grid, form);
}

void refuseDateCell(QTableWidget *grid, int row, int column, const QString &message)
{
    if (!grid)
        return;
    // A grid not kept from its making knows no earlier text: Esc leaves what was typed.
    DateCellMemory *memory = rememberDateCells(grid, {column});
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
    DateCellMemory *memory = rememberDateCells(grid, {column});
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
        widgets::cellEntryRefusedAsItEnded(grid, row, column);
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
