#pragma once

// "vermove4.FileControl" as one earlier build of the libraries declared it, under the same interface
// ID: the members of today's interface, and after them one that took the caller's open file by its
// descriptor. A converter library of that build calls that member; a version converter of that
// build has it in its table. The tests meet the libraries of this build with both.

#include <comobject.h>

#include <QString>
#include <QStringList>

namespace previous {

class Vermove4FileControl : public com::Object
{
public:
    static constexpr const char *interfaceId = "vermove4._FileControl";

    virtual bool DataConvert(const QString &KorvanFile, const QString &sNewFile) = 0;
    virtual bool DataConvertDown(const QString &KorvanFile, const QString &sNewFile, qint32 nVersion) = 0;
    virtual void setQuiet(bool quiet) = 0;
    virtual bool quiet() const = 0;
    virtual QStringList messages() const = 0;
    virtual bool DataConvertOpenFile(int descriptor, const QString &KorvanFile, const QString &sNewFile) = 0;
};

} // namespace previous
