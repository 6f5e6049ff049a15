#pragma once

// What the data-file dialogs share: the seven-column file list with its stored widths, and
// the hooks through which tests stand in for the windows outside the dialogs (folder browser,
// name dialog, the system's save dialog).

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QTreeWidget;
class QWidget;
struct DataFileEntry;

struct DataDialogHooks final
{
    // The chosen folder, or an empty text when the user cancelled.
    std::function<QString(QWidget *owner, const QString &title, const QString &startFolder)> chooseFolder;
    // The typed name, or nothing when the user cancelled or closed the window.
    std::function<std::optional<QString>(QWidget *owner, const QString &caption, const QString &prompt,
                                         const QString &proposal)>
        inputName;
    // The system's save dialog: the chosen path, or an empty text on Cancel.
    std::function<QString(QWidget *owner, const QString &title, const QString &proposal, const QString &filter)>
        saveFileName;
    // The system's open dialog: the chosen path, or an empty text on Cancel.
    std::function<QString(QWidget *owner, const QString &title, const QString &start, const QString &filter)>
        openFileName;
};
// The hooks in use; empty members mean the standard windows.
DataDialogHooks &dataDialogHooks();

QString chooseDataFolder(QWidget *owner, const QString &title, const QString &startFolder);
std::optional<QString> inputDataName(QWidget *owner, const QString &caption, const QString &prompt,
                                     const QString &proposal);
QString chooseSaveFileName(QWidget *owner, const QString &title, const QString &proposal, const QString &filter);
QString chooseOpenFileName(QWidget *owner, const QString &title, const QString &start, const QString &filter);

// Column widths in twips, as stored in section "ColWidth" under `valueName`; the defaults
// when the value is missing or not seven widths.
QList<int> readDataColumnWidths(const QString &valueName);
void writeDataColumnWidths(const QString &valueName, const QList<int> &twips);

// The list of the open and save dialogs: columns, widths from the registry, click-to-sort.
void setupDataFileList(QTreeWidget *list, const QString &widthValueName);
void saveDataFileListWidths(QTreeWidget *list, const QString &widthValueName);
void fillDataFileList(QTreeWidget *list, const QList<DataFileEntry> &entries);
QString selectedDataFile(QTreeWidget *list);

// The five-column list of the legacy start and save dialogs (file name, date, company,
// reading, application date), newest generation icons aside.
struct LegacyFileEntry;
void setupLegacyFileList(QTreeWidget *list);
void fillLegacyFileList(QTreeWidget *list, const QList<LegacyFileEntry> &entries);
