#pragma once

// The reply of a reader process (readerprocess.h) as the host takes it in and judges it: the
// bytes that came over the result pipe, then how the reader ended. The host keeps no more of a
// reply than this library's reader can have written, and says of every end what it was. Apart
// from the process, so that every reply can be tried without one.

#include "readerlimits.h"

#include <result.h>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <chrono>

namespace util {

// How much longer than its time limit a reader that has not begun its reply is waited for: this
// library's reader answers as soon as it runs, and on a machine too busy to start it in time a
// slow start is not a program that does not answer.
inline constexpr std::chrono::seconds kReaderAnswerGrace{10};

// How a reader ended, as the host saw it.
struct ReaderEnd final
{
    // What made the host end the reader, if anything: its time, its memory, or a reply that can
    // be no reply of this library's reader (ReaderReply::take).
    enum class Stop { None, Time, Memory, Reply };
    Stop stop = Stop::None;
    // As wait() gives it.
    int status = 0;
    // The processor time it took (user and system), in whole seconds.
    qint64 processorSeconds = 0;
    // Whether its output told of an allocation that failed (a library that gave up for want of
    // memory, or whose allocator ended the process).
    bool allocationFailed = false;
};

class ReaderReply final
{
public:
    ReaderReply(const QString &program, const ReaderLimits &limits);

    // Takes the bytes that came next. False, and nothing more is kept, once the bytes can be no
    // reply of this library's reader: a whole header with another mark or version, a result
    // longer than the length that came before it, or a length past what a reader can build
    // within its memory limit (its result lies in its memory). The host then ends the reader.
    // However the bytes come in pieces, the same bytes are judged alike.
    bool take(QByteArrayView bytes);

    // Whether the program has begun its reply: a byte of it came, whatever the bytes are.
    bool answered() const;

    // Whether the mark and version of this library's reader have come whole.
    bool ours() const;

    // The failure or the result of a reader that ended so.
    Result<QByteArray> outcome(const ReaderEnd &end) const;

private:
    // Whether the bytes that came can be no start of a reply of this library's reader: a header,
    // whole or begun, with another mark or version.
    bool foreign() const;

    QString m_program;
    ReaderLimits m_limits;
    QByteArray m_bytes;
    // Why take() refused the reply, in the words of notOurReader's detail.
    QString m_refused;
};

// The failure of a reader that handed back a whole result the code that asked for it cannot
// decode: no reader of this library writes it, so the program is named, never the file.
QString readerResultNotOurs(const QString &program);

// Why a read that took longer than the time limit of `limits` was stopped: the reader's, or the
// program's own look at the file before it hands the file to a reader.
QString slowReadReason(const ReaderLimits &limits);

// Why a read stopped for want of memory, whether the reader or the program itself ran out: the
// cap the user set for the program's processes ("ulimit -v") where there is one, since that is
// what was met. Every read of a file, and every query of a database read from one, says it in
// these words, after the file it was reading.
QString memoryShortReason();
// The same for a file the program was writing when memory ran out: what could not be done is
// the writing.
QString memoryShortWritingReason();
// Whether a failure's reason is that one, alone or after the file it is about ("<file>: …: <reason>").
bool isMemoryShortReason(const QString &reason);

} // namespace util
