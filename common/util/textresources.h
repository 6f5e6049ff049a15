#pragma once

#include <QHash>
#include <QString>

namespace util {

// A deliverable's resource strings: a UTF-8 table compiled in as a Qt resource, one
// "id<TAB>text" per line. Texts stay exactly as written, blanks at either end included.
class StringTable final
{
public:
    explicit StringTable(const QString &resourcePath);

    // The text of `id`, or the empty text when the table lacks it.
    QString text(int id) const { return m_texts.value(id); }
    bool contains(int id) const { return m_texts.contains(id); }
    qsizetype size() const { return m_texts.size(); }

private:
    QHash<int, QString> m_texts;
};

// Parses the table's text; a line without a numeric id before its tab is passed over.
QHash<int, QString> parseStringTable(const QString &tableText);

} // namespace util
