#pragma once

// Test workbooks of a JDL trial balance, written from a table of (sheet, entry, name, amount)
// by the rule the import reads them with.

#include <QByteArray>
#include <QList>
#include <QString>

namespace jdltest {

struct JdlRow final
{
    char sheet = 'B';   // 'B' balance sheet, 'P' profit and loss
    int entry = 0;
    QString name;
    QString amount;     // a plain number is written as a number, anything else as text
};

struct JdlBook final
{
    QList<JdlRow> rows;
    bool withProfitSheet = true;
};

// Writes `book` as an .xlsx workbook; false when libxlsxwriter fails.
bool writeJdlXlsx(const QString &path, const JdlBook &book);
// Reads the tab-separated table that the .xls fixture step is written from.
JdlBook readJdlTable(const QString &path);

// Compound files (.xls) built to cost a check that reads each sector more than a few times:
// `dataSectors` sectors of 512 bytes of zeros (a stream of empty records) after the file's own.
enum class CostlyXls {
    // A workbook stream below a cutoff raised past it, in 64-byte pieces of the root entry's
    // stream, chained by a small-stream table: the root entry's stream and the table are both the
    // chain of all the data sectors, and each piece is followed by one 4,099 pieces on, in another
    // sector of each; the workbook takes every piece but the last.
    SmallStreamOverAllSectors,
    // A directory chain whose only sector is followed by itself; the workbook stream is the chain
    // of all the data sectors.
    DirectoryOntoItself,
};
QByteArray costlyXls(CostlyXls kind, qint64 dataSectors);

} // namespace jdltest
