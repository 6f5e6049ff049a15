#include "CString.h"

CString::CString(QObject *parent)
    : QObject(parent)
{
}

qsizetype CString::indexOfKey(const QString &key) const
{
    for (qsizetype i = 0; i < m_texts.size(); ++i) {
        if (m_texts.at(i).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

qsizetype CString::indexOf(const IndexOrKey &indexOrKey) const
{
    if (const qint32 *position = std::get_if<qint32>(&indexOrKey))
        return *position >= 1 && *position <= m_texts.size() ? *position - 1 : -1;
    return indexOfKey(std::get<QString>(indexOrKey));
}

bool CString::Add(const QString &text, const Position &before, const Position &after)
{
    if (text.isEmpty() || indexOfKey(text) >= 0)
        return false;

    auto given = [](const Position &position) {
        if (std::holds_alternative<std::monostate>(position))
            return false;
        const QString *key = std::get_if<QString>(&position);
        return !key || !key->isEmpty();
    };
    // Where the text goes, or -1 when the named key does not exist.
    auto slot = [this](const Position &position, bool behind) -> qsizetype {
        if (const QString *key = std::get_if<QString>(&position)) {
            const qsizetype at = indexOfKey(*key);
            return at < 0 ? -1 : at + (behind ? 1 : 0);
        }
        const qint32 number = std::get<qint32>(position);
        if (number >= 1 && number <= m_texts.size())
            return number - 1 + (behind ? 1 : 0);
        return m_texts.size();
    };

    qsizetype at = m_texts.size();
    if (given(before))
        at = slot(before, false);
    else if (given(after))
        at = slot(after, true);
    if (at < 0)
        return false;
    m_texts.insert(at, text);
    Q_EMIT textAdded(text);
    return true;
}

bool CString::FindKey(const QString &key) const
{
    return !key.isEmpty() && indexOfKey(key) >= 0;
}

QString CString::Item(const IndexOrKey &indexOrKey) const
{
    const qsizetype at = indexOf(indexOrKey);
    return at < 0 ? QString() : m_texts.at(at);
}

qint32 CString::Count() const
{
    return static_cast<qint32>(m_texts.size());
}

void CString::Remove(const IndexOrKey &indexOrKey)
{
    const qsizetype at = indexOf(indexOrKey);
    if (at < 0)
        return;
    m_texts.removeAt(at);
    Q_EMIT textRemoved();
}

void CString::Clear()
{
    if (m_texts.isEmpty())
        return;
    m_texts.clear();
    Q_EMIT cleared();
}
