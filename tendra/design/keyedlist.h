#pragma once

// The one collection pattern of the design model: 1-based positions, an optional key per
// entry compared without regard to letter case, insertion before a position inside the
// collection or else at the end. A pointer handed out stays valid until the list changes.
//
// Keys are found through an index of their case-folded forms, so that a style of tens of
// thousands of sheets is read in time that grows with its size, not with its square. Appending
// keeps the index current; an insertion inside the list or a removal shifts the positions, and
// the index is then built again at the next look-up.

#include <QHash>
#include <QList>
#include <QString>

namespace design {

// The form of a key that two keys share exactly when QString::compare(…, Qt::CaseInsensitive)
// finds them equal: each code point case-folded on its own, as that comparison folds them.
inline QString foldedKey(const QString &key)
{
    QString folded;
    folded.reserve(key.size());
    for (qsizetype i = 0; i < key.size(); ++i) {
        char32_t c = key.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < key.size() && key.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(key.at(i), key.at(i + 1));
            ++i;
        }
        c = QChar::toCaseFolded(c);
        if (QChar::requiresSurrogates(c)) {
            folded.append(QChar(QChar::highSurrogate(c)));
            folded.append(QChar(QChar::lowSurrogate(c)));
        } else {
            folded.append(QChar(c));
        }
    }
    return folded;
}

template<typename T>
class KeyedList final
{
public:
    // Inserts before `position` when 0 < position <= count(), else appends. A non-empty key
    // already in use refuses the insertion: nullptr, the list unchanged.
    T *insert(T value, int position = 0, const QString &key = QString())
    {
        if (!key.isEmpty() && indexOf(key) >= 0)
            return nullptr;
        const qsizetype index = (position > 0 && position <= m_items.size()) ? position - 1 : m_items.size();
        if (index != m_items.size())
            m_indexStale = true;
        else if (!key.isEmpty() && !m_indexStale)
            m_index.insert(foldedKey(key), index);
        m_items.insert(index, std::move(value));
        m_keys.insert(index, key);
        return &m_items[index];
    }

    T *item(int position) { return valid(position) ? &m_items[position - 1] : nullptr; }
    const T *item(int position) const { return valid(position) ? &m_items[position - 1] : nullptr; }
    T *item(const QString &key)
    {
        const qsizetype index = indexOf(key);
        return index >= 0 ? &m_items[index] : nullptr;
    }
    const T *item(const QString &key) const
    {
        const qsizetype index = indexOf(key);
        return index >= 0 ? &m_items[index] : nullptr;
    }

    bool remove(int position)
    {
        if (!valid(position))
            return false;
        removeAt(position - 1);
        return true;
    }
    bool remove(const QString &key)
    {
        const qsizetype index = indexOf(key);
        if (index < 0)
            return false;
        removeAt(index);
        return true;
    }
    void clear()
    {
        m_items.clear();
        m_keys.clear();
        m_index.clear();
        m_indexStale = false;
    }

    qint32 count() const { return qint32(m_items.size()); }
    QString keyAt(int position) const { return valid(position) ? m_keys[position - 1] : QString(); }

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    // The index is a cache of the keys: two lists are equal by their entries and keys alone.
    bool operator==(const KeyedList &other) const { return m_items == other.m_items && m_keys == other.m_keys; }

private:
    bool valid(int position) const { return position >= 1 && position <= m_items.size(); }
    void removeAt(qsizetype index)
    {
        m_items.removeAt(index);
        m_keys.removeAt(index);
        m_indexStale = true;
    }
    qsizetype indexOf(const QString &key) const
    {
        if (key.isEmpty())
            return -1;
        if (m_indexStale) {
            m_index.clear();
            for (qsizetype i = 0; i < m_keys.size(); ++i) {
                if (!m_keys[i].isEmpty())
                    m_index.insert(foldedKey(m_keys[i]), i);
            }
            m_indexStale = false;
        }
        return m_index.value(foldedKey(key), -1);
    }

    QList<T> m_items;
    QList<QString> m_keys;
    // Folded key -> index into m_items; rebuilt from m_keys when stale.
    mutable QHash<QString, qsizetype> m_index;
    mutable bool m_indexStale = false;
};

} // namespace design
