#pragma once

// Tax-exclusive amounts of the statement details. An amount entered with consumption tax is
// divided by 1 + rate / 100 and rounded to whole yen by the rounding code of the tax setting.
// The division runs in Decimal with the rate taken as its short text (8.1, not the single's
// 8.1000004), so that no binary rounding moves a result across a whole yen: 110 at 10 % is
// exactly 100.

#include <QtGlobal>

namespace vb {
class Decimal;
class Variant;
}

namespace fintrans {

// The rounding codes: 0 adds 0.5 and cuts toward zero, 1 cuts, 2 adds 0.99 (not 1) and cuts.
// A code outside these rounds as code 0 (a stray code must not wipe the amount to 0).
vb::Decimal RoundTax(const vb::Decimal &value, int rounding);
// The same with the rounding code of reviewData().gtTaxSetting.
double RoundTax(double value);

// The rate of the tax setting as the user typed it: the single's shortest text, as a Decimal.
vb::Decimal taxRate(float rate);

// RoundTax(amount / (1 + rate / 100)) with the current tax setting; 0 when it cannot be computed.
double taxExclusive(double amount);
// taxExclusive(amount) when `apply` is non-zero, else the amount as it is.
double taxExclusiveIf(double amount, int apply);

// 0 when `value` is no number; the value unchanged when `apply` is 0; else its tax-exclusive
// amount as a Double.
vb::Variant ToTaxExclusive(const vb::Variant &value, int apply);

} // namespace fintrans
