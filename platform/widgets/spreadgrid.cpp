#include "spreadgrid.h"

#include "enterkey.h"
#include "entryguard.h"
#include "entrylimit.h"
#include "fieldhelpers.h"
#include "gridclipboard.h"

#include <sjis.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QMenu>
#include <QMetaMethod>
#include <QMimeData>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSet>
#include <QWheelEvent>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>
#include <functional>
#include <optional>

namespace widgets {

// The frozen parts are views of the same model and selection laid over the grid's viewport.
// `edit` is made public so that the grid can hand an edit of a frozen cell to the view that
// shows it (an editor under the overlay could not be seen).
class OverlayView final : public QTableView
{
public:
    using QTableView::QTableView;
    using QTableView::edit;
    std::function<void()> afterGeometries;  // the grid puts the scroll offsets back
    // An entry of a frozen cell ended by Tab or Shift+Tab: the grid moves on, by its own
    // rules (leaveCell), to a cell that may not be frozen at all.
    std::function<void(QAbstractItemDelegate::EndEditHint)> afterEditorMove;

    // The grid scrolls; a frozen part only follows it along its free axis.
    void scrollTo(const QModelIndex &, ScrollHint) override {}

protected:
    // As the grid's: a cell partly under the frozen corner is drawn anew, not moved along.
    void scrollContentsBy(int dx, int dy) override
    {
        QTableView::scrollContentsBy(dx, dy);
        if (dx != 0)
            viewport()->update();
    }
    // The wheel over a frozen part scrolls the grid. The part itself, which holds every row and
    // column of the grid behind its own small view, would scroll other rows into the place of
    // the frozen ones (the column captions of a grid gave way to its rows and stayed so).
    void wheelEvent(QWheelEvent *event) override
    {
        auto *grid = qobject_cast<QAbstractScrollArea *>(parentWidget());
        if (!grid) {
            event->ignore();
            return;
        }
        const QPointF at = grid->viewport()->mapFromGlobal(viewport()->mapToGlobal(event->position()));
        QWheelEvent forwarded(at, event->globalPosition(), event->pixelDelta(), event->angleDelta(), event->buttons(),
                              event->modifiers(), event->phase(), event->inverted(), event->source());
        QCoreApplication::sendEvent(grid->viewport(), &forwarded);
        // What the grid cannot scroll goes on to the window, as a wheel over the grid does.
        event->setAccepted(forwarded.isAccepted());
    }

    void updateGeometries() override
    {
        QTableView::updateGeometries();
        if (afterGeometries)
            afterGeometries();
    }
    // The grid and its frozen parts share one delegate, so every view hears about every
    // editor; each one deals only with the editors it opened.
    void commitData(QWidget *editor) override
    {
        if (viewport()->isAncestorOf(editor))
            QTableView::commitData(editor);
    }
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        if (!viewport()->isAncestorOf(editor))
            return;
        const bool move = hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
        QTableView::closeEditor(editor, move ? QAbstractItemDelegate::NoHint : hint);
        if (move && afterEditorMove)
            afterEditorMove(hint);
    }
};

namespace {

constexpr int kTwipsPerPixel = 15;  // 96 dots per inch, the layout the windows are drawn for

quint64 cellKey(int row, int column)
{
    return (quint64(quint32(row)) << 32) | quint32(column);
}

bool checkedText(const QString &text)
{
    const QString t = text.trimmed();
    return t == QStringLiteral("1") || t == QStringLiteral("-1")
           || t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
}

// What a check cell takes from a paste: a tick or none, as a copied check cell gives it ("1",
// "0") or a spreadsheet does (TRUE, FALSE); an empty cell takes the tick away. A name pasted
// there is no tick, and is refused rather than taken for "not ticked".
bool checkText(const QString &text)
{
    const QString t = text.trimmed();
    return checkedText(t) || t.isEmpty() || t == QStringLiteral("0")
           || t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0;
}

const QString kCheckTakes = QStringLiteral("「1」（チェックあり）か「0」（チェックなし）");

// A cell whose last entry was cut to its limit; it is drawn tinted, with the reason as its tip.
constexpr int kFullRole = Qt::UserRole + 0x4655;

} // namespace

QString limitBytes(const QString &text, int maxBytes)
{
    if (maxBytes <= 0)
        return text;
    return sjis::leftBytes(text, maxBytes);
}

// Editors by cell kind. A typed text is cut to the cell's byte limit as it is typed, so the
// user sees what will be stored; a number outside its range is refused and the cell keeps
// its value.
// The room the style leaves between a cell's edge and its text, on either side.
constexpr int kTextMargin = 3;

class SpreadDelegate final : public QStyledItemDelegate
{
public:
    SpreadDelegate(SpreadGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const CellType type = m_grid->cellType(index.row(), index.column());
        QLineEdit *line = nullptr;
        QWidget *editor = nullptr;
        if (type.kind == CellKind::Combo) {
            auto *combo = new QComboBox(parent);
            combo->setEditable(type.editableCombo);
            combo->addItems(type.items);
            line = combo->lineEdit();
            editor = combo;
        } else if (type.kind == CellKind::Text && type.multiLine) {
            auto *text = new QPlainTextEdit(parent);
            text->setFrameShape(QFrame::NoFrame);
            text->setTabChangesFocus(true);
            text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            limitEntryBytes(text, type.byteLimit);
            m_grid->m_lastEditor = text;
            return text;
        } else if (type.kind == CellKind::Text || type.kind == CellKind::Number) {
            line = new QLineEdit(parent);
            line->setFrame(false);
            line->setAlignment(type.alignment);
            editor = line;
        } else {
            return nullptr;
        }
        // The input-method mode the window set on the grid for this cell holds for its editor.
        editor->setAttribute(Qt::WA_InputMethodEnabled, m_grid->testAttribute(Qt::WA_InputMethodEnabled));
        editor->setInputMethodHints(m_grid->inputMethodHints());
        m_grid->m_lastEditor = editor;
        if (line) {
            limitEntryBytes(line, type.byteLimit);
            // Full-width digits and letters (typed with the input method on) count as their
            // half-width forms; what the cell cannot take is reported, not dropped unseen.
            QString pattern;
            if (type.kind == CellKind::Number)
                pattern = type.minimum < 0 ? QStringLiteral("-?[0-9]*") : QStringLiteral("[0-9]*");
            else if (type.digitsOnly)
                pattern = QStringLiteral("[0-9]*");
            else if (type.lettersOnly)
                pattern = QStringLiteral("[A-Za-z]*");
            else if (type.lettersAndDigits)
                pattern = QStringLiteral("[A-Za-z0-9]*");
            else
                pattern = type.pattern;
            if (!pattern.isEmpty()) {
                line->setValidator(narrowingValidator(pattern, line));
                watchEntries(line);
                const int row = index.row();
                const int column = index.column();
                QPointer<SpreadGrid> grid = m_grid;
                const QString takes = type.pattern.isEmpty() ? takenBy(pattern) : type.takes;
                QObject::connect(line, &QLineEdit::inputRejected, line, [grid, row, column, line, takes] {
                    if (grid)
                        grid->reportRefused(row, column,
                                            refusedInputMessage(entryBrought(line), takes, entryIsPaste(line)));
                });
            }
        }
        Q_UNUSED(option);
        return editor;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        const QString text = index.data(Qt::EditRole).toString();
        // The typing limit holds back new characters; it never cuts what the cell holds.
        const int charLimit = m_grid->cellType(index.row(), index.column()).charLimit;
        const auto keepWhole = [&text, charLimit](QLineEdit *line) {
            if (line && charLimit > 0)
                limitEntryCharacters(line, std::max(charLimit, int(text.size())));
        };
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            keepWhole(combo->lineEdit());
            if (combo->isEditable())
                combo->setCurrentText(text);
            else
                combo->setCurrentIndex(std::max(0, combo->findText(text)));
        } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            keepWhole(line);
            line->setText(text);
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(editor)) {
            plain->setPlainText(text);
            plain->moveCursor(QTextCursor::End);
        }
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        QString text;
        if (auto *combo = qobject_cast<QComboBox *>(editor))
            text = combo->currentText();
        else if (auto *line = qobject_cast<QLineEdit *>(editor))
            text = line->text();
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(editor))
            text = plain->toPlainText();
        else
            return;
        const CellType type = m_grid->cellType(index.row(), index.column());
        if (takesAsciiOnly(type))
            text = narrowAscii(text);
        // Refused by the cell's own rule, or by its window's as the window hears of the changed
        // cell (a date, a code another row holds): the entry goes nowhere past the cell.
        const int refusedBefore = entriesRefused();
        m_grid->m_entryRefused = false;
        if (QString why; refusesEntry(type, text, &why)) {
            // Out of range: the cell keeps its value, and the clerk is told what it takes.
            m_grid->m_entryRefused = true;
            m_grid->refuseEntry(index.row(), index.column(), why);
            return;
        }
        if (type.upperCase)
            text = text.toUpper();
        const QString value = limitBytes(text, type.byteLimit);
        QWidget *field = editor;
        if (auto *combo = qobject_cast<QComboBox *>(editor); combo && combo->lineEdit())
            field = combo->lineEdit();
        // An entry that was cut as it was typed leaves its cell marked full.
        const bool cut = value != text || isShownFull(field);
        if (value != text)
            reportEntryCut(field, tooLongMessage(type.byteLimit));
        // Marked before the value goes in, so that the window hearing of it sees the mark.
        m_grid->markCellFull(index.row(), index.column(), cut,
                             type.byteLimit > 0 ? tooLongMessage(type.byteLimit)
                                                : tooManyCharactersMessage(type.charLimit));
        model->setData(index, value, Qt::EditRole);
        if (entriesRefused() != refusedBefore)
            m_grid->m_entryRefused = true;
    }

    // In a multi-line cell Enter ends the entry like in every other cell; Ctrl+Enter is the new
    // line (the plain editor would take Enter as one).
    // An Enter while the input method converts confirms the conversion: the entry goes on.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        NotePreedit(object, event);
        auto *editor = qobject_cast<QWidget *>(object);
        if (!editor || event->type() != QEvent::KeyPress)
            return QStyledItemDelegate::eventFilter(object, event);
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return QStyledItemDelegate::eventFilter(object, event);
        if (IsComposing(editor))
            return true;
        const int row = m_grid->currentRow();
        const int column = m_grid->currentColumn();
        const bool plainEnter = !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
        if (auto *plain = qobject_cast<QPlainTextEdit *>(editor)) {
            if (key->modifiers() & Qt::ControlModifier) {
                plain->insertPlainText(QStringLiteral("\n"));
                return true;
            }
            m_grid->m_entryRefused = false;
            Q_EMIT commitData(plain);
            Q_EMIT closeEditor(plain, QAbstractItemDelegate::SubmitModelCache);
            if (plainEnter) {
                Q_EMIT m_grid->entryEndedByEnter(row, column);
                m_grid->moveOnAfterEntry(row, column);
            }
            return true;
        }
        m_grid->m_entryRefused = false;
        const bool filtered = QStyledItemDelegate::eventFilter(object, event);
        // The base closes a line editor by a queued call; the signal follows it in the queue.
        if (plainEnter && !filtered) {
            QPointer<SpreadGrid> grid = m_grid;
            QMetaObject::invokeMethod(
                m_grid,
                [grid, row, column] {
                    if (!grid)
                        return;
                    Q_EMIT grid->entryEndedByEnter(row, column);
                    if (grid)
                        grid->moveOnAfterEntry(row, column);
                },
                Qt::QueuedConnection);
        }
        return filtered;
    }

    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.data(kFullRole).toBool())
            option->backgroundBrush = kEntryFullTint;
        // Only the painted text carries thousands separators; the cell's value has none.
        const CellType type = m_grid->cellType(index.row(), index.column());
        if (type.kind == CellKind::Number && type.thousands) {
            bool ok = false;
            const qint64 value = option->text.toLongLong(&ok);
            if (ok) {
                QLocale c = QLocale::c();
                c.setNumberOptions(QLocale::DefaultNumberOptions);
                option->text = c.toString(value);
            }
        }
        // A cell cut by the grid's right edge shows its text from its start as far as it is in
        // view, laid out in the whole cell: a text that fits the cell as when the cell is in view
        // whole, one that does not on one line from the cell's left, cut at the grid's edge,
        // never elided (the clerk saw 「…」 alone there). A cell cut at the left edge is laid out
        // in its part still in view (paint): a text that does not fit that part shows the same
        // way from the part's left, cut at the cell's right.
        const auto *view = qobject_cast<const QAbstractItemView *>(option->widget);
        const bool cut = view
                         && (option->rect.right() >= view->viewport()->width()
                             || option->rect.left() > view->visualRect(index).left());
        if (cut && !option->text.isEmpty()) {
            const QRect room = option->rect.adjusted(kTextMargin, 0, -kTextMargin, 0);
            const int wrap = (option->features & QStyleOptionViewItem::WrapText) ? int(Qt::TextWordWrap) : 0;
            const QRect needed = option->fontMetrics.boundingRect(room, wrap, option->text);
            if (needed.width() > room.width() || needed.height() > room.height()) {
                option->textElideMode = Qt::ElideNone;
                option->features &= ~QStyleOptionViewItem::WrapText;
                option->displayAlignment = (option->displayAlignment & Qt::AlignVertical_Mask) | Qt::AlignLeft;
            }
        }
    }

    // A cell partly scrolled out on the left, past the grid's edge or under its frozen columns,
    // shows its text from its start in the part that is still in view (「住所」, not 「所」).
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int shownLeft = index.column() >= m_grid->frozenColumns() ? m_grid->frozenWidth() : 0;
        if (option.rect.left() >= shownLeft || option.rect.right() < shownLeft) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem shown(option);
        shown.rect.setLeft(shownLeft);
        QStyledItemDelegate::paint(painter, shown, index);
    }

    // Cells whose entries are ASCII only: what the input method writes full-width is theirs too.
    static bool takesAsciiOnly(const CellType &type)
    {
        return type.kind == CellKind::Number || type.digitsOnly || type.lettersOnly || type.lettersAndDigits;
    }

    // Whether an entry (full-width forms narrowed) is one the cell's own pattern takes; an empty
    // cell always is.
    static bool fitsPattern(const CellType &type, const QString &entry)
    {
        return type.pattern.isEmpty() || entry.isEmpty()
               || QRegularExpression(QRegularExpression::anchoredPattern(type.pattern)).match(entry).hasMatch();
    }

    // The form in which a typed or pasted text is checked and stored: half-width where the cell
    // takes ASCII alone or a pattern, else the form a data file gives back (〜 as ～).
    static QString checkedForm(const CellType &type, const QString &text)
    {
        return takesAsciiOnly(type) || !type.pattern.isEmpty() || type.kind == CellKind::Check
                   ? narrowAscii(text)
                   : sjis::toCp932Forms(text);
    }

    // What the clerk is told of an entry the cell refused as a whole: empty for a refusal the
    // grid only beeps at (a keystroke its kind takes no part of). A paste its kind refuses (a
    // letter in a cell of digits) is said `byKind`, where the window does not say it itself.
    // `entry` is the text in its checked form; the message shows `shown` (what was pasted)
    // when given.
    static QString refusalMessage(const CellType &type, const QString &entry, bool byKind = false,
                                  const QString &shown = QString())
    {
        const QString said = shown.isEmpty() ? entry : shown;
        if (type.kind == CellKind::Check && !checkText(entry))
            return refusedInputMessage(said, kCheckTakes, true);
        if (type.kind == CellKind::Number && type.maximum > type.minimum && !numberFits(type, entry))
            return numberOutOfRangeMessage(entry, type.minimum, type.maximum, type.thousands);
        if (!fitsPattern(type, entry))
            return refusedInputMessage(said, type.takes, true);
        if (!fitsLimit(type, entry))
            return type.byteLimit > 0 ? pasteTooLongMessage(said, type.byteLimit, false)
                                      : pasteTooManyCharactersMessage(said, type.charLimit, false);
        if (const QString takes = takenByKind(type); byKind && !takes.isEmpty())
            return refusedInputMessage(said, takes, true);
        return QString();
    }

    // The same for one cell of a block paste that brought `pasted` into it, said among the
    // others (blockPasteRefusalsMessage); `place` names its column. Empty for a refusal the
    // window hears of and says itself (not `byKind`).
    static QString blockRefusalReason(const CellType &type, const QString &pasted, const QString &place, bool byKind)
    {
        const QString entry = checkedForm(type, pasted);
        if (type.kind == CellKind::Check && !checkText(entry))
            return blockCellRefusedReason(pasted, kCheckTakes, place);
        if (type.kind == CellKind::Number && type.maximum > type.minimum && !numberFits(type, entry)) {
            QLocale c = QLocale::c();
            c.setNumberOptions(type.thousands ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
            return blockCellRefusedReason(
                entry.trimmed(),
                QStringLiteral("%1から%2までの数").arg(c.toString(type.minimum), c.toString(type.maximum)), place);
        }
        if (!fitsPattern(type, entry))
            return blockCellRefusedReason(pasted, type.takes, place);
        if (!fitsLimit(type, entry))
            return blockCellRefusedReason(pasted, limitInWords(type.byteLimit, type.charLimit) + QStringLiteral("の文字列"),
                                          place);
        return byKind ? blockCellRefusedReason(pasted, takenByKind(type), place) : QString();
    }

    // Whether a pasted text is no longer than the cell takes (CP932 bytes, or characters).
    static bool fitsLimit(const CellType &type, const QString &entry)
    {
        if (type.byteLimit > 0 && sjis::byteLength(entry) > type.byteLimit)
            return false;
        return type.charLimit <= 0 || entry.size() <= type.charLimit;
    }

    // What a cell of digits or letters alone takes, in words; empty for other cells.
    static QString takenByKind(const CellType &type)
    {
        if (type.kind == CellKind::Number || type.digitsOnly)
            return takenBy(QStringLiteral("[0-9]*"));
        if (type.lettersOnly)
            return takenBy(QStringLiteral("[A-Za-z]*"));
        if (type.lettersAndDigits)
            return takenBy(QStringLiteral("[A-Za-z0-9]*"));
        return QString();
    }

    // Whether the cell refuses `typed` as its entry ends (a number out of its range), and what
    // the clerk is told of it (`why`; empty: a beep alone).
    static bool refusesEntry(const CellType &type, const QString &typed, QString *why = nullptr)
    {
        const QString entry = takesAsciiOnly(type) ? narrowAscii(typed) : typed;
        if (type.kind != CellKind::Number || numberFits(type, entry))
            return false;
        if (why)
            *why = refusalMessage(type, entry);
        return true;
    }

    static bool numberFits(const CellType &type, const QString &text)
    {
        if (text.trimmed().isEmpty())
            return true;
        bool ok = false;
        const qint64 value = text.trimmed().toLongLong(&ok);
        if (!ok)
            return false;
        return type.maximum <= type.minimum || (value >= type.minimum && value <= type.maximum);
    }

private:
    SpreadGrid *m_grid;
};

namespace {

// Whether a pasted entry (full-width forms already narrowed) is one the cell takes; a number
// outside the cell's range is refused as a typed one is.
bool fitsCell(const CellType &type, const QString &entry)
{
    if (type.kind == CellKind::Check)
        return checkText(entry);
    if (type.kind == CellKind::Number && !SpreadDelegate::numberFits(type, entry))
        return false;
    if (!SpreadDelegate::fitsPattern(type, entry))
        return false;
    const auto allOf = [&entry](auto accepts) { return std::all_of(entry.cbegin(), entry.cend(), accepts); };
    if (type.lettersOnly && !allOf([](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }))
        return false;
    if (type.digitsOnly && !allOf([](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    if (type.lettersAndDigits && !allOf([](QChar c) {
            return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
        }))
        return false;
    return true;
}

} // namespace

SpreadGrid::SpreadGrid(QWidget *parent) : QTableWidget(parent)
{
    setItemDelegate(new SpreadDelegate(this));
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    connect(this, &QTableWidget::itemChanged, this, &SpreadGrid::onItemChanged);
    // A click or command key that ends an entry the cell refuses goes no further.
    guardCellEntries(this, [this](const QModelIndex &cell, const QString &text) {
        return SpreadDelegate::refusesEntry(cellType(cell.row(), cell.column()), text);
    });
    // Cell kinds of single cells move with their rows and columns.
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
        shiftCellTypes(true, first, last - first + 1);
        if (!m_lazyItems)
            ensureItems(first, last);
    });
    connect(model(), &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex &, int first, int last) { shiftCellTypes(true, first, -(last - first + 1)); });
    connect(model(), &QAbstractItemModel::columnsInserted, this, [this](const QModelIndex &, int first, int last) {
        shiftCellTypes(false, first, last - first + 1);
        if (!m_lazyItems)
            ensureItems(0, rowCount() - 1);
    });
    connect(model(), &QAbstractItemModel::columnsRemoved, this,
            [this](const QModelIndex &, int first, int last) { shiftCellTypes(false, first, -(last - first + 1)); });
}

SpreadGrid::~SpreadGrid()
{
    // The frozen views go with the grid's children, after this; what they would call back into
    // the grid, and the shared delegate's signals, must not reach it any more.
    for (OverlayView *overlay : {m_topOverlay, m_leftOverlay, m_cornerOverlay}) {
        if (overlay) {
            overlay->afterGeometries = {};
            overlay->afterEditorMove = {};
        }
    }
    disconnect(itemDelegate(), nullptr, this, nullptr);
    // With a screen reader on, every cell it was told of has an accessible object that holds a
    // persistent index into the model; those objects go when the grid's own does, while the
    // model is still there. Each index then leaves the model's table of persistent indexes on
    // its own, and that table keys an index by row * 16 + column (+ the item's address), so the
    // keys of a grid of more than 16 columns crowd into long runs that every removal walks:
    // closing the roster after a reader went through it froze for minutes. A reset of the model
    // lets go of every index at once, and the cells' objects then go in no time. Nothing of it
    // reaches the window, which is being taken down (the reset would tell it of a new current
    // cell).
    const QSignalBlocker quiet(this);
    clearContents();
}

void SpreadGrid::setColumnType(int column, const CellType &type)
{
    if (column < 0)
        return;
    while (m_columnTypes.size() <= column)
        m_columnTypes.append(CellType{});
    m_columnTypes[column] = type;
    for (int row = 0; row < rowCount(); ++row) {
        if (!m_cellTypes.contains(cellKey(row, column)))
            applyType(ensureItem(row, column), type);
    }
}

void SpreadGrid::setCellType(int row, int column, const CellType &type)
{
    m_cellTypes.insert(cellKey(row, column), type);
    if (row < rowCount() && column < columnCount())
        applyType(ensureItem(row, column), type);
}

void SpreadGrid::clearCellType(int row, int column)
{
    if (m_cellTypes.remove(cellKey(row, column)) == 0)
        return;
    if (row < rowCount() && column < columnCount())
        applyType(ensureItem(row, column), cellType(row, column));
}

void SpreadGrid::shiftCellTypes(bool rows, int first, int count)
{
    if (m_cellTypes.isEmpty() || count == 0)
        return;
    QHash<quint64, CellType> shifted;
    for (auto it = m_cellTypes.cbegin(); it != m_cellTypes.cend(); ++it) {
        int row = int(it.key() >> 32);
        int column = int(it.key() & 0xffffffffu);
        int &index = rows ? row : column;
        if (index >= first) {
            if (count < 0 && index < first - count)
                continue;  // removed with its row or column
            index += count;
        }
        shifted.insert(cellKey(row, column), it.value());
    }
    m_cellTypes = shifted;
}

CellType SpreadGrid::cellType(int row, int column) const
{
    const auto it = m_cellTypes.constFind(cellKey(row, column));
    if (it != m_cellTypes.cend())
        return *it;
    if (column >= 0 && column < m_columnTypes.size())
        return m_columnTypes.at(column);
    return m_defaultType;
}

bool SpreadGrid::isEditableCell(int row, int column) const
{
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return false;
    const CellKind kind = cellType(row, column).kind;
    return kind != CellKind::Static && kind != CellKind::Locked;
}

void SpreadGrid::applyType(QTableWidgetItem *item, const CellType &type)
{
    if (!item)
        return;
    ++m_quiet;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    switch (type.kind) {
    case CellKind::Check:
        flags |= Qt::ItemIsUserCheckable;
        item->setFlags(flags);
        if (!item->data(Qt::CheckStateRole).isValid())
            item->setCheckState(Qt::Unchecked);
        break;
    case CellKind::Text:
    case CellKind::Number:
    case CellKind::Combo:
        item->setFlags(flags | Qt::ItemIsEditable);
        break;
    case CellKind::Static:
        item->setFlags(flags);
        break;
    case CellKind::Locked:
        item->setFlags(flags);
        item->setBackground(palette().button());
        break;
    }
    if (type.kind != CellKind::Check)
        item->setData(Qt::CheckStateRole, QVariant());
    item->setTextAlignment(type.alignment);
    --m_quiet;
}

QTableWidgetItem *SpreadGrid::ensureItem(int row, int column)
{
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return nullptr;
    QTableWidgetItem *cell = item(row, column);
    if (!cell) {
        ++m_quiet;
        cell = new QTableWidgetItem;
        setItem(row, column, cell);
        applyType(cell, cellType(row, column));
        --m_quiet;
    }
    return cell;
}

void SpreadGrid::ensureItems(int firstRow, int lastRow)
{
    for (int row = std::max(0, firstRow); row <= lastRow && row < rowCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column)
            ensureItem(row, column);
    }
}

QString SpreadGrid::text(int row, int column) const
{
    const QTableWidgetItem *cell = item(row, column);
    if (cellType(row, column).kind == CellKind::Check)
        return cell && cell->checkState() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0");
    return cell ? cell->text() : QString();
}

bool SpreadGrid::isChecked(int row, int column) const
{
    const QTableWidgetItem *cell = item(row, column);
    return cell && cell->checkState() == Qt::Checked;
}

void SpreadGrid::setText(int row, int column, const QString &text)
{
    QTableWidgetItem *cell = ensureItem(row, column);
    if (!cell)
        return;
    ++m_quiet;
    if (cellType(row, column).kind == CellKind::Check) {
        cell->setCheckState(checkedText(text) ? Qt::Checked : Qt::Unchecked);
    } else {
        // Another text (the window filled the cell from another record, or the user emptied
        // it) is no longer the one that was cut.
        if (cell->text() != text)
            markCellFull(row, column, false, QString());
        cell->setText(text);
    }
    --m_quiet;
}

bool SpreadGrid::writeCell(int row, int column, const QString &text, bool *refused, QString *why, QString *unkept)
{
    if (!isEditableCell(row, column))
        return false;
    const CellType type = cellType(row, column);
    // 〜 goes in as ～, the form a data file gives back, as it does when typed.
    const QString entry = SpreadDelegate::checkedForm(type, text);
    if (!fitsCell(type, entry)) {
        if (refused)
            *refused = true;
        if (why && why->isEmpty())
            *why = SpreadDelegate::refusalMessage(type, entry, !hearsRefusals(), text);
        return false;
    }
    // A character the data files cannot hold keeps the whole entry out; what the cell held
    // already is its own.
    if (const QString unwritable = unwritableEntry(entry, this->text(row, column)); !unwritable.isEmpty()) {
        if (unkept) {
            *unkept = unwritable;
        } else if (why && why->isEmpty()) {
            *why = unwritableCharactersMessage(unwritable);
        }
        return false;
    }
    // A text longer than the cell takes is refused whole, as a paste into a box is: cut, it
    // lost its end unseen.
    if (!SpreadDelegate::fitsLimit(type, entry)) {
        if (refused)
            *refused = true;
        if (why && why->isEmpty())
            *why = SpreadDelegate::refusalMessage(type, entry, false, text);
        return false;
    }
    const QString before = this->text(row, column);
    setText(row, column, type.upperCase ? entry.toUpper() : entry);
    markCellFull(row, column, false, QString());
    return this->text(row, column) != before;
}

void SpreadGrid::markCellFull(int row, int column, bool full, const QString &message)
{
    QTableWidgetItem *cell = full ? ensureItem(row, column) : item(row, column);
    if (!cell || cell->data(kFullRole).toBool() == full)
        return;
    ++m_quiet;
    cell->setData(kFullRole, full ? QVariant(true) : QVariant());
    cell->setToolTip(full ? message : QString());
    --m_quiet;
}

bool SpreadGrid::isCellShownFull(int row, int column) const
{
    const QTableWidgetItem *cell = item(row, column);
    return cell && cell->data(kFullRole).toBool();
}

void SpreadGrid::onItemChanged(QTableWidgetItem *cell)
{
    if (m_quiet > 0 || !cell)
        return;
    Q_EMIT cellEdited(cell->row(), cell->column());
}

void SpreadGrid::setColumnWidthTwips(int column, int twips)
{
    setColumnWidth(column, std::max(0, twips / kTwipsPerPixel));
}

void SpreadGrid::setRowHeightTwips(int row, int twips)
{
    setRowHeight(row, std::max(1, twips / kTwipsPerPixel));
}

bool SpreadGrid::isEditing() const
{
    const QWidget *focus = QApplication::focusWidget();
    if (focus && focus != this && isAncestorOf(focus))
        return true;
    return state() == QAbstractItemView::EditingState;
}

void SpreadGrid::commitEdit()
{
    // Moving the shared current index off the cell makes every view commit and close its
    // editor for that cell; then the cell becomes current again.
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
}

GridBlock SpreadGrid::selectedBlock() const
{
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty()) {
        const int row = currentRow();
        const int column = currentColumn();
        if (row < 0 || column < 0)
            return {};
        return {row, row, column, column};
    }
    // One block at a time can be selected; the latest range is the user's.
    const QTableWidgetSelectionRange &r = ranges.last();
    return {r.topRow(), r.bottomRow(), r.leftColumn(), r.rightColumn()};
}

bool SpreadGrid::takesPaste(int row, int column) const
{
    return isEditableCell(row, column) && !isRowHidden(row) && !isColumnHidden(column);
}

GridBlock SpreadGrid::copyBlock()
{
    const GridBlock block = selectedBlock();
    if (!block.isValid())
        return block;
    QList<QStringList> rows;
    for (int row = block.top; row <= block.bottom; ++row) {
        QStringList cells;
        for (int column = block.left; column <= block.right; ++column)
            cells << text(row, column);
        rows << cells;
    }
    // The rows and columns that take no input here are marked, so that a paste in this program
    // leaves them out as it passes over such rows and columns where it lands.
    const auto takes = [this](int row, int column) { return takesPaste(row, column); };
    const QList<int> rowList = inputRows(block.top, block.bottom, block.left, block.right, takes);
    const QSet<int> inRows(rowList.cbegin(), rowList.cend());
    const QList<int> columnList = inputColumns(block.top, block.bottom, block.left, block.right, takes);
    const QSet<int> inColumns(columnList.cbegin(), columnList.cend());
    QList<int> fixedRows;
    QList<int> fixedColumns;
    if (!inRows.isEmpty()) {
        for (int row = block.top; row <= block.bottom; ++row) {
            if (!inRows.contains(row))
                fixedRows << row - block.top;
        }
        for (int column = block.left; column <= block.right; ++column) {
            if (!inColumns.contains(column))
                fixedColumns << column - block.left;
        }
    }
    QApplication::clipboard()->setMimeData(blockMimeData(rows, m_rowEnd, fixedRows, fixedColumns));
    return block;
}

GridBlock SpreadGrid::cutBlock()
{
    const GridBlock block = copyBlock();
    if (block.isValid()) {
        for (int row = block.top; row <= block.bottom; ++row) {
            for (int column = block.left; column <= block.right; ++column) {
                if (writeCell(row, column, QString()))
                    Q_EMIT cellEdited(row, column);
            }
        }
    }
    return block;
}

void SpreadGrid::clearBlock()
{
    QClipboard *clipboard = QApplication::clipboard();
    QMimeData *kept = textCopy(clipboard->mimeData());
    cutBlock();
    clipboard->setMimeData(kept);
}

GridBlock SpreadGrid::pasteTarget(const GridBlock &selection, int rows, int columns, PasteFit *fit) const
{
    if (!selection.isValid() || rows <= 0 || columns <= 0)
        return {};
    const auto takes = [this](int row, int column) { return takesPaste(row, column); };
    GridBlock target = selection;
    const PasteFit how = placePastedBlock(target.top, target.left, target.bottom, target.right, rowCount() - 1,
                                          columnCount() - 1, rows, columns, takes);
    if (fit)
        *fit = how;
    return target;
}

void SpreadGrid::pasteBlock()
{
    QList<QStringList> rows = pastedBlock(QApplication::clipboard()->mimeData());
    if (rows.isEmpty())
        return;
    const GridBlock target = pasteTarget(selectedBlock(), int(rows.size()), blockWidth(rows));
    if (target.isValid() && blockFits(rows, target))
        pasteRows(rows, target);
}

bool SpreadGrid::blockFits(QList<QStringList> &rows, const GridBlock &target)
{
    if (!target.isValid())
        return false;
    const auto takes = [this](int row, int column) { return takesPaste(row, column); };
    const int bottom = std::min(target.bottom, rowCount() - 1);
    const int right = std::min(target.right, columnCount() - 1);
    const int roomRows = int(inputRows(target.top, bottom, target.left, right, takes).size());
    const int roomColumns = int(inputColumns(target.top, bottom, target.left, right, takes).size());
    const QString refusal = blockRoomRefusal(rows, roomRows, roomColumns);
    if (refusal.isEmpty())
        return true;
    reportEntryRefused(this, refusal);
    return false;
}

QString SpreadGrid::columnPlace(int column) const
{
    const QTableWidgetItem *heading = horizontalHeaderItem(column);
    if (horizontalHeader()->isHidden() || !heading || heading->text().trimmed().isEmpty())
        return QString();
    return QStringLiteral("「%1」の欄").arg(heading->text().trimmed());
}

void SpreadGrid::pasteRows(const QList<QStringList> &rows, const GridBlock &target)
{
    if (rows.isEmpty() || !target.isValid())
        return;
    const int height = int(rows.size());
    const int width = blockWidth(rows);
    const int bottom = std::min(target.bottom, rowCount() - 1);
    const int right = std::min(target.right, columnCount() - 1);
    // The block's rows and columns go, in order, to the rows and columns that take input; a
    // row of the text shorter than the block leaves the cells past its end as they are.
    const auto takes = [this](int row, int column) { return takesPaste(row, column); };
    const QList<int> toRows = inputRows(target.top, bottom, target.left, right, takes);
    const QList<int> toColumns = inputColumns(target.top, bottom, target.left, right, takes);
    QList<std::pair<int, int>> changed;
    struct Refused
    {
        int row;
        int column;
        QString entry;
        QString unkept;  // the characters a data file would not give back, when refused for them
        bool tooLong;    // longer than the cell takes
    };
    QList<Refused> refused;
    const auto tooLong = [this](int row, int column, const QString &text) {
        const CellType type = cellType(row, column);
        return !SpreadDelegate::fitsLimit(type, SpreadDelegate::checkedForm(type, text));
    };
    QString why;  // of the first cell refused with a message
    int cellsPasted = 0;
    for (int i = 0; i < toRows.size(); ++i) {
        const int row = toRows.at(i);
        const QStringList &cells = rows.at(i % height);
        for (int j = 0; j < toColumns.size(); ++j) {
            const int column = toColumns.at(j);
            const int k = j % width;
            if (k >= cells.size() || !isEditableCell(row, column))
                continue;
            ++cellsPasted;
            bool cellRefused = false;
            QString cellUnkept;
            if (writeCell(row, column, cells.at(k), &cellRefused, &why, &cellUnkept))
                changed.append({row, column});
            if (cellRefused || !cellUnkept.isEmpty())
                refused.append({row, column, cells.at(k), cellUnkept, tooLong(row, column, cells.at(k))});
        }
    }
    if (cellsPasted <= 1) {
        // One cell: said as a paste into it is.
        bool said = false;
        if (!refused.isEmpty() && !refused.first().unkept.isEmpty()) {
            reportEntryRefused(this, pasteRefusedMessage(refused.first().unkept));
            said = true;
        } else if (!why.isEmpty()) {
            reportEntryRefused(nullptr, why);
            said = true;
        } else if (refused.isEmpty()) {
            pasteTaken();
        }
        for (const auto &[row, column] : std::as_const(changed))
            Q_EMIT cellEdited(row, column);
        // A window that hears of refusals hears of this one; one that does not was told above,
        // or gets the beep. A text too long for the cell was said above, with its length.
        if (!refused.isEmpty() && refused.first().unkept.isEmpty() && !refused.first().tooLong
            && (!said || hearsRefusals()))
            reportRefused(refused.first().row, refused.first().column);
        return;
    }
    // A block: what its cells refused, by the grid's rules or the window's as it hears of the
    // changed cells, is said at once, all of it, at the first cell that kept its value.
    QList<CellRefusal> said;
    QString unkept;  // of the cells refused for characters a data file would not give back
    const Refused *heard = nullptr;  // the first refusal the window hears of and says itself
    for (const Refused &cell : std::as_const(refused)) {
        unkept += cell.unkept;
        const QString reason = !cell.unkept.isEmpty()
                                   ? refusedCharactersReason(cell.entry, cell.unkept)
                                   : SpreadDelegate::blockRefusalReason(cellType(cell.row, cell.column), cell.entry,
                                                                        columnPlace(cell.column), !hearsRefusals());
        if (reason.isEmpty()) {
            if (!heard)
                heard = &cell;
        } else {
            said.append({cell.row, cell.column, reason});
        }
    }
    int keptCells = int(refused.size());
    const bool forCharactersAlone = std::all_of(refused.cbegin(), refused.cend(),
                                                [](const Refused &cell) { return !cell.unkept.isEmpty(); });
    {
        // Signals go out once the whole block is in, so a receiver that sums a column sees it all.
        GatheredRefusals gathering(this);
        for (const auto &[row, column] : std::as_const(changed))
            Q_EMIT cellEdited(row, column);
        const QList<CellRefusal> byWindow = gathering.take();
        said += byWindow;
        keptCells += int(byWindow.size());
        if (!byWindow.isEmpty())
            unkept.clear();
    }
    if (!said.isEmpty())
        reportBlockPasteRefused(this, said, keptCells, forCharactersAlone ? unkept : QString());
    else if (refused.isEmpty())
        pasteTaken();
    // A window that hears of refusals hears of this one; the others were told above.
    if (heard)
        reportRefused(heard->row, heard->column);
}

void SpreadGrid::reportRefused(int row, int column, const QString &said)
{
    // Later, not now: a receiver may show a message, and the editor whose keystroke was
    // refused must be done with it first.
    QPointer<SpreadGrid> self = this;
    QMetaObject::invokeMethod(
        this,
        [self, row, column, said] {
            if (!self)
                return;
            if (self->hearsRefusals())
                Q_EMIT self->inputRefused(row, column);
            else if (!said.isEmpty())
                reportCellRefused(self, row, column, said);
            else
                QApplication::beep();
        },
        Qt::QueuedConnection);
}

void SpreadGrid::refuseEntry(int row, int column, const QString &message)
{
    // Said at once, at the cell, while the click or key that ended the entry is under way: it
    // goes no further, and no window it aimed at opens over the refusal.
    if (message.isEmpty())
        QApplication::beep();
    else
        reportCellRefused(this, row, column, message);
    cellEntryRefusedAsItEnded(this, row, column);
    if (!hearsRefusals())
        return;
    QPointer<SpreadGrid> self = this;
    QMetaObject::invokeMethod(
        this,
        [self, row, column] {
            if (self)
                Q_EMIT self->inputRefused(row, column);
        },
        Qt::QueuedConnection);
}

void SpreadGrid::moveOnAfterEntry(int row, int column)
{
    if (!m_enterAfterEntry || m_entryRefused)
        return;
    // After what the entry set going: a date its window refused opens the cell again for
    // correction by a queued call of its own, posted while the entry was taken.
    QPointer<SpreadGrid> self = this;
    QMetaObject::invokeMethod(
        this,
        [self, row, column] {
            // The entry was not taken as it was (the cell is open again, the cursor was put
            // elsewhere, a message stands over the window): the cell stays.
            if (!self || QApplication::focusWidget() != self || self->state() == EditingState
                || self->currentRow() != row || self->currentColumn() != column)
                return;
            if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != self->window())
                return;
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            self->m_endingEntry = true;
            QApplication::sendEvent(self, &enter);
            if (self)
                self->m_endingEntry = false;
        },
        Qt::QueuedConnection);
}

bool SpreadGrid::hearsRefusals() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&SpreadGrid::inputRefused));
}

bool SpreadGrid::refuseMove(int row, int column)
{
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.row() == row && current.column() == column)
        return false;
    bool cancel = false;
    Q_EMIT leaveCell(current.row(), current.column(), row, column, &cancel);
    return cancel;
}

bool SpreadGrid::moveToCell(int row, int column)
{
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return false;
    if (refuseMove(row, column))
        return false;
    setCurrentCell(row, column);
    return true;
}

QModelIndex SpreadGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex target = cursorAction == MoveNext || cursorAction == MovePrevious
                                   ? nextInputCell(cursorAction == MoveNext)
                                   : QTableWidget::moveCursor(cursorAction, modifiers);
    if (!target.isValid() || target == currentIndex())
        return target;
    if (refuseMove(target.row(), target.column()))
        return currentIndex();
    return target;
}

QModelIndex SpreadGrid::nextInputCell(bool forward) const
{
    // Tab and Shift+Tab go along the rows, on to the next row (round from the last cell to the
    // first), passing over cells a clerk cannot type in: fixed, locked, display only, hidden.
    const int rows = rowCount();
    const int columns = columnCount();
    const QModelIndex current = currentIndex();
    if (rows <= 0 || columns <= 0)
        return current;
    const qint64 cells = qint64(rows) * columns;
    const qint64 from = current.isValid() ? qint64(current.row()) * columns + current.column() : (forward ? -1 : cells);
    for (qint64 step = 1; step <= cells; ++step) {
        const qint64 at = ((from + (forward ? step : -step)) % cells + cells) % cells;
        const int row = int(at / columns);
        const int column = int(at % columns);
        if (takesPaste(row, column))
            return model()->index(row, column);
    }
    return current;
}

void SpreadGrid::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::RightButton) {
        event->accept();  // the context menu decides about the active cell
        return;
    }
    if (index.isValid() && !(event->modifiers() & Qt::ShiftModifier) && refuseMove(index.row(), index.column())) {
        event->accept();
        return;
    }
    QTableWidget::mousePressEvent(event);
}

void SpreadGrid::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+V on a selected cell that is not being edited pastes as the edit command does; a
    // grid that takes no entries (its window locked it) takes no paste either, and says so.
    if (event->matches(QKeySequence::Paste) && state() != EditingState) {
        event->accept();
        if (editTriggers() == NoEditTriggers) {
            const QList<QStringList> rows = pastedBlock(QApplication::clipboard()->mimeData());
            if (!rows.isEmpty())
                reportEntryRefused(this, pasteOnNoInputMessage(rows));
            return;
        }
        if (m_pasteCommand)
            m_pasteCommand();
        else
            pasteBlock();
        return;
    }
    // Ctrl+C and Ctrl+X on selected cells that are not being edited copy (and cut) the whole
    // selected block as the edit commands do, not the current cell alone.
    if (event->matches(QKeySequence::Copy) && state() != EditingState) {
        event->accept();
        copyBlock();
        return;
    }
    if (event->matches(QKeySequence::Cut) && state() != EditingState) {
        event->accept();
        if (editTriggers() != NoEditTriggers)
            cutBlock();
        return;
    }
    // Delete on selected cells that are not being edited empties them as the delete command
    // does (a window with a delete command of its own runs it before the key gets here).
    if (event->key() == Qt::Key_Delete && !(event->modifiers() & ~Qt::KeypadModifier) && state() != EditingState) {
        event->accept();
        if (editTriggers() != NoEditTriggers)
            clearBlock();
        return;
    }
    // Enter on a cell that is not being edited moves on in the grid's Enter direction; passed
    // on, it would press a button of the window. The Enter that ended an entry goes no further
    // than the grid.
    if (state() != EditingState && (moveByEnter(this, event) || (m_endingEntry && isPlainEnter(event)))) {
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void SpreadGrid::contextMenuEvent(QContextMenuEvent *event)
{
    rightClickAt(indexAt(viewport()->mapFromGlobal(event->globalPos())), event->globalPos());
}

void SpreadGrid::rightClickAt(const QModelIndex &index, const QPoint &globalPos)
{
    if (!index.isValid())
        return;
    if (isSignalConnected(QMetaMethod::fromSignal(&SpreadGrid::cellRightClicked))) {
        Q_EMIT cellRightClicked(index.row(), index.column(), globalPos);
        return;
    }
    if (!selectedBlock().contains(index.row(), index.column()) && !moveToCell(index.row(), index.column()))
        return;
    showEditMenu(globalPos);
}

void SpreadGrid::showEditMenu(const QPoint &globalPos)
{
    QMenu menu(this);
    menu.addAction(tr("切り取り(&T)"), this, [this] { cutBlock(); });
    menu.addAction(tr("コピー(&C)"), this, [this] { copyBlock(); });
    QAction *paste = menu.addAction(tr("貼り付け(&P)"), this, [this] { pasteBlock(); });
    paste->setEnabled(!QApplication::clipboard()->text().isEmpty());
    menu.addSeparator();
    menu.addAction(tr("削除(&D)"), this, [this] { clearBlock(); });
    menu.exec(globalPos);
}

bool SpreadGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (OverlayView *overlay = overlayAt(index.row(), index.column()); overlay && index.isValid()) {
        if (trigger != QAbstractItemView::AllEditTriggers && !(editTriggers() & trigger))
            return false;
        // The frozen part opens the editor with the same trigger, so that the key that starts
        // the entry is typed into it, as in the rest of the grid.
        overlay->setEditTriggers(editTriggers());
        return overlay->edit(index, trigger, event);
    }
    return QTableWidget::edit(index, trigger, event);
}

void SpreadGrid::inputMethodEvent(QInputMethodEvent *event)
{
    // Text the input method commits while no cell is being edited starts an entry of the
    // active cell with that text. The view's own handling opens the editor but leaves the
    // text out; a composition still under way is left to finish first.
    const QModelIndex current = currentIndex();
    const CellKind kind = current.isValid() ? cellType(current.row(), current.column()).kind : CellKind::Locked;
    const bool takesText = kind == CellKind::Text || kind == CellKind::Number || kind == CellKind::Combo;
    if (state() == EditingState || !takesText || !isEditableCell(current.row(), current.column())) {
        QTableWidget::inputMethodEvent(event);
        return;
    }
    event->accept();
    if (event->commitString().isEmpty())
        return;
    m_lastEditor = nullptr;
    if (!edit(current, AnyKeyPressed, nullptr) || !m_lastEditor)
        return;
    QInputMethodEvent commit;
    commit.setCommitString(event->commitString());
    QWidget *target = m_lastEditor->focusProxy() ? m_lastEditor->focusProxy() : m_lastEditor.data();
    QApplication::sendEvent(target, &commit);
}

bool SpreadGrid::ownsEditor(const QWidget *editor) const
{
    return editor && viewport()->isAncestorOf(editor);
}

void SpreadGrid::commitData(QWidget *editor)
{
    if (ownsEditor(editor))
        QTableWidget::commitData(editor);
}

void SpreadGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (ownsEditor(editor))
        QTableWidget::closeEditor(editor, keptOnRefusal(hint));
}

QAbstractItemDelegate::EndEditHint SpreadGrid::keptOnRefusal(QAbstractItemDelegate::EndEditHint hint) const
{
    // A Tab that ended a refused entry goes no further than the cell, as a click is held back:
    // the clerk puts the entry right where it was said.
    const bool move = hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
    return move && m_entryRefused ? QAbstractItemDelegate::NoHint : hint;
}

void SpreadGrid::editNextAfterFrozen(QAbstractItemDelegate::EndEditHint hint)
{
    // As the grid does after Tab in one of its own cells: the next cell by its rules, whose
    // entry starts at once.
    const QModelIndex next = moveCursor(hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious,
                                        Qt::NoModifier);
    if (next.isValid() && next != currentIndex()) {
        selectionModel()->setCurrentIndex(next, QItemSelectionModel::ClearAndSelect);
        if (isEditableCell(next.row(), next.column()) && cellType(next.row(), next.column()).kind != CellKind::Check) {
            QTableWidget::edit(next);
            return;
        }
    }
    setFocus();
}

OverlayView *SpreadGrid::makeOverlay()
{
    auto *overlay = new OverlayView(this);
    overlay->setModel(model());
    overlay->setSelectionModel(selectionModel());
    overlay->setItemDelegate(itemDelegate());
    overlay->setFocusPolicy(Qt::NoFocus);
    overlay->setFrameShape(QFrame::NoFrame);
    overlay->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    overlay->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    overlay->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    overlay->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    overlay->horizontalHeader()->hide();
    overlay->verticalHeader()->setVisible(verticalHeader()->isVisible());
    overlay->verticalHeader()->setFixedWidth(verticalHeader()->width());
    overlay->setSelectionMode(selectionMode());
    overlay->setEditTriggers(editTriggers());
    overlay->setShowGrid(showGrid());
    overlay->setStyleSheet(styleSheet());
    overlay->horizontalHeader()->setMinimumSectionSize(horizontalHeader()->minimumSectionSize());
    overlay->verticalHeader()->setMinimumSectionSize(verticalHeader()->minimumSectionSize());
    overlay->viewport()->installEventFilter(this);
    for (int column = 0; column < columnCount(); ++column) {
        overlay->setColumnWidth(column, columnWidth(column));
        overlay->setColumnHidden(column, isColumnHidden(column));
    }
    for (int row = 0; row < rowCount(); ++row) {
        overlay->setRowHeight(row, rowHeight(row));
        overlay->setRowHidden(row, isRowHidden(row));
    }
    connect(horizontalHeader(), &QHeaderView::sectionResized, overlay,
            [overlay](int column, int, int size) { overlay->setColumnWidth(column, size); });
    connect(verticalHeader(), &QHeaderView::sectionResized, overlay,
            [overlay](int row, int, int size) { overlay->setRowHeight(row, size); });
    // An overlay may learn its scroll range after the grid scrolled; it catches up then.
    overlay->afterGeometries = [this, overlay] {
        overlay->verticalScrollBar()->setValue(overlay == m_leftOverlay ? verticalScrollBar()->value() : 0);
        overlay->horizontalScrollBar()->setValue(overlay == m_topOverlay ? horizontalScrollBar()->value() : 0);
    };
    overlay->afterEditorMove = [this](QAbstractItemDelegate::EndEditHint hint) {
        if (keptOnRefusal(hint) != hint)
            return;
        // After every view has heard of the closed editor, so that nothing takes the focus
        // from the next one.
        QPointer<SpreadGrid> self = this;
        QMetaObject::invokeMethod(
            this, [self, hint] { if (self) self->editNextAfterFrozen(hint); }, Qt::QueuedConnection);
    };
    connect(itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        if (!hasFocus() && !isEditing())
            setFocus();
    });
    overlay->show();
    return overlay;
}

OverlayView *SpreadGrid::overlayAt(int row, int column) const
{
    const bool inRows = row >= 0 && row < m_frozenRows;
    const bool inColumns = column >= 0 && column < m_frozenColumns;
    if (inRows && inColumns)
        return m_cornerOverlay;
    if (inRows)
        return m_topOverlay;
    if (inColumns)
        return m_leftOverlay;
    return nullptr;
}

void SpreadGrid::setFrozen(int rows, int columns)
{
    m_frozenRows = std::max(0, rows);
    m_frozenColumns = std::max(0, columns);
    for (OverlayView **overlay : {&m_topOverlay, &m_leftOverlay, &m_cornerOverlay}) {
        delete *overlay;
        *overlay = nullptr;
    }
    if (m_frozenRows > 0) {
        m_topOverlay = makeOverlay();
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_topOverlay->horizontalScrollBar(),
                &QScrollBar::setValue);
    }
    if (m_frozenColumns > 0) {
        m_leftOverlay = makeOverlay();
        m_leftOverlay->verticalHeader()->hide();
        connect(verticalScrollBar(), &QScrollBar::valueChanged, m_leftOverlay->verticalScrollBar(),
                &QScrollBar::setValue);
    }
    if (m_frozenRows > 0 && m_frozenColumns > 0) {
        m_cornerOverlay = makeOverlay();
        m_cornerOverlay->verticalHeader()->hide();
    }
    layoutFrozen();
}

int SpreadGrid::frozenHeight() const
{
    int height = 0;
    for (int row = 0; row < m_frozenRows && row < rowCount(); ++row)
        height += isRowHidden(row) ? 0 : rowHeight(row);
    return height;
}

int SpreadGrid::frozenWidth() const
{
    int width = 0;
    for (int column = 0; column < m_frozenColumns && column < columnCount(); ++column)
        width += isColumnHidden(column) ? 0 : columnWidth(column);
    return width;
}

void SpreadGrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    // A frozen cell is always in view: the grid does not scroll along its frozen axis for it.
    const int across = horizontalScrollBar()->value();
    const int down = verticalScrollBar()->value();
    QTableWidget::scrollTo(index, hint);
    if (!index.isValid())
        return;
    if (index.column() < m_frozenColumns)
        horizontalScrollBar()->setValue(across);
    if (index.row() < m_frozenRows)
        verticalScrollBar()->setValue(down);
    // A cell brought into view must not end up under the frozen rows or columns.
    if (index.row() >= m_frozenRows && m_frozenRows > 0) {
        const int hidden = frozenHeight() - rowViewportPosition(index.row());
        if (hidden > 0)
            verticalScrollBar()->setValue(verticalScrollBar()->value() - hidden);
    }
    if (index.column() >= m_frozenColumns && m_frozenColumns > 0) {
        const int hidden = frozenWidth() - columnViewportPosition(index.column());
        if (hidden > 0)
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hidden);
    }
}

void SpreadGrid::setFrozenEdgeLine(const QColor &color)
{
    delete m_frozenEdge;
    m_frozenEdge = nullptr;
    if (color.isValid()) {
        m_frozenEdge = new QWidget(this);
        m_frozenEdge->setObjectName(QStringLiteral("frozenEdgeLine"));
        m_frozenEdge->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_frozenEdge->setAutoFillBackground(true);
        QPalette colours = m_frozenEdge->palette();
        colours.setColor(QPalette::Window, color);
        m_frozenEdge->setPalette(colours);
        connect(verticalScrollBar(), &QScrollBar::valueChanged, m_frozenEdge, [this] { placeFrozenEdge(); });
    }
    layoutFrozen();
}

void SpreadGrid::placeFrozenEdge()
{
    if (!m_frozenEdge)
        return;
    const int width = frozenWidth();
    if (!m_leftOverlay || width <= 0) {
        m_frozenEdge->hide();
        return;
    }
    const QRect port = viewport()->geometry();
    int bottom = port.top();
    for (int row = rowCount() - 1; row >= 0; --row) {
        if (!isRowHidden(row)) {
            bottom = port.top() + rowViewportPosition(row) + rowHeight(row);
            break;
        }
    }
    bottom = std::min(bottom, port.bottom() + 1);
    const int top = contentsRect().top();
    m_frozenEdge->setGeometry(port.left() + std::min(width, port.width()) - 1, top, 1, std::max(0, bottom - top));
    m_frozenEdge->show();
    m_frozenEdge->raise();
}

void SpreadGrid::layoutFrozen()
{
    if (!m_topOverlay && !m_leftOverlay) {
        placeFrozenEdge();
        return;
    }
    const int height = frozenHeight();
    const int width = frozenWidth();
    // Rows and columns hidden in the grid are hidden in its frozen parts too, and have their
    // sizes there (rows the grid added since take its default height, not the part's).
    for (OverlayView *overlay : {m_topOverlay, m_leftOverlay, m_cornerOverlay}) {
        if (!overlay)
            continue;
        for (int row = 0; row < rowCount(); ++row) {
            if (overlay->isRowHidden(row) != isRowHidden(row))
                overlay->setRowHidden(row, isRowHidden(row));
            if (!isRowHidden(row) && overlay->rowHeight(row) != rowHeight(row))
                overlay->setRowHeight(row, rowHeight(row));
        }
        for (int column = 0; column < columnCount(); ++column) {
            if (overlay->isColumnHidden(column) != isColumnHidden(column))
                overlay->setColumnHidden(column, isColumnHidden(column));
            if (!isColumnHidden(column) && overlay->columnWidth(column) != columnWidth(column))
                overlay->setColumnWidth(column, columnWidth(column));
        }
    }
    const QRect port = viewport()->geometry();
    const int headerWidth = verticalHeader()->isVisible() ? verticalHeader()->width() : 0;
    if (m_topOverlay) {
        m_topOverlay->verticalHeader()->setFixedWidth(headerWidth);
        m_topOverlay->setGeometry(port.left() - headerWidth, port.top(), port.width() + headerWidth,
                                  std::min(height, port.height()));
        m_topOverlay->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
        m_topOverlay->raise();
    }
    if (m_leftOverlay) {
        // With a column header the frozen columns show their captions over it.
        const QHeaderView *captions = horizontalHeader();
        const int captionHeight = captions->isVisible() ? captions->height() : 0;
        QHeaderView *own = m_leftOverlay->horizontalHeader();
        own->setVisible(captionHeight > 0);
        if (captionHeight > 0) {
            own->setFixedHeight(captionHeight);
            own->setDefaultAlignment(captions->defaultAlignment());
            own->setSectionResizeMode(QHeaderView::Fixed);
        }
        m_leftOverlay->setGeometry(port.left(), port.top() - captionHeight, std::min(width, port.width()),
                                   port.height() + captionHeight);
        m_leftOverlay->verticalScrollBar()->setValue(verticalScrollBar()->value());
        m_leftOverlay->raise();
    }
    if (m_cornerOverlay) {
        m_cornerOverlay->setGeometry(port.left(), port.top(), std::min(width, port.width()),
                                     std::min(height, port.height()));
        m_cornerOverlay->raise();
    }
    placeFrozenEdge();
}

void SpreadGrid::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    layoutFrozen();
}

void SpreadGrid::scrollContentsBy(int dx, int dy)
{
    QTableWidget::scrollContentsBy(dx, dy);
    // A cell partly scrolled out on the left lays its text out anew in what is left of it in
    // view (the delegate's paint): moving the painted cells along would show a cut text.
    if (dx != 0)
        viewport()->update();
}

void SpreadGrid::updateGeometries()
{
    QTableWidget::updateGeometries();
    layoutFrozen();
}

bool SpreadGrid::eventFilter(QObject *watched, QEvent *event)
{
    // Clicks on a frozen part move the active cell as clicks on the grid do.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        for (OverlayView *overlay : {m_topOverlay, m_leftOverlay, m_cornerOverlay}) {
            if (!overlay || watched != overlay->viewport())
                continue;
            auto *mouse = static_cast<QMouseEvent *>(event);
            const QModelIndex index = overlay->indexAt(mouse->position().toPoint());
            if (mouse->button() == Qt::RightButton) {
                if (event->type() == QEvent::MouseButtonPress)
                    rightClickAt(index, mouse->globalPosition().toPoint());
                return true;
            }
            if (index.isValid() && !(mouse->modifiers() & Qt::ShiftModifier)
                && refuseMove(index.row(), index.column()))
                return true;
            setFocus();
            return false;
        }
    }
    return QTableWidget::eventFilter(watched, event);
}

} // namespace widgets
