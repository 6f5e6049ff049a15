#pragma once

// Large fonts for the company dialogs. They are modal, so the mode cannot be switched while one
// is open; each applies the mode that is on when it opens.

class QWidget;

namespace documents {

// The factor large fonts give a dialog (1.3), or 1 while the mode is off.
double dialogFontFactor();

// Fonts, fixed and minimum sizes, and grid columns, rows and headers of the dialog and its
// controls times the factor; a dialog on the screen is then fitted and kept there. A factor of 1 or less
// than 0 changes nothing.
void scaleDialog(QWidget *dialog, double factor);

} // namespace documents
