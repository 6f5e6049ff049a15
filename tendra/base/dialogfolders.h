#pragma once

// Where the program's file and folder dialogs start. The program's own folder and what it ships
// are read-only places of the program, never where a user's files belong: a dialog starts in
// the folder it was last used in, or the folder the user chose in the options, or the user's
// documents folder.

#include <QString>

// Whether the path lies in the program's folder or in its shipped resources (or is one of them).
bool IsProgramFolderPath(const QString &path);

// The user's documents folder with a trailing separator.
QString UserDocumentsFolder();

// The folder of `proposed` (a folder, or a file whose folder exists) when that is a user's
// folder; otherwise the user's documents folder.
QString UserStartFolder(const QString &proposed);

// For a dialog that keeps its own place (named by `dialog`): the folder it was last used in
// (kept in the settings), else UserStartFolder(fallback).
QString DialogStartFolder(const QString &dialog, const QString &fallback = QString());
// Keeps the folder of a path the dialog returned; nothing for an empty path.
void RememberDialogFolder(const QString &dialog, const QString &chosenPath);
