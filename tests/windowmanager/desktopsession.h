#pragma once

// A desktop of the test program's own: an X display (Xvfb) with a window manager (openbox) on
// it, the clerk's keys and clicks given to it by xdotool, as the program meets them on a real
// desktop rather than offscreen.

#include <QString>
#include <QStringList>

#include <memory>

class QProcess;
class QTemporaryDir;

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
    // Why there is no desktop; empty when there is one.
    QString missing() const { return m_missing; }

private:
    bool startServer(const QString &server, const QStringList &displays);
    bool startWindowManager(const QString &manager);

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QProcess> m_server;
    std::unique_ptr<QProcess> m_manager;
    QString m_display;
    QString m_missing;
};

// Why the tests cannot run on a desktop of their own; empty when they can.
QString &missingDesktop();

// Runs xdotool with `arguments` on the display and waits for it.
void xdotool(const QStringList &arguments);

} // namespace desktop
