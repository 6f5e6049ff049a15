// The special-input sheet's file (".spr", and the working file "editsp.fxn" of the same
// layout); what reads is written again and must read.

#include "fuzzsupport.h"

#include <spreadfile.h>

TENDRA_FUZZ_TARGET(readSpreadFile)
{
    const QString name = QStringLiteral("fuzz.spr");
    const Result<SpreadSheetFile> read = parseSpreadFile(input, name);
    if (!read)
        return;
    fuzzsupport::require(parseSpreadFile(spreadFileBytes(*read), name).ok(), "a saved sheet opens");
}
