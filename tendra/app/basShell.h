#pragma once

// Opening a file with its associated program, running a program and waiting for its end, and
// the messages of the shell's open call.

#include <QString>
#include <QStringList>

class QWidget;

// Result codes as the shell's open call gives them: above 32 success.
inline constexpr qint32 kShellOpenOk = 42;

// Opens the file with its associated program. 0 when the file does not exist or the call
// fails, else a code above 32; with showMessage a failure code is reported.
qint32 ShellOpen(const QString &filePath, QWidget *owner, const QString &parameters = QString(),
                 const QString &workingFolder = QString(), bool showMessage = true);

// Starts the program and waits for its end with the owner window disabled. False when the
// program does not exist or cannot be started.
bool RunAndWait(const QString &programPath, QWidget *owner, const QStringList &arguments = {});

// The message of a shell result code; empty for codes without one (successes included).
QString ShellErrorText(qint32 code);
void ShowShellError(qint32 code);

// The window itself when it is a live window, else nullptr (the desktop).
QWidget *ValidWindowOrDesktop(QWidget *window);
