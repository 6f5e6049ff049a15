#include "entryrules.h"

#include <cellentryplace.h>
#include <discardguard.h>
#include <enterkey.h>
#include <entryguard.h>
#include <entrylimit.h>
#include <fieldhelpers.h>
#include <openerfocus.h>

void installEntryRules()
{
    // No text box takes a character the data files cannot hold.
    widgets::guardTextEntries();
    // Enter moves on in grids and presses no button but a dialog's default or a focused one.
    widgets::guardEnterKeys();
    // A refused entry holds back the click or key that ended it, and keeps the focus.
    widgets::guardEntries();
    // キャンセル, Esc and the close box of a dialog ask before they throw away what was typed.
    widgets::guardDiscards();
    // A window that closes gives the keys back to the window that opened it.
    widgets::giveFocusBackToOpeners();
    // A cell's entry goes on when the keys come back from a window opened over its grid.
    widgets::keepCellEntriesOverWindows();
    // A box shows what the program put into it from its start.
    widgets::showBoxTextsFromStart();
}
