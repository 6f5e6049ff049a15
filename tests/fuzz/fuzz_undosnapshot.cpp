// The designer's undo snapshot: one sheet as the undo command reads it back from its file.

#include "fuzzsupport.h"

#include <stylefile.h>

TENDRA_FUZZ_TARGET(readUndoSnapshot)
{
    const Result<design::CDesignSheet> read = design::readSheetSnapshot(input);
    if (read)
        (void)design::writeSheetSnapshot(*read);
}
