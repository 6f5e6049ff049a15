#pragma once

// A text member of a record that is held by the hundred thousand and is nearly always empty
// (the technical-staff rows). A QString takes three words even when empty; this takes one, a
// pointer to the text held on the heap, and holds nothing at all for an empty text. It reads
// as a const QString wherever one is taken, and is stored in a file as any other text.

#include <QString>

#include <utility>

class CompactText final
{
public:
    CompactText() noexcept = default;
    CompactText(const QString &text) : m_text(text.isEmpty() ? nullptr : new QString(text)) {}
    CompactText(QString &&text) : m_text(text.isEmpty() ? nullptr : new QString(std::move(text))) {}
    CompactText(const CompactText &other) : CompactText(other.str()) {}
    CompactText(CompactText &&other) noexcept : m_text(std::exchange(other.m_text, nullptr)) {}
    ~CompactText() { delete m_text; }

    CompactText &operator=(const CompactText &other)
    {
        if (this != &other)
            *this = CompactText(other);
        return *this;
    }

    CompactText &operator=(CompactText &&other) noexcept
    {
        if (this != &other) {
            delete m_text;
            m_text = std::exchange(other.m_text, nullptr);
        }
        return *this;
    }

    // Empty is the only state without a block: an empty text is never kept on the heap.
    bool isEmpty() const noexcept { return m_text == nullptr; }
    void clear() noexcept
    {
        delete m_text;
        m_text = nullptr;
    }

    const QString &str() const noexcept { return m_text ? *m_text : s_empty; }
    operator const QString &() const noexcept { return str(); }

    friend bool operator==(const CompactText &a, const CompactText &b) noexcept { return a.str() == b.str(); }
    friend bool operator==(const CompactText &a, const QString &b) noexcept { return a.str() == b; }
    friend bool operator==(const CompactText &a, QLatin1StringView b) noexcept { return a.str() == b; }

private:
    static inline const QString s_empty;

    QString *m_text = nullptr;
};

static_assert(sizeof(CompactText) == sizeof(void *));

// Stored as a QString is: a 2-byte byte count, then the CP932 bytes.
template<typename Io>
void layout(Io &io, CompactText &value)
{
    QString text = value;   // shares the held characters, copies none
    io.text(text);
    // A writer leaves the text as it is (a walk that fills a record through its layout does
    // not), and the row may sit in a list that several review years share: only a text the walk
    // changed is put back.
    if (Io::reading || text != value.str())
        value = std::move(text);
}
