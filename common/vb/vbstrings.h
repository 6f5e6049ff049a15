#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace vb {

// The classic text functions with their 1-based positions. Lengths count characters (UTF-16
// units); byte lengths in CP932 are sjis::byteLength. A negative length or a start below 1
// throws vb::Error 5, as the classic functions do.
QString Left(QStringView text, qsizetype length);
QString Right(QStringView text, qsizetype length);
QString Mid(QStringView text, qsizetype start, qsizetype length = -1);   // -1: to the end

// Position of `find` from `start` (1-based), 0 when absent or start lies beyond the text;
// an empty `find` gives `start`. textCompare ignores case.
qsizetype InStr(QStringView text, QStringView find, qsizetype start = 1, bool textCompare = false);
// Searching backwards from `start` (-1: the end).
qsizetype InStrRev(QStringView text, QStringView find, qsizetype start = -1, bool textCompare = false);

// Blanks are U+0020 and, as on the Japanese system, the full-width blank U+3000.
QString LTrim(QStringView text);
QString RTrim(QStringView text);
QString Trim(QStringView text);

QString Space(qsizetype count);
QString String(qsizetype count, QChar character);
QString Replace(QStringView text, QStringView find, QStringView replacement);
// An empty text gives an empty list (the classic UBound of -1).
QStringList Split(QStringView text, QStringView delimiter = u" ");
QString Join(const QStringList &parts, QStringView delimiter = u" ");

// Upper-case hexadecimal and octal of the two's complement: Hex(qint16(-1)) = "FFFF",
// Hex(-1) = "FFFFFFFF".
QString Hex(qint16 value);
QString Hex(qint32 value);
QString Oct(qint32 value);
// The classic Str: a blank stands in for the plus sign (Str(5) = " 5", Str(-5) = "-5").
QString Str(double value);

} // namespace vb
