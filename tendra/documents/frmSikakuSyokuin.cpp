/*
 * Lets the clerk enter head-counts and inclusion ticks in a fixed 51-row grid and keeps the
 * figures derived from them current. LayoutGrids sets up cells and captions first, then ShowCounts
 * fills them from the application state under a Filling guard, so that nothing is stored back.
 * Afterwards an edit reaches cellChanged, which stores it through the survey functions, redraws
 * the subtotal and total they return and raises gbDataChanged. enterCell refuses cells that take
 * no entry, and fieldKey steers the keys round them.
 */
#include "frmSikakuSyokuin.h"

#include "surveyrules.h"

#include <applicationstate.h>
#include <fieldhelpers.h>
#include <resstrings.h>
#include <spreadgrid.h>

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace {

using widgets::CellKind;
using widgets::CellType;
using widgets::SpreadGrid;

// Row 0 is the heading, rows 1-46 the qualifications, row 47 the computed total and rows 48-50
// further counts without an inclusion box. Column 0 exists but is hidden, so the other columns can
// be numbered from 1.
constexpr int kRows = 51;
constexpr int kColumns = 7;
constexpr int kCount = 4;
constexpr int kSubtotal = 5;
constexpr int kInclude = 6;
constexpr int kLastQualification = 46;
constexpr int kTotalRow = 47;
constexpr int kLastRow = 50;

// Counts are kept as float but shown whole: the value is rounded to the nearest integer, halves
// away from zero.
QString countText(float value)
{
    return QString::number(qint64(std::llround(value)));
}

} // namespace

frmSikakuSyokuin::frmSikakuSyokuin(QWidget *parent)
    : DocumentWindow(3, QStringLiteral("SIKAKU"), LoadResString(13), parent)
{
    setObjectName(QStringLiteral("frmSikakuSyokuin"));
    auto *root = new QWidget;
    auto *layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *picTop = new QWidget(root);
    picTop->setFixedHeight(45);
    auto *top = new QHBoxLayout(picTop);
    top->addStretch();
    auto *title = new QLabel(QStringLiteral("有資格技術職員内訳"), picTop);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setStyleSheet(QStringLiteral(
        "#lblTitle { background: #ffffc0; color: blue; font-weight: bold; border: 1px solid black; padding: 2px 24px; }"));
    QFont titleFont = title->font();
    titleFont.setPointSizeF(14.25);
    title->setFont(titleFont);
    top->addWidget(title);
    auto *attention = new QLabel(QStringLiteral("※国交省書式のみ入力"), picTop);
    attention->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    top->addWidget(attention);
    top->addStretch();
    layout->addWidget(picTop);
    ssSikaku = new SpreadGrid(root);
    layout->addWidget(ssSikaku, 1);
    LayoutGrids();
    watchGrid(ssSikaku, false);
    connect(ssSikaku, &SpreadGrid::cellEdited, this, &frmSikakuSyokuin::cellChanged);
    connect(ssSikaku, &SpreadGrid::leaveCell, this,
            [this](int, int, int newRow, int newColumn, bool *cancel) { enterCell(newRow, newColumn, cancel); });
    // The grid has no popup and no clipboard members: a right click does nothing (the frame's
    // popup would offer commands that do nothing here).
    disconnect(ssSikaku, &SpreadGrid::cellRightClicked, this, nullptr);
    // The disconnect above drops all links of this signal to the window, so it has to come after
    // watchGrid and before this empty handler is attached.
    connect(ssSikaku, &SpreadGrid::cellRightClicked, this, [](int, int, const QPoint &) {});
    addGridPage(root);
    showPage(0);
    ShowCounts();
    // The shell's callback may be unset, so it is tested before it is called.
    if (documentShell().largeFonts && documentShell().largeFonts())
        ChangeSize(1.3);
}

frmSikakuSyokuin::~frmSikakuSyokuin() = default;

void frmSikakuSyokuin::LayoutGrids()
{
    SpreadGrid *g = ssSikaku;
    g->setUpdatesEnabled(false);
    g->setRowCount(kRows);
    g->setColumnCount(kColumns);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setColumnHidden(0, true);
    CellType locked;
    locked.kind = CellKind::Locked;
    locked.alignment = Qt::AlignCenter;
    CellType text = locked;
    text.kind = CellKind::Static;
    text.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    CellType count;
    count.kind = CellKind::Number;
    count.maximum = 9999;
    count.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // Copied from the count type so that computed figures align like the typed ones, but locked
    // against entry.
    CellType subtotal = count;
    subtotal.kind = CellKind::Locked;
    CellType check;
    check.kind = CellKind::Check;
    check.alignment = Qt::AlignCenter;
    for (int column = 0; column < kColumns; ++column)
        g->setCellType(0, column, locked);
    const char *const headings[] = {"", "", "ｺｰﾄﾞ", "資　格　区　分", "人　数", "小　計", "合計に含む"};
    for (int column = 2; column < kColumns; ++column)
        g->setText(0, column, QString::fromUtf8(headings[column]));
    // The captions take 6000 twips, not the form's 8300: so the counts, subtotals and boxes
    // stay in view beside the navigation pane on a 1024-pixel screen.
    const int widths[] = {0, 400, 500, 6000, 800, 800, 1000};
    for (int column = 1; column < kColumns; ++column)
        g->setColumnWidthTwips(column, widths[column]);
    g->setWordWrap(true);
    for (int row = 0; row < kRows; ++row)
        g->setRowHeightTwips(row, 450);
    const QBrush face = palette().button();
    for (int row = 1; row <= kLastRow; ++row) {
        g->setCellType(row, 0, locked);
        g->setCellType(row, 1, locked);
        g->item(row, 1)->setBackground(face);
        g->setCellType(row, 2, locked);
        g->setCellType(row, 3, text);
        // The total in row 47 is computed and therefore locked, while the other rows of this
        // column take numbers. The inclusion box two columns on ends with row 46.
        g->setCellType(row, kCount, row == kTotalRow ? subtotal : count);
        g->setCellType(row, kSubtotal, subtotal);
        g->setCellType(row, kInclude, row <= kLastQualification ? check : locked);
        g->setText(row, 2, survey::qualificationCode(row));
        g->setText(row, 3, survey::qualificationCaption(row));
    }
    // Writes a vertical caption into column 1, one character to each listed row. The list needs as
    // many rows as the name has characters: the seven of the first name go to rows 2, 4 and so on
    // to 14.
    const auto spread = [g](const QString &name, std::initializer_list<int> rows) {
        int k = 0;
        for (const int row : rows)
            g->setText(row, 1, name.mid(k++, 1));
    };
    spread(QStringLiteral("施工管理技士等"), {2, 4, 6, 8, 10, 12, 14});
    spread(QStringLiteral("技術士"), {25, 30, 35});
    spread(QStringLiteral("建築士等"), {43, 44, 45, 46});
    const char *const lastRows[] = {"合　　計", "実 人 数", "監理技術者資格者証及び監理技術者講習修了証の所有者数",
                                    "登録基幹技術者講習修了証の所有者数"};
    for (int row = kTotalRow; row <= kLastRow; ++row) {
        g->setText(row, 3, QString::fromUtf8(lastRows[row - kTotalRow]));
        g->item(row, 3)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    g->setFrozen(1, 0);
    // The cursor starts on the first count with the captions in view.
    g->setAutoScroll(false);
    g->setCurrentCell(1, kCount);
    g->setAutoScroll(true);
    g->setUpdatesEnabled(true);
}

// The Filling guard makes cellChanged return at once, so showing stored figures neither stores
// them again nor marks the data as changed.
void frmSikakuSyokuin::ShowCounts()
{
    Filling filling(this);
    const ApplicationState &state = appState();
    const QualifiedStaffCounts &counts = state.gtQualifiedStaffCounts;
    for (int row = 1; row <= kLastQualification; ++row) {
        const QualificationCountRow *r = survey::qualificationRow(counts, row);
        ssSikaku->setText(row, kCount, countText(r->Count));
        ssSikaku->setText(row, kInclude, r->Checked ? QStringLiteral("1") : QStringLiteral("0"));
        // A subtotal is written just for the rows where the function gives a value; the cells of
        // the other rows are left as they are.
        if (const std::optional<float> subtotal = survey::storedSubtotal(counts, row))
            ssSikaku->setText(row, kSubtotal, countText(*subtotal));
    }
    for (int row = kTotalRow; row <= kLastRow; ++row)
        ssSikaku->setText(row, kCount, countText(survey::countOf(state, row)));
}

// The result holds the row in which the subtotal is shown and its value. That row need not be the
// edited one, and without a result nothing is redrawn.
void frmSikakuSyokuin::UpdateSubtotal(int row)
{
    if (const auto shown = survey::updateSubtotal(appState().gtQualifiedStaffCounts, row))
        ssSikaku->setText(shown->first, kSubtotal, countText(shown->second));
}

void frmSikakuSyokuin::UpdateTotal()
{
    ssSikaku->setText(kTotalRow, kCount, countText(survey::updateTotal(appState().gtQualifiedStaffCounts)));
}

// A tick changes which rows enter the total but no subtotal, so that branch ends after
// UpdateTotal. A count is stored first, because subtotal and total are worked out from the stored
// figures.
void frmSikakuSyokuin::cellChanged(int row, int column)
{
    if (isFilling() || row < 1 || row > kLastRow)
        return;
    ApplicationState &state = appState();
    if (column == kInclude && row <= kLastQualification) {
        survey::qualificationRow(state.gtQualifiedStaffCounts, row)->Checked = ssSikaku->isChecked(row, column);
        UpdateTotal();
        state.gbDataChanged = true;
        return;
    }
    // Blank text, or text that is no whole number, converts to 0, so clearing a cell stores a
    // count of 0. Row 47 is left out since its figure is a result.
    if (column == kCount && row != kTotalRow)
        survey::storeCount(state, row, float(ssSikaku->text(row, column).trimmed().toLongLong()));
    UpdateSubtotal(row);
    UpdateTotal();
    state.gbDataChanged = true;
}

void frmSikakuSyokuin::showCellHelp(int column)
{
    if (column == kCount)
        showHelp(QStringLiteral("この資格に該当する人数を入力してください。"));
    else if (column == kInclude)
        showHelp(QStringLiteral("人数を合計に加算する場合はチェックを付けてください。"));
    else
        showHelp(QStringLiteral("ｺｰﾄﾞ"));
}

// Heading, subtotal and missing-box cells are refused outright. The caption columns up to 3 are
// refused too, but their help text is still shown.
void frmSikakuSyokuin::enterCell(int newRow, int newColumn, bool *cancel)
{
    if (newRow < 1 || newColumn == kSubtotal || (newColumn == kInclude && newRow > kLastQualification)) {
        *cancel = true;
        return;
    }
    if (newColumn <= 3)
        *cancel = true;
    widgets::SetImeMode(ssSikaku, 3);
    showCellHelp(newColumn);
}

bool frmSikakuSyokuin::fieldKey(QWidget *field, int key, Qt::KeyboardModifiers modifiers)
{
    if (field != ssSikaku)
        return false;
    const int row = ssSikaku->currentRow();
    const int column = ssSikaku->currentColumn();
    const bool plain = !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    bool consumed = false;
    // Tab and Right run from count to box and on to the next row's count. From row 46 the path is
    // count, box, then the counts of rows 47, 48, 49 and 50, where the key is consumed without a
    // move.
    if ((key == Qt::Key_Tab || key == Qt::Key_Right) && plain) {
        if (column == kCount && row <= kLastQualification) {
            ssSikaku->moveToCell(row, kInclude);
            consumed = true;
        } else if ((column == kCount || column == kInclude) && row < kLastRow) {
            ssSikaku->moveToCell(row + 1, kCount);
            consumed = true;
        } else if (column == kCount || column == kInclude) {
            consumed = true;
        }
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter goes down within the column, and from the last count on to the next document.
        if (column == kCount && row == kLastRow) {
            showNextDocument();
            return true;
        }
        if (column == kCount || column == kInclude) {
            ssSikaku->moveToCell(row + 1, column);
            consumed = true;
        }
    } else if (key == Qt::Key_Left && plain) {
        // The reverse of the path for Right: from the count of row 47 to the box of row 46, but
        // from row 48 to the count of row 47, which has no box. On the first count nothing moves.
        if (column == kCount && row >= 2 && row <= kTotalRow)
            ssSikaku->moveToCell(row - 1, kInclude);
        else if (column == kCount && row > kTotalRow)
            ssSikaku->moveToCell(row - 1, kCount);
        else if (column == kInclude)
            ssSikaku->moveToCell(row, kCount);
        consumed = column == kCount || column == kInclude;  // the grid's own move would be refused
    } else if (key == Qt::Key_Delete) {
        return false;
    }
    showCellHelp(column);
    return consumed;
}

// Getting the focus does not change the current cell, so enterCell is not what shows the help
// then. The base filter runs first and its result is passed on unchanged.
bool frmSikakuSyokuin::eventFilter(QObject *watched, QEvent *event)
{
    const bool handled = DocumentWindow::eventFilter(watched, event);
    if (watched == ssSikaku && event->type() == QEvent::FocusIn)
        showCellHelp(ssSikaku->currentColumn());
    return handled;
}

void frmSikakuSyokuin::activated(bool)
{
    // The grid is not refilled: it holds what was stored.
}

// Text in an open cell editor is not yet in the cell; committing it lets it take the usual way
// into the record.
void frmSikakuSyokuin::commitPendingEdit()
{
    if (ssSikaku->isEditing())
        ssSikaku->commitEdit();
}
