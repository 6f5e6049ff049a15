#include "jdlbookbuilder.h"

#include <QFile>
#include <QStringList>

#include <xlsxwriter.h>

namespace jdltest {

namespace {

struct Columns
{
    const char *sheetName;
    int nameLeft, amountLeft, nameRight, amountRight;
};

const Columns kBalance{"BS合計残高試算表（グラフなし）", 4, 8, 13, 17};
const Columns kProfit{"PL合計残高試算表（グラフなし）", 5, 9, 14, 18};

} // namespace

bool writeJdlXlsx(const QString &path, const JdlBook &book)
{
    lxw_workbook *workbook = workbook_new(QFile::encodeName(path).constData());
    if (!workbook)
        return false;
    lxw_worksheet *balance = workbook_add_worksheet(workbook, kBalance.sheetName);
    lxw_worksheet *profit = book.withProfitSheet ? workbook_add_worksheet(workbook, kProfit.sheetName) : nullptr;
    for (const JdlRow &r : book.rows) {
        lxw_worksheet *sheet = r.sheet == 'B' ? balance : profit;
        if (!sheet)
            continue;
        const Columns &c = r.sheet == 'B' ? kBalance : kProfit;
        const bool left = r.entry < 59;
        // xlsxwriter counts rows and columns from 0.
        const lxw_row_t row = lxw_row_t(9 + (left ? r.entry : r.entry - 59) - 1);
        const lxw_col_t nameColumn = lxw_col_t((left ? c.nameLeft : c.nameRight) - 1);
        const lxw_col_t amountColumn = lxw_col_t((left ? c.amountLeft : c.amountRight) - 1);
        if (!r.name.isEmpty())
            worksheet_write_string(sheet, row, nameColumn, r.name.toUtf8().constData(), nullptr);
        if (!r.amount.isEmpty()) {
            bool number = false;
            const double value = r.amount.toDouble(&number);
            if (number)
                worksheet_write_number(sheet, row, amountColumn, value, nullptr);
            else
                worksheet_write_string(sheet, row, amountColumn, r.amount.toUtf8().constData(), nullptr);
        }
    }
    return workbook_close(workbook) == LXW_NO_ERROR;
}

JdlBook readJdlTable(const QString &path)
{
    JdlBook book;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return book;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() != 4)
            continue;
        book.rows.append({f[0].at(0).toLatin1(), f[1].toInt(), f[2], f[3]});
    }
    return book;
}

} // namespace jdltest
