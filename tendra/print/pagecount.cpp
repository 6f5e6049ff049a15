/*
 * Works out how many pages a sheet needs for the data as it stands, and how those pages spread
 * over copies and two-up paper. GetSheetPageCount is the entry: a sheet of ShType 1 brings its own
 * page count, and others are sent by MainShNo to the counter for their list. The list counters
 * take the rows a page holds from the first page design and the rows in use from the shared
 * printed state. Some may give 0, which the final clamp lifts to one page. The count for MainShNo
 * 13 relies on BuildPermitDatePages having run first.
 */
#include "pagecount.h"

#include "datagroups.h"
#include "permitdates.h"
#include "printedstate.h"

#include <applicationstate.h>
#include <sheets.h>
#include <spreadcells.h>

#include <algorithm>

namespace print {

// ShowPrintDialog fills the range and the copies once the dialog is accepted; a cancelled dialog
// leaves the earlier values.
PrintRange gtPrintRange;

namespace {

// The largest StartRow of the data boxes and digit-box grids of data group `dataGroup` and of
// the check items of check group `checkGroup` on the page.
qint32 largestStartRow(const design::CDesignPage &page, qint32 dataGroup, qint32 checkGroup)
{
    // Stays 0 when the page has no item of either group, which staffListPages takes as a page
    // without a list. Otherwise the largest StartRow is the last list row on the page, and so the
    // number of rows a page holds.
    qint32 rows = 0;
    for (const design::CDataPrintStyle &item : page.Datas)
        if (item.shNo == dataGroup)
            rows = std::max(rows, item.StartRow);
    for (const design::CWakuPrintStyle &item : page.Wakus)
        if (item.shNo == dataGroup)
            rows = std::max(rows, item.StartRow);
    for (const design::CChkPrintStyle &item : page.Checks)
        if (item.shNo == checkGroup)
            rows = std::max(rows, item.StartRow);
    return rows;
}

// The rows a staff list fills. The whole roster runs to its last display position that holds
// somebody: the roster keeps the empty entries a new application starts with (and the rows
// the roster window appends), and those print no page of their own. A filtered list holds
// the staff the list prints, those marked "○".
qint32 staffListRows(qint32 mainShNo)
{
    const ApplicationState &state = printedState();
    // Two lookups: the display order gives an index into gtStaff, and that index gives the entry.
    // With the order {2, 0}, position 0 is gtStaff[2]. A position past the order or an index
    // outside gtStaff gives nullptr, which the loops below skip. Positions count from 0 here but
    // from 1 in the loops.
    const auto memberAt = [&state](qsizetype position) -> const StaffMember * {
        if (position >= state.gcolStaffOrder.size())
            return nullptr;
        const int index = state.gcolStaffOrder[position];
        return index >= 0 && index < state.gtStaff.size() ? &state.gtStaff[index] : nullptr;
    };
    const qint32 count = state.glngStaffCount();
    if (mainShNo == 2) {
        // Searches from the end, so gaps in the middle still count as rows: with entries 1, 2 and
        // 4 filled out of 10 the list is 4 rows long.
        for (qint32 position = count; position >= 1; --position) {
            const StaffMember *member = memberAt(position - 1);
            if (member && !(*member == StaffMember()))
                return position;
        }
        return 0;
    }
    // The classification mark each list keeps: 技術者, 専任, 役員, 経営, 事務, 分類１-３.
    static const int kMark[] = {0, 1, 2, 3, 7, 4, 5, 6};
    // mainShNo must be 3 to 10 here, or the index leaves the table; GetSheetPageCount passes
    // nothing else besides the 2 handled above. The order is not straight: 7 reads mark 7, while 8
    // reads mark 4.
    const int mark = kMark[mainShNo - 3];
    qint32 rows = 0;
    for (qint32 position = 1; position <= count; ++position) {
        const StaffMember *member = memberAt(position - 1);
        if (member && member->Marks[mark] == QStringLiteral("○"))
            ++rows;
    }
    return rows;
}

qint32 staffListPages(const design::CDesignPage &page, qint32 mainShNo)
{
    const qint32 rows = staffListRows(mainShNo);
    // The list's item groups follow from its number: list 2 uses data group 11 and check group 5,
    // list 10 uses 19 and 13.
    const qint32 perPage = largestStartRow(page, mainShNo + 9, mainShNo + 3);
    if (perPage <= 0)
        return 0;
    // Rounds up: 41 rows at 20 a page need 3 pages, 40 need 2, and no rows give 0.
    return rows / perPage + (rows % perPage != 0 ? 1 : 0);
}

qint32 officeListPages(const design::CDesignPage &page)
{
    // The item that needs the most pages decides, whether it is a data box, a digit-box grid or a
    // check item. Starting at 1 also covers counts of zero or less, which an item far below the
    // last filled office can give.
    qint32 pages = 1;
    for (const design::CDataPrintStyle &item : page.Datas)
        if (item.shNo == 6)
            pages = std::max<qint32>(pages, GetOfficeListPageCount(2, item.DtNo, item.StartRow, item.PageRows));
    for (const design::CWakuPrintStyle &item : page.Wakus)
        if (item.shNo == 6)
            pages = std::max<qint32>(pages, GetOfficeListPageCount(4, item.DtNo, item.StartRow, item.PageRows));
    for (const design::CChkPrintStyle &item : page.Checks)
        if (item.shNo == 3)
            pages = std::max<qint32>(pages, GetOfficeListPageCount(6, item.DtNo, item.StartRow, item.PageRows));
    return pages;
}

// A cell reference "B2P20": column letters (one or two), the first row and, after "P", the
// rows per page.
struct CellReference
{
    qint32 column = 0;
    qint32 row = 0;
    qint32 pitch = 0;
};

// "B2P20" gives column 2, row 2, pitch 20; "AB5" gives column 1 * 26 + 2 = 28, row 5, pitch 0. The
// text must not be empty, because its first character is read without a check. Number parts that
// do not parse become 0.
CellReference parseCellReference(const QString &text)
{
    CellReference ref;
    const QString upper = text.toUpper();
    const auto letter = [&](int i) { return i < upper.size() && upper[i] >= u'A' && upper[i] <= u'Z'; };
    QString rest;
    if (letter(1)) {
        ref.column = (upper[0].unicode() - 64) * 26 + (upper[1].unicode() - 64);
        rest = upper.mid(2);
    } else {
        ref.column = upper[0].unicode() - 64;
        rest = upper.mid(1);
    }
    const qsizetype p = rest.indexOf(u'P');
    if (p >= 0) {
        ref.row = rest.left(p).toInt();
        ref.pitch = rest.mid(p + 1).toInt();
    } else {
        ref.row = rest.toInt();
    }
    return ref;
}

qint32 spreadPages(const design::CDesignPage &page)
{
    qint32 pages = 1;
    const auto consider = [&](qint32 group, const QString &cell) {
        // Items of other groups and items without a cell have no say in the page count.
        if (group != 23 || cell.isEmpty())
            return;
        const CellReference ref = parseCellReference(cell);
        const SpreadOptions &options = gtSpreadOptions();
        // A reference without "P" has pitch 0 and is left out, so it prints on the first page
        // without asking for more. References beyond the matrix are left out too, before the
        // column is looked up.
        if (ref.pitch >= 1 && ref.column <= options.Cols && ref.row <= options.Rows)
            pages = std::max<qint32>(pages, GetSpreadColumnPageCount(ref.column, ref.row, ref.pitch));
    };
    for (const design::CDataPrintStyle &item : page.Datas)
        consider(item.shNo, item.CellPosText);
    for (const design::CWakuPrintStyle &item : page.Wakus)
        consider(item.shNo, item.CellPosText);
    return pages;
}

// Whether the office field that data number DtNo prints is filled.
bool officeFieldFilled(const Office &office, qint32 DtNo)
{
    // One stored field can feed several data numbers: the city code splits into its first two and
    // next three characters, and the first address line splits after 16. Numbers 11 and 12 ask
    // whether any of the 28 trades has an entry in column 0 or 1. Numbers 16 to 43 and 44 to 71
    // name a single trade in those columns, so 44 is trade 0 in column 1.
    switch (DtNo) {
    case 0: return !office.No.isEmpty();
    case 1: return !office.Name.isEmpty();
    case 2: return !office.CityCode.left(2).isEmpty();
    case 3: return !office.CityCode.mid(2, 3).isEmpty();
    case 4: return !office.Zip.Upper.isEmpty();
    case 5: return !office.Zip.Lower.isEmpty();
    case 6: return !office.Address[0].left(16).isEmpty();
    case 7: return !office.Address[0].mid(16).isEmpty();
    case 8: return !office.PhoneFax[0].isEmpty();
    case 9: return !office.PhoneFax[1].isEmpty();
    case 10: return std::any_of(office.Flags.begin(), office.Flags.end(), [](bool flag) { return flag; });
    case 11:
    case 12:
        for (int trade = 0; trade < 28; ++trade)
            if (!office.Trades(trade, DtNo - 11).isEmpty())
                return true;
        return false;
    case 13: case 14: case 15: return !office.Others[DtNo - 13].isEmpty();
    default:
        if (DtNo >= 16 && DtNo <= 43)
            return !office.Trades(DtNo - 16, 0).isEmpty();
        if (DtNo >= 44 && DtNo <= 71)
            return !office.Trades(DtNo - 44, 1).isEmpty();
        return false;
    }
}

} // namespace

// Finds the last office whose field is filled and counts the pages up to it. Offices count from 0
// and StartRow from 1: with the last at index 24, StartRow 1 and 10 rows a page, (24 - 1 + 1) / 10
// + 1 gives 3.
qint16 GetOfficeListPageCount(qint32 kind, qint32 DtNo, qint32 StartRow, qint32 PageRows)
{
    Q_UNUSED(kind)
    const ApplicationState &state = printedState();
    // The smaller of the two keeps the loop inside gtOffices when the stored count and the list
    // differ.
    const qint32 count = std::min<qint32>(state.gtOfficeList.Count, qint32(state.gtOffices.size()));
    qint32 last = -1;
    if (DtNo >= 0 && DtNo <= 71) {
        for (qint32 i = count - 1; i >= 0; --i)
            if (officeFieldFilled(state.gtOffices[i], DtNo)) {
                last = i;
                break;
            }
    } else {
        // A data number outside the table has no field to test, so the list counts as ending at
        // its first office.
        last = 0;
    }
    if (PageRows < 1)
        return 0;
    return qint16((last - StartRow + 1) / PageRows + 1);
}

qint16 GetSpreadColumnPageCount(qint32 column, qint32 row, qint32 pitch)
{
    if (pitch < 1)
        return 0;
    // Columns of the matrix count from 0, those of a reference from 1 ("A").
    const qint32 last = gstrSpreadCells().lastFilledRow(column - 1);
    return qint16((last - row + 1) / pitch + 1);
}

qint16 GetSheetPageCount(const design::CDesignSheet &sheet)
{
    qint32 pages = 1;
    if (sheet.ShType == 1) {
        pages = sheet.MaxPage;
    } else {
        const design::CDesignPage *page = sheet.DPages.Item(1);
        switch (sheet.MainShNo) {
        case 0: pages = printedState().glngWorksPageCount(); break;
        case 1: pages = page ? officeListPages(*page) : 1; break;
        case 11: pages = page ? spreadPages(*page) : 1; break;
        case 12: pages = CountReceiverTargets(); break;
        // Counts the table as it was last built; it is not rebuilt here.
        case 13: pages = qint32(gtLicenceGroups().size()); break;
        default:
            if (sheet.MainShNo >= 2 && sheet.MainShNo <= 10)
                pages = page ? staffListPages(*page, sheet.MainShNo) : 0;
            break;
        }
    }
    // A list with nothing in it still prints one page, and the upper bound keeps the count within
    // qint16.
    return qint16(std::clamp(pages, 1, 32767));
}

qint16 printedPageCount(qint32 pages, qint32 prtMode)
{
    if (prtMode != 1)
        return qint16(pages);
    // An odd last page takes a sheet of its own: 5 pages in mode 1 need 2 + 1 = 3 sheets.
    return qint16(pages / 2 + pages % 2);
}

// Pages 1 to 2 in two copies give 1, 2, 1, 2 when collated and 1, 1, 2, 2 otherwise. A range that
// ends before it starts gives an empty list.
QList<qint32> printPageOrder(qint32 fromPage, qint32 toPage, qint32 copies, bool collate)
{
    QList<qint32> order;
    copies = std::max(copies, 1);
    if (collate) {
        for (qint32 copy = 0; copy < copies; ++copy)
            for (qint32 page = fromPage; page <= toPage; ++page)
                order.append(page);
    } else {
        for (qint32 page = fromPage; page <= toPage; ++page)
            for (qint32 copy = 0; copy < copies; ++copy)
                order.append(page);
    }
    return order;
}

} // namespace print
