#pragma once

#include "variant.h"

#include <optional>

namespace vb {

// Arithmetic on Variants with the classic type rules, for code that adds up amount arrays whose
// elements hold numbers or numeric texts:
//  - Null in an operand gives Null; Empty counts as Integer 0 ("" next to a text for Add).
//  - A numeric text counts as a Double; any other text throws vb::Error 13. Two texts joined by
//    Add are concatenated. Booleans count as Integers.
//  - The result takes the wider type: Decimal, then Currency, then Date (Add, Subtract; a Date
//    minus a Date is a Double), then Double, Single (a Single with a Long gives a Double), Long,
//    Integer, Byte. A Byte, Integer or Long result that leaves its range moves up to Integer,
//    Long or Double; a Single to Double. Decimal, Currency, Double and Date results out of range
//    throw vb::Error 6.
Variant Add(const Variant &a, const Variant &b);
Variant Subtract(const Variant &a, const Variant &b);
Variant Multiply(const Variant &a, const Variant &b);
// "/": a Double, a Decimal when either side is Decimal, a Single when both sides are Byte,
// Integer, Boolean or Single. x / 0 throws vb::Error 11, 0 / 0 vb::Error 6.
Variant Divide(const Variant &a, const Variant &b);
// "\" and Mod: both sides rounded half to even to whole numbers first; the result is a Byte,
// Integer or Long by the operand types. A zero divisor throws vb::Error 11; Mod takes the
// sign of the dividend.
Variant IntDivide(const Variant &a, const Variant &b);
Variant Mod(const Variant &a, const Variant &b);
Variant Negate(const Variant &value);
// "&": the texts of both sides; Null counts as "" unless both are Null.
Variant Concat(const Variant &a, const Variant &b);

// The classic comparison: numbers (Empty, Boolean and Date included) by value, texts by their
// UTF-16 units, Empty next to a text as "", a number next to a text is the smaller one.
// nullopt when either side is Null (the comparison is Null, so If takes the Else branch).
std::optional<int> Compare(const Variant &a, const Variant &b);

inline Variant operator+(const Variant &a, const Variant &b) { return Add(a, b); }
inline Variant operator-(const Variant &a, const Variant &b) { return Subtract(a, b); }
inline Variant operator*(const Variant &a, const Variant &b) { return Multiply(a, b); }
inline Variant operator/(const Variant &a, const Variant &b) { return Divide(a, b); }
inline Variant operator-(const Variant &value) { return Negate(value); }

} // namespace vb
