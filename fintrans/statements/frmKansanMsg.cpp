/*
 * Shows a two-line notice with a box for not showing it again. The texts come from kansanMsgTexts
 * by kind, and each click on the box is passed on with that kind, so setFormKind belongs before
 * the window is shown.
 */
#include "frmKansanMsg.h"

#include "zaimuframe.h"

#include <windowhelpers.h>

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace fintrans {

frmKansanMsg::frmKansanMsg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setModal(true);
    auto *picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    lblMsg[0] = new QLabel(this);
    lblMsg[1] = new QLabel(this);
    chkPrevMsg = new QCheckBox(QStringLiteral("次回からこの画面を表示しない(&S)"), this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);

    auto *text = new QVBoxLayout;
    text->addWidget(lblMsg[0]);
    text->addWidget(lblMsg[1]);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(chkPrevMsg);
    bottom->addStretch();
    bottom->addWidget(cmdOK);
    text->addLayout(bottom);
    auto *top = new QHBoxLayout(this);
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addLayout(text);

    connect(chkPrevMsg, &QCheckBox::clicked, this, &frmKansanMsg::chkPrevMsg_Click);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // Takes one cursor off Qt's override stack, such as a wait cursor set earlier; with an
        // empty stack it does nothing.
        QApplication::restoreOverrideCursor();
        accept();
    });
    // Load: kind 0's lines under the design caption.
    const KansanMsgTexts texts = kansanMsgTexts(0);
    setWindowTitle(texts.caption);
    lblMsg[0]->setText(texts.line0);
    lblMsg[1]->setText(texts.line1);
}

void frmKansanMsg::setFormKind(qint32 kind)
{
    m_kind = kind;
    // Other kinds are remembered for the check box but leave the caption and lines as they are.
    if (kind != 0 && kind != 1)
        return;
    const KansanMsgTexts texts = kansanMsgTexts(kind);
    setWindowTitle(texts.caption);
    lblMsg[0]->setText(texts.line0);
    lblMsg[1]->setText(texts.line1);
}

void frmKansanMsg::chkPrevMsg_Click()
{
    // Runs on both ticking and clearing, and passes the new state.
    kansanMsgCheckChanged(m_kind, chkPrevMsg->isChecked());
}

void frmKansanMsg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    widgets::CenterForm(this);
}

} // namespace fintrans
