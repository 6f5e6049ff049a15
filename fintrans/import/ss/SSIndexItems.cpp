/*
 * Holds catalogue entries in a list for their order and in a hash from key to list index for the
 * look-up. Both must change together: a removal shifts the entries behind it, so the hash is then
 * rebuilt from the list.
 */
#include "SSIndexItems.h"

namespace fintrans {

bool SSIndexItems::Add(const QString &corpCode, const QString &keyword, qint32 value)
{
    const QString key = keyword + corpCode;
    if (keyword.isEmpty() || m_positions.contains(key))
        return false;
    // The size before the append is the index the new entry will get.
    m_positions.insert(key, m_items.size());
    m_items.append(SSIndexItem{key, keyword, corpCode, value});
    return true;
}

const SSIndexItem *SSIndexItems::Item(const QString &key) const
{
    const auto found = m_positions.constFind(key);
    // The pointer leads into the list, so it should not be kept across an Add, Remove or Clear.
    return found == m_positions.constEnd() ? nullptr : &m_items.at(*found);
}

const SSIndexItem *SSIndexItems::Item(qsizetype position) const
{
    if (position < 1 || position > m_items.size())
        return nullptr;
    return &m_items.at(position - 1);
}

bool SSIndexItems::Remove(const QString &key)
{
    const auto found = m_positions.constFind(key);
    if (found == m_positions.constEnd())
        return false;
    m_items.removeAt(*found);
    reindex();
    return true;
}

bool SSIndexItems::Remove(qsizetype position)
{
    if (position < 1 || position > m_items.size())
        return false;
    m_items.removeAt(position - 1);
    reindex();
    return true;
}

void SSIndexItems::Clear()
{
    m_items.clear();
    m_positions.clear();
}

void SSIndexItems::reindex()
{
    m_positions.clear();
    for (qsizetype i = 0; i < m_items.size(); ++i)
        m_positions.insert(m_items.at(i).Key, i);
}

} // namespace fintrans
