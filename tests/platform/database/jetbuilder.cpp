#include "jetbuilder.h"

#include <QtEndian>

#include <cstring>

#include <array>

namespace jettest {

namespace {

constexpr int kPage = 4096;
// Jet 4 data pages: the row count at 12, the row offsets from 14; rows are stored from the
// end of the page down, row 0 last.
constexpr int kRowCountAt = 12;
// Table definition pages: fields at these offsets, column entries of 25 bytes from 63.
constexpr int kColumnsAt = 63;
constexpr int kColumnEntry = 25;

// Pages of the layout: the database page, an unused one, the catalogue's definition and data,
// the usage maps; then each user table's definition and its data pages (one, or as many as its
// rows fill); the long-value page last.
constexpr int kCatalogueDefinition = 2;
constexpr int kCatalogueData = 3;
constexpr int kMapPage = 4;
constexpr int firstTablePage = 5;

void put16(QByteArray &page, int at, quint16 value)
{
    qToLittleEndian(value, page.data() + at);
}

void put32(QByteArray &page, int at, quint32 value)
{
    qToLittleEndian(value, page.data() + at);
}

QByteArray le16(quint16 value)
{
    QByteArray bytes(2, '\0');
    put16(bytes, 0, value);
    return bytes;
}

QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    put32(bytes, 0, value);
    return bytes;
}

QByteArray le64(quint64 value)
{
    QByteArray bytes(8, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray ucs2(const QString &text)
{
    QByteArray bytes;
    for (const QChar c : text)
        bytes += le16(c.unicode());
    return bytes;
}

quint32 pageRow(int page, int row)
{
    return quint32(page) << 8 | quint32(row);
}

// RC4, with which Jet 4 hides part of the database page; the region is filled with the key
// stream so that it reads back as zeros (no database password, no page encryption).
QByteArray rc4Stream(int count)
{
    const std::array<unsigned char, 4> key = {0xc7, 0xda, 0x39, 0x6b};
    std::array<unsigned char, 256> s{};
    for (int i = 0; i < 256; ++i)
        s[std::size_t(i)] = static_cast<unsigned char>(i);
    int j = 0;
    for (int i = 0; i < 256; ++i) {
        j = (j + s[std::size_t(i)] + key[std::size_t(i % 4)]) & 255;
        std::swap(s[std::size_t(i)], s[std::size_t(j)]);
    }
    QByteArray stream;
    int a = 0;
    int b = 0;
    for (int n = 0; n < count; ++n) {
        a = (a + 1) & 255;
        b = (b + s[std::size_t(a)]) & 255;
        std::swap(s[std::size_t(a)], s[std::size_t(b)]);
        stream.append(char(s[std::size_t((s[std::size_t(a)] + s[std::size_t(b)]) & 255)]));
    }
    return stream;
}

QByteArray databasePage()
{
    QByteArray page(kPage, '\0');
    page.replace(0, 4, QByteArray("\x00\x01\x00\x00", 4));
    page.replace(4, 15, "Standard Jet DB");
    put32(page, 0x14, 1);   // Jet 4
    page.replace(0x18, 128, rc4Stream(128));
    return page;
}

// A data page of `tableDefinition` holding the rows; empty when they do not fit.
QByteArray dataPage(int tableDefinition, const QList<QByteArray> &rows)
{
    QByteArray page(kPage, '\0');
    page[0] = 1;
    page[1] = 1;
    put32(page, 4, quint32(tableDefinition));
    put16(page, kRowCountAt, quint16(rows.size()));
    int end = kPage;
    for (int i = 0; i < rows.size(); ++i) {
        const int start = end - int(rows[i].size());
        if (start < kRowCountAt + 2 + 2 * int(rows.size()))
            return {};
        page.replace(start, rows[i].size(), rows[i]);
        put16(page, kRowCountAt + 2 + 2 * i, quint16(start));
        end = start;
    }
    put16(page, 2, quint16(end - (kRowCountAt + 2 + 2 * int(rows.size()))));
    return page;
}

bool isFixed(ColumnType type)
{
    return type != Text && type != Memo && type != ColumnType(11);
}

int fixedSize(ColumnType type)
{
    switch (type) {
    case Bool: return 0;   // the value is the row's null bit
    case Byte: return 1;
    case Integer: return 2;
    case Long:
    case Single: return 4;
    default: return 8;
    }
}

QByteArray definitionPage(const QList<Column> &columns, int rowCount, quint32 usageMap, quint32 freeMap, bool system)
{
    QByteArray page(kPage, '\0');
    page[0] = 2;
    page[1] = 1;
    page.replace(2, 2, "VC");
    put32(page, 16, quint32(rowCount));
    page[40] = system ? 'S' : 'N';
    int variable = 0;
    for (const Column &column : columns)
        variable += isFixed(column.type) ? 0 : 1;
    put16(page, 41, quint16(columns.size()));
    put16(page, 43, quint16(variable));
    put16(page, 45, quint16(columns.size()));
    put32(page, 55, usageMap);
    put32(page, 59, freeMap);
    int at = kColumnsAt;
    int fixedOffset = 0;
    int variableNumber = 0;
    for (int n = 0; n < columns.size(); ++n) {
        const Column &column = columns[n];
        const bool fixed = isFixed(column.type);
        QByteArray entry(kColumnEntry, '\0');
        entry[0] = char(column.type);
        put16(entry, 5, quint16(n));
        put16(entry, 7, quint16(fixed ? 0 : variableNumber));
        put16(entry, 9, quint16(n));
        entry[15] = char((fixed ? 0x01 : 0x00) | 0x02);
        put16(entry, 21, quint16(fixed ? fixedOffset : 0));
        put16(entry, 23, quint16(fixed ? fixedSize(column.type) : column.type == Text ? 510 : 0));
        if (fixed)
            fixedOffset += fixedSize(column.type);
        else
            ++variableNumber;
        page.replace(at, kColumnEntry, entry);
        at += kColumnEntry;
    }
    for (const Column &column : columns) {
        const QByteArray name = ucs2(column.name);
        page.replace(at, 2, le16(quint16(name.size())));
        page.replace(at + 2, name.size(), name);
        at += 2 + int(name.size());
    }
    put32(page, 8, quint32(at - 8));
    return page;
}

// The bytes of one value of a column; for a memo the inline form (12 bytes of header).
QByteArray valueBytes(ColumnType type, const QVariant &value)
{
    switch (type) {
    case Bool: return {};
    case Byte: return QByteArray(1, char(value.toLongLong()));
    case Integer: return le16(quint16(value.toLongLong()));
    case Long: return le32(quint32(value.toLongLong()));
    case Money: return le64(quint64(value.toLongLong()));
    case Single: {
        const float single = value.toFloat();
        quint32 bits = 0;
        std::memcpy(&bits, &single, 4);
        return le32(bits);
    }
    case Double:
    case DateTime: {
        const double real = value.toDouble();
        quint64 bits = 0;
        std::memcpy(&bits, &real, 8);
        return le64(bits);
    }
    case Text: return ucs2(value.toString());
    case Memo: {
        const QByteArray text = ucs2(value.toString());
        return le32(0x80000000u | quint32(text.size())) + QByteArray(8, '\0') + text;
    }
    }
    return value.toByteArray();
}

// A row: the column count, the fixed values, the variable values, their offsets from the last
// down, the count of variable columns and the null mask (a set bit: not Null, or True).
QByteArray row(const QList<Column> &columns, const QList<QByteArray> &raw, const QList<bool> &present)
{
    QByteArray body = le16(quint16(columns.size()));
    for (int c = 0; c < columns.size(); ++c) {
        if (isFixed(columns[c].type))
            body += present[c] ? raw[c] : QByteArray(fixedSize(columns[c].type), '\0');
    }
    QList<quint16> offsets;
    for (int c = 0; c < columns.size(); ++c) {
        if (isFixed(columns[c].type))
            continue;
        offsets.append(quint16(body.size()));
        if (present[c])
            body += raw[c];
    }
    offsets.append(quint16(body.size()));
    for (int i = int(offsets.size()) - 1; i >= 0; --i)
        body += le16(offsets[i]);
    body += le16(quint16(offsets.size() - 1));
    QByteArray mask((columns.size() + 7) / 8, '\0');
    for (int c = 0; c < columns.size(); ++c) {
        if (present[c])
            mask[c / 8] = char(mask[c / 8] | (1 << (c % 8)));
    }
    return body + mask;
}

QByteArray valueRow(const QList<Column> &columns, const QVariantList &values)
{
    QList<QByteArray> raw;
    QList<bool> present;
    for (int c = 0; c < columns.size(); ++c) {
        const QVariant value = c < values.size() ? values[c] : QVariant();
        const bool set = columns[c].type == Bool ? value.toBool() : !value.isNull();
        present.append(set);
        raw.append(set ? valueBytes(columns[c].type, value) : QByteArray());
    }
    return row(columns, raw, present);
}

// A pointer to a long value spread over pages: length, flags 0, the first piece's page and row.
QByteArray chainPointer(int page, int pieceRow)
{
    return le32(100) + le32(pageRow(page, pieceRow)) + QByteArray(4, '\0');
}

// A row whose first memo is a chain of pieces on `longValuePage` that points back to itself.
QByteArray loopingMemoRow(const QList<Column> &columns, int longValuePage)
{
    QList<QByteArray> raw;
    QList<bool> present;
    bool chained = false;
    for (const Column &column : columns) {
        const bool memo = column.type == Memo && !chained;
        chained = chained || memo;
        present.append(memo);
        raw.append(memo ? chainPointer(longValuePage, 0) : QByteArray());
    }
    return row(columns, raw, present);
}

// A usage map of the first kind: the first page, then a bit for each of `pages` pages from it.
QByteArray usageMap(int firstPage, int pages)
{
    QByteArray bits(qMax(1, (pages + 7) / 8), '\0');
    for (int p = 0; p < pages; ++p)
        bits[p / 8] = char(bits[p / 8] | (1 << (p % 8)));
    return QByteArray(1, '\0') + le32(quint32(firstPage)) + bits;
}

// The rows in data pages of `tableDefinition`, as many to a page as fit; one empty page for no
// rows, and none when a row does not fit a page of its own.
QList<QByteArray> dataPages(int tableDefinition, const QList<QByteArray> &rows)
{
    QList<QByteArray> pages;
    QList<QByteArray> onPage;
    qsizetype used = kRowCountAt + 2;
    for (const QByteArray &next : rows) {
        if (used + next.size() + 2 > kPage && !onPage.isEmpty()) {
            pages.append(dataPage(tableDefinition, onPage));
            onPage.clear();
            used = kRowCountAt + 2;
        }
        if (used + next.size() + 2 > kPage)
            return {};
        onPage.append(next);
        used += next.size() + 2;
    }
    pages.append(dataPage(tableDefinition, onPage));
    return pages;
}

} // namespace

QByteArray jetDatabase(const QList<Table> &tables, Damage damage)
{
    const QList<Column> catalogue = {{QStringLiteral("Id"), Long},
                                     {QStringLiteral("Type"), Integer},
                                     {QStringLiteral("Flags"), Long},
                                     {QStringLiteral("Name"), Text},
                                     {QStringLiteral("LvProp"), ColumnType(11)}};
    // Each table's rows in the pages they fill, from the page after its definition.
    QList<QList<QByteArray>> rowsOf;
    QList<int> definitions;
    int page = firstTablePage;
    for (int t = 0; t < tables.size(); ++t) {
        const Table &table = tables[t];
        QList<QByteArray> rows;
        for (const QVariantList &values : table.rows)
            rows.append(valueRow(table.columns, values));
        if (t == 0 && damage == Damage::MemoChainLoops)
            rows.append(loopingMemoRow(table.columns, 0));   // its size, before the page is known
        rowsOf.append(rows);
        definitions.append(page);
        page += 1 + int(qMax<qsizetype>(1, dataPages(page, rows).size()));
    }
    const int longValuePage = page;
    // The catalogue lists itself as a system table (flags 0x80000002) and each user table by
    // the page of its definition.
    QList<QByteArray> catalogueRows = {
        row(catalogue, {le32(kCatalogueDefinition), le16(1), le32(0x80000002u), ucs2(QStringLiteral("MSysObjects")), {}},
            {true, true, true, true, false})};
    QList<QByteArray> maps = {usageMap(kCatalogueData, 1), usageMap(0, 0)};
    QList<QList<QByteArray>> pagesOf;
    for (int t = 0; t < tables.size(); ++t) {
        const bool loops = t == 0 && damage == Damage::PropertyChainLoops;
        catalogueRows.append(row(catalogue,
                                 {le32(quint32(definitions[t])), le16(1), le32(0), ucs2(tables[t].name),
                                  loops ? chainPointer(longValuePage, 1) : QByteArray()},
                                 {true, true, true, true, loops}));
        QList<QByteArray> &rows = rowsOf[t];
        if (t == 0 && damage == Damage::MemoChainLoops)
            rows.last() = loopingMemoRow(tables[t].columns, longValuePage);
        pagesOf.append(dataPages(definitions[t], rows));
        maps.append(usageMap(definitions[t] + 1, int(pagesOf[t].size())));
        maps.append(usageMap(0, 0));
    }
    QByteArray file = databasePage() + QByteArray(kPage, '\0')
                      + definitionPage(catalogue, int(catalogueRows.size()), pageRow(kMapPage, 0), pageRow(kMapPage, 1), true)
                      + dataPage(kCatalogueDefinition, catalogueRows) + dataPage(0, maps);
    for (int t = 0; t < tables.size(); ++t) {
        file += definitionPage(tables[t].columns, int(rowsOf[t].size()), pageRow(kMapPage, 2 + 2 * t),
                               pageRow(kMapPage, 3 + 2 * t), false);
        for (const QByteArray &data : std::as_const(pagesOf[t]))
            file += data;
    }
    // Long values: piece 0 is empty and names itself as the next piece; piece 1 fills the rest
    // of the page with bytes and names itself too, so that a reader that follows it grows by
    // nearly a page each time round and meets its memory limit soon.
    constexpr int kPieceBytes = kPage - kRowCountAt - 2 - 2 * 2 - 4 - 4 - 64;
    QByteArray longValues = dataPage(0, {le32(pageRow(longValuePage, 0)),
                                         le32(pageRow(longValuePage, 1)) + QByteArray(kPieceBytes, 'P')});
    longValues.replace(4, 4, "LVAL");
    file += longValues;
    // A row that fits no page, or maps past the map page, left a short page: no database.
    if (file.size() != qsizetype(longValuePage + 1) * kPage)
        return QByteArray();
    if (damage == Damage::CatalogueZeroed)
        file.replace(kCatalogueData * kPage, kPage, QByteArray(kPage, '\0'));
    return file;
}

QList<Table> sampleTables()
{
    Table company{QStringLiteral("T_会社情報"),
                  {{QStringLiteral("会社コード"), Long},
                   {QStringLiteral("法人FLAG"), Bool},
                   {QStringLiteral("資本金額"), Money},
                   {QStringLiteral("商号"), Text},
                   {QStringLiteral("備考"), Memo},
                   {QStringLiteral("設立日"), DateTime},
                   {QStringLiteral("従業員数"), Integer},
                   {QStringLiteral("区分"), Byte},
                   {QStringLiteral("比率"), Double}},
                  {}};
    // 2019-05-01 is day 43586 after 1899-12-30.
    company.rows = {{qint64(7), true, qint64(123456780000), QStringLiteral("東都建設㈱"), QStringLiteral("備考①～③"), 43586.0,
                     qint64(25), qint64(3), 0.5},
                    {qint64(8), false, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}};
    Table periods{QStringLiteral("T_決算期"),
                  {{QStringLiteral("会社コード"), Long}, {QStringLiteral("期"), Integer}, {QStringLiteral("売上高"), Money}},
                  {}};
    for (int period = 1; period <= 5; ++period)
        periods.rows.append({qint64(7), qint64(period), qint64(period) * 10000000});
    return {company, periods};
}

} // namespace jettest
