#pragma once

// Files that this user may not read or folders it may not write, as a clerk meets them, also where
// the tests run as root (as CI does): root passes over a file's permission bits by two
// capabilities, which a WithoutFileRights takes out of the calling thread's effective set while it
// lives. The converter libraries read and write on the thread that calls them.

#include <QFile>
#include <QString>

#include <cstring>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

class WithoutFileRights final
{
public:
    WithoutFileRights()
    {
        ::syscall(SYS_capget, &m_header, m_saved);
        __user_cap_data_struct reduced[2];
        std::memcpy(reduced, m_saved, sizeof reduced);
        reduced[0].effective &= ~((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH));
        ::syscall(SYS_capset, &m_header, reduced);
    }
    ~WithoutFileRights() { ::syscall(SYS_capset, &m_header, m_saved); }
    WithoutFileRights(const WithoutFileRights &) = delete;
    WithoutFileRights &operator=(const WithoutFileRights &) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
};

// Takes every permission of the file or folder at `path` but those in `mode`.
inline bool setMode(const QString &path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

} // namespace testsupport
