// A version converter of the earlier build that had DataConvertOpenFile (previousvermove4filecontrol.h):
// its table holds that member after the others, and its conversions are this build's. A converter
// library of this build never calls that member, which here converts nothing and says so.

#include "previousvermove4filecontrol.h"

#include <filecontrol.h>
#include <serverexports.h>

namespace {

const char kProgId[] = "vermove4.FileControl";

class FileControl final : public previous::Vermove4FileControl
{
public:
    QString progId() const override { return QString::fromLatin1(kProgId); }
    bool DataConvert(const QString &KorvanFile, const QString &sNewFile) override
    {
        m_calledOpenFile = false;
        return m_current.DataConvert(KorvanFile, sNewFile);
    }
    bool DataConvertDown(const QString &KorvanFile, const QString &sNewFile, qint32 nVersion) override
    {
        m_calledOpenFile = false;
        return m_current.DataConvertDown(KorvanFile, sNewFile, nVersion);
    }
    void setQuiet(bool quiet) override { m_current.setQuiet(quiet); }
    bool quiet() const override { return m_current.quiet(); }
    QStringList messages() const override
    {
        return m_calledOpenFile ? QStringList{QStringLiteral("DataConvertOpenFile was called")} : m_current.messages();
    }
    bool DataConvertOpenFile(int, const QString &, const QString &) override
    {
        m_calledOpenFile = true;
        return false;
    }

private:
    vermove4::FileControl m_current;
    bool m_calledOpenFile = false;
};

} // namespace

extern "C" __attribute__((visibility("default"))) int DllGetClassObject(const char *progId, const char *interfaceId,
                                                                       void **object) noexcept
{
    return com::serveClassObject<previous::Vermove4FileControl>(kProgId, progId, interfaceId, object,
                                                                 [] { return new FileControl; });
}
