#pragma once

// Amounts of the breakdown tables and detail lines are texts in yen; the period statements
// hold Variants. These turn both into numbers and numbers back into amount texts.

#include <QString>
#include <QStringView>

namespace vb {
class Variant;
}

namespace fintrans {

// Detail lines in use in the text line records (gtHojinBSLines and the others); the lines
// after them are spare. The receivables and payables lines 3 and 58 of the corporation balance
// sheet and 3 and 21 of the individual one are never rebuilt and enter no total.
inline constexpr int kHojinBSLinesUsed = 105;
inline constexpr int kHojinPLLinesUsed = 59;
inline constexpr int kKojinBSLinesUsed = 39;
inline constexpr int kKojinPLLinesUsed = 39;
inline constexpr int kHojinBSNotRebuilt[] = {3, 58};
inline constexpr int kKojinBSNotRebuilt[] = {3, 21};

// The value of an amount text: blanks around it, a sign, digits with thousands separators, a
// fraction and an exponent are accepted; an empty or non-numeric text gives 0.
double ParseDouble(QStringView text);

// The value of a Variant holding a number or a numeric text; anything else (Empty, Null, a
// date, other text) gives 0.
double VariantToDouble(const vb::Variant &value);

// The text form in which the statement calculations store an amount: the shortest form with
// at most 15 significant digits, "-" before negatives, no separators, exponent form from
// 1E+15 up; 0 is "0", never empty.
QString AmountText(double value);

} // namespace fintrans
