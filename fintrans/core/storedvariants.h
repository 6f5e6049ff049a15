#pragma once

// The review data file's Variant type codes have no Decimal: a Decimal that reaches a file is
// stored as a Double (type 5). storeDecimalsAsDouble() walks a record by its layout() and turns
// every Decimal Variant in it into a Double; DecimalAsDoubleWriter writes a record so, leaving
// the record as it is.

#include <binio.h>
#include <checkedlist.h>
#include <decimal.h>
#include <variant.h>

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <type_traits>

namespace fintrans {

class DecimalToDouble final
{
public:
    // Runs the layouts in the writing direction: every field is already there.
    static constexpr bool reading = false;

    bool ok() const { return true; }
    void fail(const QString &) {}

    void byte(quint8 &) {}
    void int16(qint16 &) {}
    void uint16(quint16 &) {}
    void int32(qint32 &) {}
    void single(float &) {}
    void real(double &) {}
    void currency(qint64 &) {}
    void boolean(bool &) {}
    void date(vb::Date &) {}
    void decimal(vb::Decimal &) {}
    void text(QString &) {}
    void fixedText(QString &, int) {}
    void raw(QByteArray &, int) {}

    void variant(vb::Variant &value)
    {
        if (value.type() == vb::Variant::Type::Decimal)
            value = vb::Variant(value.toDecimal().toDouble());
    }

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

    // The record is a copy: its lists share their elements with the data set's until written.
    template<typename T, typename F>
    void countedList(QList<T> &values, F &&element)
    {
        util::ownList(values);
        for (T &value : values)
            element(*this, value);
    }

    template<typename T, typename F>
    void dynamicArray(QList<T> &values, QList<binio::Bounds> &, F &&element)
    {
        util::ownList(values);
        for (T &value : values)
            element(*this, value);
    }

    template<typename T, typename F>
    void dynamicArray(QList<T> &values, qint32 &, F &&element)
    {
        util::ownList(values);
        for (T &value : values)
            element(*this, value);
    }

    void field(quint8 &) {}
    void field(qint16 &) {}
    void field(quint16 &) {}
    void field(qint32 &) {}
    void field(float &) {}
    void field(double &) {}
    void field(bool &) {}
    void field(QString &) {}
    void field(vb::Date &) {}
    void field(vb::Variant &value) { variant(value); }
    void field(vb::Decimal &) {}
    template<typename T>
        requires std::is_class_v<T>
    void field(T &value) { record(value); }
};

// Writes records as binio::Writer does, but a Decimal Variant as the Double that
// storeDecimalsAsDouble() would leave in its place: the records are written where they are,
// with no converted copy of them.
class DecimalAsDoubleWriter final
{
public:
    static constexpr bool reading = false;

    bool ok() const { return m_writer.ok(); }
    const QString &error() const { return m_writer.error(); }
    void fail(const QString &message) { m_writer.fail(message); }
    QByteArray take() { return m_writer.take(); }
    qsizetype position() const { return m_writer.position(); }

    void byte(quint8 &value) { m_writer.byte(value); }
    void int16(qint16 &value) { m_writer.int16(value); }
    void uint16(quint16 &value) { m_writer.uint16(value); }
    void int32(qint32 &value) { m_writer.int32(value); }
    void single(float &value) { m_writer.single(value); }
    void real(double &value) { m_writer.real(value); }
    void currency(qint64 &value) { m_writer.currency(value); }
    void boolean(bool &value) { m_writer.boolean(value); }
    void date(vb::Date &value) { m_writer.date(value); }
    void decimal(vb::Decimal &value) { m_writer.decimal(value); }
    void text(QString &value) { m_writer.text(value); }
    void fixedText(QString &value, int size) { m_writer.fixedText(value, size); }
    void raw(QByteArray &value, int size) { m_writer.raw(value, size); }
    void byteArrayVariant(QByteArray &value) { m_writer.byteArrayVariant(value); }

    void variant(vb::Variant &value)
    {
        if (value.type() != vb::Variant::Type::Decimal) {
            m_writer.variant(value);
            return;
        }
        vb::Variant stored(value.toDecimal().toDouble());
        m_writer.variant(stored);
    }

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

    // The count or descriptor as the codec writes it, then each element through this writer.
    // A list may share its elements with another (a year's staff copied to the next years): it
    // is read where it is, never detached into a copy of its own.
    template<typename T, typename F>
    void countedList(QList<T> &values, F &&element, int = 1)
    {
        QList<Place> places(values.size());
        m_writer.countedList(places, elementsOf(values, element));
    }

    template<typename T, typename F>
    void dynamicArray(QList<T> &values, QList<binio::Bounds> &bounds, F &&element, int = 1)
    {
        QList<Place> places(values.size());
        m_writer.dynamicArray(places, bounds, elementsOf(values, element));
    }

    template<typename T, typename F>
    void dynamicArray(QList<T> &values, qint32 &lowerBound, F &&element, int = 1)
    {
        QList<Place> places(values.size());
        m_writer.dynamicArray(places, lowerBound, elementsOf(values, element));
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
    struct Place final
    {
    };

    // Writes the list's elements one after the other, one for each place the codec walks.
    template<typename T, typename F>
    auto elementsOf(const QList<T> &values, F &element)
    {
        return [this, &values, &element, next = qsizetype(0)](binio::Writer &, Place &) mutable {
            // Writing changes no element.
            element(*this, const_cast<T &>(values.at(next++)));
        };
    }

    binio::Writer m_writer;
};

template<typename T>
void storeDecimalsAsDouble(T &record)
{
    DecimalToDouble visitor;
    visitor.record(record);
}

} // namespace fintrans
