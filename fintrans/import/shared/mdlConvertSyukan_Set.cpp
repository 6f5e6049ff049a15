/*
 * Lays out the trades flagged in review year 0 over pages of four places and empties the figures
 * of the others. RebuildGyosyuPages blanks the pages first, since FillGyosyuPages writes just the
 * places it needs and would leave old entries behind them.
 */
#include "mdlConvertSyukan_Set.h"

#include "mdlcnvGCode.h"

#include <resstrings.h>
#include <reviewdata.h>

namespace fintrans {

namespace {

int subTradeRow(int row)
{
    switch (row) {
    case 0: return 28;
    case 4: return 29;
    case 10: return 30;
    default: return -1;
    }
}

} // namespace

void RebuildGyosyuPages()
{
    for (TradePage &page : reviewData().gtKeisinApplication[0].Pages) {
        page.Code.fill(0);
        page.Name.fill(QString());
    }
    FillGyosyuPages();
}

void FillGyosyuPages()
{
    ReviewDataSet &d = reviewData();
    KeisinApplication &k = d.gtKeisinApplication[0];
    int pageCount = 1;
    int position = 0;
    auto place = [&](int row) {
        // The page turns only when a fifth trade arrives, so four trades give a count of 1. At
        // most 28 rows and 3 sub-trades make 31 places, which fit eight pages.
        if (position > 3) {
            ++pageCount;
            position = 0;
        }
        TradePage &page = k.Pages[std::size_t(pageCount - 1)];
        page.Code[std::size_t(position)] = qint16(GetGyosyuCode(row));
        page.Name[std::size_t(position)] = resString(551 + row);
    };
    auto clear = [&](int row) {
        for (int c = 0; c < 3; ++c)
            k.CompletedWorks(row, c) = vb::Variant(qint16(0));
        for (int c = 0; c < 5; ++c)
            k.TradeTexts(row, c).clear();
    };
    for (int row = 0; row < 28; ++row) {
        // A sub-trade follows its parent's flag; its own is not read.
        const int sub = subTradeRow(row);
        if (k.TradeFlags.Field2[std::size_t(row)] == -1) {
            place(row);
            if (sub >= 0) {
                ++position;
                place(sub);
            }
            ++position;
        } else {
            clear(row);
            if (sub >= 0)
                clear(sub);
        }
    }
    d.gintKeisinTradePageCount[0] = qint16(pageCount);
}

} // namespace fintrans
