#pragma once

// Test workbooks of a JDL trial balance, written from a table of (sheet, entry, name, amount)
// by the rule the import reads them with.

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

} // namespace jdltest
