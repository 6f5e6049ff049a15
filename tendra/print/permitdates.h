#pragma once

// The permit-date pages of the Fukuoka application sheet (MainShNo 13): every distinct licence
// date of the licensed trades, two per printed page, each with the initials of the trades
// licensed as 一般 and as 特定 on that day. Rebuilt from the licensed trades before pages of
// that sheet are drawn or counted.

#include <QList>
#include <QString>

#include <array>

struct PermitDatePage final
{
    std::array<QString, 2> Dates;    // the permit date as stored with the trades; empty slot: ""
    std::array<QString, 2> General;  // "(土),(建)": initials of the 一般 trades of that date
    std::array<QString, 2> Special;  // the same for 特定
    bool operator==(const PermitDatePage &) const = default;
};

// The table, empty when no trade has a licence date.
QList<PermitDatePage> &gtLicenceGroups();

void BuildPermitDatePages() noexcept;

// Entry `entry` (from 0) of the table; nullptr when it does not exist.
const PermitDatePage *permitDatePage(int entry);

namespace mdlPrintSheet {

// The distinct licence dates of the licensed trades (dates naming the same day counted once,
// texts that are no date skipped).
qint32 CountPermitDates();
// The n-th of them (from 1) in ascending order, as stored; "" beyond the last.
QString GetPermitDate(qint32 n);

} // namespace mdlPrintSheet
