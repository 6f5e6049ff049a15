#include "desktopsession.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

#include <sys/prctl.h>

namespace desktop {

namespace {

constexpr int kStartMilliseconds = 20000;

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

} // namespace

QString &missingDesktop()
{
    static QString missing;
    return missing;
}

Session::Session()
{
    const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString manager = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    const QString keys = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (server.isEmpty() || manager.isEmpty() || keys.isEmpty()) {
        m_missing = QStringLiteral("Xvfb, openbox and xdotool are needed for a desktop of the tests' own "
                                   "(scripts/setup installs them)");
        return;
    }
    m_folder = std::make_unique<QTemporaryDir>();
    if (!startServer(server, displaysOf(qEnvironmentVariable("TENDRA_TEST_DISPLAYS")))) {
        m_missing = QStringLiteral("Xvfb did not start a display");
        return;
    }
    if (!startWindowManager(manager))
        m_missing = QStringLiteral("openbox did not start on display ") + m_display;
}

Session::~Session()
{
    stop(m_manager.get());
    stop(m_server.get());
}

bool Session::startServer(const QString &server, const QStringList &displays)
{
    // Xvfb says the display it took on its output once it takes clients; without a display
    // named it takes the first one free.
    const QStringList tries = displays.isEmpty() ? QStringList{QString()} : displays;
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
        process->waitForStarted(kStartMilliseconds);
        QDeadlineTimer deadline(kStartMilliseconds);
        QByteArray said;
        while (!said.contains('\n') && process->state() != QProcess::NotRunning && !deadline.hasExpired()) {
            process->waitForReadyRead(100);
            said += process->readAllStandardOutput();
        }
        const QString taken = QString::fromLatin1(said).trimmed();
        if (process->state() == QProcess::Running && !taken.isEmpty()) {
            m_display = QLatin1Char(':') + taken;
            m_server = std::move(process);
            return true;
        }
        stop(process.get());
    }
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
    m_manager->start(manager, {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                               QStringLiteral("touch ") + ready});
    if (!m_manager->waitForStarted(kStartMilliseconds))
        return false;
    QDeadlineTimer deadline(kStartMilliseconds);
    while (!QFileInfo::exists(ready) && m_manager->state() != QProcess::NotRunning && !deadline.hasExpired())
        QThread::msleep(50);
    return QFileInfo::exists(ready) && m_manager->state() == QProcess::Running;
}

void xdotool(const QStringList &arguments)
{
    QProcess::execute(QStringLiteral("xdotool"), arguments);
}

} // namespace desktop
