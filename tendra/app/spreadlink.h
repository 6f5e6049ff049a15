#pragma once

// Connects the prefecture special-input sheet to the shell: its window, its file commands
// (new, open, save, save as), the format dialog and the background colour command.

class frmSpread;

void InstallSpreadCommands();

// The open sheet window, if any.
frmSpread *SpreadWindow();
