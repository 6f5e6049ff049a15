#pragma once

// The program-wide score tables of the management review and their loading.

#include <scoretables.h>

// The tables last read; zero until a read succeeded.
const scores::ScoreTables &scoreTables();

// Reads the score tables file of the review method set in the review product
// (glngReviewCalcWay: 0 "Sinhyo.dat", else "Sinhyo2006.dat") from the program's data folder.
// A missing or damaged file shows its message and gives false; the tables then stay as they
// were, so that nothing is computed from half-read tables.
bool ReadScoreTables();
