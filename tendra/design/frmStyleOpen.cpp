/*
 * Runs the dialog that picks a style file from the style folder. fillList is the centre: it
 * settles the folder, reads it into the list, selects the first row and enables the buttons, and
 * it runs again after a delete, a copy or a change of folder, so the list is always rebuilt from
 * disk. The folder is shared through gtOptions.StylePath, while m_stylePath holds the same folder
 * with a closing slash for building paths. Leaving by open or browse sets the result members
 * before done, which stores the column widths on every way out.
 */
#include "frmStyleOpen.h"

#include "frmStyleList.h"
#include "stylefile.h"
#include "stylefolder.h"

#include <dialogfolders.h>
#include <MdlRegistory.h>
#include <msgbox.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace design;

namespace {
// The save dialog stores its widths under a different value name, so the two lists keep separate
// widths.
const char kWidthValue[] = "ColWidthOpenStyle";

// Adds the slash only where it is lacking: "D:/styles" becomes "D:/styles/", and "D:/styles/"
// stays as it is.
QString withSeparator(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}
} // namespace

frmStyleOpen::frmStyleOpen(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmStyleOpen"));
    setWindowTitle(programTitle() + QStringLiteral("の書式ファイルを開く"));

    auto *prompt = new QLabel(QStringLiteral("ファイルを選択し、［開く］をクリックしてください。"), this);
    auto *pathCaption = new QLabel(QStringLiteral("書式ファイルの場所："), this);
    txtPath = new QLineEdit(this);
    txtPath->setReadOnly(true);
    cmdChangeFolder = new QPushButton(QStringLiteral("場所変更(&F)..."), this);
    lvwFile = new QTreeWidget(this);
    // Mouse events of an item view arrive at its viewport and key events at the view itself, so
    // eventFilter has to watch both.
    lvwFile->viewport()->installEventFilter(this);
    lvwFile->installEventFilter(this);
    setupStyleList(lvwFile, QString::fromLatin1(kWidthValue));

    fraInfo = new QGroupBox(QStringLiteral("選択された書式ファイルの情報"), this);
    lblFileName = new QLabel(fraInfo);
    lblFileType = new QLabel(fraInfo);
    lblFileDate = new QLabel(fraInfo);
    auto *infoLayout = new QGridLayout(fraInfo);
    infoLayout->addWidget(new QLabel(QStringLiteral("書式ファイル名："), fraInfo), 0, 0);
    infoLayout->addWidget(lblFileName, 0, 1);
    infoLayout->addWidget(new QLabel(QStringLiteral("ファイル種　類："), fraInfo), 1, 0);
    infoLayout->addWidget(lblFileType, 1, 1);
    infoLayout->addWidget(new QLabel(QStringLiteral("ファイル更新日："), fraInfo), 2, 0);
    infoLayout->addWidget(lblFileDate, 2, 1);
    infoLayout->setColumnStretch(1, 1);

    cmdOpen = new QPushButton(QStringLiteral("開く(&O)"), this);
    cmdOpen->setDefault(true);
    cmdCopy = new QPushButton(QStringLiteral("コピー(&C)..."), this);
    cmdDelete = new QPushButton(QStringLiteral("削除(&D)"), this);
    cmdBrowse = new QPushButton(QStringLiteral("参照(&R)..."), this);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    chkNoShow = new QCheckBox(QStringLiteral("次回からこの画面を表示しない(&V)"), this);

    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(pathCaption);
    pathRow->addWidget(txtPath, 1);
    pathRow->addWidget(cmdChangeFolder);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chkNoShow);
    buttons->addStretch(1);
    for (QPushButton *button : {cmdOpen, cmdCopy, cmdDelete, cmdBrowse, cmdCancel})
        buttons->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addLayout(pathRow);
    layout->addWidget(lvwFile, 1);
    layout->addWidget(fraInfo);
    layout->addLayout(buttons);
    resize(640, 480);

    connect(cmdOpen, &QPushButton::clicked, this, &frmStyleOpen::cmdOpen_Click);
    connect(cmdCopy, &QPushButton::clicked, this, &frmStyleOpen::cmdCopy_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmStyleOpen::cmdDelete_Click);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmStyleOpen::cmdBrowse_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmStyleOpen::cmdCancel_Click);
    connect(cmdChangeFolder, &QPushButton::clicked, this, &frmStyleOpen::cmdChangeFolder_Click);
    connect(lvwFile, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *row) { showInfo(row); });
    // itemClicked alone would miss movement with the arrow keys. The row may be null here, for
    // instance when the list is cleared, and showInfo then blanks the labels.
    connect(lvwFile, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *row) { showInfo(row); });
    // eventFilter sees the double click before the list does, so the flag already describes this
    // click when the signal comes.
    connect(lvwFile, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (m_releasedOverRow)
            cmdOpen_Click();
    });
    connect(lvwFile->header(), &QHeaderView::sectionClicked, this, &frmStyleOpen::sortByColumn);

    // Comes last because it fills the labels and switches buttons that must exist by now.
    fillList();
}

frmStyleOpen::~frmStyleOpen() = default;

void frmStyleOpen::fillList()
{
    // A folder that has gone missing gives way to the user's documents folder, which stays
    // the style folder from then on.
    const QString folder = existingStyleFolder(gtOptions.StylePath, UserDocumentsFolder());
    if (folder != gtOptions.StylePath)
        gtOptions.StylePath = folder;
    txtPath->setText(folder);
    // Puts the cursor at the end, so that a path too long for the box shows its last folders.
    txtPath->setCursorPosition(int(folder.size()));
    m_stylePath = withSeparator(folder);
    QStringList damaged;
    fillStyleList(lvwFile, listStyleFiles(m_stylePath, &damaged));
    reportDamagedStyleFiles(this, m_stylePath, damaged);
    // The fresh order counts as ascending, so the first header click after a fill flips this and
    // sorts descending.
    m_sortAscending = true;
    const bool any = lvwFile->topLevelItemCount() > 0;
    if (any) {
        // Making the row current also selects it, and selectedStyleFile reads the selection; Open
        // therefore works at once without a click.
        lvwFile->setCurrentItem(lvwFile->topLevelItem(0));
        showInfo(lvwFile->topLevelItem(0));
    } else {
        showInfo(nullptr);
    }
    cmdOpen->setEnabled(any);
    cmdDelete->setEnabled(any);
}

void frmStyleOpen::showInfo(QTreeWidgetItem *row)
{
    lblFileName->setText(row ? row->text(0) : QString());
    lblFileType->setText(row ? row->text(1) : QString());
    lblFileDate->setText(row ? row->text(2) : QString());
}

// One flag serves all three columns: after a fill, a click on the name sorts descending, and a
// following click on the date sorts that column ascending.
void frmStyleOpen::sortByColumn(int column)
{
    m_sortAscending = !m_sortAscending;
    lvwFile->sortItems(column, m_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void frmStyleOpen::cmdOpen_Click()
{
    const QString name = selectedStyleFile(lvwFile);
    // Refusing leaves the dialog open with the result members untouched.
    if (name.isEmpty()) {
        msgbox::MsgBox(QStringLiteral("ファイルが選択されていません。開くファイルを選択してください。"), msgbox::vbExclamation,
                       programTitle(), this);
        return;
    }
    m_selectType = 0;
    m_selectFile = styleFolderFile(m_stylePath, name);
    m_canceled = false;
    // The option is only ever switched off here, and only when the dialog is left by open or
    // browse; a tick followed by cancel has no effect.
    if (chkNoShow->isChecked())
        gtOptions.OpenDlgStyle = false;
    done(QDialog::Accepted);
}

void frmStyleOpen::cmdBrowse_Click()
{
    // Browse also ends as Accepted, so the caller has to look at SelectType before using
    // SelectFile, which is empty in this case.
    m_selectType = 2;
    m_canceled = false;
    m_selectFile.clear();
    if (chkNoShow->isChecked())
        gtOptions.OpenDlgStyle = false;
    done(QDialog::Accepted);
}

void frmStyleOpen::cmdCancel_Click()
{
    // Nothing needs resetting: m_canceled is still true and m_selectType still -1, since they
    // change only on the paths that close the dialog as Accepted.
    done(QDialog::Rejected);
}

void frmStyleOpen::cmdDelete_Click()
{
    const QString name = selectedStyleFile(lvwFile);
    if (name.isEmpty())
        return;
    // The second button is the default, so pressing Enter straight away cancels instead of
    // deleting.
    const msgbox::Answer answer = msgbox::MsgBox(name + QStringLiteral("を削除します。よろしいですか？"),
                                                 msgbox::vbOKCancel + msgbox::vbExclamation + msgbox::vbDefaultButton2,
                                                 programTitle(), this);
    if (answer != msgbox::vbOK)
        return;
    const QString path = styleFolderFile(m_stylePath, name);
    // A failed removal is reported only if the file is still there; one that had already vanished
    // gives the wanted outcome and passes silently.
    if (!QFile::remove(path) && QFileInfo::exists(path))
        msgbox::MsgBox(name + QStringLiteral("を削除できませんでした。"), msgbox::vbExclamation, programTitle(), this);
    // The list shows what the folder holds now: a file that could not be deleted stays listed.
    fillList();
}

void frmStyleOpen::cmdCopy_Click()
{
    const QString source = selectedStyleFile(lvwFile);
    // The copy button is not disabled for an empty list, so an empty selection ends here.
    if (source.isEmpty())
        return;
    QString proposal = source;
    // Asks until a name is usable or the user cancels. Each refused text becomes the next
    // proposal, so it can be corrected rather than typed again.
    for (;;) {
        const std::optional<QString> typed = inputStyleFileName(this, proposal);
        if (!typed)
            return;
        proposal = *typed;
        const Result<QString> name = checkStyleCopyName(*typed);
        if (!name) {
            msgbox::MsgBox(name.error(), msgbox::vbCritical, programTitle(), this);
            continue;
        }
        // Compares without regard to case, so "a.stn" is refused when "A.stn" is listed. It uses
        // the checked name, the one the file would get, not the raw text typed.
        bool listed = false;
        for (int i = 0; i < lvwFile->topLevelItemCount(); ++i)
            listed = listed || lvwFile->topLevelItem(i)->text(0).toLower() == name->toLower();
        if (listed) {
            msgbox::MsgBox(QStringLiteral("同じファイル名が存在します。ファイル名を変更して下さい　"), msgbox::vbOKOnly,
                           QStringLiteral("エラー"), this);
            continue;
        }
        QFile in(styleFolderFile(m_stylePath, source));
        // Starts out as the read failure and is replaced by the outcome of the save only if the
        // source opens, so one test below reports either fault.
        Result<> copied = fail(QStringLiteral("ファイル「") + source + QStringLiteral("」を読み込めません。"));
        if (in.open(QIODevice::ReadOnly))
            copied = saveFileVerified(styleFolderFile(m_stylePath, *name), in.readAll());
        if (!copied)
            msgbox::MsgBox(copied.error(), msgbox::vbExclamation, programTitle(), this);
        // Runs after a failure too, and moves the selection back to the first row, not to the new
        // copy.
        fillList();
        return;
    }
}

void frmStyleOpen::cmdChangeFolder_Click()
{
    const QString chosen = chooseStyleFolder(this, QStringLiteral("書式ファイルの場所（フォルダ）を選択してください"), txtPath->text());
    if (chosen.isEmpty())
        return;
    // Has to be set before fillList, which takes its folder from this option and may replace it if
    // the folder cannot be used.
    gtOptions.StylePath = withSeparator(chosen);
    fillList();
}

// Escape and the window's close button also arrive here through QDialog::reject, so widths are
// stored however the dialog ends.
void frmStyleOpen::done(int result)
{
    saveStyleListWidths(lvwFile, QString::fromLatin1(kWidthValue));
    QDialog::done(result);
}

bool frmStyleOpen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lvwFile->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        m_releasedOverRow = lvwFile->itemAt(mouse->position().toPoint()) != nullptr;
    } else if (watched == lvwFile->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        m_releasedOverRow = lvwFile->itemAt(mouse->position().toPoint()) != nullptr;
    } else if (watched == lvwFile && event->type() == QEvent::KeyPress
               && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        if (cmdDelete->isEnabled())
            cmdDelete_Click();
        // The Delete key is consumed even while the button is disabled, so the list never handles
        // it. The mouse branches fall through instead, because the list still needs those events.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
