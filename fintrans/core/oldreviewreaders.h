#pragma once

// Readers of review files 7.0 to 9.3 into the library's data set. `minor` is the file's minor
// version counted from the first one each reader knows (7.0: 0, 8.0: 0, 8.5: 0, 9.0: 0).
// Each returns False after its message when the file cannot be read.

#include <QString>

namespace fintrans {

bool ReadReviewFile7(const QString &path, int minor);
bool ReadReviewFile8(const QString &path, int minor);
bool ReadReviewFile85(const QString &path, int minor);
bool ReadReviewFile9(const QString &path, int minor);

} // namespace fintrans
