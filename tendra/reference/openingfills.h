#pragma once

// What opening a document's window writes into the records without asking, as rules the
// windows and the print layer share: a sheet printed or previewed before its window was ever
// opened reads what the window would have shown.

struct ApplicationState;

// The attached table of the change notice: an empty applicant takes the change notice's trade
// name. True when the table changed; the data then counts as changed.
bool FillAttachedTableApplicant(ApplicationState &state);

// Everything the windows fill in without asking as they open, in the order the documents feed
// each other: the untouched application form and change notice take the company information
// (FillUntouchedPaper), then the attached table takes the change notice's trade name. A document
// that holds values is left as it is. True when a document changed.
bool FillUntouchedDocuments(ApplicationState &state);
