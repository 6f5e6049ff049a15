#pragma once

// The refusals every save of the program and the libraries is tried against: a read-only file,
// a read-only folder and a full disk. The last two are stood in for through the safe save, so
// that they hold also for a test run as root.

#include <safesave.h>

#include <cerrno>

namespace testsupport {

struct SaveFault
{
    const char *what;
    util::SaveStep step;   // with errnum 0: the file's write permission is taken away
    int errnum;
    const char *reason;    // what the message gives after 「理由：」
};

inline constexpr SaveFault kSaveFaults[] = {
    {"a read-only file", util::SaveStep::Create, 0, "書き込みが禁止されています。"},
    {"a read-only folder", util::SaveStep::Create, EACCES, "書き込みが禁止されています。"},
    {"a full disk", util::SaveStep::Write, ENOSPC, "ディスクの空き領域が不足しています。"},
};

} // namespace testsupport
