/*
 * Turns item references into live items of a design page and finds the page a window shows. The
 * item queries and the move go through visitItem, which picks the list by kind and runs a lambda
 * on the item it finds. When a reference names nothing the lambda does not run, so the result
 * keeps its starting value and the page stays as it was.
 */
#include "itemref.h"

#include <cmath>

namespace designer {

int kindCount(const design::CDesignPage &page, int kind)
{
    switch (kind) {
    case design::KindLabel: return page.Labels.Count();
    case design::KindData: return page.Datas.Count();
    case design::KindLine: return page.Lines.Count();
    case design::KindSquare: return page.Squares.Count();
    case design::KindWaku: return page.Wakus.Count();
    case design::KindCheck: return page.Checks.Count();
    case design::KindPicture: return page.Pics.Count();
    case design::KindCircle: return page.Cirs.Count();
    default: return 0;
    }
}

bool isSelected(const design::CDesignPage &page, const ItemRef &ref)
{
    bool selected = false;
    visitItem(page, ref, [&](const auto &item) { selected = item.Selected; });
    return selected;
}

void setSelected(design::CDesignPage &page, const ItemRef &ref, bool selected)
{
    visitItem(page, ref, [&](auto &item) { item.Selected = selected; });
}

// When the result is false, *rect has not been written.
bool rectOf(const design::CDesignPage &page, const ItemRef &ref, TwipRect *rect)
{
    return visitItem(page, ref, [&](const auto &item) { *rect = itemRect(item); });
}

QList<ItemRef> handleOrder(const design::CDesignPage &page)
{
    QList<ItemRef> order;
    for (const int kind : {design::KindLabel, design::KindData, design::KindWaku, design::KindCheck, design::KindLine,
                           design::KindSquare, design::KindPicture, design::KindCircle}) {
        const int count = kindCount(page, kind);
        for (int i = 1; i <= count; ++i)
            order.append({kind, i});
    }
    return order;
}

design::CDesignSheet *findSheet(const QString &sheetName)
{
    return design::gobjDesignSheets().Item(sheetName);
}

design::CDesignPage *designPage(const QString &sheetName, int pageNumber)
{
    design::CDesignSheet *sheet = findSheet(sheetName);
    if (!sheet)
        return nullptr;
    // On a sheet with ShType 0 the given pageNumber is ignored.
    return sheet->DPages.Item(sheet->ShType == 0 ? 1 : pageNumber);
}

void moveItemBy(design::CDesignPage &page, const ItemRef &ref, double dx, double dy)
{
    visitItem(page, ref, [&](auto &item) {
        using T = std::decay_t<decltype(item)>;
        if constexpr (std::is_same_v<T, design::CLinePrintStyle>) {
            item.Pos1.X = float(item.Pos1.X + dx);
            item.Pos1.Y = float(item.Pos1.Y + dy);
            item.Pos2.X = float(item.Pos2.X + dx);
            item.Pos2.Y = float(item.Pos2.Y + dy);
        } else {
            // The size is read before Left and Top change, and Right and Bottom are rebuilt from
            // it, so rounding to whole twips cannot alter the size. Left 100 with width 50 moved
            // by 10 gives Left 110 and Right 160.
            const qint32 width = item.Width();
            const qint32 height = item.Height();
            item.Left = design::wholeTwips(item.Left + dx);
            item.Top = design::wholeTwips(item.Top + dy);
            item.Right = item.Left + width;
            item.Bottom = item.Top + height;
        }
    });
}

} // namespace designer
