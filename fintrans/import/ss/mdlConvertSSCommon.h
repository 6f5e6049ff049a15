#pragma once

// The common services of the SS ledger imports: the root list, how one company's ledger table
// is found and opened, the field readers, the catalogue cache and the conversion log. The
// statement conversion and the review-data import both read the tree through these.
//
// Offsets are 0-based byte offsets from the start of a file. A field reader given a file that
// is not open, a negative offset or a count below 1 gives its empty result; bytes past the end
// of a file count as 0.

#include "ssledgerfile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace vb {
class Decimal;
class Variant;
} // namespace vb

namespace fintrans {

class SSIndexFiles;

namespace mdlConvertSSCommon {

// ---- root list and paths

// The entries of a TAB-separated root list that are not blank after trimming, untrimmed and in
// order.
QStringList SplitRootList(const QString &rootList);

// The part after the first separator ("\" or "/"); the empty text when there is none.
QString DropFirstFolder(const QString &relativePath);

// The root under which `cataloguePath` lies. A root may name the folder that holds
// "Zuvovaz" or the "Zuvovaz" folder itself; in the second case both relative paths lose their
// first folder. No match gives the first root with the paths unchanged, an empty list the
// empty text.
QString FindRootPath(const QString &rootList, QString &cataloguePath, QString &ledgerFolder);

// ---- field readers

QByteArray ReadBytes(const SsLedgerFile &file, qint64 offset, int count);

// Counts 1 to 3 give the unsigned value, 4 the signed 32-bit value; other counts give 0.
qint32 ReadBigEndian(const SsLedgerFile &file, qint64 offset, int count);
qint32 ReadLittleEndian(const SsLedgerFile &file, qint64 offset, int count);

// Four bytes little-endian as a signed value: ReadLittleEndian with count 4.
qint32 ReadLittleEndian32(const SsLedgerFile &file, qint64 offset);

// The last three of four bytes, big-endian; the first byte is ignored.
qint32 ReadBigEndian24(const SsLedgerFile &file, qint64 offset);

// CP932 text. With `cutAtNul` the text ends before its first NUL; without it NULs stored in
// the file stay. The zero bytes that stand for a read past the end of the file never become
// part of the text (a NUL is never part of a stored name).
QString ReadText(const SsLedgerFile &file, qint64 offset, int count, bool cutAtNul);

// The decimal text of an SS packed-decimal field: byte 0 the sign (0x09 positive, 0x89
// negative), byte 1 the count of integer digits (0 to 99; 127 marks an empty field), then two
// BCD digits a byte, left-aligned. Fields under 11 bytes give whole numbers ("0" for nothing),
// fields of 11 bytes and more may have a fraction (and a zero gives the empty text). Any
// other sign byte or digit count, and a field under 3 bytes, give the empty text.
QString ReadPackedDecimal(const SsLedgerFile &file, qint64 offset, int count);

// ---- records and names

// The offset of the first 1024-byte record of "Dispdata\KeishinF" whose first six bytes
// (trimmed, padded on the left with "0" to six places) equal `corpCode` exactly; -1 when the
// file is missing or shorter than one record, the code is empty or no record matches.
qint64 FindCorpRecord(const QString &path, const QString &corpCode);

// The legal-form words and their short forms shortened to "（株）", "（有）", ...
QString AbbreviateCorpStatus(const QString &name);

// The name without the legal-form words and short forms that AbbreviateCorpStatus replaces.
QString RemoveCorpStatus(const QString &name);

// The name without the katakana readings of the legal forms ("カブシキガイシャ", "ユウゲンカイシャ",
// ...), full-width and half-width.
QString RemoveCorpStatusReading(const QString &name);

// The roots joined with TAB, blank ones left out: the inverse of SplitRootList.
QString JoinRootList(const QStringList &roots);

// The text without any ASCII or ideographic blank.
QString RemoveBlanks(const QString &text);

// ---- the module's consumption-tax rate

// Keeps the rate 5 (percent).
void SetConsumptionTaxRate();

// The kept rate; 5 when it is not numeric or below 0.
vb::Decimal GetConsumptionTaxRate();

// A numeric amount without the tax at the kept rate: amount × 100 / (100 + rate), unrounded;
// anything that is not numeric gives 0.
vb::Decimal RemoveConsumptionTax(const vb::Variant &amount);

// ---- catalogues and tables

// The table number that the catalogue at `cataloguePath` (a resolved path) keeps for keyword &
// company code; 0 when the catalogue is missing, too short or has no such key. A catalogue
// is analysed on its first look-up and answered from memory until ClearIndexFileCache. A
// catalogue that ends inside a page, or whose chain names a page past its end (one cut at a
// page boundary), is noted as cut ("ACEWINLS.IDX", with the page length) at every look-up.
qint32 GetTableNo(const QString &cataloguePath, const QString &keyword, const QString &corpCode);

// Whether a look-up since ClearCompanyFound found a table of the company: a company code in
// no catalogue has nothing to convert.
bool CompanyFound();
void ClearCompanyFound();

// Empties the catalogue cache (when a FileControl object ends).
void ClearIndexFileCache();

// The cache itself, created on first use.
SSIndexFiles &indexFileCache();

// The layout number (16-bit big-endian at byte 20) of a table index TL<nnnnnn>.IDX; 0 and a
// NOTFOUND log line when the file is missing. An index of the ledger `name` that ends before
// its layout number is whole is noted as cut (NoteCutLedger with the 22 bytes it needs).
qint32 GetTableLayoutNo(const QString &path, const QString &name = QString());

// "TL" + the table number as six digits + the extension (".IDX" or ".DAT").
QString TableFileName(qint32 tableNo, const QString &extension);

// One company's ledger table found and opened by the ledger opening sequence.
struct LedgerTable final
{
    QString folder;     // resolved folder of the table files, ending with "/"
    qint32 tableNo = 0;
    qint32 layoutNo = 0;
    SsLedgerFile file;  // not open when the ledger is absent or its table could not be read
};

// Some ledgers are read without their READFILE line, one also without the NOTFOUND line of a
// missing data file.
enum class TableLog { ReadLine, NoReadLine, NoLines };

// A ledger folder below "Zuvovaz" found under the roots: the resolved catalogue and folder
// (both empty when the root list is).
struct LedgerFolder final
{
    QString catalogue;
    QString folder;     // ends with "/"
};
LedgerFolder FindLedgerFolder(const QString &rootList, const QString &ledgerFolder);

// The data file of a table of the folder ("TL" + six digits + ".DAT"; also for table 0).
QString TableDataPath(const LedgerFolder &folder, qint32 tableNo);

// Opens table `tableNo` (above 0) of a found folder: the layout number, the data file, the
// log lines, as OpenLedgerTable does after its catalogue look-up.
LedgerTable OpenFolderTable(const LedgerFolder &folder, const QString &keyword, qint32 tableNo,
                            const QList<qint32> &expectedRowLengths, TableLog log = TableLog::ReadLine);

// The ledger opening sequence: the root and catalogue of `ledgerFolder` (a folder below
// "Zuvovaz", such as "KENSHOU"), the table number of keyword & company code, the layout number,
// the data file. A company without the ledger gives a closed table and no log line; a missing
// data file a NOTFOUND line; a data file that exists but cannot be read a NOTFOUND line and one
// report through the library's error reporter. An opened table gets its READFILE line with
// `expectedRowLengths`.
LedgerTable OpenLedgerTable(const QString &rootList, const QString &ledgerFolder, const QString &keyword,
                            const QString &corpCode, const QList<qint32> &expectedRowLengths,
                            TableLog log = TableLog::ReadLine);

// ---- conversion log (lines are appended only to a log file that already exists)

void SetLogFileName(const QString &path);
QString GetLogFileName();

// Appends the line (CP932, CR LF) when the log file exists or `force` is set; true when
// written. Never fails a conversion.
bool WriteLogLine(const QString &line, bool force);

// "NOTFOUND" TAB path.
void LogFileNotFound(const QString &path);

// "READFILE" TAB folder TAB keyword padded with "_" to 14 CP932 bytes & the table number as
// six digits TAB the layout number in hexadecimal, then " (NOCHECK)" for an empty list or
// " (UNKNOWN)" when no entry equals layout number + 1 (the lists hold row lengths).
void LogReadTable(const QString &folder, const QString &keyword, qint32 tableNo, qint32 layoutNo,
                  const QList<qint32> &expectedRowLengths);

// "READFILE" TAB path TAB fourteen "_" & the offset as six hexadecimal digits.
void LogReadRecord(const QString &path, qint64 offset);

// ---- ledgers that end inside a record

// A table's data file holds whole rows of the table's row length (its layout number plus
// one); a record file holds records of a fixed length, a catalogue pages of 1024 bytes. One
// that ends inside a row, record or page is read as far as it goes, as every reader reads
// past the end, but what the cut took is missing from the import: such a ledger gets a
// "CUTSHORT" log line and is noted, so that the import can tell the user to check what came
// over; so does a catalogue whose chain of pages runs past its end, and one empty or of page 0
// alone beside tables (SSIndexFile::IsCut). A file is checked before it is searched, since a
// cut inside the very key searched for hides the company's part of it.

// "CUTSHORT" TAB path of the file TAB `name` TAB the file's size in bytes & "/" & the length
// of its rows, records or pages (for a table index, the bytes up to its layout number's end).
void LogCutLedger(const QString &path, const QString &name, qint64 size, qint64 rowLength);

// Logs and notes a ledger of `name` whose file at `path` of `size` bytes ends inside a row or
// record of `rowLength` bytes; a file already noted is noted once.
void NoteCutLedger(const QString &path, const QString &name, qint64 size, qint64 rowLength);

// Notes the table data file at `path` of `size` bytes when it ends inside a row of the row
// length its index gives (`layoutNo` + 1); a table without a layout number tells nothing.
void NoteIfCut(const QString &path, const QString &name, qint64 size, qint32 layoutNo);

// The ledgers noted since ClearCutLedgers, as "name (path)", in the order found.
QStringList CutLedgers();
void ClearCutLedgers();

} // namespace mdlConvertSSCommon
} // namespace fintrans
