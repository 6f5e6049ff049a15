#pragma once

// The conversions between the record layouts of the review-file versions. Each takes the data
// set and, where it works on one period, the period index 0 to 2. They raise vb::Error for a
// value they cannot convert; the readers and writers decide whether that ends the file or
// only the step (see reviewfile.cpp).

#include "records.h"

namespace vermove4 {

struct DataSet;

// Statement lines between 2.0 and 7.1.
void ConvertZaimu20To50(DataSet &data, int p);
void ConvertZaimu50To20(DataSet &data, int p);
void ConvertZaimu50To60(DataSet &data, int p);
void ConvertZaimu60To50(DataSet &data, int p);
void ConvertZaimu60To70(DataSet &data, int p);
void ConvertZaimu70To60(DataSet &data, int p);
void ConvertZaimu70To71(DataSet &data, int p);
void ConvertZaimu71To70(DataSet &data, int p);

// Version 1 periods (statements, review application, technical-staff list). With
// `techRowsInSource` the technical-staff list gets its pages, counts and totals and no row: the
// rows stay in the file read, and the writer converts each with the two below as it takes it.
void ConvertPeriodV1To20(DataSet &data, int p, bool techRowsInSource = false);
void ConvertPeriod20ToV1(DataSet &data, int p, bool techRowsInSource = false);
// One technical-staff row between version 1 (the date as four texts) and the later versions (the
// date as "gee/mm/dd").
TechStaffEntryOld techRowFromRowV1(const TechStaffEntryV1 &row);
TechStaffEntryV1 techRowV1FromRow(const TechStaffEntryOld &row);

// One staff row or entry into the form of another version: the conversions of the whole roster
// below take each row so, and a conversion that passes the roster from file to file a row at a
// time takes them one by one. row20FromStaffMember raises an overflow for a value that does not
// fit the row, which for the member's number, the `place`-th of the roster, names the member and
// the limit of `version` (1 or 2).
StaffMember2002 staffMemberFromRow20(const StaffRow20 &row);
StaffRow20 row20FromStaffMember(const StaffMember2002 &member, qint64 place, int version);
StaffRow20 row20FromRowV1(const StaffRowV1 &row);
StaffRowV1 rowV1FromRow20(const StaffRow20 &row);
// The pages of 20 rows that `count` entries take (one for none); an overflow that says the roster
// does not fit a file of `version` (1 or 2) beyond an Integer.
qint16 staffPagesFor(qint32 count, int version);

// Staff roster and company records.
void RebuildStaffOrder(DataSet &data);
void ConvertStaffFromPages20(DataSet &data);
void ConvertStaffToPages20(DataSet &data, int version = 2);
void ConvertPagesAndCompanyV1To20(DataSet &data);
void ConvertPagesAndCompany20ToV1(DataSet &data);
// The company halves of the two above.
void ConvertCompanyV1To2000(DataSet &data);
void ConvertCompany2000ToV1(DataSet &data);
void ConvertKihon2000To2002(DataSet &data);
void ConvertKihon2002To2000(DataSet &data);
void ConvertKihon2002To2004(DataSet &data);
void ConvertKihon2004To2002(DataSet &data);

} // namespace vermove4
