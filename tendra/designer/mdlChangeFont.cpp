/*
 * Sets one font property at a time on the selected items of the four kinds handled here. Each
 * command passes changeFonts a lambda that writes its property. changeFonts finds the page from
 * the current sheet name and the designer form, runs the lambda on each selected item's font and
 * reports the change once, after all lists are done.
 */
#include "mdlChangeFont.h"
#include "designerhost.h"
#include "designerstate.h"
#include "frmDesign.h"

#include <format.h>
#include <conversion.h>
#include <variant.h>

#include <functional>

namespace mdlChangeFont {

namespace {

void changeFonts(const std::function<void(design::CFont &)> &change)
{
    const frmDesign *form = designer::designerState().gobjDesignForm;
    design::CDesignSheet *sheet = designer::findSheet(gstrCurrentSheet());
    design::CDesignPage *page = sheet && form ? sheet->DPages.Item(form->CurrentPage()) : nullptr;
    if (!page)
        return;
    bool changed = false;
    auto each = [&](auto &list) {
        for (auto &item : list) {
            if (!item.Selected)
                continue;
            // The old font is kept for comparison, so setting a value the item already has does
            // not mark the style changed.
            const design::CFont before = item.Font;
            change(item.Font);
            changed = changed || !(item.Font == before);
        }
    };
    each(page->Labels);
    each(page->Datas);
    each(page->Wakus);
    each(page->Checks);
    if (changed)
        frmDesign::designChanged();
}

} // namespace

void ChangeFontName(const QString &name)
{
    if (!designer::designerState().gobjDesignForm)
        return;
    changeFonts([&](design::CFont &font) { font.Name = name; });
}

void ChangeFontSize(float size)
{
    // Formatting and reading back rounds to two decimals before the limits apply: 10.456 becomes
    // 10.46, and 0.2 becomes 1.
    double value = vb::Val(vb::Format(vb::Variant(double(size)), "0.00"));
    value = std::clamp(value, 1.0, 400.0);
    changeFonts([&](design::CFont &font) { font.SIZE = float(value); });
}

void ChangeFontBold(bool on)
{
    changeFonts([&](design::CFont &font) { font.Bold = on; });
}

void ChangeFontItalic(bool on)
{
    changeFonts([&](design::CFont &font) { font.Italic = on; });
}

void ChangeFontUnderline(bool on)
{
    changeFonts([&](design::CFont &font) { font.Underline = on; });
}

} // namespace mdlChangeFont
