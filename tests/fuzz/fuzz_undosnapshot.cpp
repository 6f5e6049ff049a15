// The designer's undo snapshot: one sheet as the undo command reads it back from its file.

#include "fuzzsupport.h"

#include <stylefile.h>

TENDRA_FUZZ_TARGET(readUndoSnapshot)
{
    const Result<design::CDesignSheet> read = design::readSheetSnapshot(input);
    if (!read)
        return;
    const Result<QByteArray> written = design::writeSheetSnapshot(*read);
    if (written)
        fuzzsupport::require(design::readSheetSnapshot(*written).ok(), "a written snapshot reads back");
}
