#include "reviewfilelimit.h"

#include "systemerror.h"

namespace util {

namespace {

// Whole MB, rounded up, so that a file just above the limit never reads as the limit itself.
qint64 wholeMegabytes(qint64 size)
{
    return (size + (1 << 20) - 1) >> 20;
}

} // namespace

QString ReviewFileTooLargeReason(qint64 size)
{
    return QStringLiteral("ファイルの大きさ（%1 MB）が、読み込めるファイルの上限（%2 MB）を超えています。")
        .arg(wholeMegabytes(size))
        .arg(kLargestReviewFile >> 20);
}

std::optional<qint64> sizeAboveTheLimit(const StreamedBytes &write)
{
    qint64 size = 0;
    const Result<void> made = write([&size](const char *, qsizetype bytes) {
        size += bytes;
        return true;
    });
    if (!made || size <= kLargestReviewFile)
        return std::nullopt;
    return size;
}

QString WrittenFileTooLargeReason(qint64 size)
{
    return QStringLiteral("書き出すファイルの大きさ（%1 MB）が、読み込めるファイルの上限（%2 MB）を超えます。")
        .arg(wholeMegabytes(size))
        .arg(kLargestReviewFile >> 20);
}

QString WrittenFileTooLargeMessage(const QString &path, qint64 size)
{
    return MessageWithFileReason(QStringLiteral("ファイルが読み込める大きさを超えるため、書き出せません。"), path,
                                 WrittenFileTooLargeReason(size));
}

} // namespace util
