#pragma once

// The conversions between the record layouts of the review-file versions. Each takes the data
// set and, where it works on one period, the period index 0 to 2. They raise vb::Error for a
// value they cannot convert; the readers and writers decide whether that ends the file or
// only the step (see reviewfile.cpp).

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

// Version 1 periods (statements, review application, technical-staff list).
void ConvertPeriodV1To20(DataSet &data, int p);
void ConvertPeriod20ToV1(DataSet &data, int p);

// Staff roster and company records.
void RebuildStaffOrder(DataSet &data);
void ConvertStaffFromPages20(DataSet &data);
void ConvertStaffToPages20(DataSet &data);
void ConvertPagesAndCompanyV1To20(DataSet &data);
void ConvertPagesAndCompany20ToV1(DataSet &data);
void ConvertKihon2000To2002(DataSet &data);
void ConvertKihon2002To2000(DataSet &data);
void ConvertKihon2002To2004(DataSet &data);
void ConvertKihon2004To2002(DataSet &data);

} // namespace vermove4
