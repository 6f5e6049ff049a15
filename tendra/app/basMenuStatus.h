#pragma once

// The command-state rule: every command carries a state mask, the active window's kind sets one
// state bit, and a tool is enabled exactly when its mask shares a bit with the state.

#include <QString>

class CommandBar;

// Gives every tool its mask from the command table; tools missing from the bar are skipped.
// Removes the help contents command "IDM_MNUHELPTOPIC", which is not offered.
void InitCommandStates(CommandBar &bar);

// Enables the tools for a state; closes the move toolbar for the states 1, 2 and 32. A tool
// whose mask allows it stays disabled while nothing in this run can carry it out
// (IsCommandAvailable: its service or window is not registered, its recent entry is blank).
void ApplyCommandState(CommandBar &bar, qint32 state);
// Applies the last state again, after a service, a recent entry or a window came or went.
void RefreshCommandState(CommandBar &bar);

// The edit commands of a grid window; paste also needs text on the clipboard.
void EnableEditCommands(CommandBar &bar, bool enabled);

// Marks the window-list entry of a caption, or creates it at the end of the window menu.
void AddWindowListEntry(CommandBar &bar, const QString &caption);
// Takes a window's entry out of the window menu when the window closes.
void RemoveWindowListEntry(CommandBar &bar, const QString &caption);

// Whether the bar holds a tool of that id.
bool ToolExists(const CommandBar *bar, const QString &id);
// Whether a 1-based tool number lies within the bar's tools.
bool ToolExists(const CommandBar *bar, int number);
