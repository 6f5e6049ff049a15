/*
 * Cuts names, postal codes and phone numbers into separate parts. Postal codes and phone numbers
 * are narrowed first, because the digit test accepts only the half-width 0 to 9. The functions
 * share no state and set every output, so input that is too short leaves the missing parts empty
 * instead of stale.
 */
#include "mdlClicksDB.h"

#include <sjis.h>

namespace fintrans {

void SplitName(const QString &fullName, QString &familyName, QString &givenName)
{
    qsizetype blank = -1;
    for (qsizetype i = 0; i < fullName.size() && blank < 0; ++i) {
        if (fullName.at(i) == u' ' || fullName.at(i) == QChar(0x3000))
            blank = i;
    }
    if (blank < 0) {
        familyName = fullName;
        givenName.clear();
        return;
    }
    familyName = fullName.left(blank);
    givenName = fullName.mid(blank + 1);
}

} // namespace fintrans

namespace fintrans {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

void SplitZipCode(const QString &zipCode, QString &first, QString &second)
{
    first.clear();
    second.clear();
    const QString code = sjis::toNarrow(zipCode);
    if (code.isEmpty())
        return;
    first = code.left(3);
    if (code.size() < 4)
        return;
    // At least one character follows the first three here, so at(0) is valid. Both "123-4567" and
    // "1234567" give 123 and 4567.
    QString rest = code.mid(3);
    if (!isDigit(rest.at(0)))
        rest.remove(0, 1);
    second = rest.left(4);
}

void SplitTelNo(const QString &phone, QString &part1, QString &part2, QString &part3)
{
    part1.clear();
    part2.clear();
    part3.clear();
    QString rest = sjis::toNarrow(phone);
    if (rest.isEmpty())
        return;
    QString *parts[] = {&part3, &part2, &part1};
    const int limits[] = {4, 4, 5};
    for (int p = 0; p < 3; ++p) {
        // A group that stopped at its limit has not consumed the separator before it. In
        // "03-1234-5678" the hyphen is still there after 5678 and must go, or the next group would
        // end empty.
        if (!rest.isEmpty() && !isDigit(rest.back()))
            rest.chop(1);
        while (!rest.isEmpty() && parts[p]->size() < limits[p]) {
            const QChar c = rest.back();
            rest.chop(1);
            if (!isDigit(c))
                break;
            parts[p]->prepend(c);
        }
    }
}

} // namespace fintrans
