#pragma once

// The program's one error reporter. A routine that catches a run-time error it cannot handle
// passes it here: the user sees a Japanese message for its number, and the normal mouse pointer
// comes back. The caller then goes on as its own code says.

#include <QString>

namespace vb {
struct Error;
}

// No error pending: the mouse pointer alone is set back to normal.
void ReportError();

void ReportError(const vb::Error &error);
void ReportError(qint32 number, const QString &description, const QString &source);

// The message shown for an error (0 and a cancelled file dialog, 32755, show none).
QString ErrorMessageText(qint32 number, const QString &description);
