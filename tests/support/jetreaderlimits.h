#pragma once

// The limits of the reader program for Jet databases and .xls workbooks
// (database::setJetReaderLimits) for the span of a test, and the ones before again after it,
// however the test ends.

#include "testtime.h"

#include <jetdatabase.h>

namespace testsupport {

class JetReaderLimits final
{
public:
    explicit JetReaderLimits(const util::ReaderLimits &limits) : m_before(database::jetReaderLimits())
    {
        database::setJetReaderLimits(limits);
    }
    ~JetReaderLimits() { database::setJetReaderLimits(m_before); }
    JetReaderLimits(const JetReaderLimits &) = delete;
    JetReaderLimits &operator=(const JetReaderLimits &) = delete;

private:
    util::ReaderLimits m_before;
};

// The reader's memory limit (the program's own unless given) with a time limit no test reaches:
// for a test of what else ends a read, which a loaded machine must not turn into a slow read.
inline util::ReaderLimits untimedReaderLimits(qint64 memory = util::ReaderLimits{}.memory)
{
    util::ReaderLimits limits;
    limits.time = kReaderTimeNoTestReaches;
    limits.memory = memory;
    return limits;
}

} // namespace testsupport
