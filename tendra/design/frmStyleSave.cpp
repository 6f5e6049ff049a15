/*
 * Runs the dialog that settles where a style is to be saved; it writes no style itself but hands
 * the caller a path. The list of existing files serves as a source of names: clicking a row puts
 * its name in the text box, and only the text box counts on saving. The folder comes from
 * gtOptions.StylePath, which fillList may replace and the folder button changes, so the open
 * dialog sees the same folder. Result members are set before done, which stores the column widths
 * on every way out.
 */
#include "frmStyleSave.h"

#include "frmStyleList.h"
#include "stylefile.h"
#include "stylefolder.h"

#include <dialogfolders.h>
#include <discardguard.h>
#include <MdlRegistory.h>
#include <entrylimit.h>
#include <fieldhelpers.h>
#include <msgbox.h>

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

using namespace design;

namespace {
const char kWidthValue[] = "ColWidthSaveStyle";
// Holds Japanese text, so it must be read with fromUtf8; the plain ASCII value name above can go
// through fromLatin1.
const char kSaveTitle[] = "ファイル保存";

// Paths are built from the folder with a closing slash: "D:/styles" gives "D:/styles/".
QString withSeparator(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}
} // namespace

frmStyleSave::frmStyleSave(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmStyleSave"));
    setWindowTitle(programTitle() + QStringLiteral("の書式をファイルに保存"));

    auto *prompt = new QLabel(programTitle() + QStringLiteral("の書式を保存するには、ファイル名を入力し、［保存］をクリックしてください。"), this);
    auto *pathCaption = new QLabel(QStringLiteral("保存場所："), this);
    txtPath = new QLineEdit(this);
    // The folder changes only through the button, which rereads the list as well; typing here
    // would let the two drift apart.
    txtPath->setReadOnly(true);
    cmdChangeFolder = new QPushButton(QStringLiteral("場所変更(&F)..."), this);
    lvwFile = new QTreeWidget(this);
    setupStyleList(lvwFile, QString::fromLatin1(kWidthValue));
    auto *nameCaption = new QLabel(QStringLiteral("ファイル名(&N)："), this);
    txtFileName = new QLineEdit(this);
    txtFileName->setMaxLength(255);
    widgets::takeAnyCharacters(txtFileName);  // a file name, not data
    nameCaption->setBuddy(txtFileName);
    cmdSave = new QPushButton(QStringLiteral("保存(&S)"), this);
    cmdSave->setDefault(true);
    cmdBrowse = new QPushButton(QStringLiteral("参照(&R)..."), this);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    chkNoShow = new QCheckBox(QStringLiteral("次回からこの画面を表示しない(&V)"), this);

    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(pathCaption);
    pathRow->addWidget(txtPath, 1);
    pathRow->addWidget(cmdChangeFolder);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(nameCaption);
    nameRow->addWidget(txtFileName, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chkNoShow);
    buttons->addStretch(1);
    for (QPushButton *button : {cmdSave, cmdBrowse, cmdCancel})
        buttons->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addLayout(pathRow);
    layout->addWidget(lvwFile, 1);
    layout->addLayout(nameRow);
    layout->addLayout(buttons);
    resize(640, 440);

    connect(cmdSave, &QPushButton::clicked, this, &frmStyleSave::cmdSave_Click);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmStyleSave::cmdBrowse_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmStyleSave::cmdCancel_Click);
    connect(cmdChangeFolder, &QPushButton::clicked, this, &frmStyleSave::cmdChangeFolder_Click);
    // The name of the file clicked is offered, not typed: leaving throws nothing away with it.
    connect(lvwFile, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *row) {
        if (row)
            widgets::offerText(txtFileName, row->text(0));
    });
    connect(lvwFile->header(), &QHeaderView::sectionClicked, this, &frmStyleSave::sortByColumn);

    fillList();
    // Offers the name of the style now in use without its folder, "D:/old/a.stn" giving "a.stn",
    // so saving goes to the folder shown even if the style came from elsewhere.
    txtFileName->setText(QFileInfo(GetCurrentStyleFile()).fileName());
    widgets::openWithTextSelected(txtFileName);
}

frmStyleSave::~frmStyleSave() = default;

// Rereads the folder into the list. If existingStyleFolder answers with another folder, that one
// becomes the shared option. The name in the text box is left alone, so changing the folder does
// not lose what was typed.
void frmStyleSave::fillList()
{
    const QString folder = existingStyleFolder(gtOptions.StylePath, UserDocumentsFolder());
    if (folder != gtOptions.StylePath)
        gtOptions.StylePath = folder;
    txtPath->setText(folder);
    txtPath->setCursorPosition(int(folder.size()));
    m_stylePath = withSeparator(folder);
    QStringList damaged;
    fillStyleList(lvwFile, listStyleFiles(m_stylePath, &damaged));
    reportDamagedStyleFiles(this, m_stylePath, damaged);
    // Each refill resets the direction, so the next header click sorts descending.
    m_sortAscending = true;
}

void frmStyleSave::sortByColumn(int column)
{
    m_sortAscending = !m_sortAscending;
    lvwFile->sortItems(column, m_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// Checks the name, then asks about overwriting, and only then changes any state. Each early return
// leaves the dialog open with the typed name in place.
void frmStyleSave::cmdSave_Click()
{
    const Result<QString> name = checkStyleFileName(txtFileName->text());
    if (!name) {
        if (name.error() == emptyFileNameMessage())
            msgbox::MsgBox(name.error(), msgbox::vbExclamation, QString::fromUtf8(kSaveTitle), this);
        else
            msgbox::MsgBox(name.error(), msgbox::vbCritical, programTitle(), this);
        return;
    }
    const QString path = styleFolderFile(m_stylePath, *name);
    // Looks at the disk and not at the list, so a file that is there but not listed also brings up
    // the question.
    if (QFileInfo::exists(path)) {
        const msgbox::Answer answer =
            msgbox::MsgBox(path + QStringLiteral(" ファイルは既に存在します。\r\n上書きしますか?"),
                           msgbox::vbYesNo + msgbox::vbExclamation, QString::fromUtf8(kSaveTitle), this);
        if (answer != msgbox::vbYes)
            return;
    }
    // Stands after the overwrite question, so answering no does not switch the dialog off for next
    // time.
    if (chkNoShow->isChecked())
        gtOptions.SaveDlgStyle = false;
    m_selectFile = path;
    m_canceled = false;
    done(QDialog::Accepted);
}

void frmStyleSave::cmdBrowse_Click()
{
    if (chkNoShow->isChecked())
        gtOptions.SaveDlgStyle = false;
    m_canceled = false;
    // An empty path together with Canceled() false is how the caller learns that browse was
    // chosen; there is no separate type value as in the open dialog.
    m_selectFile.clear();
    done(QDialog::Accepted);
}

void frmStyleSave::cmdCancel_Click()
{
    // m_canceled keeps its initial true, as only save and browse clear it.
    done(QDialog::Rejected);
}

void frmStyleSave::cmdChangeFolder_Click()
{
    const QString chosen = chooseStyleFolder(this, QStringLiteral("保存場所（フォルダ）を選択してください"), txtPath->text());
    if (chosen.isEmpty())
        return;
    // Set first, because fillList reads the folder from this option.
    gtOptions.StylePath = withSeparator(chosen);
    fillList();
}

// Overridden so that saving, browsing, cancelling, Escape and the close button all store the
// widths before the dialog ends.
void frmStyleSave::done(int result)
{
    saveStyleListWidths(lvwFile, QString::fromLatin1(kWidthValue));
    QDialog::done(result);
}
