#pragma once

// The main window's data-file and style-file commands, the loading of the style that goes
// with the data, and the recent lists in the command bar.

#include <QString>

#include <functional>

class MDIMain;
class QDialog;

// Fills the shell's services with these commands and the navigation pane, and shows the
// recent lists in the main window's command bar.
void InstallFileCommands(MDIMain *mainWindow);

// The program's own modal dialogs run through here, so that tests can drive them.
using DialogRunner = std::function<int(QDialog &dialog)>;
void setDialogRunner(DialogRunner runner);
int runDialog(QDialog &dialog);

// Data files.
void NewDataFile();
void mnuFileOpen_Click(const QString &strDtFileName, const QString &strStFileName);
void mnuFileOverWrite_Click();
void SaveDataFileAs();
void OpenRecentFile(int n);
void PushRecentFile(const QString &path);
bool LoadRecentFiles();

// Style files.
bool &gbStyleFileOpen();
void OpenStyleFile();
void mnuStyleOverWrite_Click();
void mnuStyleSave_Click();
void OpenDefaultStyle();
void OpenRecentStyle(int n);
void PushRecentStyle(const QString &path);
bool LoadRecentStyles();
void LoadStyleForData(const QString &path);
QString FindStyleFile();
bool LoadDefaultStyleFile();

// Title, data file name and style file name in the main window's caption.
void SetMainCaption();
