#pragma once

#include <QtGlobal>

// The Windows version code from the system's version record (platform id, major, minor):
// 0 Win32s, 1 95, 2 98, 3 Me, 4 NT 3, 5 NT 4, 6 2000, 7 XP, 8 Server 2003, 9 Vista family,
// 9999 anything else of the NT family. Older systems (code 3 or lower) draw figures more simply.
qint32 WindowsVersionCodeOf(qint32 platformId, qint32 major, qint32 minor);

// The code of the running system; a current system of the NT family's heirs gives 9999.
qint32 GetWindowsVersionCode();
