#pragma once

// The program's start: one instance only, the data file named on the command line, settings,
// score tables, the first run of this version, the update check, the splash window, the screen
// check and the main window.

#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

class QApplication;
class QLockFile;

// The command line as one text, the way the system hands it over: arguments with blanks are
// put in double quotes.
QString BuildCommandLine(const QStringList &arguments);

// The data file path of a command line: a quoted path is taken up to its closing quote, an
// unquoted one up to the first " /" (the start of a switch); blanks and one pair of enclosing
// quotes are removed.
QString ParseCommandLine(const QString &commandLine);

// The data file of a command line; a file that does not exist is reported and gives the empty
// path, so that start-up goes on to the open dialog.
QString CommandLineDataFile(const QString &commandLine);

// Refuses a second instance: a lock in the user's runtime folder, held for the whole run. A
// lock left by a program that ended without cleaning up is taken over.
class SingleInstance final
{
public:
    explicit SingleInstance(const QString &lockPath = defaultLockPath());
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    bool isFirst() const { return m_first; }
    static QString defaultLockPath();

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_first = false;
};

QString SecondInstanceMessage();

// Below 1024 x 768 pixels the windows do not fit.
bool IsScreenBelowRecommended(const QSize &pixels);
QString SmallScreenMessage();

// On the first run of this version the default style becomes the shipped "統一様式.stn".
void ApplyFirstRun();

struct StartupOptions final
{
    int splashMilliseconds = 2000;
};

// The whole start and the main loop; returns the program's exit code.
int Main(QApplication &app, const StartupOptions &options = {});

// Closes the splash window when one is shown.
void UnloadSplash();
