#pragma once

// Katakana width conversion of the analysis application's reading texts: version 6.0 files
// keep them in half-width, 7.x files in full-width katakana.

#include <QString>

namespace vermove4 {

// One character to its half-width form (one or two characters). 2 converted, 1 copied.
int ToHalfWidthKana(QString &result, const QString &character);

// One character, or a character followed by a half-width voiced or semi-voiced mark, to one
// full-width character. 2 converted, 1 copied, 0 for an empty input.
int ToFullWidthKana(QString &result, const QString &characters);

// Whole texts, walked from the last character to the first as the conversions do. A voiced
// mark after a kana that has no voiced form keeps that kana in front of the lone mark, and a
// mark at the very start stands alone, so that no character of a reading is lost.
QString toHalfWidthReading(const QString &text);
QString toFullWidthReading(const QString &text);

} // namespace vermove4
