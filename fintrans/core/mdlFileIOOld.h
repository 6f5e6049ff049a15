#pragma once

// Conversions between the record layouts of old review files and the current ones. They run
// on a data set in place (the library-wide one when none is given), never report anything
// and never fail: a step that cannot be done is skipped and the next one runs.

#include <QString>

namespace review {
struct KeisinResult;
struct KeisinResultOld;
struct TechStaffEntry;
struct TechStaffEntryOld;
} // namespace review

namespace fintrans {

struct ReviewDataSet;
struct OldReviewRecords;

// Review results, each as review::resultFromOld and resultToOld convert it. The list is made
// afresh with gintKeisinResultCount + 1 entries.
void ConvertReviewResultsFromOld(ReviewDataSet &data);
void ConvertReviewResultsToOld(ReviewDataSet &data);

// Technical-staff lists of review year `year` (0-2): the old list has pages of 20 rows in
// which a person's further codes follow on continuation rows marked "+"; the current one has
// pages of 30 rows with up to 151 codes per row.
void ConvertTechStaffFromOld(ReviewDataSet &data, int year);
// The counts and totals of classes 0-2 of the old list of `year` as the current list's classes 5-7.
void TechStaffCountsFromOld(ReviewDataSet &data, int year);
void ConvertTechStaffToOld(ReviewDataSet &data, int year);
// A person of the old list into a current entry: its first row, then each continuation row
// that follows it, `cursor` counting the codes the entry took.
void StartTechStaffPerson(review::TechStaffEntry &to, const review::TechStaffEntryOld &from, int &cursor);
void AddTechStaffContinuation(review::TechStaffEntry &to, const review::TechStaffEntryOld &from, int &cursor);

void ConvertReviewTextEntriesFromOld(const OldReviewRecords &old, ReviewDataSet &data);
void ConvertCompletedWorksFromOld(const OldReviewRecords &old, ReviewDataSet &data);
void ConvertFixedAssetsFromOld(const OldReviewRecords &old, ReviewDataSet &data);

// Fiscal periods 0-2 from the company record and the two earlier periods of the old files;
// the 8.0 form gives periods 1 and 2 only their start and end dates.
void ConvertFiscalPeriodsFromOld(ReviewDataSet &data);
void ConvertFiscalPeriodsFromOld80(ReviewDataSet &data);

// The numbered "other" lines of the statements of periods 0-2 into the first entries of
// their separate-items sections.
void CopyOtherLinesToSeparateItems(ReviewDataSet &data);

// The same on the library-wide records.
void ConvertReviewResultsFromOld();
void ConvertReviewResultsToOld();
void ConvertTechStaffFromOld(int year);
void ConvertTechStaffToOld(int year);
void ConvertReviewTextEntriesFromOld();
void ConvertCompletedWorksFromOld();
void ConvertFixedAssetsFromOld();
void ConvertFiscalPeriodsFromOld();
void ConvertFiscalPeriodsFromOld80();
void CopyOtherLinesToSeparateItems();

// One half-width katakana, or one with its voiced or semi-voiced mark, to full width (the
// source converters join a mark with the character before it and convert piece by piece).
// 2 when converted, 1 when `result` is `piece` unchanged, also for an empty piece.
int ToFullWidthKana(QString &result, const QString &piece);

} // namespace fintrans
