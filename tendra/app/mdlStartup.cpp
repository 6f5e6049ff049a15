/*
 * Takes the program from its command line to the end of the event loop. Main first claims the
 * single-instance lock, then finds the data file and loads the settings, and only after that may
 * start the updater or show a window. The data file's path and the options travel through
 * appState() and gtOptions, not through parameters. The command sets are installed before the main
 * window loads, and the splash stays until that load is done.
 */
#include "mdlStartup.h"
#include "designerwiring.h"
#include "documentlink.h"
#include "printlink.h"
#include "rosterlink.h"
#include "spreadlink.h"

#include "MDIMain.h"
#include "basRegDocuMaker.h"
#include "filecommands.h"
#include "tdtimportinstall.h"
#include "frmSplash.h"
#include "mdlUpdate.h"
#include "mdlWinVer.h"
#include "shellservices.h"
#include "shellstate.h"

#include <MdlRegistory.h>
#include <mdlRegControl.h>
#include <applicationstate.h>
#include <apptitle.h>
#include <conversion.h>
#include <mdlGetData.h>
#include <msgbox.h>
#include <pathutil.h>
#include <stylefile.h>

#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QPointer>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>

namespace {

// The pointer turns null by itself when the splash is destroyed elsewhere, so UnloadSplash cannot
// delete it twice.
QPointer<frmSplash> g_splash;
const QString kCrLf = QStringLiteral("\r\n");

} // namespace

QString BuildCommandLine(const QStringList &arguments)
{
    QStringList parts;
    // The quotes keep a path with blanks in one piece for ParseCommandLine: the arguments /home/a
    // b.dat and /x become "/home/a b.dat" /x, from which /home/a b.dat is read back.
    for (const QString &argument : arguments)
        parts.append(argument.contains(QLatin1Char(' ')) ? QLatin1Char('"') + argument + QLatin1Char('"') : argument);
    return parts.join(QLatin1Char(' '));
}

QString ParseCommandLine(const QString &commandLine)
{
    const QString text = commandLine.trimmed();
    if (text.isEmpty())
        return QString();
    // The quotes come off first, so that neither a blank nor " /" inside them cuts the path.
    if (text.startsWith(QLatin1Char('"'))) {
        const qsizetype closing = text.indexOf(QLatin1Char('"'), 1);
        if (closing > 0)
            return text.mid(1, closing - 1).trimmed();
        // An opening quote without its partner belongs to no path.
        return ParseCommandLine(text.mid(1));
    }
    // An option needs a blank before its slash, and the text is already trimmed, so the leading
    // slash of an absolute path does not count: "/tmp/a.dat /x" is cut at index 10 and leaves
    // "/tmp/a.dat".
    const qsizetype option = text.indexOf(QStringLiteral(" /"));
    const QString path = option >= 0 ? text.left(option) : text;
    return util::StripQuotes(path);
}

QString CommandLineDataFile(const QString &commandLine)
{
    const QString path = ParseCommandLine(commandLine);
    // An empty path means that no file was named and passes through without a message.
    if (!path.isEmpty() && !util::FileExists(path)) {
        // A wrong path on the command line is no reason to end: the open dialog follows.
        msgbox::MsgBox(QStringLiteral("ﾌｧｲﾙが見つかりません。") + kCrLf + path, msgbox::vbExclamation, gstrTitle);
        return QString();
    }
    return path;
}

SingleInstance::SingleInstance(const QString &lockPath)
    : m_lock(std::make_unique<QLockFile>(lockPath))
{
    // QLockFile does not create folders, so the lock's folder must exist before tryLock.
    QDir().mkpath(QFileInfo(lockPath).absolutePath());
    m_lock->setStaleLockTime(0);  // only a lock whose process is gone is stale
    // With a timeout of 0 the call returns at once instead of waiting for the other instance to
    // end.
    m_first = m_lock->tryLock(0);
}

// Destroying m_lock releases a lock held by this instance.
SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultLockPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QLatin1Char('/') + gstrTitle + QStringLiteral(".lock");
}

QString SecondInstanceMessage()
{
    return gstrTitle + QStringLiteral("が既に起動しています。") + kCrLf + QStringLiteral("起動中の") + gstrTitle
           + QStringLiteral("をいったん終了してから再度起動し直してください。");
}

bool IsScreenBelowRecommended(const QSize &pixels)
{
    // One short side is enough: 1024 x 768 passes, 1920 x 767 does not.
    return pixels.width() < 1024 || pixels.height() < 768;
}

// The screen's resolution is set in the desktop's display settings on this system.
QString SmallScreenMessage()
{
    return QStringLiteral("本システムを快適にお使い頂くために、1024×768ピクセル以上の画面の解像度を推奨しています。") + kCrLf + kCrLf
           + QStringLiteral("※現在の解像度は推奨サイズ以下に設定されているため、正しく表示できない可能性がございます。　") + kCrLf + kCrLf
           + QStringLiteral("ご使用になられる前にデスクトップのディスプレイ設定にて解像度の設定をご確認ください。　");
}

void ApplyFirstRun()
{
    const QString section = QStringLiteral("Options");
    const QString firstRun = ReadRegString(gstrTitle, section, QStringLiteral("E2007FirstRun"), QStringLiteral("0"));
    if (vb::Val(firstRun) != 0)
        return;
    const QString style = QDir::cleanPath(design::shippedResourceFolder() + QStringLiteral("/統一様式.stn"));
    WriteRegString(gstrTitle, section, QStringLiteral("DefStyleFile"), style);
    // The settings are already loaded at this point, so the value in memory is set along with the
    // stored one; otherwise the new default style would not reach this session's gtOptions.
    gtOptions.DefStyleFile = style;
    // The mark is written last, so a start interrupted before it repeats the whole step.
    WriteRegString(gstrTitle, section, QStringLiteral("E2007FirstRun"), QStringLiteral("1"));
}

void UnloadSplash()
{
    if (g_splash) {
        g_splash->close();
        delete g_splash;
    }
    g_splash = nullptr;
}

int Main(QApplication &app, const StartupOptions &options)
{
    // The lock lasts as long as this object. It is declared before the main window and therefore
    // destroyed after it.
    const SingleInstance instance;
    if (!instance.isFirst()) {
        msgbox::MsgBox(SecondInstanceMessage(), msgbox::vbInformation, gstrTitle);
        return 0;
    }
    shellState().gbOldWindows = GetWindowsVersionCode() <= 3;

    // The first argument is the program itself and is dropped.
    appState().gstrDataFilePath = CommandLineDataFile(BuildCommandLine(app.arguments().mid(1)));

    LoadSettings();
    basRegDocuMaker::LoadAgentInfo();
    LoadReviewCalcOptions();
    InstallScoreTableLoading();
    runService(shellServices().loadScoreTables);
    ApplyFirstRun();

    // The updater is tried only when a check is due. When it reports true the program ends here,
    // before the splash or main window exists.
    if (IsUpdateCheckDue() && RunUpdater(nullptr))
        return 0;

    g_splash = new frmSplash;
    g_splash->setVersionInfoMode(false);
    // The event loop is not running yet and the sleep below blocks this thread, so the splash has
    // to be painted before the wait.
    g_splash->showPainted();
    if (options.splashMilliseconds > 0)
        QThread::msleep(options.splashMilliseconds);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        if (IsScreenBelowRecommended(screen->size()))
            msgbox::MsgBox(SmallScreenMessage(), msgbox::vbExclamation, QStringLiteral("ご確認下さい"));

    // Printed and previewed data boxes read the application through the data binding.
    InstallDataBinding();
    MDIMain window;
    InstallFileCommands(&window);
    InstallRosterCommands();
    InstallSpreadCommands();
    InstallDocumentWindows();
    InstallDesigner();
    InstallTdtImportCommand(&window);
    InstallPrintCommands(&window);
    // Comes after all the installs, so that the services, commands and document factories are in
    // place when the window loads.
    window.loadWindow();
    UnloadSplash();
    return app.exec();
}
