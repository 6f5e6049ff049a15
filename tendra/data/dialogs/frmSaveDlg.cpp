/*
 * Offers a choice between saving into the data folder, handing over to a browse dialog and
 * cancelling. The constructor builds the widgets, takes name and format from the current data file
 * and calls FillFileList, which runs again after the folder is changed. Clicking a listed file
 * offers its name in txtName, and cmdSave_Click turns name and folder into a path. The outcome
 * leaves through gintStartDialogChoice, SelectFile and plngSaveFlg, while gtOptions keeps the
 * folder and the wish to skip the dialog.
 */
#include "frmSaveDlg.h"

#include "applicationstate.h"
#include "datadialogs.h"
#include "datafilelist.h"
#include "startdialogstate.h"

#include <MdlRegistory.h>
#include <apptitle.h>
#include <discardguard.h>
#include <entrylimit.h>
#include <fieldhelpers.h>
#include <msgbox.h>
#include <pathutil.h>

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

frmSaveDlg::frmSaveDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSaveDlg"));
    setWindowTitle(QStringLiteral("既定フォルダに保存"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Reset first, so a cancelled dialog leaves 0 here; saving sets 1 and browsing 3.
    gintStartDialogChoice() = 0;
    // Stays 2 while this object lives; the destructor puts it back to 0.
    gintStartDialogKind() = 2;

    lblFolder = new QLabel(this);
    cmdChange = new QPushButton(QStringLiteral("..."), this);
    cmdChange->setToolTip(QStringLiteral("既定のフォルダを変更します"));
    auto *nameCaption = new QLabel(QStringLiteral("ファイル名(&N)："), this);
    txtName = new QLineEdit(this);
    txtName->setMaxLength(255);
    widgets::takeAnyCharacters(txtName);  // a file name, not data
    nameCaption->setBuddy(txtName);
    lvFile = new QTreeWidget(this);
    setupLegacyFileList(lvFile);
    auto *fra = new QGroupBox(QStringLiteral("保存形式"), this);
    auto *fraLayout = new QVBoxLayout(fra);
    opt[2] = new QRadioButton(QStringLiteral("2005形式"), fra);
    opt[1] = new QRadioButton(QStringLiteral("2002形式"), fra);
    opt[0] = new QRadioButton(QStringLiteral("2000形式"), fra);
    for (const int i : {2, 1, 0})
        fraLayout->addWidget(opt[i]);
    opt[2]->setChecked(true);
    auto *legend = new QGroupBox(QStringLiteral("ファイルの種類"), this);
    auto *legendLayout = new QVBoxLayout(legend);
    for (const char *caption : {"Korvan2005　ファイル ", "Korvan2002　ファイル", "Korvan2000　ファイル", "Korvan98 　ファイル"})
        legendLayout->addWidget(new QLabel(QString::fromUtf8(caption), legend));
    cmdSave = new QPushButton(QStringLiteral("保存(&A)"), this);
    cmdSan = new QPushButton(QStringLiteral("参照(&C)..."), this);
    cmdSort = new QPushButton(QStringLiteral("並べ替え(&S)"), this);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    chkView = new QCheckBox(QStringLiteral("次回からこの画面を表示しない"), this);

    auto *sortMenu = new QMenu(cmdSort);
    // The position of a caption is the column number passed to SortByColumn, so this order has to
    // match the columns of lvFile.
    const char *sortCaptions[] = {"ファイル名", "更新日", "会社名", "フリガナ", "申請日"};
    for (int column = 0; column < 5; ++column) {
        QAction *action = sortMenu->addAction(QString::fromUtf8(sortCaptions[column]));
        // column is captured by value: the loop variable is gone by the time an entry is chosen.
        connect(action, &QAction::triggered, this, [this, column] { SortByColumn(column); });
    }
    cmdSort->setMenu(sortMenu);

    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(lblFolder, 1);
    folderRow->addWidget(cmdChange);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(nameCaption);
    nameRow->addWidget(txtName, 1);
    auto *side = new QVBoxLayout;
    for (QPushButton *button : {cmdSave, cmdSan, cmdSort, cmdCancel})
        side->addWidget(button);
    side->addWidget(fra);
    side->addWidget(legend);
    side->addStretch(1);
    auto *grid = new QGridLayout(this);
    grid->addLayout(folderRow, 0, 0);
    grid->addLayout(nameRow, 1, 0);
    grid->addWidget(lvFile, 2, 0);
    grid->addWidget(chkView, 3, 0);
    grid->addLayout(side, 0, 1, 4, 1);
    grid->setRowStretch(2, 1);
    resize(720, 460);

    connect(cmdSave, &QPushButton::clicked, this, &frmSaveDlg::cmdSave_Click);
    connect(cmdSan, &QPushButton::clicked, this, &frmSaveDlg::cmdSan_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSaveDlg::cmdCancel_Click);
    connect(cmdChange, &QPushButton::clicked, this, &frmSaveDlg::cmdChange_Click);
    connect(lvFile->header(), &QHeaderView::sectionClicked, this, &frmSaveDlg::SortByColumn);
    // The name of the file clicked is offered, not typed: leaving throws nothing away with it.
    connect(lvFile, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *row) { widgets::offerText(txtName, row->text(0)); });

    const QString current = appState().gstrDataFilePath;
    txtName->setText(current.isEmpty() ? QString() : util::FileNameOf(current));
    widgets::openWithTextSelected(txtName);
    // The three buttons share the parent fra and exclude one another, so this unchecks opt[2] when
    // another format is chosen. The result is used as an index and has to be 0, 1 or 2.
    opt[GetFileVersionChoice(current)]->setChecked(true);
    FillFileList();
}

frmSaveDlg::~frmSaveDlg()
{
    gintStartDialogKind() = 0;
}

// One more than the index of the checked button: opt[1] gives 2. opt[2] needs no test, as it is
// the remaining case.
qint32 frmSaveDlg::plngSaveFlg() const
{
    if (opt[0]->isChecked())
        return 1;
    if (opt[1]->isChecked())
        return 2;
    return 3;
}

void frmSaveDlg::FillFileList()
{
    if (!QFileInfo(gtOptions.DataPath).isDir()) {
        msgbox::MsgBox(QStringLiteral("指定したパスが存在しないため、初期のパスに戻します。"), msgbox::vbExclamation, gstrTitle,
                       this);
        gtOptions.DataPath = util::GetAppFolder();
    }
    m_folder = gtOptions.DataPath;
    lblFolder->setText(QStringLiteral("既定のフォルダ：") + m_folder);
    fillLegacyFileList(lvFile, listLegacyDataFiles(m_folder));
    // A fresh list counts as sorted ascending by column 0, so choosing that column first turns it
    // to descending.
    m_sortColumn = 0;
    m_ascending = true;
}

void frmSaveDlg::SortByColumn(int column)
{
    // The same column again flips the direction, a new one starts ascending: after a fill, columns
    // 1, 1, 0 give ascending, descending, ascending.
    m_ascending = column == m_sortColumn ? !m_ascending : true;
    m_sortColumn = column;
    lvFile->sortItems(column, m_ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void frmSaveDlg::cmdSave_Click()
{
    const Result<QString> name = checkDataFileName(txtName->text());
    if (!name) {
        // The error is told apart by its text: a missing name gets a warning, any other refusal
        // the critical icon.
        if (name.error() == emptyDataFileNameMessage())
            msgbox::MsgBox(name.error(), msgbox::vbExclamation, QStringLiteral("ファイル保存"), this);
        else
            msgbox::MsgBox(name.error(), msgbox::vbCritical, gstrTitle, this);
        return;
    }
    const QString path = dataFolderFile(m_folder, *name);
    // Any answer but Yes returns to the open dialog with nothing recorded yet.
    if (QFileInfo::exists(path)
        && msgbox::MsgBox(path + QStringLiteral(" ファイルは既に存在します。\r\n上書きしますか?"),
                          msgbox::vbYesNo + msgbox::vbExclamation, QStringLiteral("名前を付けて計算データファイルの保存"), this)
               != msgbox::vbYes)
        return;
    gintStartDialogChoice() = 1;
    if (chkView->isChecked())
        gtOptions.SaveDlg = false;
    // Stored before accept, so that SelectFile is filled when the caller regains control.
    m_selectFile = path;
    accept();
}

void frmSaveDlg::cmdSan_Click()
{
    // m_selectFile is left empty here; the value 3 is what tells the caller to browse.
    gintStartDialogChoice() = 3;
    if (chkView->isChecked())
        gtOptions.SaveDlg = false;
    accept();
}

void frmSaveDlg::cmdCancel_Click()
{
    reject();
}

void frmSaveDlg::cmdChange_Click()
{
    const QString chosen = chooseDataFolder(this, QStringLiteral("既定のフォルダを選択してください"), m_folder);
    if (chosen.isEmpty())
        return;
    // The list is filled from the option, not from chosen, so the option has to be set before
    // FillFileList.
    gtOptions.DataPath = dataFolderFile(chosen, QString());
    FillFileList();
}
