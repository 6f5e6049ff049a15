#pragma once

// The header of every data file and the staff roster records.

#include <companyrecords.h>
#include <date.h>
#include <staffrecords.h>

#include <QString>

#include <array>

struct FileHeader final
{
    QString Magic;
    qint16 Major = 0;
    qint16 Minor = 0;
    qint16 Revision = 0;
    qint16 Format = 0;
    qint16 SubFormat = 0;
    vb::Date Saved{};
    bool operator==(const FileHeader &) const = default;
};

// File form of the roster's user-named column titles; in memory they live in
// gstrRosterOtherNames and gstrRosterClassNames.
struct RosterCategoryNames final
{
    std::array<QString, 11> OtherNames;
    std::array<QString, 6> ClassNames;
    bool operator==(const RosterCategoryNames &) const = default;
};

template<typename Io>
void layout(Io &io, FileHeader &r)
{
    io.text(r.Magic);
    io.int16(r.Major);
    io.int16(r.Minor);
    io.int16(r.Revision);
    io.int16(r.Format);
    io.int16(r.SubFormat);
    io.date(r.Saved);
}

template<typename Io>
void layout(Io &io, RosterCategoryNames &r)
{
    io.fixedArray(r.OtherNames);
    io.fixedArray(r.ClassNames);
}
