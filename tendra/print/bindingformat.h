#pragma once

// The formatting rules the data groups share: zero mode, two-digit date parts, telephone and
// postal-code joins, and the printed forms of date texts.

#include <QString>

#include <optional>

struct EraDate;
struct PhoneNumber;
struct PostalCode;

namespace vb {
class Date;
class Variant;
}

namespace binding {

// "0" or "#": a whole number that prints a zero as "0" only in zero mode. A text that is no
// number passes unchanged.
QString wholeNumber(const vb::Variant &value, bool zeroMode);
// "#,##0" or "#,###".
QString amount(const vb::Variant &value, bool zeroMode);

// Two-digit date parts: 0 prints nothing (or "0" in zero mode), 1-9 get a leading zero.
QString twoDigitsBlankZero(int value, bool zeroMode);
// The year (0), month (1) or day (2) of a stored era date, as a number or in two digits. What
// is left unset (0) prints nothing outside zero mode, so that its box can be filled by hand.
QString eraDatePart(const EraDate &date, int part, bool twoDigit, bool zeroMode);

// The five telephone forms in the order the data numbers use them.
enum class PhoneForm { Full, Area, WithoutArea, Exchange, Subscriber };
QString phoneText(const PhoneNumber &phone, PhoneForm form);
inline QString phoneText(const PhoneNumber &phone, int form) { return phoneText(phone, PhoneForm(form)); }

// Upper " - " Lower when either part is there, else nothing.
QString joinedPostalCode(const PostalCode &code);

// A date text read by the program's date recognition; nullopt for anything else.
std::optional<vb::Date> dateOfText(const QString &text);
// The date text in a date pattern ("gg", "ggg", "e", "mm", ...); nothing when it is no date.
QString dateText(const QString &text, const char *pattern);

// Fillers of the kanji date form for a date text that is no date.
struct DateFillers final
{
    const char16_t *year;
    const char16_t *month;
    const char16_t *day;
};
inline constexpr DateFillers kPersonDateFillers{u"  \u3000", u"  \u3000", u"  \u3000"};
inline constexpr DateFillers kLicenceDateFillers{u"   ", u"   ", u"  "};

// "ee年mm月dd日" (padded) or "e年m月d日", each missing part replaced by its filler.
QString kanjiDate(const QString &text, bool padded, const DateFillers &fillers);
// "ee.mm.dd" or "e.m.d"; a missing year or month prints "   ", a missing day "  ".
QString dottedDate(const QString &text, bool padded);
// The era letter the date texts begin with, in upper case; and the same with "." ("  " for
// an empty text).
QString eraLetter(const QString &text);
QString eraLetterDotted(const QString &text);

// The 14 printed forms of a date block (offset 0-13): era initial, era name, era letter,
// era letter with ".", the kanji forms, the dotted forms, and year, month, day with and
// without padding.
QString dateBlockForm(const QString &text, int offset, const DateFillers &fillers);

// The whole number a text stands for; 0 for an empty text or one that is no number.
int numberOf(const QString &text);

} // namespace binding
