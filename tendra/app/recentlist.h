#pragma once

// The four most recent data files and styles. The command bar shows each entry as a tool
// caption "&n path"; the list itself lives here so that the commands and the tests work on
// plain paths, and whoever shows the captions watches `changed`.

#include <QString>
#include <QStringList>

#include <functional>

class RecentList final
{
public:
    static constexpr int kCount = 4;

    // `section`: the registry section the list is stored in ("RecentFile", "RecentStyle").
    explicit RecentList(const QString &section);

    // Entry n (1 to 4); the empty text for an empty entry or a number outside the list.
    QString path(int n) const;
    QStringList paths() const { return m_paths; }
    // "&" + n + " " + path: the caption of the entry's tool.
    QString caption(int n) const;

    // Makes `path` entry 1. An entry naming the same path (blanks around it and letter case
    // ignored) moves to the top; otherwise every entry moves down and entry 4 drops out.
    void push(const QString &path);

    // Replaces the entries (missing ones empty, extra ones ignored).
    void setPaths(const QStringList &paths);
    void load();
    void save() const;

    // Called after every change.
    std::function<void()> changed;

private:
    QString m_section;
    QStringList m_paths;
};

QString recentCaption(int n, const QString &path);
// The path of a caption: the text from its fourth character on.
QString recentPathOfCaption(const QString &caption);

// The program's two lists.
RecentList &recentFiles();
RecentList &recentStyles();
