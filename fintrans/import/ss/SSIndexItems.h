#pragma once

// The entries of one catalogue, in the order they were added and keyed by their Key.

#include "SSIndexItem.h"

#include <QHash>
#include <QList>

namespace fintrans {

class SSIndexItems final
{
public:
    // Adds an entry keyed keyword & company code. Nothing is added, and false returned, when
    // the keyword is empty or the key is already there: the first entry of a key stays.
    bool Add(const QString &corpCode, const QString &keyword, qint32 value);

    // By key (exact comparison); nullptr when there is none.
    const SSIndexItem *Item(const QString &key) const;
    // By 1-based position; nullptr out of range.
    const SSIndexItem *Item(qsizetype position) const;

    qsizetype Count() const { return m_items.size(); }
    bool Remove(const QString &key);
    bool Remove(qsizetype position);
    void Clear();

    QList<SSIndexItem>::const_iterator begin() const { return m_items.cbegin(); }
    QList<SSIndexItem>::const_iterator end() const { return m_items.cend(); }

private:
    void reindex();

    QList<SSIndexItem> m_items;
    QHash<QString, qsizetype> m_positions;   // key -> index into m_items
};

} // namespace fintrans
