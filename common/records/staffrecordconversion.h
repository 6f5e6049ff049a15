#pragma once

// The staff roster between its stored generations, up (2002 -> 2007 -> current) for the
// readers of older files and down (current -> 2007 -> 2002) for the writers of older files.
//
// Every conversion re-dimensions its target to the source's entries, so the target starts as
// cleared entries, and copies entry i into entry i member by member: members without a
// counterpart keep their cleared value, of the Marks as many as both generations have.

#include <QList>

struct StaffMember;
struct StaffMember2002;
struct StaffMember2007;

// One entry up a generation, as the list conversions below convert each of theirs.
StaffMember2007 staffMember2007(const StaffMember2002 &from);
StaffMember staffMember(const StaffMember2007 &from);

// The three dedicated-engineer arrays stay zero.
void ConvertStaff2002To2007(const QList<StaffMember2002> &from, QList<StaffMember2007> &to);
// Marks 8-15 stay empty.
void ConvertStaff2007ToCurrent(const QList<StaffMember2007> &from, QList<StaffMember> &to);
// Marks 8-15 are dropped.
void ConvertStaffToStaff2007(const QList<StaffMember> &from, QList<StaffMember2007> &to);
// The three dedicated-engineer arrays are dropped.
void ConvertStaff2007To2002(const QList<StaffMember2007> &from, QList<StaffMember2002> &to);
