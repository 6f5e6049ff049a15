#include "SSIndexFile.h"

#include "mdlConvertSSCommon.h"

#include <MdlErrTrap.h>
#include <mdlFileExist.h>
#include <vberror.h>
#include <vbstrings.h>

#include <QDir>
#include <QFileInfo>
#include <QList>

#include <algorithm>

namespace fintrans {

namespace {

constexpr qint64 kPageSize = SSIndexFile::kPageSize;
constexpr int kEntryOffset = 32;
constexpr int kEntrySize = 24;
constexpr int kKeyLength = 20;
constexpr int kCorpCodeLength = 6;
// What a page can hold: entry 41 would run past the page into the next one.
constexpr int kEntriesPerPage = int((kPageSize - kEntryOffset) / kEntrySize);

struct SSIndexPage final
{
    qint64 offset = 0;
    qint32 kind = 0;
    qint32 number = 0;
    qint32 next = 0;
    qint32 previous = 0;
    qint32 entries = 0;
    int visit = 0;
};

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

void readEntries(const SsLedgerFile &file, const SSIndexPage &page, SSIndexItems &items)
{
    using namespace mdlConvertSSCommon;
    const int entries = qBound(0, page.entries, kEntriesPerPage);
    for (int j = 0; j < entries; ++j) {
        const qint64 offset = page.offset + kEntryOffset + qint64(kEntrySize) * j;
        const QString key = vb::Trim(ReadText(file, offset, kKeyLength, false));
        const qint32 tableNo = ReadBigEndian24(file, offset + kKeyLength);
        // "keyword" + six digits; a key of digits only is all keyword.
        const bool hasCode = key.size() > kCorpCodeLength
                             && std::all_of(key.end() - kCorpCodeLength, key.end(), isDigit);
        if (hasCode)
            items.Add(key.right(kCorpCodeLength), key.left(key.size() - kCorpCodeLength), tableNo);
        else
            items.Add(QString(), key, tableNo);
    }
}

} // namespace

bool analyzeCatalogue(const SsLedgerFile &file, SSIndexItems &items)
{
    using namespace mdlConvertSSCommon;
    items.Clear();
    if (file.size() < kPageSize)
        return false;
    // A last page that lacks one byte still counts.
    const qint64 pageCount = (file.size() + 1) / kPageSize;
    QList<SSIndexPage> pages;
    for (qint64 p = 1; p < pageCount; ++p) {
        SSIndexPage page;
        page.offset = p * kPageSize;
        page.kind = ReadLittleEndian(file, page.offset, 2);
        page.entries = ReadBigEndian(file, page.offset + 10, 2);
        page.number = ReadBigEndian(file, page.offset + 14, 2);
        page.next = ReadBigEndian(file, page.offset + 18, 2);
        page.previous = ReadBigEndian(file, page.offset + 22, 2);
        pages.append(page);
    }
    // Page 0 alone has no chain to walk, so none names a page it lost. Whether such a file lost
    // its entry pages, the image cannot tell: its folder can (SSIndexFile::AnalyzeFile).
    if (pages.isEmpty())
        return false;
    qsizetype current = 0;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if ((pages[i].kind == 1 || pages[i].kind == 8) && pages[i].previous == 0) {
            current = i;
            break;
        }
    }
    int visit = 0;
    // Each page is read at most once, so a damaged chain cannot loop.
    while (current >= 0) {
        SSIndexPage &page = pages[current];
        readEntries(file, page, items);
        page.visit = ++visit;
        const qint32 next = page.next;
        current = -1;
        if (next < 1)
            break;
        bool named = false;
        for (qsizetype i = 0; i < pages.size(); ++i) {
            if (pages[i].number != next)
                continue;
            named = true;
            if (pages[i].visit == 0) {
                current = i;
                break;
            }
        }
        // No page of the file carries the number, and its place lies past the end: the pages
        // from there on were cut off with their keys. (A page that is there under another
        // number is a damaged chain, which ends the walk as a loop does.)
        if (!named && next >= pageCount)
            return true;
    }
    return false;
}

void SSIndexFile::AnalyzeFile()
{
    m_items.Clear();
    m_fileSize = -1;
    m_cut = false;
    if (!PathExists(m_fileName))
        return;
    const QFileInfo info(m_fileName);
    m_fileSize = info.size();
    if (m_fileSize % kPageSize != 0) {
        m_cut = true;   // it ends inside a page
    } else if (m_fileSize < 2 * kPageSize) {
        // No entry page: an empty file, or page 0 alone. A folder of tables has a catalogue that
        // names them, so there the file lost every key; beside no table it is a sound catalogue
        // of no ledger. The names may come in either letter case from a copy.
        m_cut = !info.dir().entryList({QStringLiteral("TL??????.DAT"), QStringLiteral("TL??????.IDX")}, QDir::Files)
                     .isEmpty();
    }
    if (m_fileSize < kPageSize)
        return;
    const SsLedgerFile file = SsLedgerFile::open(m_fileName);
    if (!file.isOpen()) {
        ReportError(libraryError(75));
        return;
    }
    if (analyzeCatalogue(file, m_items))
        m_cut = true;
}

} // namespace fintrans
