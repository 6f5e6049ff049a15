#pragma once

// The converter library's registry routines. The few settings it reads and writes belong to
// the maker's products and live under HKEY_CURRENT_USER at key prefix + application + "\" +
// section ("Pellix", "ロメリア", "Oribel"); on this platform that is the settings store's INI
// file of maker "Quen TZR" and the application. No failure reaches the caller: reads fall
// back to the default, writes drop their result.

#include <registry.h>

#include <QString>

namespace fintrans {

inline const QString gstrRegKeyPrefix = QStringLiteral("SOFTWARE\\Quen TZR\\");

// The stored text, or `defaultText` when the value is missing, unreadable or empty.
QString ReadRegString(const QString &application, const QString &section, const QString &valueName,
                      const QString &defaultText = QString(), qint32 rootKey = settings::HKEY_CURRENT_USER,
                      const QString &keyPrefix = gstrRegKeyPrefix);

// Stores the text, creating the whole key path when missing; every error is ignored.
void WriteRegString(const QString &application, const QString &section, const QString &valueName,
                    const QString &text, qint32 rootKey = settings::HKEY_CURRENT_USER,
                    const QString &keyPrefix = gstrRegKeyPrefix);

// The raw read: the empty text when the key or value cannot be read or holds 1024 bytes or
// more in CP932.
QString RegQueryString(qint32 rootKey, const QString &keyPath, const QString &valueName);

// The raw write: true when the value was stored.
bool RegSetString(qint32 rootKey, const QString &keyPath, const QString &valueName, const QString &text);

// 2, the NT family.
qint32 GetPlatformId();

} // namespace fintrans
