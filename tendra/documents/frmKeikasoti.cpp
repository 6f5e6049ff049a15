/*
 * Keeps a grid of check boxes and a pair of option buttons in step with a record in application
 * state, which is read and written directly, with no working copy. The constructor lays out the
 * page, makes the cells with LayoutGrid, loads the stored flags with ShowMeasures and clears
 * m_loading last, so that the option handlers do not take the loading for an edit. From then on a
 * click or the space bar goes through CheckGrid's callback to clickCell, which flips the box, and
 * on to StoreCell, which writes the flag and sets gbDataChanged when its meaning changed.
 */
#include "frmKeikasoti.h"

#include <applicationstate.h>

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>

namespace {

// Two heading rows and eleven bureaus make 13 rows; one heading column and nine work types make 10
// columns. The entry cells therefore start at row 2 and column 1.
constexpr int kRows = 13;
constexpr int kColumns = 10;

// The eleven bureaus are separate members of the record, so this maps an index of 0 to 10 to one
// of them and returns a reference, through which a write reaches the record. The index is not
// checked; callers pass row - 2 for rows 2 to 12. Grid row 5 gives index 3 and so Checks4.
std::array<qint32, 10> &bureau(TransitionalMeasures &m, int index)
{
    // The table holds addresses inside the m of this call, so it has to be built anew each time
    // and must not become static.
    std::array<qint32, 10> *const rows[] = {&m.Checks1, &m.Checks2, &m.Checks3, &m.Checks4,  &m.Checks5, &m.Checks6,
                                            &m.Checks7, &m.Checks8, &m.Checks9, &m.Checks10, &m.Checks11};
    return *rows[index];
}

// Check boxes drawn in the middle of their cells.
class CentredCheckDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Cells that carry no check state, the headings, go to the stock painting. For the others the
    // cell is drawn in two steps, panel and then indicator, because the stock delegate would not
    // centre the box.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QVariant check = index.data(Qt::CheckStateRole);
        if (!check.isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        QStyle *style = item.widget ? item.widget->style() : QApplication::style();
        // The panel paints the cell's background and selection, so it has to come before the
        // indicator or it would cover it.
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &item, painter, item.widget);
        QStyleOptionViewItem box = item;
        // Just the size is taken from the style; the position is worked out from the cell. An
        // indicator 13 pixels wide in a cell spanning x 0 to 92 has its centre moved to 46 and so
        // covers x 40 to 52.
        const QRect indicator = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &item, item.widget);
        box.rect = QRect(QPoint(0, 0), indicator.size());
        box.rect.moveCenter(option.rect.center());
        box.state = box.state & ~QStyle::State_HasFocus;
        // The style reads the tick from State_On or State_Off, so the check role is turned into
        // one of them; a state other than Checked is drawn as empty.
        box.state |= check.toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, item.widget);
    }
};

// The grid's own toggling is off: a click reaches the window alone, which toggles the box
// once and stores it.
class CheckGrid final : public QTableWidget
{
public:
    using QTableWidget::QTableWidget;
    // Receives row and column of a left click on a cell, or of the current cell on Space. It may
    // be unset, hence the test before the calls. It hides the signal of the same name that the
    // table inherits.
    std::function<void(int, int)> clicked;

protected:
    // The base handler is left out, so the current cell has to be set by hand, which happens for
    // all mouse buttons. The callback runs for the left one alone, and after the current cell has
    // moved.
    void mousePressEvent(QMouseEvent *event) override
    {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid())
            setCurrentCell(index.row(), index.column());
        if (event->button() == Qt::LeftButton && index.isValid() && clicked)
            clicked(index.row(), index.column());
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }
    // Qt reports the second press of two quick clicks as a double click. Treated as a press, it
    // toggles again; otherwise the second click would be lost.
    void mouseDoubleClickEvent(QMouseEvent *event) override { mousePressEvent(event); }
    void keyPressEvent(QKeyEvent *event) override
    {
        // Space takes the same way as a click, and returning here keeps the key from the table. On
        // a heading, or with no current cell, clickCell ignores the call.
        if (event->key() == Qt::Key_Space && clicked) {
            clicked(currentRow(), currentColumn());
            return;
        }
        QTableWidget::keyPressEvent(event);
    }
};

} // namespace

frmKeikasoti::frmKeikasoti(QWidget *parent)
    : DocumentWindow(10, QStringLiteral("OYAKO"), QStringLiteral("業態調書（経過措置）"), parent)
{
    setObjectName(QStringLiteral("frmKeikasoti"));
    auto *page = new QWidget;
    auto *title = new QLabel(QStringLiteral("　　業態調書（経過措置）"), page);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setStyleSheet(QStringLiteral(
        "#lblTitle { background: #ffffc0; color: blue; font-weight: bold; border: 1px solid black; padding: 2px 12px; }"));
    QFont titleFont = title->font();
    titleFont.setPointSizeF(15.75);
    title->setFont(titleFont);
    title->move(20, 12);
    title->adjustSize();
    auto *attention = new QLabel(QStringLiteral("※国交省書式のみ入力"), page);
    attention->setStyleSheet(QStringLiteral("color: red;"));
    attention->move(title->x() + title->width() + 12, 20);
    auto *explain = new QLabel(QStringLiteral(
                                   "※ 総合点数の見直しに伴う経過措置として、平成21･22年度の資格審査に限り、\n"
                                   "等級が変更した企業について、平成19･20年度の認定等級と変更となる企業については、\n"
                                   "工事種別毎に従来の等級に留まることを希望することができるものとします。\n"
                                   "(ただし、実績がないあるいは工事成績が不良であることにより技術評価点数がないために\n"
                                   "最下位等級に格付けされた企業は除きます。)"),
                               page);
    explain->setObjectName(QStringLiteral("lblExplain"));
    explain->setStyleSheet(QStringLiteral("#lblExplain { background: #ffffe1; border: 1px solid black; padding: 4px; }"));
    explain->move(20, 54);
    explain->adjustSize();
    auto *frame = new QGroupBox(QStringLiteral("経過措置希望"), page);
    auto *options = new QHBoxLayout(frame);
    optKibou[0] = new QRadioButton(QStringLiteral("無し"), frame);
    optKibou[1] = new QRadioButton(QStringLiteral("有り"), frame);
    options->addWidget(optKibou[0]);
    options->addWidget(optKibou[1]);
    optKibou[0]->setChecked(true);
    frame->setGeometry(20, 160, 180, 50);
    auto *note = new QLabel(QStringLiteral("※経過措置を希望する場合は、部局毎に経過措置を希望する工事種別にチェックをつけてください。"), page);
    note->setStyleSheet(QStringLiteral("color: red;"));
    note->move(20, 218);
    auto *grid = new CheckGrid(page);
    vfaKibouSyubetu = grid;
    grid->clicked = [this](int row, int column) { clickCell(row, column); };
    LayoutGrid();
    // Sizes are twips at 15 to the pixel. The nine columns are reckoned together as 12600 / 15 =
    // 840, while a single one is cut to 93, 837 in all; the grid thus comes out slightly larger
    // than its cells and needs no scroll bars.
    grid->setGeometry(20, 240, 900 / 15 + 9 * 1400 / 15 + 4, 13 * 400 / 15 + 4);
    grid->setFixedSize(grid->size());
    for (int i = 0; i < 2; ++i) {
        // A change of option fires toggled twice, off for one button and on for the other; just
        // the button going on writes its index. The comparison below keeps an unchanged choice
        // from marking the data as changed.
        connect(optKibou[std::size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on || m_loading)
                return;
            qint32 &wanted = appState().gtTransitionalMeasures.Wanted;
            if (wanted != i) {
                wanted = i;
                appState().gbDataChanged = true;
            }
        });
    }
    addPicturePage(page, 14145, 9000);
    showPage(0);
    ShowMeasures();
    // largeFonts is a callback that may be unset, so it is tested before it is called.
    if (documentShell().largeFonts && documentShell().largeFonts())
        ChangeSize(1.3);
    m_loading = false;
}

frmKeikasoti::~frmKeikasoti() = default;

// Has to run before ShowMeasures, which uses the items of the entry cells without testing them for
// null.
void frmKeikasoti::LayoutGrid()
{
    QTableWidget *g = vfaKibouSyubetu;
    g->setRowCount(kRows);
    g->setColumnCount(kColumns);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setItemDelegate(new CentredCheckDelegate(g));
    g->setWordWrap(true);
    g->setTextElideMode(Qt::ElideNone);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setColumnWidth(0, 900 / 15);
    for (int column = 1; column < kColumns; ++column)
        g->setColumnWidth(column, 1400 / 15);
    for (int row = 0; row < kRows; ++row)
        g->setRowHeight(row, 400 / 15);
    const QBrush face = palette().button();
    QFont small = g->font();
    small.setPointSizeF(9);
    // A heading can be neither selected nor ticked, and as it gets no check state the delegate
    // draws it as plain text.
    const auto heading = [&](int row, int column, const QString &text) {
        auto *item = new QTableWidgetItem(text);
        item->setFlags(Qt::ItemIsEnabled);
        item->setTextAlignment(Qt::AlignCenter);
        item->setBackground(face);
        if (row <= 1)
            item->setFont(small);
        g->setItem(row, column, item);
    };
    const char *const types[] = {"一般土木", "アスファルト舗装", "鋼橋上部", "造園", "建築", "電気設備", "暖冷房衛生設備", "その他1", "その他2"};
    const char *const bureaus[] = {"東北", "関東", "北陸", "中部", "近畿", "中国", "四国", "九州", "官庁営繕", "その他1", "その他2"};
    heading(0, 0, QStringLiteral("工事種別"));
    heading(1, 0, QStringLiteral("部局"));
    // A work type takes both heading rows: a long one (「アスファルト舗装」, 「暖冷房衛生設備」)
    // wraps into two lines at the 9-point type, which one row cannot show.
    for (int column = 1; column < kColumns; ++column) {
        heading(0, column, QString::fromUtf8(types[column - 1]));
        heading(1, column, QString());
        g->setSpan(0, column, 2, 1);
    }
    for (int row = 2; row < kRows; ++row) {
        heading(row, 0, QString::fromUtf8(bureaus[row - 2]));
        for (int column = 1; column < kColumns; ++column) {
            auto *item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // Setting a state, even Unchecked, is what makes the delegate draw a box here. The
            // flags above leave out ItemIsUserCheckable, so the view cannot toggle the item
            // itself.
            item->setCheckState(Qt::Unchecked);
            item->setTextAlignment(Qt::AlignCenter);
            g->setItem(row, column, item);
        }
    }
}

void frmKeikasoti::ShowMeasures()
{
    TransitionalMeasures &m = appState().gtTransitionalMeasures;
    // A stored value other than 0 and 1 leaves the constructor's choice of 無し standing and is not
    // written back.
    if (m.Wanted == 0 || m.Wanted == 1)
        optKibou[std::size_t(m.Wanted)]->setChecked(true);
    for (int row = 2; row < kRows; ++row) {
        // An array has ten slots but the grid nine work types: columns 1 to 9 show slots 0 to 8,
        // and slot 9 is neither shown nor written by this window.
        const std::array<qint32, 10> &flags = bureau(m, row - 2);
        for (int column = 1; column < kColumns; ++column)
            vfaKibouSyubetu->item(row, column)->setCheckState(flags[std::size_t(column - 1)] != 0 ? Qt::Checked : Qt::Unchecked);
    }
    // The current cell starts on a heading, so that Space toggles nothing until an entry cell has
    // been chosen.
    vfaKibouSyubetu->setCurrentCell(0, 0);
}

void frmKeikasoti::clickCell(int row, int column)
{
    // One click, one toggle: the grid does not toggle by itself, so only this handler does.
    if (row < 2 || column < 1)
        return;
    QTableWidgetItem *item = vfaKibouSyubetu->item(row, column);
    if (!item)
        return;
    // The box is flipped first because StoreCell reads the new value from it.
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    StoreCell(row, column);
}

// Carries the state of one box into the record. The range check guards both the unchecked index of
// bureau and the item used below.
void frmKeikasoti::StoreCell(int row, int column)
{
    if (row < 2 || row >= kRows || column < 1 || column >= kColumns)
        return;
    qint32 &flag = bureau(appState().gtTransitionalMeasures, row - 2)[std::size_t(column - 1)];
    const qint32 value = vfaKibouSyubetu->item(row, column)->checkState() == Qt::Checked ? 1 : 0;
    // A stored -1 reads as checked and stays as it is while the box stays checked.
    if ((flag != 0) != (value != 0)) {
        flag = value;
        appState().gbDataChanged = true;
    }
}
