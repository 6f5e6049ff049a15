#pragma once

// Error numbers of the drawing wrapper classes. Codes from 30000 are raised as object errors
// (the object-error base plus the code) with a fixed English text and the class name as
// source; smaller codes (5, 380) go out as the plain number with the standard text.

#include <QString>

#include <optional>

namespace print {

inline constexpr qint32 kObjectErrorBase = -2147221504;

enum DwErrorCode : qint32 {
    DwApiResult = 30000,
    DwUninitialized = 30001,
    DwNoDeviceContext = 30002,
    DwIsMetafile = 30003,
    DwNotMetafile = 30004,
    DwNot16Bit = 30005,
    DwInvalidParameter = 30006,
    DwCountMismatch = 30007,
};

// The text of a code from 30000 (empty for a code without one); no value below 30000.
std::optional<QString> DwErrorText(qint32 code);

// Throws vb::Error: the object-error number with DwErrorText for codes from 30000, else the
// plain number with the standard description.
[[noreturn]] void RaiseDwError(qint32 code, const QString &source);

} // namespace print
