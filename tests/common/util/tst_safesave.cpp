// The one safe save: the temporary file has no name until it is complete, only the save's own
// leftovers are removed, the previous file stays on every failure, and a failure gives the
// system's reason in Japanese.

#include <readerreply.h>
#include <safesave.h>
#include <systemerror.h>

#include <testsupport.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <new>
#include <string>

#include <unistd.h>

using util::saveVerified;

namespace {

class SafeSave : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = testsupport::freshFolder(QString::fromLatin1(
            ::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override
    {
        for (const util::SaveStep step :
             {util::SaveStep::Create, util::SaveStep::Write, util::SaveStep::Sync, util::SaveStep::Rename})
            util::failSavesAt(step, 0);
        util::alterSavedFilesWith({});
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString path(const char *name) const { return folder + QLatin1Char('/') + QString::fromUtf8(name); }
    QStringList entries() const
    {
        QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    }

    QString folder;
};

QStringList g_seenWhileVerifying;
QString g_verifiedFolder;

bool listFolderAndAccept(const QByteArray &)
{
    g_seenWhileVerifying = QDir(g_verifiedFolder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    return true;
}

bool listFolderAndRefuse(const QByteArray &bytes)
{
    listFolderAndAccept(bytes);
    return false;
}

} // namespace

TEST_F(SafeSave, TemporaryFileHasNoNameUntilItIsComplete)
{
    const QString file = path("out.tdt");
    ASSERT_TRUE(testsupport::writeFile(file, "previous"));
    g_verifiedFolder = folder;
    // Every byte is on the disk and read back when the check runs; the folder still shows only
    // the old file.
    ASSERT_TRUE(saveVerified(file, QByteArray(300000, 'n'), &listFolderAndAccept));
    EXPECT_EQ(g_seenWhileVerifying, QStringList{QStringLiteral("out.tdt")});
    EXPECT_EQ(testsupport::readFile(file), QByteArray(300000, 'n'));

    EXPECT_FALSE(saveVerified(file, QByteArray(1000, 'x'), &listFolderAndRefuse));
    EXPECT_EQ(g_seenWhileVerifying, QStringList{QStringLiteral("out.tdt")});
    EXPECT_EQ(testsupport::readFile(file), QByteArray(300000, 'n'));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("out.tdt")});

    // A new file appears whole under its name, and with the usual permissions.
    ASSERT_TRUE(saveVerified(path("new.tdt"), "new"));
    EXPECT_EQ(testsupport::readFile(path("new.tdt")), QByteArray("new"));
    const QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                        | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                                        | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(path("new.tdt")) & modeBits,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

// A save removes only what a killed save of the same target left: a regular file of this user
// named ".<name>.tendra-save-" and six letters or digits. The user's own hidden files beside the
// target, with any other name, stay whatever they look like.
TEST_F(SafeSave, SaveRemovesOnlyItsOwnLeftovers)
{
    const struct
    {
        const char *target;
        const char *name;
        bool removed;
    } cases[] = {
        {"out.tdt", ".out.tdt.tendra-save-a1B2c3", true},
        {"out.tdt", ".out.tdt.tendra-save-ZZZZZZ", true},
        {"書類1.tns", ".書類1.tns.tendra-save-q9W8e7", true},
        {"書類1.tns", ".書類1.tns.backup", false},
        {"data.tns", ".data.tns.old001", false},
        {"out.tdt", ".out.tdt.a1B2c3", false},   // six letters or digits, but not the save's mark
        {"out.tdt", ".other.tdt.tendra-save-a1B2c3", false},
        {"out.tdt", ".out.tdt.tendra-save-a1B2c", false},
        {"out.tdt", ".out.tdt.tendra-save-a1B2c3d", false},
        {"out.tdt", ".out.tdt.tendra-save-a-B2c3", false},
        {"out.tdt", "out.tdt.tendra-save-a1B2c3", false},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(testsupport::writeFile(path(c.name), "the user's"));
        ASSERT_TRUE(testsupport::writeFile(path(c.target), "previous"));
        ASSERT_TRUE(saveVerified(path(c.target), "new")) << c.name;
        EXPECT_EQ(QFileInfo::exists(path(c.name)), !c.removed) << c.name;
        if (!c.removed) {
            EXPECT_EQ(testsupport::readFile(path(c.name)), QByteArray("the user's")) << c.name;
        }
        QFile::remove(path(c.name));
    }
    // What only looks like a leftover is not one: a link of the pattern (its target is the
    // user's) and a folder stay.
    ASSERT_TRUE(testsupport::writeFile(path("kept"), "the user's"));
    ASSERT_TRUE(QFile::link(path("kept"), path(".out.tdt.tendra-save-L1nk00")));
    ASSERT_TRUE(QDir().mkpath(path(".out.tdt.tendra-save-F0lder")));
    ASSERT_TRUE(saveVerified(path("out.tdt"), "newer"));
    EXPECT_TRUE(QFileInfo(path(".out.tdt.tendra-save-L1nk00")).isSymLink());
    EXPECT_TRUE(QFileInfo(path(".out.tdt.tendra-save-F0lder")).isDir());
    EXPECT_EQ(testsupport::readFile(path("kept")), QByteArray("the user's"));
}

// Whatever fails, the previous file stays whole, nothing of the save is left beside it, and
// the reason is the system's, in Japanese. A full disk and a folder the system refuses are
// stood in for (a test cannot always make them); a file the user protected is a real one.
TEST_F(SafeSave, FailuresKeepThePreviousFileAndGiveTheSystemsReason)
{
    const struct
    {
        const char *what;
        util::SaveStep step;
        int errnum;
        const char *reason;
    } cases[] = {
        {"a read-only folder", util::SaveStep::Create, EACCES, "書き込みが禁止されています。"},
        {"a read-only medium", util::SaveStep::Create, EROFS, "読み取り専用の場所のため書き込めません。"},
        {"a full disk", util::SaveStep::Write, ENOSPC, "ディスクの空き領域が不足しています。"},
        {"a full quota", util::SaveStep::Write, EDQUOT, "ディスクの空き領域が不足しています。"},
        {"a disk that fails to keep the bytes", util::SaveStep::Sync, EIO, "ディスクの読み書きでエラーが発生しました。"},
        {"a rename the folder refuses", util::SaveStep::Rename, EACCES, "書き込みが禁止されています。"},
    };
    const QString file = path("out.tdt");
    ASSERT_TRUE(testsupport::writeFile(file, "previous"));
    for (const auto &c : cases) {
        util::failSavesAt(c.step, c.errnum);
        const Result<void> saved = saveVerified(file, "new");
        util::failSavesAt(c.step, 0);
        ASSERT_FALSE(saved) << c.what;
        EXPECT_EQ(saved.error(), QString::fromUtf8(c.reason)) << c.what;
        EXPECT_EQ(testsupport::readFile(file), QByteArray("previous")) << c.what;
        EXPECT_EQ(entries(), QStringList{QStringLiteral("out.tdt")}) << c.what;
    }

    // A file whose write permission the user took away stays as it is, also for a user the
    // system would let write it.
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup));
    const Result<void> protectedFile = saveVerified(file, "new");
    ASSERT_FALSE(protectedFile);
    EXPECT_EQ(protectedFile.error(), QStringLiteral("書き込みが禁止されています。"));
    EXPECT_EQ(testsupport::readFile(file), QByteArray("previous"));
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));

    // A real read-only folder, where the system enforces one for this user.
    if (::geteuid() != 0) {
        ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        const Result<void> readOnly = saveVerified(file, "new");
        ASSERT_FALSE(readOnly);
        EXPECT_EQ(readOnly.error(), QStringLiteral("書き込みが禁止されています。"));
        EXPECT_EQ(testsupport::readFile(file), QByteArray("previous"));
    }
}

// A target whose folder is gone, or whose "folder" is a file, is refused with the system's
// reason, and nothing is made.
TEST_F(SafeSave, RefusesATargetWhoseFolderIsGone)
{
    const Result<void> missing = saveVerified(path("gone/new.tdt"), "new");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), QStringLiteral("ファイルまたはフォルダーが見つかりません。"));
    EXPECT_FALSE(QFileInfo::exists(path("gone")));

    ASSERT_TRUE(testsupport::writeFile(path("plain.txt"), "plain"));
    for (const char *below : {"plain.txt/new.tdt", "plain.txt/deeper/new.tdt"}) {
        const Result<void> belowFile = saveVerified(path(below), "new");
        ASSERT_FALSE(belowFile) << below;
        EXPECT_EQ(belowFile.error(), QString::fromUtf8("パスの途中にフォルダーではなくファイルがあります。")) << below;
    }
    EXPECT_EQ(testsupport::readFile(path("plain.txt")), QByteArray("plain"));
}

// The reasons of Qt's file classes come out in the same words as the save's own.
TEST(SystemError, QtFileReasonsInTheSameWords)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("systemerror"));
    QFile missing(folder + QStringLiteral("/none/file"));
    ASSERT_FALSE(missing.open(QIODevice::ReadOnly));
    EXPECT_EQ(util::FileErrorText(missing), util::SystemErrorText(ENOENT));
    QFile folderAsFile(folder);
    ASSERT_FALSE(folderAsFile.open(QIODevice::WriteOnly));
    EXPECT_EQ(util::FileErrorText(folderAsFile), QStringLiteral("同じ名前のフォルダーがあります。"));
    // A reason of Qt's own, which comes from no error number.
    QFile folderToRead(folder);
    ASSERT_FALSE(folderToRead.open(QIODevice::ReadOnly));
    EXPECT_EQ(util::FileErrorText(folderToRead), QStringLiteral("ファイルではなくフォルダーです。"));
    EXPECT_EQ(util::SystemErrorText(ENOSPC), QStringLiteral("ディスクの空き領域が不足しています。"));
    EXPECT_TRUE(util::SystemErrorText(0).isEmpty());
    EXPECT_EQ(util::MessageWithFileReason(QStringLiteral("保存できません。"), QStringLiteral("/a/b.tns"),
                                          QStringLiteral("書き込みが禁止されています。")),
              QStringLiteral("保存できません。\r\n\r\nファイル：/a/b.tns\r\n理由：書き込みが禁止されています。"));
}

// Memory that runs out as the save reads the file back or checks it is said as memory, not as a
// disk that gave back other bytes, and the previous file stays.
TEST_F(SafeSave, MemoryThatRunsOutCheckingIsSaidAsMemory)
{
    const QString target = path("review.tdt");
    ASSERT_TRUE(testsupport::writeFile(target, "previous"));
    const Result<void> saved = saveVerified(target, "new", [](const QByteArray &) -> Result<void> {
        throw std::bad_alloc();
    });
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(), util::memoryShortReason());
    EXPECT_EQ(testsupport::readFile(target), QByteArray("previous"));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("review.tdt")});
}

namespace {

// Hands `bytes` to the sink in pieces of `piece` bytes.
util::StreamedBytes inPieces(const QByteArray &bytes, qsizetype piece)
{
    return [bytes, piece](const util::ByteSink &sink) -> Result<void> {
        for (qsizetype done = 0; done < bytes.size(); done += piece) {
            if (!sink(bytes.constData() + done, qMin(piece, bytes.size() - done)))
                return fail(QString());
        }
        return {};
    };
}

} // namespace

// A streamed save writes what it is handed, however it is cut, checks the file as the disk holds
// it, and on any failure keeps the previous file with the reason of the step that failed.
TEST_F(SafeSave, StreamedSaveWritesWhatItIsHandedOrKeepsThePreviousFile)
{
    const QString target = path("review.tdt");
    ASSERT_TRUE(testsupport::writeFile(target, "previous"));
    QByteArray bytes(3 * 1024 * 1024 + 17, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 + i / 4096);

    QByteArray checked;
    const Result<void> saved = util::saveStreamed(target, inPieces(bytes, 4099), [&](int descriptor) {
        checked = QByteArray(bytes.size(), Qt::Uninitialized);
        return ::pread(descriptor, checked.data(), std::size_t(checked.size()), 0) == checked.size();
    });
    ASSERT_TRUE(saved) << saved.error().toStdString();
    EXPECT_TRUE(checked == bytes) << "the check reads the written file";
    EXPECT_TRUE(testsupport::readFile(target) == bytes);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("review.tdt")});

    ASSERT_TRUE(testsupport::writeFile(target, "previous"));
    const struct
    {
        const char *what;
        util::StreamedBytes write;
        util::SavedFileCheck check;
        QString reason;
    } cases[] = {
        {"a refused check", inPieces(bytes, 1 << 20), [](int) { return false; },
         QStringLiteral("書き込んだ内容を読み戻して確かめることができませんでした。")},
        {"bytes that could not be made", [](const util::ByteSink &) -> Result<void> { return fail(QStringLiteral("why")); },
         {}, QStringLiteral("why")},
        {"memory that runs out making them", [](const util::ByteSink &) -> Result<void> { throw std::bad_alloc(); },
         {}, util::memoryShortReason()},
    };
    for (const auto &c : cases) {
        const Result<void> failed = util::saveStreamed(target, c.write, c.check);
        ASSERT_FALSE(failed) << c.what;
        EXPECT_EQ(failed.error(), c.reason) << c.what;
        EXPECT_EQ(testsupport::readFile(target), QByteArray("previous")) << c.what;
        EXPECT_EQ(entries(), QStringList{QStringLiteral("review.tdt")}) << c.what;
    }

    // A disk that fills up half-way: the system's reason, and the maker hears of it.
    util::failSavesAt(util::SaveStep::Write, ENOSPC);
    bool heard = false;
    const Result<void> full = util::saveStreamed(target, [&](const util::ByteSink &sink) -> Result<void> {
        heard = !inPieces(bytes, 1 << 20)(sink);
        return heard ? fail(QString()) : Result<void>{};
    });
    util::failSavesAt(util::SaveStep::Write, 0);
    ASSERT_FALSE(full);
    EXPECT_TRUE(heard);
    EXPECT_EQ(full.error(), QStringLiteral("ディスクの空き領域が不足しています。"));
    EXPECT_EQ(testsupport::readFile(target), QByteArray("previous"));
}

// A file that reads back other than it was written is refused with the reason of a read-back
// that differs, and the previous file stays: a byte changed at the start, in the middle or in the
// last block, the file cut short or grown by a byte. Both saves read back what is on the disk,
// not what they hold, so a change that leaves the bytes as they were passes.
TEST_F(SafeSave, AFileThatReadsBackOtherwiseIsRefusedAndThePreviousFileStays)
{
    const QString target = path("review.tdt");
    QByteArray bytes(2 * 1024 * 1024 + 4099, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 13 + i / 512);
    const auto changeByte = [](off_t at) {
        return [at](int descriptor) {
            char byte = 0;
            ASSERT_EQ(::pread(descriptor, &byte, 1, at), 1);
            byte = char(~byte);
            ASSERT_EQ(::pwrite(descriptor, &byte, 1, at), 1);
        };
    };
    const struct
    {
        const char *what;
        util::SavedFileChange change;
        bool refused;
    } changes[] = {
        {"the first byte changed", changeByte(0), true},
        {"a byte in the middle changed", changeByte(off_t(bytes.size() / 2)), true},
        {"a byte of the last block changed", changeByte(off_t(bytes.size() - 1)), true},
        {"the file cut short", [&](int descriptor) { ASSERT_EQ(::ftruncate(descriptor, off_t(bytes.size() - 1)), 0); },
         true},
        {"a byte added", [&](int descriptor) { ASSERT_EQ(::pwrite(descriptor, "x", 1, off_t(bytes.size())), 1); }, true},
        {"a byte written over with itself",
         [&](int descriptor) { ASSERT_EQ(::pwrite(descriptor, bytes.constData() + 7, 1, 7), 1); }, false},
    };
    const struct
    {
        const char *what;
        std::function<Result<void>()> save;
    } saves[] = {
        {"saveVerified", [&] { return saveVerified(target, bytes); }},
        {"saveStreamed", [&] { return util::saveStreamed(target, inPieces(bytes, 65537)); }},
    };
    for (const auto &save : saves) {
        for (const auto &c : changes) {
            const std::string label = std::string(save.what) + ", " + c.what;
            ASSERT_TRUE(testsupport::writeFile(target, "previous"));
            util::alterSavedFilesWith(c.change);
            const Result<void> saved = save.save();
            util::alterSavedFilesWith({});
            ASSERT_FALSE(HasFatalFailure()) << label;
            if (c.refused) {
                ASSERT_FALSE(saved) << label;
                EXPECT_EQ(saved.error(), QStringLiteral("書き込んだ内容を読み戻して確かめることができませんでした。")) << label;
                EXPECT_EQ(testsupport::readFile(target), QByteArray("previous")) << label;
            } else {
                ASSERT_TRUE(saved) << label << ": " << saved.error().toStdString();
                EXPECT_TRUE(testsupport::readFile(target) == bytes) << label;
            }
            EXPECT_EQ(entries(), QStringList{QStringLiteral("review.tdt")}) << label;
        }
    }
}
