#pragma once

// The program's windows by role: the document table (which entry window shows document n),
// showing a document beside the navigation pane, closing the windows that do not belong to
// the current view, the save questions before data or a style is dropped, and centring.

#include <QString>

#include <windowhelpers.h>

#include <functional>

class QMdiArea;
class QWidget;
class MDIMain;

inline constexpr int kDocumentCount = 12;

// The titles of the documents 0 to 11 (resource strings 10 to 21).
QString DocumentTitle(int document);

// Document windows register a factory for their number; the shell loads the window on its
// first show and keeps it until it is closed.
using DocumentFactory = std::function<QWidget *()>;
void RegisterDocumentWindow(int document, DocumentFactory factory);
// Whether document n has a window in the program: the pane offers only those documents.
bool IsDocumentWindowRegistered(int document);

// Fills the table's references to the main window; called by the main window's load.
void InitDocumentTable(MDIMain *mainWindow);
// Forgets the windows and the main window.
void ClearDocumentTable();

// The loaded main window, or nullptr before its load and after its end.
MDIMain *MainWindow();
// What a window calls when it becomes active: enables the commands of its state (1, 2, 4, 8,
// 16, 32). Nothing when the main window is not loaded.
void SetCommandState(qint32 state);

// Whether the documents open beside the navigation pane ("ShowMenuSide"), else maximised.
bool DocumentsBesidePane();

// Shows document n: closes the other windows, places the pane or maximises, shows the window.
// False for a number outside 0 ... 11 and for a number that has no window.
bool ShowDocumentWindow(int document);
// The loaded window of document n, or nullptr.
QWidget *DocumentWindow(int document);

// Unloads every child window but the pane, the special-input sheet and designer windows.
void CloseOtherWindows();

// Question flags of CloseWindowsAndConfirmSave.
enum SaveQuestion : int { AskNothing = 0, AskData = 1, AskStyle = 2, AskBoth = 3 };

// Unloads the windows of the current view, then asks about unsaved data and an unsaved style.
// The caller reads gbDataChanged and gbStyleChanged afterwards: a flag still set means the
// user cancelled or the save did not succeed, and the caller stops.
void CloseWindowsAndConfirmSave(bool keepPane, int questions);

// The questions alone, without closing windows (what the function above asks).
void ConfirmSave(int questions);

// Whether the path is the program's own default style file, which is never overwritten.
bool IsProgramDefaultStyle(const QString &styleFile);

// Centres a top-level window: horizontally, and at one third of the free height.
using widgets::CenterForm;

// Shows the designer's property window once.
void ShowPropertyWindow();

// The first loaded window with this tag (letter case ignored), or nullptr.
QWidget *FindFormByTag(const QString &tag);
bool IsFormOpen(const QString &tag);
