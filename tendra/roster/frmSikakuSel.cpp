/*
 * Shows the qualification table as check lists on tabs, with a text search that jumps from hit to
 * hit. Each item carries its table index as user data, and SikakuCode and SikakuCodeChk find items
 * by that index, whatever tab they stand on. OK gathers the marks into an array, lets
 * codesInTabOrder turn them into codes and feeds these to the opener's slots; in single mode it
 * leaves the marks in the lists for the opener.
 */
#include "frmSikakuSel.h"

#include "checklist.h"

#include <discardguard.h>
#include <msgbox.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include <array>

frmSikakuSel::frmSikakuSel(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("資格選択"));
    auto *layout = new QGridLayout(this);
    auto *findCaption = new QLabel(QStringLiteral("検索する文字列(&F):"), this);
    layout->addWidget(findCaption, 0, 0);
    txtFind = new QLineEdit(this);
    findCaption->setBuddy(txtFind);
    // What is searched for is no choice of the clerk's: leaving throws nothing away with it.
    widgets::markViewField(txtFind);
    layout->addWidget(txtFind, 0, 1);
    cmdNext = new QPushButton(QStringLiteral("次を検索(&N)"), this);
    // Enter in the search field has to search, not close the dialog. OK and Cancel give up
    // autoDefault below, because otherwise they would take over the default role when focused.
    cmdNext->setDefault(true);
    layout->addWidget(cmdNext, 0, 2);
    layout->addWidget(new QLabel(QStringLiteral("検索する資格名に含まれる文字列を入力して下さい"), this), 1, 0, 1, 3);
    tabSikaku = new QTabWidget(this);
    for (int t = 0; t < qualifications::kTabCount; ++t) {
        const qualifications::Tab &tab = qualifications::tabs().at(t);
        lstSikaku[t] = new QListWidget(tabSikaku);
        for (const int index : tab.indexes) {
            auto *item = new QListWidgetItem(qualifications::itemText(index), lstSikaku[t]);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            // The position in a list says nothing about the table index, so the index travels with
            // the item.
            item->setData(Qt::UserRole, index);
        }
        installClickToggle(lstSikaku[t]);
        tabSikaku->addTab(lstSikaku[t], tab.caption);
    }
    layout->addWidget(new QLabel(QStringLiteral("記入する資格名にチェックをつけて下さい"), this), 2, 0, 1, 3);
    layout->addWidget(tabSikaku, 3, 0, 1, 3);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    layout->addWidget(cmdOK, 4, 1, Qt::AlignRight);
    layout->addWidget(cmdCancel, 4, 2);
    connect(cmdNext, &QPushButton::clicked, this, &frmSikakuSel::cmdNext_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmSikakuSel::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSikakuSel::reject);
}

bool frmSikakuSel::SikakuCode(int index) const
{
    // The first item with the index decides; an index that stands on no tab counts as not marked.
    for (QListWidget *list : lstSikaku) {
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->data(Qt::UserRole).toInt() == index)
                return list->item(i)->checkState() == Qt::Checked;
        }
    }
    return false;
}

void frmSikakuSel::SikakuCodeChk(int index)
{
    // Unlike SikakuCode this goes on after a hit, so each item that carries the index gets the
    // mark.
    for (QListWidget *list : lstSikaku) {
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->data(Qt::UserRole).toInt() == index)
                list->item(i)->setCheckState(Qt::Checked);
        }
    }
}

bool frmSikakuSel::SelSikakuHiLight(const QString &text)
{
    const std::optional<qualifications::Found> found = qualifications::findNext(text, m_search);
    if (!found)
        return false;
    // Found tabs count from 1 but items from 0: tab 3, item 5 selects lstSikaku[2], row 5.
    tabSikaku->setCurrentIndex(found->tab - 1);
    lstSikaku[found->tab - 1]->setCurrentRow(found->item);
    return true;
}

void frmSikakuSel::cmdNext_Click()
{
    if (txtFind->text().isEmpty()) {
        msgbox::MsgBox(QStringLiteral("検索する文字列を入力して下さい　"), msgbox::vbExclamation, QStringLiteral("エラー"), this);
        return;
    }
    if (!SelSikakuHiLight(txtFind->text().trimmed()))
        msgbox::MsgBox(QStringLiteral("検索が終了しました　"), msgbox::vbOKOnly, QStringLiteral("検索終了"), this);
}

void frmSikakuSel::cmdOK_Click()
{
    if (!m_single && setSikakuCode) {
        // Indexes run from 0 to kSikakuCodeMax inclusive, hence the one extra element.
        std::array<bool, qualifications::kSikakuCodeMax + 1> marked{};
        for (int i = 0; i <= qualifications::kSikakuCodeMax; ++i)
            marked[i] = SikakuCode(i);
        int slot = 0;
        // The slot moves on only by what the call-back returns, so a refused code leaves its slot
        // to the next one. Three codes answered 1, 0, 1 go to slots 0, 1 and 1, and clearing then
        // starts at slot 2.
        for (const QString &code : qualifications::codesInTabOrder(marked))
            slot += int(setSikakuCode(slot, code));
        if (delSikakuCode)
            delSikakuCode(slot);
    }
    m_cancel = false;
    accept();
}

void frmSikakuSel::reject()
{
    m_cancel = true;
    QDialog::reject();
}
