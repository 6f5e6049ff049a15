#pragma once

// Connects the sheet designer to the shell: the designer's host (command bar, window list,
// status bar, flags, the multiple-document area), the main window's designer link, and the
// design command of the menu and the navigation pane.

void InstallDesigner();
