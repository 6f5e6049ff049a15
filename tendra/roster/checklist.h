#pragma once

class QListWidget;

// A click anywhere on an item of a check list toggles its mark once: the list remembers the
// item whose mark changed last, so a click on the box (which the list toggles by itself) is
// not toggled a second time.
void installClickToggle(QListWidget *list);
