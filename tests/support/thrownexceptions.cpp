#include "thrownexceptions.h"

#include <atomic>
#include <cstddef>
#include <stdexcept>
#include <string>

#include <dlfcn.h>

namespace {

std::atomic<qint64> g_thrown{0};

} // namespace

// The program's definition comes before the C++ runtime's for every library the process loads,
// so each throw comes here first; the runtime's own allocation does the rest.
extern "C" void *__cxa_allocate_exception(std::size_t size) noexcept
{
    using Allocate = void *(*)(std::size_t) noexcept;
    static const auto runtime = reinterpret_cast<Allocate>(::dlsym(RTLD_NEXT, "__cxa_allocate_exception"));
    g_thrown.fetch_add(1, std::memory_order_relaxed);
    return runtime(size);
}

namespace testsupport {

qint64 thrownExceptions()
{
    return g_thrown.load(std::memory_order_relaxed);
}

bool exceptionsAreCounted()
{
    const qint64 before = thrownExceptions();
    try {
        (void)std::stoi(std::string("no number"));
    } catch (const std::invalid_argument &) {
    }
    return thrownExceptions() == before + 1;
}

} // namespace testsupport
