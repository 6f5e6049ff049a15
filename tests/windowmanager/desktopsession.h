#pragma once

// A desktop of the test program's own: an X display (Xvfb) with a window manager (openbox) on
// it, the clerk's keys and clicks given to it by xdotool, as the program meets them on a real
// desktop rather than offscreen.
//
// Only a missing program skips the tests. A desktop that is slow to come up (a loaded machine)
// is waited for as long as the test's own time limit allows, and one that does not come up in
// that time fails the test, saying why: a loaded run never passes a test it did not check.

#include <QString>
#include <QStringList>

#include <memory>

class QProcess;
class QTemporaryDir;
class QWidget;

namespace desktop {

class Session final
{
public:
    // Starts the display and the window manager: on a display of TENDRA_TEST_DISPLAYS (a range
    // such as "150-159", where others share the machine), else on the first free one.
    Session();
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    // The display (":150"), empty when the desktop could not be started.
    QString display() const { return m_display; }
    // Which of the desktop's programs are not installed; empty when all are.
    QString missing() const { return m_missing; }
    // Why the desktop did not start though its programs are there; empty when it did.
    QString failure() const { return m_failure; }

private:
    bool startServer(const QString &server, const QStringList &displays);
    bool startWindowManager(const QString &manager);

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QProcess> m_server;
    std::unique_ptr<QProcess> m_manager;
    QString m_display;
    QString m_missing;
    QString m_failure;
};

// What the session of this test program found (Session::missing and Session::failure), for the
// tests to skip or fail on; both empty when there is a desktop.
QString &missingDesktop();
QString &desktopFailure();

// How long, in milliseconds, a wait on the desktop may still take: up to the test's time limit
// (counted as the test runner counts it, from the program's start), less the time to say what was
// waited for in vain.
int patience();

// In a test's set-up: skips the test, naming what is missing, where a program of the desktop is
// not installed, and fails it, saying why, where the desktop did not start. The set-up goes on
// only where neither happened (neither IsSkipped() nor HasFatalFailure()).
void requireDesktop();

// The window manager slowed as on a loaded machine while this lives: each time the clerk acts it
// is held for the time given, so that what it does as windows open and close (focusing, raising,
// passing on clicks) comes late and in one burst, after the program has gone on.
class SlowWindowManager final
{
public:
    explicit SlowWindowManager(int milliseconds);
    ~SlowWindowManager();
    SlowWindowManager(const SlowWindowManager &) = delete;
    SlowWindowManager &operator=(const SlowWindowManager &) = delete;
};

// Holds the window manager a while where it is slowed (the clerk calls it as it acts).
void holdWindowManager();

// Runs xdotool with `arguments` on the display and waits for it.
void xdotool(const QStringList &arguments);

// The presses of the mouse the clerk gave (a click one, a double-click two), and whether each has
// reached the program. The window manager sees a press first (it focuses and raises the window
// clicked) and lets it go on when it is ready, while keys go straight to the program: on a loaded
// machine keys typed after a click may arrive before it.
void pressesGiven(int presses);
bool pressesArrived();

// Whether the desktop's own input focus, where the keys typed go, is on the window the toolkit
// says has them (QApplication::activeWindow); true where the toolkit says none has them. The
// toolkit hears of a change of the desktop's focus only as it reads the desktop's events: on a
// loaded machine a key may be typed while the two differ, and is lost.
bool keysWhereTheToolkitSaysThem();

// Whether the desktop's own input focus is on `window` (its top-level window), whatever the
// toolkit has heard of it yet.
bool desktopFocusIsOn(const QWidget *window);

// The desktop's input focus and the toolkit's active window, for a test that says where the keys
// were.
QString whereTheKeysAre();

} // namespace desktop
