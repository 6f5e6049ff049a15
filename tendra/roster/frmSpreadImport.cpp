/*
 * Copies sheet files (*.spr) picked from a disk or folder into the program's save folder, through
 * a two-page wizard. Page one settles the source folder, and page two lists its sheets with check
 * boxes and copies the ticked ones in turn. A name already taken in the save folder opens a second
 * dialog to overwrite with a backup, copy under another name, or skip; a third dialog asks for
 * that other name. Folder strings are joined to file names by plain concatenation, so they must
 * end in a separator, and setSavePath has to run before the wizard is shown.
 */
#include "frmSpreadImport.h"

#include "basSpread.h"

#include <datadialogs.h>
#include <drives.h>
#include <msgbox.h>
#include <safesave.h>
#include <systemerror.h>
#include <pathutil.h>

#include <QApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kWizardTitle = QStringLiteral("都道府県特殊入力データファイルの読み込み");
const QString kFirstComment = QStringLiteral(
    "フロッピーディスクに保存されている都道府県特殊入力データファイルを読み込みます。フロッピーディスク以外の場所からもデータを読み込むことができます。");
const QString kSecondComment = QStringLiteral(
    "選択されたディスク、またはフォルダに保存されている都道府県特殊入力データが一覧で表示されます。読み込むデータにチェックをして、「取り込み」をクリックします。");

// Ties the wait cursor to a scope, so an early return or continue still restores it. Qt keeps
// override cursors on a stack, which means each set needs exactly one restore. Let the scope end
// before a message box opens, or the box appears under the wait cursor.
class WaitPointer final
{
public:
    WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { QApplication::restoreOverrideCursor(); }
};

// A file that does not exist yields size 0 and an empty date instead of an error, because
// QFileInfo reports it that way.
QString fileInfoLines(const QString &path)
{
    const QFileInfo info(path);
    // Without an AM/PM mark in the format, "h" counts 0 to 23 and has no leading zero, so five
    // past nine in the evening reads 21:05:00 and in the morning 9:05:00.
    return QStringLiteral("ファイルサイズ： %1 バイト\n更新日時： %2")
        .arg(info.size())
        .arg(info.lastModified().toString(QStringLiteral("yyyy年MM月dd  h:mm:ss")));
}

} // namespace

namespace spreadimport {

// Never replaces a file: an existing target counts as a failure, and QFile::copy refuses one as
// well. The error holds just the source's file name; the callers here test success alone and
// report a name of their own.
Result<> copyNew(const QString &source, const QString &target)
{
    if (QFileInfo::exists(target) || !QFile::copy(source, target))
        return fail(QFileInfo(source).fileName());
    return {};
}

// Replaces the sheet of the same name in the folder, which must end in a separator. The order
// carries the guarantee: choose a backup name, read both files, write the backup, and only then
// write the target. A failure in the first three steps leaves the existing sheet untouched.
Result<> overwriteKeepingBackup(const QString &source, const QString &folder)
{
    const QString message = QStringLiteral(
        "上書き保存できませんでした。「別名で保存」ボタンをクリックして別のファイル名で保存してみてください。");
    const QString name = QFileInfo(source).fileName();
    const QString target = folder + name;
    const QString backup = basSpread::backupName(folder, name);
    // Without a backup name there is nowhere to keep the old sheet, so the overwrite is given up
    // before any file is opened.
    if (backup.isEmpty())
        return fail(message);
    // Both files go through the safe save: the old sheet stays under its name until the new one
    // is whole on the disk, and the backup is the old sheet byte for byte. A refusal names the
    // file and the system's reason under the message.
    const auto whole = [](const QString &path, QByteArray &bytes) -> QString {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return util::FileErrorText(file);
        // readAll returns whatever it managed to read, so a disk failing halfway would look like a
        // short file. The error state is checked afterwards for that reason. An empty string means
        // success, and a file of zero bytes passes.
        bytes = file.readAll();
        return file.error() == QFileDevice::NoError ? QString() : util::FileErrorText(file);
    };
    // Both sheets are held in memory before anything is written, so a source disk pulled out
    // during reading ends the work with the save folder unchanged.
    QByteArray incoming;
    QByteArray previous;
    if (const QString reason = whole(source, incoming); !reason.isEmpty())
        return fail(util::MessageWithFileReason(message, source, reason));
    if (const QString reason = whole(target, previous); !reason.isEmpty())
        return fail(util::MessageWithFileReason(message, target, reason));
    if (const Result<void> kept = util::saveVerified(backup, previous); !kept)
        return fail(util::MessageWithFileReason(message, backup, kept.error()));
    if (const Result<void> saved = util::saveVerified(target, incoming); !saved) {
        // The old sheet is still under its own name here, so the backup would be a needless second
        // copy.
        QFile::remove(backup);
        return fail(util::MessageWithFileReason(message, target, saved.error()));
    }
    return {};
}

} // namespace spreadimport

// Builds both pages once and sets the state of page one by hand, without showPage. The signals are
// connected last, so filling the widgets here runs none of the handlers.
frmSpreadImport::frmSpreadImport(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(kWizardTitle);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(kWizardTitle, this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    lblComment1 = new QLabel(kFirstComment, this);
    lblComment1->setWordWrap(true);
    layout->addWidget(lblComment1);

    m_pages = new QStackedWidget(this);
    auto *page1 = new QWidget(m_pages);
    page1->setObjectName(QStringLiteral("fraPage1"));
    auto *p1 = new QGridLayout(page1);
    p1->addWidget(new QLabel(QStringLiteral("都道府県特殊入力データファイルを読み込むディスク、またはフォルダを選択してください。"), page1),
                  0, 0, 1, 3);
    p1->addWidget(new QLabel(QStringLiteral("「読み込み元」に表示されている場所でよろしければ、「次へ」をクリックしてください。"), page1),
                  1, 0, 1, 3);
    p1->addWidget(new QLabel(QStringLiteral("読み込み元："), page1), 2, 0);
    txtFolder = new QLineEdit(page1);
    txtFolder->setReadOnly(true);
    p1->addWidget(txtFolder, 2, 1);
    cmdSelect = new QPushButton(QStringLiteral("選択(&S)..."), page1);
    p1->addWidget(cmdSelect, 2, 2);
    p1->setRowStretch(3, 1);
    m_pages->addWidget(page1);

    auto *page2 = new QWidget(m_pages);
    page2->setObjectName(QStringLiteral("fraPage2"));
    auto *p2 = new QGridLayout(page2);
    auto *found = new QLabel(QStringLiteral("選択したディスク、またはフォルダから以下の都道府県特殊入力データファイルが検出されました。"
                                            "読み込むデータファイルにチェックをして、「取り込む」をクリックしてください。"),
                             page2);
    found->setWordWrap(true);
    p2->addWidget(found, 0, 0, 1, 2);
    auto *listLabel = new QLabel(QStringLiteral("データファイル一覧(&L)："), page2);
    p2->addWidget(listLabel, 1, 0, 1, 2);
    lstFile = new QListWidget(page2);
    listLabel->setBuddy(lstFile);
    p2->addWidget(lstFile, 2, 0, 3, 1);
    cmdAll = new QPushButton(QStringLiteral("すべて選択(&S)"), page2);
    cmdNone = new QPushButton(QStringLiteral("すべて解除(&R)"), page2);
    p2->addWidget(cmdAll, 2, 1);
    p2->addWidget(cmdNone, 3, 1);
    m_pages->addWidget(page2);
    layout->addWidget(m_pages, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdBack = new QPushButton(QStringLiteral("<< 戻る(&B)"), this);
    cmdNext = new QPushButton(QStringLiteral("次へ(&N) >>"), this);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    for (QPushButton *button : {cmdBack, cmdNext, cmdCancel})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    cmdBack->setEnabled(false);
    // The first page takes no entry (its folder box is read-only): it opens on 次へ, which its
    // text asks the clerk to press when the folder shown will do.
    cmdNext->setFocus(Qt::OtherFocusReason);
    resize(640, 360);

    // The text box is the store of the source folder: the next step lists from it and the import
    // joins file names to it. Whatever is put in it must therefore end in a separator.
    txtFolder->setText(DefaultSourceFolder());
    connect(cmdSelect, &QPushButton::clicked, this, [this] {
        QString start = txtFolder->text();
        // Drops the closing separator, so the folder dialog starts from "D:\Data" when the box
        // holds "D:\Data\".
        start.chop(1);
        const QString chosen = chooseDataFolder(this, QStringLiteral("フォルダを選択してください"), start);
        if (!chosen.isEmpty())
            setSourceFolder(chosen);
    });
    connect(cmdAll, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < lstFile->count(); ++i)
            lstFile->item(i)->setCheckState(Qt::Checked);
    });
    connect(cmdNone, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < lstFile->count(); ++i)
            lstFile->item(i)->setCheckState(Qt::Unchecked);
    });
    // This signal also fires while the list is being filled, when page one is still current;
    // updateNext ignores it then.
    connect(lstFile, &QListWidget::itemChanged, this, [this] { updateNext(); });
    connect(cmdBack, &QPushButton::clicked, this, &frmSpreadImport::cmdBack_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmSpreadImport::cmdNext_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Needed before a source folder is chosen or a sheet imported, since both use this path.
void frmSpreadImport::setSavePath(const QString &folder)
{
    m_savePath = util::AddBackslash(folder);
}

// Takes the first removable drive in the order of the mount list, else the documents folder.
// Whether a disk is inserted is not asked here but when the user moves to page two.
QString frmSpreadImport::DefaultSourceFolder()
{
    for (const QString &root : util::listMountRoots())
        if (util::driveKindOf(root) == util::DriveKind::Removable)
            return util::AddBackslash(root);
    return util::AddBackslash(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

// Returns bare names sorted by name, without looking into subfolders. QDir matches name filters
// regardless of case by default, so "A.SPR" is found too. A folder that cannot be read gives an
// empty list.
QStringList frmSpreadImport::ListSheetFiles(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.spr")}, QDir::Files, QDir::Name);
}

// Refuses the save folder itself, where each sheet would clash with itself. The separator is added
// before comparing and case is ignored, so "d:\data" equals "D:\Data\". On refusal the box keeps
// its former folder.
bool frmSpreadImport::setSourceFolder(const QString &folder)
{
    const QString chosen = util::AddBackslash(folder);
    if (chosen.compare(m_savePath, Qt::CaseInsensitive) == 0) {
        msgbox::MsgBox(QStringLiteral("読み込み元と保存先のパスが同じです。"), msgbox::vbExclamation, kWizardTitle, this);
        return false;
    }
    txtFolder->setText(chosen);
    return true;
}

// Pages count from 1 here but from 0 in the stacked widget, so page 2 is index 1. m_page must be
// set before updateNext is called, because that method does nothing unless it reads 2.
void frmSpreadImport::showPage(int page)
{
    m_page = page;
    m_pages->setCurrentIndex(page - 1);
    lblComment1->setText(page == 1 ? kFirstComment : kSecondComment);
    cmdBack->setEnabled(page == 2);
    cmdNext->setText(page == 1 ? QStringLiteral("次へ(&N) >>") : QStringLiteral("取り込む(&I)"));
    // Page two may have left the button disabled with no sheet ticked, so going back has to enable
    // it again.
    if (page == 1)
        cmdNext->setEnabled(true);
    else
        updateNext();
}

// Allows the import while at least one sheet is ticked; the search stops at the first one found.
void frmSpreadImport::updateNext()
{
    if (m_page != 2)
        return;
    bool any = false;
    for (int i = 0; i < lstFile->count() && !any; ++i)
        any = lstFile->item(i)->checkState() == Qt::Checked;
    cmdNext->setEnabled(any);
}

void frmSpreadImport::cmdBack_Click()
{
    showPage(1);
}

// One button serves both pages: on page two it starts the import, on page one it checks the source
// and fills the list. A failed check leaves the user on page one to choose again.
void frmSpreadImport::cmdNext_Click()
{
    if (m_page == 2) {
        importChecked();
        return;
    }
    const QString source = txtFolder->text();
    const util::DriveKind kind = util::driveKindOf(source);
    if (kind == util::DriveKind::Unknown || kind == util::DriveKind::NoRoot) {
        msgbox::MsgBox(QStringLiteral("指定されたドライブからは読み込めません。"), msgbox::vbExclamation, kWizardTitle, this);
        return;
    }
    // Asked before listing, because an empty drive would otherwise give an empty list and the
    // misleading message that no sheets were found.
    if (kind == util::DriveKind::Removable && !util::isDriveReady(source)) {
        msgbox::MsgBox(QStringLiteral("指定されたドライブの準備ができていません。ディスクを挿入して下さい。"), msgbox::vbExclamation,
                       kWizardTitle, this);
        return;
    }
    // The list is rebuilt on each pass, so going back and forward again picks up a changed disk
    // but loses the user's earlier ticks.
    lstFile->clear();
    for (const QString &name : ListSheetFiles(source)) {
        // Passing the list as parent inserts the item and hands over its ownership. The check box
        // appears only once a check state has been set.
        auto *item = new QListWidgetItem(name, lstFile);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    if (lstFile->count() == 0) {
        msgbox::MsgBox(QStringLiteral("選択されたディスク、またはフォルダに都道府県特殊入力データファイル（Spr ファイル）は見つかりませんでした。　"),
                       msgbox::vbExclamation, kWizardTitle, this);
        return;
    }
    showPage(2);
}

// Works through the ticked sheets in list order and carries on after a failure, gathering names
// for one message at the end. The wizard closes as accepted even if some sheets failed.
void frmSpreadImport::importChecked()
{
    m_failed.clear();
    for (int i = 0; i < lstFile->count(); ++i) {
        const QListWidgetItem *item = lstFile->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        const QString source = txtFolder->text() + item->text();
        const QString target = m_savePath + item->text();
        // Tested at each sheet's turn, not once beforehand, since an earlier clash can create new
        // names. If the user saves a clashing A.spr as B.spr, the source's own B.spr now clashes
        // as well.
        if (!QFileInfo::exists(target)) {
            WaitPointer wait;
            if (!spreadimport::copyNew(source, target))
                m_failed << item->text();
            continue;
        }
        frmSpreadImportMsg clash(source, m_savePath, this);
        clash.exec();
        // Skipping a sheet sets no failure, and a refused overwrite has already shown its own
        // message; a failed copy under another name is what gets recorded.
        if (!clash.failure().isEmpty())
            m_failed << clash.failure();
    }
    // Reported rather than passed over: the user must know which sheets did not arrive.
    if (!m_failed.isEmpty())
        msgbox::MsgBox(QStringLiteral("次のファイルを読み込めませんでした。\n") + m_failed.join(u'\n'), msgbox::vbExclamation,
                       kWizardTitle, this);
    accept();
}

// Shows size and date of both files so the user can tell which is newer, then offers the three
// choices. The folder must end in a separator.
frmSpreadImportMsg::frmSpreadImportMsg(const QString &source, const QString &folder, QWidget *parent)
    : QDialog(parent), m_source(source), m_folder(folder), m_fileName(QFileInfo(source).fileName())
{
    setWindowTitle(QStringLiteral("都道府県特殊入力データの読み込み"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("ファイル名 \"%1\" は保存先に既に存在します。").arg(m_fileName), this);
    layout->addWidget(Label1);
    auto *frame = new QGroupBox(QStringLiteral("ファイル情報"), this);
    auto *info = new QGridLayout(frame);
    info->addWidget(new QLabel(QStringLiteral("保存先のファイル"), frame), 0, 0);
    info->addWidget(new QLabel(fileInfoLines(folder + m_fileName), frame), 0, 1);
    info->addWidget(new QLabel(QStringLiteral("コピーするファイル"), frame), 1, 0);
    info->addWidget(new QLabel(fileInfoLines(source), frame), 1, 1);
    layout->addWidget(frame);
    // These are narrow literals decoded by fromUtf8, so they must be compiled as UTF-8 to display
    // correctly.
    for (const char *text : {"取り込み方法をボタンをクリックして選択してください。",
                             "･[上書き保存]：取り込むファイルを保存先のファイルに上書き保存します。",
                             "･[別名で保存]：取り込むファイルに別の名前を付けて保存します。"})
        layout->addWidget(new QLabel(QString::fromUtf8(text), this));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOverwrite = new QPushButton(QStringLiteral("上書き保存(&S)"), this);
    cmdOtherName = new QPushButton(QStringLiteral("別名で保存(&A)..."), this);
    cmdSkip = new QPushButton(QStringLiteral("取り込まない(&C)"), this);
    for (QPushButton *button : {cmdOverwrite, cmdOtherName, cmdSkip})
        buttons->addWidget(button);
    layout->addLayout(buttons);

    connect(cmdOverwrite, &QPushButton::clicked, this, [this] {
        // Declared outside the inner block so that the result outlives the wait cursor, which is
        // gone before the message box opens.
        Result<> done;
        {
            WaitPointer wait;
            done = spreadimport::overwriteKeepingBackup(m_source, m_folder);
        }
        if (!done) {
            msgbox::MsgBox(done.error(), msgbox::vbExclamation, QStringLiteral("ファイルの読み込み"), this);
            // The dialog stays open after a refusal with this choice closed, leaving another name
            // or skipping.
            cmdOverwrite->setEnabled(false);
            return;
        }
        m_copied = true;
        accept();
    });
    connect(cmdOtherName, &QPushButton::clicked, this, [this] {
        frmSpreadFileInput prompt(m_fileName, m_folder, this);
        prompt.exec();
        const QString name = prompt.FileName();
        // The name is empty when the prompt was cancelled; the user returns to this dialog with
        // its choices unchanged.
        if (name.isEmpty())
            return;
        WaitPointer wait;
        // copyNew tests the name again, so a file that appeared since the prompt's own check is
        // not overwritten. The recorded failure is the newly typed name, not the source's.
        if (spreadimport::copyNew(m_source, m_folder + name))
            m_copied = true;
        else
            m_failure = name;
        accept();
    });
    connect(cmdSkip, &QPushButton::clicked, this, &QDialog::reject);
}

// Proposes the clashing name, fully selected so that typing replaces it. OK runs cmdOK_Click
// instead of accepting directly, which keeps the dialog open until a name passes.
frmSpreadFileInput::frmSpreadFileInput(const QString &fileName, const QString &folder, QWidget *parent)
    : QDialog(parent), m_proposal(fileName), m_folder(folder)
{
    setWindowTitle(QStringLiteral("ファイル名の入力"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("新しいファイル名を入力してください。"), this));
    txtFileName = new QLineEdit(fileName, this);
    layout->addWidget(txtFileName);
    auto *buttons = new QDialogButtonBox(this);
    cmdOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    cmdCancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    cmdOK->setDefault(true);
    layout->addWidget(buttons);
    txtFileName->setFocus();
    txtFileName->selectAll();
    connect(cmdOK, &QPushButton::clicked, this, &frmSpreadFileInput::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        m_fileName.clear();
        reject();
    });
}

// A refused name leaves the dialog open and m_fileName unset, so a name that is not empty has
// passed all the checks.
void frmSpreadFileInput::cmdOK_Click()
{
    const QString typed = txtFileName->text();
    const QString title = QStringLiteral("ファイル名の入力");
    if (typed.isEmpty()) {
        msgbox::MsgBox(QStringLiteral("ファイル名を入力してください。"), msgbox::vbExclamation, title, this);
        txtFileName->setText(m_proposal);
        return;
    }
    // From here on the name returned by the check is used, not the typed text, for both the
    // existence test and the result.
    const Result<QString> name = basSpread::checkSheetFileName(typed);
    if (!name) {
        msgbox::MsgBox(name.error(), msgbox::vbCritical, QString(), this);
        return;
    }
    if (QFileInfo::exists(m_folder + *name)) {
        msgbox::MsgBox(*name + QStringLiteral(" ファイルは既に存在します。ファイル名を変更してください。"), msgbox::vbExclamation,
                       QStringLiteral("ファイルの読み込み"), this);
        return;
    }
    m_fileName = *name;
    accept();
}
