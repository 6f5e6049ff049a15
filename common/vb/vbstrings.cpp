/*
 * Implements 1-based text functions on top of Qt's 0-based string views. Arguments are checked
 * first, and a bad length or start throws error 5 before Qt sees it, since Qt gives negative
 * values meanings of its own. Results are copies, so the views passed in need to live only through
 * the call.
 */
#include "vbstrings.h"

#include "conversion.h"
#include "vberror.h"

namespace vb {

namespace {

bool isTrimmedBlank(QChar c)
{
    // Tabs, line breaks and other white space are not blanks here and stop the trimming.
    return c == u' ' || c == u'\u3000';
}

void requireNonNegative(qsizetype value)
{
    if (value < 0)
        throw makeError(InvalidProcedureCall);
}

} // namespace

QString Left(QStringView text, qsizetype length)
{
    // Without this check Qt would return the whole text for a negative length.
    requireNonNegative(length);
    return text.left(length).toString();
}

QString Right(QStringView text, qsizetype length)
{
    requireNonNegative(length);
    return length >= text.size() ? text.toString() : text.right(length).toString();
}

QString Mid(QStringView text, qsizetype start, qsizetype length)
{
    if (start < 1 || length < -1)
        throw makeError(InvalidProcedureCall);
    // Also covers an empty text, where even start 1 lies beyond the end.
    if (start > text.size())
        return QString();
    // Mid("abcde", 2, 3): rest is "bcde", of which the first 3 characters give "bcd".
    const QStringView rest = text.mid(start - 1);
    return (length < 0 || length >= rest.size() ? rest : rest.left(length)).toString();
}

qsizetype InStr(QStringView text, QStringView find, qsizetype start, bool textCompare)
{
    if (start < 1)
        throw makeError(InvalidProcedureCall);
    // Tested before the empty find, so an empty text gives 0 even then.
    if (start > text.size())
        return 0;
    if (find.isEmpty())
        return start;
    const qsizetype at = text.indexOf(find, start - 1, textCompare ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return at < 0 ? 0 : at + 1;
}

qsizetype InStrRev(QStringView text, QStringView find, qsizetype start, bool textCompare)
{
    if (start == 0 || start < -1)
        throw makeError(InvalidProcedureCall);
    if (start == -1)
        start = text.size();
    if (start > text.size())
        return 0;
    if (find.isEmpty())
        return start;
    // The match must end at or before `start`.
    const qsizetype from = start - find.size();
    // Qt counts a negative position from the end, so a find longer than start would otherwise be
    // searched for in the wrong place. InStrRev("abcabc", "bc", 5) has from = 3, skips the match
    // at index 4 and returns 2.
    if (from < 0)
        return 0;
    const qsizetype at = text.lastIndexOf(find, from, textCompare ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return at < 0 ? 0 : at + 1;
}

QString LTrim(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && isTrimmedBlank(text[i]))
        ++i;
    return text.mid(i).toString();
}

QString RTrim(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && isTrimmedBlank(text[end - 1]))
        --end;
    return text.left(end).toString();
}

QString Trim(QStringView text)
{
    // The temporary from RTrim lives until LTrim has copied its part of it.
    return LTrim(RTrim(text));
}

QString Space(qsizetype count)
{
    requireNonNegative(count);
    return QString(count, u' ');
}

QString String(qsizetype count, QChar character)
{
    requireNonNegative(count);
    return QString(count, character);
}

QString Replace(QStringView text, QStringView find, QStringView replacement)
{
    // Qt would match an empty find around every character and insert the replacement there.
    if (find.isEmpty())
        return text.toString();
    return text.toString().replace(find.toString(), replacement.toString());
}

QStringList Split(QStringView text, QStringView delimiter)
{
    // Qt's split would give one empty part here, not an empty list.
    if (text.isEmpty())
        return {};
    if (delimiter.isEmpty())
        return {text.toString()};
    // Adjacent delimiters keep their empty part: "a,,b" split at "," gives three parts.
    return text.toString().split(delimiter.toString());
}

QString Join(const QStringList &parts, QStringView delimiter)
{
    return parts.join(delimiter);
}

QString Hex(qint16 value)
{
    // The cast keeps the value at 16 bits: -2 becomes 65534, "FFFE".
    return QString::number(quint16(value), 16).toUpper();
}

QString Hex(qint32 value)
{
    return QString::number(quint32(value), 16).toUpper();
}

QString Oct(qint32 value)
{
    return QString::number(quint32(value), 8);
}

QString Str(double value)
{
    const QString text = CStr(value);
    // Zero also gets the blank, as only a leading minus sign prevents it.
    return text.startsWith(u'-') ? text : u' ' + text;
}

} // namespace vb
