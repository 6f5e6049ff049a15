#pragma once

// The review data file's Variant type codes have no Decimal: a Decimal that reaches a file is
// stored as a Double (type 5). DecimalAsDoubleWriter writes a record so, leaving the record as
// it is.

#include "basShokuin.h"
#include "oldlistsinsource.h"

#include <binio.h>
#include <checkedlist.h>
#include <decimal.h>
#include <variant.h>

#include <QByteArray>
#include <QList>
#include <QString>

#include <reviewfileorder.h>

#include <array>
#include <type_traits>
#include <utility>

namespace fintrans {

// Hands a layout's fields to a codec of binio (its Reader or Writer) and walks records and fixed
// arrays through Derived, so that a codec that takes some fields or lists its own way writes only
// those: Derived's variant() and its list members (countedList, dynamicArray) are the ones the
// layouts reach.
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

protected:
    template<typename... Arguments>
    explicit ForwardingCodec(Arguments &&...arguments) : m_codec(std::forward<Arguments>(arguments)...) {}

    Derived &self() { return static_cast<Derived &>(*this); }

    Codec m_codec;
};

// Writes records as binio::Writer does, but a Decimal Variant as the Double it is stored as: the
// records are written where they are, with no converted copy of them.
class DecimalAsDoubleWriter final : public ForwardingCodec<DecimalAsDoubleWriter, binio::Writer>
{
public:
    static constexpr bool reading = false;

    DecimalAsDoubleWriter() = default;
    // Hands the bytes to `sink` as they are made (binio::Writer's streaming form).
    explicit DecimalAsDoubleWriter(binio::Sink sink) : ForwardingCodec(std::move(sink)) {}

    QByteArray take() { return m_codec.take(); }
    bool finish() { return m_codec.finish(); }

    // The staff roster is taken from `staff`, a roster a reader left in its file, instead of the
    // data set (none: the data set's).
    void takeStaffFrom(const StaffInSource *staff) { m_staff = staff; }
    // The technical-staff lists and the results are taken from `lists`, where a reader left them
    // in their file, instead of the data set (none, or none of a list: the data set's).
    void takeListsFrom(const OldListsInSource *lists) { m_lists = lists; }
    // Whether the file of the roster or of a list stopped the writer: it no longer gave them.
    bool sourceFailed() const { return m_sourceFailed; }

    template<typename T>
    void staffRoster(QList<T> &staff, qint64 count)
    {
        if (!m_staff) {
            review::storedList(*this, staff, count);
            return;
        }
        if (!ok())
            return;
        if (m_staff->list.count != count) {
            fail(QStringLiteral("a roster of %1 members where the file holds %2").arg(count).arg(m_staff->list.count));
            return;
        }
        QString error;
        if (!m_staff->forEach(
                [this](review::ReviewStaffMember &member) {
                    field(member);
                    return ok();
                },
                &error)) {
            m_sourceFailed = true;
            fail(error);
        }
    }

    template<typename T>
    void reviewResults(QList<T> &results, qint64 count)
    {
        if (!m_lists || !m_lists->results) {
            review::storedList(*this, results, count);
            return;
        }
        if (!ok())
            return;
        if (m_lists->results->count != count) {
            fail(QStringLiteral("%1 results where the file holds %2").arg(count).arg(m_lists->results->count));
            return;
        }
        QString error;
        if (!m_lists->forEachResult(
                [this](review::KeisinResult &result) {
                    field(result);
                    return ok();
                },
                &error)) {
            m_sourceFailed = true;
            fail(error);
        }
    }

    // The list's entries come from the rows left in the file while it is written (its layout
    // reaches dynamicArray below).
    void techStaffList(review::TechStaffList &list, std::size_t year)
    {
        const std::optional<TechRowsInSource> *rows = m_lists && year < m_lists->techStaff.size() ? &m_lists->techStaff[year] : nullptr;
        if (!rows || !*rows || !ok()) {
            record(list);
            return;
        }
        TechEntriesFromSource entries;
        QString error;
        if (!entries.open(**rows, &error)) {
            m_sourceFailed = true;
            fail(error);
            return;
        }
        if (list.pageCount() != (*rows)->currentPages()) {
            fail(QStringLiteral("technical-staff pages that its rows do not fill"));
            return;
        }
        m_techEntries = &entries;
        record(list);
        m_techEntries = nullptr;
    }

    void variant(vb::Variant &value)
    {
        if (value.type() != vb::Variant::Type::Decimal) {
            m_codec.variant(value);
            return;
        }
        vb::Variant stored(value.toDecimal().toDouble());
        m_codec.variant(stored);
    }

    // The count or descriptor as the codec writes it, then each element through this writer.
    // A list may share its elements with another (a year's staff copied to the next years): it
    // is read where it is, never detached into a copy of its own.
    template<typename T, typename F>
    void countedList(QList<T> &values, F &&element, int = 1)
    {
        QList<Place> places = util::sizedList<Place>(values.size());
        m_codec.countedList(places, elementsOf(values, element));
    }

    template<typename T, typename F>
    void dynamicArray(QList<T> &values, QList<binio::Bounds> &bounds, F &&element, int = 1)
    {
        if constexpr (std::is_same_v<T, review::TechStaffEntry>) {
            if (m_techEntries) {
                qint64 total = 1;
                for (const binio::Bounds &dimension : bounds)
                    total *= dimension.count;
                QList<Place> places = util::sizedList<Place>(total);
                m_codec.dynamicArray(places, bounds, [this, next = qint64(0)](binio::Writer &, Place &) mutable {
                    review::TechStaffEntry entry = m_techEntries->entry(next++);
                    field(entry);
                });
                return;
            }
        }
        QList<Place> places = util::sizedList<Place>(values.size());
        m_codec.dynamicArray(places, bounds, elementsOf(values, element));
    }

    template<typename T, typename F>
    void dynamicArray(QList<T> &values, qint32 &lowerBound, F &&element, int = 1)
    {
        QList<Place> places = util::sizedList<Place>(values.size());
        m_codec.dynamicArray(places, lowerBound, elementsOf(values, element));
    }

private:
    struct Place final
    {
    };

    const StaffInSource *m_staff = nullptr;
    const OldListsInSource *m_lists = nullptr;
    // The entries of the technical-staff list being written, while they come from a file.
    const TechEntriesFromSource *m_techEntries = nullptr;
    bool m_sourceFailed = false;

    // Writes the list's elements one after the other, one for each place the codec walks.
    template<typename T, typename F>
    auto elementsOf(const QList<T> &values, F &element)
    {
        return [this, &values, &element, next = qsizetype(0)](binio::Writer &, Place &) mutable {
            // Writing changes no element.
            element(*this, const_cast<T &>(values.at(next++)));
        };
    }
};

} // namespace fintrans
