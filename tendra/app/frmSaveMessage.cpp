/*
 * Tells the user that a save has finished and lets them turn the notice off. The caller supplies
 * the text, and the choice goes to the shared gtOptions when OK is clicked.
 */
#include "frmSaveMessage.h"

#include "mdlControlform.h"

#include <MdlRegistory.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

frmSaveMessage::frmSaveMessage(QWidget *parent)
    : QDialog(parent)
    , m_label(new QLabel(this))
    , m_dontShow(new QCheckBox(QStringLiteral("次回からこのメッセージを表示しない"), this))
{
    setWindowTitle(QStringLiteral("保存完了"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_dontShow);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // A notice with OK alone: Enter closes it.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &frmSaveMessage::cmdOK_Click);
    adjustSize();
    CenterForm(this);
}

void frmSaveMessage::setLabelCaption(const QString &text)
{
    m_label->setText(text);
    adjustSize();
}

void frmSaveMessage::cmdOK_Click()
{
    // Closing with Esc skips this, so a ticked box then changes nothing. An unticked box leaves
    // the option as it was.
    if (m_dontShow->isChecked())
        gtOptions.SaveMessage = false;
    accept();
}
