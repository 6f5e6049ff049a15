/*
 * Turns a platform id, major and minor number into one version code through a chain of early
 * returns, in which the platform is settled before the major number counts.
 */
#include "mdlWinVer.h"

qint32 WindowsVersionCodeOf(qint32 platformId, qint32 major, qint32 minor)
{
    if (platformId == 0)
        return 0;
    // Each case returns, so the major number is not read for this platform: 1, 4, 10 gives 2.
    if (platformId == 1) {
        switch (minor) {
        case 0: return 1;
        case 10: return 2;
        case 90: return 3;
        default: return 0;
        }
    }
    if (major == 3)
        return 4;
    if (major == 4)
        return 5;
    if (major == 5) {
        switch (minor) {
        case 0: return 6;
        case 1: return 7;
        case 2: return 8;
        default: return 9999;
        }
    }
    if (major == 6)
        return 9;
    // Major 10, as GetWindowsVersionCode passes it, matches no test above and ends here.
    return 9999;
}

qint32 GetWindowsVersionCode()
{
    // Not Windows: an NT-family system newer than any listed version.
    return WindowsVersionCodeOf(2, 10, 0);
}
