/*
 * Keeps shared handles in an ordered list and turns the callers' 1-based positions into list
 * indexes, with 0 or nullptr standing for a handle that is not there.
 */
#include "CHandles.h"

std::shared_ptr<CHandle> CHandles::Add(std::shared_ptr<CHandle> handle, int position, const designer::ItemRef &source,
                                       const design::CDesignPage &page, float zoom)
{
    if (!handle)
        handle = std::make_shared<CHandle>();
    handle->setSource(source, page, zoom);
    // With three handles, position 3 gives index 2, before the last one; positions 0 and 4 give
    // index 3 and append.
    const qsizetype index = (position > 0 && position <= m_handles.size()) ? position - 1 : m_handles.size();
    m_handles.insert(index, handle);
    return handle;
}

std::shared_ptr<CHandle> CHandles::Item(int position) const
{
    if (position < 1 || position > m_handles.size())
        return nullptr;
    return m_handles[position - 1];
}

void CHandles::Remove(int position)
{
    if (position >= 1 && position <= m_handles.size())
        m_handles.removeAt(position - 1);
}

int CHandles::indexOf(const std::shared_ptr<CHandle> &handle) const
{
    const qsizetype index = m_handles.indexOf(handle);
    return index < 0 ? 0 : int(index + 1);
}
