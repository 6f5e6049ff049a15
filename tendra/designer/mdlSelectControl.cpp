/*
 * Deselects the items of one design page by walking them in handle order, and does nothing when
 * the page lookup fails.
 */
#include "mdlSelectControl.h"
#include "itemref.h"

namespace mdlSelectControl {

void ClearPageSelection(const QString &sheetName, int pageNumber)
{
    design::CDesignPage *page = designer::designPage(sheetName, pageNumber);
    if (!page)
        return;
    for (const designer::ItemRef &ref : designer::handleOrder(*page))
        designer::setSelected(*page, ref, false);
}

} // namespace mdlSelectControl
