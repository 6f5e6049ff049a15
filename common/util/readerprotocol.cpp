/*
 * Packs and checks the bytes of a reader's reply, and measures memory, processor time and
 * sanitizer reports for the code around it. A reply is header, length, result; unframedResult gets
 * only what follows the header. The functions share no state.
 */
#include "readerprotocol.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace util::reader {

void replyHeader(char (&header)[kReplyHeaderSize], quint32 version)
{
    std::memcpy(header, kReplyMark, sizeof kReplyMark);
    // Shifting fixes the byte order whatever the host's own: version 3 goes out as 03 00 00 00.
    for (int i = 0; i < 4; ++i)
        header[sizeof kReplyMark + std::size_t(i)] = char((version >> (8 * i)) & 0xFF);
}

void resultLength(char (&length)[kResultLengthSize], qsizetype size)
{
    for (int i = 0; i < kResultLengthSize; ++i)
        length[i] = char((quint64(size) >> (8 * i)) & 0xFF);
}

std::optional<QByteArray> unframedResult(QByteArrayView reply)
{
    if (reply.size() < kResultLengthSize)
        return std::nullopt;
    quint64 length = 0;
    for (int i = kResultLengthSize - 1; i >= 0; --i)
        length = (length << 8) | quint8(reply.at(i));
    // 13 bytes that declare 5 pass, 14 do not. Eight zero bytes are a whole, empty result, not a
    // missing one.
    if (length != quint64(reply.size() - kResultLengthSize))
        return std::nullopt;
    return reply.sliced(kResultLengthSize).toByteArray();
}

qint64 statmBytes(pid_t pid, int field)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/statm", int(pid));
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    char text[256];
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0)
        return -1;
    text[n] = '\0';
    char *at = text;
    long long pages = -1;
    // strtoll skips the blanks before a number and leaves `end` behind it, so field 1 takes two
    // passes.
    for (int i = 0; i <= field; ++i) {
        char *end = nullptr;
        pages = std::strtoll(at, &end, 10);
        if (end == at)
            return -1;
        at = end;
    }
    return qint64(pages) * ::sysconf(_SC_PAGESIZE);
}

qint64 peakResidentBytes()
{
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    char text[4096];
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0)
        return -1;
    text[n] = '\0';
    const char *line = std::strstr(text, "VmHWM:");
    if (!line)
        return -1;
    return qint64(std::strtoll(line + 6, nullptr, 10)) * 1024;
}

namespace {

// The system's libraries the reader exists to contain.
constexpr const char *kContainedLibraries[] = {"/libfreexl.so", "/libmdb.so"};

} // namespace

bool sanitizerReportInContainedLibrary(const char *report)
{
    const char *stack = std::strstr(report, "    #0 ");
    if (!stack)
        return false;
    // Ends at the first line that is no frame, so stacks further down are not searched.
    for (const char *line = stack; std::strncmp(line, "    #", 5) == 0;) {
        const char *end = std::strchr(line, '\n');
        const std::size_t length = end ? std::size_t(end - line) : std::strlen(line);
        for (const char *library : kContainedLibraries) {
            const std::size_t name = std::strlen(library);
            // Bounded by `length`, since strstr would run on into later lines.
            for (std::size_t at = 0; at + name <= length; ++at) {
                if (std::strncmp(line + at, library, name) == 0)
                    return true;
            }
        }
        if (!end)
            break;
        line = end + 1;
    }
    return false;
}

// 1500 ms gives 2, 2000 ms stays 2. The floor of 1 matters to ReaderReply::outcome: with 0, any
// SIGKILL would count as the time limit.
qint64 processorSeconds(qint64 milliseconds)
{
    return std::max<qint64>(1, (milliseconds + 999) / 1000);
}

} // namespace util::reader
