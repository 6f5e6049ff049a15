// The conversion log of mdlConvertSSCommon: plain CP932 lines with CR LF, appended one
// open-append-close at a time, and only to a log file that the host created beforehand.

#include "mdlConvertSSCommon.h"

#include <mdlFileExist.h>
#include <sjis.h>

#include <QFile>

#include <algorithm>

namespace fintrans::mdlConvertSSCommon {

namespace {

constexpr int kKeywordBytes = 14;

QString &logFileName()
{
    static QString path;
    return path;
}

const QString kTab = QStringLiteral("\t");

} // namespace

void SetLogFileName(const QString &path)
{
    logFileName() = path;
}

QString GetLogFileName()
{
    return logFileName();
}

bool WriteLogLine(const QString &line, bool force)
{
    const QString &path = logFileName();
    if (!force && !PathExists(path))
        return false;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray bytes = sjis::toCp932(line) + "\r\n";
    return file.write(bytes) == bytes.size();
}

void LogFileNotFound(const QString &path)
{
    WriteLogLine(QStringLiteral("NOTFOUND") + kTab + path, false);
}

void LogReadTable(const QString &folder, const QString &keyword, qint32 tableNo, qint32 layoutNo,
                  const QList<qint32> &expectedRowLengths)
{
    // The keyword fills 14 CP932 bytes: a double-byte character that would straddle the limit
    // is left out and its place padded, so the table number always starts at byte 15.
    QString field = sjis::leftBytes(keyword, kKeywordBytes);
    field += QString(kKeywordBytes - sjis::byteLength(field), QLatin1Char('_'));
    QString suffix;
    if (expectedRowLengths.isEmpty())
        suffix = QStringLiteral(" (NOCHECK)");
    else if (!expectedRowLengths.contains(layoutNo + 1))   // the lists hold row lengths
        suffix = QStringLiteral(" (UNKNOWN)");
    WriteLogLine(QStringLiteral("READFILE") + kTab + folder + kTab + field
                     + QStringLiteral("%1").arg(tableNo, 6, 10, QLatin1Char('0')) + kTab
                     + QString::number(layoutNo, 16).toUpper() + suffix,
                 false);
}

void LogReadRecord(const QString &path, qint64 offset)
{
    WriteLogLine(QStringLiteral("READFILE") + kTab + path + kTab + QString(kKeywordBytes, QLatin1Char('_'))
                     + QStringLiteral("%1").arg(offset, 6, 16, QLatin1Char('0')).toUpper(),
                 false);
}

namespace {

struct CutLedger final
{
    QString path;
    QString name;
};

QList<CutLedger> &cutLedgerList()
{
    static QList<CutLedger> ledgers;
    return ledgers;
}

} // namespace

void LogCutLedger(const QString &path, const QString &name, qint64 size, qint64 rowLength)
{
    WriteLogLine(QStringLiteral("CUTSHORT") + kTab + path + kTab + name + kTab + QString::number(size)
                     + QLatin1Char('/') + QString::number(rowLength),
                 false);
}

void NoteCutLedger(const QString &path, const QString &name, qint64 size, qint64 rowLength)
{
    LogCutLedger(path, name, size, rowLength);
    QList<CutLedger> &ledgers = cutLedgerList();
    const bool known = std::any_of(ledgers.cbegin(), ledgers.cend(), [&path](const CutLedger &l) { return l.path == path; });
    if (!known)
        ledgers.append({path, name});
}

void NoteIfCut(const QString &path, const QString &name, qint64 size, qint32 layoutNo)
{
    // The table's own index says where its rows end, whatever the reader expects of it: the
    // lists of expected lengths serve the log's layout check and some hold other lengths than
    // the tables' real ones, and every reader reads its fields wherever they are.
    const qint64 rowLength = qint64(layoutNo) + 1;
    if (rowLength > 1 && size % rowLength != 0)
        NoteCutLedger(path, name, size, rowLength);
}

QStringList CutLedgers()
{
    QStringList names;
    for (const CutLedger &ledger : std::as_const(cutLedgerList()))
        names.append(ledger.name + QStringLiteral(" (") + ledger.path + QLatin1Char(')'));
    return names;
}

void ClearCutLedgers()
{
    cutLedgerList().clear();
}

} // namespace fintrans::mdlConvertSSCommon
