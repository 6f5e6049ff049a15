/*
 * Builds a modal dialog around a three-column grid in which the user edits, orders and ticks rows
 * before they go back to the application state. The constructor sizes the grid first, fills it
 * from gtSubmissionTargets and then connects the grid's signals. From there on the grid is the
 * working copy: row moves, row commands and block commands change its cells, and cmdOK_Click reads
 * them back. The row commands take their range from selectedRows, and followRow sets the two move
 * buttons to suit the current row.
 */
#include "frmTeiList.h"

#include <applicationstate.h>
#include <apptitle.h>
#include <fieldhelpers.h>
#include <msgbox.h>
#include <spreadgrid.h>

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

using widgets::CellKind;
using widgets::CellType;
using widgets::SpreadGrid;

// Used three times: in the cell type, in the cut after an edit and in the check of cmdOK_Click. It
// counts QString units, that is UTF-16 code units.
constexpr int kCharLimit = 60;

} // namespace

frmTeiList::frmTeiList(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmTeiList"));
    setWindowTitle(QStringLiteral("提出先リスト"));
    setModal(true);
    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("印刷する提出先にチェックをつけてください。"), this), 0, 0);
    ssList = new SpreadGrid(this);
    ssList->setFixedSize(345, 332);  // 5175 × 4980 twips
    layout->addWidget(ssList, 1, 0, 5, 1);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdUp = new QPushButton(QStringLiteral("上に移動(&U)"), this);
    cmdDown = new QPushButton(QStringLiteral("下に移動(&O)"), this);
    layout->addWidget(cmdOK, 1, 1);
    layout->addWidget(cmdCancel, 2, 1);
    layout->addWidget(cmdUp, 3, 1);
    layout->addWidget(cmdDown, 4, 1);
    layout->setRowStretch(5, 1);
    // Push buttons in a QDialog are auto-default from the start, which lets Enter press them; OK
    // and Cancel opt out.
    cmdOK->setDefault(false);
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, &frmTeiList::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdUp, &QPushButton::clicked, this, &frmTeiList::cmdUp_Click);
    connect(cmdDown, &QPushButton::clicked, this, &frmTeiList::cmdDown_Click);

    popup = new QMenu(QStringLiteral("ポップアップ2"), this);
    // An entry without an id stands for a separator. The id becomes the action's object name, by
    // which the connections below and the right-click handler find it, so the spellings must
    // agree.
    const struct { const char *id, *caption; } tools[] = {
        {"IDM_MNUPOPCUT", "切り取り(&T)"}, {"IDM_MNUPOPCOPY", "コピー(&C)"}, {"IDM_MNUPOPPASTE", "貼り付け(&P)"},
        {nullptr, nullptr}, {"IDM_MNUPOPDEL", "削除(&D)"}, {nullptr, nullptr},
        {"IDM_MNUPOPROW", "行の挿入(&W)"}, {"IDM_MNUINSADDROW", "行の追加(&A)"}, {"IDM_MNUEDITDELROW", "行の削除(&R)"}};
    for (const auto &tool : tools) {
        if (!tool.id) {
            popup->addSeparator();
            continue;
        }
        QAction *action = popup->addAction(QString::fromUtf8(tool.caption));
        action->setObjectName(QString::fromLatin1(tool.id));
    }
    // The member is a template parameter because the block commands return long and the row
    // commands return nothing; the result is dropped.
    const auto on = [this](const char *id, auto member) {
        connect(popup->findChild<QAction *>(QString::fromLatin1(id)), &QAction::triggered, this, [this, member] {
            (this->*member)();
        });
    };
    on("IDM_MNUPOPCUT", &frmTeiList::fncCut);
    on("IDM_MNUPOPCOPY", &frmTeiList::fncCopy);
    on("IDM_MNUPOPPASTE", &frmTeiList::fncPaste);
    on("IDM_MNUPOPDEL", &frmTeiList::fncDelete);
    on("IDM_MNUPOPROW", &frmTeiList::InsertRow);
    on("IDM_MNUINSADDROW", &frmTeiList::AddRow);
    on("IDM_MNUEDITDELROW", &frmTeiList::DeleteRow);

    // LayoutGrid has to come before ShowList, which fills only rows that exist. The larger of the
    // two numbers makes room for a stored list longer than kMaxRows.
    LayoutGrid(std::max<int>(kMaxRows, appState().glngSubmissionTargetCount()));
    ShowList();
    UpdateMoveButtons();
    // LayoutGrid left row 0 current, and followRow is not connected yet, so Up is switched off by
    // hand after UpdateMoveButtons has switched it on.
    cmdUp->setEnabled(false);
    connect(ssList, &SpreadGrid::cellEdited, this, [this](int row, int column) {
        if (column >= 1 && ssList->text(row, column).size() > kCharLimit)
            ssList->setText(row, column, ssList->text(row, column).left(kCharLimit));
    });
    connect(ssList, &SpreadGrid::leaveCell, this, [this](int, int, int newRow, int newColumn, bool *) {
        widgets::SetImeMode(ssList, newColumn == 0 ? 3 : 4);
        followRow(newRow);
    });
    connect(ssList, &QTableWidget::currentCellChanged, this, [this](int row) { followRow(row); });
    connect(ssList, &SpreadGrid::cellRightClicked, this, [this](int row, int column, const QPoint &pos) {
        // The menu opens only over the selected block, since its commands work on that block and
        // not on the cell under the mouse.
        const widgets::GridBlock block = ssList->selectedBlock();
        if (!block.contains(row, column))
            return;
        const bool hasText = !QGuiApplication::clipboard()->text().isEmpty();
        for (QAction *action : popup->actions())
            action->setEnabled(action->objectName() != QStringLiteral("IDM_MNUPOPPASTE") || hasText);
        popup->exec(pos);
    });
    ssList->installEventFilter(this);
    ssList->setEnterAfterEntry(true);
    // Centred on the screen, a third from the top.
    adjustSize();
    // The size must be settled before this point. Of the free height one part goes above and two
    // below: 600 free pixels put the dialog at 200.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move((area.width() - width()) / 2, (area.height() - height()) / 3);
    }
}

frmTeiList::~frmTeiList() = default;

void frmTeiList::LayoutGrid(int rows)
{
    SpreadGrid *g = ssList;
    g->setUpdatesEnabled(false);
    g->setRowCount(rows);
    g->setColumnCount(3);
    g->setHorizontalHeaderLabels({QString(), QStringLiteral("提出先機関"), QStringLiteral("代表者")});
    // Twips at 15 to the pixel, with integer division: 400 / 15 gives 26 and 240 / 15 gives 16.
    g->verticalHeader()->setFixedWidth(400 / 15);
    g->horizontalHeader()->setFixedHeight(240 / 15);
    CellType check;
    check.kind = CellKind::Check;
    check.alignment = Qt::AlignCenter;
    CellType text;
    text.charLimit = kCharLimit;
    g->setColumnType(0, check);
    g->setColumnType(1, text);
    g->setColumnType(2, text);
    g->setColumnWidthTwips(0, 400);
    g->setColumnWidthTwips(1, 2000);
    g->setColumnWidthTwips(2, 2000);
    for (int row = 0; row < rows; ++row)
        g->setRowHeightTwips(row, 270);
    g->setCurrentCell(0, 1);
    g->setUpdatesEnabled(true);
}

void frmTeiList::ShowList()
{
    const QList<SubmissionTarget> &targets = appState().gtSubmissionTargets;
    for (int i = 0; i < targets.size() && i < ssList->rowCount(); ++i) {
        ssList->setText(i, 0, targets[i].Print ? QStringLiteral("1") : QStringLiteral("0"));
        ssList->setText(i, 1, targets[i].Organisation);
        ssList->setText(i, 2, targets[i].Title);
    }
}

// A first setting by row count alone. followRow overwrites both buttons, so it has to run after
// this; in the other order Up would come on again in the first row.
void frmTeiList::UpdateMoveButtons()
{
    const bool some = ssList->rowCount() >= 3;
    cmdUp->setEnabled(some);
    cmdDown->setEnabled(some);
}

void frmTeiList::followRow(int row)
{
    // Without a current row (-1) the buttons stay as they are.
    if (row < 0)
        return;
    cmdUp->setEnabled(row > 0);
    cmdDown->setEnabled(row < ssList->rowCount() - 1);
}

void frmTeiList::cmdOK_Click()
{
    // An open editor still holds its text, and the loop below reads cells, so the entry is
    // committed first.
    if (ssList->isEditing())
        ssList->commitEdit();
    QList<SubmissionTarget> list;
    for (int row = 0; row < ssList->rowCount(); ++row) {
        SubmissionTarget target;
        target.Print = ssList->isChecked(row, 0);
        target.Organisation = ssList->text(row, 1);
        target.Title = ssList->text(row, 2);
        // Every row is checked before anything is written.
        if (target.Organisation.size() > kCharLimit || target.Title.size() > kCharLimit) {
            msgbox::MsgBox(QStringLiteral("%1行目：提出先機関と代表者は%2文字までです。").arg(row + 1).arg(kCharLimit),
                           msgbox::vbExclamation, gstrTitle, this);
            ssList->setCurrentCell(row, 1);
            return;
        }
        // Blank rows are taken over like filled ones: the new list has one entry for each grid
        // row, in grid order, which is how the moves reach the stored list.
        list.append(target);
    }
    ApplicationState &state = appState();
    // The change flag is raised only when the grid differs from the stored list, so an OK that
    // alters nothing leaves the flag alone.
    if (state.gtSubmissionTargets != list) {
        state.gtSubmissionTargets = list;
        state.gbDataChanged = true;
    }
    accept();
}

// Exchanges the cell texts and leaves the rows in place. Column 0 is included, so the print flag
// travels with its entry.
void frmTeiList::swapRows(int a, int b)
{
    ssList->setUpdatesEnabled(false);
    for (int column = 0; column < 3; ++column) {
        const QString first = ssList->text(a, column);
        ssList->setText(a, column, ssList->text(b, column));
        ssList->setText(b, column, first);
    }
    ssList->setUpdatesEnabled(true);
}

void frmTeiList::cmdUp_Click()
{
    const int row = ssList->currentRow();
    // Covers the first row and also -1, when no cell is current.
    if (row <= 0)
        return;
    swapRows(row, row - 1);
    // The current cell follows the moved entry, so pressing the button again carries the same
    // entry further.
    ssList->setCurrentCell(row - 1, std::max(0, ssList->currentColumn()));
    followRow(row - 1);
}

void frmTeiList::cmdDown_Click()
{
    const int row = ssList->currentRow();
    if (row < 0 || row >= ssList->rowCount() - 1)
        return;
    swapRows(row, row + 1);
    ssList->setCurrentCell(row + 1, std::max(0, ssList->currentColumn()));
    followRow(row + 1);
}

std::pair<int, int> frmTeiList::selectedRows() const
{
    // Both ends are inclusive and count from 0, hence the + 1 in the callers: rows 4 to 6 make 3.
    // With neither a block nor a current row, row 0 is taken.
    const widgets::GridBlock block = ssList->selectedBlock();
    if (block.isValid())
        return {block.top, block.bottom};
    const int row = std::max(0, ssList->currentRow());
    return {row, row};
}

void frmTeiList::InsertRow()
{
    const auto [first, last] = selectedRows();
    const int count = last - first + 1;
    // Tested before the grid is touched, so a refusal changes nothing. The grid opens with at
    // least kMaxRows rows, so there is room only after deletions: with 28 rows and two selected,
    // 28 + 2 = 30 still passes.
    if (ssList->rowCount() + count > kMaxRows) {
        msgbox::MsgBox(QStringLiteral("提出先は%1件までしか入力できません。").arg(kMaxRows), msgbox::vbExclamation,
                       gstrTitle, this);
        ssList->setFocus();
        return;
    }
    // Each insert at the same index pushes the selection down. With rows 4 to 6 selected, the
    // blanks become 4 to 6 and the old rows 7 to 9.
    for (int i = 0; i < count; ++i)
        ssList->insertRow(first);
    // LayoutGrid set the height only for the rows it created, so new rows need it here.
    for (int row = first; row < first + count; ++row)
        ssList->setRowHeightTwips(row, 270);
    UpdateMoveButtons();
    followRow(ssList->currentRow());
    ssList->setFocus();
}

void frmTeiList::AddRow()
{
    const auto [first, last] = selectedRows();
    const int count = last - first + 1;
    if (ssList->rowCount() + count > kMaxRows) {
        msgbox::MsgBox(QStringLiteral("提出先は%1件までしか入力できません。").arg(kMaxRows), msgbox::vbExclamation,
                       gstrTitle, this);
        ssList->setFocus();
        return;
    }
    // As many rows as are selected go to the end; the position of the selection plays no part.
    const int at = ssList->rowCount();
    ssList->setRowCount(at + count);
    for (int row = at; row < at + count; ++row)
        ssList->setRowHeightTwips(row, 270);
    UpdateMoveButtons();
    followRow(ssList->currentRow());
    ssList->setFocus();
}

void frmTeiList::DeleteRow()
{
    if (ssList->rowCount() <= 1) {
        msgbox::MsgBox(QStringLiteral("これ以上削除できません"), msgbox::vbExclamation, gstrTitle, this);
        ssList->setFocus();
        return;
    }
    const auto [first, last] = selectedRows();
    const QString question = first == last
                                 ? QStringLiteral("%1行目を削除します。よろしいですか？").arg(first + 1)
                                 : QStringLiteral("%1行目から%2行目を削除します。よろしいですか？").arg(first + 1).arg(last + 1);
    if (msgbox::MsgBox(question, msgbox::vbOKCancel | msgbox::vbExclamation, gstrTitle, this) != msgbox::vbOK) {
        ssList->setFocus();
        return;
    }
    // From the bottom up, because removing a row shifts those below it and would spoil the indexes
    // still to come.
    for (int row = last; row >= first; --row)
        ssList->removeRow(row);
    ssList->setFocus();
    UpdateMoveButtons();
    // With fewer than two rows there is nowhere to move, and UpdateMoveButtons has already
    // switched both buttons off.
    if (ssList->rowCount() >= 2)
        followRow(ssList->currentRow());
}

void frmTeiList::SelectAll()
{
    // setRangeSelected adds to what is selected, so the old selection is cleared first. The bounds
    // are inclusive: column 2 is the last.
    ssList->clearSelection();
    ssList->setRangeSelected(QTableWidgetSelectionRange(0, 0, ssList->rowCount() - 1, 2), true);
}

bool frmTeiList::gridHasFocus() const
{
    const QWidget *focus = QApplication::focusWidget();
    // A cell editor is a descendant of the grid, so the grid also counts as focused during an
    // edit.
    return focus && (focus == ssList || ssList->isAncestorOf(focus));
}

long frmTeiList::fncCopy()
{
    // The four block commands share this contract: -1 means the focus was outside the grid and
    // nothing happened, 0 that the command was passed to the grid.
    if (!gridHasFocus())
        return -1;
    ssList->copyBlock();
    return 0;
}

long frmTeiList::fncCut()
{
    if (!gridHasFocus())
        return -1;
    ssList->cutBlock();
    return 0;
}

long frmTeiList::fncPaste()
{
    if (!gridHasFocus())
        return -1;
    ssList->pasteBlock();
    return 0;
}

long frmTeiList::fncDelete()
{
    if (!gridHasFocus())
        return -1;
    ssList->clearBlock();
    return 0;
}

bool frmTeiList::gridKey(int key, Qt::KeyboardModifiers modifiers)
{
    // During an edit the keys belong to the cell editor, where Delete and Ctrl+C act on its text.
    if (ssList->isEditing())
        return false;
    if (key == Qt::Key_Delete) {
        fncDelete();
        return true;
    }
    // An exact comparison: Ctrl+Shift+C, for example, is not taken here and goes on to the grid.
    if (modifiers == Qt::ControlModifier) {
        if (key == Qt::Key_C)
            fncCopy();
        else if (key == Qt::Key_X)
            fncCut();
        else if (key == Qt::Key_V)
            fncPaste();
        return key == Qt::Key_C || key == Qt::Key_X || key == Qt::Key_V;
    }
    return false;
}

bool frmTeiList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ssList && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Returning true ends the event here, so the grid does not handle the same key a second
        // time.
        if (gridKey(key->key(), key->modifiers()))
            return true;
    }
    // Brings the move buttons back in line with the current row when the focus returns; the event
    // itself still goes on.
    if (watched == ssList && event->type() == QEvent::FocusIn)
        followRow(ssList->currentRow());
    return QDialog::eventFilter(watched, event);
}
