#pragma once

// What the check rules share: reading amounts the way the checks count them, the records of
// a period, and the building of item lists.

#include "CDataCheck.h"

#include <decimal.h>
#include <reviewdata.h>

#include <QList>
#include <QString>

#include <optional>

namespace fintrans::check {

// The amount as a number: Empty is 0; a value that is no number (text, Null, a date) gives
// nullopt.
std::optional<vb::Decimal> amount(const vb::Variant &value);
// Entered: a number other than 0.
bool entered(const vb::Variant &value);
// The amount truncated toward zero, as the relation checks compare them.
std::optional<vb::Decimal> wholeAmount(const vb::Variant &value);

// The records of period p; a period outside 0-4 reads as empty records, so that a check of
// such a period finds nothing entered instead of failing.
const HojinZaimu &hojin(int p);
const KojinZaimu &kojin(int p);
const HojinSeparateItems &hojinSeparate(int p);
const KojinSeparateItems &kojinSeparate(int p);
const EquityChanges &equityChanges(int p);
const BunsekiApplication &application(int p);

// The layout type of the period being worked on (gbytCurrentPeriod); 0 old layout.
int currentLayoutType();

// Separate item n of the record, numbered through its sections (section n / 21).
const vb::Variant &separateAmount(const HojinSeparateItems &items, int n);
const vb::Variant &separateAmount(const KojinSeparateItems &items, int n);
const QString &separateName(const HojinSeparateItems &items, int n);
const QString &separateName(const KojinSeparateItems &items, int n);

// Item lists of the total rules.
template<std::size_t N>
void addRange(QList<CDataCheck::Term> &terms, const std::array<vb::Variant, N> &values, int from, int to,
              int sign = 1)
{
    for (int i = from; i <= to; ++i)
        terms.append({&values[std::size_t(i)], sign});
}
void addSeparate(QList<CDataCheck::Term> &terms, const HojinSeparateItems &items, int from, int to);
void addSeparate(QList<CDataCheck::Term> &terms, const KojinSeparateItems &items, int from, int to);

// Full-width digits of a number, as the default names write it ("１２").
QString fullWidthNumber(int number);

} // namespace fintrans::check

namespace fintrans::check {

// Whether the fiscal periods, from the base period backwards up to the first one without
// both dates, add up to at least `months` months.
bool PeriodsCoverMonths(qint32 months);

} // namespace fintrans::check
