/*
 * Builds and runs the window that copies old data files into the current data folder. The
 * constructor leaves the folder labels and the list empty, so setShowMode has to be called before
 * the window is of use. From then on those widgets hold the state: picking another old folder
 * refills the list, and the copy button reads the folders and names back from them. The copying
 * itself is left to copyOldDataFiles, which calls back here when another target name is needed.
 */
#include "frmCopyOldDataFile.h"

#include "datadialogs.h"
#include "datafilelist.h"
#include "datafileversion.h"

#include <MdlRegistory.h>
#include <apptitle.h>
#include <msgbox.h>

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmCopyOldDataFile::frmCopyOldDataFile(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCopyOldDataFile"));
    setWindowTitle(QStringLiteral("旧データファイルのコピー"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // Index 0 is the old folder, index 1 the target. The lambda takes i by value, so each button
    // still passes its own index after the loop has ended.
    for (int i = 0; i < 2; ++i) {
        lblFolder[i] = new QLabel(this);
        lblFolder[i]->setFrameShape(QFrame::StyledPanel);
        lblFolder[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        cmdSansho[i] = new QPushButton(QStringLiteral("別の場所を選択..."), this);
        connect(cmdSansho[i], &QPushButton::clicked, this, [this, i] { cmdSansho_Click(i); });
    }
    lstFile = new QListWidget(this);
    // Rows cannot be picked singly, because the run takes the whole list.
    lstFile->setSelectionMode(QAbstractItemView::NoSelection);
    cmdCopy = new QPushButton(QStringLiteral("データファイルをコピー(&C)"), this);
    cmdClose = new QPushButton(QStringLiteral("閉じる(&S)"), this);
    chk = new QCheckBox(QStringLiteral("次回からこの画面を表示しない(&V)"), this);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("旧データファイルの場所："), this), 0, 0, 1, 2);
    grid->addWidget(lblFolder[0], 1, 0);
    grid->addWidget(cmdSansho[0], 1, 1);
    grid->addWidget(lstFile, 2, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("コピー先のデータの場所："), this), 3, 0, 1, 2);
    grid->addWidget(lblFolder[1], 4, 0);
    grid->addWidget(cmdSansho[1], 4, 1);
    grid->setColumnStretch(0, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chk);
    buttons->addStretch(1);
    buttons->addWidget(cmdCopy);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
    resize(560, 420);

    connect(cmdCopy, &QPushButton::clicked, this, &frmCopyOldDataFile::cmdCopy_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmCopyOldDataFile::cmdClose_Click);
}

frmCopyOldDataFile::~frmCopyOldDataFile() = default;

void frmCopyOldDataFile::setShowMode(int mode)
{
    m_showMode = mode;
    // There are no fixed install folders on this platform: an earlier edition's folder is
    // proposed when one is found, else the user picks the folder that holds the old files.
    const QString oldFolder = FindOldInstallFolder(0);
    lblFolder[0]->setText(oldFolder);
    fillFileList(oldFolder);
    lblFolder[1]->setText(gtOptions.DataPath);
    chk->setVisible(mode == 0);
}

void frmCopyOldDataFile::fillFileList(const QString &folder)
{
    lstFile->clear();
    lstFile->addItems(listOldDataFiles(folder));
}

void frmCopyOldDataFile::cmdSansho_Click(int index)
{
    const QString chosen = chooseDataFolder(this, QStringLiteral("データファイルの保存場所を選択してください"),
                                            lblFolder[index]->text());
    if (chosen.isEmpty())
        return;
    // The empty name leaves just the folder with its one trailing separator: "/old" becomes
    // "/old/".
    const QString folder = dataFolderFile(chosen, QString());
    if (!QFileInfo(folder).isDir()) {
        msgbox::MsgBox(folder + QStringLiteral("が見つかりません。"), msgbox::vbExclamation, gstrTitle, this);
        lblFolder[index]->clear();
        return;
    }
    lblFolder[index]->setText(folder);
    // The list shows the old folder's files, so a new target leaves it as it is.
    if (index == 0)
        fillFileList(folder);
}

void frmCopyOldDataFile::cmdCopy_Click()
{
    // The target becomes the program's data folder before the checks, so it stays chosen even when
    // the run is refused below.
    gtOptions.DataPath = lblFolder[1]->text();
    const QString oldFolder = lblFolder[0]->text();
    const QString dataFolder = gtOptions.DataPath;
    if (!oldFolder.isEmpty() && sameFolder(oldFolder, dataFolder)) {
        msgbox::MsgBox(QStringLiteral("ファイルの保存場所が同じです。コピーは行いません。"), msgbox::vbExclamation, gstrTitle, this);
        return;
    }
    QStringList names;
    for (int i = 0; i < lstFile->count(); ++i)
        names.append(lstFile->item(i)->text());
    // With an empty list the target need not exist: there is nothing to copy, and the run goes
    // straight on to its closing message.
    if (!names.isEmpty() && !QFileInfo(dataFolder).isDir()) {
        msgbox::MsgBox(dataFolder + QStringLiteral("が見つかりません。"), msgbox::vbExclamation, gstrTitle, this);
        return;
    }
    const QString filter = gstrTitle + QStringLiteral(" (*.tns);;全てのファイル (*)");
    // No wait pointer: the run stops at every question about an existing file.
    const OldCopyResult result = copyOldDataFiles(names, oldFolder, dataFolder, [this, &filter](const QString &proposal) {
        return chooseSaveFileName(this, QStringLiteral("名前を付けてファイルの保存"), proposal, filter);
    });
    // Skipped files do not change the icon; a single failed name is enough for the warning.
    msgbox::MsgBox(oldCopyCompletionMessage(result),
                   result.failed.isEmpty() ? msgbox::vbInformation : msgbox::vbExclamation, gstrTitle, this);
}

void frmCopyOldDataFile::cmdClose_Click()
{
    done(QDialog::Accepted);
}

// Escape and the window's close button end up here too, through QDialog::reject, so the tick is
// kept however the user leaves. The mode is tested because the check box is hidden in mode 1. The
// option is only ever switched off here: leaving without a tick does not switch it on again.
void frmCopyOldDataFile::done(int result)
{
    if (m_showMode == 0 && chk->isChecked())
        gtOptions.StartUpDlg = false;
    QDialog::done(result);
}
