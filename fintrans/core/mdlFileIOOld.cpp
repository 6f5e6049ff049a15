/*
 * Converts review records between their old layouts and the current ones. Results and technical
 * staff keep both forms side by side in ReviewDataSet, while text entries, completed works and
 * fixed assets are read from the separate OldReviewRecords holder. Most conversions copy field by
 * field; technical staff is restructured, because an old person may span several rows where the
 * new list uses one row with a long code array. The period and separate-item functions derive
 * their output from other parts of the data set, which must be filled beforehand. The overloads
 * without a data set at the end apply the same work to the shared instances.
 */
#include "mdlFileIOOld.h"

#include "oldrecords.h"
#include "reviewdata.h"

#include <checkedlist.h>
#include <resultconversion.h>
#include <sjis.h>

#include <algorithm>

namespace fintrans {

// Created on the first call and never deleted, so the reference stays valid until the process
// ends, even for code that runs during shutdown.
OldReviewRecords &oldReviewRecords()
{
    static OldReviewRecords *const records = new OldReviewRecords;
    return *records;
}

void ConvertReviewResultsFromOld(ReviewDataSet &data)
{
    // The stored count acts as the highest index: 4 gives five entries, and 0 or a negative value
    // gives one.
    const int count = std::max<int>(data.gintKeisinResultCount, 0) + 1;
    data.gtKeisinResults = util::sizedList<KeisinResult>(count);
    // The second bound covers an old list shorter than the count; the remaining entries stay as
    // sizedList made them.
    for (int i = 0; i < count && i < data.gtKeisinResultsOld.size(); ++i)
        data.gtKeisinResults[i] = review::resultFromOld(data.gtKeisinResultsOld.at(i));
}

void ConvertReviewResultsToOld(ReviewDataSet &data)
{
    const int count = std::max<int>(data.gintKeisinResultCount, 0) + 1;
    data.gtKeisinResultsOld = util::sizedList<KeisinResultOld>(count);
    for (int i = 0; i < count && i < data.gtKeisinResults.size(); ++i)
        data.gtKeisinResultsOld[i] = review::resultToOld(data.gtKeisinResults.at(i));
}

// Begins a person from a row that continues no one. It sets the cursor that
// AddTechStaffContinuation needs, so it must run first for each person.
void StartTechStaffPerson(TechStaffEntry &to, const TechStaffEntryOld &from, int &cursor)
{
    std::ranges::copy(from.Texts, to.Field1.begin());
    to.Field2 = from.Text5;
    to.Field4 = from.Continuation;
    for (int k = 0; k < 5; ++k)
        to.QualificationCodes[k] = from.QualificationCodes[k];
    // Field5 and Field15 start out with the same trades, and continuation rows keep filling them
    // in step.
    for (int k = 0; k < 2; ++k)
        to.Field5[k] = to.Field15[k] = from.Trades[k];
    to.Field9 = from.Text6;
    std::ranges::copy(from.Further, to.Field10.begin());
    // Codes 0 to 4 are taken, so the first continuation row writes 5 to 9 and the second 10 to 14.
    cursor = 5;
}

void AddTechStaffContinuation(TechStaffEntry &to, const TechStaffEntryOld &from, int &cursor)
{
    for (int k = 0; k < 5; ++k) {
        // A person keeps the first 151 codes.
        if (cursor + k < int(to.QualificationCodes.size()))
            to.QualificationCodes[cursor + k] = from.QualificationCodes[k];
    }
    // The cursor advances even when codes were dropped, so every later row of this person stays
    // past the end as well.
    cursor += 5;
    for (int k = 0; k < 2; ++k) {
        // Only a trade still at 0 is filled, so the first non-zero value wins: trades 3, 0
        // followed by a row with 7, 9 end as 3, 9.
        if (to.Field5[k] == 0)
            to.Field5[k] = to.Field15[k] = from.Trades[k];
    }
}

// Works in two passes over the old rows: the first counts persons to size the new list, the second
// fills it. Both must use the same test for a person, or the second pass could run past the sized
// pages. A year out of range changes nothing.
void ConvertTechStaffFromOld(ReviewDataSet &data, int year)
{
    if (year < 0 || year >= kReviewYears)
        return;
    const TechStaffListOld &old = data.gtTechStaffListOld[year];
    TechStaffList &list = data.gtTechStaffList[year];
    // Every row that continues no one is a person of the new list. The pages are sized once:
    // the page is the list's fastest index, so adding them one by one would move every row
    // at each page.
    qsizetype persons = 0;
    for (int i = 0; i < old.pageCount(); ++i) {
        // A blank row has no continuation mark either, so it counts as a person and takes a row in
        // the new list.
        for (int j = 0; j < TechStaffListOld::rowsPerPage; ++j)
            persons += old.entry(i, j).Continuation.isEmpty() ? 1 : 0;
    }
    constexpr qsizetype perPage = TechStaffList::rowsPerPage;
    // Rounds up to whole pages and keeps at least one. With 10 rows to a page, 11 persons would
    // give (11 + 9) / 10 = 2.
    list.resize(int(std::max<qsizetype>(1, (persons + perPage - 1) / perPage)));

    int pages = 1;
    int rows = 0;
    int cursor = 0;
    for (int i = 0; i < old.pageCount(); ++i) {
        for (int j = 0; j < TechStaffListOld::rowsPerPage; ++j) {
            const TechStaffEntryOld &from = old.entry(i, j);
            if (from.Continuation.isEmpty()) {
                // rows counts from 1 and is 0 only before the first person, which is what the test
                // for stray continuation rows relies on.
                if (++rows > TechStaffList::rowsPerPage) {
                    rows = 1;
                    ++pages;
                }
                StartTechStaffPerson(list.entry(pages - 1, rows - 1), from, cursor);
                continue;
            }
            // A continuation row before any person belongs to nobody and is dropped.
            if (rows == 0)
                continue;
            AddTechStaffContinuation(list.entry(pages - 1, rows - 1), from, cursor);
        }
    }
    TechStaffCountsFromOld(data, year);
}

// Old classes 0 to 2 become classes 5 to 7 of the new list; this function leaves classes 0 to 4
// alone. The year is not checked here, so a direct caller must pass one from 0 to kReviewYears -
// 1.
void TechStaffCountsFromOld(ReviewDataSet &data, int year)
{
    const TechStaffListOld &old = data.gtTechStaffListOld[year];
    TechStaffList &list = data.gtTechStaffList[year];
    for (int g = 0; g < 3; ++g) {
        for (int t = 0; t < 28; ++t)
            list.TradeCount(5 + g, t) = old.TradeCount(g, t);
        list.ClassTotal[5 + g] = old.ClassTotal[g];
    }
}

void ConvertTechStaffToOld(ReviewDataSet &data, int year)
{
    if (year < 0 || year >= kReviewYears)
        return;
    const TechStaffList &list = data.gtTechStaffList[year];
    TechStaffListOld &old = data.gtTechStaffListOld[year];
    old.resize(1);

    // A person takes one row or more, so the pages are added by doubling and the spare ones
    // dropped at the end: the page is the list's fastest index, so adding them one by one
    // would move every row at each page.
    int pages = 1;
    int rows = 0;
    // Hands out the next old row and adds pages when the last one is full. Growing can move the
    // rows, so a reference from an earlier call must not be used after a new one; the loop below
    // replaces its pointer at each call.
    const auto nextRow = [&]() -> TechStaffEntryOld & {
        if (++rows > TechStaffListOld::rowsPerPage) {
            rows = 1;
            if (++pages > old.pageCount())
                old.setPageCount(2 * old.pageCount());
        }
        return old.entry(pages - 1, rows - 1);
    };

    for (int i = 0; i < list.pageCount(); ++i) {
        for (int j = 0; j < TechStaffList::rowsPerPage; ++j) {
            const TechStaffEntry &from = list.entry(i, j);
            TechStaffEntryOld *to = &nextRow();
            std::ranges::copy(from.Field1, to->Texts.begin());
            to->Text5 = from.Field2;
            to->Text6 = from.Field9;
            std::ranges::copy(from.Field10, to->Further.begin());

            const auto &codes = from.QualificationCodes;
            const int last = int(codes.size()) - 1;
            int slot = 0;
            // Spreads the codes over rows of five. Twelve codes without a gap take three rows:
            // after index 4 and index 9 the next code is positive and opens a row, and after index
            // 14 the next one is 0 and ends the person. The look-ahead happens only when a row is
            // full, so codes behind a 0 at index 5, 10 and so on are not carried.
            for (int l = 0; l <= last; ++l) {
                to->QualificationCodes[slot] = codes[l];
                if (slot == 4) {
                    // Past the last code there is nothing more to carry.
                    if (l == last || codes[l + 1] <= 0)
                        break;
                    to = &nextRow();
                    // The conversion back tests only whether this text is empty, so the mark is
                    // what ties the row to the person above.
                    to->Continuation = QStringLiteral("+");
                    slot = 0;
                } else {
                    ++slot;
                }
            }
            // By now the pointer stands on the person's last row, so the trades of someone with
            // several rows land on a continuation row. AddTechStaffContinuation takes them from
            // there when the first row has 0.
            to->Trades = from.Field5;
        }
    }
    // Doubling may have left unused pages, and the conversion back would read each blank row on
    // them as a person.
    if (old.pageCount() != pages)
        old.setPageCount(pages);
    // The reverse of TechStaffCountsFromOld: classes 5 to 7 return to 0 to 2, and the other
    // classes have no place in the old list.
    for (int g = 0; g < 3; ++g) {
        for (int t = 0; t < 28; ++t)
            old.TradeCount(g, t) = list.TradeCount(5 + g, t);
        old.ClassTotal[g] = list.ClassTotal[5 + g];
    }
}

void ConvertReviewTextEntriesFromOld(const OldReviewRecords &old, ReviewDataSet &data)
{
    // The loop runs over the new array, so the old one must hold at least as many entries.
    for (std::size_t i = 0; i < data.gtReviewTextEntries.size(); ++i) {
        for (int k = 0; k < 3; ++k)
            data.gtReviewTextEntries[i].Texts[k] = old.gtReviewTextEntriesOld[i].Texts[k];
    }
}

void ConvertCompletedWorksFromOld(const OldReviewRecords &old, ReviewDataSet &data)
{
    const CompletedWorksTableOld &from = old.gtCompletedWorksOld;
    CompletedWorksTable &to = data.gtCompletedWorksInput;
    for (int c = 0; c < 5; ++c) {
        std::copy(from.Columns[c].begin(), from.Columns[c].end(), to.Columns[c].begin());
        // Emptied after the copy, so nothing that stood in slot 31 before the conversion survives.
        to.Columns[c][31].clear();
    }
    to.Field2 = from.Field2;
    to.Dates1 = from.Dates1;
    to.Dates2 = from.Dates2;
    to.Field5 = from.Field5;
    to.Amounts = from.Amounts;
    to.Texts = from.Texts;
}

void ConvertFixedAssetsFromOld(const OldReviewRecords &old, ReviewDataSet &data)
{
    const FixedAssetRegisterOld &from = old.gtFixedAssetRegisterOld;
    FixedAssetRegister &to = data.gtFixedAssetRegister;
    to.Column1 = from.Column1;
    to.Column2 = from.Column2;
    to.Column3 = from.Column3;
}

namespace {

// Both period conversions start here, so gtCompanyInfo must be filled before either runs. The
// profit date comes from Dates[3]; Dates[2] is not used.
void periodZeroFromCompany(ReviewDataSet &data)
{
    FiscalPeriods &periods = data.gtFiscalPeriods;
    const CompanyInfo &company = data.gtCompanyInfo;
    periods.PeriodNo[0] = company.PeriodNo;
    periods.StartDate[0] = company.Dates[0];
    periods.EndDate[0] = company.Dates[1];
    periods.ProfitDate[0] = company.Dates[3];
}

} // namespace

void ConvertFiscalPeriodsFromOld(ReviewDataSet &data)
{
    periodZeroFromCompany(data);
    FiscalPeriods &periods = data.gtFiscalPeriods;
    const KyokaBasicInfo &kyoka = data.gtKyokaBasicInfo;
    // Pointers let one loop serve both date arrays without copying them: k = 0 fills period 1 and
    // k = 1 fills period 2.
    const std::array<const std::array<QString, 3> *, 2> earlier{&kyoka.FirstPeriodDates, &kyoka.SecondPeriodDates};
    for (int k = 0; k < 2; ++k) {
        periods.PeriodNo[k + 1] = kyoka.PeriodNumbers[k];
        periods.StartDate[k + 1] = (*earlier[k])[0];
        periods.EndDate[k + 1] = (*earlier[k])[1];
        periods.ProfitDate[k + 1] = (*earlier[k])[2];
    }
}

// Unlike ConvertFiscalPeriodsFromOld, this sets only start and end dates for periods 1 and 2;
// their numbers and profit dates keep what they held.
void ConvertFiscalPeriodsFromOld80(ReviewDataSet &data)
{
    periodZeroFromCompany(data);
    FiscalPeriods &periods = data.gtFiscalPeriods;
    const KyokaBasicInfo &kyoka = data.gtKyokaBasicInfo;
    periods.StartDate[1] = kyoka.FirstPeriodDates[0];
    periods.EndDate[1] = kyoka.FirstPeriodDates[1];
    periods.StartDate[2] = kyoka.SecondPeriodDates[0];
    periods.EndDate[2] = kyoka.SecondPeriodDates[1];
}

namespace {

// One row of the table of catch-all lines: `count` entries of section `section` take the
// amounts from `firstAmount` on and the names from `firstName` on.
struct OtherLines final
{
    int section;
    int count;
    int firstAmount;
    int firstName;
};

// Amounts and names need separate start indexes because the two arrays are not aligned. The first
// row takes BS[11] to BS[15] with BSName[12] to BSName[16] into entries 0 to 4 of section 0.
const OtherLines kHojinOthers[] = {
    {0, 5, 11, 12}, {1, 1, 38, 38}, {2, 1, 47, 48}, {3, 5, 75, 78}, {4, 2, 87, 91},
};
const OtherLines kKojinOthers[] = {
    {0, 3, 7, 8}, {1, 1, 19, 21}, {2, 3, 31, 34}, {3, 2, 37, 41},
};

} // namespace

void CopyOtherLinesToSeparateItems(ReviewDataSet &data)
{
    // Both statement kinds are handled in all three slots, whatever the company kind. The lines
    // are copied, not moved, so the statements stay unchanged.
    for (int k = 0; k < 3; ++k) {
        const HojinZaimu &hojin = data.gtHojinZaimu[k];
        HojinSeparateItems &hojinItems = data.gtHojinSeparateItems[k];
        for (const OtherLines &lines : kHojinOthers) {
            for (int e = 0; e < lines.count; ++e) {
                hojinItems.Amount[lines.section][e] = hojin.BS[lines.firstAmount + e];
                hojinItems.Name[lines.section][e] = hojin.BSName[lines.firstName + e];
            }
        }
        const KojinZaimu &kojin = data.gtKojinZaimu[k];
        KojinSeparateItems &kojinItems = data.gtKojinSeparateItems[k];
        for (const OtherLines &lines : kKojinOthers) {
            for (int e = 0; e < lines.count; ++e) {
                kojinItems.Amount[lines.section][e] = kojin.BS[lines.firstAmount + e];
                kojinItems.Name[lines.section][e] = kojin.BSName[lines.firstName + e];
            }
        }
    }
}

void ConvertReviewResultsFromOld() { ConvertReviewResultsFromOld(reviewData()); }
void ConvertReviewResultsToOld() { ConvertReviewResultsToOld(reviewData()); }
void ConvertTechStaffFromOld(int year) { ConvertTechStaffFromOld(reviewData(), year); }
void ConvertTechStaffToOld(int year) { ConvertTechStaffToOld(reviewData(), year); }
void ConvertReviewTextEntriesFromOld() { ConvertReviewTextEntriesFromOld(oldReviewRecords(), reviewData()); }
void ConvertCompletedWorksFromOld() { ConvertCompletedWorksFromOld(oldReviewRecords(), reviewData()); }
void ConvertFixedAssetsFromOld() { ConvertFixedAssetsFromOld(oldReviewRecords(), reviewData()); }
void ConvertFiscalPeriodsFromOld() { ConvertFiscalPeriodsFromOld(reviewData()); }
void ConvertFiscalPeriodsFromOld80() { ConvertFiscalPeriodsFromOld80(reviewData()); }
void CopyOtherLinesToSeparateItems() { CopyOtherLinesToSeparateItems(reviewData()); }

// The piece converter's return value is passed on untouched, and the converted text comes back
// through result.
int ToFullWidthKana(QString &result, const QString &piece)
{
    return sjis::toWideKanaPiece(result, piece);
}

} // namespace fintrans
