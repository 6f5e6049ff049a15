#pragma once

// What a review file read by DataConvert needs before it is written as version 10.1: the
// standard wording in note texts the file left empty and, for files of older versions, the
// places whose meaning moved between versions.

#include <QtGlobal>

#include <array>

namespace review {
struct OtherReviewItems;
}

namespace fintrans {

struct ReviewDataSet;

// The welfare items of the other review items, recoded from the application's seven answers
// (1 yes, 2 no; only employment and health insurance keep a third state for "not applicable"),
// and the disaster-agreement item from its review option (1 yes, anything else no).
void SetWelfareItems(review::OtherReviewItems &items, const std::array<quint8, 7> &answers,
                     qint32 disasterAgreement);

// Empty note texts of the five periods get their standard wording; a text that holds
// anything, blanks included, is kept.
void FillEmptyNoteTexts(ReviewDataSet &data);

// All fix-ups for a file whose version code (GetReviewFileVersion) was `versionCode`.
void ApplyReadFixups(ReviewDataSet &data, int versionCode);
void ApplyReadFixups(int versionCode);

} // namespace fintrans
