/*
 * Asks for the name under which a sheet is to be saved, and holds two helpers shared with the open
 * dialog: the sort menu and the folder change. Nothing is written here; the dialog closes with a
 * code and a checked name, and the caller does the saving. The folder is the global
 * gstrSpreadFolder, so a change made through changeSpreadFolder() stays in force even when the
 * dialog is cancelled afterwards.
 */
#include "frmSpreadSaveDlg.h"

#include "basSpread.h"
#include "spreadfilelist.h"

#include <MdlRegistory.h>
#include <datadialogs.h>
#include <discardguard.h>
#include <fieldhelpers.h>
#include <msgbox.h>
#include <pathutil.h>

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

void showSpreadSortMenu(QWidget *button, SpreadFileList &files)
{
    // exec() returns only once the menu has closed, so the local menu and the captured reference
    // to the list outlive their use.
    QMenu menu(button);
    menu.addAction(QStringLiteral("ファイル名で並べ替え(&N)"), button, [&files] { files.sortBy(0); });
    menu.addAction(QStringLiteral("更新日で並べ替え(&D)"), button, [&files] { files.sortBy(1); });
    // Opens the menu at the button's lower left corner; mapToGlobal() is needed because exec()
    // takes screen coordinates.
    menu.exec(button->mapToGlobal(QPoint(0, button->height())));
}

bool changeSpreadFolder(QWidget *owner)
{
    QString start = spreadFolderInUse();
    // Takes off the trailing separator before the folder is given to the chooser; AddBackslash()
    // puts one on the chosen folder.
    start.chop(1);
    const QString chosen = chooseDataFolder(owner, QStringLiteral("フォルダを選択してください"), start);
    // An empty answer leaves the global folder as it was and tells the caller there is nothing to
    // refill.
    if (chosen.isEmpty())
        return false;
    // The trailing separator is a rule other code relies on: both dialogs build paths as
    // gstrSpreadFolder + name with nothing in between.
    gstrSpreadFolder = util::AddBackslash(chosen);
    return true;
}

frmSpreadSaveDlg::frmSpreadSaveDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("都道府県特殊入力データの保存"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("ファイル名を入力し、［保存］をクリックしてください。"), this), 0, 0, 1, 2);
    auto *folderLabel = new QLabel(QStringLiteral("保存するフォルダ："), this);
    folderLabel->setToolTip(QStringLiteral("既定のフォルダはオプションで設定します"));
    grid->addWidget(folderLabel, 1, 0, 1, 2);
    txtFolder = new QLineEdit(this);
    txtFolder->setReadOnly(true);
    grid->addWidget(txtFolder, 2, 0);
    lvFile = new QTreeWidget(this);
    grid->addWidget(lvFile, 3, 0, 3, 1);
    auto *nameLabel = new QLabel(QStringLiteral("ファイル名(&N)："), this);
    txtName = new QLineEdit(this);
    nameLabel->setBuddy(txtName);
    grid->addWidget(nameLabel, 6, 0);
    grid->addWidget(txtName, 7, 0);

    cmdSave = new QPushButton(QStringLiteral("保存(&A)"), this);
    cmdSave->setToolTip(QStringLiteral("選択しているファイルを開きます"));
    cmdSave->setDefault(true);
    cmdSan = new QPushButton(QStringLiteral("参照(&C)..."), this);
    cmdSan->setToolTip(QStringLiteral("別のフォルダを指定してファイルを保存します"));
    cmdSort = new QPushButton(QStringLiteral("並べ替え(&S)"), this);
    cmdSort->setToolTip(QStringLiteral("別のフォルダを指定してファイルを開きます"));
    cmdChange = new QPushButton(QStringLiteral("フォルダの変更(&F)..."), this);
    cmdChange->setToolTip(QStringLiteral("保存するフォルダを変更します"));
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setToolTip(QStringLiteral("このダイアログを閉じます"));
    // The five buttons take rows 2 to 6 beside the folder box, the list and the name label. The
    // stretch goes to row 5, the last of the three rows the list spans.
    int row = 2;
    for (QPushButton *button : {cmdSave, cmdSan, cmdSort, cmdChange, cmdCancel})
        grid->addWidget(button, row++, 1);
    grid->setRowStretch(5, 1);

    lvFile->setMinimumSize(400, 260);
    m_files = new SpreadFileList(lvFile);
    const QString &name = basSpread::gstrSpreadFileName();
    // Offers the current sheet's name without its folder, whichever separator comes last. In
    // "C:\data\a.b" the last one is at index 7, so the name starts at 8; with no separator both
    // searches give -1 and the whole text is kept.
    txtName->setText(name.mid(std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\')) + 1));
    widgets::openWithTextSelected(txtName);
    FillFileList();

    // The name of the file clicked is offered, not typed: leaving throws nothing away with it.
    connect(lvFile, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { widgets::offerText(txtName, item->text(0)); });
    connect(cmdSave, &QPushButton::clicked, this, &frmSpreadSaveDlg::cmdSave_Click);
    // Browsing closes the dialog without checking the typed name, and m_saveFileName stays empty.
    connect(cmdSan, &QPushButton::clicked, this, [this] {
        m_btnType = 3;
        accept();
    });
    connect(cmdSort, &QPushButton::clicked, this, [this] { showSpreadSortMenu(cmdSort, *m_files); });
    connect(cmdChange, &QPushButton::clicked, this, [this] {
        if (changeSpreadFolder(this))
            FillFileList();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmSpreadSaveDlg::~frmSpreadSaveDlg()
{
    // Freed by hand while the tree it was given still exists; the base class deletes the child
    // widgets later.
    delete m_files;
}

void frmSpreadSaveDlg::FillFileList()
{
    txtFolder->setText(spreadFolderInUse());
    m_files->fill(gstrSpreadFolder);
}

// Each check that fails returns with the dialog still open and the typed text in place, so the
// user can correct it. The result members are set only after all of them have passed.
void frmSpreadSaveDlg::cmdSave_Click()
{
    const QString typed = txtName->text();
    if (typed.isEmpty()) {
        msgbox::MsgBox(QStringLiteral("ファイル名を入力してください。"), msgbox::vbExclamation, QStringLiteral("ファイル保存"), this);
        return;
    }
    const Result<QString> name = basSpread::checkSheetFileName(typed);
    if (!name) {
        msgbox::MsgBox(name.error(), msgbox::vbCritical, QString(), this);
        return;
    }
    // From here on the name returned by the check is used instead of the typed text, so the file
    // tested for existence is the one the caller is told to save.
    const QString path = gstrSpreadFolder + *name;
    if (QFileInfo::exists(path)
        && msgbox::MsgBox(path + QStringLiteral(" ファイルは既に存在します。\r\n上書きしますか?"),
                          msgbox::vbYesNo + msgbox::vbExclamation, QStringLiteral("名前を付けて計算データファイルの保存"), this)
               != msgbox::vbYes)
        return;
    m_saveFileName = *name;
    m_btnType = 1;
    accept();
}
