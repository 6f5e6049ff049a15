// The reply of the reader program as the host takes it: what a program in the reader's place
// writes to the result descriptor (the mark and version, the length, the result) and how it ends
// (an exit status or a signal), judged as the host judges it, and the result it accepts taken
// back as the Jet and the .xls readers' results are, the tables copied into the in-memory
// database. The input is laid out as replystandin.h says.
//
// Every input goes through the host's own judgement of a reply (ReaderReply), in the pieces the
// input chooses; the first inputs of a run also go to a real stand-in program in the reader's
// place (replystandin.cpp), which the host starts, reads and waits for as it does the reader: it
// must say of the stand-in what it says of the bytes. Only those first inputs pay for a process,
// so that a long run stays fast; the replay of the corpus runs every seed through both.
//
// The promises: no count or length of a reply makes the host build or keep more than the
// reader's memory limit allows (the fuzzer's own memory limit catches that), a result that does
// not decode names the program, and a process and its bytes are said alike.

#include "fuzzsupport.h"
#include "replystandin.h"

#include <database.h>
#include <jdlxlsread.h>
#include <jetreading.h>
#include <readerprocess.h>
#include <readerprotocol.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

namespace {

// The inputs of a run that also go through a process.
constexpr int kProcessRuns = 64;

util::ReaderLimits fuzzLimits()
{
    util::ReaderLimits limits;
    limits.memory = qint64(256) << 20;
    return limits;
}

// A wait status as the system gives it.
int statusOf(const readerreplyfuzz::End &end)
{
    return end.signal != 0 ? end.signal : (end.exitCode & 0xFF) << 8;
}

bool sameOutcome(const Result<QByteArray> &a, const Result<QByteArray> &b)
{
    if (a.ok() != b.ok())
        return false;
    return a.ok() ? *a == *b : a.error() == b.error();
}

} // namespace

TENDRA_FUZZ_TARGET(takeReaderReply)
{
    if (input.size() < qsizetype(readerreplyfuzz::kReplyStart))
        return;
    static QTemporaryDir folder;
    if (!folder.isValid())
        std::abort();
    const QString program = QStringLiteral(STAND_IN);
    const util::ReaderLimits limits = fuzzLimits();
    const readerreplyfuzz::End &end = readerreplyfuzz::endOf(quint8(input.at(readerreplyfuzz::kEndByte)));
    const qsizetype piece = 1 + qsizetype(quint8(input.at(readerreplyfuzz::kPieceByte))) * 97;
    const QByteArrayView bytes = QByteArrayView(input).sliced(readerreplyfuzz::kReplyStart);

    util::ReaderReply reply(program, limits);
    util::ReaderEnd ended;
    ended.status = statusOf(end);
    for (qsizetype at = 0; at < bytes.size(); at += piece) {
        if (!reply.take(bytes.sliced(at, std::min(piece, bytes.size() - at)))) {
            ended.stop = util::ReaderEnd::Stop::Reply;
            break;
        }
    }
    const Result<QByteArray> outcome = reply.outcome(ended);

    static int processRuns = 0;
    if (processRuns < kProcessRuns) {
        ++processRuns;
        const QString path = folder.filePath(QStringLiteral("reply"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(input) != input.size())
            std::abort();
        file.close();
        const Result<QByteArray> read = util::readInReaderProgram(QStringLiteral("jet"), path, limits, program);
        fuzzsupport::require(sameOutcome(read, outcome), "the host says of a reader what it says of its reply");
    }
    if (!outcome)
        return;

    // The result as the Jet reader's and as the .xls reader's: decoded, or refused naming the
    // program where it is no result of the reader (the reader's own failures start with a false).
    const bool saysOk = !outcome->isEmpty() && outcome->at(0) != 0;
    const QString file = QStringLiteral("/data/company.mdb");
    const Result<QList<database::JetTable>> tables = database::jetTablesFromReader(*outcome, file, program, limits.memory);
    if (!tables) {
        fuzzsupport::require(!saysOk || tables.error().contains(program), "a Jet result that does not decode names the reader");
    } else {
        (void)database::Database::fromJetTables(*tables, file);
    }
    QString readerFailure;
    const Result<fintrans::jdl::Workbook> workbook =
        fintrans::jdl::workbookFromXlsReader(*outcome, QStringLiteral("/data/jdl.xls"), program, &readerFailure);
    if (!workbook && saysOk)
        fuzzsupport::require(readerFailure.contains(program), "an .xls result that does not decode names the reader");
    if (workbook)
        fuzzsupport::require(workbook->sheets.size() == workbook->sheetNames.size(), "a workbook names each sheet");
}
