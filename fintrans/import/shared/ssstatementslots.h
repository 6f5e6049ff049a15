#pragma once

// The ledger readers address the statements by the one amount number the converter uses
// (0-304 for a corporation, 0-121 for a sole proprietor) and the notes by their number 0-143;
// these map a number to its place in the records.

#include <reviewstatements.h>

namespace fintrans {

// Corporation amount n: balance sheet 0-120, profit and loss 121-201, cost report 202-242,
// appropriation 243-283, side-business cost of sales 284-304.
vb::Variant &hojinAmount(review::HojinZaimu &zaimu, int n);

// Sole-proprietor amount n: balance sheet 0-60, profit and loss 61-121.
vb::Variant &kojinAmount(review::KojinZaimu &zaimu, int n);

// Note n: the tables in order (26 × 3, 10 × 3, then three of 4 × 3), each with its row index
// varying fastest, so note 15 is row 15 of column 0 and note 41 row 15 of column 1.
QString &zaimuNote(review::ZaimuNotes &notes, int n);

} // namespace fintrans
