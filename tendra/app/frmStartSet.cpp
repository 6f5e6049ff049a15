/*
 * Runs a five-page wizard that copies old data files and picks the data folder and default print
 * style. The texts of lblDataFolder and lblStyle are the working state: they are filled from
 * gtOptions, changed by the choosers, and written back only by cmdFinish_Click(). File operations
 * do not wait for that: copying old data and installing a style happen as soon as they are
 * confirmed, and cancelling leaves the copies in place. Accepting and rejecting both end in
 * done(), which also looks after the tick on the last page.
 */
#include "frmStartSet.h"

#include "mdlControlform.h"

#include <MdlRegistory.h>
#include <applicationstate.h>
#include <apptitle.h>
#include <datadialogs.h>
#include <datafilelist.h>
#include <msgbox.h>
#include <pathutil.h>
#include <recordreset.h>
#include <stylefile.h>

#include <userdata.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Where styles the user installs go: the program's own folder is read-only here.
QString installedStyleFolder()
{
    // Ends in a slash so that a file name can be appended directly.
    return util::UserDataFolder() + QLatin1Char('/');
}

// Shows a path the user can select and copy. The handlers read the text back as the current value,
// so nothing but the path may be put in it.
QLabel *pathLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFrameShape(QFrame::StyledPanel);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMinimumWidth(360);
    return label;
}

// Builds a page with a heading and a wrapped text and appends it to the stack, so the order of the
// calls decides the page number. The heading is 1.2 times the normal size: 10 points become 12.
QWidget *textPage(QStackedWidget *pages, const QString &title, const QString &text)
{
    auto *page = new QWidget(pages);
    auto *layout = new QVBoxLayout(page);
    auto *heading = new QLabel(title, page);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    heading->setFont(bold);
    layout->addWidget(heading);
    auto *body = new QLabel(text, page);
    body->setWordWrap(true);
    layout->addWidget(body);
    layout->addStretch();
    pages->addWidget(page);
    return page;
}

} // namespace

frmStartSet::frmStartSet(QWidget *parent) : QDialog(parent)
{
    // Paired with restoreOverrideCursor() at the end of the constructor. Override cursors are
    // stacked, so a return added in between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setWindowTitle(QStringLiteral("起動時の設定"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    pages = new QStackedWidget(this);
    layout->addWidget(pages, 1);

    textPage(pages, QStringLiteral("%1へようこそ").arg(gstrTitle),
             QStringLiteral("このウィザードでは、%1を使い始める前の設定を行います。\n\n"
                            "以前にお使いのデータファイルのコピーと、印刷に使う既定のスタイルを設定できます。"
                            "「次へ」をクリックしてください。")
                 .arg(gstrTitle));
    textPage(pages, QStringLiteral("操作方法について"),
             QStringLiteral("申請データは左側のメニューから書類を選んで入力します。入力した内容は印刷書式（スタイル）に"
                            "沿って印刷されます。\n\nデータはファイルメニューの「保存」で保存してください。"
                            "書式はデザインウィンドウで変更できます。"));

    // Being a child of the stack does not make a widget one of its pages; addWidget() below does,
    // and its place there makes this page 3.
    auto *copyPage = new QWidget(pages);
    auto *copy = new QGridLayout(copyPage);
    copy->addWidget(new QLabel(QStringLiteral("旧データファイルのコピー"), copyPage), 0, 0, 1, 2);
    copy->addWidget(new QLabel(QStringLiteral("旧データファイルの場所："), copyPage), 1, 0, 1, 2);
    lblOldFolder = pathLabel(copyPage);
    copy->addWidget(lblOldFolder, 2, 0);
    cmdOldFolder = new QPushButton(QStringLiteral("別ﾌｫﾙﾀﾞを選択(&E)..."), copyPage);
    copy->addWidget(cmdOldFolder, 2, 1);
    lstOldFile = new QListWidget(copyPage);
    copy->addWidget(lstOldFile, 3, 0, 1, 2);
    copy->addWidget(new QLabel(QStringLiteral("コピー先のデータの場所："), copyPage), 4, 0, 1, 2);
    lblDataFolder = pathLabel(copyPage);
    copy->addWidget(lblDataFolder, 5, 0);
    cmdDataFolder = new QPushButton(QStringLiteral("別ﾌｫﾙﾀﾞを選択(&S)..."), copyPage);
    copy->addWidget(cmdDataFolder, 5, 1);
    cmdCopy = new QPushButton(QStringLiteral("コピー(&C)"), copyPage);
    copy->addWidget(cmdCopy, 6, 1);
    pages->addWidget(copyPage);

    auto *stylePage = new QWidget(pages);
    auto *style = new QGridLayout(stylePage);
    style->addWidget(new QLabel(QStringLiteral("既定のスタイル設定"), stylePage), 0, 0, 1, 2);
    style->addWidget(new QLabel(QStringLiteral("印刷に使う既定の書式ファイル："), stylePage), 1, 0, 1, 2);
    lblStyle = pathLabel(stylePage);
    style->addWidget(lblStyle, 2, 0);
    cmdStyle = new QPushButton(QStringLiteral("選択(&S)..."), stylePage);
    style->addWidget(cmdStyle, 2, 1);
    style->setRowStretch(3, 1);
    pages->addWidget(stylePage);

    QWidget *last = textPage(pages, QStringLiteral("設定の完了"),
                             QStringLiteral("設定は以上です。「完了」をクリックすると設定が保存されます。"));
    chkView = new QCheckBox(QStringLiteral("次回からこの画面を表示しない(&V)"), last);
    // Added after the stretch that textPage() put in, so the tick sits at the bottom of the page.
    last->layout()->addWidget(chkView);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdBack = new QPushButton(QStringLiteral("< 戻る(&B)"), this);
    cmdNext = new QPushButton(QStringLiteral("次へ(&N) >"), this);
    cmdFinish = new QPushButton(QStringLiteral("完了(&F)"), this);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    for (QPushButton *button : {cmdBack, cmdNext, cmdFinish, cmdCancel})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    resize(560, 420);

    // Both buttons may ask for a page outside the range, as showPage() limits it.
    connect(cmdBack, &QPushButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(cmdFinish, &QPushButton::clicked, this, &frmStartSet::cmdFinish_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmStartSet::cmdCancel_Click);
    connect(cmdCopy, &QPushButton::clicked, this, &frmStartSet::cmdCopy_Click);
    connect(cmdStyle, &QPushButton::clicked, this, &frmStartSet::ChooseDefaultStyle);
    connect(cmdOldFolder, &QPushButton::clicked, this, [this] {
        const QString chosen = chooseDataFolder(this, QStringLiteral("既定のフォルダを選択してください"), lblOldFolder->text());
        if (!chosen.isEmpty())
            setOldFolder(chosen);
    });
    connect(cmdDataFolder, &QPushButton::clicked, this, [this] {
        const QString chosen = chooseDataFolder(this, QStringLiteral("既定のフォルダを選択してください"), lblDataFolder->text());
        if (!chosen.isEmpty())
            lblDataFolder->setText(util::AddBackslash(chosen));
    });

    // There are no older installations at fixed places here: the old data are looked for in
    // the user's documents folder until another folder is chosen.
    setOldFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // Shown in the AddBackslash() form, which holdsChanges() must use as well when it compares.
    lblDataFolder->setText(util::AddBackslash(gtOptions.DataPath));
    lblStyle->setText(gtOptions.DefStyleFile);
    showPage(1);
    QApplication::restoreOverrideCursor();
}

// Pages count from 1, the stack from 0: page 3 is index 2. Values outside are limited, so 0 gives
// 1 and 6 gives 5. 完了 is left alone and can be clicked on any page.
void frmStartSet::showPage(int page)
{
    m_page = std::clamp(page, 1, 5);
    pages->setCurrentIndex(m_page - 1);
    cmdBack->setEnabled(m_page > 1);
    cmdNext->setEnabled(m_page < 5);
}

// The label must be set first, because FillOldFileList() takes the folder from it.
void frmStartSet::setOldFolder(const QString &folder)
{
    lblOldFolder->setText(util::AddBackslash(folder));
    FillOldFileList();
}

void frmStartSet::FillOldFileList()
{
    lstOldFile->clear();
    lstOldFile->addItems(listOldDataFiles(lblOldFolder->text()));
}

// Copies every file in the list, whatever is selected, into the folder shown on the page, which
// need not be stored in the options yet.
void frmStartSet::cmdCopy_Click()
{
    QStringList names;
    for (int i = 0; i < lstOldFile->count(); ++i)
        names << lstOldFile->item(i)->text();
    // The callback lets copyOldDataFiles() ask the user for a file name in the middle of its run;
    // the dialog starts from the proposal it hands over.
    const OldCopyResult result =
        copyOldDataFiles(names, lblOldFolder->text(), lblDataFolder->text(), [this](const QString &proposal) {
            return chooseSaveFileName(this, QStringLiteral("名前を付けてファイルの保存"), proposal,
                                      QStringLiteral("Korvan2002入札ファイル（5.0形式）(*.tns)"));
        });
    // A failed copy is named rather than passed over as if everything had been copied.
    msgbox::MsgBox(result.failed.isEmpty() ? QStringLiteral("旧データファイルのコピーが終了しました。")
                                           : oldCopyCompletionMessage(result),
                   result.failed.isEmpty() ? msgbox::vbInformation : msgbox::vbExclamation, gstrTitle, this);
}

// Changes only the label, not the stored option. An unreadable file leaves the former style; a
// readable one is used where it lies or from its installed copy.
void frmStartSet::ChooseDefaultStyle()
{
    const QString path = chooseOpenFileName(this, QStringLiteral("既定の印刷書式ファイルの選択"), lblStyle->text(),
                                            QStringLiteral("Korvan入札申請書類書式(*.stn);;全てのファイル(*)"));
    if (path.isEmpty())
        return;
    if (design::CheckStyleFileVersion(path) == design::StyleUnreadable) {
        msgbox::MsgBox(path + QStringLiteral("は存在しないか有効な書式ファイルではありません。"), msgbox::vbExclamation,
                       gstrTitle, this);
        return;
    }
    const QString folder = QFileInfo(path).absolutePath();
    // A style already in the program's folder or the user's style folder needs no copy. This also
    // keeps a file from being copied onto itself.
    if (sameFolder(folder, util::GetAppFolder()) || sameFolder(folder, installedStyleFolder())) {
        lblStyle->setText(path);
        return;
    }
    // Only the file name is kept, so styles of the same name from different folders share one
    // target; the prompt then asks about overwriting.
    const QString target = installedStyleFolder() + QFileInfo(path).fileName();
    const QString prompt = QFileInfo::exists(target) ? QStringLiteral("既に同じ名前のファイルが存在します。上書きしますか？")
                                                     : QStringLiteral("選択されている書式ファイルをインストールします。よろしいですか？");
    // Declining the installation does not cancel the choice: the style is used from its original
    // place, as it is when the copy fails.
    if (msgbox::MsgBox(prompt, msgbox::vbOKCancel + msgbox::vbExclamation, gstrTitle, this) != msgbox::vbOK) {
        lblStyle->setText(path);
        return;
    }
    // The folder may not exist before the first style is installed; mkpath() also succeeds when it
    // is already there.
    QDir().mkpath(installedStyleFolder());
    const Result<> copied = copyDataFile(path, target, true);
    if (!copied) {
        msgbox::MsgBox(copied.error(), msgbox::vbExclamation, gstrTitle, this);
        lblStyle->setText(path);
        return;
    }
    lblStyle->setText(target);
}

// The one place where the folder and the style reach the options. An unticked box leaves
// StartUpDlg as it was instead of switching it on.
void frmStartSet::cmdFinish_Click()
{
    gtOptions.DataPath = lblDataFolder->text();
    gtOptions.DefStyleFile = lblStyle->text();
    if (chkView->isChecked())
        gtOptions.StartUpDlg = false;
    ResetDocumentData();
    accept();
}

void frmStartSet::cmdCancel_Click()
{
    reject();
}

// Both sides go through the same AddBackslash() form; otherwise a stored path without the final
// separator would count as a change in an untouched wizard.
bool frmStartSet::holdsChanges() const
{
    return lblDataFolder->text() != util::AddBackslash(gtOptions.DataPath) || lblStyle->text() != gtOptions.DefStyleFile;
}

void frmStartSet::done(int result)
{
    // The base class hides the window, so it must run before isVisible() is asked. An accepted
    // wizard skips the test below, as cmdFinish_Click() has already dealt with the tick.
    QDialog::done(result);
    // キャンセル, Esc and the close box keep the tick as 完了 does, once the wizard has gone.
    if (result == Rejected && !isVisible() && chkView->isChecked())
        gtOptions.StartUpDlg = false;
}
