#pragma once

// The program-wide score tables of the management review and their loading.

#include <scoretables.h>

#include <optional>

// The tables last read; zero until a read succeeded.
const scores::ScoreTables &scoreTables();

// Reads the score tables file of the review method set in the review product
// (glngReviewCalcWay: 0 "Sinhyo.dat", else "Sinhyo2006.dat") from the first of the score
// tables folders that holds it. Nothing when the tables were read; else the message that the
// file is missing or damaged, which the caller shows where the scores are asked for. The
// tables then stay as they were, and nothing may be computed from them.
std::optional<QString> ReadScoreTables();
