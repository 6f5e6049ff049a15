#pragma once

// What the legacy start and save dialogs leave for their callers: the choice made (0 none,
// 1 open or save, 2 new, 3 browse) and which of the two dialogs is open (1 start, 2 save).

#include <QtGlobal>

qint32 &gintStartDialogChoice();
qint32 &gintStartDialogKind();
