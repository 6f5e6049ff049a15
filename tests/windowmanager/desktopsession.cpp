#include "desktopsession.h"

#include <testtime.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>

#include <sys/prctl.h>

#include <xcb/xcb.h>

namespace desktop {

namespace {

// What a wait leaves of the test's time limit: enough to say what was waited for and to end.
constexpr std::chrono::seconds kToSayWhy{60};

// The end of what the waits of the test that runs may take. The test runner runs one test in a
// program and counts its time limit from the program's start, the desktop's start included: the
// first test's waits end a time limit after that (the session is made first thing, and the first
// call sets it). A program that runs several tests gives each later one a time limit of its own
// from its start.
QDeadlineTimer &waitsEnd()
{
    static QDeadlineTimer end(testsupport::kTestTimeLimit - kToSayWhy);
    return end;
}

class EachTestsTime final : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &) override
    {
        if (m_started)
            waitsEnd() = QDeadlineTimer(testsupport::kTestTimeLimit - kToSayWhy);
        m_started = true;
    }
    bool m_started = false;
};

// The last line a program wrote, where it says why it ended.
QString lastLine(const QByteArray &output)
{
    const QList<QByteArray> lines = output.trimmed().split('\n');
    return QString::fromLocal8Bit(lines.isEmpty() ? QByteArray() : lines.last().trimmed());
}

// How a program ended or why it did not start, with its last words.
QString howItEnded(QProcess &process, const QByteArray &said)
{
    QString how;
    if (process.error() == QProcess::FailedToStart)
        how = QStringLiteral("could not be started (%1)").arg(process.errorString());
    else if (process.exitStatus() == QProcess::CrashExit)
        how = QStringLiteral("ended by a signal");
    else
        how = QStringLiteral("ended with exit code %1").arg(process.exitCode());
    const QString last = lastLine(said);
    return last.isEmpty() ? how : how + QStringLiteral(": \"") + last + QLatin1Char('"');
}

// The display numbers of a range such as "150-159"; none for a text that is none.
QStringList displaysOf(const QString &range)
{
    const QStringList ends = range.split(QLatin1Char('-'));
    bool firstOk = false, lastOk = false;
    const int first = ends.value(0).toInt(&firstOk);
    const int last = ends.value(ends.size() - 1).toInt(&lastOk);
    QStringList displays;
    for (int number = first; firstOk && lastOk && number <= last; ++number)
        displays.append(QString::number(number));
    return displays;
}

void stop(QProcess *process)
{
    if (!process || process->state() == QProcess::NotRunning)
        return;
    process->terminate();
    if (!process->waitForFinished(5000)) {
        process->kill();
        process->waitForFinished(5000);
    }
}

// The desktop's programs end with the test, also when it ends by a signal or a sanitizer's
// report: none is left running, and none holds the test's output open for its runner to wait on.
void endsWithTheTest(QProcess &process)
{
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

// The window manager's process, and how long the clerk's acts hold it.
qint64 &windowManager()
{
    static qint64 pid = 0;
    return pid;
}

int &windowManagerHold()
{
    static int milliseconds = 0;
    return milliseconds;
}

void letWindowManagerGo()
{
    if (windowManager() > 0)
        ::kill(pid_t(windowManager()), SIGCONT);
}

} // namespace

SlowWindowManager::SlowWindowManager(int milliseconds)
{
    windowManagerHold() = milliseconds;
}

SlowWindowManager::~SlowWindowManager()
{
    windowManagerHold() = 0;
    letWindowManagerGo();
}

void holdWindowManager()
{
    if (windowManagerHold() <= 0 || windowManager() <= 0)
        return;
    ::kill(pid_t(windowManager()), SIGSTOP);
    QTimer::singleShot(windowManagerHold(), [] { letWindowManagerGo(); });
}

QString &missingDesktop()
{
    static QString missing;
    return missing;
}

QString &desktopFailure()
{
    static QString failure;
    return failure;
}

int patience()
{
    return int(std::max<qint64>(0, waitsEnd().remainingTime()));
}

void requireDesktop()
{
    if (!missingDesktop().isEmpty())
        GTEST_SKIP() << missingDesktop().toStdString();
    if (!desktopFailure().isEmpty())
        FAIL() << "the tests' own desktop did not start: " << desktopFailure().toStdString();
}

Session::Session()
{
    (void)waitsEnd();
    ::testing::UnitTest::GetInstance()->listeners().Append(new EachTestsTime);
    QStringList missing;
    const auto find = [&missing](const char *program, const char *package) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(program));
        if (found.isEmpty())
            missing << (qstrcmp(program, package) == 0 ? QString::fromLatin1(program)
                                                       : QStringLiteral("%1 (package %2)").arg(QString::fromLatin1(program), QString::fromLatin1(package)));
        return found;
    };
    const QString server = find("Xvfb", "xvfb");
    const QString manager = find("openbox", "openbox");
    find("xdotool", "xdotool");
    if (!missing.isEmpty()) {
        m_missing = QStringLiteral("a desktop of the tests' own needs Xvfb, openbox and xdotool, and %1 %2 not installed "
                                   "(scripts/setup installs them)")
                        .arg(missing.join(QStringLiteral(", ")), missing.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"));
        return;
    }
    m_folder = std::make_unique<QTemporaryDir>();
    if (startServer(server, displaysOf(qEnvironmentVariable("TENDRA_TEST_DISPLAYS"))))
        startWindowManager(manager);
}

Session::~Session()
{
    letWindowManagerGo();
    stop(m_manager.get());
    stop(m_server.get());
}

bool Session::startServer(const QString &server, const QStringList &displays)
{
    // Xvfb says the display it took on its output once it takes clients; without a display
    // named it takes the first one free. A display of the range that is taken ends it at once,
    // and the next one is tried.
    const QStringList tries = displays.isEmpty() ? QStringList{QString()} : displays;
    QString ended;
    for (const QString &number : tries) {
        auto process = std::make_unique<QProcess>();
        QStringList arguments;
        if (!number.isEmpty())
            arguments << QLatin1Char(':') + number;
        arguments << QStringLiteral("-displayfd") << QStringLiteral("1") << QStringLiteral("-screen") << QStringLiteral("0")
                  << QStringLiteral("1024x768x24") << QStringLiteral("-nolisten") << QStringLiteral("tcp");
        process->setProcessChannelMode(QProcess::SeparateChannels);
        endsWithTheTest(*process);
        process->start(server, arguments);
        process->waitForStarted(patience());
        QByteArray said;
        QByteArray errors;
        while (!said.contains('\n') && process->state() != QProcess::NotRunning && !waitsEnd().hasExpired()) {
            process->waitForReadyRead(100);
            said += process->readAllStandardOutput();
            errors += process->readAllStandardError();
        }
        const QString taken = QString::fromLatin1(said).trimmed();
        if (process->state() == QProcess::Running && said.contains('\n') && !taken.isEmpty()) {
            m_display = QLatin1Char(':') + taken;
            m_server = std::move(process);
            m_failure.clear();
            return true;
        }
        const QString display = number.isEmpty() ? QStringLiteral("a free display") : QStringLiteral("display :") + number;
        if (process->state() != QProcess::NotRunning) {
            stop(process.get());
            m_failure = QStringLiteral("Xvfb had not taken %1 after %2 s, as long as the test's time limit allows")
                            .arg(display)
                            .arg(qint64((testsupport::kTestTimeLimit - kToSayWhy).count()));
            return false;
        }
        errors += process->readAllStandardError();
        ended = howItEnded(*process, errors);
        m_failure = QStringLiteral("Xvfb on %1 %2").arg(display, ended);
    }
    if (tries.size() > 1)
        m_failure = QStringLiteral("Xvfb took none of the displays :%1 to :%2 (TENDRA_TEST_DISPLAYS); on the last it %3")
                        .arg(tries.first(), tries.last(), ended);
    return false;
}

bool Session::startWindowManager(const QString &manager)
{
    // openbox runs its start-up command once it manages the screen.
    const QString ready = m_folder->filePath(QStringLiteral("openbox-ready"));
    m_manager = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    environment.insert(QStringLiteral("HOME"), m_folder->path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_folder->filePath(QStringLiteral("config")));
    m_manager->setProcessEnvironment(environment);
    m_manager->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    endsWithTheTest(*m_manager);
    m_manager->start(manager, {QStringLiteral("--sm-disable"), QStringLiteral("--startup"), QStringLiteral("touch ") + ready});
    windowManager() = m_manager->processId();
    m_manager->waitForStarted(patience());
    while (!QFileInfo::exists(ready) && m_manager->state() != QProcess::NotRunning && !waitsEnd().hasExpired())
        QThread::msleep(50);
    if (QFileInfo::exists(ready) && m_manager->state() == QProcess::Running)
        return true;
    if (m_manager->state() == QProcess::NotRunning)
        m_failure = QStringLiteral("openbox on display %1 %2 (its output is above)").arg(m_display, howItEnded(*m_manager, {}));
    else
        m_failure = QStringLiteral("openbox did not manage display %1 after %2 s, as long as the test's time limit allows")
                        .arg(m_display)
                        .arg(qint64((testsupport::kTestTimeLimit - kToSayWhy).count()));
    return false;
}

void xdotool(const QStringList &arguments)
{
    QProcess::execute(QStringLiteral("xdotool"), arguments);
}

namespace {

// Counts the presses that reach a window of the program.
class PressCount final : public QObject
{
public:
    using QObject::QObject;
    int arrived = 0;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress && watched->isWindowType())
            ++arrived;
        return false;
    }
};

int &pressesAwaited()
{
    static int given = 0;
    return given;
}

PressCount &pressCount()
{
    static PressCount *count = [] {
        auto *made = new PressCount(qApp);
        qApp->installEventFilter(made);
        return made;
    }();
    return *count;
}

// The window that has the desktop's input focus; 0 for none, or where the tests run offscreen.
WId desktopFocus()
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return 0;
    xcb_connection_t *connection = x11->connection();
    xcb_get_input_focus_reply_t *reply = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const WId focus = reply ? reply->focus : 0;
    std::free(reply);
    return focus;
}

} // namespace

void pressesGiven(int presses)
{
    pressCount();
    pressesAwaited() += presses;
}

bool pressesArrived()
{
    return pressCount().arrived >= pressesAwaited();
}

bool keysWhereTheToolkitSaysThem()
{
    const QWidget *active = QApplication::activeWindow();
    if (!active || !qApp->nativeInterface<QNativeInterface::QX11Application>())
        return true;
    return desktopFocus() == active->winId();
}

bool desktopFocusIsOn(const QWidget *window)
{
    return window && window->window()->internalWinId() && desktopFocus() == window->window()->internalWinId();
}

QString whereTheKeysAre()
{
    const QWidget *active = QApplication::activeWindow();
    QString where = QStringLiteral("the desktop's focus is on window 0x%1; the toolkit's active window is ").arg(desktopFocus(), 0, 16);
    if (!active)
        return where + QStringLiteral("none");
    return where + QString::fromLatin1(active->metaObject()->className()) + QStringLiteral(" (window 0x%1)").arg(active->winId(), 0, 16);
}

} // namespace desktop
