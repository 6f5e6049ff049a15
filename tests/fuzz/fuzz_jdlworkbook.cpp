// The JDL trial-balance workbook (.xlsx or .xls, the first bytes choose the reader) as the JDL
// import reads it: every worksheet's cells, then the two trial-balance sheets into the import's
// tables. The placement after that works on those tables and needs the user's answers.

#include "fuzzsupport.h"

#include <jdlworkbook.h>
#include <libraryhooks.h>
#include <mdlConvertJDLToZaimu.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

TENDRA_FUZZ_TARGET(readJdlWorkbook)
{
    static QTemporaryDir folder;
    if (!folder.isValid())
        return;
    const QString path = folder.filePath(QStringLiteral("book.xlsx"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(input) != input.size())
            std::abort();
    }
    const Result<fintrans::jdl::Workbook> book = fintrans::jdl::readWorkbook(path);
    if (book)
        fuzzsupport::require(book->sheets.size() == book->sheetNames.size(), "every sheet read has its name");
    fintrans::converterSettings().gstrJDLWorkbookPath = path;
    fintrans::jdlState() = {};
    qint32 corpType = 0;
    const bool read = fintrans::ReadJDLWorkbook(corpType);
    fuzzsupport::require(!read || book, "a workbook the reader refuses is not imported");
}
