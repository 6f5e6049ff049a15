#include "licencedata.h"

namespace fintrans {

namespace {

LicenceDataSet *&current()
{
    // Kept for the life of the process like the module-level records it stands for.
    static LicenceDataSet *const library = new LicenceDataSet;
    static LicenceDataSet *active = library;
    return active;
}

} // namespace

LicenceDataSet &licenceData()
{
    return *current();
}

LicenceDataOverride::LicenceDataOverride()
    : m_data(std::make_unique<LicenceDataSet>())
    , m_previous(current())
{
    current() = m_data.get();
}

LicenceDataOverride::~LicenceDataOverride()
{
    current() = m_previous;
}

} // namespace fintrans
