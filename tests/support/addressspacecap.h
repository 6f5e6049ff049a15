#pragma once

// Runs work in a copy of the test process, or in one whose address space is capped at `room` above
// what it holds now, as a user's "ulimit -v" caps the program and the readers it starts.

#include <QtGlobal>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>

#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

// The sanitizers reserve their shadow memory in the address space: no cap on it can be set there.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kAddressSpaceCanBeCapped = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
inline constexpr bool kAddressSpaceCanBeCapped = false;
#else
inline constexpr bool kAddressSpaceCanBeCapped = true;
#endif
#else
inline constexpr bool kAddressSpaceCanBeCapped = true;
#endif

// Bytes that no block can be had for under a cap of `room`: more than the room, and more than the
// free memory the allocator holds already, which it hands out again without asking the system
// for room (a test that ran before may have left plenty of it).
inline qint64 beyondRoom(qint64 room)
{
    const struct mallinfo2 held = ::mallinfo2();
    return 2 * (room + qint64(held.fordblks)) + (qint64(8) << 20);
}

// Runs work in a copy of the test process and gives back what the work said, and how the copy
// ended where it did not end by itself (" (signal N)": a crash or an abort), so that a test sees a
// call that would end its host as a failure of its own.
inline std::string inACopy(const std::function<std::string()> &work)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return "no pipe";
    const pid_t copy = ::fork();
    if (copy == 0) {
        ::close(fds[0]);
        std::string said;
        // Whatever happens, the copy ends here: it never goes on as the test process.
        try {
            said = work();
        } catch (...) {
            said = "an exception";
        }
        (void)!::write(fds[1], said.data(), said.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string said;
    char buffer[512];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        said.append(buffer, std::size_t(n));
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(copy, &status, 0);
    if (WIFSIGNALED(status))
        said += " (signal " + std::to_string(WTERMSIG(status)) + ")";
    return said;
}

inline std::string underAddressSpaceCap(qint64 room, const std::function<std::string()> &work)
{
    return inACopy([&] {
        char name[64];
        std::snprintf(name, sizeof name, "/proc/%d/statm", int(::getpid()));
        long long pages = 0;
        if (FILE *statm = std::fopen(name, "r")) {
            if (std::fscanf(statm, "%lld", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        const rlim_t cap = rlim_t(pages * ::sysconf(_SC_PAGESIZE) + room);
        const rlimit limit{cap, cap};
        if (pages <= 0 || ::setrlimit(RLIMIT_AS, &limit) != 0)
            return std::string("no cap");
        return work();
    });
}

// As underAddressSpaceCap, but the copy first takes all of its room save `left` bytes, as a host
// that has much open already; "nothing held" where it could not.
inline std::string withRoomLeft(qint64 room, qint64 left, const std::function<std::string()> &work)
{
    return underAddressSpaceCap(room, [&] {
        const size_t held = size_t(room - left);
        void *taken = ::mmap(nullptr, held, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (taken == MAP_FAILED)
            return std::string("nothing held");
        std::string said = work();
        ::munmap(taken, held);
        return said;
    });
}

} // namespace testsupport
