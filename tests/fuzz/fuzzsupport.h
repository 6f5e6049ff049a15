#pragma once

// What every fuzz target sets up once: a home folder of its own (nothing touches the real
// one), a Qt application object for the code that asks for one, and quiet message boxes so
// that no refused input waits for a click.

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace fuzzsupport {

void initialize(int *argc, char ***argv);

// Ends the run like a crash when a promise of the readers and writers does not hold (what the
// program read and then wrote must read again), so that the fuzzer keeps the input.
void require(bool condition, const char *promise);

// The input as the readers get a file's contents.
inline QByteArray bytes(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

} // namespace fuzzsupport

// Each target defines its one input routine with this and nothing else.
#define TENDRA_FUZZ_TARGET(name)                                                                                     \
    extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)                                                     \
    {                                                                                                                \
        fuzzsupport::initialize(argc, argv);                                                                         \
        return 0;                                                                                                    \
    }                                                                                                                \
    static void name(const QByteArray &input);                                                                       \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)                                \
    {                                                                                                                \
        name(fuzzsupport::bytes(data, size));                                                                        \
        return 0;                                                                                                    \
    }                                                                                                                \
    static void name(const QByteArray &input)
