/*
 * Finds, reads and writes the binary score tables file of either scoring method. The ScoreMethod
 * fixes both the file name to look for and the row counts of two tables. scoreTablesPath picks the
 * first folder that has the file, and readScoreTablesFile loads it from there. Reading and writing
 * run the same layoutTables, so both follow one field order. The folder override is shared by the
 * whole process: once set, it replaces the default folders in every search and in the text that
 * lists them.
 */
#include "scoretables.h"

#include <binio.h>

#include <userdata.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace scores {

ScoreMethod scoreMethodOf(qint32 calcWay)
{
    return calcWay != 0 ? ScoreMethod::Method2006 : ScoreMethod::Method2003;
}

QString scoreTablesFileName(ScoreMethod method)
{
    return method == ScoreMethod::Method2006 ? QStringLiteral("Sinhyo2006.dat") : QStringLiteral("Sinhyo.dat");
}

// Reader and writer both take this count through layoutTables, and no count is stored ahead of the
// rows, so changing it breaks files already written.
int wTableRows(ScoreMethod method)
{
    return method == ScoreMethod::Method2006 ? 104 : 101;
}

int qualificationRows(ScoreMethod method)
{
    return method == ScoreMethod::Method2006 ? 107 : 106;
}

namespace {

QStringList &folderOverride()
{
    static QStringList folders;
    return folders;
}

} // namespace

QString userScoreTablesFolder()
{
    return util::UserDataFolder();
}

namespace {

// The folder beside the binaries wins, and is also the answer when neither exists. For /usr/bin
// without a data folder the result is the one under /usr/share; cleanPath removes the .. so that
// /usr/lib yields the same text and scoreTablesFolders can spot the duplicate.
QString dataFolderOf(const QString &binaries)
{
    const QString beside = binaries + QStringLiteral("/data");
    const QString installed = QDir::cleanPath(binaries + QStringLiteral("/../share/tendra/data"));
    if (!QFileInfo(beside).isDir() && QFileInfo(installed).isDir())
        return installed;
    return beside;
}

// The folder of the shared library that holds this code; empty when the program itself holds
// it.
QString ownLibraryFolder()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<const void *>(&ownLibraryFolder), &info) || !info.dli_fname)
        return QString();
    const QFileInfo file(QFile::decodeName(info.dli_fname));
    // canonicalFilePath resolves links, so a program started through a symbolic link is still
    // recognised as the program itself.
    if (!file.isAbsolute()
        || file.canonicalFilePath() == QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath())
        return QString();
    return file.absolutePath();
}

} // namespace

QString programScoreTablesFolder()
{
    return dataFolderOf(QCoreApplication::applicationDirPath());
}

// The result has at least one entry, since without an override the program's folder is added
// unconditionally; scoreTablesPath relies on this when it calls first().
QStringList scoreTablesFolders()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    QStringList folders;
    if (const QString user = userScoreTablesFolder(); !user.isEmpty())
        folders << user;
    folders << programScoreTablesFolder();
    // The converter library in a host of another folder: the tables installed with it.
    if (const QString library = ownLibraryFolder(); !library.isEmpty()) {
        const QString besideLibrary = dataFolderOf(library);
        if (!folders.contains(besideLibrary))
            folders << besideLibrary;
    }
    return folders;
}

void setScoreTablesFolders(const QStringList &folders)
{
    folderOverride() = folders;
}

// An empty name becomes an empty list, which restores the default folders; a list holding one
// empty text would count as an override.
void setScoreTablesFolder(const QString &folder)
{
    setScoreTablesFolders(folder.isEmpty() ? QStringList() : QStringList{folder});
}

QString scoreTablesPath(ScoreMethod method)
{
    const QStringList folders = scoreTablesFolders();
    const QString name = scoreTablesFileName(method);
    for (const QString &folder : folders)
        if (QFileInfo(folder + QLatin1Char('/') + name).isFile())
            return folder + QLatin1Char('/') + name;
    // Nothing was found: the path in the first folder is returned anyway, and readScoreTablesFile
    // then reports the file as missing.
    return folders.first() + QLatin1Char('/') + name;
}

QString scoreTablesFoldersText()
{
    QStringList folders = scoreTablesFolders();
    for (QString &folder : folders)
        folder = QDir::toNativeSeparators(QDir::cleanPath(folder));
    return folders.join(QLatin1Char('\n'));
}

QString missingScoreTablesMessage(const QString &fileName)
{
    return QStringLiteral("経審の点数表のファイル「%1」が見つかりません。").arg(fileName);
}

QString damagedScoreTablesMessage(const QString &fileName)
{
    return QStringLiteral("経審の点数表のファイル「%1」が壊れているため、読み込めません。").arg(fileName);
}

QString scoreMethodText(ScoreMethod method)
{
    return method == ScoreMethod::Method2006 ? QStringLiteral("平成18年5月1日施行")
                                             : QStringLiteral("平成15年10月1日施行");
}

QString scoreTablesNotIncludedText()
{
    return QStringLiteral("点数表はこのプログラムには含まれていません。公式の点数表から作ったファイルを別に用意して下さい。");
}

QString scoreTablesPlaceText(ScoreMethod method)
{
    // The folders are appended after arg has run, so a %1 in a folder name stays as it is.
    return QStringLiteral("用意したファイル「%1」は、次のいずれかのフォルダに置いて下さい（上から順に探します）。\n")
               .arg(scoreTablesFileName(method))
           + scoreTablesFoldersText();
}

// Unused takes a byte in the file, so it has to be read and written for the later fields to line
// up.
template<typename Io>
void layout(Io &io, X1Band &r)
{
    io.byte(r.Unused);
    io.int32(r.LowerBound);
    io.int16(r.FixedScore);
    io.int32(r.Multiplier);
    io.int32(r.Divisor);
    io.int32(r.Addend);
}

template<typename Io>
void layout(Io &io, ScoreBand &r)
{
    io.byte(r.Unused);
    io.int32(r.Key);
    io.int16(r.Score);
}

template<typename Io>
void layout(Io &io, SafetyRow &r)
{
    io.byte(r.Unused);
    io.int32(r.LowerBound);
    io.fixedArray(r.Column);
}

template<typename Io>
void layout(Io &io, AccountantRow &r)
{
    io.byte(r.Unused);
    io.int32(r.LowerBound);
    io.fixedArray(r.Column);
}

template<typename Io>
void layout(Io &io, QualificationRow &r)
{
    io.byte(r.Unused);
    io.text(r.Code);
    io.text(r.Name);
    io.fixedArray(r.TradeClass);
}

namespace {

// Handles just the leading count rows; when reading, the rest keep their initial values. count
// must not exceed N, as the index is not checked.
template<typename Io, typename T, std::size_t N>
void firstRows(Io &io, std::array<T, N> &rows, int count)
{
    for (int i = 0; i < count; ++i)
        io.record(rows[std::size_t(i)]);
}

// The file order of the eleven tables; only tables 5 and 11 depend on the method.
template<typename Io>
void layoutTables(Io &io, ScoreTables &t, ScoreMethod method)
{
    io.fixedArray(t.gtX1Bands);
    io.fixedArray(t.gtX2Table);
    io.fixedArray(t.gtEquityBands);
    io.fixedArray(t.gtStaffBands);
    firstRows(io, t.gtWTable, wTableRows(method));
    io.fixedArray(t.gtYearsBands);
    io.fixedArray(t.gtSafetyTable);
    io.fixedArray(t.gtAccountantTable);
    io.fixedArray(t.gsngWelfareTable);
    io.fixedArray(t.gtZBands);
    firstRows(io, t.gtQualificationClasses, qualificationRows(method));
}

} // namespace

Result<ScoreTables> readScoreTables(const QByteArray &bytes, ScoreMethod method, const QString &fileName)
{
    ScoreTables tables;
    binio::Reader reader(bytes);
    layoutTables(reader, tables, method);
    // Half-read tables would give wrong scores without a word: a short file, or one with
    // bytes after the last table (the other method's file, a foreign file), is refused whole.
    if (!reader.ok() || !reader.atEnd())
        return fail(damagedScoreTablesMessage(fileName));
    return tables;
}

Result<QByteArray> writeScoreTables(const ScoreTables &tables, ScoreMethod method)
{
    // layoutTables takes a non-const reference because it also reads, hence the copy of the const
    // argument.
    ScoreTables copy = tables;
    binio::Writer writer;
    layoutTables(writer, copy, method);
    if (!writer.ok())
        return fail(writer.error());
    return writer.take();
}

Result<ScoreTables> readScoreTablesFile(const QString &path, ScoreMethod method)
{
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    // Checked before opening so that an absent file, or a folder of that name, gets the missing
    // message and not the damaged one.
    if (!QFileInfo(path).isFile())
        return fail(missingScoreTablesMessage(name));
    if (!file.open(QIODevice::ReadOnly))
        return fail(damagedScoreTablesMessage(name));
    return readScoreTables(file.readAll(), method, name);
}

} // namespace scores
