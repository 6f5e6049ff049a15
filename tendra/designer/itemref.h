#pragma once

// A designer's way to name an item of a design page: its kind and its 1-based position in that
// kind's collection. Items are values inside growing lists, so the designer keeps these and
// looks the item up when it needs it; the helpers below do the looking up by kind.

#include <items.h>
#include <sheets.h>

#include <QList>

#include <type_traits>
#include <variant>

namespace designer {

struct ItemRef final
{
    int kind = design::KindSheet;  // 1 ... 8; 0 means no item
    int index = 0;                 // 1-based within the kind's collection
    bool isValid() const { return kind >= design::KindLabel && kind <= design::KindCircle && index > 0; }
    bool operator==(const ItemRef &) const = default;
};

// An item of any kind, held by value (the designer's clipboard).
using AnyItem = std::variant<design::CLabelPrintStyle, design::CDataPrintStyle, design::CLinePrintStyle,
                             design::CSquarePrintStyle, design::CWakuPrintStyle, design::CChkPrintStyle,
                             design::CPicPrintStyle, design::CCirPrintStyle>;

// Left, Top, Right, Bottom in sheet twips.
struct TwipRect final
{
    qint32 Left = 0;
    qint32 Top = 0;
    qint32 Right = 0;
    qint32 Bottom = 0;
    bool operator==(const TwipRect &) const = default;
};

template<typename Page>
struct PageCollections
{
    template<typename F>
    static bool visit(Page &page, const ItemRef &ref, F &&f)
    {
        auto plain = [&](auto &list) {
            if (auto *item = list.Item(ref.index)) {
                f(*item);
                return true;
            }
            return false;
        };
        auto strict = [&](auto &list) {
            if (auto item = list.Item(ref.index)) {
                f(**item);
                return true;
            }
            return false;
        };
        switch (ref.kind) {
        case design::KindLabel: return plain(page.Labels);
        case design::KindData: return plain(page.Datas);
        case design::KindLine: return plain(page.Lines);
        case design::KindSquare: return plain(page.Squares);
        case design::KindWaku: return plain(page.Wakus);
        case design::KindCheck: return plain(page.Checks);
        case design::KindPicture: return strict(page.Pics);
        case design::KindCircle: return strict(page.Cirs);
        default: return false;
        }
    }
};

// Runs f(item) on the item the reference names; false when there is none.
template<typename F>
bool visitItem(design::CDesignPage &page, const ItemRef &ref, F &&f)
{
    return PageCollections<design::CDesignPage>::visit(page, ref, std::forward<F>(f));
}
template<typename F>
bool visitItem(const design::CDesignPage &page, const ItemRef &ref, F &&f)
{
    return PageCollections<const design::CDesignPage>::visit(page, ref, std::forward<F>(f));
}

// Number of items of one kind on the page.
int kindCount(const design::CDesignPage &page, int kind);

// The item's rectangle as the selection sees it: Left, Top, Left + Width, Top + Height (a
// line's box is one twip larger on the upper left than its ends).
template<typename T>
TwipRect itemRect(const T &item)
{
    if constexpr (std::is_same_v<T, design::CLinePrintStyle>) {
        const qint32 left = item.Left();
        const qint32 top = item.Top();
        return {left, top, design::wholeTwips(double(left) + item.Width()), design::wholeTwips(double(top) + item.Height())};
    } else {
        return {item.Left, item.Top, item.Left + item.Width(), item.Top + item.Height()};
    }
}

bool isSelected(const design::CDesignPage &page, const ItemRef &ref);
void setSelected(design::CDesignPage &page, const ItemRef &ref, bool selected);
bool rectOf(const design::CDesignPage &page, const ItemRef &ref, TwipRect *rect);

// Every item of the page in the hit-test order of a fresh handle list: labels, data boxes,
// digit-box grids, check items, lines, rectangles, pictures, circles.
QList<ItemRef> handleOrder(const design::CDesignPage &page);

// The sheet and design page a window shows (page 1 of a single-page sheet); nullptr when gone.
design::CDesignSheet *findSheet(const QString &sheetName);
design::CDesignPage *designPage(const QString &sheetName, int pageNumber);

// Moves an item by (dx, dy) sheet twips: a line's two ends, any other item's Left and Top with
// its size kept.
void moveItemBy(design::CDesignPage &page, const ItemRef &ref, double dx, double dy);

} // namespace designer
