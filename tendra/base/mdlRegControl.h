#pragma once

// The program's registry routines. Values live under HKEY_CURRENT_USER at key prefix + title +
// "\" + section; on this platform that is the settings store's INI file of maker and title.
// Nothing here reports a failure: a read falls back to the caller's default, a write that
// fails is lost.

#include <registry.h>

#include <QString>

inline const QString gstrRegKeyPrefix = QStringLiteral("SOFTWARE\\Quen Corporation\\");

// The stored text, or `defaultText` when the value is missing, empty or unreadable.
QString ReadRegString(const QString &title, const QString &section, const QString &valueName,
                      const QString &defaultText = QString(), qint32 rootKey = settings::HKEY_CURRENT_USER,
                      const QString &keyPrefix = gstrRegKeyPrefix);

// Stores the text, creating the key when missing; every error is ignored.
void WriteRegString(const QString &title, const QString &section, const QString &valueName, const QString &text,
                    qint32 rootKey = settings::HKEY_CURRENT_USER, const QString &keyPrefix = gstrRegKeyPrefix);

// The raw read: the empty text when the key or value cannot be read or the value is longer
// than 1023 bytes in CP932.
QString RegQueryString(qint32 rootKey, const QString &keyPath, const QString &valueName);

// The raw write: True when the value was stored.
bool RegSetString(qint32 rootKey, const QString &keyPath, const QString &valueName, const QString &text);

qint32 GetPlatformId();
