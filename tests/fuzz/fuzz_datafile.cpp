// Data files (".tns") of every kind: the kind comes from the header as the open command
// detects it, then the reader of that kind decodes the rest; what reads is written as the
// current kind, and that file must open again.

#include "fuzzsupport.h"

#include <applicationstate.h>
#include <datafile.h>
#include <datafileversion.h>
#include <date.h>
#include <olddatafiles.h>

TENDRA_FUZZ_TARGET(readDataFile)
{
    const int kind = dataFileKindOfHeader(input);
    if (kind == 0)
        return;
    Result<ApplicationState> read = decodeDataFileOfKind(kind, input, ApplicationState{}, vb::DateSerial(2026, 12, 14));
    if (!read)
        return;
    const Result<QByteArray> written = encodeDataFile(*read);
    if (written)
        fuzzsupport::require(decodeDataFile(*written, ApplicationState{}, false).ok(), "a saved data file opens");
}
