#pragma once

// The numeric helpers of the review-score calculation and the statement conversion, and the
// creation of a folder path. Rounding is decimal (common/util/rounding.h); an error in it
// goes to the error reporter and the answer is then Empty, which counts as 0.

#include <variant.h>

#include <QString>

namespace mdlfunc {

// Digit position p: the result is a multiple of 10^-(p-1) (p 1 whole numbers, 2 tenths,
// 0 tens). A Decimal stays Decimal, another number comes back as a Double.
vb::Variant RoundDown(const vb::Variant &value, int p);
vb::Variant RoundUp(const vb::Variant &value, int p);
// Always computes and answers in Decimal: 1.005 at p 3 gives 1.01.
vb::Variant RoundHalfUp(const vb::Variant &value, int p);

// RoundDown of a Double; 0 after a reported error.
double TruncateAt(double value, int p);

// The common logarithm; 0 for a value of 0 or less.
double Log10(double value);

// Creates every missing folder of an absolute path; false for an empty or relative path
// and when a folder cannot be made (the folders made before stay).
bool MakeFolderPath(const QString &path);

} // namespace mdlfunc
