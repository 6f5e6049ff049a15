#include "era.h"

namespace era {

const QList<Era> &eras()
{
    // 明治 is counted from 1868-01-01, as the Windows Japanese calendar does, so that
    // 明治元年 is the whole of 1868.
    static const QList<Era> table = {
        {u'R', QStringLiteral("令和"), 2018, QDate(2019, 5, 1)},
        {u'H', QStringLiteral("平成"), 1988, QDate(1989, 1, 8)},
        {u'S', QStringLiteral("昭和"), 1925, QDate(1926, 12, 25)},
        {u'T', QStringLiteral("大正"), 1911, QDate(1912, 7, 30)},
        {u'M', QStringLiteral("明治"), 1867, QDate(1868, 1, 1)},
    };
    return table;
}

const Era *eraOf(const QDate &date)
{
    if (!date.isValid())
        return nullptr;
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
    auto take = [&](QStringView token) {
        if (pattern.mid(i).startsWith(token)) {
            i += token.size();
            return true;
        }
        return false;
    };
    while (i < pattern.size()) {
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
