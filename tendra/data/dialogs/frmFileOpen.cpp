/*
 * Lets the user pick a data file from a list, or leave with the wish for a new or a browsed one.
 * fillList is the one way the list is loaded: it settles the folder, lists its files and selects
 * the first row, and it runs again after a folder change or a copy. The three ways to accept pass
 * through choose, which records the answer before the dialog closes; any other way out leaves the
 * initial "canceled" state standing. Mouse and key events of the list are watched in eventFilter,
 * which guards the double click and adds the Delete key.
 */
#include "frmFileOpen.h"

#include "datadialogs.h"
#include "datafilelist.h"
#include "datafileversion.h"

#include <MdlRegistory.h>
#include <msgbox.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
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

namespace {
// The constructor reads the column widths under this name and done writes them back, so both must
// use the same one. The save dialog has its own name and thus its own widths.
const char kWidthValue[] = "ColWidthOpen";

// Ties the wait pointer to a scope. Qt stacks override cursors, so each set needs exactly one
// restore; the destructor gives it on every way out of the scope.
struct WaitCursor final
{
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};
} // namespace

frmFileOpen::frmFileOpen(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFileOpen"));
    setWindowTitle(QStringLiteral("Tendraデータファイルを開く"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto *prompt = new QLabel(QStringLiteral("ファイルを選択し、［開く］をクリックしてください。"), this);
    auto *folderCaption = new QLabel(QStringLiteral("データの場所："), this);
    txtFolder = new QLineEdit(this);
    txtFolder->setReadOnly(true);
    cmdChange = new QPushButton(QStringLiteral("場所変更(&F)..."), this);
    lvFile = new QTreeWidget(this);
    // Both filters are needed: mouse events over the rows go to the viewport, key presses to the
    // tree itself.
    lvFile->viewport()->installEventFilter(this);
    lvFile->installEventFilter(this);
    setupDataFileList(lvFile, QString::fromLatin1(kWidthValue));

    fraInfo = new QGroupBox(QStringLiteral("選択されたファイルの情報"), this);
    auto *infoLayout = new QGridLayout(fraInfo);
    // Label order in the frame; the reading (6) has no caption and stays hidden.
    const struct { int index; const char *caption; } rows[] = {
        {0, "ファイル名 　 ："}, {1, "ファイル種　類："}, {3, "会　　社　　名："},
        {4, "決　　算　　期："}, {5, "決　算　期　日："}, {2, "ファイル更新日："}};
    for (int i = 0; i < 7; ++i)
        lblInfo[i] = new QLabel(fraInfo);
    int gridRow = 0;
    // The order of the entries gives the grid row, the index picks the label. The update date is
    // label 2 but comes last, in grid row 5.
    for (const auto &row : rows) {
        infoLayout->addWidget(new QLabel(QString::fromUtf8(row.caption), fraInfo), gridRow, 0);
        infoLayout->addWidget(lblInfo[row.index], gridRow, 1);
        ++gridRow;
    }
    // It has no place in the layout, so if shown it would lie over the frame's top left corner.
    lblInfo[6]->hide();
    infoLayout->setColumnStretch(1, 1);

    cmdOpen = new QPushButton(QStringLiteral("開く(&O)"), this);
    cmdOpen->setDefault(true);
    cmdNew = new QPushButton(QStringLiteral("新規(&N)"), this);
    cmdCopy = new QPushButton(QStringLiteral("コピー(&C)..."), this);
    cmdDel = new QPushButton(QStringLiteral("削除(&D)"), this);
    cmdSelectFile = new QPushButton(QStringLiteral("参照(&R)..."), this);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    chkView = new QCheckBox(QStringLiteral("次回からこの画面を表示しない(&V)"), this);

    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(folderCaption);
    folderRow->addWidget(txtFolder, 1);
    folderRow->addWidget(cmdChange);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chkView);
    buttons->addStretch(1);
    for (QPushButton *button : {cmdOpen, cmdNew, cmdCopy, cmdDel, cmdSelectFile, cmdCancel})
        buttons->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addLayout(folderRow);
    layout->addWidget(lvFile, 1);
    layout->addWidget(fraInfo);
    layout->addLayout(buttons);
    resize(760, 520);

    connect(cmdOpen, &QPushButton::clicked, this, &frmFileOpen::cmdOpen_Click);
    connect(cmdNew, &QPushButton::clicked, this, &frmFileOpen::cmdNew_Click);
    connect(cmdCopy, &QPushButton::clicked, this, &frmFileOpen::cmdCopy_Click);
    connect(cmdDel, &QPushButton::clicked, this, &frmFileOpen::cmdDel_Click);
    connect(cmdSelectFile, &QPushButton::clicked, this, &frmFileOpen::cmdSelectFile_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFileOpen::cmdCancel_Click);
    connect(cmdChange, &QPushButton::clicked, this, &frmFileOpen::cmdChange_Click);
    connect(lvFile, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *row) { showInfo(row); });
    // eventFilter sees the double click before the tree does, so the flag already tells whether
    // this click hit a row.
    connect(lvFile, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (m_releasedOverRow)
            cmdOpen_Click();
    });
    connect(lvFile->header(), &QHeaderView::sectionClicked, this, &frmFileOpen::sortByColumn);

    // Comes after the connections and once all the widgets exist, because filling the list writes
    // to the labels and buttons as well.
    showInfo(nullptr);
    fillList();
}

frmFileOpen::~frmFileOpen() = default;

void frmFileOpen::fillList()
{
    WaitCursor wait;
    lvFile->clear();
    // A data folder that has gone missing gives way to the folder above the program's,
    // which stays the data folder from then on.
    m_folder = existingDataFolder(gtOptions.DataPath, QCoreApplication::applicationDirPath());
    // The fallback always ends in a separator, so a stored path that merely lacked one is
    // rewritten too.
    if (m_folder != gtOptions.DataPath)
        gtOptions.DataPath = m_folder;
    txtFolder->setText(m_folder);
    // With the cursor at the end, a path too long for the box shows its last folders rather than
    // its first.
    txtFolder->setCursorPosition(int(m_folder.size()));
    fillDataFileList(lvFile, listDataFiles(m_folder));
    // The list arrives sorted by name, ascending. The first click on a header therefore turns it
    // to descending.
    m_sortAscending = true;
    selectFirst();
}

// Brings selection, info frame and buttons in line with the rows present. showInfo is called
// directly as well, since currentItemChanged is not sent when the row is already the current one.
// The state of cmdDel also decides whether the Delete key does anything.
void frmFileOpen::selectFirst()
{
    const bool any = lvFile->topLevelItemCount() > 0;
    if (any) {
        lvFile->setCurrentItem(lvFile->topLevelItem(0));
        showInfo(lvFile->topLevelItem(0));
    } else {
        showInfo(nullptr);
    }
    cmdOpen->setEnabled(any);
    cmdDel->setEnabled(any);
}

// A null row empties the labels. Labels and columns part ways from 4 on: label 4 takes column 5
// (period), label 5 column 6 (period end) and label 6 column 4 (reading).
void frmFileOpen::showInfo(QTreeWidgetItem *row)
{
    // Columns: name, kind, date, company, reading, period, period end; labels 0-6.
    const int columnOfLabel[7] = {0, 1, 2, 3, 5, 6, 4};
    for (int i = 0; i < 7; ++i)
        lblInfo[i]->setText(row ? row->text(columnOfLabel[i]) : QString());
}

// The direction is shared by the columns and flips at each click, whichever column it hits: after
// a fresh fill, a click on the name sorts descending, and a following click on the date sorts
// ascending.
void frmFileOpen::sortByColumn(int column)
{
    m_sortAscending = !m_sortAscending;
    lvFile->sortItems(column, m_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// The check box is read here and not in done, so a tick is dropped when the user cancels.
void frmFileOpen::choose(int type)
{
    m_selectType = type;
    m_canceled = false;
    if (chkView->isChecked())
        gtOptions.OpenDlg = false;
    done(QDialog::Accepted);
}

void frmFileOpen::cmdOpen_Click()
{
    const QString name = selectedDataFile(lvFile);
    if (name.isEmpty()) {
        msgbox::MsgBox(QStringLiteral("ファイルが選択されていません。開くファイルを選択してください。"), msgbox::vbExclamation,
                       programTitle(), this);
        return;
    }
    m_selectFile = dataFolderFile(m_folder, name);
    choose(0);
}

void frmFileOpen::cmdNew_Click()
{
    m_selectFile.clear();
    choose(1);
}

// No file is known yet, so the path is emptied; a type of 2 tells this apart from a new
// application, which has an empty path too.
void frmFileOpen::cmdSelectFile_Click()
{
    m_selectFile.clear();
    choose(2);
}

void frmFileOpen::cmdCancel_Click()
{
    done(QDialog::Rejected);
}

void frmFileOpen::cmdDel_Click()
{
    QTreeWidgetItem *row = lvFile->currentItem();
    // The current row can be unselected, and such a row must not be deleted.
    if (!row || !row->isSelected())
        return;
    const QString name = row->text(0);
    // The second button, Cancel, is the default, so a hasty Enter deletes nothing.
    const msgbox::Answer answer = msgbox::MsgBox(name + QStringLiteral("を削除します。よろしいですか？"),
                                                 msgbox::vbOKCancel + msgbox::vbExclamation + msgbox::vbDefaultButton2,
                                                 programTitle(), this);
    if (answer != msgbox::vbOK)
        return;
    // A file that cannot be deleted stays listed, so the list keeps showing what is there.
    if (!QFile::remove(dataFolderFile(m_folder, name)) && QFile::exists(dataFolderFile(m_folder, name)))
        return;
    // Deleting the item takes it out of the tree, so selectFirst already counts without it.
    delete row;
    selectFirst();
}

// Asks for a name until one is accepted or the question is cancelled. Cancel gives no value at
// all, whereas an empty text is a value and is refused by checkDataCopyName.
void frmFileOpen::cmdCopy_Click()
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
        // A refused name is offered again, so the user can correct it instead of starting over.
        proposal = *typed;
        const Result<QString> name = checkDataCopyName(*typed);
        if (!name) {
            msgbox::MsgBox(name.error(), msgbox::vbCritical, programTitle(), this);
            continue;
        }
        // Letter case is ignored: "A.tns" is refused when "a.tns" is listed. The unchanged
        // proposal is refused in the same way, as the source is in the list.
        bool listed = false;
        for (int i = 0; i < lvFile->topLevelItemCount(); ++i)
            listed = listed || lvFile->topLevelItem(i)->text(0).toLower() == name->toLower();
        if (listed) {
            msgbox::MsgBox(QStringLiteral("同じファイル名が存在します。ファイル名を変更して下さい　"), msgbox::vbOKOnly,
                           QStringLiteral("エラー"), this);
            continue;
        }
        // The list leaves out files the program cannot read, so a name may be free there and still
        // taken on disk. Passing false makes the copy refuse in that case.
        const Result<> copied = copyDataFile(dataFolderFile(m_folder, source), dataFolderFile(m_folder, *name), false);
        if (!copied)
            msgbox::MsgBox(copied.error(), msgbox::vbExclamation, programTitle(), this);
        fillList();
        return;
    }
}

void frmFileOpen::cmdChange_Click()
{
    QString start = txtFolder->text();
    // The size test keeps a bare "/" whole, while "/data/" becomes "/data".
    if (start.size() > 1 && (start.endsWith(QLatin1Char('/')) || start.endsWith(QLatin1Char('\\'))))
        start.chop(1);
    const QString chosen = chooseDataFolder(this, QStringLiteral("データの場所（フォルダ）を選択してください"), start);
    if (chosen.isEmpty())
        return;
    // fillList takes the folder from the option, so it has to be set first.
    gtOptions.DataPath = dataFolderFile(chosen, QString());
    fillList();
}

void frmFileOpen::done(int result)
{
    saveDataFileListWidths(lvFile, QString::fromLatin1(kWidthValue));
    QDialog::done(result);
}

// Mouse events are only looked at and then go on to the tree. The Delete key is swallowed even
// while the button is disabled, so the tree never handles it. The position is relative to the
// viewport, which is what itemAt expects.
bool frmFileOpen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lvFile->viewport()
        && (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick)) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        m_releasedOverRow = lvFile->itemAt(mouse->position().toPoint()) != nullptr;
    } else if (watched == lvFile && event->type() == QEvent::KeyPress
               && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        if (cmdDel->isEnabled())
            cmdDel_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
