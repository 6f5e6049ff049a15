#include "noticerules.h"

#include <date.h>
#include <eradate.h>

#include <QDate>

namespace notice {

QString shortDateOf(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QString();
    const QString era = ParseDateInput(trimmed, false, false);
    return era.isEmpty() ? QString() : FormatShortEraDate(era);
}

QString cutContractorCode(const QString &text)
{
    return text.left(kContractorCodeLength);
}

std::optional<int> datePartValue(DatePart part, const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    bool ok = false;
    const int value = trimmed.toInt(&ok);
    if (!ok)
        return std::nullopt;
    const int maximum = part == DatePart::Year ? 99 : part == DatePart::Month ? 12 : 31;
    if (value < 1 || value > maximum)
        return std::nullopt;
    return value;
}

QString eraLetterOf(const QString &eraName)
{
    const std::optional<vb::Era> era = vb::eraByLetterOrName(eraName);
    return era ? QString(era->letter) : QStringLiteral("H");
}

int changeColumnImeMode(int column)
{
    return column == 4 ? 3 : 4;
}

} // namespace notice
