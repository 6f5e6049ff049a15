/*
 * Lets the user pick the sheet to preview from one of two stacked lists: the candidates passed in
 * by the caller, or all design sheets, read once in the constructor. The radio buttons decide
 * which list is visible, and that same choice decides which list the result and the OK check look
 * at. OK and the design button both accept the dialog, so a caller has to tell them apart by
 * Cancel() and ShowDesign() and not by the dialog's result code.
 */
#include "frmSelEachPrintSheet.h"

#include "basSelectMatchPrintNodeNy.h"

#include <MdlRegistory.h>
#include <msgbox.h>
#include <sheets.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace print {

frmSelEachPrintSheet::frmSelEachPrintSheet(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("プレビューする書類の選択"));
    auto *prompt = new QLabel(QStringLiteral("どの書類をプレビューするか一覧から選択して、「OK」をクリックしてください。"), this);
    auto *caption = new QLabel(QStringLiteral("プレビューする書類の候補："), this);
    optList[0] = new QRadioButton(QStringLiteral("抽出表示"), this);
    optList[1] = new QRadioButton(QStringLiteral("全て表示"), this);
    auto *group = new QButtonGroup(this);
    // The ids equal the indexes of optList and lstSheet, so a clicked id can go straight to
    // showList.
    group->addButton(optList[0], 0);
    group->addButton(optList[1], 1);
    // Iterating by reference stores the new lists in the array itself. A double click goes through
    // the same check as OK.
    for (QListWidget *&list : lstSheet) {
        list = new QListWidget(this);
        connect(list, &QListWidget::itemDoubleClicked, this, [this] { cmdOK_Click(); });
    }
    chkDirect = new QCheckBox(QStringLiteral("書類の候補が１種類の時は、このダイアログを表示せずに直接プレビューを表示する"), this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdDesign = new QPushButton(QStringLiteral("デザイン(&D)"), this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    auto *options = new QHBoxLayout;
    options->addWidget(caption);
    options->addStretch();
    options->addWidget(optList[0]);
    options->addWidget(optList[1]);
    layout->addLayout(options);
    m_stack = new QStackedLayout;
    m_stack->addWidget(lstSheet[0]);
    m_stack->addWidget(lstSheet[1]);
    layout->addLayout(m_stack, 1);
    layout->addWidget(chkDirect);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdDesign);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    resize(520, 340);

    // Set before the connection is made, so that loading the option does not write it back.
    chkDirect->setChecked(gtOptions.ShowEachPrintSheet);
    connect(chkDirect, &QCheckBox::toggled, this, [](bool on) { gtOptions.ShowEachPrintSheet = on; });
    QStringList all;
    for (const design::CDesignSheet &sheet : std::as_const(design::gobjDesignSheets()))
        all.append(sheet.Name);
    lstSheet[1]->addItems(all);
    SetListHorizontalExtent(this, lstSheet[1]);
    if (lstSheet[1]->count() > 0)
        lstSheet[1]->setCurrentRow(0);
    // idClicked comes from user clicks only, so the setChecked calls here and in showList do not
    // call showList again. The stack starts on its first widget, which matches the button checked
    // below.
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { showList(id); });
    optList[0]->setChecked(true);

    connect(cmdOK, &QPushButton::clicked, this, &frmSelEachPrintSheet::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdDesign, &QPushButton::clicked, this, [this] {
        // Accepts with the cancel flag still true: no preview is wanted, and ShowDesign() carries
        // the request instead.
        m_showDesign = true;
        m_cancel = true;
        accept();
    });
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 3);
    }
}

// The radio buttons are the only record of the shown list; the stack just follows them.
int frmSelEachPrintSheet::shownList() const
{
    return optList[1]->isChecked() ? 1 : 0;
}

// Carries the highlight across by name. With the third candidate highlighted, switching to all
// sheets highlights the first entry with the same text there. If the name is missing, the shown
// list keeps its own current row.
void frmSelEachPrintSheet::showList(int index)
{
    QListWidget *shown = lstSheet[index];
    QListWidget *other = lstSheet[1 - index];
    optList[index]->setChecked(true);
    if (QListWidgetItem *current = other->currentItem()) {
        const QList<QListWidgetItem *> same = shown->findItems(current->text(), Qt::MatchExactly);
        if (!same.isEmpty())
            shown->setCurrentItem(same.first());
    }
    m_stack->setCurrentWidget(shown);
}

// Replaces the candidates only; the list of all sheets is left alone. With no names there is no
// current row, and OK refuses until the other list is chosen.
void frmSelEachPrintSheet::SetSheetNameList(const QStringList &names)
{
    lstSheet[0]->clear();
    lstSheet[0]->addItems(names);
    SetListHorizontalExtent(this, lstSheet[0]);
    if (lstSheet[0]->count() > 0)
        lstSheet[0]->setCurrentRow(0);
}

QString frmSelEachPrintSheet::SelSheetName() const
{
    const QListWidget *list = lstSheet[shownList()];
    // Guards the fallback below: item(0) of an empty list is null.
    if (list->count() == 0)
        return QString();
    const QListWidgetItem *item = list->currentItem();
    return item ? item->text() : list->item(0)->text();
}

void frmSelEachPrintSheet::cmdOK_Click()
{
    // Only the shown list counts, so an empty candidate list blocks OK even when the other list
    // has entries.
    if (lstSheet[shownList()]->count() == 0) {
        msgbox::MsgBox(QStringLiteral("用紙が選択されていません"), msgbox::vbExclamation, QString(), this);
        return;
    }
    m_cancel = false;
    accept();
}

} // namespace print
