/*
 * Keeps a fixed number of paths in memory, newest first, and exchanges them with the registry only
 * in load and save. Loading goes through setPaths, so it calls `changed` just as push does.
 */
#include "recentlist.h"

#include <MdlRegistory.h>

RecentList::RecentList(const QString &section)
    : m_section(section)
{
    for (int i = 0; i < kCount; ++i)
        m_paths.append(QString());
}

QString RecentList::path(int n) const
{
    return n >= 1 && n <= kCount ? m_paths[n - 1] : QString();
}

QString RecentList::caption(int n) const
{
    return recentCaption(n, path(n));
}

void RecentList::push(const QString &path)
{
    // Without a match the last slot is given up. From A, B, C, D, pushing C finds position 3 and
    // gives C, A, B, D; pushing E keeps 4 and gives E, A, B, C.
    int position = kCount;
    for (int p = 1; p <= kCount; ++p) {
        if (m_paths[p - 1].trimmed().compare(path.trimmed(), Qt::CaseInsensitive) == 0) {
            position = p;
            break;
        }
    }
    for (int q = position - 1; q >= 1; --q)
        m_paths[q] = m_paths[q - 1];
    m_paths[0] = path;
    if (changed)
        changed();
}

void RecentList::setPaths(const QStringList &paths)
{
    for (int i = 0; i < kCount; ++i)
        m_paths[i] = i < paths.size() ? paths[i] : QString();
    if (changed)
        changed();
}

void RecentList::load()
{
    setPaths(LoadRecentList(m_section));
}

void RecentList::save() const
{
    SaveRecentList(m_section, m_paths);
}

QString recentCaption(int n, const QString &path)
{
    return QLatin1Char('&') + QString::number(n) + QLatin1Char(' ') + path;
}

QString recentPathOfCaption(const QString &caption)
{
    // The ampersand, one digit and the blank make three characters, so this relies on single-digit
    // entry numbers.
    return caption.mid(3);
}

RecentList &recentFiles()
{
    static RecentList list(QStringLiteral("RecentFile"));
    return list;
}

RecentList &recentStyles()
{
    static RecentList list(QStringLiteral("RecentStyle"));
    return list;
}
