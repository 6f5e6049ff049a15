#pragma once

// Review data files built byte by byte from the documented layouts, independently of the
// library's own record layouts, so that a slip in either shows up as a mismatch.
//
// `seed` 0 builds the minimal file (empty texts, Empty amounts, zero numbers, one page of
// each list); any other seed puts recognisable data into every record.

#include <QByteArray>
#include <QList>
#include <QString>

namespace reviewbytes {

// A count or descriptor field that a file's layout hangs on, where a builder put it: what it
// counts ("tech pages 1": the page count of period 1's technical-staff list, "tech descriptor
// pages 1": the pages its descriptor names), its offset and its width in bytes (2 or 4).
struct StoredCount final
{
    QString what;
    qsizetype offset = 0;
    int size = 0;
};

class Builder final
{
public:
    QByteArray bytes;
    // The counts put through count16() and count32(), in file order.
    QList<StoredCount> counts;

    Builder &count16(const QString &what, int value);
    Builder &count32(const QString &what, qint32 value);

    Builder &u8(int value);
    Builder &i16(int value);
    Builder &i32(qint32 value);
    Builder &f32(float value);
    Builder &zeros(int count);
    Builder &text(const QString &value);
    // `count` texts: tag + "_" + index, or empty texts for an empty tag.
    Builder &texts(int count, const QString &tag);
    Builder &vEmpty();
    Builder &vInteger(qint16 value);
    Builder &vLong(qint32 value);
    Builder &vDouble(double value);
    Builder &vText(const QString &value);
};

struct Shape final
{
    int staffPages = 1;      // versions 1 and 2.0
    int staffCount = 1;      // versions 5.0 to 7.1
    int techPages = 1;
    // Every this many technical-staff rows one continues the person above (marked in its
    // continuation text); the others are persons. 1: every row continues, so a conversion drops
    // them all (as does 0).
    int techContinuationEvery = 1;
    int results = 1;
    int strings = 1;
};

// Every list a conversion carries from file to file with more than one entry: 2 results, 2 pages
// of technical staff, 2 staff pages or 3 staff, 2 review strings.
Shape richShape();

// `counts`, where given, learns where the file's counts lie.
QByteArray buildV1(int seed, const Shape &shape = {}, QList<StoredCount> *counts = nullptr);
QByteArray build20(int seed, const Shape &shape = {}, QList<StoredCount> *counts = nullptr);
QByteArray build50(int seed, const Shape &shape = {}, QList<StoredCount> *counts = nullptr);
QByteArray build60(int seed, const Shape &shape = {}, QList<StoredCount> *counts = nullptr);
// minor 0 (7.0) or 1 (7.1).
QByteArray build7(int minor, int seed, const Shape &shape = {}, QList<StoredCount> *counts = nullptr);

// Every version the builders make: its name ("1" to "7.1"), whether it counts its roster and its
// strings (5.0 on; earlier ones keep pages of staff rows and no strings), and its builder.
struct Version final
{
    const char *name;
    bool countsRoster;
    QByteArray (*build)(int seed, const Shape &shape, QList<StoredCount> *counts);
};
QList<Version> versions();

// `bytes` with the count `what` of `counts` set to `value` (cut to its width).
QByteArray withCount(QByteArray bytes, const QList<StoredCount> &counts, const QString &what, qint32 value);

// The header alone: what detection reads.
QByteArray header(const QString &magic, int major, int minor);

// The half-width readings every seeded file of version 6.0 and older carries.
QString seededReading(int index);

// The size of one empty staff entry of a 7.x roster.
constexpr qint64 kStaffEntry7 = 148;

// Writes at `path` an empty 7.1 file whose roster holds `members` empty staff, their entries left
// as a hole (a sparse file of a few blocks on the disk, whatever its size). False where the file
// could not be written.
bool writeSparseRoster71(const QString &path, qint64 members);

} // namespace reviewbytes
