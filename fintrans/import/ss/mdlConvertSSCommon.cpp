/*
 * Finds a company's ledger table in the SS folders and decodes its bytes. OpenLedgerTable goes
 * from the root list to a folder with its catalogue, from the catalogue to a table number, and
 * from that number to the .IDX and .DAT pair; the Read functions then take fields from an open
 * file by byte offset. Analysed catalogues, the tax rate and the company-found flag are static and
 * shared by all callers, so the cache and the flag keep their state until their Clear functions
 * run.
 */
#include "mdlConvertSSCommon.h"

#include "SSIndexFiles.h"
#include "sspath.h"

#include <MdlErrTrap.h>
#include <mdlFileExist.h>
#include <sjis.h>
#include <conversion.h>
#include <decimal.h>
#include <variant.h>
#include <vbstrings.h>
#include <vberror.h>

#include <QFileInfo>

namespace fintrans::mdlConvertSSCommon {

namespace {

constexpr int kCorpRecordLength = 1024;
constexpr int kCorpCodeLength = 6;
constexpr qint64 kLayoutNoOffset = 20;
constexpr int kLayoutNoLength = 2;

bool isSeparator(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

} // namespace

// Blank entries are skipped, but a kept entry is not trimmed: its own leading and trailing blanks
// stay part of the path.
QStringList SplitRootList(const QString &rootList)
{
    QStringList roots;
    const QStringList entries = rootList.split(QLatin1Char('\t'));
    for (const QString &entry : entries) {
        if (!vb::Trim(entry).isEmpty())
            roots.append(entry);
    }
    return roots;
}

// Either slash ends the first folder: "A\B\C.IDX" gives "B\C.IDX". A path without a separator
// gives an empty text, which FindRootPath takes as nothing shorter to try.
QString DropFirstFolder(const QString &relativePath)
{
    for (qsizetype i = 0; i < relativePath.size(); ++i) {
        if (isSeparator(relativePath.at(i)))
            return relativePath.mid(i + 1);
    }
    return QString();
}

// Each root is tried with the full catalogue path and then without its first folder, before the
// next root gets its turn. A hit on the shorter path rewrites both path arguments, so that they
// still fit the returned root. Without a hit the first root comes back with the paths unchanged; a
// non-empty result therefore does not prove that the catalogue exists.
QString FindRootPath(const QString &rootList, QString &cataloguePath, QString &ledgerFolder)
{
    const QStringList roots = SplitRootList(rootList);
    for (const QString &root : roots) {
        if (PathExists(resolveSsPath(root, cataloguePath)))
            return root;
        const QString shorter = DropFirstFolder(cataloguePath);
        if (!shorter.isEmpty() && PathExists(resolveSsPath(root, shorter))) {
            cataloguePath = shorter;
            ledgerFolder = DropFirstFolder(ledgerFolder);
            return root;
        }
    }
    return roots.isEmpty() ? QString() : roots.constFirst();
}

QByteArray ReadBytes(const SsLedgerFile &file, qint64 offset, int count)
{
    return file.read(offset, count);
}

// The first byte weighs most: 01 02 gives 258. Four bytes with the top bit set come out negative,
// and a count outside 1 to 4 gives 0.
qint32 ReadBigEndian(const SsLedgerFile &file, qint64 offset, int count)
{
    if (count < 1 || count > 4)
        return 0;
    const QByteArray bytes = file.read(offset, count);
    quint32 value = 0;
    for (const char byte : bytes)
        value = (value << 8) | quint8(byte);
    return qint32(value);
}

qint32 ReadLittleEndian(const SsLedgerFile &file, qint64 offset, int count)
{
    if (count < 1 || count > 4)
        return 0;
    const QByteArray bytes = file.read(offset, count);
    quint32 value = 0;
    // Runs from the last byte, which weighs most here: 01 02 gives 513.
    for (qsizetype i = bytes.size() - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(i));
    return qint32(value);
}

qint32 ReadLittleEndian32(const SsLedgerFile &file, qint64 offset)
{
    return ReadLittleEndian(file, offset, 4);
}

// Reads a four-byte field and skips its first byte, so the number starts at offset + 1: 00 01 02
// 03 gives 66051.
qint32 ReadBigEndian24(const SsLedgerFile &file, qint64 offset)
{
    const QByteArray bytes = file.read(offset, 4);
    if (bytes.size() != 4)
        return 0;
    return qint32(quint8(bytes.at(1))) << 16 | qint32(quint8(bytes.at(2))) << 8 | qint32(quint8(bytes.at(3)));
}

QString ReadText(const SsLedgerFile &file, qint64 offset, int count, bool cutAtNul)
{
    QByteArray bytes = file.read(offset, count);
    if (bytes.isEmpty())
        return QString();
    // Cutting before the decoding is sound because a NUL byte is never half of a CP932 character.
    // Without cutAtNul, NULs inside the field stay in the text; just a field that runs past the
    // end of the file loses its trailing ones.
    if (cutAtNul) {
        const qsizetype nul = bytes.indexOf('\0');
        if (nul >= 0)
            bytes.truncate(nul);
    } else if (file.runsPastEnd(offset, count)) {
        while (!bytes.isEmpty() && bytes.back() == '\0')
            bytes.chop(1);
    }
    return sjis::fromCp932(bytes);
}

// The field is a sign byte, the number of integer digits, then two decimal digits per byte. In an
// 11-byte field 89 03 12 34 50 followed by zeros, the digits split after the third into 123 and
// 45000..., which gives "-123.45". An unknown sign byte gives an empty text, as a field without
// digits does.
QString ReadPackedDecimal(const SsLedgerFile &file, qint64 offset, int count)
{
    const QByteArray bytes = file.read(offset, count);
    if (bytes.size() < 3)
        return QString();
    const quint8 sign = quint8(bytes.at(0));
    if (sign != 0x09 && sign != 0x89)
        return QString();
    const int integerDigits = quint8(bytes.at(1));
    if (integerDigits > 99)   // 127 marks an empty field; the rest are no digit counts
        return QString();
    const QString digits = QString::fromLatin1(bytes.mid(2).toHex().toUpper());
    // Split at the digit count before anything is stripped: 0.05 is "0" and "05", never "5".
    QString integerPart = digits.left(integerDigits);
    QString fraction = digits.mid(qMin<qsizetype>(integerDigits, digits.size()));
    while (integerPart.startsWith(QLatin1Char('0')))
        integerPart.remove(0, 1);
    const QString minus = sign == 0x89 ? QStringLiteral("-") : QString();
    // The field length decides the form: under 11 bytes the fraction is dropped, not rounded, and
    // zero reads "0" without a sign.
    if (count < 11) {
        if (integerPart.isEmpty())
            return QStringLiteral("0");
        return minus + integerPart;
    }
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (integerPart.isEmpty() && fraction.isEmpty())
        return QString();   // a stored zero of an amount field reads as nothing
    QString text = integerPart.isEmpty() ? QStringLiteral("0") : integerPart;
    if (!fraction.isEmpty())
        text += QLatin1Char('.') + fraction;
    return minus + text;
}

// Returns the byte offset of the company's record, so 0 is a hit and -1 means none. A file shorter
// than one record counts as having none and is not opened.
qint64 FindCorpRecord(const QString &path, const QString &corpCode)
{
    if (corpCode.isEmpty() || !PathExists(path) || QFileInfo(path).size() < kCorpRecordLength)
        return -1;
    const SsLedgerFile file = SsLedgerFile::open(path);
    if (!file.isOpen()) {
        ReportError(libraryError(75));
        return -1;
    }
    const QString zeros(kCorpCodeLength, QLatin1Char('0'));
    for (qint64 offset = 0; offset < file.size(); offset += kCorpRecordLength) {
        // Stored codes are padded to six digits, "12" to "000012", while corpCode is compared as
        // given: the caller must pass it already padded. A blank code reads as "000000".
        const QString code = QString(zeros + vb::Trim(ReadText(file, offset, kCorpCodeLength, true))).right(kCorpCodeLength);
        if (code == corpCode)
            return offset;
    }
    return -1;
}

QString AbbreviateCorpStatus(const QString &name)
{
    static const struct
    {
        const char16_t *from;
        const char16_t *to;
    } kForms[] = {
        {u"株式会社", u"（株）"}, {u"有限会社", u"（有）"}, {u"合資会社", u"（資）"}, {u"合名会社", u"（名）"},
        {u"共同組合", u"（同）"}, {u"協業組合", u"（業）"}, {u"企業組合", u"（企）"}, {u"(株)", u"（株）"},
        {u"(有)", u"（有）"},     {u"(資)", u"（資）"},     {u"(名)", u"（名）"},     {u"(同)", u"（同）"},
        {u"(業)", u"（業）"},     {u"(企)", u"（企）"},     {u"㈱", u"（株）"},       {u"㈲", u"（有）"},
    };
    QString text = name;
    // The replacements carry full-width brackets, which no form in the table contains, so nothing
    // is replaced twice: "ABC株式会社" becomes "ABC（株）".
    for (const auto &form : kForms)
        text.replace(QString::fromUtf16(form.from), QString::fromUtf16(form.to), Qt::CaseSensitive);
    return text;
}

// Takes out every occurrence and leaves the blanks beside it. The full-width "（株）" is not among
// the forms, so what AbbreviateCorpStatus has put in stays.
QString RemoveCorpStatus(const QString &name)
{
    static const char16_t *const kForms[] = {
        u"株式会社", u"有限会社", u"合資会社", u"合名会社", u"共同組合", u"協業組合", u"企業組合", u"(株)",
        u"(有)",     u"(資)",     u"(名)",     u"(同)",     u"(業)",     u"(企)",     u"㈱",       u"㈲",
    };
    QString text = name;
    for (const char16_t *form : kForms)
        text.remove(QString::fromUtf16(form), Qt::CaseSensitive);
    return text;
}

QString RemoveCorpStatusReading(const QString &name)
{
    // Each legal form with ガイシャ and with カイシャ; the half-width forms follow from the
    // full-width ones.
    static const char16_t *const kReadings[] = {
        u"カブシキガイシャ", u"ユウゲンガイシャ", u"ゴウシガイシャ",   u"ゴウメイガイシャ", u"キョウドウガイシャ",
        u"カブシキカイシャ", u"ユウゲンカイシャ", u"ゴウシカイシャ",   u"ゴウメイカイシャ", u"キョウドウカイシャ",
        u"キョウドウクミアイ", u"キョウギョウクミアイ", u"キギョウクミアイ",
    };
    QString text = name;
    for (const char16_t *reading : kReadings) {
        const QString wide = QString::fromUtf16(reading);
        text.remove(wide, Qt::CaseSensitive);
        text.remove(sjis::toNarrow(wide), Qt::CaseSensitive);
    }
    return text;
}

// The reverse of SplitRootList. The tab is the separator, so a root must not contain one or it
// would come back as two.
QString JoinRootList(const QStringList &roots)
{
    QStringList kept;
    for (const QString &root : roots) {
        if (!vb::Trim(root).isEmpty())
            kept.append(root);
    }
    return kept.join(QLatin1Char('\t'));
}

QString RemoveBlanks(const QString &text)
{
    QString result = text;
    result.remove(QLatin1Char(' '));
    // U+3000 is the full-width blank; tabs and other white space stay.
    result.remove(QChar(0x3000));
    return result;
}

namespace {

vb::Variant &keptTaxRate()
{
    static vb::Variant rate;
    return rate;
}

} // namespace

void SetConsumptionTaxRate()
{
    keptTaxRate() = vb::Variant(vb::Decimal(5));
}

vb::Decimal GetConsumptionTaxRate()
{
    const vb::Variant &rate = keptTaxRate();
    // Zero passes as a rate; a negative value or one that is no number gives 5.
    if (!vb::IsNumeric(rate) || vb::CDec(rate) < vb::Decimal(0))
        return vb::Decimal(5);
    return vb::CDec(rate);
}

// The rate is a percentage contained in the amount: at 5, 1050 x 100 / 105 gives 1000. The result
// is not rounded here.
vb::Decimal RemoveConsumptionTax(const vb::Variant &amount)
{
    if (!vb::IsNumeric(amount))
        return vb::Decimal();
    return vb::CDec(amount) * vb::Decimal(100) / (vb::Decimal(100) + GetConsumptionTaxRate());
}

// A catalogue is analysed once per path, so a file that changes on disk is not read again until
// ClearIndexFileCache has run.
SSIndexFiles &indexFileCache()
{
    static SSIndexFiles cache;
    return cache;
}

namespace {

// Set by GetTableNo and never reset by a failed look-up, so one ledger found is enough. Call
// ClearCompanyFound before the look-ups of the next company.
bool &companyFound()
{
    static bool found = false;
    return found;
}

} // namespace

bool CompanyFound()
{
    return companyFound();
}

void ClearCompanyFound()
{
    companyFound() = false;
}

qint32 GetTableNo(const QString &cataloguePath, const QString &keyword, const QString &corpCode)
{
    SSIndexFiles &cache = indexFileCache();
    SSIndexFile *catalogue = cache.Item(cataloguePath);
    if (!catalogue) {
        catalogue = cache.Add(cataloguePath);
        // Item has just missed, so Add can refuse nothing but an empty path.
        if (!catalogue)
            return 0;
        catalogue->AnalyzeFile();
    }
    // A key the cut took would read as a ledger the company does not have: said at every
    // look-up, as every read of a cut table is.
    if (catalogue->IsCut())
        NoteCutLedger(cataloguePath, QStringLiteral("ACEWINLS.IDX"), catalogue->FileSize(), SSIndexFile::kPageSize);
    const SSIndexItem *item = catalogue->Items().Item(keyword + corpCode);
    if (item && item->Value > 0)
        companyFound() = true;
    // A missing key gives 0. A stored number below 1 is returned as it is but does not mark the
    // company as found.
    return item ? item->Value : 0;
}

void ClearIndexFileCache()
{
    indexFileCache().Clear();
}

// Takes the layout number from the table's .IDX, two bytes at offset 20 with the high byte first.
// An empty name turns off the note about a cut index, not the line about a missing one.
qint32 GetTableLayoutNo(const QString &path, const QString &name)
{
    if (!PathExists(path)) {
        LogFileNotFound(path);
        return 0;
    }
    const SsLedgerFile file = SsLedgerFile::open(path);
    // An index that ends before its layout number is whole gives a wrong row length, and a
    // reader with record variants would read nothing at all.
    if (!name.isEmpty() && file.isOpen() && file.runsPastEnd(kLayoutNoOffset, kLayoutNoLength))
        NoteCutLedger(path, name, file.size(), kLayoutNoOffset + kLayoutNoLength);
    return ReadBigEndian(file, kLayoutNoOffset, kLayoutNoLength);
}

QString TableFileName(qint32 tableNo, const QString &extension)
{
    // Table 42 with ".DAT" gives "TL000042.DAT".
    return QStringLiteral("TL%1").arg(tableNo, 6, 10, QLatin1Char('0')) + extension;
}

LedgerFolder FindLedgerFolder(const QString &rootList, const QString &ledgerFolder)
{
    // Both paths start with the same folder because FindRootPath may drop it from both, which lets
    // a root point at that folder itself.
    QString folder = QStringLiteral("Zuvovaz\\") + ledgerFolder + QLatin1Char('\\');
    QString catalogue = folder + QStringLiteral("ACEWINLS.IDX");
    const QString root = FindRootPath(rootList, catalogue, folder);
    if (root.isEmpty())
        return {};
    return {resolveSsPath(root, catalogue), resolveSsPath(root, folder)};
}

QString TableDataPath(const LedgerFolder &folder, qint32 tableNo)
{
    return resolveSsPath(folder.folder, TableFileName(tableNo, QStringLiteral(".DAT")));
}

LedgerTable OpenLedgerTable(const QString &rootList, const QString &ledgerFolder, const QString &keyword,
                            const QString &corpCode, const QList<qint32> &expectedRowLengths, TableLog log)
{
    const LedgerFolder folder = FindLedgerFolder(rootList, ledgerFolder);
    if (folder.catalogue.isEmpty())
        return {};
    const qint32 tableNo = GetTableNo(folder.catalogue, keyword, corpCode);
    if (tableNo < 1) {
        // Carries the table number alone, with no folder and no open file.
        LedgerTable absent;
        absent.tableNo = tableNo;
        return absent;
    }
    return OpenFolderTable(folder, keyword, tableNo, expectedRowLengths, log);
}

LedgerTable OpenFolderTable(const LedgerFolder &folder, const QString &keyword, qint32 tableNo,
                            const QList<qint32> &expectedRowLengths, TableLog log)
{
    LedgerTable table;
    table.tableNo = tableNo;
    if (tableNo < 1 || folder.folder.isEmpty())
        return table;
    table.folder = folder.folder;
    // Read before the .DAT is looked for, so the layout number is set even when the data file
    // turns out to be missing.
    table.layoutNo =
        GetTableLayoutNo(resolveSsPath(folder.folder, TableFileName(tableNo, QStringLiteral(".IDX"))), keyword);
    const QString data = TableDataPath(folder, tableNo);
    if (!PathExists(data)) {
        // NoLines silences this line only; a missing .IDX has already been logged by
        // GetTableLayoutNo.
        if (log != TableLog::NoLines)
            LogFileNotFound(data);
        return table;
    }
    table.file = SsLedgerFile::open(data);
    if (!table.file.isOpen()) {
        // Counted as absent once: one line and one report, not one per field.
        LogFileNotFound(data);
        ReportError(libraryError(75));
        return table;
    }
    if (log == TableLog::ReadLine)
        LogReadTable(table.folder, keyword, table.tableNo, table.layoutNo, expectedRowLengths);
    // Needs the layout number from the index, so it has to follow GetTableLayoutNo.
    NoteIfCut(data, keyword, table.file.size(), table.layoutNo);
    return table;
}

} // namespace fintrans::mdlConvertSSCommon
