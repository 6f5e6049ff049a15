#pragma once

// The grab handles of the page a designer window shows. Their order is the hit-test order:
// the first handle whose test succeeds wins. Handles are shared so that a window can keep its
// current handle after it left the collection.

#include "CHandle.h"

#include <QList>

#include <memory>

class CHandles final
{
public:
    // Uses `handle` or a new one, gives it its item (which computes its grips) and inserts it
    // before the 1-based position when 0 < position <= Count(), else appends it.
    std::shared_ptr<CHandle> Add(std::shared_ptr<CHandle> handle, int position, const designer::ItemRef &source,
                                 const design::CDesignPage &page, float zoom);
    // 1-based; nullptr outside the collection.
    std::shared_ptr<CHandle> Item(int position) const;
    int Count() const { return int(m_handles.size()); }
    void Remove(int position);
    void Clear() { m_handles.clear(); }
    // 1-based position of the handle, 0 when it is not in the collection.
    int indexOf(const std::shared_ptr<CHandle> &handle) const;

    auto begin() const { return m_handles.begin(); }
    auto end() const { return m_handles.end(); }

private:
    QList<std::shared_ptr<CHandle>> m_handles;
};
