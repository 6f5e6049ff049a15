#pragma once

// The paper table: Windows paper numbers (1 letter, 8 A3, 9 A4, 12 B4, 13 B5, ...), the
// names the designer shows for them and their sizes in twips.

#include <QString>

namespace design {
struct CSize;
}

namespace print {

// The paper's name, or an empty text for a number outside 1 to 42.
QString paperName(int paperNo);

// The size of `paperNo` in the orientation (0 portrait: the shorter side is the width; any
// other value landscape). Papers without a size (24-26, 42, anything outside 1-42) give 0 x 0.
void GetPaperSize(design::CSize &size, qint16 paperNo, qint16 orientation);

} // namespace print
