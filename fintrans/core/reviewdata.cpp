#include "reviewdata.h"

namespace fintrans {

namespace {

ReviewDataSet *&current()
{
    // Built on first use and kept for the life of the process, like the module-level records
    // it stands for; the data set is large, so it lives on the heap.
    static ReviewDataSet *const library = new ReviewDataSet;
    static ReviewDataSet *active = library;
    return active;
}

} // namespace

ReviewDataSet &reviewData()
{
    return *current();
}

ReviewDataOverride::ReviewDataOverride()
    : m_data(std::make_unique<ReviewDataSet>())
    , m_previous(current())
{
    current() = m_data.get();
}

ReviewDataOverride::~ReviewDataOverride()
{
    current() = m_previous;
}

} // namespace fintrans
