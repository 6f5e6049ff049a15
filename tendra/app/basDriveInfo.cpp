/*
 * Answers drive questions by passing absolute paths to the mount-point helpers in util, and finds
 * path roots, where Windows forms are cut out as plain text and only the rest is looked up.
 */
#include "basDriveInfo.h"

#include <drives.h>

namespace basDriveInfo {

namespace {

bool isDriveLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

} // namespace

qint32 GetDriveKind(const QString &root)
{
    if (!root.startsWith(u'/'))
        return 1;
    // Maps the helper's kinds to fixed numbers by hand, so reordering the enum cannot change the
    // codes.
    switch (util::driveKindOf(root)) {
    case util::DriveKind::Unknown:
        return 0;
    case util::DriveKind::NoRoot:
        return 1;
    case util::DriveKind::Removable:
        return 2;
    case util::DriveKind::Fixed:
        return 3;
    case util::DriveKind::Remote:
        return 4;
    case util::DriveKind::CdRom:
        return 5;
    case util::DriveKind::RamDisk:
        return 6;
    }
    return 0;
}

bool IsDriveReady(const QString &root)
{
    return root.startsWith(u'/') && util::isDriveReady(root);
}

QStringList ListDrives()
{
    return util::listMountRoots();
}

QString GetPathRoot(const QString &path)
{
    const QString text = path.trimmed();
    if (text.isEmpty())
        return QString();
    if (text.startsWith(QLatin1String("\\\\"))) {
        // Server and share: the root of a network path.
        const QStringList parts = text.mid(2).split(u'\\');
        if (parts.value(0).isEmpty())
            return QString();
        // For "\\srv\share\a" the parts are srv, share, a, and the first two are kept; "\\srv"
        // alone comes back unchanged.
        return QStringLiteral("\\\\") + parts.mid(0, 2).join(u'\\');
    }
    if (text.size() >= 2 && isDriveLetter(text.at(0)) && text.at(1) == u':') {
        if (text.size() == 2)
            return text;
        // "C:\a" gives "C:\", while the drive-relative "C:a" has no root.
        return text.at(2) == u'\\' ? text.left(3) : QString();
    }
    return util::mountRootOf(text);
}

} // namespace basDriveInfo
