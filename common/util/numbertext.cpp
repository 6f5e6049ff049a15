#include "numbertext.h"

#include <conversion.h>
#include <variant.h>
#include <vberror.h>

namespace util {

qint32 ParseLong(const QString &text)
{
    if (text.isEmpty() || !vb::IsNumeric(text))
        return 0;
    try {
        return vb::CLng(vb::Variant(text));
    } catch (const vb::Error &) {
        return 0;
    }
}

QString LongToText(qint32 value)
{
    return value == 0 ? QString() : QString::number(value);
}

} // namespace util
