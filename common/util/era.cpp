/*
 * Converts between Western dates and Japanese era years and writes dates as era text. The lookups
 * walk one static list, and eraOf depends on its being sorted newest first. eraYear and format
 * both start from eraOf, so a date without an era gives 0 or an empty text. The pointers handed
 * out refer into that list: they stay valid while the program runs, and callers must not delete
 * them.
 */
#include "era.h"

#include <date.h>

namespace era {

const QList<Era> &eras()
{
    // One era table for the whole code base: common/vb's, which Format's era patterns use too.
    static const QList<Era> table = [] {
        int count = 0;
        const vb::Era *source = vb::eras(&count);
        QList<Era> newestFirst;
        // Walks the source from its end, since eraOf needs the newest era first.
        for (int i = count - 1; i >= 0; --i) {
            const vb::Era &e = source[i];
            newestFirst.append({e.letter, e.name, e.baseYear, QDate(e.startYear, e.startMonth, e.startDay)});
        }
        return newestFirst;
    }();
    return table;
}

const Era *eraOf(const QDate &date)
{
    if (!date.isValid())
        return nullptr;
    // The first era that has begun by the date is the right one: 2019-04-30 is before 令和's start
    // and falls through to 平成.
    for (const Era &entry : eras()) {
        if (date >= entry.start)
            return &entry;
    }
    return nullptr;
}

const Era *eraByLetter(QChar letter)
{
    const QChar upper = letter.toUpper();
    for (const Era &entry : eras()) {
        if (entry.letter == upper)
            return &entry;
    }
    return nullptr;
}

const Era *eraByName(QStringView name)
{
    for (const Era &entry : eras()) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

int eraYear(const QDate &date)
{
    const Era *entry = eraOf(date);
    return entry ? date.year() - entry->baseYear : 0;
}

QDate fromEra(const Era &era, int year, int month, int day)
{
    // Era years count from 1; year 0 would otherwise yield a date in the base year itself.
    if (year < 1)
        return QDate();
    return QDate(era.baseYear + year, month, day); // QDate is invalid for a day that does not exist
}

QString format(const QDate &date, QStringView pattern)
{
    const Era *entry = eraOf(date);
    if (!entry)
        return QString();
    const int year = date.year() - entry->baseYear;
    QString out;
    qsizetype i = 0;
    // Moves past the token only when it matches at the current position, so a failed try leaves
    // the position for the next one.
    auto take = [&](QStringView token) {
        if (pattern.mid(i).startsWith(token)) {
            i += token.size();
            return true;
        }
        return false;
    };
    while (i < pattern.size()) {
        // Longer tokens must be tried before their own prefixes: with "g" first, "ggg" would give
        // the letter three times instead of the name.
        if (take(u"ggg"))
            out += entry->name;
        else if (take(u"g"))
            out += entry->letter;
        else if (take(u"ee"))
            out += QStringLiteral("%1").arg(year, 2, 10, QLatin1Char('0'));
        else if (take(u"e"))
            out += QString::number(year);
        else if (take(u"yyyy"))
            out += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
        else if (take(u"mm"))
            out += QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));
        else if (take(u"m"))
            out += QString::number(date.month());
        else if (take(u"dd"))
            out += QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
        else if (take(u"d"))
            out += QString::number(date.day());
        else
            out += pattern.at(i++);
    }
    return out;
}

QString longText(const QDate &date)
{
    return format(date, u"gggee年mm月dd日");
}

QString shortText(const QDate &date)
{
    return format(date, u"gee/mm/dd");
}

} // namespace era
