#include "jdlworkbook.h"

#include <readerreply.h>

#include <QFile>

#include <new>

namespace fintrans::jdl {

namespace {

Result<Workbook> readWorkbookFile(const QString &path, QString *readerFailure)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result<Workbook>::failure(QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
    const QByteArray head = file.read(8);
    file.close();
    if (head.startsWith("PK\x03\x04"))
        return readXlsxWorkbook(path, readerFailure);
    // The compound-document signature that a BIFF8 workbook starts with.
    if (head == QByteArray::fromHex("d0cf11e0a1b11ae1"))
        return readXlsWorkbook(path, readerFailure);
    return Result<Workbook>::failure(QStringLiteral("%1 is no workbook").arg(path));
}

} // namespace

Result<Workbook> readWorkbook(const QString &path, QString *readerFailure)
{
    // A large workbook, or what its reader hands back, may take more memory than the host has
    // left: that is the read's failure, with its reason, as the reader's own running out is.
    try {
        return readWorkbookFile(path, readerFailure);
    } catch (const std::bad_alloc &) {
        const QString reason = util::memoryShortReason();
        if (readerFailure)
            *readerFailure = reason;
        return Result<Workbook>::failure(QStringLiteral("%1 could not be read: %2").arg(path, reason));
    }
}

} // namespace fintrans::jdl
