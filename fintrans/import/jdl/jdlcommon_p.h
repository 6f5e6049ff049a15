#pragma once

// Small amount-text helpers shared by the JDL mappers.

#include <amounttext.h>
#include <conversion.h>

#include <QString>

namespace fintrans::jdlcommon {

inline bool nonzero(const QString &amount)
{
    return ParseDouble(amount) != 0;
}

// The text a sum is written as: the Double's text, "-" for negatives, no grouping.
inline QString doubleText(double value)
{
    return vb::CStr(value);
}

// amount := text of (amount + x).
inline void addTo(QString &amount, const QString &x)
{
    amount = doubleText(ParseDouble(amount) + ParseDouble(x));
}

// name := `added` when it is still the placeholder `placeholder`, else name + "・" + added.
inline void joinName(QString &name, const QString &placeholder, const QString &added)
{
    name = name == placeholder ? added : name + QStringLiteral("・") + added;
}

} // namespace fintrans::jdlcommon
