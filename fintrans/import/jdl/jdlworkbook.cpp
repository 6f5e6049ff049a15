#include "jdlworkbook.h"

#include <QFile>

namespace fintrans::jdl {

Result<Workbook> readWorkbook(const QString &path, QString *readerFailure)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result<Workbook>::failure(QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
    const QByteArray head = file.read(8);
    file.close();
    if (head.startsWith("PK\x03\x04"))
        return readXlsxWorkbook(path);
    // The compound-document signature that a BIFF8 workbook starts with.
    if (head == QByteArray::fromHex("d0cf11e0a1b11ae1"))
        return readXlsWorkbook(path, readerFailure);
    return Result<Workbook>::failure(QStringLiteral("%1 is no workbook").arg(path));
}

} // namespace fintrans::jdl
