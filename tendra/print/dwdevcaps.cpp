#include "dwdevcaps.h"

#include <QPagedPaintDevice>

namespace print {

qint32 deviceTechnology(const QPaintDevice *device)
{
    if (!device)
        return 0;
    // QPdfWriter reports no device type of its own; being paged is what makes it a printer.
    if (dynamic_cast<const QPagedPaintDevice *>(device))
        return DT_RASPRINTER;
    switch (device->devType()) {
    case QInternal::Printer:
        return DT_RASPRINTER;
    case QInternal::Picture:
        return DT_METAFILE;
    default:
        return DT_RASDISPLAY;
    }
}

qint32 dwDevCaps::GetCapability(qint32 index) const
{
    if (!m_device)
        return 0;
    const QPaintDevice &d = *m_device;
    switch (index) {
    case IndexTechnology: return deviceTechnology(m_device);
    case IndexHorzSize: return d.widthMM();
    case IndexVertSize: return d.heightMM();
    case IndexHorzRes:
    case IndexPhysicalWidth: return d.width();
    case IndexVertRes:
    case IndexPhysicalHeight: return d.height();
    case IndexBitsPixel: return d.depth();
    case IndexPlanes: return 1;
    case IndexNumColors: return d.depth() > 8 ? -1 : d.colorCount();
    case IndexAspectX:
    case IndexAspectY: return 36;
    case IndexAspectXY: return 51;
    case IndexLogPixelsX: return d.logicalDpiX();
    case IndexLogPixelsY: return d.logicalDpiY();
    default: return 0;
    }
}

} // namespace print
