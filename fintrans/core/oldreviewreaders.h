#pragma once

// Readers of review files 7.0 to 9.3 into the library's data set. `minor` is the file's minor
// version counted from the first one each reader knows (7.0: 0, 8.0: 0, 8.5: 0, 9.0: 0).
//
// The caller has reset the data set and checked the header. Each reader reads the whole file
// into records of its own first; only a file that fits its version's layout is put in place
// and converted up to the current records. A file may end early between two items of the
// layout (older writers left some without their last records): what is missing reads as
// empty texts and zeros. A file that ends inside an item, or goes on after the layout, is
// damaged: it gets the error box and False, and leaves the data set as it was.

#include <QString>

#include <optional>

namespace review {
struct TechStaffEntry7;
struct TechStaffEntryOld;
} // namespace review

namespace fintrans {

struct ReviewDataSet;
struct OldReviewRecords;
class ReviewSource;
struct StaffInSource;
struct OldListsInSource;

// The staff roster is brought up to the review roster member by member. With `streamed` it stays
// in the file, which `streamed` then describes (none for a layout without a roster): the data set
// holds its count and no member, and the file must stay open until the roster is taken from it.
bool ReadReviewFile7(ReviewSource &file, int minor, std::optional<StaffInSource> *streamed = nullptr);
// With `lists` as well, the technical-staff rows, the review strings and the review results stay in
// the file too, which `lists` then describes: the data set holds the lists' counts and pages and no
// row, string or result.
// So do the readers of 8.x and 9.x below (the short 8.1 layout holds neither list).
bool ReadReviewFile7(ReviewSource &file, int minor, std::optional<StaffInSource> *streamed, OldListsInSource *lists);
bool ReadReviewFile8(ReviewSource &file, int minor, std::optional<StaffInSource> *streamed = nullptr);
bool ReadReviewFile8(ReviewSource &file, int minor, std::optional<StaffInSource> *streamed, OldListsInSource *lists);
bool ReadReviewFile85(ReviewSource &file, int minor, std::optional<StaffInSource> *streamed = nullptr);
bool ReadReviewFile85(ReviewSource &file, int minor, std::optional<StaffInSource> *streamed, OldListsInSource *lists);
bool ReadReviewFile9(ReviewSource &file, int minor, std::optional<StaffInSource> *streamed = nullptr);
bool ReadReviewFile9(ReviewSource &file, int minor, std::optional<StaffInSource> *streamed, OldListsInSource *lists);

// The two records of version 7 files into the current ones, for review years 0-2.
void ConvertKeisinApplicationFrom7(const OldReviewRecords &old, ReviewDataSet &data);
// The 7.x technical-staff list of `year` into the current list of 30-row pages, rows grouped
// by person as those of later old files; counts and totals of classes 0-2 come along.
void ConvertTechStaffFrom7(const OldReviewRecords &old, ReviewDataSet &data, int year);
// A 7.x technical-staff row as the old list of later files holds it.
review::TechStaffEntryOld TechStaffRowFrom7(const review::TechStaffEntry7 &row);

// The corporation statements of `period` from the 7.0 to the 7.1 layout: numbered "other"
// names that moved get the 7.1 name, and the deferred-asset amounts are regrouped. An error
// stops the conversion with the error box; what was done stays.
void ConvertHojinZaimu70To71(ReviewDataSet &data, int period);

// Whether a name reads "その他" followed by a number (full-width digits count).
bool IsNumberedOtherName(const QString &text);

} // namespace fintrans
