#pragma once

// The capabilities of the device behind a painter, under the Windows capability indices the
// renderer asks for. Reads the device afresh on every call; no device gives 0 everywhere.

#include <QtGlobal>

class QPaintDevice;

namespace print {

// Windows technology codes the renderer tells targets apart by.
enum Technology : qint32 { DT_PLOTTER = 0, DT_RASDISPLAY = 1, DT_RASPRINTER = 2, DT_RASCAMERA = 3,
                           DT_CHARSTREAM = 4, DT_METAFILE = 5, DT_DISPFILE = 6 };

// Printers and PDF writers are printers; images, pixmaps and widgets are screens; a recorded
// picture is a metafile.
qint32 deviceTechnology(const QPaintDevice *device);

class dwDevCaps final
{
public:
    // Windows GetDeviceCaps indices.
    enum Index : qint32 { IndexDriverVersion = 0, IndexTechnology = 2, IndexHorzSize = 4, IndexVertSize = 6,
                          IndexHorzRes = 8, IndexVertRes = 10, IndexBitsPixel = 12, IndexPlanes = 14,
                          IndexNumColors = 24, IndexAspectX = 40, IndexAspectY = 42, IndexAspectXY = 44,
                          IndexLogPixelsX = 88, IndexLogPixelsY = 90, IndexPhysicalWidth = 110,
                          IndexPhysicalHeight = 111, IndexPhysicalOffsetX = 112, IndexPhysicalOffsetY = 113 };

    void InitDevCaps(const QPaintDevice *device) { m_device = device; }
    qint32 GetCapability(qint32 index) const;

    qint32 TECHNOLOGY() const { return GetCapability(IndexTechnology); }
    qint32 HORZSIZE() const { return GetCapability(IndexHorzSize); }
    qint32 VERTSIZE() const { return GetCapability(IndexVertSize); }
    qint32 HORZRES() const { return GetCapability(IndexHorzRes); }
    qint32 VERTRES() const { return GetCapability(IndexVertRes); }
    qint32 BITSPIXEL() const { return GetCapability(IndexBitsPixel); }
    qint32 LOGPIXELSX() const { return GetCapability(IndexLogPixelsX); }
    qint32 LOGPIXELSY() const { return GetCapability(IndexLogPixelsY); }
    qint32 PHYSICALWIDTH() const { return GetCapability(IndexPhysicalWidth); }
    qint32 PHYSICALHEIGHT() const { return GetCapability(IndexPhysicalHeight); }

private:
    const QPaintDevice *m_device = nullptr;
};

} // namespace print
