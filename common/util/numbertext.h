#pragma once

// Whole numbers typed into text fields and shown in them.

#include <QString>

namespace util {

// The text as a Long: 0 for an empty text, a text that is no number and a number out of
// range; a fraction is rounded to the nearest whole number, a half to the even one
// (12.5 -> 12, 13.5 -> 14).
qint32 ParseLong(const QString &text);

// The empty text for 0, else the number's digits ("-5").
QString LongToText(qint32 value);

} // namespace util
