#pragma once

// Rules of the change notice (変更届) and its attached table (変更届別表) without widgets.

#include <QString>

namespace notice {

// A date typed into a change row or the attached table, as stored: "gee/mm/dd" (H20/04/01),
// empty for an empty text or a text that is no date.
QString shortDateOf(const QString &text);

// The contractor code of the attached table keeps at most this many characters.
inline constexpr int kContractorCodeLength = 11;
QString cutContractorCode(const QString &text);

// The input method of a change-row column: full-width hiragana (4) for the texts, closed (3)
// for the date (column 4); columns 1-6.
int changeColumnImeMode(int column);

} // namespace notice
