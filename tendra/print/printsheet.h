#pragma once

// The page renderer: one call draws one page of a sheet design with the entered data onto any
// painter (printer, PDF writer, preview, the designer's canvas, a test image), kind by kind in
// a fixed order: pictures, labels, data boxes, lines, rectangles, circles, digit-box grids,
// check items. The design is only read. Every item is drawn in its own painter state, and a
// step that fails is left out while the rest of the page is still drawn.

#include <QString>

#include <functional>
#include <optional>

class QPainter;

namespace design {
class CDesignSheet;
}

namespace print {

class dwDeviceContext;

// What the renderer needs to know of its target beyond the painter.
struct PrintTarget final
{
    // The printer (or a PDF writer standing for it); else a picture box of the preview or the
    // designer.
    bool isPrinter = false;
    // Picture box: its inner size in twips, which an automatic zoom fits the page into.
    double scaleWidth = 0;
    double scaleHeight = 0;
    // Printer: the device mode's orientation (2 landscape), paper width and length in tenths
    // of a millimetre, and the unprintable left and top edges in hundredths of a millimetre.
    qint16 orientation = 1;
    qint16 paperWidth = 0;
    qint16 paperLength = 0;
    double unprintableLeft = 0;
    double unprintableTop = 0;
    // The device technology when the device's own is not to be used (a test image standing
    // for a printer).
    std::optional<qint32> technology;
};

// Print also serves the preview. Measure lays out the texts of the data boxes as Print does
// and reports them with the page's rules to the text trace, painting nothing: the fit check
// runs it on a device that paints nothing.
enum class RenderMode { Print, Design, Measure };

// The data binding's entries. They start as the binding of this library (GetPrintData,
// GetCheckData, BuildPermitDatePages) when it is built in; without it data boxes and digit
// grids show nothing and check items their first text. Tests put their own in.
using GetPrintDataFunction = std::function<QString(qint32 shType, qint32 kind, qint32 shNo, qint32 dtNo,
                                                   const QString &cellPosText, qint32 startRow, qint32 pageRows,
                                                   bool zeroMode, qint32 page, qint32 mainShNo)>;
// 255 chooses Text1; no value (the call failed) chooses Text1 too.
using GetCheckDataFunction = std::function<std::optional<qint32>(qint32 shNo, qint32 dtNo, qint32 startRow,
                                                                 qint32 pageRows, qint32 page, qint32 mainShNo)>;
// `buildPermitDatePages` rebuilds the permit-date page table before every page.
void setPrintDataSource(GetPrintDataFunction printData, GetCheckDataFunction checkData,
                        std::function<void()> buildPermitDatePages = {});
// Back to the binding of this library.
void resetPrintDataSource();

// Module state shared with the text fitting and the primitives while a page is drawn; only
// gintPageCount means anything between pages (the caller sets it before a sheet's first page).
extern dwDeviceContext *gobjPageDC;
extern float gsngPageScale;
extern float gsngTwipsPerPixelX;
extern float gsngTwipsPerPixelY;
extern float gsngPageOffsetX;
extern float gsngPageOffsetY;
extern qint32 glngOutlineColor;
extern qint16 gintPageCount;

// The page scale: with the automatic zoom option the page is fitted into width x height
// (twips), else the zoom.
void SetPrintScale(const design::CDesignSheet &sheet, double width, double height, float zoom);

// Draws page `page` (from 1) of `sheet`. Design mode adds the outlines and light-yellow fills
// of the designer and shows white as light grey.
void renderSheet(QPainter &painter, const PrintTarget &target, const design::CDesignSheet &sheet, qint32 page,
                 RenderMode mode, float zoom);

// The sheet named `sheetName` of the program's style; view flag 0 print or preview, -1 the
// designer. An unknown sheet draws nothing.
void PrintSheetPage(QPainter &hDC, const PrintTarget &target, const QString &sheetName, qint32 page, qint32 viewFlag,
                    float zoom);

// What the print type (0 all, 1 data only, 2 all but the data, 3 user setting) and an item's
// print mode decide for one part of an item in print and preview.
enum class ItemPart { Picture, Plain, DataText, DataBorder, GridDigits, GridFrames, CheckText };
bool isPrinted(ItemPart part, qint32 printType, qint32 prt);

} // namespace print
