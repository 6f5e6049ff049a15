/*
 * Finds the shared library behind a ProgID, loads it and asks its exported C functions for an
 * object or for its registration. libraryPlacesFor turns the ProgID into candidate paths,
 * createRaw takes the first that exists, and the loaded handle travels back with the object. The
 * handle is reference counted, so the library stays mapped as long as someone holds a copy.
 * Failures come back as a null or a status, with the reason in the optional error text.
 */
#include "objectfactory.h"

#include <settingsstore.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

#include <algorithm>

namespace com {

// Defined here rather than in the header so that the vtable and type information of Object have
// one home, this library.
Object::~Object() = default;

namespace {

settings::Store classRegistry()
{
    return settings::Store(QStringLiteral("Tendra"), QStringLiteral("Classes"));
}

const QString kSection = QStringLiteral("ProgID");

QString programFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Without an application object Qt cannot name the folder, so the link to the running
    // executable is resolved and its last path part cut off.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

QString dlError()
{
    // dlerror forgets its message once it is read, so a second call in a row would give an empty
    // text.
    const char *text = dlerror();
    return text ? QString::fromLocal8Bit(text) : QString();
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

std::shared_ptr<void> openLibrary(const QString &path, QString *error)
{
    dlerror();
    // RTLD_NOW makes unresolved symbols fail here instead of in the middle of a later call.
    // RTLD_LOCAL keeps the equally named entry points of several servers apart.
    void *handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        setError(error, QStringLiteral("cannot load %1: %2").arg(path, dlError()));
        return {};
    }
    return std::shared_ptr<void>(handle, [](void *h) { dlclose(h); });
}

void *symbol(const std::shared_ptr<void> &library, const char *name)
{
    dlerror();
    // The address is good only while the library stays loaded, so callers keep their handle until
    // they are done with it.
    return dlsym(library.get(), name);
}

int runServerEntry(const QString &libraryPath, const char *name, QString *error)
{
    const std::shared_ptr<void> library = openLibrary(libraryPath, error);
    if (!library)
        return kFailed;
    // The register and unregister entries share one signature, so this cast serves both.
    auto entry = reinterpret_cast<DllRegisterServerFunction>(symbol(library, name));
    if (!entry) {
        setError(error, QStringLiteral("%1 has no %2").arg(libraryPath, QString::fromLatin1(name)));
        return kFailed;
    }
    return entry();
}

} // namespace

QStringList libraryPlacesFor(const QString &progId)
{
    const QString registered = classRegistry().read(kSection, progId);
    // A registered path is returned without checking that the file exists, and it shuts out the
    // fallback folders: a stale entry has to be removed or rewritten before they count again.
    if (!registered.isEmpty())
        return {registered};
    const QString file = QStringLiteral("/lib") + progId.section(QLatin1Char('.'), 0, 0).toLower() + QStringLiteral(".so");
    QStringList places{programFolder() + file};
    // A converter library that a host loaded from another folder makes its companion
    // libraries, which are installed beside it and beside this layer, not beside the host.
    const QString asking = libraryPathOf(reinterpret_cast<const void *>(&libraryPathFor));
    if (!asking.isEmpty()) {
        const QString beside = QFileInfo(asking).absolutePath() + file;
        if (!places.contains(beside))
            places.append(beside);
    }
    return places;
}

QString libraryPathFor(const QString &progId)
{
    const QStringList places = libraryPlacesFor(progId);
    for (const QString &place : places) {
        if (QFileInfo::exists(place))
            return place;
    }
    // With no file found the first place is still returned, so the result is a path to try, not
    // proof of a library. The list holds at least one entry.
    return places.first();
}

bool registerClass(const QString &progId, const QString &libraryPath)
{
    return classRegistry().write(kSection, progId, libraryPath);
}

bool unregisterClass(const QString &progId)
{
    return classRegistry().remove(kSection, progId);
}

int registerServer(const QString &libraryPath, QString *error)
{
    return runServerEntry(libraryPath, "DllRegisterServer", error);
}

int unregisterServer(const QString &libraryPath, QString *error)
{
    return runServerEntry(libraryPath, "DllUnregisterServer", error);
}

QString libraryPathOf(const void *address)
{
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname)
        return QString();
    return QFileInfo(QFile::decodeName(info.dli_fname)).absoluteFilePath();
}

namespace detail {

void *createRaw(const QString &progId, const char *interfaceId, std::shared_ptr<void> &library, QString *error)
{
    if (progId.isEmpty()) {
        setError(error, QStringLiteral("no ProgID"));
        return nullptr;
    }
    // A library in none of its places is said with every place, so that whoever installed it
    // sees where it was expected, not only the first of them.
    const QStringList places = libraryPlacesFor(progId);
    const auto held = std::find_if(places.cbegin(), places.cend(), [](const QString &place) { return QFileInfo::exists(place); });
    if (held == places.cend()) {
        setError(error, QStringLiteral("cannot load %1: it is in none of the places looked in:\n%2")
                            .arg(QFileInfo(places.first()).fileName(), places.join(u'\n')));
        return nullptr;
    }
    const QString path = *held;
    std::shared_ptr<void> loaded = openLibrary(path, error);
    if (!loaded)
        return nullptr;
    auto factory = reinterpret_cast<DllGetClassObjectFunction>(symbol(loaded, "DllGetClassObject"));
    if (!factory) {
        setError(error, QStringLiteral("%1 has no DllGetClassObject").arg(path));
        return nullptr;
    }
    void *object = nullptr;
    const int status = factory(progId.toUtf8().constData(), interfaceId, &object);
    // A server may report success and still leave the pointer null, so both are checked.
    if (status != kOk || !object) {
        setError(error, QStringLiteral("%1 cannot make %2 (%3)").arg(path, progId).arg(status));
        return nullptr;
    }
    // Handed over only now: on the earlier returns the local handle goes out of scope and the
    // library is released. The object's code lies in that library, so the caller must drop the
    // object first.
    library = std::move(loaded);
    return object;
}

} // namespace detail

} // namespace com
