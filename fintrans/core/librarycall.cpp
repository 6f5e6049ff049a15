/*
 * Serialises library calls with one recursive mutex; a per-thread depth count tells a thread,
 * without locking, whether it is inside one.
 */
#include "librarycall.h"

#include <mutex>

namespace fintrans {

namespace {

std::recursive_mutex &libraryMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

thread_local int t_depth = 0;

} // namespace

LibraryCall::LibraryCall()
{
    libraryMutex().lock();
    ++t_depth;
}

LibraryCall::~LibraryCall()
{
    --t_depth;
    libraryMutex().unlock();
}

bool insideLibraryCall()
{
    return t_depth > 0;
}

} // namespace fintrans
