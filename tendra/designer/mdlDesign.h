#pragma once

// Free helpers of the designer: a new item of the armed tool kind with its defaults, the clone
// routines, the selected kind, disarming the draw tool, opening a sheet's designer window, the
// rulers and the spreadsheet column letters.

#include "itemref.h"

#include <QString>

#include <optional>

class QPainter;

namespace mdlDesign {

// Adds an item of kind gintToolKind to the page (page 1 of a single-page sheet) of the current
// sheet and gives it its defaults; no item for any other tool kind or when the kind's
// collection is full (after the message "これ以上追加できません").
std::optional<designer::ItemRef> AddNewItem(const designer::TwipRect &rect, int pageNumber);

// Each copies every property of the source but its selection flag into the target; the
// clone's font is its own value, a picture's bytes are shared as values are.
void CloneLabelStyle(design::CLabelPrintStyle &target, const design::CLabelPrintStyle &source);
void CloneDataStyle(design::CDataPrintStyle &target, const design::CDataPrintStyle &source);
void CloneLineStyle(design::CLinePrintStyle &target, const design::CLinePrintStyle &source);
void CloneSquareStyle(design::CSquarePrintStyle &target, const design::CSquarePrintStyle &source);
void CloneWakuStyle(design::CWakuPrintStyle &target, const design::CWakuPrintStyle &source);
void CloneChkStyle(design::CChkPrintStyle &target, const design::CChkPrintStyle &source);
void ClonePicStyle(design::CPicPrintStyle &target, const design::CPicPrintStyle &source);
void CloneCirStyle(design::CCirPrintStyle &target, const design::CCirPrintStyle &source);
void CopyFont(design::CFont &target, const design::CFont &source);

// A copy of the item the reference names (the clipboard's copy at copy time).
std::optional<designer::AnyItem> CopyItem(const design::CDesignPage &page, const designer::ItemRef &ref);
// Appends a clone of the item to its kind's collection of the page; the new reference.
std::optional<designer::ItemRef> PasteItem(design::CDesignPage &page, const designer::AnyItem &item);

// gbytSelectedKind from gobjSelectedItem; enables cut, copy and delete when it is an item.
void SetSelectedKind();
// Back to the select tool.
void DisarmTool();

// Activates the sheet's designer window (name compared without letter case) or opens one.
void OpenSheetDesigner(const QString &sheetName);
bool IsDesignerOpen(const QString &sheetName);
// Names are compared without letter case, as the sheet collection's keys are.
bool SheetDesignExists(const QString &sheetName);

// Millimetre ticks and centimetre numbers; each painter draws one ruler whose thickness (the
// horizontal ruler's height, the vertical one's width) is given in pixels. A null painter is
// left out. Positions are display twips turned into pixels by twipsPerPixel.
void DrawRulers(QPainter *horizontal, double horizontalThickness, QPainter *vertical, double verticalThickness,
                float zoom, double twipsPerPixel);

// "A" = 1 ... "Z" = 26, "AA" = 27 ... "IV" = 256; "" = 0.
qint32 ColumnLettersToNumber(const QString &letters);
// The inverse for 1 ... 702; an empty text outside that range.
QString ColumnNumberToLetters(qint32 number);

} // namespace mdlDesign
