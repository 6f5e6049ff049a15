/*
 * Encodes numbers, texts and integers as byte fields, puts them at fixed offsets into zero-filled
 * images and writes the images as files below the tree's root. Catalogue pages and table index
 * files are both built with FileImage::put, so bytes no field covers stay 0. The two kinds of file
 * are tied only by folder and table number, which the caller must keep the same in both.
 */
#include "sstreebuilder.h"

#include <sjis.h>
#include <testsupport.h>

namespace sstest {

QByteArray packed(const QString &number, int count)
{
    QString digits = number;
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative)
        digits.remove(0, 1);
    QString integerPart = digits.section(QLatin1Char('.'), 0, 0);
    const QString fraction = digits.section(QLatin1Char('.'), 1);
    // Leading zeros go because the second byte counts integer digits: 0.5 gives count 0 and the
    // digit 5, so 09 00 50.
    while (integerPart.startsWith(QLatin1Char('0')))
        integerPart.remove(0, 1);
    QString nibbles = integerPart + fraction;
    // -123.45 in 11 bytes becomes 89 03 12 34 50 and six zero bytes; digits beyond 2 × (count - 2)
    // are cut.
    nibbles = nibbles.leftJustified(2 * (count - 2), QLatin1Char('0'), true);
    QByteArray field;
    field.append(char(negative ? 0x89 : 0x09));
    field.append(char(integerPart.size()));
    field.append(QByteArray::fromHex(nibbles.toLatin1()));
    return field;
}

QByteArray bytes(const char *hexText)
{
    return QByteArray::fromHex(QByteArray(hexText).replace(' ', ""));
}

QByteArray text(const QString &value, int count)
{
    return sjis::toCp932(value).leftJustified(count, ' ', true);
}

FileImage &FileImage::put(qint64 offset, const QByteArray &field)
{
    // Grow first, so that the replace below swaps equal lengths and never shifts later bytes.
    if (m_bytes.size() < offset + field.size())
        m_bytes.resize(offset + field.size(), '\0');
    m_bytes.replace(offset, field.size(), field);
    return *this;
}

namespace {

QByteArray raw(std::initializer_list<int> values)
{
    QByteArray field;
    for (const int value : values)
        field.append(char(value & 0xff));
    return field;
}

QByteArray bigEndian16(int value)
{
    return raw({value >> 8, value});
}

} // namespace

QByteArray catalogue(const QList<CataloguePage> &pages)
{
    FileImage image(1024 * (pages.size() + 1));
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const CataloguePage &page = pages[p];
        // The place follows the list order, not page.number, so a test can misnumber pages.
        const qint64 at = 1024 * (p + 1);
        image.put(at, raw({page.kind, page.kind >> 8}));   // little-endian
        image.put(at + 10, bigEndian16(page.storedCount >= 0 ? page.storedCount : int(page.entries.size())));
        image.put(at + 14, bigEndian16(page.number));
        image.put(at + 18, bigEndian16(page.next));
        image.put(at + 22, bigEndian16(page.previous));
        for (qsizetype j = 0; j < page.entries.size(); ++j) {
            // 41 entries end at 32 + 24 × 41 = 1016; a 42nd would run into the next page.
            const qint64 entry = at + 32 + 24 * j;
            image.put(entry, text(page.entries[j].key, 20));
            const int table = page.entries[j].table;
            // Table 70000 is 0x011170, stored as 01 11 70.
            image.put(entry + 20, raw({0x7f, table >> 16, table >> 8, table}));   // byte 20 is unused
        }
    }
    return image.bytes();
}

QString SsTreeBuilder::path(const QString &folder, const QString &name) const
{
    return m_root + QStringLiteral("/Zuvovaz/") + folder + QLatin1Char('/') + name;
}

void SsTreeBuilder::writeCatalogue(const QString &folder, const QByteArray &bytes) const
{
    testsupport::writeFile(path(folder, QStringLiteral("ACEWINLS.IDX")), bytes);
}

void SsTreeBuilder::writeSimpleCatalogue(const QString &folder, const QString &key, int table) const
{
    CataloguePage page;
    page.entries = {{key, table}};
    writeCatalogue(folder, catalogue({page}));
}

void SsTreeBuilder::writeTable(const QString &folder, int table, int layoutNo, const QByteArray &data) const
{
    const QString name = QStringLiteral("TL%1").arg(table, 6, 10, QLatin1Char('0'));
    testsupport::writeFile(path(folder, name + QStringLiteral(".IDX")),
                           FileImage(64).put(20, bigEndian16(layoutNo)).bytes());
    testsupport::writeFile(path(folder, name + QStringLiteral(".DAT")), data);
}

} // namespace sstest
