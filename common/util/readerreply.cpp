#include "readerreply.h"

#include "readerprotocol.h"

#include <QDir>

#include <algorithm>
#include <csignal>
#include <optional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace util {

namespace {

using namespace reader;

// The cap the user set for the program's processes ("ulimit -v"), 0 where none is set.
rlim_t usersAddressSpaceCap()
{
    rlimit inherited{};
    if (::getrlimit(RLIMIT_AS, &inherited) != 0 || inherited.rlim_cur == RLIM_INFINITY)
        return 0;
    return inherited.rlim_cur;
}

// The name of a signal that ends a process, in Japanese; empty for one no reader meets.
QString signalName(int signal)
{
    switch (signal) {
    case SIGHUP: return QStringLiteral("切断");
    case SIGINT: return QStringLiteral("割り込み");
    case SIGQUIT: return QStringLiteral("中断");
    case SIGILL: return QStringLiteral("不正な命令");
    case SIGTRAP: return QStringLiteral("トラップ");
    case SIGABRT: return QStringLiteral("中止");
    case SIGBUS: return QStringLiteral("バスエラー");
    case SIGFPE: return QStringLiteral("演算エラー");
    case SIGKILL: return QStringLiteral("強制終了");
    case SIGSEGV: return QStringLiteral("不正なメモリー参照");
    case SIGPIPE: return QStringLiteral("パイプの切断");
    case SIGALRM: return QStringLiteral("タイマー");
    case SIGTERM: return QStringLiteral("終了要求");
    case SIGXCPU: return QStringLiteral("CPU時間の制限超過");
    case SIGXFSZ: return QStringLiteral("ファイルサイズの制限超過");
    case SIGSYS: return QStringLiteral("不正なシステムコール");
    default: return QString();
    }
}

// The reasons are said in Japanese: they reach a clerk after "理由：".
QString crashed(int signal)
{
    const QString name = signalName(signal);
    return QStringLiteral("読み取りプログラムが異常終了しました（シグナル%1%2）。")
        .arg(signal)
        .arg(name.isEmpty() ? QString() : QStringLiteral("：") + name);
}

// A program in the reader's place that gave no reply of this library's reader.
QString notOurReader(const QString &program, const QString &detail)
{
    return QStringLiteral("読み取りプログラム（%1）は、このライブラリのものではありません（%2）。インストールを確認して下さい。")
        .arg(QDir::toNativeSeparators(program), detail);
}

// Seconds as the messages say them: whole where they are, else with their fraction.
QString seconds(std::chrono::milliseconds time)
{
    return QString::number(double(time.count()) / 1000.0);
}

// A program in the reader's place that had not begun its reply when the host stopped waiting
// for it (its time and the grace for a slow start): this library's reader writes its header as
// soon as it runs, so the program never started to read, whatever the file.
QString notAnswered(const QString &program, const ReaderLimits &limits)
{
    return QStringLiteral("読み取りプログラム（%1）が%2秒以内に応答しなかったため、中止しました。インストールを確認して下さい。")
        .arg(QDir::toNativeSeparators(program), seconds(limits.time + kReaderAnswerGrace));
}

// A reader that answered and ended, but whose result is not there or not whole.
QString noResult(const QString &program, int code)
{
    return QStringLiteral("読み取りプログラム（%1）が結果を返さずに終了しました（終了コード%2）。")
        .arg(QDir::toNativeSeparators(program))
        .arg(code);
}

// What a reply that does not start with the mark and version of this library's reader is.
QString foreignReply(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QStringLiteral("応答がありません");
    if (bytes.size() >= kReplyHeaderSize && bytes.startsWith(QByteArrayView(kReplyMark, sizeof kReplyMark))) {
        quint32 version = 0;
        for (int i = 3; i >= 0; --i)
            version = (version << 8) | quint8(bytes.at(qsizetype(sizeof kReplyMark) + i));
        return QStringLiteral("応答の版%1がこのライブラリの版%2と違います").arg(version).arg(kProtocolVersion);
    }
    return QStringLiteral("応答の形式が違います");
}

QByteArrayView ourHeader()
{
    static const QByteArray header = [] {
        char bytes[kReplyHeaderSize];
        replyHeader(bytes);
        return QByteArray(bytes, kReplyHeaderSize);
    }();
    return header;
}

} // namespace

QString slowReadReason(const ReaderLimits &limits)
{
    return QStringLiteral("読み取りに%1秒を超える時間がかかったため、中止しました。").arg(seconds(limits.time));
}

ReaderReply::ReaderReply(const QString &program, const ReaderLimits &limits) : m_program(program), m_limits(limits)
{
}

bool ReaderReply::take(QByteArrayView bytes)
{
    if (!m_refused.isEmpty())
        return false;
    // Keeps what came up to `size` bytes in all; whether they are all there.
    const auto fill = [&](qsizetype size) {
        const QByteArrayView part = bytes.first(std::clamp<qsizetype>(size - m_bytes.size(), 0, bytes.size()));
        m_bytes.append(part);
        bytes = bytes.sliced(part.size());
        return m_bytes.size() >= size;
    };
    // The header first, kept whole for the message where it is another program's: once it has
    // come and is not this library's, the reply ends there.
    if (!fill(kReplyHeaderSize))
        return true;
    if (!ours()) {
        m_refused = foreignReply(m_bytes);
        return false;
    }
    // Then the length of the result, and no more bytes than it says.
    constexpr qsizetype kFramed = kReplyHeaderSize + kResultLengthSize;
    if (!fill(kFramed))
        return true;
    quint64 declared = 0;
    for (qsizetype i = kFramed - 1; i >= kReplyHeaderSize; --i)
        declared = (declared << 8) | quint8(m_bytes.at(i));
    // The reader's result lies whole in its memory before it writes it, and a reader past its
    // memory limit writes none.
    if (declared > quint64(std::max<qint64>(0, m_limits.memory))) {
        m_refused = QStringLiteral("結果の長さ%1バイトが、読み取りのメモリーの上限%2 MBを超えています")
                        .arg(declared)
                        .arg(m_limits.memory >> 20);
        return false;
    }
    if (quint64(m_bytes.size() - kFramed + bytes.size()) > declared) {
        m_refused = QStringLiteral("結果が、示した長さ%1バイトを超えて続いています").arg(declared);
        return false;
    }
    if (m_bytes.size() == kFramed)
        m_bytes.reserve(kFramed + qsizetype(std::min<quint64>(declared, quint64(1) << 20)));
    m_bytes.append(bytes);
    return true;
}

bool ReaderReply::answered() const
{
    return !m_bytes.isEmpty();
}

bool ReaderReply::foreign() const
{
    return !ourHeader().startsWith(QByteArrayView(m_bytes).first(std::min(m_bytes.size(), kReplyHeaderSize)));
}

bool ReaderReply::ours() const
{
    return m_bytes.size() >= kReplyHeaderSize && m_bytes.startsWith(ourHeader());
}

Result<QByteArray> ReaderReply::outcome(const ReaderEnd &end) const
{
    const QString tooLong = slowReadReason(m_limits);
    const QString tooLarge =
        QStringLiteral("読み取りに%1 MBを超えるメモリーが必要になったため、中止しました。").arg(m_limits.memory >> 20);
    // An allocation failed at the cap of the reader's address space. Where the cap the user set
    // for the program's processes is below the reader's own, that is what the reader met, and the
    // message says so.
    const rlim_t usersCap = usersAddressSpaceCap();
    const QString atUsersCap = memoryShortReason();
    // Where only the library's output tells of it, the user's cap is taken as the one met when it
    // lies below what the reader's own would be for a process of this one's size.
    QString outOfMemory = tooLarge;
    const qint64 size = statmBytes(::getpid(), 0);
    if (!kShadowMemory && usersCap != 0 && size >= 0 && usersCap < rlim_t(size + 2 * m_limits.memory))
        outOfMemory = atUsersCap;

    // The reply of this library's reader starts with its mark and version, which it writes as
    // soon as it runs; what a program without them did is no reason about the file. A reply
    // that is empty is no answer yet; one whose first bytes are no start of them is another
    // program's.
    const bool another = foreign();
    const int status = end.status;
    switch (end.stop) {
    case ReaderEnd::Stop::Reply:
        return fail(notOurReader(m_program, m_refused));
    case ReaderEnd::Stop::Time:
        // Out of time: a slow file only where the reader had begun its reply (readerprocess.cpp
        // stops one begun past the limit as soon as it begins).
        if (another)
            return fail(notOurReader(m_program, foreignReply(m_bytes)));
        return fail(answered() ? tooLong : notAnswered(m_program, m_limits));
    case ReaderEnd::Stop::Memory:
        return fail(another ? notOurReader(m_program, foreignReply(m_bytes)) : tooLarge);
    case ReaderEnd::Stop::None:
        break;
    }
    if (WIFSIGNALED(status)) {
        // Ended by a signal: said as that signal, whatever the program wrote before it (the real
        // reader killed before its header is no other program).
        const int signal = WTERMSIG(status);
        if (signal == SIGABRT && end.allocationFailed)
            return fail(outOfMemory);   // an allocator that ended the reader when an allocation failed
        // The reader's own processor-time limit: SIGXCPU, or the SIGKILL that follows it.
        if (signal == SIGXCPU || (signal == SIGKILL && end.processorSeconds >= processorSeconds(m_limits.time.count())))
            return fail(tooLong);
        return fail(crashed(signal));
    }
    if (!ours())
        return fail(notOurReader(m_program, foreignReply(m_bytes)));
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : kNoResult;
    if (code == kOutOfMemory || code == kAllocationFailed)
        return fail(tooLarge);
    if (code == kAllocationFailedAtUsersCap)
        return fail(atUsersCap);
    // A library that gave up part of the file for want of memory and handed back the rest: no
    // result, and the reason is memory.
    if (end.allocationFailed)
        return fail(outOfMemory);
    if (code != 0)
        return fail(noResult(m_program, code));
    if (std::optional<QByteArray> whole = unframedResult(QByteArrayView(m_bytes).sliced(kReplyHeaderSize)))
        return std::move(*whole);
    // Ended well after its header without the whole of its result: no reader of this library
    // does that, and the file is not to blame.
    return fail(noResult(m_program, 0));
}

QString readerResultNotOurs(const QString &program)
{
    return notOurReader(program, QStringLiteral("結果の形式が違います"));
}

namespace {

const QString &memoryShortStart()
{
    static const QString start = QStringLiteral("メモリーが不足したため、");
    return start;
}

// The reason, `undone` being what could not be done.
QString memoryShortReasonFor(const QString &undone)
{
    const rlim_t cap = usersAddressSpaceCap();
    if (cap == 0)
        return memoryShortStart() + undone + QStringLiteral("。");
    return memoryShortStart() + undone
           + QStringLiteral("（このプログラムのプロセスのアドレス空間は%1 MBに制限されています）。").arg(qint64(cap) >> 20);
}

} // namespace

QString memoryShortReason()
{
    return memoryShortReasonFor(QStringLiteral("読み取れませんでした"));
}

QString memoryShortWritingReason()
{
    return memoryShortReasonFor(QStringLiteral("書き込めませんでした"));
}

bool isMemoryShortReason(const QString &reason)
{
    return reason.startsWith(memoryShortStart()) || reason.contains(QStringLiteral(": ") + memoryShortStart());
}

} // namespace util
