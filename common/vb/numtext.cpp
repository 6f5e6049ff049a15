/*
 * Converts between doubles and ASCII text through a fixed C locale object and std::to_chars,
 * neither of which consults the process locale.
 */
#include "numtext_p.h"

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace vb::detail {

double asciiToDouble(const QByteArray &ascii)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    // No end pointer is passed, so trailing text is ignored: 1.5x gives 1.5.
    return strtod_l(ascii.constData(), nullptr, cLocale);
}

QByteArray doubleToScientific(double value, int fractionDigits)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                                      fractionDigits);
    return QByteArray(buffer, int(result.ptr - buffer));
}

QByteArray doubleToGeneral(double value, int significantDigits)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                                      significantDigits);
    // to_chars writes a lower-case exponent: 1234567 at 3 digits is 1.23e+06 until toUpper makes
    // it 1.23E+06.
    return QByteArray(buffer, int(result.ptr - buffer)).toUpper();
}

} // namespace vb::detail
