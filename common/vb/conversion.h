#pragma once

#include "date.h"
#include "decimal.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace vb {

class Variant;

// The classic conversions. Integer targets round half to even (CInt(2.5) = 2, CInt(3.5) = 4)
// and throw vb::Error 6 when the rounded value does not fit; text that is no number throws
// vb::Error 13; Null throws vb::Error 94. Empty converts to 0, "" or False.
qint16 CInt(double value);
qint16 CInt(const Variant &value);
qint32 CLng(double value);
qint32 CLng(const Variant &value);
quint8 CByte(double value);
quint8 CByte(const Variant &value);
// A Boolean converts as -1/0 (CByte(True) = 255); without these a bool would reach the
// double overloads as 1.
qint16 CInt(bool value);
qint32 CLng(bool value);
quint8 CByte(bool value);
double CDbl(const Variant &value);
float CSng(const Variant &value);
Decimal CDec(const Variant &value);
qint64 CCurScaled(const Variant &value);   // CCur as value x 10000, rounded half to even
QString CStr(const Variant &value);
QString CStr(double value);
bool CBool(const Variant &value);
Date CDate(const Variant &value);

double Fix(double value);   // toward zero
double Int(double value);   // toward minus infinity

// True for numbers, Booleans, Empty and texts that convert to a number ("1,000", " -5 ",
// "1E3", "&H10", "¥1,000", "5-", "(5)"); False for "", blanks, "-", Null, dates and other texts.
bool IsNumeric(const Variant &value);
bool IsNumeric(QStringView text);
bool IsNumeric(const QString &text);
bool IsNumeric(const char16_t *text);
// True for dates and texts that parseDateText recognises.
bool IsDate(const Variant &value);

// The classic Val: blanks, tabs and line feeds anywhere are skipped, the number ends at the
// first other character ("12ab" -> 12, "1 2" -> 12, "1,000" -> 1), "&H"/"&O" read hex and
// octal, "" -> 0. A value beyond the Double range throws vb::Error 6.
double Val(QStringView text);

// The classic Round: half to even on the binary value (Round(2.5) = 2, Round(0.125, 2) = 0.12).
// A negative digit count throws vb::Error 5.
double Round(double value, int digits = 0);

// The conversions without the error, for callers to whom a value that does not convert is an
// everyday case (a blank field, a Null column, a row never filled): nullopt where CDbl, CDec or
// CLng would raise one. They throw nothing; the throwing conversions are built on the same code.
std::optional<double> tryCDbl(const Variant &value);
std::optional<Decimal> tryCDec(const Variant &value);
std::optional<qint32> tryCLng(const Variant &value);

// The number of a text the way the conversions read it (CDbl); nullopt when it is none or lies
// beyond the Double range. Throws nothing.
std::optional<double> parseNumber(QStringView text);

} // namespace vb
