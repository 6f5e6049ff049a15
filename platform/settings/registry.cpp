/*
 * Turns registry-style string reads and writes into calls on the INI-backed Store. Both directions
 * first split the key path into maker, application and section, and a path that doesn't split
 * touches no file. The two helpers with a key prefix only build the path and pass it on, so the
 * root, path and length checks stay in one place.
 */
#include "registry.h"

#include "settingsstore.h"

#include <sjis.h>

#include <QStringList>

#include <optional>

namespace settings {

namespace {

// The registry's own read buffer: a value needs its bytes and the terminating NUL in it.
constexpr int kReadBufferBytes = 1024;

struct KeyPlace final
{
    QString maker;
    QString application;
    QString section;
};

std::optional<KeyPlace> placeOf(qint32 rootKey, const QString &keyPath)
{
    if (rootKey != HKEY_CURRENT_USER)
        return std::nullopt;
    // Empty parts come from a doubled or trailing backslash, which the registry passes over.
    const QStringList parts = keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    // Maker and application are both required, since together they name the file; the section may
    // be absent and is then empty.
    if (parts.size() < 3 || parts.first().compare(QLatin1String("SOFTWARE"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    // Deeper keys become one section: "Software\A\B\C\D" gives maker A, application B and section
    // "C/D".
    return KeyPlace{parts.at(1), parts.at(2), parts.mid(3).join(QLatin1Char('/'))};
}

QString cutAtNul(const QString &text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

} // namespace

QString regQueryString(qint32 rootKey, const QString &keyPath, const QString &valueName)
{
    const std::optional<KeyPlace> place = placeOf(rootKey, keyPath);
    if (!place)
        return QString();
    const QString text = cutAtNul(Store(place->maker, place->application).read(place->section, valueName));
    // Counted in encoded bytes, not QString characters: 1023 bytes plus the NUL still fit, 1024 do
    // not.
    if (sjis::byteLength(text) + 1 > kReadBufferBytes)
        return QString();
    return text;
}

bool regSetString(qint32 rootKey, const QString &keyPath, const QString &valueName, const QString &text)
{
    const std::optional<KeyPlace> place = placeOf(rootKey, keyPath);
    if (!place)
        return false;
    return Store(place->maker, place->application).write(place->section, valueName, cutAtNul(text));
}

QString readRegString(const QString &application, const QString &section, const QString &valueName,
                      const QString &defaultText, qint32 rootKey, const QString &keyPrefix)
{
    // Nothing is inserted between prefix and application, so the prefix must end in its own
    // backslash.
    const QString text = regQueryString(rootKey, keyPrefix + application + QLatin1Char('\\') + section, valueName);
    return text.isEmpty() ? defaultText : text;
}

bool writeRegString(const QString &application, const QString &section, const QString &valueName,
                    const QString &text, qint32 rootKey, const QString &keyPrefix)
{
    return regSetString(rootKey, keyPrefix + application + QLatin1Char('\\') + section, valueName, text);
}

qint32 platformId()
{
    return 2;
}

} // namespace settings
