#pragma once

// What opening a document's window writes into the records without asking, as rules the
// windows and the print layer share. A window fills its document once, as it is activated for
// the first time; the print never writes the records, and reads a copy with these fills made
// for the documents whose windows are not open: what opening those windows would show.

#include <QString>

struct ApplicationState;

inline constexpr int kAttachedTableDocument = 9;

// The document windows say when they have been activated for the first time (their opening
// fills are made and they show the records as they stand) and when they go. Counted per
// document, so that a window that goes while another of the same document lives leaves it open.
void NoteDocumentWindowOpened(int document);
void NoteDocumentWindowClosed(int document);
bool DocumentWindowOpened(int document);

// The change notice's trade name as the clerk meets it: as it stands while the notice's window
// is open, else as opening that window would fill an untouched notice.
QString ShownNoticeTradeName(const ApplicationState &state);

// The attached table of the change notice: an empty applicant takes the notice's trade name as
// shown (ShownNoticeTradeName). True when the table changed; the data then counts as changed.
bool FillAttachedTableApplicant(ApplicationState &state);

// Every opening fill of the documents whose windows are not open, in the order the documents
// feed each other: the untouched application form and change notice take the company
// information into their empty fields (FillUntouchedPaper), then the attached table's empty
// applicant takes the notice's trade name. A document that holds values is left as it is.
// True when a document changed. The print applies it to a copy of the records only.
bool FillUnopenedDocuments(ApplicationState &state);
