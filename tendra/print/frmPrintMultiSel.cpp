/*
 * Lets the user choose between printing the current sheet alone and printing several sheets marked
 * in a list. The radio buttons hold the mode and the items' check states hold the selection, so
 * the getters read the widgets directly. A caller fills the list first and marks the earlier
 * selection afterwards, because filling discards all marks. The cancel flag starts as true and
 * falls only when OK passes its check, so leaving any other way counts as a cancel.
 */
#include "frmPrintMultiSel.h"

#include "basSelectMatchPrintNodeNy.h"

#include <msgbox.h>

#include <QButtonGroup>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace print {

frmPrintMultiSel::frmPrintMultiSel(QWidget *owner)
    : QDialog(owner)
{
    setWindowTitle(QStringLiteral("印刷書類の選択"));
    optSingle = new QRadioButton(QStringLiteral("現在選択中の書類のみ印刷する　（ページ指定できます）"), this);
    optMulti = new QRadioButton(QStringLiteral("複数の書類を一度に印刷する　（ページ指定はできません）"), this);
    auto *group = new QButtonGroup(this);
    group->addButton(optSingle);
    group->addButton(optMulti);
    lstSheetName = new QListWidget(this);
    cmdSelectAll = new QPushButton(QStringLiteral("全て選択"), this);
    cmdClearAll = new QPushButton(QStringLiteral("全て解除"), this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(optSingle);
    layout->addWidget(optMulti);
    auto *listRow = new QHBoxLayout;
    listRow->addSpacing(20);
    listRow->addWidget(lstSheetName, 1);
    auto *listButtons = new QVBoxLayout;
    listButtons->addWidget(cmdSelectAll);
    listButtons->addWidget(cmdClearAll);
    listButtons->addStretch();
    listRow->addLayout(listButtons);
    layout->addLayout(listRow, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    resize(520, 360);

    // One switch between the buttons emits toggled from both. The handler looks at the resulting
    // state and not at the signal's argument, so running twice does no harm.
    connect(optSingle, &QRadioButton::toggled, this, [this] { updateControls(); });
    connect(optMulti, &QRadioButton::toggled, this, [this] { updateControls(); });
    connect(cmdSelectAll, &QPushButton::clicked, this, [this] { markAll(true); });
    connect(cmdClearAll, &QPushButton::clicked, this, [this] { markAll(false); });
    connect(cmdOK, &QPushButton::clicked, this, &frmPrintMultiSel::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    optSingle->setChecked(true);
    updateControls();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Centred across, with a third of the spare height above. On a free area of 1920 x 1040 at
        // the origin, 520 x 360 lands at x = 700 and y = 680 / 3 = 226.
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 3);
    }
}

bool frmPrintMultiSel::IsMultiPrint() const
{
    return optMulti->isChecked();
}

// Always checks a button and never unchecks one: the exclusive group clears the other itself, and
// would ignore an attempt to uncheck the one that is set.
void frmPrintMultiSel::setIsMultiPrint(bool multi)
{
    (multi ? optMulti : optSingle)->setChecked(true);
    updateControls();
}

// Disabling the list leaves its check marks in place, so they are still there when the user
// returns to the several-sheets mode.
void frmPrintMultiSel::updateControls()
{
    const bool multi = optMulti->isChecked();
    lstSheetName->setEnabled(multi);
    cmdSelectAll->setEnabled(multi);
    cmdClearAll->setEnabled(multi);
}

void frmPrintMultiSel::markAll(bool marked)
{
    for (int i = 0; i < lstSheetName->count(); ++i)
        lstSheetName->item(i)->setCheckState(marked ? Qt::Checked : Qt::Unchecked);
    // The highlighted row is separate from the check marks and has no part in the result, so it is
    // dropped after a mass change.
    lstSheetName->setCurrentRow(-1);
    lstSheetName->clearSelection();
}

void frmPrintMultiSel::SetSheetNameList(const QStringList &names)
{
    lstSheetName->clear();
    for (const QString &name : names) {
        // Passing the list as parent appends the item and hands its ownership to the list.
        auto *item = new QListWidgetItem(name, lstSheetName);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An item shows a check box only once it has a check state, so unmarked entries need one
        // too.
        item->setCheckState(Qt::Unchecked);
    }
    SetListHorizontalExtent(this, lstSheetName);
    if (lstSheetName->count() > 0)
        lstSheetName->setCurrentRow(0);
}

// Only adds marks: entries already marked stay so, and names absent from the list are passed over.
void frmPrintMultiSel::SetSelectSheetNameList(const QStringList &names)
{
    for (int i = 0; i < lstSheetName->count(); ++i)
        if (names.contains(lstSheetName->item(i)->text()))
            lstSheetName->item(i)->setCheckState(Qt::Checked);
}

// Reports the marks even while the list is disabled, so a caller has to ask IsMultiPrint before
// using them.
qint32 frmPrintMultiSel::GetSelectSheetNameList(QStringList &names) const
{
    names.clear();
    for (int i = 0; i < lstSheetName->count(); ++i)
        if (lstSheetName->item(i)->checkState() == Qt::Checked)
            names.append(lstSheetName->item(i)->text());
    return qint32(names.size());
}

void frmPrintMultiSel::cmdOK_Click()
{
    QStringList marked;
    // Marks are counted only in the several-sheets mode; the current sheet alone needs none.
    if (IsMultiPrint() && GetSelectSheetNameList(marked) == 0) {
        msgbox::MsgBox(QStringLiteral("印刷する書類を選択してください。"), msgbox::vbExclamation, QString(), this);
        return;
    }
    m_cancel = false;
    accept();
}

} // namespace print
