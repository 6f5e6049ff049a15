#pragma once

// Resets of the review data set: each returns its part of reviewData() to the state of a new,
// empty file. A `period` of -1 means all five periods (any negative value for InitNotes); a
// period outside 0-4 is skipped. glngZaimuLayoutType and glngPrefCode are read, never reset.

#include <QString>

class QDate;

namespace fintrans {

// Default texts that several resets and the statement windows use.
QString defaultTaxationNote();   // "税抜方式によっている。"
QString defaultNotApplicable();  // "該当なし"
QString defaultOmitted();        // "記載省略"
QString defaultShares();         // "普通株式　　　　　株"

void InitReviewDataSet();

// The data set as the library has it before its first member: nothing of a file or company
// read or converted before stays behind. The prefecture code, which the member chose before,
// is kept.
void RenewReviewDataSet();

void InitHojinZaimu(int period);
void InitHojinZaimu_N(int period);
void InitKojinZaimu(int period);
void InitKojinZaimu_N(int period);
void InitNotes(int period);
void InitOtherItems(int period);
void InitZaimuFlags();
void InitBunsekiApplication();
void InitKeisinApplication();
void InitTechStaffLists();
void InitReviewStaff();
void ResetStaffOrder();
void InitKeisinResults();
void InitReviewStrings();
void InitCompanyRecords();
void InitSgaAllocation();
void InitPLDetails();
void ClearWorkStatements();
void ClearBSPLDetails();
void ClearCostDetails();
void SizePLDetailTables();
void InitDetailNames();

// Fills the unset statement rule generations of periods 0-14 from their end dates; periods
// without an end date count back from `today` (the system date when not given).
void FillCalcWay();
void FillCalcWay(const QDate &today);

void InitFiscalPeriods();
void InitRegisteredAddress();
void InitLicensedTrades();
void InitReviewExtra();
void InitReviewBlock24();
void InitReviewBlock400();
void InitReviewBlock260();
void InitBunsekiZeroFlags();
void InitTradeTextTables();
void InitTradeValueTables();
void InitCompletedWorks();
void InitTaxSetting();
void InitReviewOptions();
void ClearCalcWay();
void ClearKyokaBasicInfo();

} // namespace fintrans
