#pragma once

// What the benchmarks share: the flags of their own, read or taken out of the arguments before the
// benchmark library sees them, a home of the run's own, and the one fixture of a run.

#include <testsupport.h>

#include <QString>

#include <cstring>
#include <memory>

namespace benchsupport {

namespace detail {

inline QString flag(int &argc, char **argv, const char *flag, bool take)
{
    const std::size_t length = std::strlen(flag);
    QString value;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const bool ours = std::strncmp(argv[i], flag, length) == 0 && argv[i][length] == '=';
        if (ours)
            value = QString::fromLocal8Bit(argv[i] + length + 1);
        if (!ours || !take)
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return value;
}

} // namespace detail

// The value of `--flag=VALUE`, the last one given, taken out of the arguments (the benchmark
// library refuses what it does not know); empty without one.
inline QString takeFlag(int &argc, char **argv, const char *flag)
{
    return detail::flag(argc, argv, flag, true);
}

// The same, left among the arguments: a flag of the benchmark library that the benchmark reads too
// (--benchmark_repetitions).
inline QString readFlag(int argc, char **argv, const char *flag)
{
    return detail::flag(argc, argv, flag, false);
}

// HOME and the XDG folders point into a fresh temporary folder while this lives, so that nothing
// the program or the libraries keep for the user (settings, registrations, backups) reaches the
// real home; the folder goes with it. Made before the application, ended after it.
class IsolatedHome final
{
public:
    IsolatedHome() { testsupport::isolateHome(); }
    ~IsolatedHome() { testsupport::removeHome(); }
    IsolatedHome(const IsolatedHome &) = delete;
    IsolatedHome &operator=(const IsolatedHome &) = delete;
};

// The one `T` of the run (a host of the libraries with the files it made), made by the first case
// that needs it and kept for the others. main ends it before the application and the home folder,
// which it uses to the end, go.
template<typename T>
class RunFixture final
{
public:
    static T &get()
    {
        if (!slot())
            slot() = std::make_unique<T>();
        return *slot();
    }
    static void end() { slot().reset(); }

private:
    static std::unique_ptr<T> &slot()
    {
        static std::unique_ptr<T> made;
        return made;
    }
};

} // namespace benchsupport
