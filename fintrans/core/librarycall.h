#pragma once

// One member call of the library at a time, whatever thread a host calls from. The library
// keeps one review data set, one customer data set and the converters' state for the whole
// process, so two calls at once would read and write each other's data: every member of
// FileControl runs inside a LibraryCall, and a call from another thread waits until the running
// one has ended. The lock is recursive, so that a member may run another's code.
//
// Boxes and dialogs are shown only in the thread of the widget application, never in a host's
// worker thread. A box that only tells (OK alone) waits until the member has let go of the
// library (showDeferredMessages), so that no other thread waits while the user reads it. A box
// or dialog that asks is answered inside the member, about the data the member holds: other
// threads wait for that answer.

namespace fintrans {

class LibraryCall final
{
public:
    LibraryCall();
    ~LibraryCall();
    LibraryCall(const LibraryCall &) = delete;
    LibraryCall &operator=(const LibraryCall &) = delete;
};

// Whether the calling thread is inside a LibraryCall.
bool insideLibraryCall();

} // namespace fintrans
