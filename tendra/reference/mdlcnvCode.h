#pragma once

// Official codes of the management review: qualification class codes (資格区分コード) by the
// position of a qualification in the program's list of technical-staff qualifications, and
// list positions of three-digit trade codes.

#include <QString>

namespace mdlcnvCode {

inline constexpr int kSikakuCount = 118;

// The code of list position 1 to 118 ("111", "42", "001"); the empty text for position 46,
// which is no qualification, and for any other position.
QString GetSikakuCode(int position);

// The qualification's name at that position (the program's text 2300 + position); empty
// where GetSikakuCode is.
QString GetSikakuName(int position);

// 20, 30, ... 280 give 1 to 27; 11 gives 28, 51 gives 29, 111 gives 30; anything else 0.
int GetGyoshuIndex(int code);

} // namespace mdlcnvCode
