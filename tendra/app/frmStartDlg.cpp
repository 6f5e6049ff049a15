/*
 * Lists the data files of the default folder and lets the user open, start anew, browse, copy,
 * delete or sort them. FillFileList() ties gtOptions.DataPath to the folder label, the rows and
 * the enabled buttons; copying and changing the folder go back through it, while deleting takes
 * out just its own row. The handlers for open, new and browse end in choose(), which puts a number
 * in the shared gintStartDialogChoice and accepts the dialog. For choice 1 the full path is held
 * ready in m_selectFile.
 */
#include "frmStartDlg.h"

#include "mdlControlform.h"

#include <dialogfolders.h>
#include <MdlRegistory.h>
#include <apptitle.h>
#include <datadialogs.h>
#include <datafilelist.h>
#include <msgbox.h>
#include <pathutil.h>
#include <startdialogstate.h>

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

frmStartDlg::frmStartDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmStartDlg"));
    setWindowTitle(QStringLiteral("既定フォルダにあるファイルを開く"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Cancelling or closing does not pass through choose(), so the 0 set here is what remains
    // then, not the number of an earlier run. The kind stays 1 while this object exists and goes
    // back to 0 in the destructor.
    gintStartDialogChoice() = 0;
    gintStartDialogKind() = 1;

    lblFolder = new QLabel(this);
    cmdChange = new QPushButton(QStringLiteral("..."), this);
    lvFile = new QTreeWidget(this);
    setupLegacyFileList(lvFile);
    // Mouse events of an item view arrive at its viewport, so a filter on lvFile itself would not
    // see them.
    lvFile->viewport()->installEventFilter(this);
    cmdOpen = new QPushButton(QStringLiteral("開く(&O)"), this);
    cmdNew = new QPushButton(QStringLiteral("新規(&N)"), this);
    cmdSan = new QPushButton(QStringLiteral("参照(&R)..."), this);
    cmdCopy = new QPushButton(QStringLiteral("コピー(&C)..."), this);
    cmdDel = new QPushButton(QStringLiteral("削除(&D)"), this);
    cmdSort = new QPushButton(QStringLiteral("並べ替え(&S)"), this);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    chkView = new QCheckBox(QStringLiteral("次回からこの画面を表示しない"), this);
    auto *sortMenu = new QMenu(cmdSort);
    const char *sortCaptions[] = {"ファイル名", "更新日", "会社名", "フリガナ", "申請日"};
    for (int column = 0; column < 5; ++column) {
        QAction *action = sortMenu->addAction(QString::fromUtf8(sortCaptions[column]));
        // The menu position is passed on as the list column, so the captions must keep the order
        // of the columns. It is captured by value because the action fires after the loop has
        // ended.
        connect(action, &QAction::triggered, this, [this, column] { SortFileList(column); });
    }
    cmdSort->setMenu(sortMenu);

    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(lblFolder, 1);
    folderRow->addWidget(cmdChange);
    auto *side = new QVBoxLayout;
    for (QPushButton *button : {cmdOpen, cmdNew, cmdSan, cmdCopy, cmdDel, cmdSort, cmdCancel})
        side->addWidget(button);
    side->addStretch(1);
    auto *grid = new QGridLayout(this);
    grid->addLayout(folderRow, 0, 0);
    grid->addWidget(lvFile, 1, 0);
    grid->addWidget(chkView, 2, 0);
    grid->addLayout(side, 0, 1, 3, 1);
    grid->setRowStretch(1, 1);
    resize(680, 420);

    connect(cmdOpen, &QPushButton::clicked, this, &frmStartDlg::cmdOpen_Click);
    connect(cmdNew, &QPushButton::clicked, this, &frmStartDlg::cmdNew_Click);
    connect(cmdSan, &QPushButton::clicked, this, &frmStartDlg::cmdSan_Click);
    connect(cmdCopy, &QPushButton::clicked, this, &frmStartDlg::cmdCopy_Click);
    connect(cmdDel, &QPushButton::clicked, this, &frmStartDlg::cmdDel_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdChange, &QPushButton::clicked, this, &frmStartDlg::cmdChange_Click);
    connect(lvFile->header(), &QHeaderView::sectionClicked, this, &frmStartDlg::SortFileList);
    // The filter on the viewport sees the double click before the list turns it into this signal,
    // so the flag already describes the current click.
    connect(lvFile, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (m_releasedOverRow)
            cmdOpen_Click();
    });
    // Needs the list, the label and the buttons to exist, because it fills the first two and
    // enables or disables the others.
    FillFileList();
    CenterForm(this);
}

frmStartDlg::~frmStartDlg()
{
    gintStartDialogKind() = 0;
}

void frmStartDlg::FillFileList()
{
    // A path that is missing or is not a folder is replaced in the options themselves, so the
    // fallback outlasts this window.
    if (!QFileInfo(gtOptions.DataPath).isDir()) {
        msgbox::MsgBox(QStringLiteral("指定したパスが存在しないため、初期のパスに戻します。"), msgbox::vbExclamation, gstrTitle,
                       this);
        gtOptions.DataPath = DataPathDefault();
    }
    m_folder = gtOptions.DataPath;
    lblFolder->setText(QStringLiteral("既定のフォルダ：") + m_folder);
    fillLegacyFileList(lvFile, listLegacyDataFiles(m_folder));
    // A refill forgets the last sort. The next choice of column 0 therefore counts as a repeat and
    // sorts descending.
    m_sortColumn = 0;
    m_ascending = true;
    const bool any = lvFile->topLevelItemCount() > 0;
    if (any)
        lvFile->setCurrentItem(lvFile->topLevelItem(0));
    cmdOpen->setEnabled(any);
    cmdDel->setEnabled(any);
}

// Choosing the same column again turns the direction round, and another column starts ascending.
// After a fill (column 0, ascending), choosing 1, 1, 2 gives ascending, descending, ascending.
void frmStartDlg::SortFileList(int column)
{
    m_ascending = column == m_sortColumn ? !m_ascending : true;
    m_sortColumn = column;
    lvFile->sortItems(column, m_ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// Common end of the accepting handlers. The tick can only switch OpenDlg off, and since cancelling
// does not come here, a tick made before cancelling is dropped.
void frmStartDlg::choose(int choice)
{
    gintStartDialogChoice() = choice;
    if (chkView->isChecked())
        gtOptions.OpenDlg = false;
    accept();
}

void frmStartDlg::cmdOpen_Click()
{
    const QString name = selectedDataFile(lvFile);
    if (name.isEmpty())
        return;
    // Uses m_folder, the folder the rows were read from, and must be set before choose() closes
    // the dialog.
    m_selectFile = dataFolderFile(m_folder, name);
    choose(1);
}

void frmStartDlg::cmdNew_Click()
{
    choose(2);
}

void frmStartDlg::cmdSan_Click()
{
    choose(3);
}

void frmStartDlg::cmdDel_Click()
{
    QTreeWidgetItem *row = lvFile->currentItem();
    if (!row)
        return;
    const QString name = row->text(0);
    if (msgbox::MsgBox(name + QStringLiteral("を削除します。よろしいですか？"), msgbox::vbOKCancel + msgbox::vbExclamation,
                       gstrTitle, this)
        != msgbox::vbOK)
        return;
    const QString path = dataFolderFile(m_folder, name);
    // The row goes only when the file is gone. A file that had already vanished also makes
    // remove() fail, but its row is still taken out; a file that is still there keeps its row.
    if (!QFile::remove(path) && QFileInfo::exists(path))
        return;
    delete row;
    const bool any = lvFile->topLevelItemCount() > 0;
    cmdOpen->setEnabled(any);
    cmdDel->setEnabled(any);
}

// Asks until a name is accepted or the user cancels. Each refused entry becomes the next proposal,
// so it can be corrected instead of typed again.
void frmStartDlg::cmdCopy_Click()
{
    const QString source = selectedDataFile(lvFile);
    if (source.isEmpty())
        return;
    QString proposal = source;
    for (;;) {
        const std::optional<QString> typed = inputDataName(this, QStringLiteral("ファイル名入力"),
                                                           QStringLiteral("ファイル名を入力して下さい"), proposal);
        if (!typed)
            return;
        proposal = *typed;
        const Result<QString> name = checkDataCopyName(*typed);
        if (!name) {
            msgbox::MsgBox(name.error(), msgbox::vbCritical, gstrTitle, this);
            continue;
        }
        bool listed = false;
        // Compared without regard to case: with "Abc" in the list, "ABC" is refused. The name
        // returned by checkDataCopyName() is compared, not the raw entry.
        for (int i = 0; i < lvFile->topLevelItemCount(); ++i)
            listed = listed || lvFile->topLevelItem(i)->text(0).toLower() == name->toLower();
        if (listed) {
            msgbox::MsgBox(QStringLiteral("同じファイル名が存在します。ファイル名を変更して下さい　"), msgbox::vbOKOnly,
                           QStringLiteral("エラー"), this);
            continue;
        }
        const Result<> copied = copyDataFile(dataFolderFile(m_folder, source), dataFolderFile(m_folder, *name), false);
        if (!copied)
            msgbox::MsgBox(copied.error(), msgbox::vbExclamation, gstrTitle, this);
        // Runs after a failed copy too, so the list shows what is really in the folder; sort and
        // selection start afresh.
        FillFileList();
        return;
    }
}

// Writes the new folder to the options at once, so cancelling the dialog later does not bring the
// old one back.
void frmStartDlg::cmdChange_Click()
{
    const QString chosen = chooseDataFolder(this, QStringLiteral("既定のフォルダを選択してください"), m_folder);
    if (chosen.isEmpty())
        return;
    gtOptions.DataPath = dataFolderFile(chosen, QString());
    FillFileList();
}

// Only notes whether the pointer was over a row; the event itself goes on to the base class and is
// not swallowed here.
bool frmStartDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lvFile->viewport()
        && (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick))
        m_releasedOverRow = lvFile->itemAt(static_cast<QMouseEvent *>(event)->position().toPoint()) != nullptr;
    return QDialog::eventFilter(watched, event);
}
