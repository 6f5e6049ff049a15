/*
 * Offers the trades as one check list and passes the marked ones to the opener through two
 * call-backs. The opener may mark entries first with CodeChk; OK then walks the list from the top
 * and fills slots, unless single mode leaves the reading to GyosyuCode. Either way of closing sets
 * m_cancel.
 */
#include "frmSelCode.h"

#include "qualificationtable.h"

#include "checklist.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmSelCode::frmSelCode(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("実務経験者担当業種コード選択"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("記入する業種にチェックをつけて下さい"), this));
    lstCode = new QListWidget(this);
    lstCode->setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
    for (int i = 0; i < qualifications::kTradeCount; ++i) {
        auto *item = new QListWidgetItem(qualifications::tradeCode(i) + QLatin1Char(' ') + qualifications::tradeName(i + 1),
                                         lstCode);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    installClickToggle(lstCode);
    layout->addWidget(lstCode);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdOK->setDefault(true);
    layout->addWidget(cmdOK);
    layout->addWidget(cmdCancel);
    connect(cmdOK, &QPushButton::clicked, this, &frmSelCode::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSelCode::reject);
}

bool frmSelCode::GyosyuCode(int index) const
{
    return index >= 0 && index < lstCode->count() && lstCode->item(index)->checkState() == Qt::Checked;
}

void frmSelCode::CodeChk(int index)
{
    if (index >= 0 && index < lstCode->count())
        lstCode->item(index)->setCheckState(Qt::Checked);
}

void frmSelCode::cmdOK_Click()
{
    if (!m_single && setGyoshuCode) {
        int slot = 0;
        // Indexes count from 0, codes from 1. With entries 3, 7 and 9 marked and each call
        // returning 1, slot 0 gets code 4, slot 1 gets code 8, and the loop ends before entry 9.
        for (int i = 0; i < qualifications::kTradeCount && slot < 2; ++i) {
            if (GyosyuCode(i))
                slot += int(setGyoshuCode(slot, i + 1));
        }
        // After one written code this clears from slot 1 on; with nothing marked, from slot 0.
        if (delGyosyuCode)
            delGyosyuCode(slot);
    }
    m_cancel = false;
    accept();
}

void frmSelCode::reject()
{
    m_cancel = true;
    QDialog::reject();
}
