#pragma once

// What the ledger steps of the SS review-data import share: how one step finds, opens and
// reads its table, and the value rules of the fields it reads.

#include "mdlConvertSSCommon.h"

#include <QList>
#include <QString>

#include <functional>
#include <limits>
#include <optional>

namespace fintrans::ssreview {

using mdlConvertSSCommon::LedgerTable;

// The leading number of a text, 0 for an empty text or one without a number.
double numberOf(const QString &text);

// A whole value that fits the target, or nothing: the target then keeps what it held.
template<typename T>
std::optional<T> fitting(const QString &text)
{
    const double value = numberOf(text);
    if (value < double(std::numeric_limits<T>::min()) || value > double(std::numeric_limits<T>::max()))
        return std::nullopt;
    return T(value);
}

template<typename T>
void setFitting(T &target, const QString &text)
{
    if (const std::optional<T> value = fitting<T>(text))
        target = *value;
}

// An amount text counts as zero when it is not a number or its value is 0.
bool isZeroAmount(const QString &text);

// A text field, converted from CP932 without cutting at a NUL, then trimmed.
QString trimmedText(const LedgerTable &table, qint64 offset, int count);

// The decimal text of a packed field.
QString packed(const LedgerTable &table, qint64 offset, int count);

struct LedgerStep final
{
    const char16_t *folder;   // below "Zuvovaz"
    const char16_t *keyword;
    QList<qint32> layouts;    // accepted layouts (the stored layout number plus one)
    mdlConvertSSCommon::TableLog log = mdlConvertSSCommon::TableLog::ReadLine;
};

// Opens the step's table and reads it: True when the company has no such ledger or the table
// was read; False when a listed table's data file is missing or cannot be read (logged once
// by the opening, nothing changed).
bool runLedgerStep(const QString &rootList, const QString &corpCode, const LedgerStep &step,
                   const std::function<void(const LedgerTable &)> &read);

// Reads an opened table; a fault in one field leaves the rest of the record.
void readTable(const LedgerTable &table, const std::function<void(const LedgerTable &)> &read);

} // namespace fintrans::ssreview
