/*
 * Builds usable paths from a root and a relative path written with backslashes, matching each name
 * against the entries on disk so that differences in letter case do not matter.
 */
#include "sspath.h"

#include <QDir>
#include <QFileInfo>

namespace fintrans {

QString normaliseSsRoot(const QString &root)
{
    if (root.isEmpty())
        return root;
    QString folder = root;
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

namespace {

// The entry of `folder` called `name`: exactly when it is there, else the first one whose
// name differs only in letter case, else `name` itself.
QString matchName(const QString &folder, const QString &name)
{
    if (QFileInfo::exists(folder + name))
        return name;
    const QDir dir(folder);
    if (!dir.exists())
        return name;
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    // The entries are sorted by name, so the choice between several that differ only in case does
    // not depend on directory order.
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return name;
}

} // namespace

QString resolveSsPath(const QString &root, const QString &relative)
{
    QString path = normaliseSsRoot(root);
    if (path.isEmpty())
        return path;
    QString rest = relative;
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Noted before the split, which drops empty parts and with them the trailing separator.
    const bool folderPath = rest.endsWith(QLatin1Char('/'));
    const QStringList names = rest.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Each name is looked up in the path resolved so far; below a folder that does not exist,
        // names stay as written.
        path += matchName(path, names[i]);
        if (i + 1 < names.size() || folderPath)
            path += QLatin1Char('/');
    }
    return path;
}

} // namespace fintrans
