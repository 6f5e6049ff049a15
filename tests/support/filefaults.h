#pragma once

// What another process or a full disk does to a conversion's files, at the moment a test chooses,
// in every library the test program loads (the converter libraries of an install included): the
// program's own read and write come before the C library's, so each read of a file and each write
// into a folder passes here first. A test program that uses these links the library testfilefaults,
// which has it export them.

#include <QString>

#include <functional>

namespace testsupport {

// While one lives, the `n`-th read of the file at `path` (counted from 1, whoever reads it, through
// whatever name or descriptor) first runs `change`, as a second process that cuts, grows or writes
// the file at that moment; n = 0 changes nothing. reads() counts the reads of the file so far.
class ChangeAtRead final
{
public:
    ChangeAtRead(const QString &path, int n, std::function<void()> change = {});
    ~ChangeAtRead();
    ChangeAtRead(const ChangeAtRead &) = delete;
    ChangeAtRead &operator=(const ChangeAtRead &) = delete;

    int reads() const;
};

// While one lives, every write into a file of `folder` fails with `errnum` (ENOSPC: the disk that
// holds the folder is full); writes elsewhere go through.
class FailingWritesIn final
{
public:
    FailingWritesIn(const QString &folder, int errnum);
    ~FailingWritesIn();
    FailingWritesIn(const FailingWritesIn &) = delete;
    FailingWritesIn &operator=(const FailingWritesIn &) = delete;
};

} // namespace testsupport
