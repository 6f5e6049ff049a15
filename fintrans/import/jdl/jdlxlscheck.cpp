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

#include "jdlxlscheck.h"

#include <QList>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <optional>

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

// The compound file's sectors and allocation table, read as far as they are in the file.
class CompoundFile final
{
public:
    explicit CompoundFile(const QByteArray &file) : m_file(file) {}

    bool open()
    {
        if (m_file.size() < kHeaderSize)
            return false;
        const int shift = u16At(m_file, 0x1E);
        if (shift != 9 && shift != 12)
            return false;
        m_sectorSize = qint64(1) << shift;
        m_sectorCount = m_file.size() / m_sectorSize;
        const qint64 perSector = m_sectorSize / 4;
        // The first 109 sectors of the allocation table are listed in the header, the rest in a
        // chain of sectors of the same kind.
        const quint32 fatCount = u32At(m_file, 0x2C);
        for (int i = 0; i < 109 && quint32(i) < fatCount; ++i)
            m_fatSectors.append(u32At(m_file, 0x4C + 4 * i));
        quint32 extra = u32At(m_file, 0x44);
        for (qint64 hops = 0; quint32(m_fatSectors.size()) < fatCount && whole(extra) && hops <= m_sectorCount; ++hops) {
            for (qint64 i = 0; i < perSector - 1 && quint32(m_fatSectors.size()) < fatCount; ++i)
                m_fatSectors.append(u32At(m_file, offsetOf(extra) + 4 * i));
            extra = u32At(m_file, offsetOf(extra) + 4 * (perSector - 1));
        }
        return true;
    }

    qint64 sectorSize() const { return m_sectorSize; }
    qint64 offsetOf(quint32 sector) const { return (qint64(sector) + 1) * m_sectorSize; }
    bool whole(quint32 sector) const { return offsetOf(sector) + m_sectorSize <= m_file.size(); }

    quint32 next(quint32 sector) const
    {
        const qint64 perSector = m_sectorSize / 4;
        const qint64 index = qint64(sector) / perSector;
        if (index >= m_fatSectors.size() || !whole(m_fatSectors.at(index)))
            return kEndOfChain;
        return u32At(m_file, offsetOf(m_fatSectors.at(index)) + 4 * (qint64(sector) % perSector));
    }

    // The sectors of a chain, as long as they are whole and the chain has not come round.
    QList<quint32> chain(quint32 first) const
    {
        QList<quint32> sectors;
        for (quint32 s = first; s != kEndOfChain && whole(s) && sectors.size() <= m_sectorCount; s = next(s))
            sectors.append(s);
        return sectors;
    }

    // The first `size` bytes of the chain from `first`; nothing when the chain is shorter.
    std::optional<QByteArray> stream(quint32 first, qint64 size) const
    {
        QByteArray bytes;
        for (const quint32 sector : chain(first)) {
            if (bytes.size() >= size)
                break;
            bytes.append(m_file.constData() + offsetOf(sector), m_sectorSize);
        }
        if (bytes.size() < size)
            return std::nullopt;
        bytes.truncate(size);
        return bytes;
    }

private:
    const QByteArray &m_file;
    qint64 m_sectorSize = 0;
    qint64 m_sectorCount = 0;
    QList<quint32> m_fatSectors;
};

struct Entry final
{
    QString name;
    quint32 start = 0;
    quint32 size = 0;
};

// The directory's entries; nothing when an entry's name is too long or the directory is not
// in the file.
std::optional<QList<Entry>> directoryEntries(const CompoundFile &compound, const QByteArray &file)
{
    const quint32 first = u32At(file, 0x30);
    if (!compound.whole(first))
        return std::nullopt;
    QList<Entry> entries;
    for (const quint32 sector : compound.chain(first)) {
        for (qint64 at = compound.offsetOf(sector); at < compound.offsetOf(sector) + compound.sectorSize();
             at += kDirectoryEntrySize) {
            const int nameBytes = u16At(file, at + 64);
            if (nameBytes > kLongestName)
                return std::nullopt;
            const QString name = QString::fromUtf16(reinterpret_cast<const char16_t *>(file.constData() + at),
                                                    qMax(0, nameBytes / 2 - 1));
            entries.append({name, u32At(file, at + 116), u32At(file, at + 120)});
        }
    }
    return entries;
}

// The workbook stream: through the allocation table, or through the small-stream table when it
// is below the cutoff. Nothing when the file has none or its chain is cut short.
std::optional<QByteArray> workbookStream(const CompoundFile &compound, const QByteArray &file, const QList<Entry> &entries)
{
    const auto found = std::find_if(entries.cbegin(), entries.cend(),
                                    [](const Entry &e) { return e.name == QLatin1String("Workbook") || e.name == QLatin1String("Book"); });
    if (found == entries.cend())
        return std::nullopt;
    const quint32 cutoff = u32At(file, 0x38);
    if (found->size >= cutoff)
        return compound.stream(found->start, found->size);
    // Small streams live in 64-byte pieces of the root entry's stream.
    const int smallShift = u16At(file, 0x20);
    if (smallShift < 1 || smallShift > 16)
        return std::nullopt;
    const qint64 pieceSize = qint64(1) << smallShift;
    const std::optional<QByteArray> container = compound.stream(entries.first().start, entries.first().size);
    const std::optional<QByteArray> table = compound.stream(u32At(file, 0x3C), qint64(u32At(file, 0x40)) * compound.sectorSize());
    if (!container || !table)
        return std::nullopt;
    QByteArray bytes;
    qint64 hops = 0;
    for (quint32 piece = found->start; bytes.size() < qint64(found->size); ++hops) {
        if (piece == kEndOfChain || hops > table->size() / 4 || (qint64(piece) + 1) * pieceSize > container->size())
            return std::nullopt;
        bytes.append(container->constData() + qint64(piece) * pieceSize, pieceSize);
        piece = 4 * qint64(piece) + 4 <= table->size() ? u32At(*table, 4 * qint64(piece)) : kEndOfChain;
    }
    bytes.truncate(found->size);
    return bytes;
}

// The shared strings of the workbook globals, record by record, fit where libfreexl reads them.
bool sharedStringsFit(const QByteArray &stream)
{
    // The SST record and the CONTINUE records right after it. A workbook has one SST; the
    // library reads a second one as the continuation of the first, so it is refused.
    QList<QByteArray> records;
    bool chainEnded = false;
    for (qint64 at = 0; at + 4 <= stream.size();) {
        const quint16 type = u16At(stream, at);
        const qint64 length = u16At(stream, at + 2);
        if (at + 4 + length > stream.size())
            break;
        if (type == kSstRecord && !records.isEmpty())
            return false;
        if (!records.isEmpty() && type != kContinueRecord)
            chainEnded = true;
        if (type == kSstRecord || (!records.isEmpty() && !chainEnded))
            records.append(stream.mid(at + 4, length));
        at += 4 + length;
    }
    if (records.isEmpty() || records.first().size() < 8)
        return true;

    qsizetype record = 0;
    qint64 at = 8;
    const auto skip = [&](qint64 count) {
        // Formatting runs and phonetic data go on in the next record without a marker byte.
        while (count > 0) {
            const qint64 here = qMin<qint64>(count, records.at(record).size() - at);
            at += here;
            count -= here;
            if (count > 0) {
                if (++record >= records.size())
                    return false;
                at = 0;
            }
        }
        return true;
    };
    const quint32 unique = u32At(records.first(), 4);
    for (quint32 i = 0; i < unique; ++i) {
        if (at >= records.at(record).size()) {
            if (++record >= records.size())
                return true;
            at = 0;
        }
        const QByteArray &here = records.at(record);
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
            const qint64 room = (records.at(record).size() - at) / width;
            if (remaining <= room) {
                at += remaining * width;
                break;
            }
            // The rest goes on in the next record behind a byte that gives its width; the
            // library reads it from that record alone.
            if (continued || ++record >= records.size() || records.at(record).isEmpty())
                return false;
            remaining -= room;
            width = records.at(record).at(0) & 0x01 ? 2 : 1;
            at = 1;
            if (remaining * width > records.at(record).size() - at)
                return false;
            continued = true;
        }
        if (!skip(extra))
            return false;
    }
    return true;
}

} // namespace

bool isSafeForXlsLibrary(const QByteArray &file)
{
    CompoundFile compound(file);
    if (!compound.open())
        return false;
    const std::optional<QList<Entry>> entries = directoryEntries(compound, file);
    if (!entries)
        return false;
    // A workbook stream that its own allocation table cannot put together is damaged; the
    // library reads some of those all the same, and runs into the shared strings with them.
    const std::optional<QByteArray> stream = workbookStream(compound, file, *entries);
    return stream && sharedStringsFit(*stream);
}

} // namespace fintrans::jdl
