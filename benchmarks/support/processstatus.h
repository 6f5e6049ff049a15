#pragma once

// A figure of this process's status (/proc/self/status), in kilobytes: "VmRSS" what it holds
// now, "VmHWM" the most it has held. -1 where the figure cannot be read.

#include <cstdlib>
#include <fstream>
#include <string>

namespace benchsupport {

inline long statusKilobytes(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0)
            return std::atol(line.c_str() + prefix.size());
    }
    return -1;
}

} // namespace benchsupport
