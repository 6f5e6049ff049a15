#pragma once

// Drives on Linux: there are no drive letters, so the root "/" and the mount points stand in
// for drive roots. Windows-form paths kept in data files ("C:\", "\\server\share") are still
// recognised as texts by the callers' own rules.

#include <QString>
#include <QStringList>

namespace util {

// The kinds a Windows drive could be; callers map them to their own numbering.
enum class DriveKind { Unknown, NoRoot, Removable, Fixed, Remote, CdRom, RamDisk };

// The kind of the volume that holds an existing path; NoRoot for a path that does not exist.
DriveKind driveKindOf(const QString &path);

// Whether the volume that holds the path is mounted and readable.
bool isDriveReady(const QString &path);

// The mount point that holds the path, with a trailing "/" ("/" or "/media/usb/"); for a
// path that does not exist, the mount point of its nearest existing folder; empty for a
// relative path.
QString mountRootOf(const QString &path);

// Whether the path is the mount point of a volume ("/", "/media/usb", with or without "/").
bool isMountRoot(const QString &path);

// The mount points of the mounted volumes, each with a trailing "/", in the system's order.
QStringList listMountRoots();

} // namespace util
