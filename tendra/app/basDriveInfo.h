#pragma once

// Drive helpers of the special-input sheet import: the kind and readiness of a drive, the
// drive roots and the root of a path. Drives are the system's mount points; a Windows drive
// or network root kept in a data file is recognised as text but names no drive here.

#include <QString>
#include <QStringList>

namespace basDriveInfo {

// The drive type codes of Windows: 0 unknown, 1 no root, 2 removable, 3 fixed, 4 remote,
// 5 CD-ROM, 6 RAM disk. A path that does not exist, or a Windows root, gives 1.
qint32 GetDriveKind(const QString &root);

// Whether the volume that holds the root is mounted and readable.
bool IsDriveReady(const QString &root);

// The mount points, each with a trailing "/", in the system's order; index 0 first.
QStringList ListDrives();

// The root of a path, or the empty text. After trimming: a network path "\\server\share\..."
// gives "\\server\share"; "X:" gives itself; "X:\..." gives "X:\"; an absolute path gives the
// mount point that holds it ("/", "/media/usb/"); anything else the empty text.
QString GetPathRoot(const QString &path);

} // namespace basDriveInfo
