#include "callstack.h"

#include <alloca.h>
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <new>

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

namespace util {

namespace {

// Far more than the deepest call of either library takes (some 200 KB, its dialogs included).
constexpr std::size_t kCallStack = std::size_t(1) << 20;
// What stays between the reserved stack and the thread's stack limit.
constexpr std::size_t kStackMargin = std::size_t(64) << 10;

thread_local bool t_reserved = false;

// The bytes of address space the process holds; -1 where it cannot be told.
long long addressSpaceInUse()
{
    long long pages = -1;
    if (std::FILE *statm = std::fopen("/proc/self/statm", "re")) {
        if (std::fscanf(statm, "%lld", &pages) != 1)
            pages = -1;
        std::fclose(statm);
    }
    return pages < 0 ? -1 : pages * ::sysconf(_SC_PAGESIZE);
}

// How far the main thread's stack may still grow below this frame.
std::size_t stackLeft()
{
    pthread_attr_t attributes;
    if (::pthread_getattr_np(::pthread_self(), &attributes) != 0)
        return 0;
    void *lowest = nullptr;
    std::size_t size = 0;
    const bool known = ::pthread_attr_getstack(&attributes, &lowest, &size) == 0;
    ::pthread_attr_destroy(&attributes);
    const char here = 0;
    if (!known || &here < static_cast<const char *>(lowest))
        return 0;
    return std::size_t(&here - static_cast<const char *>(lowest));
}

// Touches `size` bytes of stack below the caller's frame, a page at a time.
[[gnu::noinline]] void touchStack(std::size_t size)
{
    volatile char *block = static_cast<volatile char *>(alloca(size));
    const long page = ::sysconf(_SC_PAGESIZE);
    for (std::size_t at = size; at > 0; at -= std::min<std::size_t>(at, std::size_t(page)))
        block[at - 1] = 0;
    block[0] = 0;
}

} // namespace

void reserveCallStack()
{
    if (t_reserved)
        return;
    // Other threads' stacks are mapped whole when the thread starts.
    if (::gettid() != ::getpid()) {
        t_reserved = true;
        return;
    }
    const std::size_t left = stackLeft();
    const std::size_t reserve = left > kStackMargin ? std::min(kCallStack, left - kStackMargin) : 0;
    rlimit cap{};
    if (::getrlimit(RLIMIT_AS, &cap) == 0 && cap.rlim_cur != RLIM_INFINITY) {
        const long long used = addressSpaceInUse();
        if (used < 0 || (long long)cap.rlim_cur - used < 2 * (long long)reserve)
            throw std::bad_alloc();
    }
    if (reserve > 0)
        touchStack(reserve);
    t_reserved = true;
}

} // namespace util
