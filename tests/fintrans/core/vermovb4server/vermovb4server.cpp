// A stand-in for the licence product's outside converter under its ProgID, for the tests of
// the path through it: versions 1.x, 2.0 and 6.0 whose records are already those of 7.0 are
// "converted" by rewriting the header; a 5.0 file leaves half an output behind and fails.

#include <serverexports.h>
#include <vermovb4filecontrol.h>

#include <QFile>
#include <QtEndian>

namespace {

const char kProgId[] = "vermovb4.FileControl";

class Converter final : public com::Vermovb4FileControl
{
public:
    QString progId() const override { return QString::fromLatin1(kProgId); }

    bool DataConvert(const QString &source, const QString &target) override
    {
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly))
            return false;
        QByteArray bytes = in.readAll();
        if (bytes.size() < 2)
            return false;
        const qsizetype majorAt = 2 + qFromLittleEndian<quint16>(bytes.constData());
        if (bytes.size() < majorAt + 4)
            return false;
        const qint16 major = qFromLittleEndian<qint16>(bytes.constData() + majorAt);
        QFile out(target);
        if (!out.open(QIODevice::WriteOnly))
            return false;
        if (major == 5) {
            out.write(bytes.left(bytes.size() / 2));
            return false;
        }
        qToLittleEndian<qint16>(7, bytes.data() + majorAt);
        qToLittleEndian<qint16>(0, bytes.data() + majorAt + 2);
        return out.write(bytes) == bytes.size();
    }
};

} // namespace

extern "C" __attribute__((visibility("default"))) int DllGetClassObject(const char *progId, const char *interfaceId,
                                                                       void **object) noexcept
{
    return com::serveClassObject<com::Vermovb4FileControl>(kProgId, progId, interfaceId, object,
                                                           [] { return new Converter; });
}

extern "C" __attribute__((visibility("default"))) int DllRegisterServer() noexcept
{
    return com::serveRegister(kProgId, reinterpret_cast<const void *>(&kProgId));
}

extern "C" __attribute__((visibility("default"))) int DllUnregisterServer() noexcept
{
    return com::serveUnregister(kProgId);
}

extern "C" __attribute__((visibility("default"))) int DllCanUnloadNow() noexcept
{
    return com::kOk;
}
