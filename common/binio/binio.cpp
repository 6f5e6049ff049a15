/*
 * Stores typed values as little-endian bytes with length-prefixed CP932 texts, and reads them
 * back. Writer and Reader offer value methods of the same names and parameters, so one sequence of
 * calls can describe a record in both directions. Each keeps its first error, and value calls made
 * after it leave the data alone. Writer gathers bytes in memory, or hands them to a sink piece by
 * piece and then needs finish() for the last piece. Reader works on a window of bytes, which is
 * either the whole data or a part refilled from a Source. The file sources also refuse data that
 * changed after opening.
 */
#include "binio.h"

#include <sjis.h>

#include <QFile>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace binio {
namespace {

// An array's descriptor can name at most this many dimensions, as the language allowed.
constexpr int kMaxDimensions = 60;

// Variant type code of an array of Bytes (the array flag 0x2000 with Byte, 17).
constexpr quint16 kByteArrayVariant = 0x2011;

// How many bytes a streaming writer gathers before it hands them on, and how many a reader of a
// source takes in at a time.
constexpr qsizetype kPiece = 64 << 10;

} // namespace

// The size, identity and modification time taken here are the state that every later read is
// compared with.
FileSource::FileSource(int descriptor)
    : m_descriptor(descriptor)
{
    struct stat status;
    if (::fstat(descriptor, &status) == 0) {
        m_size = status.st_size;
        m_device = qint64(status.st_dev);
        m_inode = qint64(status.st_ino);
        m_changedSeconds = status.st_mtim.tv_sec;
        m_changedNanoseconds = status.st_mtim.tv_nsec;
    } else {
        m_error = errno;
    }
}

// A failing fstat counts as a change, so a file whose state is unknown is refused too.
bool FileSource::unchanged() const
{
    struct stat status;
    return ::fstat(m_descriptor, &status) == 0 && status.st_size == m_size && qint64(status.st_dev) == m_device
           && qint64(status.st_ino) == m_inode && status.st_mtim.tv_sec == m_changedSeconds
           && status.st_mtim.tv_nsec == m_changedNanoseconds;
}

// Reads at an absolute offset without moving the descriptor's own position, and loops because
// pread may deliver fewer bytes than asked. On false, an error of 0 means that the bytes were not
// there or the file changed; another value is the system's errno. The target may then be partly
// filled.
bool FileSource::readAt(qint64 offset, char *target, qsizetype size)
{
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n = ::pread(m_descriptor, target + done, std::size_t(size - done), off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A file that became shorter than it was is a changed file, not one the disk refuses.
            m_error = n < 0 && unchanged() ? errno : 0;
            return false;
        }
        done += n;
    }
    // Bytes read after the file changed may come from either state of it.
    if (!unchanged()) {
        m_error = 0;
        return false;
    }
    return true;
}

bool MemorySource::readAt(qint64 offset, char *target, qsizetype size)
{
    // The range may end exactly at the end: with 10 bytes, offset 10 and size 0 pass, while offset
    // 10 and size 1 do not.
    if (offset < 0 || size < 0 || offset + size > m_bytes.size())
        return false;
    std::memcpy(target, m_bytes.constData() + offset, std::size_t(size));
    return true;
}

namespace {

// A static inside a function is built on first use, so the hook works even during the start-up of
// other static objects. The reference lets the setter replace it.
std::function<void(const QString &)> &openedHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

} // namespace

OpenedFile::OpenedFile(const QString &path)
    : m_path(path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        m_openError = errno;
        return;
    }
    take(descriptor);
    // The hook runs after take() has recorded the file's state, so a change the hook makes to the
    // file counts as one made after opening.
    if (isOpen() && openedHook())
        openedHook()(path);
}

// Takes over the descriptor: it is either kept for the destructor to close or closed here. Only
// regular files pass, as reads rely on a fixed size and on offsets.
void OpenedFile::take(int descriptor)
{
    struct stat status;
    const bool known = ::fstat(descriptor, &status) == 0;
    if (!known || !S_ISREG(status.st_mode)) {
        // Opening a directory for reading succeeds on Unix, so it has to be refused here. The
        // error is stored before close, which may overwrite errno.
        m_openError = !known ? errno : S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        ::close(descriptor);
        return;
    }
    m_descriptor = descriptor;
    m_file.emplace(descriptor);
}

OpenedFile::~OpenedFile()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

// Without an opened file there is no source, and the read just fails; the reason is in
// m_openError.
bool OpenedFile::readAt(qint64 offset, char *target, qsizetype size)
{
    return m_file && m_file->readAt(offset, target, size);
}

// One hook serves all OpenedFile objects of the process, and an empty function turns it off.
void OpenedFile::setOpenedHook(std::function<void(const QString &)> hook)
{
    openedHook() = std::move(hook);
}

// With a sink, m_bytes is a buffer of fixed size and m_used tells how much of it is filled.
// Without one, m_bytes grows and is the output itself.
Writer::Writer(Sink sink)
    : m_bytes(kPiece, Qt::Uninitialized)
    , m_sink(std::move(sink))
{
}

void Writer::fail(const QString &message)
{
    if (ok())
        m_error = message;
}

// Handing over the gathered bytes first keeps the output in order. With 65,530 of 65,536 bytes
// used, an 8-byte value sends the 65,530 on and then starts the emptied piece, leaving m_used at
// 8.
void Writer::putOutsidePiece(const void *source, qsizetype size)
{
    if (!ok())
        return;
    if (!m_sink) {
        m_bytes.append(static_cast<const char *>(source), size);
        return;
    }
    // The piece is handed over; a value larger than a whole piece goes straight after it.
    if (!handOver())
        return;
    if (size > m_bytes.size()) {
        if (!m_sink(static_cast<const char *>(source), size)) {
            fail(QStringLiteral("The bytes up to byte %1 could not be written.").arg(position() + size));
            return;
        }
        m_handedOver += size;
        return;
    }
    std::memcpy(m_bytes.data(), source, std::size_t(size));
    // Set rather than added to, because handOver() has just left the piece empty.
    m_used = size;
}

bool Writer::handOver()
{
    if (!m_sink || m_used == 0)
        return ok();
    if (!m_sink(m_bytes.constData(), m_used)) {
        fail(QStringLiteral("The bytes up to byte %1 could not be written.").arg(position()));
        return false;
    }
    m_handedOver += m_used;
    m_used = 0;
    return true;
}

// With a sink this must follow the last value, since up to a whole piece may still wait in memory.
// Its result also covers every earlier failure.
bool Writer::finish()
{
    return ok() && handOver();
}

void Writer::byte(quint8 &value)
{
    put(&value, 1);
}

void Writer::int16(qint16 &value)
{
    const qint16 stored = qToLittleEndian(value);
    put(&stored, sizeof stored);
}

void Writer::uint16(quint16 &value)
{
    const quint16 stored = qToLittleEndian(value);
    put(&stored, sizeof stored);
}

void Writer::int32(qint32 &value)
{
    const qint32 stored = qToLittleEndian(value);
    put(&stored, sizeof stored);
}

// The float's bits travel in an integer, so that the byte order is changed on an integer and never
// on a float value.
void Writer::single(float &value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    bits = qToLittleEndian(bits);
    put(&bits, sizeof bits);
}

void Writer::real(double &value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    bits = qToLittleEndian(bits);
    put(&bits, sizeof bits);
}

// The 64-bit integer is stored as it stands; any scaling is up to the caller.
void Writer::currency(qint64 &value)
{
    const qint64 stored = qToLittleEndian(value);
    put(&stored, sizeof stored);
}

// True is stored as -1, the two bytes FF FF, and false as 00 00.
void Writer::boolean(bool &value)
{
    qint16 stored = value ? -1 : 0;
    int16(stored);
}

// The 16-bit prefix counts CP932 bytes, not characters: "AB" becomes 02 00 41 42, and an empty
// text is just 00 00. A text that is too long fails before its prefix is written.
void Writer::text(QString &value)
{
    if (!ok())
        return;
    if (value.isEmpty()) {
        quint16 none = 0;
        uint16(none);
        return;
    }
    const QByteArray bytes = sjis::toCp932(value);
    if (bytes.size() > maxTextBytes) {
        fail(QStringLiteral("A text of %1 bytes is longer than a field can hold (%2 bytes) at byte %3.")
                 .arg(bytes.size()).arg(maxTextBytes).arg(position()));
        return;
    }
    quint16 length = quint16(bytes.size());
    uint16(length);
    put(bytes.constData(), bytes.size());
}

// No length is stored, so the reader must know the size. A longer text is cut and a shorter one
// filled with spaces: "AB" in 5 bytes is 41 42 20 20 20.
void Writer::fixedText(QString &value, int size)
{
    if (!ok() || size < 0)
        return;
    QByteArray bytes = sjis::toCp932(sjis::leftBytes(value, size));
    bytes.append(size - bytes.size(), ' ');
    put(bytes.constData(), bytes.size());
}

// Unlike fixedText(), a value that is too long is an error and not cut. Three bytes in a field of
// 5 are followed by two zero bytes.
void Writer::raw(QByteArray &value, int size)
{
    if (!ok() || size < 0)
        return;
    if (value.size() > size) {
        fail(QStringLiteral("%1 bytes do not fit a field of %2 bytes at byte %3.")
                 .arg(value.size()).arg(size).arg(position()));
        return;
    }
    put(value.constData(), value.size());
    const QByteArray padding(size - value.size(), '\0');
    put(padding.constData(), padding.size());
}

// An empty value is stored as type 0 alone, with no descriptor. Three bytes take 15: 2 for the
// type, 2 for the number of dimensions, 8 for count and lower bound, and 3 of data.
void Writer::byteArrayVariant(QByteArray &value)
{
    if (value.isEmpty()) {
        quint16 empty = 0;
        uint16(empty);
        return;
    }
    quint16 type = kByteArrayVariant;
    uint16(type);
    if (!writeDescriptor({Bounds{0, qint32(value.size())}}, value.size()))
        return;
    put(value.constData(), value.size());
}

// All checks come before the first byte is written, so a refused array leaves no partial
// descriptor behind.
bool Writer::writeDescriptor(const QList<Bounds> &bounds, qsizetype elementCount)
{
    if (!ok())
        return false;
    if (bounds.size() > kMaxDimensions) {
        fail(QStringLiteral("An array of %1 dimensions cannot be stored.").arg(bounds.size()));
        return false;
    }
    qint64 total = bounds.isEmpty() ? 0 : 1;
    for (const Bounds &dimension : bounds) {
        if (dimension.count < 0) {
            fail(QStringLiteral("An array dimension cannot hold %1 elements.").arg(dimension.count));
            return false;
        }
        // Stopping once the product passes the 32-bit range keeps the next multiplication from
        // overflowing 64 bits.
        total *= dimension.count;
        if (total > std::numeric_limits<qint32>::max())
            break;
    }
    if (total != elementCount) {
        fail(QStringLiteral("An array's bounds name %1 elements but it holds %2.").arg(total).arg(elementCount));
        return false;
    }
    quint16 dimensions = quint16(bounds.size());
    uint16(dimensions);
    // The last dimension goes first, as readDescriptor() expects: for 2 by 3 elements, the pair
    // for 3 precedes the pair for 2.
    for (qsizetype i = bounds.size() - 1; i >= 0; --i) {
        qint32 count = bounds[i].count;
        qint32 lower = bounds[i].lower;
        int32(count);
        int32(lower);
    }
    return ok();
}

Reader::Reader(const QByteArray &bytes, PastEnd pastEnd)
    : m_bytes(bytes)
    , m_size(bytes.size())
    , m_pastEnd(pastEnd)
{
}

// Only a pointer to the source is kept, so the source must outlive the reader. A start equal to
// the size is valid and leaves nothing to read.
Reader::Reader(Source &source, PastEnd pastEnd, qsizetype start)
    : m_source(&source)
    , m_size(source.size())
    , m_windowStart(start)
    , m_position(start)
    , m_pastEnd(pastEnd)
{
    if (start < 0 || start > m_size) {
        m_position = m_windowStart = 0;
        fail(QStringLiteral("The data ends at byte %1 before byte %2.").arg(m_size).arg(start));
    }
}

// Makes the next size bytes available in the window without moving the position. Callers must
// first limit size to what remains, because the refill is cut at the end of the data and still
// reports success.
bool Reader::holds(qsizetype size)
{
    const qsizetype end = m_position + size;
    if (end <= m_windowStart + m_bytes.size())
        return true;
    if (!m_source)
        return false;
    // The window starts at the position and holds a piece, or the whole value when it is larger.
    const qsizetype length = qMin(qMax(size, kPiece), m_size - m_position);
    m_bytes.resize(length);
    m_windowStart = m_position;
    if (!m_source->readAt(m_position, m_bytes.data(), length)) {
        // Emptying the window keeps bytes of a failed read from being taken as data.
        m_bytes.resize(0);
        fail(QStringLiteral("The bytes from byte %1 could not be read.").arg(m_position));
        return false;
    }
    return true;
}

// Returns the bytes from start up to the position. If the window has moved past start, they are
// read again from the source, leaving window and position as they are.
QByteArray Reader::consumedSince(qsizetype start)
{
    if (start >= m_windowStart)
        return m_bytes.mid(start - m_windowStart, m_position - start);
    if (!m_source || start < 0)
        return {};
    QByteArray consumed(m_position - start, Qt::Uninitialized);
    if (!m_source->readAt(start, consumed.data(), consumed.size())) {
        fail(QStringLiteral("The bytes from byte %1 could not be read.").arg(start));
        return {};
    }
    return consumed;
}

void Reader::fail(const QString &message)
{
    if (ok())
        m_error = message;
}

// At the end of the data, one mode fails without moving the position, and the other fills the
// missing bytes with zeros. There, a 4-byte integer with only the byte 05 left reads as 5, and the
// position advances by 1.
bool Reader::takeOutsideWindow(void *target, qsizetype size)
{
    if (!ok())
        return false;
    const qsizetype available = qMin(size, remaining());
    if (available < size && m_pastEnd == PastEnd::Fails) {
        fail(QStringLiteral("The data ends at byte %1 where %2 more bytes were expected.")
                 .arg(m_size).arg(size - available));
        return false;
    }
    if (!holds(available))
        return false;
    std::memcpy(target, at(), size_t(available));
    if (available < size) {
        std::memset(static_cast<char *>(target) + available, 0, size_t(size - available));
        m_readPastEnd = true;
    }
    m_position += available;
    return true;
}

// Lets a caller reject a damaged count before reserving memory for it. Dividing avoids an
// overflowing product: with 100 bytes left and elements of 8, a count of 12 passes and 13 fails.
bool Reader::checkCount(qint64 count, int minimumElementSize)
{
    if (!ok())
        return false;
    if (count < 0) {
        fail(QStringLiteral("A stored count of %1 at byte %2 is negative.").arg(count).arg(m_position));
        return false;
    }
    const qint64 elementSize = qMax(minimumElementSize, 1);
    if (count > remaining() / elementSize) {
        fail(QStringLiteral("A stored count of %1 at byte %2 needs more bytes than the %3 left.")
                 .arg(count).arg(m_position).arg(remaining()));
        return false;
    }
    return true;
}

bool Reader::readDescriptor(QList<Bounds> &bounds, qint64 &total)
{
    quint16 dimensions = 0;
    uint16(dimensions);
    if (!ok())
        return false;
    // Each dimension takes 8 bytes, a count and a lower bound. This check applies in both end
    // modes, so a descriptor is never completed with zeros.
    if (dimensions > kMaxDimensions || qint64(dimensions) * 8 > remaining()) {
        fail(QStringLiteral("An array descriptor at byte %1 names %2 dimensions.").arg(m_position - 2).arg(dimensions));
        return false;
    }
    QList<Bounds> read(dimensions);
    total = dimensions == 0 ? 0 : 1;
    // The descriptor lists the last dimension first.
    for (qsizetype i = dimensions - 1; i >= 0; --i) {
        int32(read[i].count);
        int32(read[i].lower);
        if (!ok())
            return false;
        if (read[i].count < 0) {
            fail(QStringLiteral("An array descriptor at byte %1 holds the count %2.").arg(m_position - 8).arg(read[i].count));
            return false;
        }
        // Saturate rather than overflow: up to 60 counts of 2^31 each.
        constexpr qint64 saturated = qint64(1) << 62;
        // A count of 0 empties the whole array, even after the total was saturated, and later
        // counts keep it at 0.
        if (read[i].count == 0)
            total = 0;
        else
            total = total > saturated / read[i].count ? saturated : total * read[i].count;
    }
    // The caller's bounds change only once the whole descriptor was read; total may already have
    // changed on failure.
    bounds = std::move(read);
    return true;
}

void Reader::byteArrayVariant(QByteArray &value)
{
    quint16 type = 0;
    uint16(type);
    if (!ok())
        return;
    if (type == 0) {
        value.clear();
        return;
    }
    if (type != kByteArrayVariant) {
        fail(QStringLiteral("A Variant at byte %1 has the type code %2 where an array of bytes was expected.")
                 .arg(m_position - 2).arg(type));
        return;
    }
    QList<Bounds> bounds;
    qint64 total = 0;
    if (!readDescriptor(bounds, total))
        return;
    if (bounds.size() > 1) {
        fail(QStringLiteral("An array of bytes at byte %1 has %2 dimensions.").arg(m_position).arg(bounds.size()));
        return;
    }
    // checkCount() goes first: it refuses a saturated total before that is used as a size to load.
    if (!checkCount(total, 1) || !holds(qsizetype(total)))
        return;
    // This copies the bytes, which is needed because the next refill overwrites the window.
    value = QByteArray(at(), qsizetype(total));
    m_position += qsizetype(total);
}

// As in the other number methods, value keeps its earlier content when the read fails, so callers
// can preset a default.
void Reader::byte(quint8 &value)
{
    quint8 stored;
    if (take(&stored, 1))
        value = stored;
}

void Reader::int16(qint16 &value)
{
    qint16 stored;
    if (take(&stored, sizeof stored))
        value = qFromLittleEndian(stored);
}

void Reader::uint16(quint16 &value)
{
    quint16 stored;
    if (take(&stored, sizeof stored))
        value = qFromLittleEndian(stored);
}

void Reader::int32(qint32 &value)
{
    qint32 stored;
    if (take(&stored, sizeof stored))
        value = qFromLittleEndian(stored);
}

void Reader::single(float &value)
{
    quint32 bits;
    if (!take(&bits, sizeof bits))
        return;
    bits = qFromLittleEndian(bits);
    std::memcpy(&value, &bits, sizeof value);
}

void Reader::real(double &value)
{
    quint64 bits;
    if (!take(&bits, sizeof bits))
        return;
    bits = qFromLittleEndian(bits);
    std::memcpy(&value, &bits, sizeof value);
}

void Reader::currency(qint64 &value)
{
    qint64 stored;
    if (take(&stored, sizeof stored))
        value = qFromLittleEndian(stored);
}

void Reader::boolean(bool &value)
{
    qint16 stored;
    // Any nonzero value counts as true, not just the -1 that Writer stores.
    if (take(&stored, sizeof stored))
        value = stored != 0;
}

// The prefix is a byte count. Where reading past the end is allowed, a prefix of 10 with 4 bytes
// left gives a text of those 4 bytes.
void Reader::text(QString &value)
{
    quint16 length = 0;
    uint16(length);
    if (!ok())
        return;
    if (length > remaining()) {
        if (m_pastEnd == PastEnd::Fails) {
            fail(QStringLiteral("A text of %1 bytes at byte %2 runs past the end of the data (%3 bytes left).")
                     .arg(length).arg(m_position - 2).arg(remaining()));
            return;
        }
        // Get stops at the end of the file: the text is what the file still holds.
        length = quint16(remaining());
        m_readPastEnd = true;
    }
    // This must come before at(), since the text may lie partly beyond the current window.
    if (!holds(length))
        return;
    value = length == 0 ? QString() : sjis::fromCp932(QByteArray(at(), length));
    m_position += length;
}

// The filling spaces are not removed here.
void Reader::fixedText(QString &value, int size)
{
    if (!ok() || size < 0)
        return;
    QByteArray bytes(size, '\0');
    if (take(bytes.data(), size))
        value = sjis::fromCp932(bytes);
}

// Returns the full field, so 3 bytes written to a field of 5 come back as 5, with the two zeros.
void Reader::raw(QByteArray &value, int size)
{
    if (!ok() || size < 0)
        return;
    QByteArray bytes(size, '\0');
    if (take(bytes.data(), size))
        value = std::move(bytes);
}

} // namespace binio
