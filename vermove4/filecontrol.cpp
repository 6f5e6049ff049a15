#include "filecontrol.h"

#include "dataset.h"
#include "errorreport.h"
#include "reviewfile.h"

#include <callstack.h>
#include <systemerror.h>
#include <vberror.h>
#include <workfolder.h>

#include <QDir>

#include <atomic>
#include <memory>
#include <mutex>
#include <new>

namespace vermove4 {

namespace {

std::atomic<int> g_liveObjects{0};

// One call at a time in the process, from whatever thread a host calls.
std::mutex &libraryMutex()
{
    static std::mutex mutex;
    return mutex;
}

// An empty path (`argument`) stops a call: the message says which, with the other file given.
QString noFileMessage(const QString &argument, const QString &other)
{
    const QString text = QString::fromUtf8("ファイル名が指定されていないため、変換できません（引数 %1 が空です）。").arg(argument);
    return other.isEmpty() ? text : util::MessageWithFileReason(text, other, QString());
}

} // namespace

QStringList FileControl::messages() const
{
    const std::lock_guard lock(m_messagesMutex);
    return m_messages;
}

FileControl::FileControl()
{
    ++g_liveObjects;
}

FileControl::~FileControl()
{
    --g_liveObjects;
}

int FileControl::liveObjects()
{
    return g_liveObjects.load();
}

QString FileControl::progId() const
{
    return QStringLiteral("vermove4.FileControl");
}

bool FileControl::DataConvert(const QString &KorvanFile, const QString &sNewFile)
{
    return convert(KorvanFile, sNewFile, kVersion71);
}

bool FileControl::DataConvertDown(const QString &KorvanFile, const QString &sNewFile, qint32 nVersion)
{
    // Versions 5 and 6 both mean 7.1: a 7.0 file is never written. Any other code reads the
    // source and stops.
    return convert(KorvanFile, sNewFile, nVersion == kVersion70 ? kVersion71 : int(nVersion));
}

bool FileControl::refuseCallOfAnotherBuild(int, const QString &KorvanFile, const QString &) noexcept
{
    try {
        Reporter reporter(m_quiet);
        reporter.reportError(libraryError(
            kNoSuchMember, util::MessageWithFileReason(
                               QString::fromUtf8("呼び出し元と版数変換ライブラリの版が違うため、変換できません。"
                                                 "同じ版のものをインストールし直して下さい。"),
                               KorvanFile, QString())));
        const std::lock_guard lock(m_messagesMutex);
        m_messages = reporter.messages();
    } catch (...) {
    }
    return false;
}

// Every member that converts runs here: nothing thrown leaves it, and memory that runs out
// anywhere in it is said as memory with the file it was working on.
bool FileControl::convert(const QString &source, const QString &target, int writeCode)
{
    bool done = false;
    try {
        Reporter reporter(m_quiet);
        reporter.holdBoxes();
        {
            const std::lock_guard lock(libraryMutex());
            done = convertLocked(source, target, writeCode, reporter);
        }
        // Every failure says why, with the file: one that nothing said is said here.
        if (!done && reporter.messages().isEmpty())
            reporter.note(util::MessageWithFileReason(QString::fromUtf8("ファイルを変換できませんでした。"), source,
                                                      QString::fromUtf8("変換の途中で予期しないエラーが起きました。")));
        {
            const std::lock_guard lock(m_messagesMutex);
            m_messages = reporter.messages();
        }
        reporter.showHeld();
    } catch (...) {
    }
    return done;
}

bool FileControl::convertLocked(const QString &source, const QString &target, int writeCode, Reporter &reporter)
{
    // An empty path returns at once, as the old program did without a word: the message is kept,
    // never shown.
    if (source.isEmpty() || target.isEmpty()) {
        reporter.note(source.isEmpty() ? noFileMessage(QStringLiteral("KorvanFile"), target)
                                       : noFileMessage(QStringLiteral("sNewFile"), source));
        return false;
    }
    // What calls of either converter library left in the temporary folder as their process died.
    util::removeAbandonedWorkFolders(QDir::tempPath());
    bool done = false;
    // The file memory that runs out is said with: the source until it is read, then the target
    // it writes.
    const QString *inHand = &source;
    util::FileWork work = util::FileWork::Reading;
    try {
        util::reserveCallStack();
        // A fresh data set per call: nothing of an earlier file can reach this one.
        auto data = std::make_unique<DataSet>();
        InitReviewDataSet(*data);
        // The source is opened once and detected, read and its long lists taken for the target
        // through that one open file: nothing put in its place by name meanwhile can mix with it.
        auto file = std::make_unique<binio::OpenedFile>(source);
        const int code = GetReviewFileVersion(*file, false, reporter);
        ListsInSource lists;
        if (code != kVersionNone && ReadReviewFile(*file, code, *data, reporter, &lists)) {
            inHand = &target;
            work = util::FileWork::Writing;
            if (writeCode >= kVersion1 && writeCode <= kVersion71)
                done = WriteReviewFile(target, writeCode, *data, reporter, &lists);
            else
                reporter.note(util::MessageWithFileReason(
                    QString::fromUtf8("バージョンコード %1 のファイルは書き出せないため、変換できません。"
                                      "書き出せるのはバージョンコード1～6です。")
                        .arg(writeCode),
                    target, QString()));
        }
    } catch (const std::bad_alloc &) {
        reporter.memoryShort(*inHand, work);
        done = false;
    } catch (...) {
        done = false;
    }
    return done;
}

} // namespace vermove4
