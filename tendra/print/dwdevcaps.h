/*
 * Answers Windows-style capability queries from a Qt paint device, so that rendering code can keep
 * asking in Windows terms. A caller hands a device to InitDevCaps and then reads values by index
 * through GetCapability or through the named getters, which each pass one fixed index on to it.
 * The device pointer is the only state, so a getter's answer changes as soon as another device is
 * set.
 */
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

// Borrows the device and never deletes it. Whoever set the pointer must set another, or null,
// before the device goes away.
class dwDevCaps final
{
public:
    // Windows GetDeviceCaps indices.
    enum Index : qint32 { IndexDriverVersion = 0, IndexTechnology = 2, IndexHorzSize = 4, IndexVertSize = 6,
                          // The numbers are the ones Windows uses, so callers may pass raw index
                          // values, and renumbering an entry would break them.
                          IndexHorzRes = 8, IndexVertRes = 10, IndexBitsPixel = 12, IndexPlanes = 14,
                          IndexNumBrushes = 16, IndexNumPens = 18, IndexNumMarkers = 20, IndexNumFonts = 22,
                          IndexNumColors = 24, IndexPDeviceSize = 26, IndexCurveCaps = 28, IndexLineCaps = 30,
                          IndexPolygonalCaps = 32, IndexTextCaps = 34, IndexClipCaps = 36, IndexRasterCaps = 38,
                          IndexAspectX = 40, IndexAspectY = 42, IndexAspectXY = 44,
                          IndexLogPixelsX = 88, IndexLogPixelsY = 90, IndexSizePalette = 104,
                          IndexNumReserved = 106, IndexColorRes = 108, IndexPhysicalWidth = 110,
                          IndexPhysicalHeight = 111, IndexPhysicalOffsetX = 112, IndexPhysicalOffsetY = 113,
                          IndexScalingFactorX = 114, IndexScalingFactorY = 115 };

    // May be called again at any time. Null lets the device go, after which the getters give 0.
    void InitDevCaps(const QPaintDevice *device) { m_device = device; }
    // An index without a case of its own gives 0 instead of an error: 114 (IndexScalingFactorX)
    // ends in the default branch.
    qint32 GetCapability(qint32 index) const;

    // Gives 0 with a device too, as GetCapability has no case for this index.
    qint32 DRIVERVERSION() const { return GetCapability(IndexDriverVersion); }
    qint32 TECHNOLOGY() const { return GetCapability(IndexTechnology); }
    qint32 PLANES() const { return GetCapability(IndexPlanes); }
    qint32 NUMBRUSHES() const { return GetCapability(IndexNumBrushes); }
    qint32 NUMPENS() const { return GetCapability(IndexNumPens); }
    qint32 NUMMARKERS() const { return GetCapability(IndexNumMarkers); }
    qint32 NUMFONTS() const { return GetCapability(IndexNumFonts); }
    // Gives -1 above 8 bits a pixel, so test for a negative value before using the result as a
    // count.
    qint32 NUMCOLORS() const { return GetCapability(IndexNumColors); }
    qint32 PDEVICESIZE() const { return GetCapability(IndexPDeviceSize); }
    qint32 CURVECAPS() const { return GetCapability(IndexCurveCaps); }
    qint32 LINECAPS() const { return GetCapability(IndexLineCaps); }
    qint32 POLYGONALCAPS() const { return GetCapability(IndexPolygonalCaps); }
    qint32 TEXTCAPS() const { return GetCapability(IndexTextCaps); }
    qint32 CLIPCAPS() const { return GetCapability(IndexClipCaps); }
    qint32 RASTERCAPS() const { return GetCapability(IndexRasterCaps); }
    qint32 ASPECTX() const { return GetCapability(IndexAspectX); }
    qint32 ASPECTY() const { return GetCapability(IndexAspectY); }
    qint32 ASPECTXY() const { return GetCapability(IndexAspectXY); }
    qint32 SIZEPALETTE() const { return GetCapability(IndexSizePalette); }
    qint32 NUMRESERVED() const { return GetCapability(IndexNumReserved); }
    qint32 COLORRES() const { return GetCapability(IndexColorRes); }
    // Distance from the paper's left edge to the paintable area. It is 0 for a device without
    // pages and for a page layout in full-page mode.
    qint32 PHYSICALOFFSETX() const { return GetCapability(IndexPhysicalOffsetX); }
    qint32 PHYSICALOFFSETY() const { return GetCapability(IndexPhysicalOffsetY); }
    qint32 SCALINGFACTORX() const { return GetCapability(IndexScalingFactorX); }
    qint32 SCALINGFACTORY() const { return GetCapability(IndexScalingFactorY); }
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
