/*
 * Fills a newly added item with its starting values: the drawn rectangle, the border or row
 * defaults of its kind and, for kinds with text, a font. The font is read from the command bar at
 * each call, so a new item follows the tools as they stand at that moment. Fields not set here
 * keep what the item was created with.
 */
#include "mdlInitializeDesign.h"
#include "designerhost.h"
#include "designerstate.h"

#include <conversion.h>

namespace mdlInitializeDesign {

namespace {

// Copies the four edges unchanged, with no ordering or margin check, so the caller's rectangle is
// taken as it is.
template<typename T>
void placeBox(T &item, const designer::TwipRect &rect)
{
    item.Left = rect.Left;
    item.Top = rect.Top;
    item.Right = rect.Right;
    item.Bottom = rect.Bottom;
}

} // namespace

design::CFont commandBarFont()
{
    const DesignerHost &host = designerHost();
    // Starts from the default font, so an empty name or unreadable size leaves that part at its
    // default. The three style flags are always overwritten.
    design::CFont font;
    const QString name = host.toolText(QStringLiteral("IDM_FONT"));
    if (!name.isEmpty())
        font.Name = name;
    const QString size = host.toolText(QStringLiteral("IDM_FONTSIZE")).trimmed();
    // Val gives 0 for text that does not start with a number, so the numeric test keeps such input
    // from becoming a size.
    if (vb::IsNumeric(size))
        font.SIZE = float(vb::Val(size));
    font.Bold = host.toolState(QStringLiteral("IDM_BOLD")) != 0;
    font.Italic = host.toolState(QStringLiteral("IDM_ITALIC")) != 0;
    font.Underline = host.toolState(QStringLiteral("IDM_UNDERLINE")) != 0;
    return font;
}

void InitLabelStyle(design::CLabelPrintStyle &item, int number, const designer::TwipRect &rect)
{
    item.prt = 0;
    item.Text = QStringLiteral("ラベル") + QString::number(number);
    placeBox(item, rect);
    item.Font = commandBarFont();
}

void InitDataStyle(design::CDataPrintStyle &item, const designer::TwipRect &rect)
{
    item.prt = 0;
    placeBox(item, rect);
    item.Font = commandBarFont();
    item.StartRow = 1;
}

void InitLineStyle(design::CLinePrintStyle &item, const designer::TwipRect &rect)
{
    item.prt = 0;
    // A line stores two end points instead of four edges: Left and Top give the first end, Right
    // and Bottom the second.
    item.Pos1 = {float(rect.Left), float(rect.Top)};
    item.Pos2 = {float(rect.Right), float(rect.Bottom)};
    item.BorderStyle = 0;
    item.BorderWidth = 1;
}

void InitSquareStyle(design::CSquarePrintStyle &item, const designer::TwipRect &rect)
{
    item.prt = 0;
    placeBox(item, rect);
    item.Shape = 0;
    item.BorderStyle = 0;
    item.BorderWidth = 1;
}

void InitWakuStyle(design::CWakuPrintStyle &item, const designer::TwipRect &rect)
{
    item.prt = 0;
    placeBox(item, rect);
    // The count and width start at fixed values, whatever the size of the drawn rectangle.
    item.WNum = 2;
    item.WWidth = 300;
    item.WPrint = true;
    item.StartRow = 1;
    item.Font = commandBarFont();
}

void InitChkStyle(design::CChkPrintStyle &item, const designer::TwipRect &rect)
{
    item.prt = 0;
    placeBox(item, rect);
    item.Font = commandBarFont();
    item.StartRow = 1;
}

void InitPicStyle(design::CPicPrintStyle &item, const designer::TwipRect &rect)
{
    item.prt = 0;
    placeBox(item, rect);
    item.BorderStyle = 0;
}

void InitCirStyle(design::CCirPrintStyle &item, const designer::TwipRect &rect)
{
    item.prt = 0;
    // The radius comes from the shared designer state and not from the rectangle, so it must be
    // set there before the circle is added.
    item.rd = designer::designerState().glngNewCircleRadius;
    item.StAn = 0;
    item.EdAn = 0;
    placeBox(item, rect);
    item.BorderStyle = 0;
    item.BorderWidth = 1;
}

} // namespace mdlInitializeDesign
