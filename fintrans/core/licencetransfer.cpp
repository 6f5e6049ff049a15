/*
 * Moves chosen parts of the shared licence data into the shared review data, mostly by plain
 * assignment, with slot 0 as the target where the review side keeps several. TransferLicenceData
 * fetches both data sets once and passes them by reference to one helper per group. The staff
 * group alone takes a detour through the staging area, where the roster is trimmed before it is
 * converted. The statements pass a gate first, which looks for a positive amount and otherwise
 * asks the user, and the equity calculation runs on the review data once they are in place.
 */
#include "licencetransfer.h"

#include "MdlErrTrap.h"
#include "basShokuin.h"
#include "calcequity.h"
#include "licencedata.h"
#include "reviewdata.h"
#include "reviewreset.h"

#include <conversion.h>
#include <variant.h>

#include <span>

namespace fintrans {

namespace {

// The order of the tests matters: CDbl runs only on a value that is numeric and not Empty. Zero
// and negative amounts do not count, so statements holding nothing but -500 are treated like blank
// ones.
bool counts(const vb::Variant &amount)
{
    try {
        return vb::IsNumeric(amount) && !amount.isEmpty() && vb::CDbl(amount) > 0;
    } catch (...) {
        // A value that fails to convert is taken as no amount, so one bad cell cannot stop the
        // scan.
        return false;
    }
}

template<typename Container>
bool anyCounts(const Container &amounts)
{
    for (const vb::Variant &amount : amounts)
        if (counts(amount))
            return true;
    return false;
}

void transferApplication(const LicenceDataSet &lic, ReviewDataSet &data)
{
    const LicenceApplication &app = lic.gtLicApplication;
    BunsekiApplication &bunseki = data.gtBunsekiApplication[0];
    for (int h = 0; h < 28; ++h)
        data.gtKeisinApplication[0].TradeFlags.TradeFlag[std::size_t(h)] = app.TradeFlags(1, h);
    bunseki.Readings = app.ReadingTexts;
    bunseki.TradeName = app.TradeName;
    bunseki.CompanyText = app.Texts3[0];
    bunseki.MunicipalityCode = app.Number1;
    bunseki.Address = app.Text4;
    data.gtKeisinApplicationHeader[0].Head.MainOfficeAddress = app.Text4;
    bunseki.Zip = app.Texts5;
    bunseki.Phone = app.AppPhone;
    // Only the exact value 2 stays 2; 0, 3 or anything else becomes 1.
    bunseki.CompanyKind = app.Kinds[2] == 2 ? 2 : 1;
    bunseki.PreviousApplication(1, 0) = app.Texts1[1];
    bunseki.PreviousApplication(1, 1) = app.Texts1[3];
    bunseki.PreviousLicenceNumber[1] = app.Texts2[1];
    bunseki.PreviousLicenceKind[1] = app.Flags1[1];
}

void transferStatements(const LicenceDataSet &lic, ReviewDataSet &data)
{
    data.gtHojinBSBreakdown = lic.gtLicHojinBSBreakdown;
    data.gtFixedAssetRegister = lic.gtLicFixedAssetRegister;
    data.gtHojinPLBreakdown = lic.gtLicHojinPLBreakdown;
    data.gtKojinBSBreakdown = lic.gtLicKojinBSBreakdown;
    data.gtKojinPLBreakdown = lic.gtLicKojinPLBreakdown;
    data.gtCostReportDetails = lic.gtLicCostReportDetails;
    data.gtTaxSetting = lic.gtLicTaxSetting;

    // From here on only slot 0 is overwritten, so the statements in the other review slots stay as
    // they were.
    data.gtHojinZaimu[0] = lic.gtLicHojinZaimu;
    data.gtKojinZaimu[0] = lic.gtLicKojinZaimu;
    data.gtZaimuNotes[0] = lic.gtLicZaimuNotes;
    data.gtHojinSeparateItems[0] = lic.gtLicHojinSeparateItems[0];
    data.gtKojinSeparateItems[0] = lic.gtLicKojinSeparateItems[0];

    // Option 0 travels with the statements; options 1 and 2 go with the basics.
    data.glngReviewOptions[0] = lic.glngLicOptions[0];

    data.gtSgaAllocation = lic.gtLicSgaAllocation;
    data.gtAppropriationDetails = lic.gtLicAppropriationDetails;
    data.gtKengyoCostDetails = lic.gtLicKengyoCostDetails;

    data.glngZaimuLayoutType[0] = lic.glngLicZaimuLayoutType[0];
    data.gtEquityChanges[0] = lic.gtLicEquityChanges[0];
    data.gtZaimuNotesTable[0] = lic.gtLicZaimuNotesTable[0];
}

void transferStaff(const LicenceDataSet &lic, ReviewDataSet &data)
{
    StaffStaging &staging = staffStaging();
    // The stored count decides how much of the roster is taken; entries behind it are left out.
    staging.gtStaffMembers = lic.gtLicStaff.mid(0, lic.glngLicStaffCount);
    // The review file stores its roster behind a count that cannot be 0: a licence file
    // without staff leaves one empty entry, as an empty roster is kept everywhere else.
    if (staging.gtStaffMembers.isEmpty())
        staging.gtStaffMembers.append(StaffMember());
    // Taken after the blank entry may have been added, so the count is at least 1 and agrees with
    // the roster converted next.
    data.glngReviewStaffCount = qint32(staging.gtStaffMembers.size());
    ConvertStaffToReview(staging, data);
    ResetStaffOrder();
}

void transferBasics(const LicenceDataSet &lic, ReviewDataSet &data)
{
    data.glngReviewOptions[1] = lic.glngLicOptions[1];
    data.glngReviewOptions[2] = lic.glngLicOptions[2];
    data.gtCompanyInfo = lic.gtLicCompanyInfo;
    data.gtRegisteredAddress = lic.gtLicRegisteredAddress;
    // Only period 0 is replaced; later periods of the review data keep their numbers and dates.
    data.gtFiscalPeriods.PeriodNo[0] = lic.gtLicFiscalPeriods.PeriodNo[0];
    data.gtFiscalPeriods.StartDate[0] = lic.gtLicFiscalPeriods.StartDate[0];
    data.gtFiscalPeriods.EndDate[0] = lic.gtLicFiscalPeriods.EndDate[0];
    data.gtFiscalPeriods.ProfitDate[0] = lic.gtLicFiscalPeriods.ProfitDate[0];
    data.gtLicensedTrades = lic.gtLicLicensedTrades;
    data.gtCompanyExtra = lic.gtLicCompanyExtra;
}

} // namespace

bool ConfirmStatementTransfer()
{
    const LicenceDataSet &lic = licenceData();
    bool any = false;
    // The same split as in transferApplication: kind 2 searches the Kojin statements, every other
    // value the Hojin ones. Amounts left in the other set are not looked at.
    if (lic.gtLicApplication.Kinds[2] == 2) {
        any = anyCounts(lic.gtLicKojinZaimu.BS) || anyCounts(lic.gtLicKojinZaimu.PL);
    } else {
        const HojinZaimu &hojin = lic.gtLicHojinZaimu;
        // Only the first 30 cells of Cost are searched, so an amount at index 30 or later does not
        // prevent the question. The array must hold at least 30 cells, as span::first requires.
        any = anyCounts(hojin.BS) || anyCounts(hojin.PL) || anyCounts(hojin.Appr)
              || anyCounts(std::span(hojin.Cost).first(30)) || anyCounts(hojin.Extra)
              || anyCounts(lic.gtLicEquityChanges[0].Amount.cells);
    }
    if (any)
        return true;
    const QString crlf = QStringLiteral("\r\n");
    const QString question = QStringLiteral("選択された許可情報の財務諸表には金額が入力されておりません。") + crlf + crlf
                             + QStringLiteral("このまま財務諸表の取り込みを行うとこの経審情報の財務諸表も未入力となります。")
                             + crlf + crlf + QStringLiteral("財務諸表の取り込みを行ってよろしいですか？");
    return libraryMessage(question, msgbox::vbYesNo + msgbox::vbExclamation, QStringLiteral("財務諸表の取り込み"))
           == msgbox::vbYes;
}

void TransferLicenceData(const LicenceTransferOptions &options)
{
    const LicenceDataSet &lic = licenceData();
    ReviewDataSet &data = reviewData();
    if (options[0])
        transferApplication(lic, data);
    // The question appears only when this group is selected. A refusal skips this group alone;
    // staff and basics are still transferred.
    if (options[1] && ConfirmStatementTransfer()) {
        transferStatements(lic, data);
        CalcEquity(data);
    }
    if (options[2])
        transferStaff(lic, data);
    if (options[3])
        transferBasics(lic, data);
}

} // namespace fintrans
