/*
 * Forwards the converter's registry calls with their arguments unchanged to the settings library,
 * which does the work, so these functions keep no state and add only the default arguments their
 * declarations give.
 */
#include "mdlRegControl.h"

namespace fintrans {

QString ReadRegString(const QString &application, const QString &section, const QString &valueName,
                      const QString &defaultText, qint32 rootKey, const QString &keyPrefix)
{
    return settings::readRegString(application, section, valueName, defaultText, rootKey, keyPrefix);
}

void WriteRegString(const QString &application, const QString &section, const QString &valueName,
                    const QString &text, qint32 rootKey, const QString &keyPrefix)
{
    settings::writeRegString(application, section, valueName, text, rootKey, keyPrefix);
}

QString RegQueryString(qint32 rootKey, const QString &keyPath, const QString &valueName)
{
    return settings::regQueryString(rootKey, keyPath, valueName);
}

// The settings library's verdict is handed back, so a caller that must know whether the value was
// stored uses this one; WriteRegString returns nothing.
bool RegSetString(qint32 rootKey, const QString &keyPath, const QString &valueName, const QString &text)
{
    return settings::regSetString(rootKey, keyPath, valueName, text);
}

qint32 GetPlatformId()
{
    return settings::platformId();
}

} // namespace fintrans
