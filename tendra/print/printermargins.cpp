/*
 * Converts a device's pixel measurements into margins: GetPrinterMargins reads the device,
 * printerMarginsFrom does the arithmetic alone.
 */
#include "printermargins.h"

#include "dwdevcaps.h"

#include <cmath>

namespace print {

PrinterMargins printerMarginsFrom(qint32 logPixelsX, qint32 logPixelsY, qint32 printableWidth, qint32 printableHeight,
                                  qint32 physicalWidth, qint32 physicalHeight, qint32 offsetX, qint32 offsetY)
{
    // Guards the divisions below; one bad axis zeroes all four margins.
    if (logPixelsX <= 0 || logPixelsY <= 0)
        return {};
    // Pixels to inches to hundredths of a millimetre: 300 pixels at 600 per inch give 1270.
    const auto hundredths = [](double pixels, qint32 perInch) {
        return qint32(std::lround(pixels / perInch * 25.4 * 100));
    };
    // Right and bottom are what the printable area and its offset leave: 4960 - 4760 - 100 is 100
    // pixels. Nothing clamps a negative remainder.
    return {hundredths(offsetX, logPixelsX), hundredths(offsetY, logPixelsY),
            hundredths(physicalWidth - printableWidth - offsetX, logPixelsX),
            hundredths(physicalHeight - printableHeight - offsetY, logPixelsY)};
}

void GetPrinterMargins(PrinterMargins &margins, const dwDevCaps &device)
{
    // All eight arguments are plain integers, so a swapped pair would still compile.
    margins = printerMarginsFrom(device.LOGPIXELSX(), device.LOGPIXELSY(), device.HORZRES(), device.VERTRES(),
                                 device.PHYSICALWIDTH(), device.PHYSICALHEIGHT(),
                                 device.GetCapability(dwDevCaps::IndexPhysicalOffsetX),
                                 device.GetCapability(dwDevCaps::IndexPhysicalOffsetY));
}

} // namespace print
