#pragma once

// Help pages, the demonstration, the options command, window arrangement and the small tips
// and messages that several commands share.

#include <QString>
#include <QUrl>

#include <functional>

class QMdiArea;
class QWidget;

// The help is a folder of HTML pages shipped with the program ("help" below the resources):
// "mokuji.htm" is the table of contents, "<context number>.htm" a topic.
QString HelpFolder();
// The page for a context number (0 or below: the table of contents); empty when missing.
QString HelpPagePath(qint32 contextId);

// Opens the table of contents in the user's browser; says so when it is missing or cannot be
// shown.
void ShowHelpToc();
// Opens a topic by context number (0 or below: the table of contents); says so when missing.
void ShowHelpTopic(qint32 contextId);
// The help command of the main window.
void ShowHelpContents();

// How pages are opened; tests replace it. Returns whether the page was handed on.
using UrlOpener = std::function<bool(const QUrl &)>;
void setUrlOpener(UrlOpener opener);

// Runs the demonstration below the program folder, or says it is not installed.
void PlayDemoMovie();

// The options dialog, then the active document window re-captions its user-named columns.
void ShowOptions(QWidget *mainWindow);

// 0 tiled side by side, 1 tiled one above the other, 2 cascaded, 3 icons arranged. The windows
// are arranged in the room beside the navigation pane, which stays where it stands, each with
// its whole frame in that room (panelayout::arrangeWindows).
void ArrangeWindows(QMdiArea *area, int mode);

// The tip before the quick-table tool; its check box keeps it coming (EasySprflg).
void ShowQuickTableTip(QWidget *owner);
// The tip after a style was loaded, unless switched off ("TipsStyleFile") or the sub-system
// keeps the default style.
void ShowStyleTip(QWidget *owner);
// The save-completed message, unless switched off (SaveMessage).
void ShowSaveMessage(QWidget *owner, const QString &message);
