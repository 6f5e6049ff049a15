#pragma once

// Builds SS ledger trees for the tests: catalogue pages, table index and data files, packed
// decimals and CP932 texts, laid out from the file formats as documented, independently of the
// readers under test.

#include <QByteArray>
#include <QList>
#include <QString>

namespace sstest {

// An SS packed decimal of `count` bytes holding a plain number text ("123", "-123.45",
// "0.5"): sign byte, count of integer digits, then the digits as BCD, left-aligned.
QByteArray packed(const QString &number, int count);

// Bytes given as hex text, blanks ignored: "09 03 12 30".
QByteArray bytes(const char *hexText);

// A CP932 text padded with blanks to `count` bytes.
QByteArray text(const QString &value, int count);

// A file image that grows as fields are put into it.
class FileImage final
{
public:
    explicit FileImage(int size = 0) : m_bytes(size, '\0') {}
    FileImage &put(qint64 offset, const QByteArray &field);
    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

struct CatalogueEntry final
{
    QString key;   // keyword & company code
    int table = 0;
};

struct CataloguePage final
{
    int kind = 1;
    int number = 1;
    int next = 0;
    int previous = 0;
    QList<CatalogueEntry> entries;
    int storedCount = -1;   // the entry count written into the header; -1: entries.size()
};

// Page 0 (zeros) followed by the pages in the order given.
QByteArray catalogue(const QList<CataloguePage> &pages);

// A ledger tree below `root`: files go to root/Zuvovaz/<folder>/.
class SsTreeBuilder final
{
public:
    explicit SsTreeBuilder(const QString &root) : m_root(root) {}
    const QString &root() const { return m_root; }

    // root/Zuvovaz/<folder>/<name>; the names are written as given (letter case included).
    QString path(const QString &folder, const QString &name) const;

    void writeCatalogue(const QString &folder, const QByteArray &bytes) const;
    // A catalogue of one page with one entry keyword & code -> table.
    void writeSimpleCatalogue(const QString &folder, const QString &key, int table) const;
    // TL<nnnnnn>.IDX with `layoutNo` at byte 20 (big-endian) and TL<nnnnnn>.DAT.
    void writeTable(const QString &folder, int table, int layoutNo, const QByteArray &data) const;

private:
    QString m_root;
};

} // namespace sstest
