/*
 * Lets the user pick a sheet file and manage the folder held in the global gstrSpreadFolder.
 * Opening, creating and browsing only record a choice and close the dialog through finish(); the
 * caller then reads BtnType() and does the work. Deleting, sorting, changing folder and importing
 * happen while the dialog stays open, and a folder change or import rebuilds the list with
 * FillFileList(). The Delete key is routed to the delete button, so both ways ask the same
 * question.
 */
#include "frmSpreadOpenDlg.h"

#include "frmSpreadImport.h"
#include "frmSpreadSaveDlg.h"
#include "spreadfilelist.h"

#include <MdlRegistory.h>
#include <msgbox.h>

#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

frmSpreadOpenDlg::frmSpreadOpenDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("都道府県特殊入力データファイルを開く"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("ファイルを選択し、［開く］をクリックしてください。"), this), 0, 0, 1, 2);
    auto *folderLabel = new QLabel(QStringLiteral("選択しているフォルダ："), this);
    folderLabel->setToolTip(QStringLiteral("既定のフォルダはオプションで設定します"));
    grid->addWidget(folderLabel, 1, 0, 1, 2);
    txtFolder = new QLineEdit(this);
    txtFolder->setReadOnly(true);
    grid->addWidget(txtFolder, 2, 0);
    lvFile = new QTreeWidget(this);
    lvFile->installEventFilter(this);
    grid->addWidget(lvFile, 3, 0, 8, 1);

    // Each entry holds the address of a button member, so the loop can create the widget and store
    // it in the class. The connections further down need those pointers already set.
    const struct {
        QPushButton **button;
        const char *caption, *tip;
    } kButtons[] = {
        {&cmdOpen, "開く(&O)", "選択しているファイルを開きます"},
        {&cmdNew, "新規(&N)", "新規ファイルを作成します"},
        {&cmdDel, "削除(&D)", "選択しているファイルを削除します"},
        {&cmdSan, "参照(&C)...", "別のフォルダを指定してファイルを開きます"},
        {&cmdSort, "並べ替え(&S)", "ファイルリストの並べ替えを行います"},
        {&cmdChange, "フォルダの変更(&F)...", "選択しているフォルダを変更します"},
        {&cmdImportFD, "ディスクから読み込む(&I)...", "フロッピーディスクからデータファイルを読込みます"},
        {&cmdCancel, "キャンセル", "このダイアログを閉じます"},
    };
    // The eight buttons take rows 2 to 9 of column 1. Row 10, the last one the list spans, gets
    // the stretch, so spare height gathers below the buttons.
    int row = 2;
    for (const auto &b : kButtons) {
        *b.button = new QPushButton(QString::fromUtf8(b.caption), this);
        (*b.button)->setToolTip(QString::fromUtf8(b.tip));
        grid->addWidget(*b.button, row++, 1);
    }
    cmdOpen->setDefault(true);
    grid->setRowStretch(10, 1);

    lvFile->setMinimumSize(400, 260);
    m_files = new SpreadFileList(lvFile);
    FillFileList();

    connect(cmdOpen, &QPushButton::clicked, this, [this] {
        if (QTreeWidgetItem *item = lvFile->currentItem()) {
            m_selFileName = item->text(0);
            finish(1);
        }
    });
    connect(lvFile, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        m_selFileName = item->text(0);
        finish(1);
    });
    connect(cmdNew, &QPushButton::clicked, this, [this] { finish(2); });
    connect(cmdDel, &QPushButton::clicked, this, &frmSpreadOpenDlg::deleteSelected);
    connect(cmdSan, &QPushButton::clicked, this, [this] { finish(3); });
    connect(cmdSort, &QPushButton::clicked, this, [this] { showSpreadSortMenu(cmdSort, *m_files); });
    connect(cmdChange, &QPushButton::clicked, this, [this] {
        if (changeSpreadFolder(this))
            FillFileList();
    });
    connect(cmdImportFD, &QPushButton::clicked, this, [this] {
        // The wizard's destination is the folder listed here, so the list is refilled however the
        // wizard was closed.
        frmSpreadImport wizard(this);
        wizard.setSavePath(gstrSpreadFolder);
        wizard.exec();
        FillFileList();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmSpreadOpenDlg::~frmSpreadOpenDlg()
{
    // The base class deletes the child widgets after this body, so the tree handed to m_files
    // still exists here.
    delete m_files;
}

void frmSpreadOpenDlg::finish(int btnType)
{
    m_btnType = btnType;
    accept();
}

void frmSpreadOpenDlg::FillFileList()
{
    txtFolder->setText(spreadFolderInUse());
    m_files->fill(gstrSpreadFolder);
    const bool any = lvFile->topLevelItemCount() > 0;
    if (any)
        lvFile->setCurrentItem(lvFile->topLevelItem(0));
    cmdOpen->setEnabled(any);
    cmdDel->setEnabled(any);
}

void frmSpreadOpenDlg::deleteSelected()
{
    QTreeWidgetItem *item = lvFile->currentItem();
    if (!item)
        return;
    if (msgbox::MsgBox(item->text(0) + QStringLiteral("を削除します。よろしいですか？"),
                       msgbox::vbOKCancel + msgbox::vbExclamation, QString(), this)
        != msgbox::vbOK)
        return;
    const QString path = gstrSpreadFolder + item->text(0);
    // A file that has already gone counts as deleted: only its row is removed. A failed removal
    // keeps the row, since the file is still there.
    if (QFile::exists(path) && !QFile::remove(path)) {
        msgbox::MsgBox(QStringLiteral("%1 を削除できませんでした。").arg(path), msgbox::vbExclamation, QString(), this);
        return;
    }
    // Deleting an item also takes it out of the tree, so the count below no longer includes it.
    delete item;
    const bool any = lvFile->topLevelItemCount() > 0;
    cmdOpen->setEnabled(any);
    cmdDel->setEnabled(any);
}

bool frmSpreadOpenDlg::eventFilter(QObject *watched, QEvent *event)
{
    // With the list empty the button is disabled and the key falls through to the default
    // handling.
    if (watched == lvFile && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete && cmdDel->isEnabled()) {
        cmdDel->click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
