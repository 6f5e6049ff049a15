/*
 * Gives a test process a throwaway home directory and small file helpers. isolateHome() comes
 * first: it fills the static path that homeFolder(), freshFolder() and removeHome() share and
 * points HOME and the XDG variables there. Until then the path is empty.
 */
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

namespace testsupport {

namespace {
QString &home()
{
    static QString path;
    return path;
}
} // namespace

void isolateHome()
{
    // A repeat call keeps the first folder, so paths already handed out stay valid.
    if (!home().isEmpty())
        return;
    // mkdtemp replaces the X's in place, hence the writable buffer.
    QByteArray pattern = QDir::tempPath().toLocal8Bit() + "/tendra-test-XXXXXX";
    if (char *made = mkdtemp(pattern.data()))
        home() = QString::fromLocal8Bit(made);
    else
        std::abort();
    const QByteArray base = home().toLocal8Bit();
    QDir(home()).mkpath(QStringLiteral("config"));
    QDir(home()).mkpath(QStringLiteral("data"));
    QDir(home()).mkpath(QStringLiteral("cache"));
    QDir(home()).mkpath(QStringLiteral("runtime"));
    QDir(home()).mkpath(QStringLiteral("Documents"));
    QFile::setPermissions(home() + QStringLiteral("/runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", base);
    qputenv("XDG_CONFIG_HOME", base + "/config");
    qputenv("XDG_DATA_HOME", base + "/data");
    qputenv("XDG_CACHE_HOME", base + "/cache");
    qputenv("XDG_RUNTIME_DIR", base + "/runtime");
    qputenv("XDG_DOCUMENTS_DIR", base + "/Documents");
}

// The path stays set, so a later isolateHome() does not recreate the folder.
void removeHome()
{
    if (!home().isEmpty())
        QDir(home()).removeRecursively();
}

QString homeFolder()
{
    return home();
}

QString freshFolder(const QString &name)
{
    const QString path = home() + QStringLiteral("/work/") + name;
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

QString resourceFolder()
{
    const QString fromEnv = qEnvironmentVariable("TENDRA_RESOURCE_DIR");
    return fromEnv.isEmpty() ? QStringLiteral(TENDRA_SOURCE_RESOURCES) : fromEnv;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write is a failure too.
    return file.write(bytes) == bytes.size();
}

// An unopenable file and an empty one both give an empty array.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Bytes 0A FF give "0a ff".
QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

} // namespace testsupport
