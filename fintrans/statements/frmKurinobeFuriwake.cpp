/*
 * Asks which account an unexplained amount among the deferred assets belongs to. The label and the
 * list are filled from the KurinobeFuriwakeInput, each change of row is written straight back to
 * it, and OK closes the dialog when the logic accepts the choice. The logic is held by reference
 * and must outlive the dialog.
 */
#include "frmKurinobeFuriwake.h"

#include "dialogsupport.h"
#include "furiwakeinputs.h"

#include <windowhelpers.h>

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace fintrans {

frmKurinobeFuriwake::frmKurinobeFuriwake(KurinobeFuriwakeInput &logic, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_logic(logic)
{
    setWindowTitle(QStringLiteral("繰延資産への振分け設定"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("繰延資産の中に不明な金額が見つかりました。"), this), 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("リストより振分け先の科目を選択して下さい。"), this), 1, 0, 1, 2);
    lblFuriwake = new QLabel(m_logic.lblFuriwake, this);
    grid->addWidget(lblFuriwake, 2, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("振分け先科目 ："), this), 3, 0, Qt::AlignTop);
    lstDest = new QListWidget(this);
    lstDest->addItems(KurinobeFuriwakeInput::destinations());
    // Set before the signal is connected, so showing the stored choice does not write it back.
    lstDest->setCurrentRow(m_logic.lstDest);
    grid->addWidget(lstDest, 3, 1);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    grid->addWidget(cmdOK, 0, 2);
    connect(lstDest, &QListWidget::currentRowChanged, this, [this](int row) { m_logic.lstDest = row; });
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        if (m_logic.cmdOK_Click())
            accept();
    });
}

void frmKurinobeFuriwake::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    lblFuriwake->setText(m_logic.lblFuriwake);
    widgets::CenterForm(this);
}

void frmKurinobeFuriwake::closeEvent(QCloseEvent *event)
{
    // Tested before the base class rejects the dialog and replaces the result; after OK the logic
    // must not be cancelled.
    if (result() != QDialog::Accepted)
        m_logic.closeBox();
    QDialog::closeEvent(event);
}

void frmKurinobeFuriwake::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        return;   // no cancel button
    QDialog::keyPressEvent(event);
}

} // namespace fintrans
