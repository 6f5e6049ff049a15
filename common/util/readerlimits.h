#pragma once

// The limits of a reader process (readerprocess.h). A header of its own, so that the database
// layer's public header can offer its setter without the process code.

#include <QtGlobal>

#include <chrono>

namespace util {

struct ReaderLimits final
{
    // How long the reader may take over one file.
    std::chrono::milliseconds time{std::chrono::seconds{120}};
    // How much memory the reader may take (its resident set).
    qint64 memory = qint64(2) << 30;
};

} // namespace util
