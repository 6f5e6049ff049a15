// The stack of a library call reserved before the call: under a cap on the address space that
// the call's own data fills, a stack that grows would need room the process no longer has.

#include <callstack.h>

#include <addressspacecap.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Takes about `depth` bytes of stack below the caller.
[[gnu::noinline]] int deep(long depth)
{
    volatile char frame[4096];
    std::memset(const_cast<char *>(frame), int(depth & 0x7f), sizeof frame);
    return depth <= 4096 ? frame[0] : deep(depth - 4096) + frame[100];
}

// How far below this frame the stack the process holds already reaches.
long stackHeld()
{
    long low = 0;
    if (std::FILE *maps = std::fopen("/proc/self/maps", "re")) {
        char line[512];
        while (std::fgets(line, sizeof line, maps)) {
            if (std::strstr(line, "[stack]"))
                low = std::strtol(line, nullptr, 16);
        }
        std::fclose(maps);
    }
    const char here = 0;
    return low ? long(reinterpret_cast<std::uintptr_t>(&here) - std::uintptr_t(low)) : -1;
}

// Holds all the address space the cap leaves but `left` bytes.
bool fillAddressSpace(long left)
{
    rlimit cap{};
    long long pages = 0;
    if (std::FILE *statm = std::fopen("/proc/self/statm", "re")) {
        if (std::fscanf(statm, "%lld", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    if (::getrlimit(RLIMIT_AS, &cap) != 0 || pages == 0)
        return false;
    const long long free = (long long)cap.rlim_cur - pages * ::sysconf(_SC_PAGESIZE) - left;
    return free > 0 && ::mmap(nullptr, size_t(free), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0) != MAP_FAILED;
}

// 256 KB of stack below what the process holds, taken once all but 16 KB of the address space are
// held: with the stack reserved before, as each member of the libraries reserves it, the frames
// find their room; without, the stack's growth ends the process with SIGSEGV. A reserve where no
// room is left is a std::bad_alloc.
TEST(CallStack, AReservedStackNeedsNoRoomOnceTheAddressSpaceIsFull)
{
    if (!testsupport::kAddressSpaceCanBeCapped)
        GTEST_SKIP() << "the sanitizers' shadow memory takes the address space";
    constexpr qint64 kRoom = qint64(64) << 20;
    constexpr long kLeft = 16 << 10;
    const auto deepWith = [&](bool reserve) {
        return testsupport::underAddressSpaceCap(kRoom, [&] {
            const long depth = stackHeld() + (256 << 10);
            if (depth < (256 << 10) || depth > (768 << 10))
                return std::string("no stack of the usual depth");
            if (reserve)
                util::reserveCallStack();
            if (!fillAddressSpace(kLeft))
                return std::string("nothing held");
            return std::to_string(deep(depth) >= 0);
        });
    };
    EXPECT_EQ(deepWith(true), "1");
    EXPECT_EQ(deepWith(false), " (signal 11)");
    const std::string full = testsupport::underAddressSpaceCap(kRoom, [] {
        if (!fillAddressSpace(kLeft))
            return std::string("nothing held");
        try {
            util::reserveCallStack();
            return std::string("reserved");
        } catch (const std::bad_alloc &) {
            return std::string("bad_alloc");
        }
    });
    EXPECT_EQ(full, "bad_alloc");
}

} // namespace
