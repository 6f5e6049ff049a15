#pragma once

// The one codec of the little-endian record layout that every binary file of the system uses.
//
// A record's layout is declared once, as a function template that lists its fields in file
// order and is found by argument-dependent lookup:
//
//     template<typename Io>
//     void layout(Io &io, StaffRecord &r)
//     {
//         io.text(r.name); io.boolean(r.active); io.date(r.hired); io.fixedArray(r.months);
//     }
//
// binio::Reader and binio::Writer both run it, so the two directions cannot drift apart.
// `Io::reading` tells a layout which direction runs, for the rare field whose presence
// depends on an earlier one.
//
// The Reader never reads past its end and never allocates for a count, length or descriptor
// that the bytes left cannot hold: the first fault stops it (every later call is a no-op that
// leaves its argument untouched), and ok()/error() tell what happened. The Writer likewise
// refuses a value its field cannot carry (a text longer than its 2-byte count) instead of
// writing it wrapped, and stops; a caller must check ok() before it saves the bytes.
//
// A layout hands the Writer its records by reference, so a list it walks is one the Writer may
// write to. A list that shares its elements with a copy the caller holds would copy them as it
// is first touched, and Qt's copy on write does not check that allocation. The Writer therefore
// makes every list it walks a list of its own first, through the checked path of checkedlist.h,
// so that memory running out is a std::bad_alloc the caller can report; a layout that walks a
// list itself takes it through binio::elements(), which does the same.

#include <checkedlist.h>

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <type_traits>

namespace vb {
class Date;
class Decimal;
class Variant;
} // namespace vb

namespace binio {

// Descriptor of one dimension of a dynamic array as stored in a file.
struct Bounds final
{
    qint32 lower = 0;
    qint32 count = 0;
    bool operator==(const Bounds &) const = default;
};

// Where a writer that streams puts its bytes, a piece at a time in file order; false when they
// could not be put (the writer then stops).
using Sink = std::function<bool(const char *data, qsizetype size)>;

// Bytes a reader takes a window at a time from wherever they are kept (a file).
class Source
{
public:
    virtual ~Source() = default;
    virtual qint64 size() const = 0;
    // Exactly `size` bytes from `offset` into `target`; false when they cannot be read.
    virtual bool readAt(qint64 offset, char *target, qsizetype size) = 0;
    // Whether the bytes are still the ones the source was made over, as far as it can tell: a
    // conversion that reads a part of its source twice must not take the second reading from
    // another file than the first.
    virtual bool unchanged() const { return true; }
};

// A file open for reading, read through its descriptor at the offsets asked for (the descriptor's
// own position is left alone); its size is taken once, when the source is made. A read of a file
// that was cut, grown or written since then fails, whether or not its bytes could still be read:
// bytes of two states of a file never meet in one reading.
class FileSource final : public Source
{
public:
    explicit FileSource(int descriptor);
    qint64 size() const override { return m_size; }
    bool readAt(qint64 offset, char *target, qsizetype size) override;
    // The same file, of the same size and not written since the source was made.
    bool unchanged() const override;
    // The system's error number of the last read that failed; 0 where it failed only because the
    // file had changed.
    int error() const { return m_error; }

private:
    int m_descriptor;
    qint64 m_size = 0;
    qint64 m_device = 0;
    qint64 m_inode = 0;
    qint64 m_changedSeconds = 0;
    qint64 m_changedNanoseconds = 0;
    int m_error = 0;
};

// Bytes held in memory, read as a source, so that a reader of a source serves files and memory
// alike.
class MemorySource final : public Source
{
public:
    explicit MemorySource(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    qint64 size() const override { return m_bytes.size(); }
    bool readAt(qint64 offset, char *target, qsizetype size) override;

private:
    QByteArray m_bytes;
};

// A file opened once: whatever reads it reads through this one descriptor, so that a file put in
// its place by name meanwhile cannot mix with it. Only a regular file opens; the descriptor closes
// with the object.
class OpenedFile final : public Source
{
public:
    // Opens `path` for reading.
    explicit OpenedFile(const QString &path);
    ~OpenedFile() override;
    OpenedFile(const OpenedFile &) = delete;
    OpenedFile &operator=(const OpenedFile &) = delete;

    // The name it was opened by, for what the user is told.
    const QString &path() const { return m_path; }
    bool isOpen() const { return m_descriptor >= 0; }
    // The system's error number when it did not open (EISDIR for a folder).
    int openError() const { return m_openError; }
    int descriptor() const { return m_descriptor; }

    qint64 size() const override { return m_file ? m_file->size() : 0; }
    bool readAt(qint64 offset, char *target, qsizetype size) override;
    bool unchanged() const override { return m_file && m_file->unchanged(); }
    // The system's error number of the last read that failed.
    int error() const { return m_file ? m_file->error() : m_openError; }

    // Tests: `hook` runs right after every file is opened by name, before anything of it is read
    // (an empty function ends it).
    static void setOpenedHook(std::function<void(const QString &path)> hook);

private:
    void take(int descriptor);

    QString m_path;
    int m_descriptor = -1;
    int m_openError = 0;
    std::optional<FileSource> m_file;
};

class Writer final
{
public:
    static constexpr bool reading = false;

    // Longest text a 2-byte byte count can carry.
    static constexpr int maxTextBytes = 65535;

    // A writer that keeps all its bytes, for bytes() and take().
    Writer() = default;
    // A writer that hands its bytes to `sink` whenever it holds a piece of them, so that it never
    // keeps more than that however much it writes; finish() hands over the rest.
    explicit Writer(Sink sink);

    bool ok() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }
    // Stops the writer with a message (a layout that meets a value it cannot store).
    void fail(const QString &message);

    const QByteArray &bytes() const { return m_bytes; }
    QByteArray take() { return std::move(m_bytes); }
    qsizetype position() const { return m_handedOver + (m_sink ? m_used : m_bytes.size()); }
    // Hands what the streaming writer still holds to its sink; whether the writer and the sink
    // took every byte.
    bool finish();

    // The descriptor of a dynamic array of `elementCount` elements (see dynamicArray), for a
    // writer that then writes the elements itself; false, with the writer stopped, when the
    // bounds name another number of them.
    bool arrayDescriptor(const QList<Bounds> &bounds, qint64 elementCount)
    {
        return writeDescriptor(bounds, elementCount);
    }

    void byte(quint8 &value);                  // 1 byte (VB Byte)
    void int16(qint16 &value);                 // 2 bytes (VB Integer)
    void uint16(quint16 &value);
    void int32(qint32 &value);                 // 4 bytes (VB Long)
    void single(float &value);                 // 4-byte IEEE (VB Single)
    void real(double &value);                  // 8-byte IEEE (VB Double)
    void currency(qint64 &value);              // 8 bytes, scaled by 10000 (VB Currency)
    void boolean(bool &value);                 // 2 bytes, -1 / 0
    void date(vb::Date &value);                // 8-byte double, days since 1899-12-30
    void decimal(vb::Decimal &value);          // 16 bytes as VB lays out a Decimal
    void variant(vb::Variant &value);          // 2-byte type code, then the value
    void text(QString &value);                 // 2-byte byte count, then CP932 bytes
    // Exactly `size` CP932 bytes, blank-padded; a longer text is cut as a fixed-length String
    // cuts it, never inside a 2-byte character.
    void fixedText(QString &value, int size);
    void raw(QByteArray &value, int size);     // exactly `size` bytes, zero-padded; longer refused
    // A Variant holding a Byte array: type code 8209 (array of Byte), a 1-dimensional
    // descriptor with lower bound 0, then the bytes; an empty array is stored as an Empty
    // Variant (type code 0 alone).
    void byteArrayVariant(QByteArray &value);

    template<typename T>
    void record(T &value) { layout(*this, value); }

    // Fixed array: the elements one after the other (for arrays of several dimensions the
    // caller stores them flat with the first index varying fastest).
    template<typename T, std::size_t N>
    void fixedArray(std::array<T, N> &values)
    {
        for (T &value : values)
            field(value);
    }

    template<typename T, std::size_t N, typename F>
    void fixedArray(std::array<T, N> &values, F &&element)
    {
        for (T &value : values)
            element(*this, value);
    }

    // A list behind a 4-byte count (the data file's own convention for variable lists).
    // `minimumElementSize` only matters to the Reader; it is accepted here so that one layout
    // serves both directions.
    template<typename T, typename F>
    void countedList(QList<T> &values, F &&element, int minimumElementSize = 1)
    {
        if (!ok())
            return;
        util::ownList(values);
        qint32 count = qint32(values.size());
        int32(count);
        for (T &value : values)
            element(*this, value);
    }

    // Dynamic array behind its descriptor: 2-byte dimension count, then per dimension (last
    // dimension first) a 4-byte count and a 4-byte lower bound, then the elements with the
    // first index varying fastest. `bounds` lists the dimensions first to last.
    template<typename T, typename F>
    void dynamicArray(QList<T> &values, QList<Bounds> &bounds, F &&element, int minimumElementSize = 1)
    {
        if (!ok())
            return;
        util::ownList(values);
        if (!writeDescriptor(bounds, values.size()))
            return;
        for (T &value : values)
            element(*this, value);
    }

    // One-dimensional form of dynamicArray.
    template<typename T, typename F>
    void dynamicArray(QList<T> &values, qint32 &lowerBound, F &&element, int minimumElementSize = 1)
    {
        QList<Bounds> bounds{Bounds{lowerBound, qint32(values.size())}};
        dynamicArray(values, bounds, element);
    }

    // The field kinds that have a natural C++ type.
    void field(quint8 &value) { byte(value); }
    void field(qint16 &value) { int16(value); }
    void field(quint16 &value) { uint16(value); }
    void field(qint32 &value) { int32(value); }
    void field(float &value) { single(value); }
    void field(double &value) { real(value); }
    void field(bool &value) { boolean(value); }
    void field(QString &value) { text(value); }
    void field(vb::Date &value) { date(value); }
    void field(vb::Variant &value) { variant(value); }
    void field(vb::Decimal &value) { decimal(value); }
    template<typename T>
        requires std::is_class_v<T>
    void field(T &value) { record(value); }

private:
    bool writeDescriptor(const QList<Bounds> &bounds, qsizetype elementCount);
    void put(const void *source, qsizetype size)
    {
        // A streaming writer gathers its piece in a block of its own.
        if (m_sink && m_used + size <= m_bytes.size() && ok()) {
            std::memcpy(m_bytes.data() + m_used, source, std::size_t(size));
            m_used += size;
            return;
        }
        putOutsidePiece(source, size);
    }
    void putOutsidePiece(const void *source, qsizetype size);
    bool handOver();

    // All the bytes, or for a streaming writer the block whose first m_used bytes are the piece
    // not yet handed over.
    QByteArray m_bytes;
    QString m_error;
    Sink m_sink;
    qsizetype m_used = 0;
    qsizetype m_handedOver = 0;
};

class Reader final
{
public:
    static constexpr bool reading = true;

    // What a read beyond the end of the bytes does. Some files are read as the old program
    // read them with Get, where missing values past the end read as zeros and empty texts;
    // a count or length that the bytes left cannot hold is refused in both modes.
    enum class PastEnd { Fails, ReadsZero };

    explicit Reader(const QByteArray &bytes, PastEnd pastEnd = PastEnd::Fails);
    // Reads `source` a window at a time from byte `start`, so that no more than a window of its
    // bytes is held; a failed read of the source stops the reader. The source must outlive the
    // reader.
    explicit Reader(Source &source, PastEnd pastEnd = PastEnd::Fails, qsizetype start = 0);

    bool ok() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }
    qsizetype position() const { return m_position; }
    qsizetype remaining() const { return m_size - m_position; }
    bool atEnd() const { return m_position == m_size; }
    // With PastEnd::ReadsZero: whether some value lay (partly) beyond the end.
    bool readPastEnd() const { return m_readPastEnd; }
    // The bytes read from `start` up to the current position, for records a reader keeps as
    // the file stored them.
    QByteArray consumedSince(qsizetype start);

    // Stops the reader with a message (a layout that finds a value it cannot accept).
    void fail(const QString &message);

    // The descriptor of a dynamic array (see dynamicArray), its dimensions first to last and the
    // number of elements that follow it; false, with the reader stopped, when the bytes left
    // cannot hold that many elements of `minimumElementSize` bytes.
    bool arrayDescriptor(QList<Bounds> &bounds, qint64 &total, int minimumElementSize = 1)
    {
        return readDescriptor(bounds, total) && checkCount(total, minimumElementSize);
    }

    void byte(quint8 &value);
    void int16(qint16 &value);
    void uint16(quint16 &value);
    void int32(qint32 &value);
    void single(float &value);
    void real(double &value);
    void currency(qint64 &value);
    void boolean(bool &value);                 // any non-zero value is true
    void date(vb::Date &value);
    void decimal(vb::Decimal &value);
    void variant(vb::Variant &value);
    void text(QString &value);
    void fixedText(QString &value, int size);  // trailing blanks and NULs are kept as read
    void raw(QByteArray &value, int size);
    void byteArrayVariant(QByteArray &value);  // Empty reads as an empty array

    template<typename T>
    void record(T &value) { layout(*this, value); }

    template<typename T, std::size_t N>
    void fixedArray(std::array<T, N> &values)
    {
        for (T &value : values)
            field(value);
    }

    template<typename T, std::size_t N, typename F>
    void fixedArray(std::array<T, N> &values, F &&element)
    {
        for (T &value : values)
            element(*this, value);
    }

    // `minimumElementSize` is the fewest bytes one element can take in the file; a count
    // that the bytes left cannot hold stops the reader before anything is allocated.
    template<typename T, typename F>
    void countedList(QList<T> &values, F &&element, int minimumElementSize = 1)
    {
        qint32 count = 0;
        int32(count);
        if (!checkCount(count, minimumElementSize))
            return;
        QList<T> read;
        read.resize(count);
        for (T &value : read)
            element(*this, value);
        if (ok())
            values = std::move(read);
    }

    template<typename T, typename F>
    void dynamicArray(QList<T> &values, QList<Bounds> &bounds, F &&element, int minimumElementSize = 1)
    {
        QList<Bounds> readBounds;
        qint64 total = 0;
        if (!readDescriptor(readBounds, total) || !checkCount(total, minimumElementSize))
            return;
        QList<T> read;
        read.resize(qsizetype(total));
        for (T &value : read)
            element(*this, value);
        if (ok()) {
            values = std::move(read);
            bounds = std::move(readBounds);
        }
    }

    template<typename T, typename F>
    void dynamicArray(QList<T> &values, qint32 &lowerBound, F &&element, int minimumElementSize = 1)
    {
        QList<Bounds> bounds;
        QList<T> read;
        dynamicArray(read, bounds, element, minimumElementSize);
        if (!ok())
            return;
        // No dimension at all is an array that was never dimensioned: an empty list.
        if (bounds.isEmpty()) {
            values.clear();
            return;
        }
        if (bounds.size() != 1) {
            fail(QStringLiteral("unexpected number of array dimensions"));
            return;
        }
        values = std::move(read);
        lowerBound = bounds.first().lower;
    }

    void field(quint8 &value) { byte(value); }
    void field(qint16 &value) { int16(value); }
    void field(quint16 &value) { uint16(value); }
    void field(qint32 &value) { int32(value); }
    void field(float &value) { single(value); }
    void field(double &value) { real(value); }
    void field(bool &value) { boolean(value); }
    void field(QString &value) { text(value); }
    void field(vb::Date &value) { date(value); }
    void field(vb::Variant &value) { variant(value); }
    void field(vb::Decimal &value) { decimal(value); }
    template<typename T>
        requires std::is_class_v<T>
    void field(T &value) { record(value); }

private:
    bool take(void *target, qsizetype size)
    {
        if (m_position + size <= m_windowStart + m_bytes.size() && ok()) {
            std::memcpy(target, at(), std::size_t(size));
            m_position += size;
            return true;
        }
        return takeOutsideWindow(target, size);
    }
    bool takeOutsideWindow(void *target, qsizetype size);
    // Whether the `size` bytes at the position are in the window, read in when they are not;
    // false, with the reader stopped, when the source cannot give them.
    bool holds(qsizetype size);
    const char *at() const { return m_bytes.constData() + (m_position - m_windowStart); }
    bool checkCount(qint64 count, int minimumElementSize);
    bool readDescriptor(QList<Bounds> &bounds, qint64 &total);

    // All the bytes, or with a source the window of them that starts at m_windowStart.
    QByteArray m_bytes;
    Source *m_source = nullptr;
    qsizetype m_size = 0;
    qsizetype m_windowStart = 0;
    qsizetype m_position = 0;
    QString m_error;
    PastEnd m_pastEnd = PastEnd::Fails;
    bool m_readPastEnd = false;
};

// A list that a conversion carries from the file it reads to the file it writes without holding
// it: the reader checks every element as it passes over it and notes where the list lies, and the
// writer takes the elements from there again, one at a time, as it writes them. A list without a
// source holds `count` empty elements (an old file whose list lay past its end, read as zeros).
struct ListInSource final
{
    Source *source = nullptr;
    qint64 start = 0;
    qint64 end = 0;
    qint64 count = 0;
};

// Reads `count` elements of T through `io`, a reader of `source` at the list's first element,
// checking each and keeping none; `list` learns where they lie.
template<typename T, typename Io>
void passOver(Io &io, Source &source, qint64 count, ListInSource &list)
{
    list = ListInSource{&source, io.position(), io.position(), count};
    for (qint64 i = 0; i < count && io.ok(); ++i) {
        T element{};
        io.field(element);
    }
    list.end = io.position();
}

// The elements of a dynamic array of T behind its descriptor, passed over as passOver does;
// `bounds` learns the dimensions. The Reader's own dynamicArray checks the same.
template<typename T>
void passOverArray(Reader &io, Source &source, QList<Bounds> &bounds, ListInSource &list, int minimumElementSize = 1)
{
    QList<Bounds> read;
    qint64 total = 0;
    if (!io.arrayDescriptor(read, total, minimumElementSize))
        return;
    passOver<T>(io, source, total, list);
    if (io.ok())
        bounds = std::move(read);
}

// Hands the elements of the list to `each` in order, each read afresh from the source, until
// `each` says no more (returns false). False, with the reason in `error`, when the source no
// longer gives what it gave when the list was passed over: the file was cut or written meanwhile.
template<typename T, typename Each>
bool forEachIn(const ListInSource &list, Each &&each, QString *error = nullptr)
{
    if (!list.source) {
        for (qint64 i = 0; i < list.count; ++i) {
            T empty{};
            if (!each(empty))
                break;
        }
        return true;
    }
    Reader reader(*list.source, Reader::PastEnd::Fails, qsizetype(list.start));
    bool stopped = false;
    for (qint64 i = 0; i < list.count && reader.ok() && !stopped; ++i) {
        T element{};
        reader.field(element);
        if (reader.ok())
            stopped = !each(element);
    }
    if (reader.ok() && !stopped && reader.position() != list.end)
        reader.fail(QStringLiteral("The list no longer ends at byte %1.").arg(list.end));
    if (reader.ok() && !list.source->unchanged())
        reader.fail(QStringLiteral("The file was changed while it was read."));
    if (!reader.ok() && error)
        *error = reader.error();
    return reader.ok();
}

// The elements of `list`, for a layout that walks a list itself (`for (T &x : elements(io, list))`
// or `elements(io, list)[i]`) rather than through the codec's list members: for a writer, a list
// of its own first (see the Writer), so that touching its elements copies nothing unchecked.
template<typename Io, typename T>
QList<T> &elements(Io &, QList<T> &list)
{
    if constexpr (!Io::reading)
        util::ownList(list);
    return list;
}

// Whole-record helpers. `read` fills a fresh record and hands it over only when the layout
// ran without fault and, with `mustEnd`, ended exactly at the end of the bytes.
// `write` gives an empty array and the message when a field refused its value.
template<typename T>
QByteArray write(const T &value, QString *error = nullptr)
{
    Writer writer;
    T copy = value;
    writer.record(copy);
    if (!writer.ok()) {
        if (error)
            *error = writer.error();
        return {};
    }
    return writer.take();
}

template<typename T>
bool read(const QByteArray &bytes, T &value, QString *error = nullptr, bool mustEnd = true,
          Reader::PastEnd pastEnd = Reader::PastEnd::Fails)
{
    Reader reader(bytes, pastEnd);
    T fresh = T();
    reader.record(fresh);
    if (reader.ok() && mustEnd && !reader.atEnd())
        reader.fail(QStringLiteral("unexpected bytes after the end of the record"));
    if (!reader.ok()) {
        if (error)
            *error = reader.error();
        return false;
    }
    value = std::move(fresh);
    return true;
}

} // namespace binio
