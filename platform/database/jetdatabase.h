#pragma once

// Users' Jet databases: what libmdb gives for a table, and how its column types and value texts
// become the declared types and stored values of the in-memory copy. Kept free of libmdb so the
// mapping can be tested on values.
//
// libmdb reads in the reader program "tendrareader", a process of its own started with exec,
// within a time and a memory limit: a database on which it loops, takes memory without bound or
// crashes is refused with the reader's reason, and the program goes on.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include "readerlimits.h"

#include <optional>

namespace database {

struct JetColumn final
{
    QString name;
    int type = 0;   // libmdb's column type code (1 Yes/No, 2 Byte, 3 Integer, 4 Long, ...)
};

struct JetTable final
{
    QString name;
    QList<JetColumn> columns;
    // Each row's values as libmdb's texts (UTF-8), Date/Time values as the day count the row
    // stores (days since 1899-12-30, as the shortest text of that double); nullopt for Null.
    QList<QList<std::optional<QByteArray>>> rows;
};

// The declared type that keeps a libmdb column type's Jet kind ("YESNO", "CURRENCY", ...).
QString jetDeclaredType(int mdbType);
// The value stored for libmdb's text of a value of that type: Yes/No as -1/0, Byte, Integer and
// Long as integers, Single and Double as reals, Currency and Decimal as exact decimal texts,
// Date/Time as its day count (a real, the Date the recordset gives), Text and Memo as texts,
// binary kinds as bytes. Null, and a text the type cannot hold (a day count outside 100-01-01 to
// 9999-12-31 included), give a null QVariant.
QVariant jetStoredValue(int mdbType, const std::optional<QByteArray> &text);

// Whether the first bytes of a file carry the Jet database signature (Jet 3, Jet 4 or ACE).
bool hasJetSignature(const QByteArray &head);

// The limits of the reader process that reads a Jet database: 120 seconds and 2 GiB by default
// (readerlimits.h). A host that reads larger databases, or wants a damaged one refused sooner,
// sets its own before it opens them; they hold for every later open in the process, the
// converter library's included, and for the .xls workbooks the converter library reads in the
// same reader program. Safe to call from any thread.
void setJetReaderLimits(const util::ReaderLimits &limits);
util::ReaderLimits jetReaderLimits();

} // namespace database
