/*
 * Asks under which name and in which folder the data are to be saved; it writes no data itself but
 * only records the chosen path. fillList settles the folder in m_folder, and cmdSave_Click joins
 * the checked name to it. Saving and browsing both accept the dialog and clear the canceled flag,
 * and they differ in that browsing leaves the path empty. The list serves to show what is there
 * and to offer a name by a click.
 */
#include "frmFileSave.h"

#include "applicationstate.h"
#include "datadialogs.h"
#include "datafilelist.h"
#include "datafileversion.h"

#include <MdlRegistory.h>
#include <discardguard.h>
#include <entrylimit.h>
#include <fieldhelpers.h>
#include <msgbox.h>
#include <pathutil.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const char kWidthValue[] = "ColWidthSave";
} // namespace

frmFileSave::frmFileSave(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFileSave"));
    setWindowTitle(QStringLiteral("Tendraデータをファイルに保存"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto *prompt = new QLabel(QStringLiteral("Tendraデータを保存するには、ファイル名を入力し、［保存］をクリックしてください。"), this);
    auto *folderCaption = new QLabel(QStringLiteral("保存場所："), this);
    txtFolder = new QLineEdit(this);
    txtFolder->setReadOnly(true);
    cmdChange = new QPushButton(QStringLiteral("場所変更(&F)..."), this);
    lvFile = new QTreeWidget(this);
    setupDataFileList(lvFile, QString::fromLatin1(kWidthValue));
    auto *nameCaption = new QLabel(QStringLiteral("ファイル名(&N)："), this);
    txtFileTitle = new QLineEdit(this);
    txtFileTitle->setMaxLength(255);
    widgets::takeAnyCharacters(txtFileTitle);  // a file name, not data
    nameCaption->setBuddy(txtFileTitle);
    cmdSave = new QPushButton(QStringLiteral("保存(&S)"), this);
    cmdSave->setDefault(true);
    cmdSelectFile = new QPushButton(QStringLiteral("参照(&R)..."), this);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    chkView = new QCheckBox(QStringLiteral("次回からこの画面を表示しない(&V)"), this);

    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(folderCaption);
    folderRow->addWidget(txtFolder, 1);
    folderRow->addWidget(cmdChange);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(nameCaption);
    nameRow->addWidget(txtFileTitle, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chkView);
    buttons->addStretch(1);
    for (QPushButton *button : {cmdSave, cmdSelectFile, cmdCancel})
        buttons->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addLayout(folderRow);
    layout->addWidget(lvFile, 1);
    layout->addLayout(nameRow);
    layout->addLayout(buttons);
    resize(760, 480);

    connect(cmdSave, &QPushButton::clicked, this, &frmFileSave::cmdSave_Click);
    connect(cmdSelectFile, &QPushButton::clicked, this, &frmFileSave::cmdSelectFile_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFileSave::cmdCancel_Click);
    connect(cmdChange, &QPushButton::clicked, this, &frmFileSave::cmdChange_Click);
    // The name of the file clicked is offered, not typed: leaving throws nothing away with it.
    connect(lvFile, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *row) { widgets::offerText(txtFileTitle, row->text(0)); });
    connect(lvFile->header(), &QHeaderView::sectionClicked, this, &frmFileSave::sortByColumn);

    // The folder comes from the options, not from the current file. Only the name of that file is
    // offered, so saving an open "/x/a.tns" while "/data/" is listed gives "/data/a.tns".
    fillList();
    const QString current = appState().gstrDataFilePath;
    txtFileTitle->setText(current.isEmpty() ? QString() : util::FileNameOf(current));
    // Comes after setText, as there is no text to select before it.
    widgets::openWithTextSelected(txtFileTitle);
}

frmFileSave::~frmFileSave() = default;

// No row is selected and the name box is not touched, so a name already typed survives a change of
// folder.
void frmFileSave::fillList()
{
    m_folder = existingDataFolder(gtOptions.DataPath, QCoreApplication::applicationDirPath());
    if (m_folder != gtOptions.DataPath)
        gtOptions.DataPath = m_folder;
    txtFolder->setText(m_folder);
    // Shows the end of a long path, where the folder's own name stands.
    txtFolder->setCursorPosition(int(m_folder.size()));
    fillDataFileList(lvFile, listDataFiles(m_folder));
    m_sortAscending = true;
}

void frmFileSave::sortByColumn(int column)
{
    // A fresh list is ascending by name, so the first click on any header sorts descending; later
    // clicks alternate, even across columns.
    m_sortAscending = !m_sortAscending;
    lvFile->sortItems(column, m_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void frmFileSave::cmdSave_Click()
{
    const Result<QString> name = checkDataFileName(txtFileTitle->text());
    if (!name) {
        // The two refusals are told apart by their text, so the check and this test must go on
        // sharing emptyDataFileNameMessage. A missing name gets a mild warning, a forbidden
        // character the critical icon.
        if (name.error() == emptyDataFileNameMessage())
            msgbox::MsgBox(name.error(), msgbox::vbExclamation, QStringLiteral("ファイル保存"), this);
        else
            msgbox::MsgBox(name.error(), msgbox::vbCritical, programTitle(), this);
        return;
    }
    const QString path = dataFolderFile(m_folder, *name);
    // Tested with the completed name: typing "a" asks about "a.tns" when that exists.
    if (QFileInfo::exists(path)) {
        const msgbox::Answer answer =
            msgbox::MsgBox(path + QStringLiteral(" ファイルは既に存在します。") + QStringLiteral("\r\n") + QStringLiteral("上書きしますか?"),
                           msgbox::vbYesNo + msgbox::vbExclamation, QStringLiteral("ファイル保存"), this);
        // Any answer but Yes returns to the dialog with the typed name still in place.
        if (answer != msgbox::vbYes)
            return;
    }
    // Stored only once the name and the overwriting are settled, so a refused attempt does not
    // switch the dialog off.
    if (chkView->isChecked())
        gtOptions.SaveDlg = false;
    m_selectFile = path;
    m_canceled = false;
    done(QDialog::Accepted);
}

// The name box is not checked here, since whatever it holds is not used.
void frmFileSave::cmdSelectFile_Click()
{
    if (chkView->isChecked())
        gtOptions.SaveDlg = false;
    m_canceled = false;
    m_selectFile.clear();
    done(QDialog::Accepted);
}

// The check box is not read, so a tick has no effect when the user cancels.
void frmFileSave::cmdCancel_Click()
{
    m_canceled = true;
    done(QDialog::Rejected);
}

void frmFileSave::cmdChange_Click()
{
    QString start = txtFolder->text();
    // One trailing separator is dropped for the folder dialog, but a lone "/" stays, as it would
    // otherwise become empty.
    if (start.size() > 1 && (start.endsWith(QLatin1Char('/')) || start.endsWith(QLatin1Char('\\'))))
        start.chop(1);
    const QString chosen = chooseDataFolder(this, QStringLiteral("保存場所（フォルダ）を選択してください"), start);
    if (chosen.isEmpty())
        return;
    gtOptions.DataPath = dataFolderFile(chosen, QString());
    // Needed for more than the list: m_folder, which cmdSave_Click builds the path from, changes
    // only in fillList.
    fillList();
}

// Overridden so that the column widths are kept after a cancel too, not just after a save.
void frmFileSave::done(int result)
{
    saveDataFileListWidths(lvFile, QString::fromLatin1(kWidthValue));
    QDialog::done(result);
}
