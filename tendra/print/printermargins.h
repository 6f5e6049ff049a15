#pragma once

// The unprintable edges of a printer, in hundredths of a millimetre.

#include <QtGlobal>

namespace print {

class dwDevCaps;

struct PrinterMargins final
{
    qint32 left = 0;
    qint32 top = 0;
    qint32 right = 0;
    qint32 bottom = 0;
    bool operator==(const PrinterMargins &) const = default;
};

// From the device's resolution, printable and physical sizes and the printable area's offset
// (all pixels); a device that reports no resolution has no margins.
PrinterMargins printerMarginsFrom(qint32 logPixelsX, qint32 logPixelsY, qint32 printableWidth, qint32 printableHeight,
                                  qint32 physicalWidth, qint32 physicalHeight, qint32 offsetX, qint32 offsetY);
void GetPrinterMargins(PrinterMargins &margins, const dwDevCaps &device);

} // namespace print
