/*
 * Turns text typed into the command bar's boxes into checked numbers, and numbers back into box
 * text; refusals come back as a failed Result with the user's message.
 */
#include "toolinput.h"

#include <conversion.h>
#include <format.h>
#include <resstrings.h>
#include <variant.h>

#include <algorithm>

Result<FontSizeInput> parseFontSizeInput(const QString &text)
{
    if (!vb::IsNumeric(text))
        return fail(LoadResString(15024));
    FontSizeInput input;
    // The cut comes before the conversion: "1234567" becomes "123456", which the clamp then brings
    // down to 400.
    input.cutText = text.size() > 6 ? text.left(6) : text;
    // The size passes through its two-decimal text, as the designer stores sizes.
    const QString formatted = vb::Format(vb::Variant(vb::Val(input.cutText)), u"0.00");
    const float size = vb::CSng(vb::Variant(formatted));
    input.size = std::clamp(size, 1.0f, 400.0f);
    input.boxText = vb::CStr(vb::Variant(input.size));
    return input;
}

Result<ZoomInput> parseZoomInput(const QString &text)
{
    QString number = text;
    if (number.endsWith(QLatin1Char('%')))
        number.chop(1);
    if (number.isEmpty() || !vb::IsNumeric(number))
        return fail(LoadResString(15024));
    const double percent = vb::Val(number);
    if (percent < 75 || percent > 500)
        return fail(kZoomRangeMessage);
    return ZoomInput{float(percent), number + QLatin1Char('%')};
}

Result<double> parseCentimetres(const QString &text)
{
    if (!vb::IsNumeric(text))
        return fail(LoadResString(15024));
    return vb::Val(text);
}

QString stepFontSizeText(const QString &current, bool up)
{
    // Fractions are dropped and non-numeric text counts as 0. So "10.5" steps to "11" or "9", and
    // "abc" to "1" or "2".
    const qint32 value = vb::IsNumeric(current) ? qint32(vb::Val(current)) : 0;
    if (up)
        return value >= 72 ? QStringLiteral("72") : QString::number(value + 1);
    return value - 1 < 2 ? QStringLiteral("2") : QString::number(value - 1);
}

QString centimetreText(double twips)
{
    // 567 twips are shown as "1.000", and 283.5 as "0.500".
    return vb::Format(vb::Variant(twips / 567.0), u"0.000");
}
