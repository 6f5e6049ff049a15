/*
 * Works out the text a box or column has to show whole, measures it in the widget's font and
 * widens what is too narrow for it. A text stated beforehand is kept as a dynamic property on the
 * widget and wins; otherwise the text is derived from limits, validators, ranges, list items or
 * cell types. The window pass sets that text against the pixels the style leaves for it, then
 * raises minimum and column widths, lowering none. Statements, limits and ranges must therefore be
 * set before the pass runs; later ones count at its next run. A null text means the content is not
 * known, an empty one that there is nothing to show, and the column code depends on the
 * difference.
 */
#include "usualcontent.h"

#include "entrylimit.h"
#include "spreadgrid.h"

#include <sjis.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QIntValidator>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTableWidget>
#include <QTreeView>
#include <QTreeWidget>

#include <algorithm>
#include <climits>
#include <functional>

namespace widgets {

namespace {

constexpr const char *kStatedProperty = "_tendra_usual_content";
// The column's number takes the place of %1, so each column has a property of its own: column 3 is
// kept under _tendra_usual_column_3.
constexpr const char *kStatedColumnProperty = "_tendra_usual_column_%1";

// A QLineEdit keeps this much room beside its text on either side.
constexpr int kLineTextMargin = 2;

// The widest of `texts`; null for none at all, empty for texts that show nothing.
QString widest(const QWidget *widget, const QStringList &texts)
{
    if (texts.isEmpty())
        return QString();
    QString found = QStringLiteral("");
    // Starting below 0 lets the first text win even when it measures 0; of texts equally wide the
    // earlier one stays.
    int width = -1;
    for (const QString &text : texts) {
        if (const int w = textWidth(widget, text); w > width) {
            width = w;
            found = text;
        }
    }
    return found;
}

// Running text no wider than its usual share of a box.
QString runningText(const QWidget *widget, const QString &text)
{
    const QString running = fullWidthCharacters(kRunningTextCharacters);
    // Compared in pixels, not in characters: where a digit is 6 wide and a full-width character
    // 12, 20 digits (120) stay as they are, while 30 digits (180) give way to the twelve
    // full-width ones (144). A null text stays null, so that "not known" reaches the caller.
    return !text.isNull() && textWidth(widget, text) > textWidth(widget, running) ? running : text;
}

// The widest text `limit` allows of the characters `takes` takes: full-width ones (two bytes
// each, a narrow one after them for an odd byte limit) or narrow ones, whichever is wider.
QString widestWithin(const QWidget *widget, const EntryLimit &limit, const std::function<bool(const QString &)> &takes)
{
    // How many characters of `bytesEach` bytes fit both limits; a limit of 0 or less does not
    // count. With 7 bytes and 5 characters that is 5 narrow or 3 full-width ones. The cap of 48
    // keeps a large limit from building a long string, and runningText shortens what is still too
    // wide.
    const auto count = [&limit](int bytesEach) {
        int n = INT_MAX;
        if (limit.bytes > 0)
            n = limit.bytes / bytesEach;
        if (limit.characters > 0)
            n = std::min(n, limit.characters);
        return std::min(n, 4 * kRunningTextCharacters);
    };
    QString narrow;
    // Finds the widest narrow character in this font that the rule takes: a letter where letters
    // are allowed, else the digit. It stays empty when the rule takes none of the three.
    for (const char *character : {"W", "M", "0"}) {
        const QString c = QString::fromLatin1(character);
        if (takes(c) && textWidth(widget, c) > textWidth(widget, narrow))
            narrow = c;
    }
    QStringList candidates;
    if (!narrow.isEmpty())
        candidates << narrow.repeated(count(1));
    if (const QString full = fullWidthCharacters(1); takes(full)) {
        // A limit of 7 bytes gives three full-width characters and a narrow one for the byte left
        // over; with a limit of 3 characters as well, the narrow one would be a fourth and is left
        // out.
        QString text = full.repeated(count(2));
        if (!narrow.isEmpty() && limit.bytes % 2 == 1 && (limit.characters <= 0 || text.size() < limit.characters))
            text += narrow;
        candidates << text;
    }
    // A rule that takes neither kind leaves no candidate, and the result is null.
    return runningText(widget, widest(widget, candidates));
}

// A validator of another class does not count as a rule: its box is measured as if it took any
// character.
bool isRule(const QValidator *validator)
{
    return qobject_cast<const QRegularExpressionValidator *>(validator) || qobject_cast<const QIntValidator *>(validator)
           || qobject_cast<const QDoubleValidator *>(validator);
}

QString lineContent(const QLineEdit *line)
{
    const EntryLimit limit = entryLimitOf(line);
    const QValidator *rule = isRule(line->validator()) ? line->validator() : nullptr;
    // Asked before the limit, since nobody types into a read-only box: the text it holds now
    // counts, and an empty one asks for no width.
    if (line->isReadOnly())
        return runningText(line, line->text());
    // A rule without a limit says which characters may come but not how many, so the content is
    // not known and has to be stated.
    if (!limit.any())
        return rule ? QString() : fullWidthCharacters(kRunningTextCharacters);
    // Tries one character at a time against the validator, on a copy because validate() may change
    // its arguments. Intermediate counts as taken: for a range of 10 to 99 a lone 0 is no finished
    // entry yet, but it is a character of one, while W is Invalid.
    return widestWithin(line, limit, [rule](const QString &character) {
        QString probe = character;
        int at = 0;
        return !rule || rule->validate(probe, at) != QValidator::Invalid;
    });
}

QString comboContent(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    // There is a line edit only where the drop-down is editable; what may be typed then competes
    // with the list for the widest text. A drop-down with neither gives null and keeps its width.
    if (const QLineEdit *line = combo->lineEdit())
        texts << lineContent(line);
    return widest(combo, texts);
}

// Measures both ends with prefix and suffix, because the smaller number can be the wider text: in
// a range of -100 to 99 it is "-100".
QString spinContent(const QAbstractSpinBox *spin)
{
    if (const auto *whole = qobject_cast<const QSpinBox *>(spin)) {
        return widest(spin, {whole->prefix() + QString::number(whole->minimum()) + whole->suffix(),
                             whole->prefix() + QString::number(whole->maximum()) + whole->suffix()});
    }
    if (const auto *real = qobject_cast<const QDoubleSpinBox *>(spin)) {
        // The spin box's own locale and number of decimals count: 0 to 10 with three decimals is
        // measured as 10.000 where the decimal sign is a point.
        const QLocale locale = real->locale();
        return widest(spin, {real->prefix() + locale.toString(real->minimum(), 'f', real->decimals()) + real->suffix(),
                             real->prefix() + locale.toString(real->maximum(), 'f', real->decimals()) + real->suffix()});
    }
    // Other kinds, such as a date edit, are not read for a range here, so their content has to be
    // stated.
    return QString();
}

// What a cell of `type` that takes entries usually shows.
QString cellContent(const QWidget *view, const CellType &type)
{
    switch (type.kind) {
    case CellKind::Number: {
        // The C locale leaves group separators out unless told otherwise, so both cases are set
        // outright: a maximum of 12000 is measured as 12,000 with `thousands` and as 12000
        // without.
        QLocale c = QLocale::c();
        c.setNumberOptions(type.thousands ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
        return widest(view, {c.toString(type.minimum), c.toString(type.maximum)});
    }
    case CellKind::Combo:
    case CellKind::Text: {
        QStringList texts = type.kind == CellKind::Combo ? type.items : QStringList();
        if (type.kind == CellKind::Text || type.editableCombo) {
            // The flags go before the cell's own pattern, and the first one set decides:
            // digitsOnly, then lettersOnly, then lettersAndDigits.
            QString pattern = type.pattern;
            if (type.digitsOnly)
                pattern = QStringLiteral("[0-9]*");
            else if (type.lettersOnly)
                pattern = QStringLiteral("[A-Za-z]*");
            else if (type.lettersAndDigits)
                pattern = QStringLiteral("[A-Za-z0-9]*");
            const QRegularExpression rule(QRegularExpression::anchoredPattern(pattern));
            const EntryLimit limit{type.byteLimit, type.charLimit};
            if (limit.any()) {
                // One character need only be able to begin an entry, hence the partial match:
                // under the pattern [0-9]{4} a 0 is not a whole entry but matches in part, while W
                // matches neither way.
                texts << widestWithin(view, limit, [&pattern, &rule](const QString &character) {
                    return pattern.isEmpty()
                           || rule.match(character, 0, QRegularExpression::PartialPreferCompleteMatch).hasMatch()
                           || rule.match(character, 0, QRegularExpression::PartialPreferCompleteMatch).hasPartialMatch();
                });
            } else if (pattern.isEmpty()) {
                texts << fullWidthCharacters(kRunningTextCharacters);
            }
        }
        // A text cell with a pattern and no limit has added nothing, so this is null; a drop-down
        // cell of that sort still has its list.
        return widest(view, texts);
    }
    case CellKind::Check:
    case CellKind::Static:
    case CellKind::Locked:
        break;
    }
    return QStringLiteral("");  // a mark, or no entry: no text of its own
}

// A property that was never set reads as a null string, which usualColumnContent takes as "not
// stated". A column stated as empty is not null and ends the search there.
QString statedColumn(const QAbstractItemView *view, int column)
{
    return view->property(QByteArray(kStatedColumnProperty).replace("%1", QByteArray::number(column))).toString();
}

bool tableTakesEntries(const QTableWidget *table, int column)
{
    if (table->editTriggers() == QAbstractItemView::NoEditTriggers)
        return false;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *cell = table->item(row, column);
        // A cell without an item counts as taking entries, since a QTableWidget lets the user edit
        // an empty cell and makes the item then.
        if (!cell || (cell->flags() & Qt::ItemIsEditable))
            return true;
    }
    return false;
}

// The widest of the texts the column's items hold (rows of a table, top items of a tree); null
// for a column holding none yet, unless it sizes itself to what it will hold.
QString heldTexts(const QAbstractItemView *view, int column)
{
    const QAbstractItemModel *model = view->model();
    QStringList texts;
    const auto *table = qobject_cast<const QTableView *>(view);
    // The cast relies on the caller: a view that is no table must be a tree.
    const QHeaderView *header = table ? table->horizontalHeader() : static_cast<const QTreeView *>(view)->header();
    if (header->sectionResizeMode(column) == QHeaderView::ResizeToContents)
        texts << QStringLiteral("");
    // Measuring stops after 2000 rows to bound the work on a long list; a wider text further down
    // does not count unless the column's content is stated.
    const int rows = std::min(model->rowCount(view->rootIndex()), 2000);
    for (int row = 0; row < rows; ++row)
        texts << model->index(row, column, view->rootIndex()).data(Qt::DisplayRole).toString();
    return widest(view, texts);
}

} // namespace

QString fullWidthCharacters(int count)
{
    return QString(count, QChar(0x56FD));  // 国: every kanji is as wide as the next
}

// Keeps the text and changes no width by itself; a second call replaces the first.
void setUsualContent(QWidget *box, const QString &text)
{
    if (box)
        box->setProperty(kStatedProperty, text);
}

// The text belongs to the column's number, not to its place in the header: dragging sections about
// leaves it with its column, but inserting a column before it does not move it along.
void setUsualColumnContent(QAbstractItemView *view, int column, const QString &text)
{
    if (view)
        view->setProperty(QByteArray(kStatedColumnProperty).replace("%1", QByteArray::number(column)), text);
}

QString usualContent(const QWidget *box)
{
    if (!box)
        return QString();
    // Tests whether the property exists, not its text: a box stated with an empty text counts as
    // stated, nothing is derived for it, and showUsualContents leaves its width alone.
    if (const QVariant stated = box->property(kStatedProperty); stated.isValid())
        return stated.toString();
    if (const auto *combo = qobject_cast<const QComboBox *>(box))
        return comboContent(combo);
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(box))
        return spinContent(spin);
    if (const auto *line = qobject_cast<const QLineEdit *>(box))
        return lineContent(line);
    return QString();
}

QString usualColumnContent(const QAbstractItemView *view, int column)
{
    if (!view || !view->model())
        return QString();
    if (const QString stated = statedColumn(view, column); !stated.isNull())
        return stated;
    if (const auto *grid = qobject_cast<const SpreadGrid *>(view)) {
        // The cells that take entries by what they take, the others by what they hold.
        QStringList texts;
        // Cells of a type already measured are skipped, so a long column of one type builds its
        // widest text once.
        QList<CellType> seen;
        // A grid with no rows yet takes what its column's type takes.
        if (grid->rowCount() == 0) {
            const CellType type = grid->cellType(-1, column);
            const bool entries = type.kind != CellKind::Static && type.kind != CellKind::Locked;
            return entries ? cellContent(grid, type) : QStringLiteral("");
        }
        // Keeps the result from being null when all rows are hidden: such a column has nothing to
        // show, which is not the same as unknown.
        texts << QStringLiteral("");
        for (int row = 0; row < grid->rowCount(); ++row) {
            if (grid->isRowHidden(row))
                continue;
            if (grid->isEditableCell(row, column)) {
                const CellType type = grid->cellType(row, column);
                if (seen.contains(type))
                    continue;
                seen << type;
                // Cells of a rule of their own and no limit: the content must be stated.
                const QString content = cellContent(grid, type);
                // One cell of unknown content makes the whole column unknown, rather than giving a
                // width that suits the other cells alone.
                if (content.isNull())
                    return QString();
                texts << content;
            } else {
                texts << grid->text(row, column);
            }
        }
        return widest(grid, texts);
    }
    // A plain table says nothing here about what its cells accept, so a column open to entries
    // stays unknown until its content is stated.
    if (const auto *table = qobject_cast<const QTableWidget *>(view); table && tableTakesEntries(table, column))
        return QString();
    return heldTexts(view, column);
}

int textWidth(const QWidget *widget, const QString &text)
{
    return text.isEmpty() ? 0 : widget->fontMetrics().horizontalAdvance(text);
}

int widthToShow(const QWidget *box, const QString &text)
{
    // The width less the text room is what frame, margins and arrow take, and the text's width is
    // added to that: a box 60 wide with room for 48 needs 60 - 48 + 70 = 82 for a text of 70.
    return box->width() - textRoom(box) + textWidth(box, text);
}

int textRoom(const QWidget *box)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(box)) {
        // QLineEdit keeps its own style option protected, so one is filled in here. The style
        // takes the frame off by lineWidth, which must be 0 for a box without a frame or its room
        // comes out too small.
        QStyleOptionFrame panel;
        panel.initFrom(line);
        panel.lineWidth = line->hasFrame() ? line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, line) : 0;
        const QRect contents =
            line->style()->subElementRect(QStyle::SE_LineEditContents, &panel, line).marginsRemoved(line->textMargins());
        return contents.width() - 2 * kLineTextMargin;
    }
    if (const auto *combo = qobject_cast<const QComboBox *>(box)) {
        // The text, typed or chosen, stands in the field beside the arrow.
        QStyleOptionComboBox option;
        option.initFrom(combo);
        // initFrom knows only what all widgets share; editable and frame have to be added, as a
        // style may place the edit field differently by them.
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        return field.width() - 2 * kLineTextMargin;
    }
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(box)) {
        // A spin box shows its text in an inner line edit, which already lies beside the buttons,
        // so its room is the answer.
        if (const auto *line = spin->findChild<QLineEdit *>())
            return textRoom(line);
    }
    return box->width();
}

// Takes off the column's width what is not text. A column 40 wide with a grid line and a margin of
// 3 has 40 - 1 - 6 = 33 left; a text of 50 then lacks 17, and showUsualContents makes the column
// 57.
int columnTextRoom(const QAbstractItemView *view, int column)
{
    const QHeaderView *header = nullptr;
    int width = 0;
    int taken = 0;
    if (const auto *table = qobject_cast<const QTableView *>(view)) {
        header = table->horizontalHeader();
        width = table->columnWidth(column);
        if (table->showGrid())
            taken += 1;
    } else if (const auto *tree = qobject_cast<const QTreeView *>(view)) {
        header = tree->header();
        width = tree->columnWidth(column);
        // The indentation falls on the column shown first, whichever its number. One level is
        // counted, which fits the top items heldTexts measures.
        if (column == header->logicalIndex(0))
            taken += tree->rootIsDecorated() ? tree->indentation() : 0;
    } else {
        return view->viewport()->width();
    }
    Q_UNUSED(header);
    // The room an item view's style leaves beside a cell's text, and an icon the cells show.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    taken += 2 * margin;
    // The first row stands for the whole column: if it has an icon or a check box, their room is
    // taken off, and without rows neither is.
    const QModelIndex first = view->model()->index(0, column, view->rootIndex());
    if (first.isValid() && !first.data(Qt::DecorationRole).isNull())
        taken += view->iconSize().isValid() ? view->iconSize().width() + margin
                                            : view->style()->pixelMetric(QStyle::PM_SmallIconSize) + margin;
    if (first.isValid() && first.data(Qt::CheckStateRole).isValid())
        taken += view->style()->pixelMetric(QStyle::PM_IndicatorWidth) + margin;
    return width - taken;
}

bool showsUsualContent(const QWidget *widget)
{
    if (!widget || qobject_cast<const QFileDialog *>(widget->window()))
        return false;
    // A frozen part of a grid shows the grid's own columns.
    if (qobject_cast<const SpreadGrid *>(widget->parentWidget()) && qobject_cast<const QTableView *>(widget))
        return false;
    // A part of a box, or the editor a view opened in a cell: the box or the column counts.
    for (const QWidget *up = widget->parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
        if (qobject_cast<const QAbstractSpinBox *>(up) || qobject_cast<const QComboBox *>(up))
            return false;
        if (const auto *view = qobject_cast<const QAbstractItemView *>(up); view && view->viewport()->isAncestorOf(widget))
            return false;
    }
    // Of the item views just tables and trees pass, and the casts in leastColumnsWidth and
    // showUsualContents rely on that.
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget)
           || qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QTableView *>(widget)
           || qobject_cast<const QTreeView *>(widget);
}

// The least width of a view's columns that it must show within its viewport: the widest
// column, which scrolled to shows whole; a view whose column stretches over the room left shows
// every column together, so all of them beside that column's content.
int leastColumnsWidth(const QAbstractItemView *view)
{
    const auto *table = qobject_cast<const QTableView *>(view);
    const QHeaderView *header = table ? table->horizontalHeader() : static_cast<const QTreeView *>(view)->header();
    int widest = 0;
    int others = 0;
    int stretched = -1;
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column) || header->sectionSize(column) == 0)
            continue;
        if (header->sectionResizeMode(column) == QHeaderView::Stretch
            || (header->stretchLastSection() && header->visualIndex(column) == header->count() - 1)) {
            // What the column needs beside its text. Its present width is of no use as a measure,
            // since a stretched column follows the width of the view.
            const int taken = header->sectionSize(column) - columnTextRoom(view, column);
            // -1 stands for "no stretched column yet"; counting from 0 lets several of them add
            // up.
            stretched = std::max(stretched, 0) + taken + textWidth(view, usualColumnContent(view, column));
            continue;
        }
        others += header->sectionSize(column);
        widest = std::max(widest, header->sectionSize(column));
    }
    // Columns of 50, 80 and 60 give 80. If the last one stretches instead, with a content of 100
    // and 8 beside it, all must fit together: 130 + 108 = 238.
    return stretched >= 0 ? others + stretched : widest;
}

void showUsualContents(QWidget *window)
{
    if (!window)
        return;
    bool widened = false;
    // Takes in children at any depth, but not `window` itself.
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (!showsUsualContent(widget))
            continue;
        if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
            const auto *table = qobject_cast<QTableView *>(view);
            const auto *tree = qobject_cast<QTreeView *>(view);
            const QHeaderView *header = table ? table->horizontalHeader() : tree->header();
            // Sections in another mode than Interactive are passed over, because the header sets
            // their widths or they are meant to stay fixed. This loop must come before
            // leastColumnsWidth, which reads the widths set here.
            for (int column = 0; column < view->model()->columnCount(view->rootIndex()); ++column) {
                // A column hidden by its width (0) is hidden as one hidden outright.
                if (header->isSectionHidden(column) || header->sectionSize(column) == 0
                    || header->sectionResizeMode(column) != QHeaderView::Interactive)
                    continue;
                const QString content = usualColumnContent(view, column);
                const int lacking = textWidth(view, content) - columnTextRoom(view, column);
                if (content.isEmpty() || lacking <= 0)
                    continue;
                const int width = header->sectionSize(column) + lacking;
                if (auto *t = qobject_cast<QTableView *>(view))
                    t->setColumnWidth(column, width);
                else
                    static_cast<QTreeView *>(view)->setColumnWidth(column, width);
            }
            // View width less viewport width is what frame, row headings and a scroll bar take at
            // present; the columns need their room on top of it.
            if (const int needed = leastColumnsWidth(view) + view->width() - view->viewport()->width();
                needed > view->minimumWidth()) {
                view->setMinimumWidth(needed);
                widened = true;
            }
            continue;
        }
        // At least as wide as its content needs, so that no layout squeezes it below that later.
        const QString content = usualContent(widget);
        if (content.isEmpty())
            continue;
        const int needed = widthToShow(widget, content);
        if (needed <= widget->minimumWidth())
            continue;
        // Raised first, so that a box given a fixed width earlier does not end with a minimum
        // above its maximum.
        if (widget->maximumWidth() < needed)
            widget->setMaximumWidth(needed);
        widget->setMinimumWidth(needed);
        widened = true;
    }
    // Applies the new minimums at once. Otherwise the layout would follow when its posted event
    // arrives, and a caller measuring the window right after this would still find the old sizes.
    if (widened && window->layout())
        window->layout()->activate();
}

} // namespace widgets
