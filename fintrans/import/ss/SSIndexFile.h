#pragma once

// One analysed SS catalogue "ACEWINLS.IDX".
//
// The catalogue is a sequence of 1024-byte pages (page 0 is not read). Pages 1 and up carry a
// header (kind, entry count, own, next and previous page number) and up to 41 entries of 24
// bytes: a 20-byte key (ledger keyword followed by the six-digit company code) and a 3-byte
// big-endian table number. The entries are read along the chain of pages that starts at the
// first page of kind 1 or 8 without a previous page, or at page 1. A chain that names a page
// lying past the end of the file lost that page and every one after it: the file was cut at a
// page boundary. A file of page 0 alone, or an empty one, holds no entry page: it was cut where
// its folder holds tables for it to name, and is the sound catalogue of no ledger elsewhere.

#include "SSIndexItems.h"

#include <QByteArray>
#include <QString>

namespace fintrans {

class SsLedgerFile;

class SSIndexFile final
{
public:
    static constexpr qint64 kPageSize = 1024;

    const QString &FileName() const { return m_fileName; }
    void setFileName(const QString &fileName) { m_fileName = fileName; }

    const SSIndexItems &Items() const { return m_items; }

    // Fills Items from the file named FileName. A missing or short catalogue gives no
    // entries; one that exists but cannot be read is reported once through the library's
    // error reporter.
    void AnalyzeFile();

    // The size in bytes of the file as AnalyzeFile found it; -1 when it was missing.
    qint64 FileSize() const { return m_fileSize; }

    // Whether the file as analysed ends inside a page or its chain names a page past its end;
    // or whether it holds no entry page (it is empty or page 0 alone) while its folder holds
    // tables (TL<nnnnnn>.IDX or .DAT, in any letter case) that only a catalogue can name:
    // entries, or pages of the chain, may be missing from Items. A catalogue without entry
    // pages beside no table has lost nothing.
    bool IsCut() const { return m_cut; }

private:
    QString m_fileName;
    SSIndexItems m_items;
    qint64 m_fileSize = -1;
    bool m_cut = false;
};

// The entries of a catalogue image; the page walk of AnalyzeFile. True when the walk ended at
// a page that the chain names but that would lie past the end of the image. An image of page 0
// alone has no chain and gives false: whether it lost its pages, its folder tells.
bool analyzeCatalogue(const SsLedgerFile &file, SSIndexItems &items);

} // namespace fintrans
