#pragma once

// The licence transfer of FileControl.ConvertFromKyokaToKeisin: the review data file is loaded
// and the licence data file read, the user picks what to take from the licence file and
// confirms, and the chosen groups go into the review data file, which is saved in place.

#include <QString>

#include <functional>

namespace fintrans {

// `loadReviewFile` is the member's LoadFile. False when a file is missing from the call, a
// file cannot be read, the user cancels, or the review file cannot be saved.
bool ConvertLicenceToReview(const QString &kyokaFile, const QString &keisinFile,
                            const std::function<bool(const QString &)> &loadReviewFile);

} // namespace fintrans
