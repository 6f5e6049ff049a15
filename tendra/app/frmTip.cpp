/*
 * Explains how to drag out a quick table and asks whether to show the tip each time; only OK
 * carries the answer to gtOptions.EasySprflg.
 */
#include "frmTip.h"

#include "mdlControlform.h"

#include <MdlRegistory.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmTip::frmTip(QWidget *parent)
    : QDialog(parent)
    , m_showEachTime(new QCheckBox(QStringLiteral("表簡易作成時に毎回表示する(&S)"), this))
{
    setWindowTitle(QStringLiteral("表簡易作成機能について"));
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(
        QStringLiteral("　任意の位置にマウスでクリックして、表を作成する範囲にマウスをクリックしたまま動かします"), this);
    text->setWordWrap(true);
    layout->addWidget(text);
    // Starts ticked whatever the option holds, so OK without touching the box stores true.
    m_showEachTime->setChecked(true);
    layout->addWidget(m_showEachTime);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // A notice with OK alone: Enter closes it.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &frmTip::cmdOK_Click);
    resize(420, sizeHint().height());
    CenterForm(this);
}

// Stores both states, so clearing the tick switches the option off. Esc and the close box go past
// this and leave it unchanged.
void frmTip::cmdOK_Click()
{
    gtOptions.EasySprflg = m_showEachTime->isChecked();
    accept();
}
