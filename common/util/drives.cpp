/*
 * Answers questions about volumes by asking Qt's QStorageInfo and, for the removable flag, the
 * kernel's /sys tree. Nothing is cached, so each call sees the mounts as they are then. Mount
 * roots pass through withSlash, which lets isMountRoot compare two texts directly.
 */
#include "drives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace util {

namespace {

QString withSlash(const QString &root)
{
    return root.endsWith(u'/') ? root : root + u'/';
}

// A block device is removable when the kernel says so for the disk it belongs to
// ("/dev/sdb1" -> /sys/block/sdb/removable).
bool isRemovableDevice(const QByteArray &device)
{
    if (!device.startsWith("/dev/"))
        return false;
    QByteArray disk = device.mid(5);
    // The partition suffix is cut off one character at a time until a disk entry opens: "sdb1" has
    // none, "sdb" has.
    for (int length = disk.size(); length > 0; --length) {
        QFile flag(QStringLiteral("/sys/block/%1/removable").arg(QString::fromLatin1(disk.left(length))));
        if (flag.open(QIODevice::ReadOnly))
            return flag.readAll().trimmed() == "1";
    }
    return false;
}

} // namespace

DriveKind driveKindOf(const QString &path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return DriveKind::NoRoot;
    const QStorageInfo volume(path);
    if (!volume.isValid())
        return DriveKind::Unknown;
    const QByteArray type = volume.fileSystemType().toLower();
    const QByteArray device = volume.device();
    if (type == "tmpfs" || type == "ramfs")
        return DriveKind::RamDisk;
    if (type.startsWith("nfs") || type == "cifs" || type.startsWith("smb") || type == "fuse.sshfs"
        || type == "sshfs" || type == "9p")
        return DriveKind::Remote;
    // Comes before the removable test, so a USB stick carrying an iso9660 image counts as CdRom.
    if (type == "iso9660" || type == "udf" || device.startsWith("/dev/sr"))
        return DriveKind::CdRom;
    if (isRemovableDevice(device))
        return DriveKind::Removable;
    // Also the answer for a device whose removable flag could not be found.
    return DriveKind::Fixed;
}

bool isDriveReady(const QString &path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    const QStorageInfo volume(path);
    return volume.isValid() && volume.isReady();
}

QString mountRootOf(const QString &path)
{
    if (!path.startsWith(u'/'))
        return QString();
    QString existing = QDir::cleanPath(path);
    // Climbs one folder per round, as QStorageInfo needs an existing path; the test for "/" ends
    // the loop at the top.
    while (!QFileInfo::exists(existing) && existing != QLatin1String("/"))
        existing = QFileInfo(existing).path();
    const QStorageInfo volume(existing);
    return volume.isValid() ? withSlash(volume.rootPath()) : QStringLiteral("/");
}

bool isMountRoot(const QString &path)
{
    if (!path.startsWith(u'/') || !QFileInfo(path).isDir())
        return false;
    // Both sides end in one slash, so "/media/usb" and "/media/usb/" give the same answer.
    return mountRootOf(path) == withSlash(QDir::cleanPath(path));
}

QStringList listMountRoots()
{
    QStringList roots;
    const QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    for (const QStorageInfo &volume : volumes) {
        if (volume.isValid())
            roots.append(withSlash(volume.rootPath()));
    }
    return roots;
}

} // namespace util
