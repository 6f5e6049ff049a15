#pragma once

// The check run of the export hand-over: every check over the loaded review data set, and
// the result window when anything was found.

#include <QList>
#include <QString>

namespace fintrans {

struct CheckFinding final
{
    QString message;
    qint32 level = 0;
    bool operator==(const CheckFinding &) const = default;
};

// A finding met once per place comes in a row; the list shows it once (A, A, B, A gives
// A, B, A).
QList<CheckFinding> collapseRepeatedFindings(const QList<CheckFinding> &findings);

// True when nothing was found or the user chose to go on; False when the user went back to
// correct the data, or a fault stopped the run. While the host asked for quiet the window
// cannot ask, so findings give False and their texts go to the library's message log.
bool RunDataChecks();

} // namespace fintrans
