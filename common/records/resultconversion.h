#pragma once

// A review result between its old layout (versions 7.x to 9.x) and the current one. Fields 1-7
// correspond; the old three Long groups per trade are the current groups 1 and 5, 3 and 6, 4
// and 7 (groups 0 and 2 have no old counterpart and stay 0).

#include "reviewrecords.h"

namespace review {

KeisinResult resultFromOld(const KeisinResultOld &old);
// A field 5 that is blank or no Long keeps the old record's 0.
KeisinResultOld resultToOld(const KeisinResult &result);

} // namespace review
