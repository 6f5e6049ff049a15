#pragma once

#include <QString>

namespace mdlSelectControl {

// Clears the selection flag of every item of the design page (page 1 of a single-page sheet).
void ClearPageSelection(const QString &sheetName, int pageNumber);

} // namespace mdlSelectControl
