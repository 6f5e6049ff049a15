// The .xlsx backend: the workbook part names the sheets and, through its relationships, the
// part of each; cell texts come from the shared-string table, inline strings or the cached
// values. Parts are size-checked before they are inflated, so a hostile archive cannot make
// the reader allocate without bound; a part over the limit is said as such. Memory that runs out
// is a std::bad_alloc, never taken for a damaged file.

#include "jdlworkbook.h"

#include <conversion.h>

#include <pugixml.hpp>
#include <zip.h>

#include <QByteArray>
#include <QFile>
#include <QHash>

#include <cstring>
#include <memory>
#include <new>

namespace fintrans::jdl {

namespace {

// Larger parts than this are refused; a trial balance is a few hundred kilobytes.
constexpr zip_uint64_t kMaxPartSize = 64u * 1024 * 1024;
// Excel's own grid limits.
constexpr int kMaxRow = 1048576;
constexpr int kMaxColumn = 16384;

struct ZipCloser
{
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ZipCloser>;

struct FileCloser
{
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};

// A part larger than the reader takes; `what` says which part in the user's words.
struct PartTooLarge final
{
    QString what;
    zip_uint64_t size = 0;
};

QString partTooLargeText(const PartTooLarge &part)
{
    return QStringLiteral("ブックの中の%1の部分が%2 MBあり、読み取れる大きさの上限（%3 MB）を超えています。")
        .arg(part.what, QString::number(double(part.size) / (1024 * 1024), 'f', 1))
        .arg(qint64(kMaxPartSize >> 20));
}

// Whether libzip failed for want of memory, its own or zlib's.
bool outOfMemory(zip_error_t *error)
{
    const int code = zip_error_code_zip(error);
    return code == ZIP_ER_MEMORY || (code == ZIP_ER_ZLIB && zip_error_code_system(error) == -4 /* Z_MEM_ERROR */);
}

// The part's bytes; false when it is missing or unreadable. A part over the limit throws
// PartTooLarge; memory that runs out, std::bad_alloc.
bool readPart(zip_t *archive, const QString &name, const QString &what, QByteArray &out)
{
    const QByteArray utf8 = name.toUtf8();
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive, utf8.constData(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
        if (outOfMemory(zip_get_error(archive)))
            throw std::bad_alloc();
        return false;
    }
    if (stat.size > kMaxPartSize)
        throw PartTooLarge{what, stat.size};
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen(archive, utf8.constData(), 0));
    if (!file) {
        if (outOfMemory(zip_get_error(archive)))
            throw std::bad_alloc();
        return false;
    }
    out.resize(qsizetype(stat.size));
    zip_int64_t done = 0;
    while (done < zip_int64_t(stat.size)) {
        const zip_int64_t got = zip_fread(file.get(), out.data() + done, stat.size - zip_uint64_t(done));
        if (got < 0 && outOfMemory(zip_file_get_error(file.get())))
            throw std::bad_alloc();
        if (got <= 0)
            return false;
        done += got;
    }
    return true;
}

bool parsePart(zip_t *archive, const QString &name, const QString &what, pugi::xml_document &document)
{
    QByteArray bytes;
    if (!readPart(archive, name, what, bytes))
        return false;
    const pugi::xml_parse_result parsed = document.load_buffer(bytes.constData(), size_t(bytes.size()));
    if (parsed.status == pugi::status_out_of_memory)
        throw std::bad_alloc();
    return bool(parsed);
}

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The local name of an element, whatever prefix the writer gave its namespace.
const char *localName(const pugi::xml_node &node)
{
    const char *name = node.name();
    const char *colon = std::strchr(name, ':');
    return colon ? colon + 1 : name;
}

bool is(const pugi::xml_node &node, const char *name)
{
    return node.type() == pugi::node_element && std::strcmp(localName(node), name) == 0;
}

pugi::xml_node child(const pugi::xml_node &node, const char *name)
{
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (is(c, name))
            return c;
    return {};
}

pugi::xml_attribute attribute(const pugi::xml_node &node, const char *name)
{
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        const char *full = a.name();
        const char *colon = std::strchr(full, ':');
        if (std::strcmp(colon ? colon + 1 : full, name) == 0)
            return a;
    }
    return {};
}

// The text of a string item (<si> or <is>): its plain <t> or the <t> of each run. The
// phonetic readings (<rPh>) that Japanese Excel adds are not part of the value.
QString stringItem(const pugi::xml_node &item)
{
    QString result;
    for (pugi::xml_node c = item.first_child(); c; c = c.next_sibling()) {
        if (is(c, "t"))
            result += text(c.text().get());
        else if (is(c, "r"))
            result += text(child(c, "t").text().get());
    }
    return result;
}

// "D9" -> row 9, column 4; false for anything else.
bool parseReference(const char *reference, int &row, int &column)
{
    int c = 0;
    int r = 0;
    const char *p = reference;
    for (; *p >= 'A' && *p <= 'Z'; ++p) {
        c = c * 26 + (*p - 'A' + 1);
        if (c > kMaxColumn)
            return false;
    }
    if (p == reference)
        return false;
    const char *digits = p;
    for (; *p >= '0' && *p <= '9'; ++p) {
        r = r * 10 + (*p - '0');
        if (r > kMaxRow)
            return false;
    }
    if (p == digits || *p != '\0' || r < 1)
        return false;
    row = r;
    column = c;
    return true;
}

QString numberText(const char *value)
{
    const QString raw = text(value).trimmed();
    bool ok = false;
    const double number = raw.toDouble(&ok);
    return ok ? vb::CStr(number) : raw;
}

QString cellText(const pugi::xml_node &cell, const QStringList &sharedStrings)
{
    const QString type = text(attribute(cell, "t").value());
    const pugi::xml_node value = child(cell, "v");
    if (type == QLatin1String("inlineStr"))
        return stringItem(child(cell, "is"));
    if (type == QLatin1String("s")) {
        bool ok = false;
        const int index = text(value.text().get()).trimmed().toInt(&ok);
        return ok && index >= 0 && index < sharedStrings.size() ? sharedStrings.at(index) : QString();
    }
    if (type == QLatin1String("str") || type == QLatin1String("e"))
        return text(value.text().get());
    if (type == QLatin1String("b"))
        return text(value.text().get()).trimmed() == QLatin1String("1") ? QStringLiteral("True")
                                                                          : QStringLiteral("False");
    if (!value)
        return {};
    return numberText(value.text().get());
}

bool readSheet(zip_t *archive, const QString &part, const QString &name, const QStringList &sharedStrings,
               WorkbookSheet &sheet)
{
    pugi::xml_document document;
    if (!parsePart(archive, part, QStringLiteral("シート「%1」").arg(name), document))
        return false;
    const pugi::xml_node data = child(child(document, "worksheet"), "sheetData");
    int rowNumber = 0;
    for (pugi::xml_node row = data.first_child(); row; row = row.next_sibling()) {
        if (!is(row, "row"))
            continue;
        const int given = attribute(row, "r").as_int(0);
        rowNumber = given >= 1 && given <= kMaxRow ? given : rowNumber + 1;
        int columnNumber = 0;
        for (pugi::xml_node cell = row.first_child(); cell; cell = cell.next_sibling()) {
            if (!is(cell, "c"))
                continue;
            int r = rowNumber;
            int c = columnNumber + 1;
            const pugi::xml_attribute reference = attribute(cell, "r");
            if (reference && !parseReference(reference.value(), r, c))
                return false;
            columnNumber = c;
            if (r > kMaxRow || c > kMaxColumn)
                return false;
            sheet.setCell(r, c, cellText(cell, sharedStrings));
        }
    }
    return true;
}

// A relationship target is relative to the folder of the workbook part unless it starts with "/".
QString partPath(const QString &target)
{
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    QString path = QStringLiteral("xl/") + target;
    while (path.contains(QLatin1String("/../"))) {
        const qsizetype up = path.indexOf(QLatin1String("/../"));
        const qsizetype start = path.lastIndexOf(QLatin1Char('/'), up - 1);
        path.remove(start + 1, up + 4 - start - 1);
    }
    return path;
}

} // namespace

namespace {

Result<Workbook> readArchive(const QString &path)
{
    using R = Result<Workbook>;
    int error = 0;
    Archive archive(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error));
    if (!archive && error == ZIP_ER_MEMORY)
        throw std::bad_alloc();
    if (!archive)
        return R::failure(QStringLiteral("%1 is no readable zip archive (libzip error %2)").arg(path).arg(error));

    const QString structure = QStringLiteral("シートの一覧");
    pugi::xml_document workbookPart;
    if (!parsePart(archive.get(), QStringLiteral("xl/workbook.xml"), structure, workbookPart))
        return R::failure(QStringLiteral("%1 has no workbook part").arg(path));
    pugi::xml_document relationsPart;
    if (!parsePart(archive.get(), QStringLiteral("xl/_rels/workbook.xml.rels"), structure, relationsPart))
        return R::failure(QStringLiteral("%1 has no workbook relationships").arg(path));

    QHash<QString, QString> targets;
    for (pugi::xml_node r = child(relationsPart, "Relationships").first_child(); r; r = r.next_sibling())
        if (is(r, "Relationship"))
            targets.insert(text(attribute(r, "Id").value()), text(attribute(r, "Target").value()));

    QStringList sharedStrings;
    pugi::xml_document sharedPart;
    const QString strings = QStringLiteral("文字列の一覧");
    if (parsePart(archive.get(), QStringLiteral("xl/sharedStrings.xml"), strings, sharedPart)) {
        for (pugi::xml_node si = child(sharedPart, "sst").first_child(); si; si = si.next_sibling())
            if (is(si, "si"))
                sharedStrings.append(stringItem(si));
    }

    Workbook workbook;
    for (pugi::xml_node s = child(child(workbookPart, "workbook"), "sheets").first_child(); s; s = s.next_sibling()) {
        if (!is(s, "sheet"))
            continue;
        const QString name = text(attribute(s, "name").value());
        const QString target = targets.value(text(attribute(s, "id").value()));
        if (target.isEmpty())
            return R::failure(QStringLiteral("sheet %1 has no part").arg(name));
        WorkbookSheet sheet;
        if (!readSheet(archive.get(), partPath(target), name, sharedStrings, sheet))
            return R::failure(QStringLiteral("sheet %1 cannot be read").arg(name));
        workbook.sheetNames.append(name);
        workbook.sheets.append(sheet);
    }
    return workbook;
}

} // namespace

Result<Workbook> readXlsxWorkbook(const QString &path, QString *limitFailure)
{
    try {
        return readArchive(path);
    } catch (const PartTooLarge &part) {
        const QString text = partTooLargeText(part);
        if (limitFailure)
            *limitFailure = text;
        return Result<Workbook>::failure(text);
    }
}

} // namespace fintrans::jdl
