/*
 * Asks which of two documents should take over the company information. Both boxes start disabled;
 * the caller enables and ticks the ones that differ through ReferSelect, shows the dialog and then
 * reads Canceled and IsReferSelect. OK needs at least one tick, and it can also switch off the
 * later comparison.
 */
#include "frmKihonReferSelect.h"

#include "basKihonReferring.h"

#include <msgbox.h>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmKihonReferSelect::frmKihonReferSelect(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("基本情報を反映させる書類の選択"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("基本情報の内容を反映させる書類にチェックをつけて下さい"), this));
    chkReferSyorui[0] = new QCheckBox(QStringLiteral("一般競争(指名競争)参加資格審査申請書(&A)"), this);
    chkReferSyorui[1] = new QCheckBox(QStringLiteral("一般競争(指名競争)参加資格審査申請書変更届(&B)"), this);
    for (QCheckBox *box : chkReferSyorui) {
        box->setChecked(false);
        box->setEnabled(false);
        layout->addWidget(box);
    }
    layout->addWidget(new QLabel(QStringLiteral("薄い色で表示されている場合は基本情報の内容と違いがありません"), this));
    chkHiding = new QCheckBox(QStringLiteral("今後、違いをチェックしない(&X)"), this);
    layout->addWidget(chkHiding);
    cmdAllSel = new QPushButton(QStringLiteral("全て選択(&S)"), this);
    cmdAllClear = new QPushButton(QStringLiteral("全て解除(&U)"), this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdAllSel);
    buttons->addWidget(cmdAllClear);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdAllSel, &QPushButton::clicked, this, [this] { setEnabledBoxes(true); });
    connect(cmdAllClear, &QPushButton::clicked, this, [this] { setEnabledBoxes(false); });
    connect(cmdOK, &QPushButton::clicked, this, &frmKihonReferSelect::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        // m_canceled starts out true and OK alone clears it, so closing the dialog with Escape
        // also counts as canceled.
        m_canceled = true;
        reject();
    });
}

void frmKihonReferSelect::ReferSelect(int box)
{
    if (box < 0 || box >= int(chkReferSyorui.size()))
        return;
    chkReferSyorui[box]->setEnabled(true);
    chkReferSyorui[box]->setChecked(true);
}

bool frmKihonReferSelect::IsReferSelect(int box) const
{
    // The range tests come first so that an index such as 2 gives false without touching the
    // array.
    return box >= 0 && box < int(chkReferSyorui.size()) && chkReferSyorui[box]->isChecked();
}

void frmKihonReferSelect::setEnabledBoxes(bool checked)
{
    // A disabled box stays unticked, so selecting all with only box 1 enabled ticks box 1 alone.
    for (QCheckBox *box : chkReferSyorui)
        if (box->isEnabled())
            box->setChecked(checked);
}

void frmKihonReferSelect::cmdOK_Click()
{
    if (!IsReferSelect(0) && !IsReferSelect(1)) {
        msgbox::MsgBox(QStringLiteral("基本情報の内容を反映させる書類を選択して下さい。　"), msgbox::vbExclamation,
                       QStringLiteral("書類の選択"), this);
        return;
    }
    // Reached only once a document is chosen, so Cancel discards this tick; an unticked box leaves
    // the comparison setting as it was.
    if (chkHiding->isChecked())
        SetCompareKihon(false);
    m_canceled = false;
    accept();
}
