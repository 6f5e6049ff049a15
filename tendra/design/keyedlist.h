#pragma once

// The one collection pattern of the design model: 1-based positions, an optional key per
// entry compared without regard to letter case, insertion before a position inside the
// collection or else at the end. A pointer handed out stays valid until the list changes.

#include <QList>
#include <QString>

namespace design {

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
        m_items.removeAt(position - 1);
        m_keys.removeAt(position - 1);
        return true;
    }
    bool remove(const QString &key)
    {
        const qsizetype index = indexOf(key);
        if (index < 0)
            return false;
        m_items.removeAt(index);
        m_keys.removeAt(index);
        return true;
    }
    void clear()
    {
        m_items.clear();
        m_keys.clear();
    }

    qint32 count() const { return qint32(m_items.size()); }
    QString keyAt(int position) const { return valid(position) ? m_keys[position - 1] : QString(); }

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    bool operator==(const KeyedList &) const = default;

private:
    bool valid(int position) const { return position >= 1 && position <= m_items.size(); }
    qsizetype indexOf(const QString &key) const
    {
        if (key.isEmpty())
            return -1;
        for (qsizetype i = 0; i < m_keys.size(); ++i) {
            if (m_keys[i].compare(key, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    QList<T> m_items;
    QList<QString> m_keys;
};

} // namespace design
