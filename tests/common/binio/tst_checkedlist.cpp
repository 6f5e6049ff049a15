// Lists made or copied for writing through the checked helpers: memory that runs out is a
// std::bad_alloc the caller can report, never a write through the null block the allocator
// gave back.

#include <checkedlist.h>

#include <addressspacecap.h>

#include <gtest/gtest.h>

#include <new>
#include <string>

namespace {

TEST(CheckedList, ListsAreMadeAndOwnedWhole)
{
    const QList<QString> sized = util::sizedList<QString>(3);
    EXPECT_EQ(sized, (QList<QString>{QString(), QString(), QString()}));

    QList<int> shared{1, 2, 3};
    QList<int> copy = shared;
    util::ownList(copy);
    copy[0] = 9;
    EXPECT_EQ(shared, (QList<int>{1, 2, 3}));
    EXPECT_EQ(copy, (QList<int>{9, 2, 3}));

    QList<int> reserved;
    util::reserveList(reserved, 1000);
    EXPECT_GE(reserved.capacity(), 1000);
}

// Under a cap 64 MB above what the process holds: a list of 1.5 GB, room for as much, and the
// copy of a list that another list shares each throw std::bad_alloc. The shared list is made
// before the cap, larger than the room and than the free memory the allocator already holds, so
// that only its copy can run out.
TEST(CheckedList, MemoryThatRunsOutIsABadAlloc)
{
    if (!testsupport::kAddressSpaceCanBeCapped)
        GTEST_SKIP() << "the sanitizers' shadow memory takes the address space";
    constexpr qint64 room = qint64(64) << 20;
    QList<qint64> shared = util::sizedList<qint64>(testsupport::beyondRoom(room) / qint64(sizeof(qint64)));
    const std::string said = testsupport::underAddressSpaceCap(room, [&shared] {
        std::string outcome;
        const auto attempt = [&outcome](const char *what, const auto &step) {
            try {
                step();
                outcome += std::string(what) + ": made\n";
            } catch (const std::bad_alloc &) {
                outcome += std::string(what) + ": bad_alloc\n";
            }
        };
        attempt("sized", [] { (void)util::sizedList<QString>(qsizetype(1) << 26); });
        attempt("reserved", [] {
            QList<QString> list;
            util::reserveList(list, qsizetype(1) << 26);
        });
        attempt("owned", [&shared] {
            QList<qint64> copy = shared;
            util::ownList(copy);
        });
        return outcome;
    });
    EXPECT_EQ(said, "sized: bad_alloc\nreserved: bad_alloc\nowned: bad_alloc\n");
}

} // namespace
