/*
 * Creates, clones and pastes design items, and holds the designer's helpers for tools, windows,
 * rulers and column letters. Creating and pasting share one path: the kind selects a collection,
 * addPlain or addStrict appends an item, and a callback fills it with defaults or with a copied
 * source. The current tool, the selected item and the sheet name are shared state, read from
 * designerState() and gstrCurrentSheet(), so they must be set before the routines that use them.
 */
#include "mdlDesign.h"
#include "designerhost.h"
#include "designerstate.h"
#include "frmDesign.h"
#include "mdlInitializeDesign.h"

#include <msgbox.h>

#include <QPainter>

namespace mdlDesign {

namespace {

using designer::ItemRef;
using designer::TwipRect;

// A kind's collection counts its items in an Integer.
constexpr int kMaxItemsPerKind = 32767;

// Assignment copies the selection flag along with everything else, so the target's own flag is
// saved first and put back afterwards.
template<typename T>
void cloneKeepingSelection(T &target, const T &source)
{
    const bool selected = target.Selected;
    target = source;
    target.Selected = selected;
}

// Appends an item, lets init fill it in place and returns its reference. The new item is the last
// one, so Count() after Add() is its 1-based index. A failed Add() gives no reference, and init
// does not run.
template<typename List, typename Init>
std::optional<ItemRef> addPlain(List &list, int kind, Init &&init)
{
    auto *item = list.Add();
    if (!item)
        return std::nullopt;
    init(*item);
    return ItemRef{kind, list.Count()};
}

// The same steps for the picture and circle collections, whose Add() result wraps the pointer and
// so needs a second dereference.
template<typename List, typename Init>
std::optional<ItemRef> addStrict(List &list, int kind, Init &&init)
{
    auto item = list.Add();
    if (!item)
        return std::nullopt;
    init(**item);
    return ItemRef{kind, list.Count()};
}

} // namespace

std::optional<ItemRef> AddNewItem(const TwipRect &rect, int pageNumber)
{
    designer::DesignerState &state = designer::designerState();
    const int kind = state.gintToolKind;
    // With no drawable kind armed, the call adds nothing and instead closes the property window if
    // it is shown.
    if (kind < design::KindLabel || kind > design::KindCircle) {
        if (designerHost().propertyShown())
            designerHost().closePropertyWindow();
        return std::nullopt;
    }
    design::CDesignPage *page = designer::designPage(gstrCurrentSheet(), pageNumber);
    if (!page)
        return std::nullopt;
    // The limit is tested before Add(), so a full collection is left unchanged.
    if (designer::kindCount(*page, kind) >= kMaxItemsPerKind) {
        msgbox::MsgBox(QStringLiteral("これ以上追加できません"), msgbox::vbExclamation);
        return std::nullopt;
    }
    namespace init = mdlInitializeDesign;
    switch (kind) {
    case design::KindLabel: {
        // The count is taken before the label is added, so the first label on a page gets number
        // 0. Reading it inside the lambda would already include the new item.
        const int number = page->Labels.Count();
        return addPlain(page->Labels, kind, [&](auto &item) { init::InitLabelStyle(item, number, rect); });
    }
    case design::KindData: return addPlain(page->Datas, kind, [&](auto &item) { init::InitDataStyle(item, rect); });
    case design::KindLine: return addPlain(page->Lines, kind, [&](auto &item) { init::InitLineStyle(item, rect); });
    case design::KindSquare:
        return addPlain(page->Squares, kind, [&](auto &item) { init::InitSquareStyle(item, rect); });
    case design::KindWaku: return addPlain(page->Wakus, kind, [&](auto &item) { init::InitWakuStyle(item, rect); });
    case design::KindCheck: return addPlain(page->Checks, kind, [&](auto &item) { init::InitChkStyle(item, rect); });
    case design::KindPicture: return addStrict(page->Pics, kind, [&](auto &item) { init::InitPicStyle(item, rect); });
    // The range check above leaves only the circle kind for this branch.
    default: return addStrict(page->Cirs, kind, [&](auto &item) { init::InitCirStyle(item, rect); });
    }
}

void CloneLabelStyle(design::CLabelPrintStyle &target, const design::CLabelPrintStyle &source)
{
    cloneKeepingSelection(target, source);
}
void CloneDataStyle(design::CDataPrintStyle &target, const design::CDataPrintStyle &source)
{
    cloneKeepingSelection(target, source);
}
void CloneLineStyle(design::CLinePrintStyle &target, const design::CLinePrintStyle &source)
{
    cloneKeepingSelection(target, source);
}
void CloneSquareStyle(design::CSquarePrintStyle &target, const design::CSquarePrintStyle &source)
{
    cloneKeepingSelection(target, source);
}
void CloneWakuStyle(design::CWakuPrintStyle &target, const design::CWakuPrintStyle &source)
{
    cloneKeepingSelection(target, source);
}
void CloneChkStyle(design::CChkPrintStyle &target, const design::CChkPrintStyle &source)
{
    cloneKeepingSelection(target, source);
}
void ClonePicStyle(design::CPicPrintStyle &target, const design::CPicPrintStyle &source)
{
    cloneKeepingSelection(target, source);
}
void CloneCirStyle(design::CCirPrintStyle &target, const design::CCirPrintStyle &source)
{
    cloneKeepingSelection(target, source);
}

void CopyFont(design::CFont &target, const design::CFont &source)
{
    target = source;
}

std::optional<designer::AnyItem> CopyItem(const design::CDesignPage &page, const ItemRef &ref)
{
    std::optional<designer::AnyItem> copy;
    // The copy stays empty when the reference names no item.
    designer::visitItem(page, ref, [&](const auto &item) { copy = item; });
    return copy;
}

// The type held by the variant decides the collection, so no kind has to be passed. The new item
// keeps the selection flag it got from Add(), not that of the source.
std::optional<ItemRef> PasteItem(design::CDesignPage &page, const designer::AnyItem &item)
{
    return std::visit(
        [&](const auto &source) -> std::optional<ItemRef> {
            using T = std::decay_t<decltype(source)>;
            auto clone = [&](T &target) { cloneKeepingSelection(target, source); };
            // The choice must be made with if constexpr: clone accepts only T, so the branches for
            // other collections would not compile if they were instantiated.
            if constexpr (std::is_same_v<T, design::CLabelPrintStyle>)
                return addPlain(page.Labels, design::KindLabel, clone);
            else if constexpr (std::is_same_v<T, design::CDataPrintStyle>)
                return addPlain(page.Datas, design::KindData, clone);
            else if constexpr (std::is_same_v<T, design::CLinePrintStyle>)
                return addPlain(page.Lines, design::KindLine, clone);
            else if constexpr (std::is_same_v<T, design::CSquarePrintStyle>)
                return addPlain(page.Squares, design::KindSquare, clone);
            else if constexpr (std::is_same_v<T, design::CWakuPrintStyle>)
                return addPlain(page.Wakus, design::KindWaku, clone);
            else if constexpr (std::is_same_v<T, design::CChkPrintStyle>)
                return addPlain(page.Checks, design::KindCheck, clone);
            else if constexpr (std::is_same_v<T, design::CPicPrintStyle>)
                return addStrict(page.Pics, design::KindPicture, clone);
            else
                return addStrict(page.Cirs, design::KindCircle, clone);
        },
        item);
}

void SetSelectedKind()
{
    designer::DesignerState &state = designer::designerState();
    // Without a valid selected item the earlier kind is kept, and if that is not 0 the three tools
    // are still enabled. Nothing here disables them.
    if (state.gobjSelectedItem.isValid())
        state.gbytSelectedKind = quint8(state.gobjSelectedItem.kind);
    if (state.gbytSelectedKind != 0) {
        DesignerHost &host = designerHost();
        host.setToolEnabled(QStringLiteral("IDM_MNUEDITCUT"), true);
        host.setToolEnabled(QStringLiteral("IDM_MNUEDITCOPY"), true);
        host.setToolEnabled(QStringLiteral("IDM_MNUEDITDEL"), true);
    }
}

void DisarmTool()
{
    designer::DesignerState &state = designer::designerState();
    // The toolbar is touched only when a tool was armed.
    if (state.gintToolKind > 0) {
        state.gintToolKind = 0;
        designerHost().setToolState(QStringLiteral("IDM_MNUINSCTRL0"), 1);
    }
}

void OpenSheetDesigner(const QString &sheetName)
{
    DesignerHost &host = designerHost();
    host.buildPermitDatePages();
    // Set before either path below, because createDesignWindow receives no sheet name.
    gstrCurrentSheet() = sheetName;
    const bool besidePane = host.besidePaneSetting();
    // An open window for the sheet is reused, so a second one is not made. In both paths the menu
    // side is set before the window is shown.
    for (frmDesign *window : frmDesign::openWindows()) {
        if (window->Tag().compare(sheetName, Qt::CaseInsensitive) == 0) {
            if (besidePane)
                host.placeMenuPaneLeft();
            window->setMenuSide(besidePane);
            host.showDesignWindow(window, besidePane);
            return;
        }
    }
    frmDesign *window = host.createDesignWindow();
    window->setMenuSide(besidePane);
    host.showDesignWindow(window, besidePane);
}

bool IsDesignerOpen(const QString &sheetName)
{
    for (const frmDesign *window : frmDesign::openWindows())
        if (window->Tag().compare(sheetName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool SheetDesignExists(const QString &sheetName)
{
    for (const design::CDesignSheet &sheet : std::as_const(design::gobjDesignSheets()))
        if (sheet.Name.compare(sheetName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void DrawRulers(QPainter *horizontal, double horizontalThickness, QPainter *vertical, double verticalThickness,
                float zoom, double twipsPerPixel)
{
    // Guards the division in the tick position.
    if (twipsPerPixel <= 0)
        return;
    auto draw = [&](QPainter &painter, double thickness, bool isHorizontal) {
        QFont font = painter.font();
        // The digits take about a third of the ruler's thickness, with a floor of 6 pixels so that
        // a thin ruler still has a valid font size.
        font.setPixelSize(std::max(6, int(thickness * 0.35)));
        painter.setFont(font);
        painter.setPen(Qt::black);
        for (int m = 0; m <= 500; ++m) {
            // A millimetre is about 56.7 twips. At zoom 1 and 15 twips per pixel, the 10 mm tick
            // lies at 567 / 15 = 37.8 pixels.
            const double p = m * 56.7 * zoom / twipsPerPixel;
            // Ticks grow inward from the edge at thickness: on a ruler 20 pixels thick they are 14
            // long at centimetres, 10 at half centimetres and 6 elsewhere.
            const double share = m % 10 == 0 ? 0.7 : (m % 5 == 0 ? 0.5 : 0.3);
            const double length = thickness * share;
            if (isHorizontal)
                painter.drawLine(QPointF(p, thickness), QPointF(p, thickness - length));
            else
                painter.drawLine(QPointF(thickness, p), QPointF(thickness - length, p));
            if (m % 10 == 0) {
                const QString number = QString::number(m / 10);
                const double outer = thickness / 10;
                // drawText places the baseline, so the ascent is added to bring the top of the
                // digits to the wanted position.
                if (isHorizontal)
                    painter.drawText(QPointF(p + 2, outer + painter.fontMetrics().ascent()), number);
                else
                    painter.drawText(QPointF(outer, p + 2 + painter.fontMetrics().ascent()), number);
            }
        }
    };
    if (horizontal)
        draw(*horizontal, horizontalThickness, true);
    if (vertical)
        draw(*vertical, verticalThickness, false);
}

// Expects capital letters and reads at most the first two. 64 is the code just before "A", so a
// letter counts from 1 and "AB" gives 1 * 26 + 2 = 28.
qint32 ColumnLettersToNumber(const QString &letters)
{
    if (letters.isEmpty())
        return 0;
    if (letters.size() == 1)
        return letters[0].unicode() - 64;
    return (letters[0].unicode() - 64) * 26 + (letters[1].unicode() - 64);
}

QString ColumnNumberToLetters(qint32 number)
{
    // 702 is 26 * 26 + 26, the number of "ZZ", the last name with two letters.
    if (number < 1 || number > 702)
        return QString();
    if (number <= 26)
        return QString(QChar(u'A' + number - 1));
    // One is subtracted first because the letters have no zero digit. 28 gives 27 / 26 = 1 and
    // remainder 1, so "AB"; 52 gives 1 and remainder 25, so "AZ" and not a carry into "B".
    return QString(QChar(u'A' + (number - 1) / 26 - 1)) + QChar(u'A' + (number - 1) % 26);
}

} // namespace mdlDesign
