#pragma once

// What a review file read by DataConvert needs before it is written as version 10.1: the
// standard wording in note texts the file left empty and, for files of older versions, the
// places whose meaning moved between versions.

namespace fintrans {

struct ReviewDataSet;

// Empty note texts of the five periods get their standard wording; a text that holds
// anything, blanks included, is kept.
void FillEmptyNoteTexts(ReviewDataSet &data);

// All fix-ups for a file whose version code (GetReviewFileVersion) was `versionCode`.
void ApplyReadFixups(ReviewDataSet &data, int versionCode);
void ApplyReadFixups(int versionCode);

} // namespace fintrans
