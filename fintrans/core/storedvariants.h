#pragma once

// The review data file's Variant type codes have no Decimal: a Decimal that reaches a file is
// stored as a Double (type 5). DecimalAsDoubleWriter writes a record so, leaving the record as
// it is.

#include "basShokuin.h"
#include "oldlistsinsource.h"

#include <binio.h>
#include <forwardingcodec.h>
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

// Writes records as binio::Writer does, but a Decimal Variant as the Double it is stored as: the
// records are written where they are, with no converted copy of them.
class DecimalAsDoubleWriter final : public binio::ForwardingCodec<DecimalAsDoubleWriter, binio::Writer>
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
    // The technical-staff lists, the review strings and the results are taken from `lists`, where a
    // reader left them in their file, instead of the data set (none, or none of a list: the data
    // set's).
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
        writeFromSource(count, m_staff->list.count, QStringLiteral("a roster of %1 members where the file holds %2"),
                        [this](const auto &each, QString *error) { return m_staff->forEach(each, error); });
    }

    template<typename T>
    void reviewResults(QList<T> &results, qint64 count)
    {
        if (!m_lists || !m_lists->results) {
            review::storedList(*this, results, count);
            return;
        }
        writeFromSource(count, m_lists->results->count, QStringLiteral("%1 results where the file holds %2"),
                        [this](const auto &each, QString *error) { return m_lists->forEachResult(each, error); });
    }

    template<typename T>
    void reviewStrings(QList<T> &strings, qint64 count, qint64 least)
    {
        if (!m_lists || !m_lists->strings) {
            review::storedList(*this, strings, count, least);
            return;
        }
        writeFromSource(count, m_lists->strings->count, QStringLiteral("%1 review strings where the file holds %2"),
                        [this](const auto &each, QString *error) {
                            return binio::forEachIn<review::ReviewString>(*m_lists->strings, each, error);
                        });
    }

    // The list's entries come from the rows or entries left in the file while it is written (its
    // layout reaches dynamicArray below).
    void techStaffList(review::TechStaffList &list, std::size_t year)
    {
        const std::optional<TechRowsInSource> *rows = m_lists && year < m_lists->techStaff.size() ? &m_lists->techStaff[year] : nullptr;
        const std::optional<binio::ListInSource> *current =
            m_lists && year < m_lists->techEntries.size() ? &m_lists->techEntries[year] : nullptr;
        if (current && *current && ok()) {
            m_techEntriesInSource = &**current;
            record(list);
            m_techEntriesInSource = nullptr;
            return;
        }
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
            if (m_techEntriesInSource) {
                const binio::ListInSource &list = *m_techEntriesInSource;
                if (!m_codec.arrayDescriptor(bounds, list.count))
                    return;
                writeFromSource(list.count, list.count, QString(), [&list](const auto &each, QString *error) {
                    return binio::forEachIn<review::TechStaffEntry>(list, each, error);
                });
                return;
            }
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
    // The entries of the technical-staff list being written, while they come from a file: made of
    // an old file's rows, or a current file's entries as they stand.
    const TechEntriesFromSource *m_techEntries = nullptr;
    const binio::ListInSource *m_techEntriesInSource = nullptr;
    bool m_sourceFailed = false;

    // Writes the `count` elements that `take` hands, one at a time, from the file they were left in,
    // which holds `inFile` of them (`mismatch` says so when that is not `count`). A file that no
    // longer gives what it gave when it was read stops the writer as the source's failure.
    template<typename Take>
    void writeFromSource(qint64 count, qint64 inFile, const QString &mismatch, Take &&take)
    {
        if (!ok())
            return;
        if (inFile != count) {
            fail(mismatch.arg(count).arg(inFile));
            return;
        }
        QString error;
        const auto write = [this](auto &element) {
            field(element);
            return ok();
        };
        if (!take(write, &error)) {
            m_sourceFailed = true;
            fail(error);
        }
    }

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
