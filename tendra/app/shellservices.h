#pragma once

// The commands of the main window that other parts of the program carry out: data and style
// files, printing, the special-input sheet, the navigation pane, the entry dialogs. Each part
// fills in its entries when it is built; an empty entry makes its command do nothing.

#include <QString>

#include <functional>
#include <optional>

class QWidget;

struct ShellServices final
{
    // Data files and recent files.
    std::function<void()> NewDataFile;
    std::function<void(const QString &dataFile, const QString &styleFile)> mnuFileOpen_Click;
    std::function<void()> mnuFileOverWrite_Click;  // clears gbDataChanged on success
    std::function<void()> SaveDataFileAs;
    std::function<void(int)> OpenRecentFile;
    std::function<void()> LoadRecentFiles;
    std::function<void()> LoadRecentStyles;
    std::function<void(bool)> mnuFileLoadTdt_Click;
    std::function<void()> mnuFilePrint_Click;
    std::function<void()> mnuFilePreview_Click;
    std::function<void()> ExportRosterCsv;
    std::function<void(int mode)> showCopyOldDataFile;  // frmCopyOldDataFile, 0 = start-up mode

    // Style files; both clear gbStyleChanged on success.
    std::function<void()> OpenStyleFile;
    std::function<void()> mnuStyleOverWrite_Click;
    std::function<void()> mnuStyleSave_Click;
    std::function<void()> OpenDefaultStyle;
    std::function<void(int)> OpenRecentStyle;

    // Views, sheets and the special-input sheet.
    std::function<void()> RenameSheet;
    std::function<void()> ViewDataWindow;
    std::function<void()> ViewDesignWindow;
    std::function<void()> mnuViewSpread_Click;
    std::function<void()> mnuInsertSheet_Click;
    std::function<void()> InsertBackPicture;
    std::function<void()> ChooseSpreadColor;
    std::function<void()> ShowPictureProperty;
    std::function<void()> NewSpreadFile;
    std::function<void()> OpenSpreadFile;
    std::function<void()> SaveSpreadFile;    // clears gbSpreadChanged on success
    std::function<void()> SaveSpreadFileAs;  // the same
    std::function<void()> ShowSpreadFormat;
    std::function<void()> InitSpreadData;
    std::function<void()> unloadSpreadWindow;

    // Start-up: the indicator limits and the score tables of the review calculation.
    std::function<void()> loadScoreTables;

    // Position titles (syoku.mst).
    std::function<bool()> LoadSyokuMaster;
    std::function<void()> SetDefaultSyokuMaster;
    std::function<void()> SaveSyokuMaster;

    // Modal windows of other parts, owned by the main window.
    std::function<void(QWidget *owner)> showKihon;      // frmKihon
    std::function<void(QWidget *owner)> showTeiList;    // frmTeiList
    std::function<void(QWidget *owner)> showYakushoku;  // frmYakushoku
    std::function<void(QWidget *owner)> showMinisterNames;  // the officeholder names table
    std::function<void(QWidget *owner)> showOptions;    // frmOption

    // The navigation pane: closing it asks the save questions (true when it closed).
    std::function<bool()> isMenuPaneLoaded;
    std::function<bool()> closeMenuPane;
    std::function<void(int height)> resizeMenuPane;
    std::function<void(int height)> placeMenuPaneLeft;
    // Where the documents' room right of the pane begins while the pane stands beside them
    // (shown, neither minimised nor maximised); none otherwise.
    std::function<std::optional<int>()> menuPaneRoomLeft;
};

ShellServices &shellServices();

// Runs a service when it is there.
template<typename F, typename... Args>
void runService(const F &service, Args &&...args)
{
    if (service)
        service(std::forward<Args>(args)...);
}
