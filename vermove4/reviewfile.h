#pragma once

// Review data files ("tdt") of versions 1, 2.0, 5.0, 6.0, 7.0 and 7.1: version detection, the
// readers (which convert what they read up to the 7.1 records) and the writers (which convert
// the 7.1 records down to their version first).

#include <binio.h>

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace vermove4 {

struct DataSet;
class Reporter;

// The long lists of a file a conversion reads, left where they lie in the file: the writer takes
// their rows or entries from there one at a time and converts each on its way, so that a
// conversion holds no list of any size. `version` is the file's (1, 2, 5, 6 or 7) and tells what
// the lists hold: `staff` rows (versions 1 and 2.0) or entries, `techStaff` the rows of each
// period's technical-staff list (of version 1 or of the later versions); `results` and `strings`
// are alike in every version that has them (strings none before 5.0; a writer of a list the file
// read had not takes the data set's). `path` names the file for the user.
struct ListsInSource final
{
    binio::ListInSource staff;
    std::array<binio::ListInSource, 3> techStaff;
    std::optional<binio::ListInSource> results;
    std::optional<binio::ListInSource> strings;
    int version = 0;
    QString path;
};

// Version codes: what detection returns and what chooses a reader or a writer.
enum VersionCode : int {
    kVersionNone = 0,
    kVersion1 = 1,
    kVersion20 = 2,
    kVersion50 = 3,
    kVersion60 = 4,
    kVersion70 = 5,
    kVersion71 = 6,
};

// The version code of the file open as `file` (or at `path`); 0 with a warning (unless quiet or
// the header is of a version that never was a file, which the old program passed over silently:
// then the message is only kept) when it is missing, cannot be read (with the reason: a refused
// read, a folder), foreign (an empty or one-byte file included), newer or unknown. A conversion
// detects the file it goes on to read through the same open file.
int GetReviewFileVersion(binio::OpenedFile &file, bool quiet, Reporter &reporter);
int GetReviewFileVersion(const QString &path, bool quiet, Reporter &reporter);

// The version code from a file's first bytes (its header; more may follow), without a word.
int reviewVersionOfHeader(const QByteArray &head);

// Readers: fill `data` (reset beforehand) from an open file, or from bytes, and convert up to
// 7.1. A damaged or short file is refused with the error box, which names the file (`path`;
// none for bytes from memory); `data` is then not to be used. With `lists`, the long lists stay
// in the file, which must then stay open until the writer has taken them: `data` holds their
// counts and bounds and no row or entry.
bool ReadReviewFile(binio::OpenedFile &file, int versionCode, DataSet &data, Reporter &reporter,
                    ListsInSource *lists = nullptr);
bool readReviewBytes(const QByteArray &bytes, int versionCode, DataSet &data, Reporter &reporter,
                     const QString &path = QString());

// Writers: convert down and store as the version of `versionCode` (5 and 6 both write 7.1),
// the long lists taken from `lists` where a reader left them in their file. The file is written
// beside the target as it is made and put in its place only once complete, so a failed write
// leaves the previous file as it was.
bool WriteReviewFile(const QString &path, int versionCode, DataSet &data, Reporter &reporter,
                     const ListsInSource *lists = nullptr);
bool writeReviewBytes(QByteArray &bytes, int versionCode, DataSet &data, Reporter &reporter);

} // namespace vermove4
