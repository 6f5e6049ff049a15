/*
 * Turns era date texts into dates and back through the vb date functions. Joining and splitting
 * both read the text with recogniseDate and write it with formatDate, so whatever is no date ends
 * as nullopt before anything is formatted.
 */
#include "eradates.h"

#include <date.h>
#include <format.h>
#include <variant.h>

namespace vermove4 {

std::optional<vb::Date> recogniseDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    int count = 0;
    const vb::Era *eras = vb::eras(&count);
    for (int i = 0; i < count; ++i) {
        if (trimmed.startsWith(eras[i].name)) {
            // 平成15/4/1 is tried as H15/4/1. If that is no date either, the loop goes on and the
            // unchanged text is tried last.
            const QString lettered = QString(eras[i].letter) + trimmed.mid(eras[i].name.size());
            if (auto date = vb::parseDateText(lettered))
                return date;
        }
    }
    return vb::parseDateText(trimmed);
}

QString formatDate(const vb::Date &date, const QString &pattern)
{
    return vb::Format(vb::Variant(date), pattern);
}

std::optional<QString> joinEraDate(const QString &era, const QString &year, const QString &month, const QString &day)
{
    const auto date = recogniseDate(era + year + QLatin1Char('/') + month + QLatin1Char('/') + day);
    if (!date)
        return std::nullopt;
    // Formatting pads the parts: H, 15, 4 and 1 come back as H15/04/01.
    return formatDate(*date, QStringLiteral("gee/mm/dd"));
}

std::optional<std::array<QString, 4>> splitEraDate(const QString &text)
{
    const auto date = recogniseDate(text);
    if (!date)
        return std::nullopt;
    return std::array<QString, 4>{formatDate(*date, QStringLiteral("g")), formatDate(*date, QStringLiteral("ee")),
                                  formatDate(*date, QStringLiteral("mm")), formatDate(*date, QStringLiteral("dd"))};
}

} // namespace vermove4
