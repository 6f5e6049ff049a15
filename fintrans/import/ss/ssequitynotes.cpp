// The equity changes and notes tables of KEN19 (newer set): the statement of changes in net
// assets (rows of 203 bytes), the notes table (rows of 123 bytes) and the notes table B (one
// record). The set routines open and close the tables; these readers only read.

#include "mdlConvertSSCommon.h"
#include "mdlConvertSSToZaimu.h"
#include "ssnewerledgers.h"
#include "ssstatementfields.h"

#include <libraryhooks.h>
#include <reviewdata.h>

#include <conversion.h>
#include <vbstrings.h>

namespace fintrans::mdlConvertSSToZaimu {

namespace {

using namespace ssledger;
using mdlConvertSSCommon::ReadPackedDecimal;
using mdlConvertSSCommon::ReadText;

constexpr int kEquityRow = 203;
constexpr int kNotesRow = 123;
constexpr int kAmountBytes = 11;
constexpr int kNoteTextOffset = 32;
constexpr int kNoteTextBytes = 90;
constexpr int kClosingRow = 50;
constexpr int kTreasuryStockColumn = 10;

// Source row -> row item of the statement (rows 6 and 8 are the free items その他１ and その他２).
constexpr int kEquityRows[][2] = {{0, 0}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 7}, {7, 15}, {8, 8}, {9, 49}};
// Byte within the row -> column of the statement.
constexpr int kEquityColumns[][2] = {{22, 0},  {33, 2},   {44, 3},   {55, 4},   {67, 5},   {78, 7},
                                     {89, 8},  {100, 9},  {112, 10}, {123, 12}, {135, 13}, {146, 14},
                                     {157, 15}, {168, 16}, {180, 17}, {191, 20}};
// Free item names: (source row, row item), 20 bytes at byte 1.
constexpr int kFreeItemNames[][2] = {{6, 7}, {8, 8}};
constexpr int kFreeItemNameBytes = 20;
// Closing balance (row 50) column <- balance-sheet amount; treasury stock is handled apart.
constexpr int kClosingColumns[][2] = {{0, 92},   {2, 94},   {3, 98},   {4, 99},   {5, 100},
                                      {7, 102},  {8, 105},  {9, 106},  {12, 95},  {13, 108},
                                      {14, 97},  {15, 107}, {16, 103}, {17, 104}, {20, 111}};

QString trimmedText(const SsLedgerFile &file, qint64 offset, int count)
{
    return vb::Trim(ReadText(file, offset, count, false));
}

QString packedText(const SsLedgerFile &file, qint64 offset)
{
    return vb::Trim(ReadPackedDecimal(file, offset, kAmountBytes));
}

// The value of a statement amount as the record holds it: a number, a numeric text, else 0.
vb::Decimal amountValue(const vb::Variant &value)
{
    if (value.isNumber())
        return value.toDecimal();
    if (value.isString())
        return ToDecimalOrZero(value.toString()).toDecimal();
    return vb::Decimal();
}

bool isSetSlot(int setNo)
{
    return setNo >= 0 && setNo < kPeriods;
}

} // namespace

void ReadEquityChanges(int setNo, const SsLedgerFile &file)
{
    if (!isSetSlot(setNo))
        return;
    ReviewDataSet &data = reviewData();
    review::EquityChanges &equity = data.gtEquityChanges[std::size_t(setNo)];
    for (const auto &row : kEquityRows) {
        for (const auto &column : kEquityColumns) {
            runGuarded([&] {
                const qint64 offset = qint64(row[0]) * kEquityRow + column[0];
                equity.Amount(row[1], column[1]) = ToDecimalOrZero(ReadPackedDecimal(file, offset, kAmountBytes));
            });
        }
    }
    for (const auto &name : kFreeItemNames) {
        QString text = trimmedText(file, qint64(name[0]) * kEquityRow + 1, kFreeItemNameBytes);
        text.remove(QChar(0x3000)).remove(QLatin1Char(' '));
        if (!text.isEmpty())
            equity.RowName[std::size_t(name[1])] = text;
    }
    const review::HojinZaimu &zaimu = data.gtHojinZaimu[std::size_t(setNo)];
    for (const auto &column : kClosingColumns)
        equity.Amount(kClosingRow, column[0]) = zaimu.BS[std::size_t(column[1])];
    runGuarded([&] { equity.Amount(kClosingRow, kTreasuryStockColumn) = vb::Variant(-amountValue(zaimu.BS[110])); });
}

void ReadNotesTable(int setNo, const SsLedgerFile &file)
{
    if (!isSetSlot(setNo))
        return;
    auto &notes = reviewData().gtZaimuNotesTable[std::size_t(setNo)].Text;
    const auto read = [&](std::span<const LedgerField> fields) {
        for (const LedgerField &field : fields)
            notes[std::size_t(field.target)] = trimmedText(file, field.offset, kNoteTextBytes);
    };
    read(kNotesTableFields);
    for (const int entry : {9, 10, 11})
        notes[std::size_t(entry)] = QStringLiteral("0");
    read(converterSettings().glngSSSystemVersion < 3 ? kNotesTableOlderFields : kNotesTableVersion3Fields);
}

void ReadNotesTableB(int setNo, const SsLedgerFile &file)
{
    if (!isSetSlot(setNo))
        return;
    auto &notes = reviewData().gtZaimuNotesTable[std::size_t(setNo)].Text;
    const QString count = packedText(file, 131);
    notes[38] = count;
    const bool second = vb::IsNumeric(count) && !ToDecimalOrZero(count).toDecimal().isZero();
    // (offset, bytes, entry when entry 38 is a number other than 0, entry otherwise; -1: none)
    const struct
    {
        int offset;
        int bytes;
        int withCount;
        int otherwise;
    } texts[] = {{1, 10, 33, 27}, {11, 30, 34, 28}, {41, 30, 35, 29}, {71, 30, 36, 30}, {101, 30, 37, -1}, {142, 20, 39, 31}};
    for (const auto &t : texts) {
        const int entry = second ? t.withCount : t.otherwise;
        if (entry >= 0)
            notes[std::size_t(entry)] = trimmedText(file, t.offset, t.bytes);
    }
    notes[second ? 40 : 32] = packedText(file, 162);
}

} // namespace fintrans::mdlConvertSSToZaimu
