#pragma once

// The converter's copy of the management-review score tables ("Sinhyo.dat", the tables of the
// method in force from 2003-10-01). The library uses only their qualification table, which
// the technical-staff counting consults; the file and its reader are the ones Tendra's score
// calculation uses.

#include <scoretables.h>

#include <span>

namespace fintrans {

// The tables last read; zero until a read succeeded.
const scores::ScoreTables &scoreTables();

// The qualification table (106 entries), which the technical-staff counting consults.
std::span<const scores::QualificationRow> gtQualificationTable();

// Reads "Sinhyo.dat" from the program's data folder. A missing file is reported as error 53
// and the tables are emptied, so the conversion goes on finding no entry; no file is made
// (the folder is the program's, read-only). A damaged one is reported through the library's
// message box and leaves the tables as they were.
void ReadScoreTables();

} // namespace fintrans
