// The JDL trial-balance workbook (.xlsx or .xls, the first bytes choose the reader) as the JDL
// import reads it: every worksheet's cells, then the two trial-balance sheets into the import's
// tables. The placement after that works on those tables and needs the user's answers.
//   byte 0  0: the rest is the workbook file; 1-5: the rest is that part (jdlparts.h) of an
//           .xlsx workbook whose other parts are the fixed ones, so that the fuzzer reaches
//           the XML inside the zip
//   then    the file or the part

#include "fuzzsupport.h"

#include "jdlparts.h"

#include <jdlworkbook.h>
#include <libraryhooks.h>
#include <mdlConvertJDLToZaimu.h>

#include <QFile>
#include <QTemporaryDir>

#include <zip.h>

#include <cstdlib>
#include <cstring>

namespace {

// The workbook with part `replaced` holding `bytes`.
void writeWorkbook(const QString &path, std::size_t replaced, const QByteArray &bytes)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        std::abort();
    for (std::size_t i = 0; i < jdlparts::kParts.size(); ++i) {
        const jdlparts::Part &part = jdlparts::kParts[i];
        const char *data = i == replaced ? bytes.constData() : part.xml;
        const std::size_t size = i == replaced ? std::size_t(bytes.size()) : std::strlen(part.xml);
        zip_source_t *source = zip_source_buffer(archive, data, size, 0);
        if (!source || zip_file_add(archive, part.name, source, ZIP_FL_OVERWRITE) < 0)
            std::abort();
    }
    if (zip_close(archive) != 0)
        std::abort();
}

} // namespace

TENDRA_FUZZ_TARGET(readJdlWorkbook)
{
    static QTemporaryDir folder;
    if (!folder.isValid())
        std::abort();
    if (input.isEmpty())
        return;
    const QString path = folder.filePath(QStringLiteral("book.xlsx"));
    const int mode = quint8(input.at(0));
    const QByteArray rest = input.mid(1);
    if (mode >= 1 && mode <= int(jdlparts::kParts.size())) {
        writeWorkbook(path, std::size_t(mode - 1), rest);
    } else {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(rest) != rest.size())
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
