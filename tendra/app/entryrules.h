#pragma once

// The rules every field and window of the program keeps, whichever window it is in: installed
// once at the start, before the first window is shown.
void installEntryRules();
