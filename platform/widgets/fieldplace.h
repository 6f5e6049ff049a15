#pragma once

// Where the clerk is in a field's text: the cursor and the selection, kept while another window
// has the keys and given back when the field has them again.

#include <QPointer>
#include <QString>
#include <QWidget>

namespace widgets {

// The field, and in its text the cursor and the other end of the selection (the cursor itself
// when nothing is selected). A field with no text cursor (a button, a grid) has no place.
struct FieldPlace
{
    QPointer<QWidget> field;
    int position = -1;
    int anchor = -1;
    QString text;

    bool isPlace() const { return field && position >= 0; }
};

// The place in `field`: a line edit, a drop-down's or spin box's own box, a text edit.
FieldPlace placeOf(QWidget *field);

// The part of `field` that holds its text and cursor: the field itself (a line, a text edit), or a
// drop-down's or spin box's own box; none for a field without a place.
QWidget *textEditorOf(QWidget *field);

// What `field` shows as placeOf reads it; empty for a field without a place.
QString placeText(QWidget *field);

// The place in what the field shows now, when its window tidied the text as the clerk left it:
// at the same character of a text tidied character for character (a name widened), before the
// same rest or after the same start of one tidied around them, else at the end (a date written
// out).
FieldPlace placeIn(const FieldPlace &place, const QString &shown);

// Puts the cursor and the selection back where `place` says, in what the field shows now.
void putBack(const FieldPlace &place);

// Windows select a box's whole text as it gets the focus, by a call they queue then: the place
// is put back once those calls are done.
void putBackAfterFocus(const FieldPlace &place);

} // namespace widgets
