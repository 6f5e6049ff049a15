#pragma once

#include <QString>

namespace vermove4 {

// Text of the library's string table by number; empty for a number the table lacks.
QString loadString(int id);

} // namespace vermove4
