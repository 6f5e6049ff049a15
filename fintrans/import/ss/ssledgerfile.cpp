/*
 * Loads a ledger file whole, or takes over bytes already in memory, and then serves byte ranges
 * from that image without touching the disk again.
 */
#include "ssledgerfile.h"

#include <QFile>

#include <algorithm>

namespace fintrans {

SsLedgerFile SsLedgerFile::open(const QString &path)
{
    SsLedgerFile file;
    QFile device(path);
    if (path.isEmpty() || !device.open(QIODevice::ReadOnly))
        return file;
    const qint64 expected = device.size();
    file.m_bytes = device.readAll();
    // A short read (a device error, a file that shrank) is a failed read, never a shorter file.
    file.m_open = device.error() == QFileDevice::NoError && file.m_bytes.size() == expected;
    if (!file.m_open)
        file.m_bytes.clear();
    return file;
}

SsLedgerFile SsLedgerFile::fromBytes(const QByteArray &bytes)
{
    SsLedgerFile file;
    file.m_bytes = bytes;
    file.m_open = true;
    return file;
}

QByteArray SsLedgerFile::read(qint64 offset, int count) const
{
    if (!m_open || offset < 0 || count < 1)
        return {};
    // The buffer starts as zeros and only the available bytes are copied over it: with a 100-byte
    // file, read(96, 8) gives four file bytes followed by four zeros.
    QByteArray bytes(count, '\0');
    if (offset < m_bytes.size()) {
        const qint64 available = std::min<qint64>(count, m_bytes.size() - offset);
        std::copy_n(m_bytes.constData() + offset, available, bytes.data());
    }
    return bytes;
}

} // namespace fintrans
