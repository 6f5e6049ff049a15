#pragma once

// Writes a Clicks report file for a test: every section of the chosen kind in its order, each
// with its full number of lines ("0" for values, empty for texts); a case then sets single
// lines, shortens a section, drops it or moves it. CP932 with CR LF line ends.

#include <sjis.h>

#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <stdexcept>
#include <vector>

class ReportFileBuilder
{
public:
    enum Kind { Hojin, Kojin };

    explicit ReportFileBuilder(Kind kind)
    {
        struct Spec { const char *marker; int lines; bool text; };
        static const std::vector<Spec> hojin{
            {":Report0S", 31, false}, {":Report1N", 251, false}, {":Report2N", 201, false},
            {":Report3N", 101, false}, {":Report3S", 51, false}, {":Report4N", 51, false},
            {":Report5N", 31, false}, {":Report5S", 1, false}, {":Report6N", 11, false},
            {":Report7N", 9, false}, {":Report9N", 64, false}, {":Report9S", 33, false},
            {":Notes1", 31, true}, {":Notes2", 16, true}, {":ItemN1A", 80, true},
            {":ItemN1B", 204, true}, {":ItemN2B", 123, true}, {":ItemN4B", 14, true}};
        static const std::vector<Spec> kojin{
            {":Report0N", 1, false}, {":Report0S", 31, false}, {":Report1N", 251, false},
            {":Report2N", 201, false}, {":Report5N", 31, false}, {":Report5S", 1, false},
            {":ItemN1A", 32, true}, {":ItemN1B", 251, true}};
        for (const Spec &s : kind == Hojin ? hojin : kojin)
            sections_.push_back({QString::fromLatin1(s.marker),
                                 QStringList(qsizetype(s.lines), s.text ? QString() : QStringLiteral("0"))});
        // A rate of 5 percent unless a case sets another.
        if (kind == Hojin)
            set(":Report6N", 10, QStringLiteral("5"));
        else
            set(":Report0N", 0, QStringLiteral("5"));
    }

    // Line `index` (0-based) of a section.
    ReportFileBuilder &set(const char *marker, int index, const QString &value)
    {
        section(marker).lines[index] = value;
        return *this;
    }
    ReportFileBuilder &resize(const char *marker, int lines)
    {
        section(marker).lines.resize(lines);
        return *this;
    }
    ReportFileBuilder &drop(const char *marker)
    {
        std::erase_if(sections_, [&](const Section &s) { return s.marker == QLatin1String(marker); });
        return *this;
    }
    // Moves a section in front of another.
    ReportFileBuilder &moveBefore(const char *marker, const char *before)
    {
        Section moved = section(marker);
        drop(marker);
        auto at = std::find_if(sections_.begin(), sections_.end(),
                               [&](const Section &s) { return s.marker == QLatin1String(before); });
        sections_.insert(at, moved);
        return *this;
    }

    QString write(const QString &path) const
    {
        QString text;
        for (const Section &s : sections_) {
            text += u'"' + s.marker + QStringLiteral("\"\r\n");
            for (const QString &line : s.lines)
                text += line + QStringLiteral("\r\n");
        }
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(sjis::toCp932(text));
        return path;
    }

private:
    struct Section
    {
        QString marker;
        QStringList lines;
    };

    Section &section(const char *marker)
    {
        for (Section &s : sections_)
            if (s.marker == QLatin1String(marker))
                return s;
        throw std::logic_error("no such section");
    }

    std::vector<Section> sections_;
};
