#pragma once

// Checks that warn the user themselves: the byte length of an entered text and the presence
// of a printer. The silent numeric checks (angles, ranges) are in common/util/checks.h.

#include <QString>

// True when the text takes at most `limit` bytes in Shift-JIS (a full-width character counts
// 2); else a warning names the limit and the answer is false.
bool CheckByteLength(const QString &text, qint32 limit);

// True when at least one printer is installed; else a warning asks to add one.
bool CheckPrinterExists();
