#pragma once

// The review data file (extension "tdt") of versions 10.0 and 10.1: version detection of every
// version, the 10.x reader, the 10.1 writer and its verification.
//
// The reader fills a fresh copy of the data set and puts it in place only when the whole file
// was read and ended exactly where the layout ends; a damaged file changes nothing. The writer
// writes beside the target, reads the file back and only then renames it over the target, so
// a failed save leaves the previous file as it was.

#include <result.h>
#include <reviewfilelimit.h>
#include <safesave.h>
#include <systemerror.h>

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace binio {
class OpenedFile;
class Source;
}

namespace fintrans {

struct ReviewDataSet;
struct StaffInSource;
struct OldListsInSource;

// A review file open for reading, opened once by name: a member detects its version, reads it
// and hands it to the version converter through this one open file, so that a file put in its
// place by name meanwhile cannot mix with it. The bytes of a MemoryFileScope are read the same
// way under its name.
class ReviewSource final
{
public:
    explicit ReviewSource(const QString &path);
    ~ReviewSource();
    ReviewSource(const ReviewSource &) = delete;
    ReviewSource &operator=(const ReviewSource &) = delete;

    const QString &path() const { return m_path; }
    bool isOpen() const;
    binio::Source &source();
    // The open file's descriptor; -1 for bytes in memory or a file that did not open.
    int descriptor() const;
    // The system's error number where the file did not open (EISDIR for a folder), else 0.
    int openError() const;
    // Why reading failed: the system's reason where the file did not open or a read of it failed,
    // else the reader's own (damagedReviewFileText).
    QString readFailure() const;

private:
    QString m_path;
    binio::OpenedFile *m_file = nullptr;
    std::unique_ptr<binio::Source> m_source;
};

// The size limit both converter libraries put on a review data file the caller gives: a larger
// file is refused before it is read, as too large (util::ReviewFileTooLargeReason), never as
// damaged. What the library writes for the caller stays within it (see reviewfilelimit.h).
using util::kLargestReviewFile;

// Version codes of GetReviewFileVersion.
enum ReviewFileVersion : int {
    kReviewVersionNone = 0,
    kReviewVersion1 = 1,    // versions 0.x and 1.x
    kReviewVersion20 = 2,
    kReviewVersion50 = 3,
    kReviewVersion60 = 4,
    kReviewVersion70 = 5,
    kReviewVersion71 = 6,
    kReviewVersion80 = 7,   // 8.0 ... 8.6 are 7 ... 13
    kReviewVersion86 = 13,
    kReviewVersion90 = 14,  // 9.0 ... 9.3 are 14 ... 17
    kReviewVersion93 = 17,
    kReviewVersion100 = 18,
    kReviewVersion101 = 19,
};

// The code of a file's version, 0 with a message (unless `quiet`) for a file of another
// kind (one too short for its header included), a missing file, one that cannot be read (with
// the reason: a refused read, a folder), an unknown version or a newer version; 0 with a message
// that is kept and never shown for versions 3 and 4, which never existed as files. A member that goes on to read the file detects it
// through the source it reads.
int GetReviewFileVersion(ReviewSource &file, bool quiet);
int GetReviewFileVersion(const QString &path, bool quiet);

// The same from a file's first bytes (its header; more may follow), without a message.
int reviewFileVersionOfHeader(const QByteArray &head);

// Reads a 10.0 (`full` 0) or 10.1 (`full` 1) file into the library's data set. The current
// period stays what it was; the staff display order is rebuilt. False after the error box
// when the file cannot be read whole. With `streamed`, the staff roster stays in the file, which
// `streamed` then describes (the data set holds its count and no member); with `lists` as well,
// so do the technical-staff entries and the review strings, which `lists` then describes (the data
// set holds the lists' bounds, counts and totals, and the strings' count alone).
bool ReadReviewFile(ReviewSource &file, int full, std::optional<StaffInSource> *streamed = nullptr,
                    OldListsInSource *lists = nullptr);
bool ReadReviewFile(const QString &path, int full);

// Who reads a review file the library writes: the caller (and with it every member of either
// library, or the export program), or the library alone, in the same call (a work file on its way
// through the caller's file, which the size limit does not apply to; see reviewfilelimit.h).
enum class WrittenFor { Caller, Library };

// Writes the library's data set as a 10.1 file, the staff roster taken from `staff` where it is
// given (a roster a reader left in its file). False after the save-failed message when the file
// could not be written and verified, or after the damaged-file message of the roster's file when
// that no longer gives its members; the previous file is then untouched. A file for the caller
// that would exceed the size limit is refused before anything of it is written.
bool WriteReviewFile(const QString &path, int full, const StaffInSource *staff = nullptr,
                     const OldListsInSource *lists = nullptr, WrittenFor writtenFor = WrittenFor::Caller);

// Whether the file reads whole in the layout of `full`: every check of a read, without keeping
// the records.
bool VerifyReviewFile(const QString &path, int full);

// The bytes of a data set in the 10.1 (`full`) or 10.0 layout. Staff go in display order;
// Decimal amounts are stored as Doubles; the header is written as it stands in `data`. The
// data set is written where it is: it comes back as it was, but while it is written its staff
// stand in display order.
Result<QByteArray> encodeReviewFile(ReviewDataSet &data, bool full);

// Reads the bytes of a 10.x file into `into`, which the caller gives as the base for what the
// file does not hold; on failure `into` may be partly filled and the message says why.
Result<void> decodeReviewFile(const QByteArray &bytes, bool full, ReviewDataSet &into);

// Why `file` is refused for its size, before it is read: empty where it is not, and for a work file
// of a living WorkFileScope, which the limit does not apply to.
QString sizeRefusal(ReviewSource &file);

// Why a damaged or truncated review file is refused (the readers' reason).
QString damagedReviewFileText();
// What the user is told for it: the reason with the file's name, as the user may import
// several and a conversion reads more files than the one chosen.
QString damagedReviewFileMessage(const QString &path);

// Reports a failed read of a review file: the damaged-file message naming the file whose bytes
// do not fit its layout, or the file that cannot be read with the reason (util::UnreadableFileMessage).
void reportReviewReadFailure(const QString &path, const QString &reason);

// While one lives, readWholeFile gives `bytes` for the name path(): the readers of files
// then read from memory (readReviewBytes). `bytes` must outlive the scope.
class MemoryFileScope final
{
public:
    explicit MemoryFileScope(const QByteArray &bytes);
    ~MemoryFileScope();
    MemoryFileScope(const MemoryFileScope &) = delete;
    MemoryFileScope &operator=(const MemoryFileScope &) = delete;
    static QString path();

private:
    const QByteArray *m_previous;
};

// While one lives, `workFile`, a file the library writes and reads in the temporary folder on its
// way through the user's file `userFile` (an older version's file converted first), is never named
// to the user: what fails with it is said of the user's file and of the temporary folder.
class WorkFileScope final
{
public:
    WorkFileScope(const QString &workFile, const QString &userFile);
    ~WorkFileScope();
    WorkFileScope(const WorkFileScope &) = delete;
    WorkFileScope &operator=(const WorkFileScope &) = delete;

private:
    const WorkFileScope *m_previous;
    QString m_workFile;
    QString m_userFile;

    friend QString userFileOf(const QString &path);
};

// The user's file a work file of a living WorkFileScope stands for; empty for any other path.
QString userFileOf(const QString &path);

// The message for a work file of the temporary folder that could not be written or read (`work`)
// on the way through the user's file, with the reason.
QString workFileFailureMessage(const QString &userFile, const QString &workFile, util::FileWork work,
                               const QString &reason);

// Reads a whole file, refusing one far beyond any review data file's size.
Result<QByteArray> readWholeFile(const QString &path);

// The review and customer files are saved through the one safe save of the code base.
using util::saveVerified;

} // namespace fintrans
