#pragma once

#include <QString>

struct EraDate;

// The era the year of a stored date is read in: its own era name, else the era of today. The
// resets store today's numbers without a name, and so did the entry boxes of earlier versions.
QString eraNameOf(const EraDate &date);
