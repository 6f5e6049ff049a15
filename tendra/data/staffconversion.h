#pragma once

// The staff roster between its generations: the format-4 entry (StaffMember2000) and the
// current StaffMember here, and through staffrecordconversion.h the format-5 and 8.0 entry
// (StaffMember2002) and the 8.1 to 9.1 entry (StaffMember2007). Every conversion
// re-dimensions its target to the source's entries, so members without a counterpart come out
// cleared.

#include "oldrecords.h"

#include <result.h>
#include <staffrecordconversion.h>

#include <QList>

struct ApplicationState;

// Dates become their short era form "gee/mm/dd"; a text that is no date becomes empty.
void ConvertStaff2000ToCurrent(const QList<StaffMember2000> &from, QList<StaffMember> &to);
// Fails, leaving `to` as it was, when a code does not fit the older entry's 16-bit codes.
Result<> ConvertStaffToStaff2000(const QList<StaffMember> &from, QList<StaffMember2000> &to);

// Whether the entry holds dedicated-engineer information: a trade basis or a second-row code
// in any slot, or a qualification code above 0.
bool HasSenninInfo(const StaffMember &member);
// The same for entry `index` of the program's roster; false for an index outside it.
bool HasSenninInfo(int index);
