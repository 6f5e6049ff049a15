#pragma once

#include <QString>

// The program's string table (id, text), compiled in from resources/tendra/strings.tsv: window
// titles, list entries, messages and the captions of the designer's property sheet. Texts come
// back exactly as stored, full-width and trailing blanks included. An id the table lacks gives
// the empty text, so a caller that fills a list by a range of ids gets empty entries rather
// than an error.
//
// Not for use during static initialisation: the table is registered as a Qt resource by a
// static initialiser of its own.
QString LoadResString(int id);
