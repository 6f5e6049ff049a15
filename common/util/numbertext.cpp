/*
 * Converts field text to and from whole numbers; text vb::tryCLng rejects becomes 0.
 */
#include "numbertext.h"

#include <conversion.h>
#include <variant.h>

namespace util {

qint32 ParseLong(const QString &text)
{
    return vb::tryCLng(vb::Variant(text)).value_or(0);
}

QString LongToText(qint32 value)
{
    return value == 0 ? QString() : QString::number(value);
}

} // namespace util
