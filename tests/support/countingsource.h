#pragma once

// A source that reads through another and counts the bytes it is asked for: how often a writer
// that takes a list from its file reads it.

#include <binio.h>

namespace testsupport {

class CountingSource final : public binio::Source
{
public:
    explicit CountingSource(binio::Source &through) : m_through(through) {}

    qint64 size() const override { return m_through.size(); }
    bool readAt(qint64 offset, char *target, qsizetype size) override
    {
        m_read += size;
        return m_through.readAt(offset, target, size);
    }
    bool unchanged() const override { return m_through.unchanged(); }

    qint64 bytesRead() const { return m_read; }
    void reset() { m_read = 0; }

private:
    binio::Source &m_through;
    qint64 m_read = 0;
};

} // namespace testsupport
