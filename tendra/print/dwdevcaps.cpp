#include "dwdevcaps.h"

#include <QPageLayout>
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
    case IndexHorzRes: return d.width();
    case IndexVertRes: return d.height();
    case IndexPhysicalWidth:
    case IndexPhysicalHeight:
    case IndexPhysicalOffsetX:
    case IndexPhysicalOffsetY: {
        // A paged device knows its paper; what it paints on is the paper less the margins
        // unless it paints on the whole paper.
        const auto *paged = dynamic_cast<const QPagedPaintDevice *>(m_device);
        if (!paged)
            return index == IndexPhysicalWidth ? d.width() : index == IndexPhysicalHeight ? d.height() : 0;
        const QPageLayout layout = paged->pageLayout();
        const int dpi = d.logicalDpiX();
        const QRect full = layout.fullRectPixels(dpi);
        const QRect paint = layout.mode() == QPageLayout::FullPageMode ? full : layout.paintRectPixels(dpi);
        switch (index) {
        case IndexPhysicalWidth: return full.width();
        case IndexPhysicalHeight: return full.height();
        case IndexPhysicalOffsetX: return paint.left() - full.left();
        default: return paint.top() - full.top();
        }
    }
    case IndexBitsPixel: return d.depth();
    case IndexPlanes: return 1;
    case IndexNumColors: return d.depth() > 8 ? -1 : d.colorCount();
    // Qt draws every figure, line and polygon kind on every device and clips to any region;
    // the capability masks say so. Brushes, pens and fonts are not counted.
    case IndexNumBrushes:
    case IndexNumPens: return -1;
    case IndexCurveCaps: return 0x01FF;
    case IndexLineCaps: return 0x00FE;
    case IndexPolygonalCaps: return 0x00FF;
    case IndexTextCaps: return 0x7FFF;
    case IndexClipCaps: return 1;
    case IndexRasterCaps: return deviceTechnology(m_device) == DT_METAFILE ? 0 : 0x7E99;
    case IndexColorRes: return d.depth() >= 24 ? 24 : d.depth();
    case IndexAspectX:
    case IndexAspectY: return 36;
    case IndexAspectXY: return 51;
    case IndexLogPixelsX: return d.logicalDpiX();
    case IndexLogPixelsY: return d.logicalDpiY();
    default: return 0;
    }
}

} // namespace print
