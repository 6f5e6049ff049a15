#pragma once

// The defaults of a newly drawn item, one routine per kind. The font of the text kinds comes
// from the command bar's font tools (name, size, bold, italic, underline).

#include "itemref.h"

namespace mdlInitializeDesign {

void InitLabelStyle(design::CLabelPrintStyle &item, int number, const designer::TwipRect &rect);
void InitDataStyle(design::CDataPrintStyle &item, const designer::TwipRect &rect);
void InitLineStyle(design::CLinePrintStyle &item, const designer::TwipRect &rect);
void InitSquareStyle(design::CSquarePrintStyle &item, const designer::TwipRect &rect);
void InitWakuStyle(design::CWakuPrintStyle &item, const designer::TwipRect &rect);
void InitChkStyle(design::CChkPrintStyle &item, const designer::TwipRect &rect);
void InitPicStyle(design::CPicPrintStyle &item, const designer::TwipRect &rect);
void InitCirStyle(design::CCirPrintStyle &item, const designer::TwipRect &rect);

// The font the command bar's tools describe; a value that cannot be read keeps the default.
design::CFont commandBarFont();

} // namespace mdlInitializeDesign
