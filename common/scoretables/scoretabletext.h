#pragma once

// The reviewable text form of the score tables that the program ships (resources/scoretables):
// one table per file, UTF-8, fields separated by tabs, one record per line. Lines starting
// with "#" (the header naming the official notice a table comes from) and blank lines are
// skipped. The build turns the files of a method into its binary file with writeScoreTables.
//
// Record lines by table:
//   X1 bands          LowerBound  FixedScore  Multiplier  Divisor  Addend
//   score bands       Key  Score                    (X2, equity, staff, W, years, Z)
//   safety rows       LowerBound  Column0 ... Column6
//   accountant rows   LowerBound  Column0 ... Column5
//   welfare values    three lines of eight values, group 0 first
//   qualifications    Code  Name  TradeClass0 ... TradeClass27

#include "scoretables.h"

#include <QStringList>

namespace scores {

// The tables of `method` from the texts of its eleven files in file order; every file must
// hold exactly the records its table has under the method. `names` label the messages.
Result<ScoreTables> scoreTablesFromTexts(const QStringList &texts, const QStringList &names, ScoreMethod method);

} // namespace scores
