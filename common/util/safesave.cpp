#include "safesave.h"

#include "readerreply.h"
#include "systemerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <functional>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace util {

namespace {

// The part of a temporary file's name that marks it as this program's: no user names a file so.
const QString kTemporaryMark = QStringLiteral(".tendra-save-");
constexpr int kRandomLength = 6;

std::array<int, 4> &injectedFaults()
{
    static std::array<int, 4> faults{};
    return faults;
}

SavedFileChange &savedFileChange()
{
    static SavedFileChange change;
    return change;
}

// The error number a test asked `step` to fail with; it is left in errno as the system would.
bool injected(SaveStep step)
{
    const int errnum = injectedFaults()[std::size_t(step)];
    if (errnum != 0)
        errno = errnum;
    return errnum != 0;
}

QString temporaryPrefix(const QFileInfo &target)
{
    return target.absolutePath() + QStringLiteral("/.") + target.fileName() + kTemporaryMark;
}

QByteArray randomName(const QString &prefix)
{
    static const char kCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString name = prefix;
    for (int i = 0; i < kRandomLength; ++i)
        name += QLatin1Char(kCharacters[QRandomGenerator::global()->bounded(int(sizeof kCharacters - 1))]);
    return QFile::encodeName(name);
}

// Files that a save of this target killed between naming its temporary file and the rename
// left behind, or on a file system without nameless files a save killed at any point. Only a
// regular file of this user whose name is the target's own temporary pattern counts: a user's
// ".書類1.tns.backup" or ".data.tns.old001" beside the target is none of the save's business.
void removeLeftoverTemporaries(const QFileInfo &target)
{
    const QString prefix = QStringLiteral(".") + target.fileName() + kTemporaryMark;
    QDir folder = target.absoluteDir();
    // Compared by hand: a name filter would read brackets or stars in the target's name.
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries) {
        if (!entry.startsWith(prefix))
            continue;
        const QStringView suffix = QStringView(entry).mid(prefix.size());
        const bool ours = suffix.size() == kRandomLength && std::all_of(suffix.begin(), suffix.end(), [](QChar c) {
                              return c.unicode() < 0x80 && c.isLetterOrNumber();
                          });
        if (!ours)
            continue;
        const QByteArray path = QFile::encodeName(folder.filePath(entry));
        struct stat status;
        if (::lstat(path.constData(), &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid())
            ::unlink(path.constData());
    }
}

// The temporary file of one save. Where the system allows it, it has no name until name() gives
// it one right before the rename, so that a save killed before then leaves nothing behind; a
// named one is removed when the save gives up.
class Temporary final
{
public:
    explicit Temporary(const QString &prefix) : m_prefix(prefix) {}
    ~Temporary()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_name.isEmpty())
            ::unlink(m_name.constData());
    }
    Temporary(const Temporary &) = delete;
    Temporary &operator=(const Temporary &) = delete;

    int fd() const { return m_fd; }

    // False with errno set when no temporary file could be made.
    bool open(const QString &folder)
    {
        if (injected(SaveStep::Create))
            return false;
        // A nameless file is named through its /proc entry; without /proc it stays named.
        if (::access("/proc/self/fd", X_OK) == 0) {
            m_fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
            if (m_fd >= 0)
                return true;
            // A file system or kernel without nameless files; any other error is the folder's.
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
                return false;
        }
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray name = randomName(m_prefix);
            m_fd = ::open(name.constData(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600);
            if (m_fd >= 0) {
                m_name = name;
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    // Puts the file under `target` in its place. A file without a name gets the target's name
    // at once where no file has it yet; else it is named and renamed right away, which keeps
    // the moment in which a kill leaves it beside the target as short as the system allows.
    // False with errno set when it failed; the target then is as it was.
    bool replace(const QByteArray &target)
    {
        if (injected(SaveStep::Rename))
            return false;
        if (m_name.isEmpty()) {
            const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0)
                return true;
            if (errno != EEXIST)
                return false;
            for (int attempt = 0; attempt < 100 && m_name.isEmpty(); ++attempt) {
                const QByteArray name = randomName(m_prefix);
                if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0)
                    m_name = name;
                else if (errno != EEXIST)
                    return false;
            }
            if (m_name.isEmpty())
                return false;
        }
        if (::rename(m_name.constData(), target.constData()) != 0)
            return false;
        m_name.clear();
        return true;
    }

private:
    QString m_prefix;
    QByteArray m_name;
    int m_fd = -1;
};

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        if (injected(SaveStep::Write))
            return false;
        const ssize_t n = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += n;
    }
    return true;
}

// Whether the disk holds exactly `bytes` now, read back through the same descriptor from the
// start a piece at a time, so that the check holds no second copy of a large file; false too
// when it cannot be read.
bool readsBackAs(int fd, const QByteArray &bytes)
{
    struct stat status;
    if (::fstat(fd, &status) != 0 || status.st_size != bytes.size())
        return false;
    constexpr qsizetype kPiece = 64 << 10;
    QByteArray piece(qMin<qsizetype>(kPiece, bytes.size()), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pread(fd, piece.data(), std::size_t(qMin(piece.size(), bytes.size() - done)), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || std::memcmp(piece.constData(), bytes.constData() + done, std::size_t(n)) != 0)
            return false;
        done += n;
    }
    return true;
}

void syncFolder(const QString &folderPath)
{
    // The rename is durable once the folder's entry is on the disk; a folder that cannot be
    // synced still holds the new file, so that is no failure.
    const int folder = ::open(QFile::encodeName(folderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

Failure systemFailure()
{
    return fail(SystemErrorText(errno));
}

const QString kNotVerified = QStringLiteral("書き込んだ内容を読み戻して確かめることができませんでした。");

} // namespace

void failSavesAt(SaveStep step, int errnum)
{
    injectedFaults()[std::size_t(step)] = errnum;
}

void alterSavedFilesWith(SavedFileChange alter)
{
    savedFileChange() = std::move(alter);
}

Result<void> replaceFile(const QString &from, const QString &to)
{
    // rename(2) replaces the target in one step: at every moment either the old or the new
    // file is there under the target's name.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return systemFailure();
    syncFolder(QFileInfo(to).absolutePath());
    return {};
}

Result<void> saveVerified(const QString &path, const QByteArray &bytes, bool (*verify)(const QByteArray &))
{
    return saveVerified(path, bytes, [verify](const QByteArray &written) -> Result<void> {
        if (verify && !verify(written))
            return fail(kNotVerified);
        return {};
    });
}

namespace {

// The steps of a save: `write` puts the new bytes into the temporary file, `check` checks what
// the file holds once it is on the disk. Either's failure is its reason.
using SaveStepFunction = std::function<Result<void>(int descriptor)>;

Result<void> saveThrough(const QString &givenPath, const SaveStepFunction &write, const SaveStepFunction &check)
{
    // A link is written through, not replaced by a file of its own.
    const QFileInfo given(givenPath);
    const QString path = given.isSymLink() && !given.canonicalFilePath().isEmpty() ? given.canonicalFilePath() : givenPath;
    const QFileInfo target(path);
    // The system's own reason why the folder cannot hold the file: it is missing, one of the
    // names on the way is a file, or it may not be looked into.
    struct stat folder;
    if (::stat(QFile::encodeName(target.absolutePath()).constData(), &folder) != 0)
        return fail(SystemErrorText(errno));
    if (!S_ISDIR(folder.st_mode))
        return fail(SystemErrorText(ENOTDIR));
    if (target.isDir())
        return fail(SystemErrorText(EISDIR));
    // A file the user protected against writing stays as it is, as it did when it had to be
    // deleted before it could be written again. Its own write bit says so even where the
    // system would let this user write it anyway.
    // The system's own refusal goes first: a read-only medium says so rather than pass for a
    // protected file.
    if (target.exists()) {
        if (::access(QFile::encodeName(path).constData(), W_OK) != 0)
            return fail(SystemErrorText(errno == EROFS ? EROFS : EACCES));
        if (!(target.permissions() & QFileDevice::WriteOwner))
            return fail(SystemErrorText(EACCES));
    }
    removeLeftoverTemporaries(target);

    Temporary file(temporaryPrefix(target));
    if (!file.open(target.absolutePath()))
        return systemFailure();
    // Memory that runs out while the bytes are made or checked is said as memory: the disk is
    // not to blame.
    try {
        if (const Result<void> written = write(file.fd()); !written)
            return written;
        // On the disk before it may replace the old file: a crash right after the rename must
        // not leave an empty file under the target's name.
        if (injected(SaveStep::Sync) || ::fsync(file.fd()) != 0)
            return systemFailure();
        // The new file gets the permissions of the one it replaces, or the usual ones for a new
        // file.
        struct stat previous;
        const mode_t mode = ::stat(QFile::encodeName(path).constData(), &previous) == 0 ? (previous.st_mode & 07777) : 0644;
        ::fchmod(file.fd(), mode);
        if (savedFileChange())
            savedFileChange()(file.fd());
        if (const Result<void> checked = check(file.fd()); !checked)
            return checked;
    } catch (const std::bad_alloc &) {
        return fail(memoryShortReason());
    }
    // Until here the old file is untouched; should the rename fail, the temporary file goes.
    if (!file.replace(QFile::encodeName(path)))
        return systemFailure();
    syncFolder(target.absolutePath());
    return {};
}

// The bytes of a streamed save go to the file in blocks of one size, each folded into a check
// value as it goes; reading the file back in the same blocks must give the same value.
constexpr qsizetype kBlock = 64 << 10;

size_t foldBlock(size_t value, const char *data, qsizetype size)
{
    return qHash(QByteArrayView(data, size), value);
}

// Gathers a streamed save's bytes into blocks and writes each whole block to the file.
class BlockWriter final
{
public:
    explicit BlockWriter(int descriptor)
        : m_descriptor(descriptor)
        , m_block(kBlock, Qt::Uninitialized)
    {
    }

    bool put(const char *data, qsizetype size)
    {
        while (size > 0 && m_error == 0) {
            const qsizetype taken = std::min(size, kBlock - m_used);
            std::memcpy(m_block.data() + m_used, data, std::size_t(taken));
            m_used += taken;
            data += taken;
            size -= taken;
            if (m_used == kBlock)
                flush();
        }
        return m_error == 0;
    }

    bool flush()
    {
        if (m_used > 0 && m_error == 0) {
            if (writeAll(m_descriptor, QByteArray::fromRawData(m_block.constData(), m_used))) {
                m_check = foldBlock(m_check, m_block.constData(), m_used);
                m_written += m_used;
                m_used = 0;
            } else {
                m_error = errno;
            }
        }
        return m_error == 0;
    }

    int error() const { return m_error; }
    qint64 written() const { return m_written; }
    size_t check() const { return m_check; }

private:
    int m_descriptor;
    QByteArray m_block;
    qsizetype m_used = 0;
    qint64 m_written = 0;
    size_t m_check = 0;
    int m_error = 0;
};

// Whether the file holds `size` bytes whose blocks fold into `expected`.
bool readsBackTo(int fd, qint64 size, size_t expected)
{
    struct stat status;
    if (::fstat(fd, &status) != 0 || status.st_size != size)
        return false;
    QByteArray block(qMin<qint64>(kBlock, size), Qt::Uninitialized);
    size_t value = 0;
    qint64 done = 0;
    while (done < size) {
        const qsizetype length = qsizetype(qMin<qint64>(kBlock, size - done));
        qsizetype got = 0;
        while (got < length) {
            const ssize_t n = ::pread(fd, block.data() + got, std::size_t(length - got), off_t(done + got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            got += n;
        }
        value = foldBlock(value, block.constData(), length);
        done += length;
    }
    return value == expected;
}

} // namespace

Result<void> saveVerified(const QString &path, const QByteArray &bytes, const SavedBytesCheck &verify)
{
    return saveThrough(
        path,
        [&](int fd) -> Result<void> {
            if (!writeAll(fd, bytes))
                return systemFailure();
            return {};
        },
        // What the file holds now is what is checked: it is read back and must be the bytes that
        // were handed to it, which are then checked in its place.
        [&](int fd) -> Result<void> {
            if (!readsBackAs(fd, bytes))
                return fail(kNotVerified);
            if (verify)
                return verify(bytes);
            return {};
        });
}

Result<void> saveStreamed(const QString &path, const StreamedBytes &write, const SavedFileCheck &verify)
{
    qint64 size = 0;
    size_t expected = 0;
    return saveThrough(
        path,
        [&](int fd) -> Result<void> {
            BlockWriter blocks(fd);
            const Result<void> made = write([&](const char *data, qsizetype length) { return blocks.put(data, length); });
            if (blocks.error() != 0 || (made && !blocks.flush())) {
                errno = blocks.error();
                return systemFailure();
            }
            if (!made)
                return made;
            size = blocks.written();
            expected = blocks.check();
            return {};
        },
        // The file is read back from the disk: every block as it was written, then the check
        // of what it holds.
        [&](int fd) -> Result<void> {
            if (!readsBackTo(fd, size, expected) || (verify && !verify(fd)))
                return fail(kNotVerified);
            return {};
        });
}

} // namespace util
