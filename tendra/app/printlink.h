#pragma once

// Connects printing to the shell: the print and preview commands of the command bar and the
// navigation pane, and the submission list the receiver choice opens.

class MDIMain;

void InstallPrintCommands(MDIMain *mainWindow);
