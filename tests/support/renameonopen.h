#pragma once

// For tests of readers that must read the file they opened and nothing else: while one lives,
// the first time `source` is opened by name the file `other` is renamed over it, right after the
// open and before anything of it is read; opens() counts the opens of `source`.

#include <binio.h>

#include <QFile>
#include <QString>

#include <cstdio>

namespace testsupport {

class RenameOnOpen final
{
public:
    RenameOnOpen(const QString &source, const QString &other)
    {
        binio::OpenedFile::setOpenedHook([this, source, other](const QString &path) {
            if (path == source && ++m_opens == 1)
                m_renamed = std::rename(QFile::encodeName(other).constData(), QFile::encodeName(source).constData()) == 0;
        });
    }
    ~RenameOnOpen() { binio::OpenedFile::setOpenedHook({}); }
    RenameOnOpen(const RenameOnOpen &) = delete;
    RenameOnOpen &operator=(const RenameOnOpen &) = delete;

    int opens() const { return m_opens; }
    bool renamed() const { return m_renamed; }

private:
    int m_opens = 0;
    bool m_renamed = false;
};

} // namespace testsupport
