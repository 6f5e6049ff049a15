#pragma once

// The settings the converter library takes from the sister review product: which cross-checks
// the data checks run, and how statements lay out amounts moved into lines of their own.
// LoadReviewOptions reads them afresh before every check run and every source conversion.

namespace fintrans {

struct KsOptions final
{
    bool SiChk = false;        // total assets against liabilities and capital / net assets
    bool RiChk = false;        // owner's profit on balance sheet and P&L
    bool MiChk = false;        // unappropriated profit on balance sheet, P&L and appropriation
    bool GenChk = false;       // cost of completed works on P&L and cost report
    bool KenChk = false;       // side-business cost of sales on P&L and its report
    bool KojidakaChk = false;  // completed-works sales (another check purpose only)
    bool JikoChk = false;      // equity against the scale-evaluation application (idem)
    bool HikiChk = false;      // previous-year checks
    bool KoteiChk = false;
    bool FusaiChk = false;
    bool ZaimuChk = false;
    bool BunsekiChk = false;
    // Kept for the statement window and the detail calculations; LoadReviewOptions leaves them.
    bool ConversionNoticeOff = false;
    bool HendoTotalsSwitch = false;
    bool ConvertedStatementsSwitch = false;
    // Notices of the statement windows: off until their own check boxes switch them on.
    bool ShowKansanMsg = false;
    bool ShowZaimuDetailsMsg = false;
    bool KansanPrint = false;
    bool operator==(const KsOptions &) const = default;
};

struct ZaimuOptions final
{
    bool ZaimuKakko = false;       // a moved line gets its name in parentheses
    bool ZaimuPrtOver100 = false;  // lines above 1/100 of total assets are moved at all
    bool ZaimuPrtTaxYet = false;   // unpaid consumption taxes count as 未払金
    bool operator==(const ZaimuOptions &) const = default;
};

// Program-wide; nothing saves them back.
extern KsOptions gtKsOptions;
extern ZaimuOptions gtZaimuOptions;

// Reads every switch from "Options" of the sister product's settings. A missing or empty value
// takes its default; a stored text that is no Boolean leaves the switch as it was.
void LoadReviewOptions();

} // namespace fintrans
