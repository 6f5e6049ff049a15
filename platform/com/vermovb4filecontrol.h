#pragma once

// The dispatch interface of "vermovb4.FileControl", the outside converter of the licence
// product's data files: it brings a licence data file of version 1.x, 2.0, 5.0 or 6.0 to
// version 7.0. Nothing else of it is used.

#include "comobject.h"

#include <QString>

namespace com {

class Vermovb4FileControl : public Object
{
public:
    static constexpr const char *interfaceId = "vermovb4._FileControl";

    // True only when the source was read and the target written as a 7.0 licence data file.
    virtual bool DataConvert(const QString &source, const QString &target) = 0;
};

} // namespace com
