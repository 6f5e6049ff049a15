#pragma once

// Offset tables of the statement ledger readers (see ssledgertables.cpp).

#include <QtGlobal>

#include <span>
#include <vector>

namespace fintrans::ssledger {

struct LedgerField final
{
    qint16 target;
    qint16 line;
    qint32 offset;
    qint16 row;
    qint16 position;
    qint8 sign = 1;   // -1: the field is subtracted
};

extern const std::span<const LedgerField> kHojinBSOlderFields;   // rows of 454
extern const std::span<const LedgerField> kHojinBSNewerFields;   // rows of 370
extern const std::span<const LedgerField> kHojinBSOlderMarkerItem;   // rows of 454
extern const std::span<const LedgerField> kRegisterOlderFields;   // rows of 454
extern const std::span<const LedgerField> kRegisterNewerFields;   // rows of 370
extern const std::span<const LedgerField> kRankedAOlderAmounts;   // rows of 454
extern const std::span<const LedgerField> kRankedAOlderLabels;   // rows of 454
extern const std::span<const LedgerField> kRankedANewerAmounts;   // rows of 370
extern const std::span<const LedgerField> kRankedBOlderAmounts;   // rows of 454
extern const std::span<const LedgerField> kRankedBOlderLabels;   // rows of 454
extern const std::span<const LedgerField> kRankedBNewerAmounts;   // rows of 370
extern const std::span<const LedgerField> kHojinBSOlderLabels;   // rows of 454
extern const std::span<const LedgerField> kHojinBSNewerLabels;   // rows of 370
extern const std::span<const LedgerField> kHojinPLOlderFields;   // rows of 454
extern const std::span<const LedgerField> kHojinPLNewerFields;   // rows of 370
extern const std::span<const LedgerField> kCostReportOlderFields;   // rows of 454
extern const std::span<const LedgerField> kCostReportNewerFields;   // rows of 370
extern const std::span<const LedgerField> kKengyoOlderFields;   // rows of 454
extern const std::span<const LedgerField> kKengyoNewerFields;   // rows of 370
extern const std::span<const LedgerField> kSgaToCostOlderFields;   // rows of 454
extern const std::span<const LedgerField> kSgaToCostNewerFields;   // rows of 370
extern const std::span<const LedgerField> kPeriodHeaderOlderFields;   // rows of 454
extern const std::span<const LedgerField> kPeriodHeaderNewerFields;   // rows of 370
extern const std::span<const LedgerField> kPeriodHeaderFinanceFields;   // rows of 245
extern const std::span<const LedgerField> kKojinBSFields;   // rows of 252
extern const std::span<const LedgerField> kKojinBSNames;   // rows of 252
extern const std::span<const LedgerField> kKojinRankedAmounts;   // rows of 252
extern const std::span<const LedgerField> kKojinRankedNames;   // rows of 252
extern const std::span<const LedgerField> kKojinPLFields;   // rows of 252
extern const std::span<const LedgerField> kAppropriationFields;   // rows of 454
extern const std::span<const LedgerField> kNoteFields;   // rows of 454
extern const std::span<const LedgerField> kFreeNameFields;   // rows of 454
extern const std::span<const LedgerField> kKojinProvisionNameField;   // rows of 252
extern const std::span<const LedgerField> kFinanceBSFields;   // rows of 245
extern const std::span<const LedgerField> kFinancePLFields;   // rows of 245
extern const std::span<const LedgerField> kFinanceCostFields;   // rows of 245
extern const std::span<const LedgerField> kFinanceKengyoFields;   // rows of 245
extern const std::span<const LedgerField> kFinanceSeparateFields;   // rows of 245
extern const std::span<const LedgerField> kFinanceSaleFields;   // rows of 245
extern const std::span<const LedgerField> kFinanceNameFields;   // rows of 245
extern const std::span<const LedgerField> kNotesTableFields;   // rows of 123
extern const std::span<const LedgerField> kNotesTableOlderFields;   // rows of 123
extern const std::span<const LedgerField> kNotesTableVersion3Fields;   // rows of 123

struct LedgerOffsetTable final
{
    const char *name;
    int rowLength;
    std::vector<int> positions;   // the positions a field of the table may start at
    std::span<const LedgerField> fields;
};

// Every table above with its row length, for the integrity check.
const std::vector<LedgerOffsetTable> &ledgerOffsetTables();

} // namespace fintrans::ssledger
