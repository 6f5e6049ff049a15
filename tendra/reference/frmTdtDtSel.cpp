/*
 * Lets the user choose which items of six input screens are imported, then runs the import. The
 * tree picks a node, and the list shows that node's items with their check marks. One list widget
 * serves all nodes, so its marks are moved to m_work before another node is shown and before OK
 * saves. Nothing reaches gtImportSelection until cmdOK_Click saves the working copy and calls
 * runReviewImport; Cancel leaves it untouched.
 */
#include "frmTdtDtSel.h"

#include "mdlTdtFileIO.h"
#include "tdtimport.h"

#include <MdlRegistory.h>
#include <applicationstate.h>
#include <msgbox.h>
#include <resstrings.h>

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <span>

namespace {

// Nodes count from 1, and 0 stands for no node shown, so the table below is read at node - 1.
constexpr int kNodeCount = 6;

// The first resource string and the number of offered items of each node.
struct NodeItems final
{
    int firstText;
    int count;
};
// Item i of a node has the text firstText + i: node 2 runs from 16120 to 16127. A count must not
// exceed the size of the matching group, because Init_Lsv indexes the flags without a bound check.
constexpr NodeItems kNodeItems[kNodeCount] = {
    {16100, 18}, {16120, 8}, {16150, 7}, {16170, 22}, {16230, 4}, {16240, 21},
};

// The flags of node n's group in a selection.
std::span<qint16> groupOf(ImportSelection &selection, int node)
{
    // The span points into the caller's selection, so writing through it changes that selection.
    // Any other node gives an empty span, for which takeListChecks writes nothing.
    switch (node) {
    case 1:
        return selection.Kihondat;
    case 2:
        return selection.Sinseidat;
    case 3:
        return selection.Eigyodat;
    case 4:
        return selection.JVDtdat;
    case 5:
        return selection.Henkodat;
    case 6:
        return selection.Meibodat;
    default:
        return {};
    }
}

// The stored mark of a checked item; any other value is shown unchecked and goes back as 0.
constexpr qint16 kTrue = -1;

// Stores the marks of `list`, which shows node `node`, into the node's group of `selection`.
void takeListChecks(const QListWidget *list, ImportSelection &selection, int node)
{
    if (node <= 0 || node > kNodeCount)
        return;
    const std::span<qint16> flags = groupOf(selection, node);
    for (int i = 0; i < list->count() && i < int(flags.size()); ++i)
        flags[i] = list->item(i)->checkState() == Qt::Checked ? kTrue : 0;
}

} // namespace

frmTdtDtSel::frmTdtDtSel(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Pellixデータの読込"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    lbl = new QLabel(QStringLiteral("データを読み込む入力画面を左のツリーから選択して、読み込む項目にチェックをつけてください"), this);
    lbl->setWordWrap(true);
    Label1 = new QLabel(QStringLiteral("データの読込先（書類）"), this);
    Label2 = new QLabel(QStringLiteral("読み込む項目"), this);
    ssTrv = new QTreeWidget(this);
    ssTrv->setHeaderHidden(true);
    lstV = new QListWidget(this);
    fra = new QGroupBox(QStringLiteral("名簿のデータ参照先"), this);
    optMeibo[0] = new QRadioButton(QStringLiteral("技術職員名簿(&G)"), fra);
    optMeibo[1] = new QRadioButton(QStringLiteral("職員名簿(&M)"), fra);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdAllSel = new QPushButton(QStringLiteral("すべて選択"), this);
    cmdAllCancel = new QPushButton(QStringLiteral("すべて解除"), this);

    auto *frameLayout = new QHBoxLayout(fra);
    frameLayout->addWidget(optMeibo[0]);
    frameLayout->addWidget(optMeibo[1]);
    auto *treeColumn = new QVBoxLayout;
    treeColumn->addWidget(Label1);
    treeColumn->addWidget(ssTrv);
    auto *listColumn = new QVBoxLayout;
    listColumn->addWidget(Label2);
    listColumn->addWidget(lstV);
    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(cmdAllSel);
    listButtons->addWidget(cmdAllCancel);
    listButtons->addStretch();
    listColumn->addLayout(listButtons);
    auto *columns = new QHBoxLayout;
    columns->addLayout(treeColumn, 2);
    columns->addLayout(listColumn, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(fra);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbl);
    layout->addLayout(columns);
    layout->addLayout(buttons);
    resize(640, 440);

    connect(ssTrv, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) { ssTrv_NodeClick(node); });
    connect(cmdAllSel, &QPushButton::clicked, this, [this] { setAllChecks(true); });
    connect(cmdAllCancel, &QPushButton::clicked, this, [this] { setAllChecks(false); });
    connect(cmdOK, &QPushButton::clicked, this, &frmTdtDtSel::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The working copy takes every stored slot, also those that are never offered, so that
    // saving gives them back unchanged.
    m_shownNode = 0;
    m_work = gtImportSelection;
    optMeibo[gtImportSelection.meibosel != 0 ? 1 : 0]->setChecked(true);
    InitTree();
    // The baseline comes from chosen() rather than from gtImportSelection, so that it has the same
    // form as later readings: a stored meibosel of 2 selects the second button and is read back as
    // 1.
    m_opened = chosen();
}

void frmTdtDtSel::InitTree()
{
    ssTrv->setUpdatesEnabled(false);
    ssTrv->clear();
    auto *root = new QTreeWidgetItem(ssTrv, {QStringLiteral("データ")});
    root->setData(0, Qt::UserRole, QStringLiteral("Data"));
    root->setIcon(0, style()->standardIcon(QStyle::SP_DirOpenIcon));
    QFont rootFont = root->font(0);
    rootFont.setPointSize(12);
    rootFont.setBold(true);
    root->setFont(0, rootFont);
    root->setForeground(0, QApplication::palette().color(QPalette::Highlight));
    for (int n = 1; n <= kNodeCount; ++n) {
        auto *child = new QTreeWidgetItem(root, {LoadResString(16000 + n - 1)});
        child->setData(0, Qt::UserRole, QString(QStringLiteral("Data") + QString::number(n)));
        child->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    }
    root->setExpanded(true);
    QTreeWidgetItem *first = root->child(0);
    ssTrv->setCurrentItem(first);
    // setCurrentItem does not send itemClicked, so the handler is called directly. On opening,
    // m_shownNode is still 0, so no marks are taken from the empty list.
    ssTrv_NodeClick(first);
    ssTrv->setUpdatesEnabled(true);
}

void frmTdtDtSel::ssTrv_NodeClick(QTreeWidgetItem *node)
{
    // Has to come first, since Init_Lsv clears the list and the marks of the node shown would be
    // lost with it.
    StoreListChecks(m_shownNode);
    if (node) {
        bool numeric = false;
        // Skips the four letters of the key: "Data3" gives 3, while "Data" leaves an empty text
        // that does not convert.
        const int number = node->data(0, Qt::UserRole).toString().mid(4).toInt(&numeric);
        // The root's key "Data" names no node: the list shown stays.
        if (numeric)
            m_shownNode = number;
    }
    Init_Lsv(m_shownNode);
}

void frmTdtDtSel::Init_Lsv(int node)
{
    lstV->clear();
    if (node < 1 || node > kNodeCount)
        return;
    const NodeItems &items = kNodeItems[node - 1];
    const std::span<qint16> flags = groupOf(m_work, node);
    for (int i = 0; i < items.count; ++i) {
        auto *item = new QListWidgetItem(LoadResString(items.firstText + i), lstV);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(flags[i] == kTrue ? Qt::Checked : Qt::Unchecked);
    }
}

void frmTdtDtSel::StoreListChecks(int node)
{
    takeListChecks(lstV, m_work, node);
}

ImportSelection frmTdtDtSel::chosen() const
{
    // Works on a copy, so asking for changes leaves m_work as it is. The list is read as well
    // because its latest marks may not be in m_work yet.
    ImportSelection selection = m_work;
    takeListChecks(lstV, selection, m_shownNode);
    selection.meibosel = optMeibo[0]->isChecked() ? 0 : 1;
    return selection;
}

bool frmTdtDtSel::holdsChanges() const
{
    return chosen() != m_opened;
}

void frmTdtDtSel::SaveSelection()
{
    ImportSelection &stored = gtImportSelection;
    // Only the 18 and 8 offered slots are copied here; slots beyond them keep what
    // gtImportSelection holds.
    std::copy_n(m_work.Kihondat.begin(), 18, stored.Kihondat.begin());
    std::copy_n(m_work.Sinseidat.begin(), 8, stored.Sinseidat.begin());
    stored.Eigyodat = m_work.Eigyodat;
    stored.JVDtdat = m_work.JVDtdat;
    stored.Henkodat = m_work.Henkodat;
    stored.Meibodat = m_work.Meibodat;
    stored.meibosel = optMeibo[0]->isChecked() ? 0 : 1;
}

void frmTdtDtSel::setAllChecks(bool checked)
{
    // Affects only the node shown; the marks reach m_work with the next StoreListChecks.
    for (int i = 0; i < lstV->count(); ++i)
        lstV->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void frmTdtDtSel::cmdOK_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The order counts: the list's marks go to m_work, m_work goes to gtImportSelection, and the
    // import reads that.
    StoreListChecks(m_shownNode);
    SaveSelection();
    const ReviewImportMessages messages = runReviewImport(gtImportSelection, appState(), tdtData(), glngReviewCalcWay);
    // Restored before the messages, which would otherwise wait for an answer under the busy
    // cursor.
    QApplication::restoreOverrideCursor();
    const QString title = QStringLiteral("Pellixデータの読込");
    if (!messages.tables.isEmpty())
        msgbox::MsgBox(messages.tables, msgbox::vbExclamation, title, this);
    // The import is done: the report is information, not a warning.
    msgbox::MsgBox(messages.completion, msgbox::vbInformation, title, this);
    accept();
}
