/*
 * Shows the area entries in a two-column list and keeps the code of the row the user confirms. OK
 * and a double click share one handler, which stores the code before accepting. Every way of
 * rejecting the dialog empties it, so a caller can tell by Code() alone whether something was
 * chosen.
 */
#include "frmAreaCode.h"

#include "addresspicker.h"

#include <fieldhelpers.h>
#include <msgbox.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

frmAreaCode::frmAreaCode(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("営業区域コード選択"));
    setModal(true);

    lvwArea = new QTreeWidget(this);
    lvwArea->setRootIsDecorated(false);
    lvwArea->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwArea->setHeaderLabels({QStringLiteral("コード"), QStringLiteral("都道府県")});
    const double twips = widgets::GetTwipsPerPixel();
    // Without a usable screen ratio, 15 twips count as one pixel, so 1200 twips become 80 pixels.
    const auto pixels = [twips](int value) { return twips > 0 ? int(value / twips) : value / 15; };
    lvwArea->setColumnWidth(0, pixels(1200));
    lvwArea->setColumnWidth(1, pixels(4000));
    lvwArea->setMinimumWidth(pixels(1200) + pixels(4000) + 24);
    // The code goes into column 0, where cmdOK_Click reads it back.
    for (const addresspicker::Area &area : addresspicker::areaEntries())
        lvwArea->addTopLevelItem(new QTreeWidgetItem({area.code, area.name}));
    connect(lvwArea, &QTreeWidget::itemDoubleClicked, this, &frmAreaCode::cmdOK_Click);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    connect(cmdOK, &QPushButton::clicked, this, &frmAreaCode::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAreaCode::cmdCancel_Click);
    connect(this, &QDialog::rejected, this, [this] { m_code.clear(); }); // Escape and the close box

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lvwArea);
    layout->addLayout(buttons);
}

void frmAreaCode::cmdOK_Click()
{
    const QList<QTreeWidgetItem *> chosen = lvwArea->selectedItems();
    // The dialog stays open after the message, so the user can still choose a row.
    if (chosen.isEmpty()) {
        msgbox::MsgBox(QStringLiteral("営業地域を選択してください。"), msgbox::vbExclamation,
                       QStringLiteral("営業区域が選択されていません。"), this);
        return;
    }
    m_code = chosen.first()->text(0);
    accept();
}

void frmAreaCode::cmdCancel_Click()
{
    // reject() emits rejected, whose handler clears the code as well.
    m_code.clear();
    reject();
}
