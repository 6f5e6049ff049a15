#pragma once

// A file of the SS ledger tree opened for reading: what the field readers take in place of a
// file number. The tree's files are small (a catalogue or a table of a few tens of kilobytes,
// the company records a few megabytes), so a file is read whole when it is opened; the field
// readers then work on memory and cannot meet a device error half-way through a ledger.

#include <QByteArray>
#include <QString>

namespace fintrans {

class SsLedgerFile final
{
public:
    // A file that is not open: every field reader gives its empty result.
    SsLedgerFile() = default;

    // Reads the whole file; isOpen() is false when it cannot be opened or read.
    static SsLedgerFile open(const QString &path);

    // A file image held in memory (the readers' tests, and bytes from elsewhere).
    static SsLedgerFile fromBytes(const QByteArray &bytes);

    bool isOpen() const { return m_open; }
    qint64 size() const { return m_bytes.size(); }

    // `count` bytes from `offset`; bytes past the end of the file are 0. Empty for a file
    // that is not open, a negative offset or a count below 1.
    QByteArray read(qint64 offset, int count) const;

    // Whether offset + count lies past the end of the file.
    bool runsPastEnd(qint64 offset, int count) const { return offset + count > size(); }

private:
    QByteArray m_bytes;
    bool m_open = false;
};

} // namespace fintrans
