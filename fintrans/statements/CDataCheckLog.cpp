/*
 * Keeps the findings of a data check in display order, each beside an optional text key. Every
 * lookup goes through positionOf, which turns a key or a 1-based position into a list offset, so
 * Item and Remove agree on what a caller means. The collection owns the findings; callers get
 * plain pointers that must not be deleted.
 */
#include "CDataCheckLog.h"

namespace fintrans {

CDataCheckLog *CDataCheckLogs::Add(int index, const QString &key)
{
    if (!key.isEmpty() && positionOf(key) >= 0)
        return nullptr;
    Entry entry{key, std::make_shared<CDataCheckLog>()};
    CDataCheckLog *log = entry.log.get();
    // With three entries, index 2 inserts at offset 1 and moves the old second entry to third; 0
    // or 4 appends.
    if (index > 0 && index <= m_items.size())
        m_items.insert(index - 1, std::move(entry));
    else
        m_items.append(std::move(entry));
    return log;
}

int CDataCheckLogs::positionOf(const QVariant &indexOrKey) const
{
    // A text is always taken as a key, so "2" never means the second entry.
    if (indexOrKey.typeId() == QMetaType::QString) {
        const QString key = indexOrKey.toString();
        for (int i = 0; i < m_items.size(); ++i) {
            if (!key.isEmpty() && m_items.at(i).key == key)
                return i;
        }
        return -1;
    }
    bool ok = false;
    const int index = indexOrKey.toInt(&ok);
    return ok && index >= 1 && index <= m_items.size() ? index - 1 : -1;
}

CDataCheckLog *CDataCheckLogs::Item(const QVariant &indexOrKey)
{
    const int i = positionOf(indexOrKey);
    return i < 0 ? nullptr : m_items.at(i).log.get();
}

const CDataCheckLog *CDataCheckLogs::Item(const QVariant &indexOrKey) const
{
    const int i = positionOf(indexOrKey);
    return i < 0 ? nullptr : m_items.at(i).log.get();
}

void CDataCheckLogs::Remove(const QVariant &indexOrKey)
{
    const int i = positionOf(indexOrKey);
    if (i >= 0)
        m_items.removeAt(i);
}

QList<const CDataCheckLog *> CDataCheckLogs::items() const
{
    QList<const CDataCheckLog *> logs;
    logs.reserve(m_items.size());
    for (const Entry &entry : m_items)
        logs.append(entry.log.get());
    return logs;
}

} // namespace fintrans
