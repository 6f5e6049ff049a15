#pragma once

// Program-wide flags of the shell and the windows around it. The data flags (gbDataChanged,
// gstrDataFilePath) live with the application records.

#include <QString>

struct ShellState final
{
    bool gbStyleChanged = false;   // the design has unsaved changes
    bool gbSpreadChanged = false;  // the special-input sheet has unsaved changes
    bool gbSpreadHasName = false;  // ... and has a file name
    bool gbSpreadShown = false;
    bool gbLockControls = false;   // designer items cannot be moved with the mouse
    bool gbPropertyShown = false;  // the designer's property window has been shown
    bool gbOldWindows = false;
    bool gbMenuPaneShown = false;  // an application is open
    QString gstrSpreadWorkFile;
};

ShellState &shellState();
