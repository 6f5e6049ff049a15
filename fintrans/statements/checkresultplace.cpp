/*
 * Reads and writes the check result window's place as four separate text settings. Loading
 * replaces absent values with defaults computed from the screen size and then caps them; saving
 * writes the numbers as given, so the caps apply only on the next load.
 */
#include "checkresultplace.h"

#include <mdlRegControl.h>

#include <conversion.h>

#include <algorithm>
#include <cmath>

namespace fintrans {

namespace {

// Design size of the window; the stored default size is its outer size.
constexpr int kDesignWidth = 8235;
constexpr int kDesignHeight = 7170;

int readValue(const char *name, int defaultValue)
{
    const QString text = ReadRegString(QStringLiteral("Pellix"), QStringLiteral("CheckResult"), QString::fromLatin1(name));
    if (text.isEmpty())
        return defaultValue;
    const std::optional<double> number = vb::parseNumber(text);
    // The bound keeps the rounded number within the range of an int before the conversion.
    if (!number || !std::isfinite(*number) || std::fabs(*number) > 2.0e9)
        return 0;
    return int(vb::CLng(*number));
}

void writeValue(const char *name, int value)
{
    WriteRegString(QStringLiteral("Pellix"), QStringLiteral("CheckResult"), QString::fromLatin1(name), QString::number(value));
}

} // namespace

CheckResultPlace loadCheckResultPlace(int screenWidth, int screenHeight)
{
    CheckResultPlace place;
    // On a screen 15360 wide the default is (15360 - 8235) / 2 = 3562, and a stored 14000 is cut
    // to 13360.
    place.left = std::min(readValue("left", (screenWidth - kDesignWidth) / 2), screenWidth - 2000);
    place.top = std::min(readValue("top", (screenHeight - kDesignHeight) / 2), screenHeight - 2000);
    place.width = std::min(readValue("width", 8355), screenWidth - 500);
    place.height = std::min(readValue("height", 7605), screenHeight - 500);
    return place;
}

void saveCheckResultPlace(const CheckResultPlace &place)
{
    writeValue("left", place.left);
    writeValue("top", place.top);
    writeValue("width", place.width);
    writeValue("height", place.height);
}

} // namespace fintrans
