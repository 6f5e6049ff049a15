#pragma once

// How many pages a sheet design needs for the entered data, and the order in which a print
// run puts pages on paper.

#include <QList>

namespace design {
class CDesignSheet;
}

namespace print {

// The range of the current print job.
struct PrintRange final
{
    qint16 FromPage = 1;
    qint16 ToPage = 1;
    qint16 Copies = 1;
    qint16 PageCount = 0;  // written by the run over several sheets, read by nothing
    bool operator==(const PrintRange &) const = default;
};
extern PrintRange gtPrintRange;

// Pages of the sheet for the data as it stands, never below 1: several page designs give
// their count; a one-page design counts the list its MainShNo names.
qint16 GetSheetPageCount(const design::CDesignSheet &sheet);
// Pages an office-list item needs (the kind plays no part); 0 when PageRows is below 1.
qint16 GetOfficeListPageCount(qint32 kind, qint32 DtNo, qint32 StartRow, qint32 PageRows);
// Pages a column of the special-input sheet needs from `row` on, `pitch` rows a page.
qint16 GetSpreadColumnPageCount(qint32 column, qint32 row, qint32 pitch);

// Sheets of paper for `pages` design pages: two-up sheets hold two.
qint16 printedPageCount(qint32 pages, qint32 prtMode);

// The pages of a run in the order they go to paper: collated, every copy of the range before
// the next; else every page `copies` times before the next page.
QList<qint32> printPageOrder(qint32 fromPage, qint32 toPage, qint32 copies, bool collate);

} // namespace print
