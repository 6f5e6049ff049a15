#pragma once

// The era date texts of the old files: technical-staff and staff rows keep "gee/mm/dd"
// ("H15/04/01"), version 1 keeps the parts as separate texts, company records keep
// "gggee年mm月dd日". Dates from 2019-05-01 on come out in 令和.

#include <QString>

#include <array>
#include <optional>

namespace vb {
class Date;
}

namespace vermove4 {

// The date a text stands for, as the system's date recognition reads it; era names written
// out ("平成15/4/1") count as their letter.
std::optional<vb::Date> recogniseDate(const QString &text);

// era + year + "/" + month + "/" + day formatted "gee/mm/dd", or nullopt when that is no date.
std::optional<QString> joinEraDate(const QString &era, const QString &year, const QString &month, const QString &day);

// A date text split into era letter, two-digit era year, month and day; nullopt when the
// text is no date.
std::optional<std::array<QString, 4>> splitEraDate(const QString &text);

QString formatDate(const vb::Date &date, const QString &pattern);

} // namespace vermove4
