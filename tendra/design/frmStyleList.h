#pragma once

// What the style open and save dialogs share: the file list with its three columns and
// stored widths, the folder change and the hooks through which tests stand in for the
// folder-browse and file-name windows.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QTreeWidget;
class QWidget;

namespace design {

struct StyleFileEntry;

struct StyleDialogHooks final
{
    // Returns the chosen folder, or an empty text when the user cancelled.
    std::function<QString(QWidget *owner, const QString &title, const QString &startFolder)> chooseFolder;
    // Returns the typed name, or nothing when the user cancelled.
    std::function<std::optional<QString>(QWidget *owner, const QString &name)> inputName;
};
// The hooks in use; empty members mean the standard windows.
StyleDialogHooks &styleDialogHooks();

QString chooseStyleFolder(QWidget *owner, const QString &title, const QString &startFolder);
std::optional<QString> inputStyleFileName(QWidget *owner, const QString &name);

// Column widths in twips, as stored in section "ColWidth" under `valueName`.
QList<int> readStyleColumnWidths(const QString &valueName);
void writeStyleColumnWidths(const QString &valueName, const QList<int> &twips);

void setupStyleList(QTreeWidget *list, const QString &widthValueName);
void saveStyleListWidths(QTreeWidget *list, const QString &widthValueName);
void fillStyleList(QTreeWidget *list, const QList<StyleFileEntry> &entries);
// Names the damaged style files of the folder that were not reported before in this run, in
// one message; nothing when there are none.
void reportDamagedStyleFiles(QWidget *owner, const QString &folder, const QStringList &damaged);
// The file name of the selected row, or an empty text.
QString selectedStyleFile(QTreeWidget *list);

QString programTitle();  // "Tendra"

} // namespace design
