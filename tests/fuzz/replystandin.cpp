// A program in the reader program's place for fuzz_readerreply: it writes the reply the input
// file holds (replystandin.h) to the result descriptor and ends as the input says. Called as the
// reader program is (readerprotocol.h): the file is its last argument.

#include "replystandin.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    const int fd = ::open(argv[argc - 1], O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 2;
    std::vector<char> input;
    char buffer[65536];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return 2;
        input.insert(input.end(), buffer, buffer + n);
    }
    ::close(fd);
    if (input.size() < readerreplyfuzz::kReplyStart)
        return 2;
    const readerreplyfuzz::End end = readerreplyfuzz::endOf(static_cast<unsigned char>(input[readerreplyfuzz::kEndByte]));
    // The host may stop reading at any byte: the rest is not written.
    ::signal(SIGPIPE, SIG_IGN);
    for (std::size_t done = readerreplyfuzz::kReplyStart; done < input.size();) {
        const ssize_t n = ::write(3, input.data() + done, input.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += std::size_t(n);
    }
    ::close(3);
    if (end.signal != 0) {
        // As the system ends a process, not as a sanitizer's handler would, and without a core
        // file.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::signal(end.signal, SIG_DFL);
        ::raise(end.signal);
    }
    ::_exit(end.exitCode);
}
