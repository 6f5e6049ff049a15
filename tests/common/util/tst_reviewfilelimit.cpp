// A file written for the caller is held to the size limit in the one pass that writes it: one that
// exceeds the limit is refused before it takes the target's place, with its whole size, whatever
// the disk did meanwhile; the target stays as it was and nothing is left beside it.

#include <reviewfilelimit.h>
#include <safesave.h>
#include <systemerror.h>

#include <testsupport.h>

#include <QDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

constexpr qint64 kLimit = util::kLargestReviewFile;

class SaveWithinTheLimit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = testsupport::freshFolder(QString::fromLatin1(
            ::testing::UnitTest::GetInstance()->current_test_info()->name()));
        target = folder + QStringLiteral("/target.tdt");
        ASSERT_TRUE(testsupport::writeFile(target, "previous"));
    }
    void TearDown() override { util::failSavesAt(util::SaveStep::Write, 0); }

    // A write of `size` bytes of 'x' in pieces of 1 MiB; with `failAfter` it gives up, as a
    // source that stopped giving its bytes, once it has handed that many over.
    util::StreamedBytes bytes(qint64 size, qint64 failAfter = -1)
    {
        return [this, size, failAfter](const util::ByteSink &sink) -> Result<void> {
            ++writes;
            static const QByteArray piece(1 << 20, 'x');
            for (qint64 done = 0; done < size;) {
                if (failAfter >= 0 && done >= failAfter)
                    return fail(QStringLiteral("the source stopped"));
                const qsizetype length = qsizetype(qMin<qint64>(piece.size(), size - done));
                if (!sink(piece.constData(), length))
                    return fail(QString());
                done += length;
            }
            return {};
        };
    }

    QStringList filesInFolder() const { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

    QString folder;
    QString target;
    int writes = 0;
};

} // namespace

TEST_F(SaveWithinTheLimit, AFileUpToTheLimitIsWrittenInOnePass)
{
    qint64 tooLarge = -1;
    const Result<void> saved = util::saveWithinTheLimit(target, bytes(3 << 20), {}, tooLarge);
    ASSERT_TRUE(saved) << saved.error().toStdString();
    EXPECT_EQ(tooLarge, 0);
    EXPECT_EQ(writes, 1) << "the bytes are counted as they are written, never made a second time";
    EXPECT_EQ(testsupport::readFile(target), QByteArray(3 << 20, 'x'));
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("target.tdt")});
}

// Above the limit, on a disk that takes the bytes or one that is full: the whole size is said, the
// target stays. A write that fails on its own way past the limit is the save's failure as before.
TEST_F(SaveWithinTheLimit, AFileAboveTheLimitIsRefusedWithItsWholeSizeAndTheTargetStays)
{
    const qint64 above = kLimit + (5 << 20) + 7;
    const struct
    {
        const char *what;
        int diskError;
        qint64 failAfter;
        qint64 tooLarge;
        QString reason;
    } cases[] = {
        {"a disk that takes the bytes", 0, -1, above, util::WrittenFileTooLargeReason(above)},
        {"a full disk", ENOSPC, -1, above, util::WrittenFileTooLargeReason(above)},
        {"a source that stops past the limit", 0, kLimit + (2 << 20), 0, QStringLiteral("the source stopped")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        writes = 0;
        util::failSavesAt(util::SaveStep::Write, c.diskError);
        qint64 tooLarge = -1;
        const Result<void> saved = util::saveWithinTheLimit(target, bytes(above, c.failAfter), {}, tooLarge);
        util::failSavesAt(util::SaveStep::Write, 0);
        EXPECT_FALSE(saved);
        if (!saved)
            EXPECT_EQ(saved.error(), c.reason);
        EXPECT_EQ(tooLarge, c.tooLarge);
        EXPECT_EQ(writes, 1);
        EXPECT_EQ(testsupport::readFile(target), QByteArray("previous"));
        EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("target.tdt")});
    }
    // The reason names the size in whole MB, rounded up, and the limit.
    EXPECT_EQ(util::WrittenFileTooLargeReason(above),
              QString::fromUtf8("書き出すファイルの大きさ（518 MB）が、読み込めるファイルの上限（512 MB）を超えます。"));
}
