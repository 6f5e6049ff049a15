#pragma once

// The dispatch interface of "tzrexp.start", the export program of the sister product that the
// converter library hands a checked review data file to. It is not part of this system; any
// library that offers these two calls under that ProgID will do.

#include "comobject.h"

#include <QString>

namespace com {

class TzrExportStart : public Object
{
public:
    static constexpr const char *interfaceId = "tzrexp._start";

    virtual qint16 AppType() const = 0;
    virtual void setAppType(qint16 appType) = 0;
    // The path is passed by reference, as the program declares it; the caller relies on
    // nothing the call leaves in it.
    virtual void TZRExport(QString &path) = 0;
};

} // namespace com
