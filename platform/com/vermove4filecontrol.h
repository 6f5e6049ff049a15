#pragma once

// The dispatch interface of "vermove4.FileControl": converting a review data file of an old
// version to version 7.1, or down to an older version. Only file paths cross it. Its members and
// their order are fixed under its interface ID: a host and a library of different builds meet
// through them, and a member added or removed would make one of them call past the other's table.

#include "comobject.h"

#include <QString>
#include <QStringList>

namespace com {

class Vermove4FileControl : public Object
{
public:
    static constexpr const char *interfaceId = "vermove4._FileControl";

    // True only when the source was read and the target written as version 7.1.
    virtual bool DataConvert(const QString &KorvanFile, const QString &sNewFile) = 0;
    // True only when the source was read and the target written in version code nVersion
    // (1 version 1, 2 version 2.0, 3 version 5.0, 4 version 6.0, 5 and 6 version 7.1).
    virtual bool DataConvertDown(const QString &KorvanFile, const QString &sNewFile, qint32 nVersion) = 0;

    // While quiet, no message box is shown; the texts are kept in messages() instead.
    virtual void setQuiet(bool quiet) = 0;
    virtual bool quiet() const = 0;
    // The messages of the last call, whether shown or held back.
    virtual QStringList messages() const = 0;
};

} // namespace com
