#pragma once

// The converter's copy of the management-review score tables ("Sinhyo.dat", the tables of the
// method in force from 2003-10-01). The library uses only their qualification table, which
// the technical-staff counting consults; the file and its reader are the ones Tendra's score
// calculation uses.

#include <scoretables.h>

namespace fintrans {

// The tables last read; zero until a read succeeded.
const scores::ScoreTables &scoreTables();

// Reads "Sinhyo.dat" from the program's data folder. A missing file is passed over silently
// (the tables stay as they were and no file is made); a damaged one is reported through the
// library's message box and leaves the tables as they were.
void ReadScoreTables();

} // namespace fintrans
