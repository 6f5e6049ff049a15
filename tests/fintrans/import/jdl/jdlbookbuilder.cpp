/*
 * Builds the workbooks that the import tests read. readJdlTable turns a text table into a JdlBook,
 * and writeJdlXlsx puts the book's rows at fixed cells on one or two sheets. costlyXls is separate
 * from both: it lays out a compound file in memory, working out the sector counts first, then
 * filling the allocation table, the header and the directory, and returns the bytes without
 * writing a file. The functions share no state, so they can be called in any order.
 */
#include "jdlbookbuilder.h"

#include <QFile>
#include <QtEndian>
#include <QStringList>

#include <xlsxwriter.h>

namespace jdltest {

namespace {

// Where a sheet holds its two side-by-side halves. The column numbers count from 1 and the writer
// subtracts 1, so nameLeft 4 is column D, index 3.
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
        // Any letter other than 'B' means the profit sheet; when the book has none, the row is
        // dropped without an error.
        lxw_worksheet *sheet = r.sheet == 'B' ? balance : profit;
        if (!sheet)
            continue;
        const Columns &c = r.sheet == 'B' ? kBalance : kProfit;
        // Entries 0 to 58 run down the left half from sheet row 9, and entry 59 starts the right
        // half at row 9 again: 9 + (59 - 59) - 1 gives index 8.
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
    // workbook_close is what writes the file and frees the workbook, so a path that can't be
    // written shows up here, and the workbook must not be used afterwards.
    return workbook_close(workbook) == LXW_NO_ERROR;
}

JdlBook readJdlTable(const QString &path)
{
    JdlBook book;
    QFile file(path);
    // A file that can't be opened gives the same empty book as a table without rows.
    if (!file.open(QIODevice::ReadOnly))
        return book;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // split keeps empty fields, so a row without a name or an amount still needs its three
        // tabs; a line with any other count is passed over silently.
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() != 4)
            continue;
        book.rows.append({f[0].at(0).toLatin1(), f[1].toInt(), f[2], f[3]});
    }
    return book;
}

QByteArray costlyXls(CostlyXls kind, qint64 dataSectors)
{
    constexpr qint64 kSector = 512;
    constexpr qint64 kPerSector = kSector / 4;
    constexpr quint32 kEnd = 0xFFFFFFFE;
    constexpr quint32 kFree = 0xFFFFFFFF;
    // The allocation table's sectors first, then those that list them past the header's 109, the
    // directory, the data.
    qint64 fatSectors = 1;
    qint64 listSectors = 0;
    // The table also describes its own sectors and the listing ones, so it grows until it covers
    // them too. One sector has 128 entries: 126 data sectors still fit (1 + 0 + 1 + 126), and 127
    // need a second table sector.
    for (;;) {
        // Rounded up over 127 numbers a sector, since the last slot links to the next list: 110
        // table sectors need 1, 236 still 1, 237 need 2.
        listSectors = fatSectors > 109 ? (fatSectors - 109 + kPerSector - 2) / (kPerSector - 1) : 0;
        if (fatSectors * kPerSector >= fatSectors + listSectors + 1 + dataSectors)
            break;
        ++fatSectors;
    }
    const quint32 directory = quint32(fatSectors + listSectors);
    const quint32 firstData = directory + 1;
    const qint64 sectors = firstData + dataSectors;

    QList<quint32> fat(fatSectors * kPerSector, kFree);
    for (qint64 i = 0; i < fatSectors; ++i)
        fat[i] = 0xFFFFFFFD;
    for (qint64 i = 0; i < listSectors; ++i)
        fat[fatSectors + i] = 0xFFFFFFFC;
    fat[directory] = kind == CostlyXls::DirectoryOntoItself ? directory : kEnd;
    for (qint64 i = firstData; i < sectors; ++i)
        fat[i] = i + 1 < sectors ? quint32(i + 1) : kEnd;

    QByteArray file(sectors * kSector + kSector, '\0');
    char *const bytes = file.data();
    // Sector 0 starts after the 512-byte header, hence the + 1.
    const auto sectorAt = [&](qint64 sector) { return bytes + (sector + 1) * kSector; };
    bytes[0] = char(0xD0), bytes[1] = char(0xCF), bytes[2] = char(0x11), bytes[3] = char(0xE0);
    bytes[4] = char(0xA1), bytes[5] = char(0xB1), bytes[6] = char(0x1A), bytes[7] = char(0xE1);
    qToLittleEndian<quint16>(0x3E, bytes + 0x18);
    qToLittleEndian<quint16>(3, bytes + 0x1A);
    qToLittleEndian<quint16>(0xFFFE, bytes + 0x1C);
    qToLittleEndian<quint16>(9, bytes + 0x1E);
    qToLittleEndian<quint16>(6, bytes + 0x20);
    qToLittleEndian<quint32>(quint32(fatSectors), bytes + 0x2C);
    qToLittleEndian<quint32>(directory, bytes + 0x30);
    const bool small = kind == CostlyXls::SmallStreamOverAllSectors;
    // With the 4,096 cutoff the workbook stream needs at least 8 data sectors; a shorter one would
    // be looked for in a small-stream table, which that kind doesn't have.
    qToLittleEndian<quint32>(small ? 0x7FFFFFFF : 4096, bytes + 0x38);
    qToLittleEndian<quint32>(small ? firstData : kEnd, bytes + 0x3C);
    qToLittleEndian<quint32>(small ? quint32(dataSectors) : 0, bytes + 0x40);
    qToLittleEndian<quint32>(listSectors > 0 ? quint32(fatSectors) : kEnd, bytes + 0x44);
    qToLittleEndian<quint32>(quint32(listSectors), bytes + 0x48);
    for (qint64 i = 0; i < 109; ++i)
        qToLittleEndian<quint32>(i < fatSectors ? quint32(i) : kFree, bytes + 0x4C + 4 * i);
    for (qint64 i = 0; i < listSectors; ++i) {
        char *list = sectorAt(fatSectors + i);
        for (qint64 j = 0; j < kPerSector - 1; ++j) {
            // The header holds numbers 0 to 108, so the first list starts at 109 and the second at
            // 109 + 127 = 236.
            const qint64 listed = 109 + i * (kPerSector - 1) + j;
            qToLittleEndian<quint32>(listed < fatSectors ? quint32(listed) : kFree, list + 4 * j);
        }
        qToLittleEndian<quint32>(i + 1 < listSectors ? quint32(fatSectors + i + 1) : kEnd, list + 4 * (kPerSector - 1));
    }
    for (qint64 i = 0; i < fat.size(); ++i)
        qToLittleEndian<quint32>(fat.at(i), sectorAt(i / kPerSector) + 4 * (i % kPerSector));

    const qint64 pieces = dataSectors * kSector / 64;
    const auto entry = [&](int index, const char16_t *name, quint8 type, quint32 start, quint32 size) {
        char *at = sectorAt(directory) + 128 * index;
        const QString text = QString::fromUtf16(name);
        for (qsizetype i = 0; i < text.size(); ++i)
            qToLittleEndian<quint16>(text.at(i).unicode(), at + 2 * i);
        // The length is in bytes and counts the closing zero: Workbook has 8 characters, which
        // gives 18.
        qToLittleEndian<quint16>(quint16(2 * text.size() + 2), at + 64);
        at[66] = char(type);
        qToLittleEndian<quint32>(kFree, at + 68);
        qToLittleEndian<quint32>(kFree, at + 72);
        // The root names entry 1 as its child, which is how a reader gets to the workbook stream.
        qToLittleEndian<quint32>(index == 0 ? 1 : kFree, at + 76);
        qToLittleEndian<quint32>(start, at + 116);
        qToLittleEndian<quint32>(size, at + 120);
    };
    entry(0, u"Root Entry", 5, small ? firstData : kEnd, small ? quint32(dataSectors * kSector) : 0);
    if (small) {
        // The table's entries lie in the first pieces of the stream that holds them.
        constexpr qint64 kStep = 4099;
        // 4,099 is prime, so the chain passes through every piece before it comes back to piece 0,
        // provided dataSectors is not a multiple of 4,099. It has no end mark; the stream's size
        // is what stops a reader.
        for (qint64 piece = 0; piece < pieces; ++piece) {
            const qint64 at = 4 * piece;
            qToLittleEndian<quint32>(quint32((piece + kStep) % pieces), sectorAt(firstData + at / kSector) + at % kSector);
        }
        entry(1, u"Workbook", 2, 0, quint32((pieces - 1) * 64));
    } else {
        entry(1, u"Workbook", 2, firstData, quint32(dataSectors * kSector));
    }
    return file;
}

} // namespace jdltest
