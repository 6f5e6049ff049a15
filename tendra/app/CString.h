#pragma once

// An ordered set of texts in which every text is its own key, so that a text is held only
// once; keys match without regard to letter case. The desired-work window uses it to find
// repeated codes in a grid column.

#include <QObject>
#include <QString>
#include <QStringList>

#include <variant>

class CString final : public QObject
{
    Q_OBJECT

public:
    // Where Add places a text: nothing, a 1-based position, or the key of an entry.
    using Position = std::variant<std::monostate, qint32, QString>;
    // Which entry Item and Remove mean: a 1-based position or a key.
    using IndexOrKey = std::variant<qint32, QString>;

    explicit CString(QObject *parent = nullptr);

    // Adds a non-empty text that is not held yet. A position in 1..Count places it before
    // (or after) that entry, another number appends; a key places it before (after) that
    // entry and fails when no entry has it. `before` wins over `after`; an empty key counts
    // as not given. False, and nothing changes, when the text cannot be added.
    bool Add(const QString &text, const Position &before = {}, const Position &after = {});

    // True when key is not empty and an entry has it.
    bool FindKey(const QString &key) const;

    // The text at a position or with a key; the empty text when there is none.
    QString Item(const IndexOrKey &indexOrKey) const;

    qint32 Count() const;

    // Removes the entry; an unknown position or key is passed over.
    void Remove(const IndexOrKey &indexOrKey);
    void Clear();

    // Enumeration in order.
    QStringList::const_iterator begin() const { return m_texts.cbegin(); }
    QStringList::const_iterator end() const { return m_texts.cend(); }

Q_SIGNALS:
    void textAdded(const QString &text);
    void textRemoved();
    void cleared();

private:
    qsizetype indexOfKey(const QString &key) const;
    qsizetype indexOf(const IndexOrKey &indexOrKey) const;

    QStringList m_texts;
};
