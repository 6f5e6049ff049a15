#pragma once

namespace vb {
class Date;
}
struct ApplicationState;

// Turns the records into a new, empty application with the defaults of a new filing; `today`
// gives the dates that a new application starts with.
void ResetDocumentData(ApplicationState &state, const vb::Date &today);
// The same on the program's current application with today's date.
void ResetDocumentData();
