#pragma once

// The stack a library call may take, made part of the process's address space before the call
// begins. The main thread's stack grows as deeper frames first touch it, and under a cap on the
// address space ("ulimit -v") that growth needs room as an allocation does: a call that meets an
// address space its own data has filled would end the process with SIGSEGV as its stack grows,
// where the allocation gives a std::bad_alloc the call can report. Reserved once for the thread
// while there is room, the stack needs none later.

namespace util {

// Throws std::bad_alloc where the room for the stack is not there.
void reserveCallStack();

} // namespace util
