#pragma once

// Rules of the change notice (変更届) and its attached table (変更届別表) without widgets.

#include <QString>

#include <optional>
#include <utility>

namespace notice {

// A date typed into a change row or the attached table, as stored: "gee/mm/dd" (H20/04/01),
// empty for an empty text or a text that is no date.
QString shortDateOf(const QString &text);

// The contractor code of the attached table keeps at most this many characters.
inline constexpr int kContractorCodeLength = 11;
QString cutContractorCode(const QString &text);

// The date boxes of the change notice: era year, month or day.
enum class DatePart { Year, Month, Day };
// What a date box holds once validated: empty, or the number. A text that is no whole number
// of the part's range (year 1-99, month 1-12, day 1-31) is refused (nothing).
std::optional<int> datePartValue(DatePart part, const QString &text);
// The era letter of an era name ("令和" → "R"); "H" for an unknown name.
QString eraLetterOf(const QString &eraName);

// The input method of a change-row column: full-width hiragana (4) for the texts, closed (3)
// for the date (column 4); columns 1-6.
int changeColumnImeMode(int column);

} // namespace notice
