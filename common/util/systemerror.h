#pragma once

// The system's reason for a failed file operation, said under the program's own message so
// that the user learns why (the folder is read-only, the disk is full) and not only that.

#include <QString>

namespace util {

// The text of a system error number. The common ones use Qt's own wording, which the program's
// Japanese translations turn into Japanese; the rest come from the C library.
QString SystemErrorText(int errnum);

// `text`, and below it after an empty line the reason; `text` alone when there is no reason.
QString MessageWithReason(const QString &text, const QString &reason);

} // namespace util
