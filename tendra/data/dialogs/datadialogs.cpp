/*
 * Supplies the parts that the data-file dialogs share: the windows that ask for a folder, a name
 * or a path, and the file lists. Each asking function tries its hook first and opens the Qt window
 * only when that hook is empty. The main list takes its column widths from the registry in twips,
 * shows them in pixels and keeps the values it read on the widget itself, so setupDataFileList has
 * to run before saveDataFileListWidths for unchanged widths to survive exactly. The legacy list
 * has fixed widths and stores nothing.
 */
#include "datadialogs.h"

#include "datafilelist.h"

#include <MdlRegistory.h>
#include <mdlRegControl.h>
#include <apptitle.h>
#include <datafileversion.h>
#include <usualcontent.h>

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>

namespace {

// A twip is 1/1440 inch, so at 96 pixels to the inch one pixel is 1440 / 96 = 15 twips.
constexpr int kTwipsPerPixel = 15;
// The default widths, the header labels and the texts from dataFileRowTexts must all have this
// many entries, in the same order.
constexpr int kColumnCount = 7;

} // namespace

DataDialogHooks &dataDialogHooks()
{
    // One set for the whole program: a hook that is assigned stays in use until it is emptied
    // again.
    static DataDialogHooks hooks;
    return hooks;
}

QString chooseDataFolder(QWidget *owner, const QString &title, const QString &startFolder)
{
    if (dataDialogHooks().chooseFolder)
        return dataDialogHooks().chooseFolder(owner, title, startFolder);
    return QFileDialog::getExistingDirectory(owner, title, startFolder);
}

std::optional<QString> inputDataName(QWidget *owner, const QString &caption, const QString &prompt,
                                     const QString &proposal)
{
    if (dataDialogHooks().inputName)
        return dataDialogHooks().inputName(owner, caption, prompt, proposal);
    // Closing the name window by its close box answers like Cancel.
    bool accepted = false;
    const QString typed = QInputDialog::getText(owner, caption, prompt, QLineEdit::Normal, proposal, &accepted);
    // Cancel gives no value, while OK on an empty field gives an empty text; callers can tell the
    // two apart and complain only about the second.
    if (!accepted)
        return std::nullopt;
    return typed;
}

QString chooseSaveFileName(QWidget *owner, const QString &title, const QString &proposal, const QString &filter)
{
    if (dataDialogHooks().saveFileName)
        return dataDialogHooks().saveFileName(owner, title, proposal, filter);
    // Qt's save dialog asks by itself before an existing file is chosen; a hook has to answer for
    // that on its own.
    return QFileDialog::getSaveFileName(owner, title, proposal, filter);
}

QString chooseOpenFileName(QWidget *owner, const QString &title, const QString &start, const QString &filter)
{
    if (dataDialogHooks().openFileName)
        return dataDialogHooks().openFileName(owner, title, start, filter);
    return QFileDialog::getOpenFileName(owner, title, start, filter);
}

QList<int> readDataColumnWidths(const QString &valueName)
{
    const QList<int> defaults{2000, 1500, 1900, 2500, 1100, 800, 1500};
    const QStringList parts = ReadRegString(gstrTitle, QStringLiteral("ColWidth"), valueName).split(QLatin1Char(','));
    // A missing value splits into a single empty part, so it ends here as well.
    if (parts.size() != kColumnCount)
        return defaults;
    QList<int> widths;
    for (const QString &part : parts) {
        bool ok = false;
        const int width = part.trimmed().toInt(&ok);
        // One bad width discards the whole set, so stored and default widths are never mixed. Zero
        // is accepted.
        if (!ok || width < 0)
            return defaults;
        widths.append(width);
    }
    return widths;
}

void writeDataColumnWidths(const QString &valueName, const QList<int> &twips)
{
    QStringList parts;
    for (const int width : twips)
        parts.append(QString::number(width));
    WriteRegString(gstrTitle, QStringLiteral("ColWidth"), valueName, parts.join(QLatin1Char(',')));
}

namespace {

// A file named after the firm it holds (比治山建設株式会社.tns), the firm's name and its reading.
const QString kUsualDataFileName = widgets::fullWidthCharacters(9) + QStringLiteral(".tns");
const QString kUsualFirmName = widgets::fullWidthCharacters(10);

void stateFileListColumns(QTreeWidget *list, const QStringList &contents)
{
    for (int column = 0; column < contents.size(); ++column)
        widgets::setUsualColumnContent(list, column, contents.at(column));
}

} // namespace

void setupDataFileList(QTreeWidget *list, const QString &widthValueName)
{
    list->setColumnCount(kColumnCount);
    list->setHeaderLabels({QStringLiteral("ファイル名"), QStringLiteral("ファイル種類"), QStringLiteral("ファイル更新日"),
                           QStringLiteral("会社名"), QStringLiteral("フリガナ"), QStringLiteral("決算期"),
                           QStringLiteral("決算期日")});
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSortingEnabled(false);
    // With sorting switched off, a click on a header only sends Qt's signal; the order of the rows
    // is left to the code that listens. Without clickable sections there would be no such signal.
    list->header()->setSectionsClickable(true);
    // A stretched last column would report the width of the leftover space, and
    // saveDataFileListWidths would then store that as if the user had chosen it.
    list->header()->setStretchLastSection(false);
    const QList<int> widths = readDataColumnWidths(widthValueName);
    for (int column = 0; column < kColumnCount; ++column)
        list->setColumnWidth(column, widths[column] / kTwipsPerPixel);
    // Kept so that a width the user did not touch is stored back exactly as it was read.
    list->setProperty("dataColumnTwips", QVariant::fromValue(widths));
    QStringList kinds;
    for (int kind = 1; kind <= 10; ++kind)
        kinds << dataFileKindLabel(kind);
    // Measured as drawn in this list, since the label with the most characters need not be the
    // widest. The list of labels holds ten entries, so the iterator can be dereferenced.
    const QString widestKind = *std::max_element(kinds.cbegin(), kinds.cend(), [list](const QString &a, const QString &b) {
        return widgets::textWidth(list, a) < widgets::textWidth(list, b);
    });
    stateFileListColumns(list, {kUsualDataFileName, widestKind, QStringLiteral("2024/12/31 23:59"), kUsualFirmName,
                                kUsualFirmName, QStringLiteral("第100期"), QStringLiteral("2024/12/31")});
}

void saveDataFileListWidths(QTreeWidget *list, const QString &widthValueName)
{
    const QList<int> loaded = list->property("dataColumnTwips").value<QList<int>>();
    QList<int> twips;
    for (int column = 0; column < kColumnCount; ++column) {
        const int pixels = list->columnWidth(column);
        // Twips are cut down to whole pixels on loading, so converting back would lose the rest.
        // Example: 1510 shows as 100 pixels and is stored again as 1510, not 1500; dragged to 120
        // pixels it becomes 1800. A list that was never set up has no loaded widths and converts
        // every column.
        const bool untouched = loaded.size() == kColumnCount && loaded[column] / kTwipsPerPixel == pixels;
        twips.append(untouched ? loaded[column] : pixels * kTwipsPerPixel);
    }
    writeDataColumnWidths(widthValueName, twips);
}

void fillDataFileList(QTreeWidget *list, const QList<DataFileEntry> &entries)
{
    list->clear();
    const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    for (const DataFileEntry &entry : entries) {
        // Constructed with the list as parent, the row is appended to it and owned by it, and
        // clear() deletes it.
        auto *row = new QTreeWidgetItem(list, dataFileRowTexts(entry));
        row->setIcon(0, icon);
        // The kind travels with the row, as its column shows only a label that several kinds
        // share.
        row->setData(0, Qt::UserRole, entry.kind);
    }
}

QString selectedDataFile(QTreeWidget *list)
{
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    // Gives the bare file name from the first column; the caller has to add the folder.
    return selected.isEmpty() ? QString() : selected.first()->text(0);
}

void setupLegacyFileList(QTreeWidget *list)
{
    list->setColumnCount(5);
    list->setHeaderLabels({QStringLiteral("ファイル名"), QStringLiteral("更新日"), QStringLiteral("会社名"),
                           QStringLiteral("フリガナ"), QStringLiteral("申請日")});
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->header()->setSectionsClickable(true);
    // In twips as well: 1350 becomes 90 pixels and 900 becomes 60.
    const int widths[] = {1350, 1260, 1530, 900, 1260};
    for (int column = 0; column < 5; ++column)
        list->setColumnWidth(column, widths[column] / kTwipsPerPixel);
    stateFileListColumns(list, {kUsualDataFileName, QStringLiteral("2024/12/31"), kUsualFirmName, kUsualFirmName,
                                QStringLiteral("2024/12/31")});
}

void fillLegacyFileList(QTreeWidget *list, const QList<LegacyFileEntry> &entries)
{
    list->clear();
    const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    for (const LegacyFileEntry &entry : entries) {
        // The texts follow the order of the labels in setupLegacyFileList.
        auto *row = new QTreeWidgetItem(list, {entry.fileName, entry.modified.toString(QStringLiteral("yyyy/MM/dd")),
                                               entry.companyName, entry.companyKana, entry.applicationDate});
        row->setIcon(0, icon);
        // Stored as a plain int, so code that reads it back must cast it to LegacyGeneration.
        row->setData(0, Qt::UserRole, int(entry.generation));
    }
}
