#pragma once

// Builds small Jet 4 databases for the tests and the fuzz seeds, page by page from the file
// format as documented (no library here writes one): the database page, the catalogue table
// MSysObjects with its data page, a page of usage maps, and each user table with its
// definition page and the data pages its rows fill (one for a small table). Texts are stored as
// UCS-2; memos inline.
//
// Two kinds of damage the Jet library cannot survive are built in on request: a catalogue
// entry whose property chain points back to itself (the library collects the chain for ever,
// taking memory without bound), and a memo whose chain of empty pieces points back to itself
// (the library loops for ever without taking more memory). A zeroed catalogue data page, which
// the library reads as a database without tables, is built in too.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

namespace jettest {

// libmdb's column type codes.
enum ColumnType : unsigned char {
    Bool = 1, Byte = 2, Integer = 3, Long = 4, Money = 5, Single = 6, Double = 7, DateTime = 8, Text = 10, Memo = 12
};

struct Column final
{
    QString name;
    ColumnType type;
};

struct Table final
{
    QString name;
    QList<Column> columns;
    // Values by column: a null QVariant for Null; qint64 for the whole-number kinds and
    // Money (in ten-thousandths), double for Single, Double and DateTime (days since
    // 1899-12-30), QString for Text and Memo, bool for Bool.
    QList<QVariantList> rows;
};

enum class Damage {
    None,
    PropertyChainLoops,   // the first table's catalogue entry: a property chain onto itself
    MemoChainLoops,       // the first table gets a row whose memo chain points to itself
    CatalogueZeroed,      // the catalogue's data page (the list of tables) all zeros
};

// A whole database file holding the tables, in the order given.
QByteArray jetDatabase(const QList<Table> &tables, Damage damage = Damage::None);

// A small company database of two tables with every column kind above, for tests and seeds.
QList<Table> sampleTables();

} // namespace jettest
