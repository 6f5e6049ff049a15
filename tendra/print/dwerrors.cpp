/*
 * Turns the wrappers' error codes into texts and exceptions. Codes from 30000 are offset into the
 * object-error range and carry their own text, while smaller ones are passed to vb::makeError
 * unchanged.
 */
#include "dwerrors.h"

#include <vberror.h>

namespace print {

std::optional<QString> DwErrorText(qint32 code)
{
    if (code < DwApiResult)
        return std::nullopt;
    switch (code) {
    case DwApiResult: return QStringLiteral("API Result error");
    case DwUninitialized: return QStringLiteral("Object is uninitialized");
    case DwNoDeviceContext: return QStringLiteral("Device Context is unavailable");
    case DwIsMetafile:
        return QStringLiteral("This Device Context is a Metafile Device Context, so this procedure does not apply to it");
    case DwNotMetafile:
        return QStringLiteral("This Device Context is not a Metafile Device Context, so this procedure does not apply to it");
    case DwNot16Bit: return QStringLiteral("This function does not exist in 16-bit Windows.");
    case DwInvalidParameter: return QStringLiteral("Invalid function parameter");
    case DwCountMismatch: return QStringLiteral("Counts of different collections do not match");
    default: return QString();
    }
}

void RaiseDwError(qint32 code, const QString &source)
{
    // DwErrorText has a value from this same limit upwards, possibly an empty one, so it can be
    // dereferenced. Code 30001 is thrown as -2147221504 + 30001 = -2147191503.
    if (code >= DwApiResult)
        throw vb::Error(kObjectErrorBase + code, *DwErrorText(code), source);
    throw vb::makeError(code, source);
}

} // namespace print
