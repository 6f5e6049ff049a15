#pragma once

// The review data file's Variant type codes have no Decimal: a Decimal that reaches a file is
// stored as a Double (type 5). storeDecimalsAsDouble() walks a record by its layout() and turns
// every Decimal Variant in it into a Double, so a writer can run it on the copy it stores.

#include <binio.h>
#include <checkedlist.h>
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

template<typename T>
void storeDecimalsAsDouble(T &record)
{
    DecimalToDouble visitor;
    visitor.record(record);
}

} // namespace fintrans
