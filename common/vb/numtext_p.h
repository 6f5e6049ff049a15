#pragma once

#include <QByteArray>

// Number <-> ASCII text independent of the process locale: Qt sets the C library's locale
// from the environment, and under a locale with a decimal comma printf and strtod would
// write and expect "1,5".
namespace vb::detail {

// strtod in the C locale: ±inf on overflow, 0 on underflow.
double asciiToDouble(const QByteArray &ascii);

// printf-style "%.*e" / "%.*G" in the C locale.
QByteArray doubleToScientific(double value, int fractionDigits);
QByteArray doubleToGeneral(double value, int significantDigits);

} // namespace vb::detail
