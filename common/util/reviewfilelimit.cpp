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

Result<void> saveWithinTheLimit(const QString &path, const StreamedBytes &write, const SavedFileCheck &verify,
                                qint64 &tooLarge)
{
    tooLarge = 0;
    qint64 size = 0;
    bool made = false;
    const Result<void> saved = saveStreamed(
        path,
        [&](const ByteSink &sink) -> Result<void> {
            bool sinkTakes = true;
            const Result<void> written = write([&](const char *data, qsizetype bytes) {
                size += bytes;
                if (sinkTakes && size <= kLargestReviewFile)
                    sinkTakes = sink(data, bytes);
                return true;
            });
            made = bool(written);
            if (written && size > kLargestReviewFile)
                return fail(WrittenFileTooLargeReason(size));
            return written;
        },
        verify);
    // The disk's refusal of the first bytes is the save's failure; the size still decides.
    if (made && size > kLargestReviewFile) {
        tooLarge = size;
        return fail(WrittenFileTooLargeReason(size));
    }
    return saved;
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
