/*
 * Edits the position titles as rows of a list widget and hands them back as one list. The
 * constructor copies the program's titles in through fill(), the handlers then change only the
 * widget's rows, and cmdOK_Click() gathers the rows and replaces the shared list in one step, so
 * leaving by Cancel has nothing to undo. Buttons and keyboard lead to the same handlers, because
 * keyPressEvent() clicks the buttons. Row changes are followed by setButtonStates(), which derives
 * what is allowed from the row count and the selected row.
 */
#include "frmYakushoku.h"

#include "mdlMaster.h"

#include <msgbox.h>

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {
const QString kCaption = QStringLiteral("職名マスタ");
}

frmYakushoku::frmYakushoku(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(kCaption);
    auto *layout = new QGridLayout(this);
    auto *listCaption = new QLabel(QStringLiteral("役職一覧(&L):"), this);
    layout->addWidget(listCaption, 0, 0);
    lvwList = new QListWidget(this);
    // The buddy lets the label's Alt+L mnemonic move the focus to the list, as a label cannot take
    // it itself.
    listCaption->setBuddy(lvwList);
    lvwList->setSelectionMode(QAbstractItemView::SingleSelection);
    // With no triggers, a double-click or a key typed in the list starts no editor; editing begins
    // only through editItem() in cmdEdit_Click().
    lvwList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(lvwList, 1, 0, 7, 1);
    cmdAdd = new QPushButton(QStringLiteral("追加(&A)..."), this);
    cmdEdit = new QPushButton(QStringLiteral("編集(&E)..."), this);
    cmdDelete = new QPushButton(QStringLiteral("削除(&D)"), this);
    cmdUp = new QPushButton(QStringLiteral("上へ(&U)"), this);
    cmdDown = new QPushButton(QStringLiteral("下へ(&W)"), this);
    cmdReset = new QPushButton(QStringLiteral("リセット(&R)"), this);
    int row = 1;
    for (QPushButton *button : {cmdAdd, cmdEdit, cmdDelete, cmdUp, cmdDown, cmdReset}) {
        // Push buttons in a QDialog are auto-default, so Enter on a focused one would click it.
        // Turning that off leaves Enter to OK.
        button->setAutoDefault(false);
        layout->addWidget(button, row++, 1);
    }
    layout->addWidget(new QLabel(QStringLiteral("※職名リストに表示する職名を編集します。"), this), 8, 0, 1, 2);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdOK->setDefault(true);
    cmdCancel->setAutoDefault(false);
    layout->addWidget(cmdOK, 9, 0, Qt::AlignRight);
    layout->addWidget(cmdCancel, 9, 1);

    connect(cmdAdd, &QPushButton::clicked, this, &frmYakushoku::cmdAdd_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmYakushoku::cmdEdit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmYakushoku::cmdDelete_Click);
    connect(cmdUp, &QPushButton::clicked, this, [this] { moveSelected(-1); });
    connect(cmdDown, &QPushButton::clicked, this, [this] { moveSelected(1); });
    connect(cmdReset, &QPushButton::clicked, this, &frmYakushoku::cmdReset_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmYakushoku::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lvwList, &QListWidget::itemSelectionChanged, this, &frmYakushoku::setButtonStates);
    // An in-place edit keeps at most 127 characters.
    connect(lvwList, &QListWidget::itemChanged, this, [](QListWidgetItem *item) {
        // setText() emits itemChanged again, but by then the text has exactly 127 characters, the
        // test fails and the recursion ends after one extra round.
        if (item->text().size() > kMaxTitleLength)
            item->setText(item->text().left(kMaxTitleLength));
    });
    // Must follow the creation of all buttons, since filling the list reaches setButtonStates(),
    // which uses their pointers.
    fill(positionTitles().gstrPositionTitles);
}

void frmYakushoku::fill(const QStringList &titles)
{
    lvwList->clear();
    for (const QString &title : titles) {
        auto *item = new QListWidgetItem(title, lvwList);
        // List items are not editable by default, and without this flag editItem() could not open
        // an editor on the row.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    if (lvwList->count() > 0)
        lvwList->setCurrentRow(0);
    // Called directly because an empty list selects no row, so the selection signal cannot be
    // relied on to update the buttons.
    setButtonStates();
}

void frmYakushoku::setButtonStates()
{
    const int count = lvwList->count();
    // The position counts from 1, and 0 means no selection; the current row can be unselected, so
    // both are checked. With 3 rows, row index 0 gives position 1 and enables only Down, index 1
    // gives 2 and enables both directions, index 2 gives 3 and enables only Up.
    const int position = lvwList->currentItem() && lvwList->currentItem()->isSelected() ? lvwList->currentRow() + 1 : 0;
    cmdEdit->setEnabled(position > 0);
    cmdDelete->setEnabled(count > 0);
    cmdUp->setEnabled(count > 1 && position > 1);
    cmdDown->setEnabled(count > 1 && position > 0 && position < count);
}

void frmYakushoku::cmdAdd_Click()
{
    auto *item = new QListWidgetItem(QStringLiteral("新しい役職名"), lvwList);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    // cmdEdit_Click() works on the current item, so the new row has to become current before it is
    // called.
    lvwList->setCurrentItem(item);
    lvwList->scrollToItem(item);
    setButtonStates();
    cmdEdit_Click();
}

void frmYakushoku::cmdEdit_Click()
{
    QListWidgetItem *item = lvwList->currentItem();
    if (!item || !item->isSelected()) {
        msgbox::MsgBox(QStringLiteral("役職名が選択されていません。"), msgbox::vbExclamation, kCaption, this);
        return;
    }
    lvwList->setFocus();
    lvwList->editItem(item);
}

void frmYakushoku::cmdDelete_Click()
{
    const int row = lvwList->currentRow();
    if (row < 0)
        return;
    // takeItem() gives up the widget's ownership of the item, so it has to be deleted here.
    delete lvwList->takeItem(row);
    // After the removal the widget has moved on to a neighbouring row, or has no current item when
    // the last row went.
    if (QListWidgetItem *item = lvwList->currentItem()) {
        item->setSelected(true);
        lvwList->scrollToItem(item);
    }
    setButtonStates();
}

void frmYakushoku::moveSelected(int step)
{
    const int row = lvwList->currentRow();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= lvwList->count())
        return;
    // The target is an index in the list after the removal, which suits both directions. Moving B
    // down in A, B, C takes row 1, leaves A, C and inserts at 2, giving A, C, B. Ownership goes
    // back to the widget with insertItem().
    QListWidgetItem *item = lvwList->takeItem(row);
    lvwList->insertItem(target, item);
    // Taking the item out moved the selection to another row; this brings it back so that repeated
    // clicks keep moving the same title.
    lvwList->setCurrentItem(item);
    setButtonStates();
}

void frmYakushoku::cmdReset_Click()
{
    // The second button, Cancel, is the default, so a hasty Enter leaves the list as it is.
    if (msgbox::MsgBox(QStringLiteral("登録内容を初期値に戻してもよろしいですか?"),
                       msgbox::vbOKCancel + msgbox::vbQuestion + msgbox::vbDefaultButton2, kCaption, this)
        != msgbox::vbOK)
        return;
    fill(mdlMaster::resetTitles());
}

void frmYakushoku::cmdOK_Click()
{
    QStringList titles;
    for (int i = 0; i < lvwList->count(); ++i)
        titles << lvwList->item(i)->text();
    // Stored before accept(), so the caller sees the new list as soon as the dialog returns. Row
    // order is kept, and so are empty titles.
    positionTitles().gstrPositionTitles = titles;
    m_edit = true;
    accept();
}

// Insert, F2 and Delete work only without Shift and are swallowed with it. Up and Down move the
// title only with Shift; otherwise they go on to QDialog, as do Enter and Escape.
void frmYakushoku::keyPressEvent(QKeyEvent *event)
{
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const auto press = [](QPushButton *button) {
        if (button->isEnabled())
            button->click();
    };
    switch (event->key()) {
    case Qt::Key_Insert: if (!shift) press(cmdAdd); return;
    case Qt::Key_F2: if (!shift) press(cmdEdit); return;
    case Qt::Key_Delete: if (!shift) press(cmdDelete); return;
    case Qt::Key_Up: if (shift) { press(cmdUp); return; } break;
    case Qt::Key_Down: if (shift) { press(cmdDown); return; } break;
    default: break;
    }
    QDialog::keyPressEvent(event);
}
