/*
 * Supplies the file list, the stored column widths and the two input windows that the style open
 * and save dialogs have in common. A dialog calls setupStyleList once, fillStyleList whenever the
 * folder is read, and saveStyleListWidths as it closes. The widths read at setup travel with the
 * list in a dynamic property, so saving can tell a dragged column from one that was merely rounded
 * to pixels. Folder and name prompts go through the hooks first and fall back to the Qt windows.
 */
#include "frmStyleList.h"

#include "stylefolder.h"

#include <apptitle.h>
#include <mdlRegControl.h>
#include <msgbox.h>
#include <stylefile.h>
#include <usualcontent.h>

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QStyle>
#include <QTreeWidget>

namespace design {

namespace {

// Twips at the 96 dots per inch the widths were measured in.
constexpr int kTwipsPerPixel = 15;

} // namespace

StyleDialogHooks &styleDialogHooks()
{
    static StyleDialogHooks hooks;
    return hooks;
}

QString programTitle()
{
    return gstrTitle;
}

QString chooseStyleFolder(QWidget *owner, const QString &title, const QString &startFolder)
{
    if (styleDialogHooks().chooseFolder)
        return styleDialogHooks().chooseFolder(owner, title, startFolder);
    // Qt returns a null string on cancel, so an isEmpty test covers the hook and the real window
    // alike.
    return QFileDialog::getExistingDirectory(owner, title, startFolder);
}

std::optional<QString> inputStyleFileName(QWidget *owner, const QString &name)
{
    if (styleDialogHooks().inputName)
        return styleDialogHooks().inputName(owner, name);
    bool accepted = false;
    const QString typed = QInputDialog::getText(owner, QStringLiteral("ファイル名入力"),
                                                QStringLiteral("ファイル名を入力して下さい"), QLineEdit::Normal,
                                                name, &accepted);
    // The flag, not the text, decides: a name accepted while empty still comes back as a value,
    // distinct from a cancel.
    if (!accepted)
        return std::nullopt;
    return typed;
}

// Returns exactly three widths, or the defaults as a whole. "3000,2500" has too few parts and
// "3000,,1900" has a part that is no number, so both give 3000, 2500, 1900; one good part is never
// mixed with defaults. A width of 0 is accepted.
QList<int> readStyleColumnWidths(const QString &valueName)
{
    const QList<int> defaults{3000, 2500, 1900};
    const QStringList parts = ReadRegString(gstrTitle, QStringLiteral("ColWidth"), valueName).split(QLatin1Char(','));
    if (parts.size() != 3)
        return defaults;
    QList<int> widths;
    for (const QString &part : parts) {
        bool ok = false;
        const int width = part.trimmed().toInt(&ok);
        if (!ok || width < 0)
            return defaults;
        widths.append(width);
    }
    return widths;
}

void writeStyleColumnWidths(const QString &valueName, const QList<int> &twips)
{
    QStringList parts;
    for (const int width : twips)
        parts.append(QString::number(width));
    WriteRegString(gstrTitle, QStringLiteral("ColWidth"), valueName, parts.join(QLatin1Char(',')));
}

void setupStyleList(QTreeWidget *list, const QString &widthValueName)
{
    list->setColumnCount(3);
    list->setHeaderLabels({QStringLiteral("ファイル名"), QStringLiteral("ファイル種類"), QStringLiteral("ファイル更新日")});
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSortingEnabled(false);
    // Has to come after setSortingEnabled(false), which also makes the sections unclickable;
    // without this the header sends no sectionClicked and the dialogs' own sorting stops working.
    list->header()->setSectionsClickable(true);
    // A stretched last column would take its width from the window, and that width would then be
    // stored as the user's.
    list->header()->setStretchLastSection(false);
    const QList<int> widths = readStyleColumnWidths(widthValueName);
    for (int column = 0; column < 3; ++column)
        list->setColumnWidth(column, widths[column] / kTwipsPerPixel);
    // Kept so that a width the user did not touch is stored back exactly as it was read.
    list->setProperty("styleColumnTwips", QVariant::fromValue(widths));
    // A style named for its use (統一様式福岡県用.stn), its kind, the time it was saved.
    widgets::setUsualColumnContent(list, 0, widgets::fullWidthCharacters(8) + QStringLiteral(".stn"));
    widgets::setUsualColumnContent(list, 1, styleKindText(Style40));
    widgets::setUsualColumnContent(list, 2, QStringLiteral("2024/12/31 23:59"));
}

void saveStyleListWidths(QTreeWidget *list, const QString &widthValueName)
{
    // Pixels are coarser than twips: 1900 is shown as 1900 / 15 = 126 pixels, which would be
    // stored as 1890. A column still at 126 therefore keeps its 1900, while one dragged to 130 is
    // stored as 1950. The size test covers a list that carries no such property.
    const QList<int> loaded = list->property("styleColumnTwips").value<QList<int>>();
    QList<int> twips;
    for (int column = 0; column < 3; ++column) {
        const int pixels = list->columnWidth(column);
        const bool untouched = loaded.size() == 3 && loaded[column] / kTwipsPerPixel == pixels;
        twips.append(untouched ? loaded[column] : pixels * kTwipsPerPixel);
    }
    writeStyleColumnWidths(widthValueName, twips);
}

void fillStyleList(QTreeWidget *list, const QList<StyleFileEntry> &entries)
{
    list->clear();
    const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    for (const StyleFileEntry &entry : entries) {
        // Passing the list as parent appends the row and gives the list ownership, so the next
        // clear() deletes it.
        auto *row = new QTreeWidgetItem(list, {entry.fileName, styleKindText(entry.readerCode), styleDateText(entry.modified)});
        row->setIcon(0, icon);
    }
}

void reportDamagedStyleFiles(QWidget *owner, const QString &folder, const QStringList &damaged)
{
    // Both dialogs call this on each refill, so names already reported have to be dropped first or
    // the message would return every time.
    const QStringList fresh = unreportedDamagedStyles(folder, damaged);
    if (!fresh.isEmpty())
        msgbox::MsgBox(damagedStyleFilesMessage(fresh), msgbox::vbExclamation, gstrTitle, owner);
}

QString selectedStyleFile(QTreeWidget *list)
{
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text(0);
}

} // namespace design
