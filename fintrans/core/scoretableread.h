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

// The qualification table (106 entries; none while the file is missing), which the
// technical-staff counting consults.
std::span<const scores::QualificationRow> gtQualificationTable();

// Reads "Sinhyo.dat" from the first score tables folder that holds it (the user's data
// folder, then the program's). A missing file empties the tables, so the conversion goes on
// finding no entry, and is said by the first lookup that needs it; no file is made. A damaged
// one is reported through the library's message box and leaves the tables as they were.
void ReadScoreTables();

// Called before a qualification code is looked up: when the file was missing at the last read,
// says once (through the library's message box) which file is missing, which staff the counts
// leave out and where the file goes.
void ReportMissingScoreTables();

} // namespace fintrans
