#include "reviewfilelimit.h"

namespace util {

QString ReviewFileTooLargeReason(qint64 size)
{
    // Whole MB, rounded up, so that a file just above the limit never reads as the limit itself.
    const qint64 mb = (size + (1 << 20) - 1) >> 20;
    return QStringLiteral("ファイルの大きさ（%1 MB）が、読み込めるファイルの上限（%2 MB）を超えています。")
        .arg(mb)
        .arg(kLargestReviewFile >> 20);
}

} // namespace util
