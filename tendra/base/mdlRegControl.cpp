/*
 * Forwards each call unchanged to the settings store. ReadRegString and WriteRegString address a
 * value by title, section and key prefix, while RegQueryString and RegSetString take the whole key
 * path. WriteRegString returns nothing; a caller that must know whether the value was stored needs
 * RegSetString.
 */
#include "mdlRegControl.h"

QString ReadRegString(const QString &title, const QString &section, const QString &valueName,
                      const QString &defaultText, qint32 rootKey, const QString &keyPrefix)
{
    return settings::readRegString(title, section, valueName, defaultText, rootKey, keyPrefix);
}

void WriteRegString(const QString &title, const QString &section, const QString &valueName, const QString &text,
                    qint32 rootKey, const QString &keyPrefix)
{
    settings::writeRegString(title, section, valueName, text, rootKey, keyPrefix);
}

QString RegQueryString(qint32 rootKey, const QString &keyPath, const QString &valueName)
{
    return settings::regQueryString(rootKey, keyPath, valueName);
}

bool RegSetString(qint32 rootKey, const QString &keyPath, const QString &valueName, const QString &text)
{
    return settings::regSetString(rootKey, keyPath, valueName, text);
}

qint32 GetPlatformId()
{
    return settings::platformId();
}
