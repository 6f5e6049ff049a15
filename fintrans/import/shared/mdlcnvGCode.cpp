/*
 * Translates between trade rows and trade codes, where a sub-trade takes its parent's code plus 1:
 * row 4 is 50, its sub-trade row 29 is 51.
 */
#include "mdlcnvGCode.h"

namespace fintrans {

qint32 GetGyosyuCode(int row)
{
    if (row >= 0 && row <= 27)
        return 10 * (row + 1);
    switch (row) {
    case 28: return 11;
    case 29: return 51;
    case 30: return 111;
    default: return 0;
    }
}

int GetGyosyuRow(qint32 code)
{
    switch (code) {
    case 11: return 28;
    case 51: return 29;
    case 111: return 30;
    default: break;
    }
    if (code >= 20 && code <= 280 && code % 10 == 0)
        return code / 10 - 1;
    return 0;
}

} // namespace fintrans
