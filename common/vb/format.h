#pragma once

#include <QString>
#include <QStringView>

namespace vb {

class Variant;

// The classic Format with the Japanese system's conventions.
//  - Numbers: "0", "#", ".", "," (grouping), "%", "E+"/"E-" (scientific: the exponent
//    makes the mantissa fill its integer places), literals, "\x", "..." and up to four
//    sections "positive;negative;zero;null" (an empty section falls back to the first).
//    Values are rounded half away from zero in decimal (Format(2.5, "0") = "3"). A rounded
//    value of zero never carries a minus sign. A text that is no number passes unchanged.
//  - Dates: yyyy yy y q m mm mmm ("5") mmmm ("5月") d dd ddd ("水") dddd ("水曜日") aaa aaaa
//    (the same weekdays) ddddd dddddd w ww h hh n nn s ss ttttt c AM/PM am/pm A/P a/p AMPM
//    (午前/午後) g gg ggg (era letter, first character, name) e ee (era year), "/" and ":"
//    literal; "m" right after an hour or before a second is the minute.
//  - Texts: "@" (character or blank), "&" (character or nothing), "<" ">" case, "!" left
//    to right.
//  - Named: "General Number", "Fixed", "Standard", "Percent", "General Date", "Short Date",
//    "Long Date", "Short Time", "Long Time", "Yes/No", "True/False", "On/Off".
//  - An empty pattern gives CStr of the value; Null gives "".
QString Format(const Variant &value, QStringView pattern = {});
QString Format(const Variant &value, const char *utf8Pattern);

} // namespace vb
