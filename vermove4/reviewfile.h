#pragma once

// Review data files ("tdt") of versions 1, 2.0, 5.0, 6.0, 7.0 and 7.1: version detection, the
// readers (which convert what they read up to the 7.1 records) and the writers (which convert
// the 7.1 records down to their version first).

#include <QByteArray>
#include <QString>

namespace vermove4 {

struct DataSet;
class Reporter;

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

// The version code of the file at `path`; 0 with a warning (unless quiet or the case is one
// the old program passed over silently) when it is missing, foreign, newer or unknown.
int GetReviewFileVersion(const QString &path, bool quiet, Reporter &reporter);

// The version code from a file's first bytes (its header; more may follow), without a word.
int reviewVersionOfHeader(const QByteArray &head);

// Readers: fill `data` (reset beforehand) from a file, or from its bytes, and convert up to
// 7.1. A damaged or short file is refused with the error box, which names the file (`path`;
// none for bytes from memory); `data` is then not to be used.
bool ReadReviewFile(const QString &path, int versionCode, DataSet &data, Reporter &reporter);
bool readReviewBytes(const QByteArray &bytes, int versionCode, DataSet &data, Reporter &reporter,
                     const QString &path = QString());

// Writers: convert down and store as the version of `versionCode` (5 and 6 both write 7.1).
// The file is written beside the target and put in its place only once complete, so a failed
// write leaves the previous file as it was.
bool WriteReviewFile(const QString &path, int versionCode, DataSet &data, Reporter &reporter);
bool writeReviewBytes(QByteArray &bytes, int versionCode, DataSet &data, Reporter &reporter);

} // namespace vermove4
