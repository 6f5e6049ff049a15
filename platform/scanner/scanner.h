#pragma once

// Scanners through SANE: the devices SANE knows, the one chosen for the next scan, and one
// picture acquired from it. Every failure comes back as a message that says what failed.

#include <result.h>

#include <QImage>
#include <QStringList>

namespace scanner {

struct Device final
{
    QString name;         // SANE device name, e.g. "test:0"
    QString description;  // vendor and model for the user
};

// The scanners SANE finds now; a failing SANE start gives the message.
Result<QList<Device>> devices();

// The device the next acquire uses; empty means the first one found.
void setSelectedDevice(const QString &name);
QString selectedDevice();

// Scans one page from the selected device.
Result<QImage> acquire();

} // namespace scanner
