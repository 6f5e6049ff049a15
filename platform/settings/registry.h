#pragma once

// The registry calls that the programs' own registry modules sit on, answered by the settings
// store: a key path "SOFTWARE\<maker>\<application>\<section>" under HKEY_CURRENT_USER is the
// INI file of maker and application, the section its group. Nothing here reports a failure;
// reads give the empty text, writes return false.

#include <QString>

namespace settings {

// Root keys as the callers pass them.
enum : qint32 {
    HKEY_CLASSES_ROOT = qint32(0x80000000),
    HKEY_CURRENT_USER = qint32(0x80000001),
    HKEY_LOCAL_MACHINE = qint32(0x80000002),
};

// The stored text cut at its first NUL, or the empty text when the key or value cannot be
// read. A value that would not fit the registry read buffer of 1024 bytes (its CP932 bytes
// and the terminating NUL) reads as empty, as it always did. Only HKEY_CURRENT_USER holds
// values; every other root reads empty.
QString regQueryString(qint32 rootKey, const QString &keyPath, const QString &valueName);

// Stores the text (cut at its first NUL) and creates the key when missing; false when the key
// path is not "SOFTWARE\<maker>\<application>[\<section>]" under HKEY_CURRENT_USER or the file
// could not be written.
bool regSetString(qint32 rootKey, const QString &keyPath, const QString &valueName, const QString &text);

// What both programs' registry modules do: the key path is key prefix + application + "\" +
// section; a missing, unreadable or empty value gives the caller's default, and a write
// ignores every failure but says whether it worked.
QString readRegString(const QString &application, const QString &section, const QString &valueName,
                      const QString &defaultText, qint32 rootKey, const QString &keyPrefix);
bool writeRegString(const QString &application, const QString &section, const QString &valueName,
                    const QString &text, qint32 rootKey, const QString &keyPrefix);

// The platform number a Windows version query gives; the NT family (2) on this platform.
qint32 platformId();

} // namespace settings
