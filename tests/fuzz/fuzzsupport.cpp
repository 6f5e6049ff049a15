/*
 * Points the process's home and XDG folders at a fresh temporary directory before any input runs,
 * and turns a failed check into an abort.
 */
#include "fuzzsupport.h"

#include <msgbox.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace fuzzsupport {

void initialize(int *argc, char ***argv)
{
    // Removed when the run ends normally.
    static QTemporaryDir home(QDir::tempPath() + QStringLiteral("/tendra-fuzz-XXXXXX"));
    // Without a folder the path is empty, and the variables below would name /config and /data at
    // the root.
    if (!home.isValid())
        std::abort();
    const QByteArray base = QFile::encodeName(home.path());
    for (const char *folder : {"/config", "/data", "/cache", "/Documents"})
        QDir().mkpath(QString::fromLocal8Bit(base + folder));
    qputenv("HOME", base);
    qputenv("XDG_CONFIG_HOME", base + "/config");
    qputenv("XDG_DATA_HOME", base + "/data");
    qputenv("XDG_CACHE_HOME", base + "/cache");
    qputenv("XDG_DOCUMENTS_DIR", base + "/Documents");
    // Both live for the whole run.
    static QCoreApplication application(*argc, *argv);
    static msgbox::QuietScope quiet;
}

void require(bool condition, const char *promise)
{
    if (condition)
        return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    // abort() runs no static destructors, so the temporary home stays on disk after a failure.
    std::abort();
}

} // namespace fuzzsupport
