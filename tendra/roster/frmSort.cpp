/*
 * Builds three equal rows of a key list with two direction buttons and turns them into sort keys
 * on request. The dialog itself sorts nothing: the opener calls keys after it was accepted, and
 * the row order gives the priority.
 */
#include "frmSort.h"

#include <resstrings.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

frmSort::frmSort(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("並べ替え"));
    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("並べ替えを行うキー項目を選択してください。"), this), 0, 0, 1, 4);
    const QString priorities[] = {QStringLiteral("優先順位１"), QStringLiteral("優先順位２"), QStringLiteral("優先順位３")};
    for (int i = 0; i < 3; ++i) {
        layout->addWidget(new QLabel(priorities[i], this), i + 1, 0);
        cboKey[i] = new QComboBox(this);
        // The blank entry takes index 0 and means no key, so string 17000 gets index 1 and 17057
        // index 58, the numbers Key::entry uses.
        cboKey[i]->addItem(QString());
        for (int id = 17000; id <= 17057; ++id)
            cboKey[i]->addItem(LoadResString(id));
        cboKey[i]->setCurrentIndex(0);
        layout->addWidget(cboKey[i], i + 1, 1);
        // Each row needs its own group; all six buttons share one parent and would otherwise
        // exclude each other across the rows.
        auto *group = new QButtonGroup(this);
        optPos[i] = new QRadioButton(QStringLiteral("昇順"), this);
        optPos[i + 5] = new QRadioButton(QStringLiteral("降順"), this);
        group->addButton(optPos[i]);
        group->addButton(optPos[i + 5]);
        optPos[i]->setChecked(true);
        layout->addWidget(optPos[i], i + 1, 2);
        layout->addWidget(optPos[i + 5], i + 1, 3);
    }
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons, 4, 0, 1, 4);
}

QList<frmSort::Key> frmSort::keys() const
{
    QList<Key> chosen;
    for (int i = 0; i < 3; ++i) {
        // A blank row leaves no gap: with only the second list set to index 3 and descending, the
        // result is the single key {3, true}.
        if (cboKey[i]->currentIndex() > 0)
            chosen.append({cboKey[i]->currentIndex(), optPos[i + 5]->isChecked()});
    }
    return chosen;
}
