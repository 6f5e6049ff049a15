/*
 * Routes a data reference of a sheet design to the routine that yields its printed text or decides
 * its check condition. The two public entry points filter the numbers, then hand over to printData
 * or checkData, which pick a getter by shNo; an exception on the way becomes the empty text or 0.
 * InstallDataBinding registers both entry points with the page renderer as callbacks, so it has to
 * run before a page can print data through them. The receiver test stands apart and reads the
 * sheet design instead of the records.
 */
#include "mdlGetData.h"

#include "datagroups.h"
#include "permitdates.h"
#include "printedstate.h"
#include "printsheet.h"

#include <applicationstate.h>
#include <sheets.h>

namespace {

// The data boxes that make a sheet print once per receiver.
constexpr int kReceiverGroup = 0;
constexpr int kReceiverOrganisation = 12;
constexpr int kReceiverAddressee = 19;

} // namespace

namespace mdlGetData {

namespace {

QString printData(int callerKind, int shNo, int DtNo, const QString &CellPosText, int StartRow, int PageRows,
                  bool ZeroMode, int page, int MainShNo)
{
    const bool dataBox = callerKind == kCallerDataBox;
    switch (shNo) {
    case 0:
        return GetApplicationText(DtNo, page, ZeroMode);
    case 1:
        return GetCompletedWorksText(DtNo, callerKind, ZeroMode);
    case 2:
        return GetWorksPageText(DtNo, ZeroMode, page);
    case 3:
        return GetParentSubsidiaryText(DtNo, ZeroMode, StartRow);
    case 4:
        return GetQualifiedStaffText(DtNo, ZeroMode);
    case 5:
        return GetDesiredWorkText(DtNo);
    case 6:
        return GetOfficeText(DtNo, StartRow, PageRows, page);
    case 7:
    case 8:
        // The two groups share one getter and differ by index: 7 passes 0 and 8 passes 1.
        return GetJointVentureText(DtNo, shNo - 7, callerKind, ZeroMode);
    case 9:
        return GetChangeNoticeText(DtNo, ZeroMode);
    case 10:
        return GetAttachedTableText(DtNo, StartRow);
    case 20:
        return GetTaxCertificateText(DtNo);
    case 21:
        return GetCompanyText(DtNo, dataBox, StartRow, page, MainShNo);
    case 22:
        return GetAgentText(DtNo, dataBox);
    case 23:
        return GetSpreadCellText(page, CellPosText.toUpper());
    default:
        // Nine consecutive groups are the staff lists, passed on as 0 to 8, so group 13 asks for
        // list 2. Numbers above 23 fall through to the empty text.
        if (shNo >= 11 && shNo <= 19)
            return GetStaffListText(DtNo, shNo - 11, StartRow, PageRows, page);
        return QString();
    }
}

// The group numbers here are a numbering of their own, apart from printData's: offices are 3 here
// and 6 there, and the staff lists start at 5 instead of 11.
bool checkData(int shNo, int DtNo, int StartRow, int PageRows, int page, int MainShNo)
{
    switch (shNo) {
    case 0:
        return GetApplicationCheck(DtNo);
    case 1:
        return GetCompletedWorksCheck(DtNo);
    case 2:
        return GetParentSubsidiaryCheck(DtNo);
    case 3:
        return GetOfficeCheck(DtNo, StartRow, PageRows, page);
    case 4:
        // The range test comes first, so that a DtNo outside 0 to 10 gives false without indexing
        // the array.
        return DtNo >= 0 && DtNo <= 10 && printedState().gtChangeNotice.Changed[DtNo];
    case 14:
        return printedState().glngSurveyApplicable[1] == 1;
    case 15:
        return GetLicenceCheck(DtNo, StartRow, page, MainShNo);
    case 16:
        return GetTransitionalCheck(DtNo);
    default:
        if (shNo >= 5 && shNo <= 13)
            return GetStaffCheck(DtNo, shNo - 5, StartRow, PageRows, page);
        return false;
    }
}

// The item properties are Long while the data reference passes them on as Integer; a value
// that does not fit names nothing.
bool fitsInteger(int value)
{
    return value >= -32768 && value <= 32767;
}

} // namespace

QString GetPrintData(int /*sheetType*/, int callerKind, int shNo, int DtNo, const QString &CellPosText, int StartRow,
                     int PageRows, bool ZeroMode, int page, int MainShNo) noexcept
{
    // Checked before the dispatch, so no getter sees such a number; 32768 as DtNo, for example,
    // prints nothing. The page and MainShNo go on unchecked.
    if (shNo < 0 || shNo > 255 || !fitsInteger(DtNo) || !fitsInteger(StartRow) || !fitsInteger(PageRows))
        return QString();
    try {
        return printData(callerKind, shNo, DtNo, CellPosText, StartRow, PageRows, ZeroMode, page, MainShNo);
    } catch (...) {
        // The function is noexcept, so an exception that left it would end the program.
        return QString();
    }
}

quint8 GetCheckData(int shNo, int DtNo, int StartRow, int PageRows, int page, int MainShNo) noexcept
{
    if (shNo < 0 || shNo > 255 || !fitsInteger(DtNo) || !fitsInteger(StartRow) || !fitsInteger(PageRows))
        return 0;
    try {
        return checkData(shNo, DtNo, StartRow, PageRows, page, MainShNo) ? 255 : 0;
    } catch (...) {
        return 0;
    }
}

} // namespace mdlGetData

bool SheetHasReceiverField() noexcept
{
    try {
        const design::CDesignSheet *sheet = design::gobjDesignSheets().Item(gstrCurrentSheet());
        const design::CDesignPage *page = sheet ? sheet->DPages.Item(1) : nullptr;
        if (!page)
            return false;
        for (const design::CDataPrintStyle &data : page->Datas) {
            if (data.shNo == kReceiverGroup && (data.DtNo == kReceiverOrganisation || data.DtNo == kReceiverAddressee))
                return true;
        }
    } catch (...) {
    }
    // Reached when no box matches and also after an exception, so a design that cannot be read
    // counts as having no receiver.
    return false;
}

void InstallDataBinding()
{
    print::setPrintDataSource(
        [](qint32 shType, qint32 kind, qint32 shNo, qint32 dtNo, const QString &cellPosText, qint32 startRow,
           qint32 pageRows, bool zeroMode, qint32 page, qint32 mainShNo) {
            return mdlGetData::GetPrintData(shType, kind, shNo, dtNo, cellPosText, startRow, pageRows, zeroMode, page,
                                            mainShNo);
        },
        [](qint32 shNo, qint32 dtNo, qint32 startRow, qint32 pageRows, qint32 page,
           qint32 mainShNo) -> std::optional<qint32> {
            // The result always holds a value, so a condition that fails reaches the renderer as
            // 0, not as an empty optional.
            return qint32(mdlGetData::GetCheckData(shNo, dtNo, startRow, pageRows, page, mainShNo));
        },
        [] { BuildPermitDatePages(); });
}
