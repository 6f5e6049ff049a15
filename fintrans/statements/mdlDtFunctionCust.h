#pragma once

// Cost-report lines in the form the review expects, the carry-over of the net income into the
// statement of changes in net assets, and the amount-unit functions.

#include <variant.h>

namespace fintrans {

// Line 0-40 of the completed-construction cost report of period 0-4, in thousand yen. When the
// period's work-in-progress switch (Cost 30) is on, the change in work in progress (opening
// minus closing) is spread over material, labour, subcontracting and expenses in proportion
// to their amounts, and the expense share over the expense detail lines; the largest part of
// each spread takes the rounding remainder so that the parts add up to the total. With
// `addConverted` the twelve-month converted share of a short period is added (only when the
// converted-statements switch is 1). A line or period outside the ranges gives Empty.
vb::Variant GetGenkaItem(int line, bool addConverted, int period);
// The same for the current working period.
vb::Variant GetGenkaItem(int line, bool addConverted);

// Carries the P&L net income of the current working period into row 4 (当期純利益), column 8
// (繰越利益剰余金) of its statement of changes in net assets; under the totals switch it also
// recomputes the subtotal columns and the total and closing rows.
void CalcHendoTotals();

// Amount-unit conversions by gbytZaimuUnitMode (0, 1 or 2; any other mode gives Empty). A value
// that is no number gives 0. Mode 1 divides by or multiplies with 1000 (thousand yen).
vb::Variant ScaleAmountDownFix(const vb::Variant &value);
vb::Variant ScaleAmountUp(const vb::Variant &value);
vb::Variant ScaleAmountDown(const vb::Variant &value);
vb::Variant ScaleAmountUpByKind(const vb::Variant &value, bool flag);

} // namespace fintrans
