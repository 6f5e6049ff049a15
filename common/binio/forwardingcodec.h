#pragma once

// Codecs that run a record's layout through a Reader or a Writer of binio but take some of its
// fields or lists their own way: the base that hands every other field on, the pair that carries
// a record's dynamic array from the file a conversion reads to the file it writes without holding
// its elements, and the reader that checks a file without keeping the elements of its lists.

#include <binio.h>

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <type_traits>
#include <utility>

namespace binio {

// Hands a layout's fields to a codec of binio (its Reader or Writer) and walks records and fixed
// arrays through Derived, so that a codec that takes some fields or lists its own way writes only
// those: Derived's variant() and its list members (countedList, dynamicArray), where it declares
// them, are the ones the layouts reach.
template<typename Derived, typename Codec>
class ForwardingCodec
{
public:
    bool ok() const { return m_codec.ok(); }
    const QString &error() const { return m_codec.error(); }
    void fail(const QString &message) { m_codec.fail(message); }
    qsizetype position() const { return m_codec.position(); }

    void byte(quint8 &value) { m_codec.byte(value); }
    void int16(qint16 &value) { m_codec.int16(value); }
    void uint16(quint16 &value) { m_codec.uint16(value); }
    void int32(qint32 &value) { m_codec.int32(value); }
    void single(float &value) { m_codec.single(value); }
    void real(double &value) { m_codec.real(value); }
    void currency(qint64 &value) { m_codec.currency(value); }
    void boolean(bool &value) { m_codec.boolean(value); }
    void date(vb::Date &value) { m_codec.date(value); }
    void decimal(vb::Decimal &value) { m_codec.decimal(value); }
    void variant(vb::Variant &value) { m_codec.variant(value); }
    void text(QString &value) { m_codec.text(value); }
    void fixedText(QString &value, int size) { m_codec.fixedText(value, size); }
    void raw(QByteArray &value, int size) { m_codec.raw(value, size); }
    void byteArrayVariant(QByteArray &value) { m_codec.byteArrayVariant(value); }

    template<typename T>
    void record(T &value) { layout(self(), value); }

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
            element(self(), value);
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
    void field(vb::Variant &value) { self().variant(value); }
    void field(vb::Decimal &value) { decimal(value); }
    template<typename T>
        requires std::is_class_v<T>
    void field(T &value) { record(value); }

    // The lists as the codec takes them, for a codec that takes them no way of its own (one that
    // does declares its own, which hide these).
    template<typename T, typename F>
    void countedList(QList<T> &values, F &&element, int minimumElementSize = 1)
    {
        m_codec.countedList(values, element, minimumElementSize);
    }

    template<typename T, typename F>
    void dynamicArray(QList<T> &values, QList<Bounds> &bounds, F &&element, int minimumElementSize = 1)
    {
        m_codec.dynamicArray(values, bounds, element, minimumElementSize);
    }

    template<typename T, typename F>
    void dynamicArray(QList<T> &values, qint32 &lowerBound, F &&element, int minimumElementSize = 1)
    {
        m_codec.dynamicArray(values, lowerBound, element, minimumElementSize);
    }

protected:
    template<typename... Arguments>
    explicit ForwardingCodec(Arguments &&...arguments) : m_codec(std::forward<Arguments>(arguments)...) {}

    Derived &self() { return static_cast<Derived &>(*this); }

    Codec m_codec;
};

// Reads as Reader does, but passes over the elements of the record's dynamic array (see
// passOverArray): the record keeps the array's bounds and no element, and `list` learns where the
// elements lie in `source`, the file the reader reads.
class ArrayPassingReader final : public ForwardingCodec<ArrayPassingReader, Reader &>
{
public:
    static constexpr bool reading = true;

    ArrayPassingReader(Reader &in, Source &source, ListInSource &list)
        : ForwardingCodec(in)
        , m_source(source)
        , m_list(list)
    {
    }

    template<typename T, typename F>
    void dynamicArray(QList<T> &values, QList<Bounds> &bounds, F &&, int minimumElementSize = 1)
    {
        values.clear();
        passOverArray<T>(m_codec, m_source, bounds, m_list, minimumElementSize);
    }

private:
    Source &m_source;
    ListInSource &m_list;
};

// Writes as Writer does, but the elements of the record's dynamic array are `count` elements that
// `elements` writes through the writer it is handed (taken from where an ArrayPassingReader left
// them): the record keeps only the bounds, which must name as many.
class ArrayFromSourceWriter final : public ForwardingCodec<ArrayFromSourceWriter, Writer &>
{
public:
    static constexpr bool reading = false;

    ArrayFromSourceWriter(Writer &out, qint64 count, std::function<void(Writer &)> elements)
        : ForwardingCodec(out)
        , m_count(count)
        , m_elements(std::move(elements))
    {
    }

    template<typename T, typename F>
    void dynamicArray(QList<T> &, QList<Bounds> &bounds, F &&, int = 1)
    {
        if (m_codec.arrayDescriptor(bounds, m_count))
            m_elements(m_codec);
    }

private:
    qint64 m_count;
    std::function<void(Writer &)> m_elements;
};

// Reads as Reader does, with every check it makes, but keeps no element of a list or array: each
// is read into a scratch value of its own and dropped (the lists keep what they held; an array's
// bounds are taken), so that checking a large file takes no second copy of its records. A layout
// that walks a list behind its count asks keepsListElements() (see review::storedList).
class CheckingReader final : public ForwardingCodec<CheckingReader, Reader>
{
public:
    static constexpr bool reading = true;

    explicit CheckingReader(const QByteArray &bytes) : ForwardingCodec(bytes) {}
    explicit CheckingReader(Source &source) : ForwardingCodec(source) {}

    bool keepsListElements() const { return false; }
    qsizetype remaining() const { return m_codec.remaining(); }
    bool atEnd() const { return m_codec.atEnd(); }

    // The codec reads and checks the count or descriptor into a list of placeholders; each
    // element is read through this reader into a scratch value.
    template<typename T, typename F>
    void countedList(QList<T> &, F &&element, int minimumElementSize = 1)
    {
        QList<Dropped> dropped;
        m_codec.countedList(dropped, dropping<T>(element), minimumElementSize);
    }

    template<typename T, typename F>
    void dynamicArray(QList<T> &, QList<Bounds> &bounds, F &&element, int minimumElementSize = 1)
    {
        QList<Dropped> dropped;
        m_codec.dynamicArray(dropped, bounds, dropping<T>(element), minimumElementSize);
    }

    template<typename T, typename F>
    void dynamicArray(QList<T> &, qint32 &lowerBound, F &&element, int minimumElementSize = 1)
    {
        QList<Dropped> dropped;
        m_codec.dynamicArray(dropped, lowerBound, dropping<T>(element), minimumElementSize);
    }

private:
    struct Dropped final
    {
    };

    template<typename T, typename F>
    auto dropping(F &element)
    {
        return [this, &element](Reader &, Dropped &) {
            if (!ok())
                return;
            T scratch{};
            element(*this, scratch);
        };
    }
};

} // namespace binio
