#pragma once

// The two worksheets of a JDL trial balance are read straight from the workbook file: an Office
// Open XML workbook (.xlsx, a zip of XML parts) or a BIFF8 workbook (.xls). The file's first
// bytes choose the reader, not its name. Only cell values are taken; formulas are not run
// (their cached results are read), and nothing in the file is executed.

#include <result.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <unordered_map>
#include <utility>

namespace fintrans::jdl {

// One worksheet: the texts of its non-empty cells by (row, column), both counted from 1. A
// number is the text the value conversions give for its Double; an empty cell is "".
class WorkbookSheet final
{
public:
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);

    // All cells by their key, for handing a sheet from one process to another.
    using Cells = std::unordered_map<quint64, QString>;
    const Cells &cells() const { return m_cells; }
    void setCells(Cells cells) { m_cells = std::move(cells); }

private:
    // Not a QHash: its insertion cannot report memory that runs out, and ends the process.
    Cells m_cells;
};

struct Workbook final
{
    QStringList sheetNames;       // in workbook order
    QList<WorkbookSheet> sheets;  // same order

    // The sheet of that exact name; nullptr when the workbook has none.
    const WorkbookSheet *sheet(const QString &name) const;
};

// Reads every worksheet of the workbook at `path`. The failure text says what went wrong in
// words for the log. When the reader itself failed (the .xls reader process could not start,
// took too long or too much memory, crashed) rather than the file being no workbook,
// `readerFailure` gets the reader's reason, which the import names as the reason; so it does
// when the program itself ran out of memory reading the workbook.
Result<Workbook> readWorkbook(const QString &path, QString *readerFailure = nullptr);

// The backends, for tests that name the format.
// An .xlsx part over the reader's size limit is said in `limitFailure` with its size and the limit.
Result<Workbook> readXlsxWorkbook(const QString &path, QString *limitFailure = nullptr);
Result<Workbook> readXlsWorkbook(const QString &path, QString *readerFailure = nullptr);

} // namespace fintrans::jdl
