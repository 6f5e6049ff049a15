#include "userdata.h"

#include <QStandardPaths>

namespace util {

QString UserDataFolder()
{
    // Not the application's own data location: that is named after whatever process is
    // running, and a host of a converter library has a name of its own. The program (named
    // Tendra, without an organisation) gets the same folder either way.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return base + QLatin1Char('/') + QLatin1String(kUserDataFolderName);
}

} // namespace util
