// A stand-in for the outside export program "tzrexp.start": it keeps what it is handed in the
// folder named by TZREXP_TEST_RECORD (a copy of the file, and the path, AppType and the
// file's permissions as text), so that a test can look at it after the call. With TZREXP_TEST_STOP
// set it stops its process in the call first.

#include <serverexports.h>
#include <tzrexport.h>

#include <QFile>
#include <QFileInfo>

#include <csignal>

namespace {

const char kProgId[] = "tzrexp.start";

class ExportStart final : public com::TzrExportStart
{
public:
    QString progId() const override { return QString::fromLatin1(kProgId); }
    qint16 AppType() const override { return m_appType; }
    void setAppType(qint16 appType) override { m_appType = appType; }
    void TZRExport(QString &path) override
    {
        // Held here, the copy on the disk, for a test to end the process as kill -9 does.
        if (qEnvironmentVariableIsSet("TZREXP_TEST_STOP"))
            ::raise(SIGSTOP);
        const QString record = qEnvironmentVariable("TZREXP_TEST_RECORD");
        if (record.isEmpty())
            return;
        QFile::remove(record + QStringLiteral("/copy.tdt"));
        QFile::copy(path, record + QStringLiteral("/copy.tdt"));
        QFile call(record + QStringLiteral("/call.txt"));
        if (call.open(QIODevice::WriteOnly)) {
            const QString text = QStringLiteral("%1\n%2\n%3")
                                     .arg(path)
                                     .arg(m_appType)
                                     .arg(int(QFileInfo(path).permissions()), 0, 16);
            call.write(text.toUtf8());
        }
    }

private:
    qint16 m_appType = -1;
};

} // namespace

extern "C" __attribute__((visibility("default"))) int DllGetClassObject(const char *progId, const char *interfaceId,
                                                                       void **object) noexcept
{
    return com::serveClassObject<com::TzrExportStart>(kProgId, progId, interfaceId, object,
                                                      [] { return new ExportStart; });
}

extern "C" __attribute__((visibility("default"))) int DllRegisterServer() noexcept
{
    return com::serveRegister(kProgId, reinterpret_cast<const void *>(&DllRegisterServer));
}

extern "C" __attribute__((visibility("default"))) int DllUnregisterServer() noexcept
{
    return com::serveUnregister(kProgId);
}

extern "C" __attribute__((visibility("default"))) int DllCanUnloadNow() noexcept
{
    return com::kOk;
}
