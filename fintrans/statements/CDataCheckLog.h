#pragma once

// One finding of a data-check run and the ordered collection of them. A finding keeps, beside
// its text and level, which data and which entry form it is about, so that a caller can lead
// the user to the place.

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

namespace fintrans {

class CDataCheckLog final
{
public:
    qint32 Kubun = 0;       // 1 corporation, company or application data; 2 individual statements
    qint32 YearFlg = 0;     // SelYear when the finding was added
    qint32 ViewForm = 0;    // entry form that holds the item
    qint32 Level = 0;       // 0 warning, 1 must fix
    qint32 Category1 = 0;   // item number within the form
    qint32 Category2 = 0;
    qint32 Category3 = 0;
    QString ErrLog1;        // the finding's text
    QString ErrLog2;

    bool operator==(const CDataCheckLog &) const = default;
};

// Keyed, ordered collection with 1-based positions, as the system's collections are.
class CDataCheckLogs final
{
public:
    // A new finding inserted before position `index` (1-based) when 0 < index <= Count, else
    // appended. A non-empty key that is already taken adds nothing and gives nullptr.
    CDataCheckLog *Add(int index = 0, const QString &key = QString());

    // By 1-based position (a number) or key (a text); nullptr when there is none.
    CDataCheckLog *Item(const QVariant &indexOrKey);
    const CDataCheckLog *Item(const QVariant &indexOrKey) const;
    qint32 Count() const { return qint32(m_items.size()); }
    void Remove(const QVariant &indexOrKey);

    // The findings in collection order.
    QList<const CDataCheckLog *> items() const;

private:
    struct Entry
    {
        QString key;
        std::shared_ptr<CDataCheckLog> log;
    };
    int positionOf(const QVariant &indexOrKey) const;   // 0-based, -1 for none

    QList<Entry> m_items;
};

} // namespace fintrans
