#pragma once

#include <QtGlobal>

namespace fintrans {

// The trade code of a trade row: 10 x (row + 1) for rows 0-27, 11, 51 and 111 for the
// sub-trade rows 28, 29 and 30; 0 for any other row.
qint32 GetGyosyuCode(int row);
// The trade row of a trade code: 11 -> 28, 51 -> 29, 111 -> 30, 20 to 280 in steps of 10 ->
// code / 10 - 1; every other code (10 included) -> 0.
int GetGyosyuRow(qint32 code);

} // namespace fintrans
