#pragma once

// Rounding at a digit position for amounts and scores. Digit position p: the result is a
// multiple of 10^-(p-1), so p = 1 rounds to whole numbers, 2 to tenths, 3 to hundredths,
// 0 to tens and -1 to hundreds. Every computation is decimal (vb::Decimal): a binary double
// would round 1.005 at p 3 to 1.0 and 1.1 up at p 2 to 1.2. A double argument is taken with
// its 15 significant digits, as CDec takes it, and the result handed back as a double.
//
// Overflow of the decimal range throws vb::Error 6, text that is no number vb::Error 13;
// the callers decide how to report it.

#include <decimal.h>
#include <variant.h>

namespace util {

// Toward zero: 2.59 at p 2 gives 2.5, -2.59 gives -2.5.
vb::Decimal RoundDown(const vb::Decimal &value, int p);
double RoundDown(double value, int p);

// Away from zero: 2.51 at p 2 gives 2.6, -2.51 gives -2.6, 2.5 stays 2.5.
vb::Decimal RoundUp(const vb::Decimal &value, int p);
double RoundUp(double value, int p);

// Half away from zero: 2.45 at p 2 gives 2.5, -2.45 gives -2.5, 2.44 gives 2.4.
vb::Decimal RoundHalfUp(const vb::Decimal &value, int p);

// For variant numbers: a Decimal stays Decimal, any other number (or numeric text) comes
// back as a Double; RoundHalfUp always answers with a Decimal. Empty counts as 0 and Null
// stays Null.
vb::Variant RoundDown(const vb::Variant &value, int p);
vb::Variant RoundUp(const vb::Variant &value, int p);
vb::Variant RoundHalfUp(const vb::Variant &value, int p);

// RoundDown for doubles under its historic name.
double TruncateAt(double value, int p);

// The common logarithm; 0 for a value of 0 or less.
double Log10(double value);

} // namespace util
