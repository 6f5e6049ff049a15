// Checks of a BIFF8 workbook file for two kinds of damage that libfreexl reads past its own
// buffers on, instead of refusing the file:
// - a directory entry of the compound file whose name length passes the 64 bytes a name has
//   (the library converts the name by its stored length);
// - a shared string that goes on in a CONTINUE record as 16-bit characters and has more
//   characters left than that record holds (the library copies the rest without looking at
//   the record's end), or a second SST record (which the library takes for the continuation
//   of the first).
// Those checks need the workbook stream, so a file whose stream its allocation tables cannot put
// together is refused as well. Anything else is left to the library to read or refuse: a chain
// of directory sectors that runs in a circle or out of the file only ends the walk.
//
// The file is read where the checks look, a sector at a time, and the workbook stream record by
// record. Each sector is read a bounded number of times, whatever the file's chains do: the
// allocation table is read once, as far as the chains walked need it, and held (4 bytes for each
// sector of the file); a directory chain ends at the first sector it comes back to; a chain that
// goes round is walked no further than the file has sectors. A workbook below the size of small
// streams (a few kilobytes in a sound file) is read through the lists of the sectors of the two
// streams that hold it: the entries of the small-stream table that the root entry's stream has
// pieces for are read once and held, and the sectors of that stream are kept in a small cache.
// Records the check passes over are not read. The check ends, as too slow, at the time limit the
// caller gives it.

#include "jdlxlscheck.h"

#include <QBitArray>
#include <QByteArray>
#include <QElapsedTimer>
#include <QFileDevice>
#include <QHash>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <memory>
#include <optional>

#include <unistd.h>

namespace fintrans::jdl {

namespace {

constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr qint64 kHeaderSize = 512;
constexpr int kDirectoryEntrySize = 128;
constexpr int kLongestName = 64;   // 32 UTF-16 units, the terminating NUL included
constexpr quint16 kSstRecord = 0x00FC;
constexpr quint16 kContinueRecord = 0x003C;

quint16 u16At(const QByteArray &bytes, qint64 offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

quint32 u32At(const QByteArray &bytes, qint64 offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

// The compound file's header, sectors and allocation table, read from the file as far as they
// are in it. A file that cannot be read where it is in the file fails the check, and so does one
// whose check runs past its time limit.
class CompoundFile final
{
public:
    CompoundFile(QIODevice &file, std::chrono::milliseconds timeLimit)
        : m_file(file), m_fileSize(file.size()), m_timeLimit(timeLimit)
    {
        if (const auto *onDisk = qobject_cast<const QFileDevice *>(&file))
            m_handle = onDisk->handle();
        m_clock.start();
    }

    bool open()
    {
        if (!read(0, kHeaderSize, m_header))
            return false;
        const int shift = u16At(m_header, 0x1E);
        if (shift != 9 && shift != 12)
            return false;
        m_sectorSize = qint64(1) << shift;
        m_sectorCount = m_fileSize / m_sectorSize;
        const qint64 perSector = m_sectorSize / 4;
        // The first 109 sectors of the allocation table are listed in the header, the rest in a
        // chain of sectors of the same kind. Only as many are kept as the sectors in the file can
        // need: a list past them names entries no whole sector has.
        const quint32 fatCount = header32(0x2C);
        const qint64 needed = m_sectorCount / perSector + 1;
        const auto wanted = [&] { return quint32(m_fatSectors.size()) < fatCount && m_fatSectors.size() < needed; };
        for (int i = 0; i < 109 && wanted(); ++i)
            m_fatSectors.append(header32(0x4C + 4 * i));
        quint32 extra = header32(0x44);
        QByteArray sector;
        for (qint64 hops = 0; wanted() && whole(extra) && hops <= m_sectorCount; ++hops) {
            if (!readSector(extra, sector))
                return false;
            for (qint64 i = 0; i < perSector - 1 && wanted(); ++i)
                m_fatSectors.append(u32At(sector, 4 * i));
            extra = u32At(sector, 4 * (perSector - 1));
        }
        return true;
    }

    // Whether a read of the file failed on the way, or the check ran out of time: the check then
    // fails.
    bool failed() const { return m_failed || m_late; }
    bool late() const { return m_late; }

    // False, for good, once the check has run past its time limit. Called as the check goes.
    bool inTime()
    {
        if (!m_late && (++m_ticks & 0x3FF) == 0 && m_clock.elapsed() > m_timeLimit.count())
            m_late = true;
        return !m_late;
    }

    quint16 header16(qint64 offset) const { return u16At(m_header, offset); }
    quint32 header32(qint64 offset) const { return u32At(m_header, offset); }
    qint64 sectorSize() const { return m_sectorSize; }
    qint64 sectorCount() const { return m_sectorCount; }
    qint64 offsetOf(quint32 sector) const { return (qint64(sector) + 1) * m_sectorSize; }
    bool whole(quint32 sector) const { return offsetOf(sector) + m_sectorSize <= m_fileSize; }

    bool readSector(quint32 sector, QByteArray &into) { return read(offsetOf(sector), m_sectorSize, into); }

    // The sector after a whole `sector` in its chain.
    quint32 next(quint32 sector)
    {
        const qint64 perSector = m_sectorSize / 4;
        const qint64 index = qint64(sector) / perSector;
        if (index >= m_fatSectors.size() || !fatRead(qsizetype(index)))
            return kEndOfChain;
        return m_fat.at(qsizetype(sector));
    }

private:
    bool read(qint64 offset, qint64 count, QByteArray &into)
    {
        if (offset + count > m_fileSize || !inTime())
            return false;
        into.resize(count);
        // A file is read where the check looks, past the device's read-ahead: the check jumps
        // about the file, and each jump would fill the whole of that buffer.
        const bool read = m_handle >= 0 ? ::pread(m_handle, into.data(), size_t(count), offset) == count
                                        : m_file.seek(offset) && m_file.read(into.data(), count) == count;
        if (!read) {
            m_failed = true;
            return false;
        }
        return true;
    }

    // Whether the sector of the allocation table at `index` of its list is read into m_fat: it is
    // read the first time a chain needs it, and a sector listed twice is read once.
    bool fatRead(qsizetype index)
    {
        enum : char { Unread, Read, Missing };
        if (index < m_fatState.size() && m_fatState.at(index) != Unread)
            return m_fatState.at(index) == Read;
        const qsizetype perSector = qsizetype(m_sectorSize / 4);
        if (m_fatState.isEmpty()) {
            m_fatState.resize(m_fatSectors.size(), Unread);
            m_fat.resize(m_fatSectors.size() * perSector);
        }
        const quint32 fatSector = m_fatSectors.at(index);
        const auto same = m_fatIndexOf.constFind(fatSector);
        if (same != m_fatIndexOf.cend()) {
            std::copy_n(m_fat.cbegin() + *same * perSector, perSector, m_fat.begin() + index * perSector);
        } else {
            QByteArray bytes;
            if (!whole(fatSector) || !readSector(fatSector, bytes)) {
                m_fatState[index] = Missing;
                return false;
            }
            for (qsizetype i = 0; i < perSector; ++i)
                m_fat[index * perSector + i] = u32At(bytes, 4 * qint64(i));
            m_fatIndexOf.insert(fatSector, index);
        }
        m_fatState[index] = Read;
        return true;
    }

    QIODevice &m_file;
    // The file's descriptor, where the device is a file.
    int m_handle = -1;
    qint64 m_fileSize;
    std::chrono::milliseconds m_timeLimit;
    QElapsedTimer m_clock;
    quint32 m_ticks = 0;
    QByteArray m_header;
    qint64 m_sectorSize = 0;
    qint64 m_sectorCount = 0;
    QList<quint32> m_fatSectors;
    // The allocation table, an entry for each sector, as far as its sectors have been read.
    QList<quint32> m_fat;
    QList<char> m_fatState;
    // The first index in the list of each sector of the table read.
    QHash<quint32, qsizetype> m_fatIndexOf;
    bool m_failed = false;
    bool m_late = false;
};

// The sectors of a chain one after another, as long as they are whole and the chain has not come
// round.
class Chain final
{
public:
    Chain(CompoundFile &compound, quint32 first) : m_compound(compound), m_next(first) {}

    // The next sector; false at the chain's end.
    bool next(quint32 &sector)
    {
        if (m_next == kEndOfChain || !m_compound.whole(m_next) || m_walked > m_compound.sectorCount()
            || !m_compound.inTime())
            return false;
        sector = m_next;
        ++m_walked;
        m_next = m_compound.next(sector);
        return true;
    }

private:
    CompoundFile &m_compound;
    quint32 m_next;
    qint64 m_walked = 0;
};

// Whether the chain from `first` holds `size` bytes.
bool chainHolds(CompoundFile &compound, quint32 first, qint64 size)
{
    Chain chain(compound, first);
    quint32 sector = 0;
    for (qint64 held = 0; held < size; held += compound.sectorSize()) {
        if (!chain.next(sector))
            return false;
    }
    return true;
}

// A stream of the compound file, read from its start.
class Stream
{
public:
    virtual ~Stream() = default;
    // The next `count` bytes, into `into` or past them where it is null; false where the stream
    // ends before them.
    virtual bool take(qint64 count, QByteArray *into) = 0;
};

// A stream in the sectors of a chain that holds it (chainHolds), read a sector at a time.
class ChainStream final : public Stream
{
public:
    ChainStream(CompoundFile &compound, quint32 first, qint64 size)
        : m_compound(compound), m_chain(compound, first), m_left(size), m_offset(compound.sectorSize())
    {
    }

    bool take(qint64 count, QByteArray *into) override
    {
        if (count > m_left)
            return false;
        if (into)
            into->resize(0);   // keeps its room for the next record
        while (count > 0) {
            if (m_offset == m_compound.sectorSize()) {
                if (!m_chain.next(m_sector))
                    return false;
                m_offset = 0;
                m_loaded = false;
            }
            const qint64 part = std::min(count, m_compound.sectorSize() - m_offset);
            if (into) {
                if (!m_loaded && !m_compound.readSector(m_sector, m_bytes))
                    return false;
                m_loaded = true;
                into->append(m_bytes.constData() + m_offset, part);
            }
            m_offset += part;
            m_left -= part;
            count -= part;
        }
        return true;
    }

private:
    CompoundFile &m_compound;
    Chain m_chain;
    qint64 m_left;
    quint32 m_sector = 0;
    qint64 m_offset;
    QByteArray m_bytes;
    bool m_loaded = false;
};

// The first `size` bytes of a chain, read anywhere: the list of its sectors, held, and the sectors
// read last in a small cache (the pieces of a small stream lie anywhere in the stream that holds
// them).
class ChainBytes final
{
public:
    // Nothing when the chain is shorter.
    static std::optional<ChainBytes> of(CompoundFile &compound, quint32 first, qint64 size)
    {
        ChainBytes bytes(compound, size);
        Chain chain(compound, first);
        quint32 sector = 0;
        for (qint64 held = 0; held < size; held += compound.sectorSize()) {
            if (!chain.next(sector))
                return std::nullopt;
            bytes.m_sectors.append(sector);
        }
        return bytes;
    }

    qint64 size() const { return m_size; }
    qint64 sectorSize() const { return m_compound.sectorSize(); }
    bool inTime() { return m_compound.inTime(); }

    // The `index`th sector of the chain, which lies within the size.
    bool sector(qsizetype index, QByteArray &into) { return m_compound.readSector(m_sectors.at(index), into); }

    // The `count` bytes at `at`, appended to `into`; they lie within the size.
    bool read(qint64 at, qint64 count, QByteArray &into)
    {
        const qint64 sectorSize = m_compound.sectorSize();
        while (count > 0) {
            const qsizetype index = qsizetype(at / sectorSize);
            const qsizetype slot = index % kCached;
            if (m_cached.size() < kCached)
                m_cached.resize(kCached);
            Cached &cached = m_cached[slot];
            if (cached.index != index) {
                cached.index = -1;
                if (!sector(index, cached.bytes))
                    return false;
                cached.index = index;
            }
            const qint64 part = std::min(count, sectorSize - at % sectorSize);
            into.append(cached.bytes.constData() + at % sectorSize, part);
            at += part;
            count -= part;
        }
        return true;
    }

private:
    // Sectors in the cache: 32 KB of them at 512 bytes a sector.
    static constexpr qsizetype kCached = 64;
    struct Cached final
    {
        qsizetype index = -1;
        QByteArray bytes;
    };

    ChainBytes(CompoundFile &compound, qint64 size) : m_compound(compound), m_size(size) {}

    CompoundFile &m_compound;
    qint64 m_size;
    QList<quint32> m_sectors;
    QList<Cached> m_cached;
};

// A stream below the cutoff: in pieces of the root entry's stream, chained by the small-stream
// table.
class SmallStream final : public Stream
{
public:
    SmallStream(ChainBytes container, ChainBytes table, quint32 first, qint64 size, qint64 pieceSize)
        : m_container(std::move(container)), m_table(std::move(table)),
          m_tableRead(m_table.size() / m_table.sectorSize() + 1), m_first(first), m_size(size),
          m_pieceSize(pieceSize), m_piece(first), m_offset(pieceSize)
    {
    }

    // Whether its pieces hold it: each in the container, and no more of them than the table has
    // entries.
    bool whole()
    {
        quint32 piece = m_first;
        qint64 hops = 0;
        for (qint64 held = 0; held < m_size; held += m_pieceSize, ++hops) {
            if (!inContainer(piece, hops) || !m_container.inTime())
                return false;
            if (!after(piece, piece))
                return false;
        }
        return true;
    }

    bool take(qint64 count, QByteArray *into) override
    {
        if (count > m_size - m_taken)
            return false;
        if (into)
            into->resize(0);   // keeps its room for the next record
        while (count > 0) {
            if (m_offset == m_pieceSize) {
                if (m_taken > 0 && !after(m_piece, m_piece))
                    return false;
                if (!inContainer(m_piece, m_hops++) || !m_container.inTime())
                    return false;
                m_offset = 0;
            }
            const qint64 part = std::min(count, m_pieceSize - m_offset);
            if (into && !m_container.read(qint64(m_piece) * m_pieceSize + m_offset, part, *into))
                return false;
            m_offset += part;
            m_taken += part;
            count -= part;
        }
        return true;
    }

private:
    bool inContainer(quint32 piece, qint64 hops) const
    {
        return piece != kEndOfChain && hops <= m_table.size() / 4 && (qint64(piece) + 1) * m_pieceSize <= m_container.size();
    }

    // The piece after `piece`, one of the container's, in the table; the end of the chain where
    // the table has no entry for it. A sector of the table is read the first time one of its
    // entries is asked for, and its entries held.
    bool after(quint32 piece, quint32 &next)
    {
        if (4 * qint64(piece) + 4 > m_table.size()) {
            next = kEndOfChain;
            return true;
        }
        const qsizetype perSector = qsizetype(m_table.sectorSize() / 4);
        const qsizetype index = qsizetype(piece) / perSector;
        if (!m_tableRead.testBit(index)) {
            QByteArray bytes;
            if (!m_table.sector(index, bytes))
                return false;
            // Entries for every piece of the container, held at most.
            if (m_entries.isEmpty())
                m_entries.resize(std::min(m_table.size() / 4, m_container.size() / m_pieceSize) + perSector);
            for (qsizetype i = 0; i < perSector; ++i)
                m_entries[index * perSector + i] = u32At(bytes, 4 * qint64(i));
            m_tableRead.setBit(index);
        }
        next = m_entries.at(qsizetype(piece));
        return true;
    }

    ChainBytes m_container;
    ChainBytes m_table;
    // The table's entries of the sectors of it read (m_tableRead), by piece.
    QList<quint32> m_entries;
    QBitArray m_tableRead;
    quint32 m_first;
    qint64 m_size;
    qint64 m_pieceSize;
    quint32 m_piece;
    qint64 m_offset;
    qint64 m_taken = 0;
    qint64 m_hops = 0;
};

struct Entry final
{
    QString name;
    quint32 start = 0;
    quint32 size = 0;
};

struct Directory final
{
    Entry root;
    std::optional<Entry> workbook;
};

// The root entry and the first entry of the workbook stream; nothing when an entry's name is
// too long or the directory is not in the file.
std::optional<Directory> directory(CompoundFile &compound)
{
    const quint32 first = compound.header32(0x30);
    if (!compound.whole(first))
        return std::nullopt;
    Directory found;
    bool rootFound = false;
    Chain chain(compound, first);
    QByteArray bytes;
    // A chain that comes back to a sector holds no entry after it that it has not held before.
    QBitArray walked(compound.sectorCount());
    for (quint32 sector = 0; chain.next(sector) && !walked.testBit(sector);) {
        walked.setBit(sector);
        if (!compound.readSector(sector, bytes))
            return std::nullopt;
        for (qint64 at = 0; at < compound.sectorSize(); at += kDirectoryEntrySize) {
            const int nameBytes = u16At(bytes, at + 64);
            if (nameBytes > kLongestName)
                return std::nullopt;
            const Entry entry{QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + at),
                                                 qMax(0, nameBytes / 2 - 1)),
                              u32At(bytes, at + 116), u32At(bytes, at + 120)};
            if (!rootFound) {
                found.root = entry;
                rootFound = true;
            }
            if (!found.workbook && (entry.name == QLatin1String("Workbook") || entry.name == QLatin1String("Book")))
                found.workbook = entry;
        }
    }
    return found;
}

// The workbook stream: through the allocation table, or through the small-stream table when it
// is below the cutoff. Nothing when the file has none or its chain is cut short.
std::unique_ptr<Stream> workbookStream(CompoundFile &compound, const Directory &directory)
{
    if (!directory.workbook)
        return nullptr;
    const Entry &found = *directory.workbook;
    const quint32 cutoff = compound.header32(0x38);
    if (found.size >= cutoff) {
        if (!chainHolds(compound, found.start, found.size))
            return nullptr;
        return std::make_unique<ChainStream>(compound, found.start, found.size);
    }
    // Small streams live in 64-byte pieces of the root entry's stream.
    const int smallShift = compound.header16(0x20);
    if (smallShift < 1 || smallShift > 16)
        return nullptr;
    std::optional<ChainBytes> container = ChainBytes::of(compound, directory.root.start, directory.root.size);
    std::optional<ChainBytes> table =
        ChainBytes::of(compound, compound.header32(0x3C), qint64(compound.header32(0x40)) * compound.sectorSize());
    if (!container || !table)
        return nullptr;
    auto stream = std::make_unique<SmallStream>(std::move(*container), std::move(*table), found.start, found.size,
                                                qint64(1) << smallShift);
    if (!stream->whole())
        return nullptr;
    return stream;
}

// The records of the workbook stream one after another, as far as they are whole.
class Records final
{
public:
    explicit Records(Stream &stream) : m_stream(stream) {}

    // The type of the next record, which stays the next; false at the stream's end.
    bool peek(quint16 &type)
    {
        if (!m_pending) {
            if (m_ended || !m_stream.take(4, &m_header)) {
                m_ended = true;
                return false;
            }
            m_type = u16At(m_header, 0);
            m_length = u16At(m_header, 2);
            m_pending = true;
        }
        type = m_type;
        return true;
    }

    // Takes the record peek() looked at, its data into `data` or past it where that is null;
    // false where the stream ends inside it.
    bool take(QByteArray *data)
    {
        m_pending = false;
        if (!m_stream.take(m_length, data))
            m_ended = true;
        return !m_ended;
    }

private:
    Stream &m_stream;
    QByteArray m_header;
    bool m_pending = false;
    bool m_ended = false;
    quint16 m_type = 0;
    qint64 m_length = 0;
};

// The strings of the SST record `sst`, going on in the CONTINUE records that follow it, fit where
// libfreexl reads them.
bool stringsFit(const QByteArray &sst, Records &records)
{
    QByteArray here = sst;
    qint64 at = 8;
    // The next record of the string table: a CONTINUE record right after the one before.
    const auto nextRecord = [&] {
        quint16 type = 0;
        return records.peek(type) && type == kContinueRecord && records.take(&here);
    };
    const auto skip = [&](qint64 count) {
        // Formatting runs and phonetic data go on in the next record without a marker byte.
        while (count > 0) {
            const qint64 part = qMin<qint64>(count, here.size() - at);
            at += part;
            count -= part;
            if (count > 0) {
                if (!nextRecord())
                    return false;
                at = 0;
            }
        }
        return true;
    };
    const quint32 unique = u32At(sst, 4);
    for (quint32 i = 0; i < unique; ++i) {
        if (at >= here.size()) {
            if (!nextRecord())
                return true;
            at = 0;
        }
        if (at + 3 > here.size())
            return false;
        qint64 remaining = u16At(here, at);
        const quint8 flags = quint8(here.at(at + 2));
        at += 3;
        qint64 extra = 0;
        if (flags & 0x08) {
            if (at + 2 > here.size())
                return false;
            extra += 4 * qint64(u16At(here, at));
            at += 2;
        }
        if (flags & 0x04) {
            if (at + 4 > here.size())
                return false;
            extra += u32At(here, at);
            at += 4;
        }
        int width = flags & 0x01 ? 2 : 1;
        for (bool continued = false;;) {
            const qint64 room = (here.size() - at) / width;
            if (remaining <= room) {
                at += remaining * width;
                break;
            }
            // The rest goes on in the next record behind a byte that gives its width; the
            // library reads it from that record alone.
            if (continued || !nextRecord() || here.isEmpty())
                return false;
            remaining -= room;
            width = here.at(0) & 0x01 ? 2 : 1;
            at = 1;
            if (remaining * width > here.size() - at)
                return false;
            continued = true;
        }
        if (!skip(extra))
            return false;
    }
    return true;
}

// The shared strings of the workbook globals, record by record, fit where libfreexl reads them.
bool sharedStringsFit(Stream &stream)
{
    Records records(stream);
    quint16 type = 0;
    while (records.peek(type) && type != kSstRecord) {
        if (!records.take(nullptr))
            return true;
    }
    QByteArray sst;
    if (!records.peek(type) || !records.take(&sst))
        return true;
    const bool fit = sst.size() < 8 || stringsFit(sst, records);
    // A workbook has one SST; the library reads a second one as the continuation of the first,
    // so it is refused.
    while (records.peek(type)) {
        if (type == kSstRecord)
            return false;
        if (!records.take(nullptr))
            break;
    }
    return fit;
}

} // namespace

XlsCheck checkForXlsLibrary(QIODevice &file, std::chrono::milliseconds timeLimit)
{
    CompoundFile compound(file, timeLimit);
    const auto verdict = [&](bool safe) {
        return compound.late() ? XlsCheck::TooSlow : safe && !compound.failed() ? XlsCheck::Safe : XlsCheck::Damaged;
    };
    if (!compound.open())
        return verdict(false);
    const std::optional<Directory> entries = directory(compound);
    if (!entries)
        return verdict(false);
    // A workbook stream that its own allocation table cannot put together is damaged; the
    // library reads some of those all the same, and runs into the shared strings with them.
    const std::unique_ptr<Stream> stream = workbookStream(compound, *entries);
    return verdict(stream && sharedStringsFit(*stream));
}

bool isSafeForXlsLibrary(QIODevice &file)
{
    return checkForXlsLibrary(file, std::chrono::milliseconds::max()) == XlsCheck::Safe;
}

} // namespace fintrans::jdl
