/*
 * Turns a row and a position into a byte offset and writes packed decimals, padded text or raw
 * bytes there, through chained calls on one growing FileImage that bytes() and file() then hand
 * out.
 */
#pragma once

// A statement ledger table image addressed as rows of one length: field r:p at r × row length + p.

#include "sstreebuilder.h"

#include <ssledgerfile.h>

namespace sstest {

class LedgerImage final
{
public:
    explicit LedgerImage(int rowLength) : m_rowLength(rowLength) {}
    LedgerImage &amount(int row, int position, const char *value)
    {
        // With rows of 252 bytes, 11:76 lands at 11 × 252 + 76 = 2848. Eleven bytes leave nine for
        // BCD, so 18 digits fit.
        m_image.put(qint64(row) * m_rowLength + position, packed(QString::fromLatin1(value), 11));
        return *this;
    }
    LedgerImage &small(int row, int position, const char *value)
    {
        m_image.put(qint64(row) * m_rowLength + position, packed(QString::fromLatin1(value), 3));
        return *this;
    }
    LedgerImage &label(int row, int position, const QString &value, int count = 14)
    {
        m_image.put(qint64(row) * m_rowLength + position, text(value, count));
        return *this;
    }
    LedgerImage &raw(qint64 offset, const QByteArray &bytes)
    {
        m_image.put(offset, bytes);
        return *this;
    }
    const QByteArray &bytes() const { return m_image.bytes(); }
    fintrans::SsLedgerFile file() const { return fintrans::SsLedgerFile::fromBytes(m_image.bytes()); }

private:
    int m_rowLength;
    FileImage m_image;
};

} // namespace sstest
