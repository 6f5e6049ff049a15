#pragma once

// Connects the document windows to the shell: their slots in the document table, and what
// they reach of the main window (help line, edit commands, command state, the navigation
// pane, the grid popup, large fonts).

void InstallDocumentWindows();
