/*
 * Works out which of ten kinds a data file is and hands the file to the matching reader. The path
 * check looks at the extension, the presence of the file and its header, and leaves a verdict that
 * is turned into the message for the clerk. The check on bytes alone shares the header step, so
 * both ways agree on the kind. Reading then goes straight to ReadDataFile for the current kind and
 * through one shared table of readers for the older ones.
 */
#include "datafileversion.h"

#include "applicationrecords.h"
#include "applicationstate.h"
#include "datafile.h"
#include "olddatafiles.h"

#include <binio.h>
#include <date.h>
#include <msgbox.h>
#include <systemerror.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {

// Only Kind comes with a usable number. The other values say why there is none, and Silent is the
// one failure that shows no message.
enum class Verdict { Kind, WrongFile, Missing, Newer, Unknown, Silent };

struct Detection
{
    Verdict verdict = Verdict::Unknown;
    int kind = 0;
};

Detection kind(int value)
{
    return {Verdict::Kind, value};
}

// Kind by format and sub-number. Formats 6 and 7 were never released; their files are
// turned away without a word.
Detection detectByFormat(qint16 format, qint16 sub)
{
    // Example: 9.2 gives 7 + 2 = kind 9, 8.1 gives 5 + 1 = kind 6, and 4.1 gives 2 + 1 = kind 3.
    switch (format) {
    case 10:
        if (sub == 0)
            return kind(10);
        // A sub-number above the known ones, such as 10.1, counts as a newer file; a negative one
        // counts as unknown.
        return {sub < 0 ? Verdict::Unknown : Verdict::Newer};
    case 9:
        if (sub >= 0 && sub <= 2)
            return kind(7 + sub);
        return {sub < 0 ? Verdict::Unknown : Verdict::Newer};
    case 8:
        if (sub >= 0 && sub <= 1)
            return kind(5 + sub);
        return {sub < 0 ? Verdict::Unknown : Verdict::Newer};
    case 5:
        // Formats 5 and 4 have no Newer verdict: 5.1 is simply unknown.
        return sub == 0 ? kind(4) : Detection{Verdict::Unknown};
    case 4:
        return sub == 0 || sub == 1 ? kind(2 + sub) : Detection{Verdict::Unknown};
    case 6:
    case 7:
        return {Verdict::Silent};
    case 1:
        return kind(1);
    default:
        return {format > 10 ? Verdict::Newer : Verdict::Unknown};
    }
}

// The header is a text and 18 plain bytes; no header can be longer than this.
constexpr qint64 kLongestHeader = 2 + binio::Writer::maxTextBytes + 18;

bool isDataFileMagic(const QString &magic)
{
    // Six characters are compared, so a magic that goes on after "Korvan" still matches. "tnd98"
    // has only five, so there the whole magic must be equal to it.
    const QString head = magic.left(6);
    return head.compare(QLatin1String("Korvan"), Qt::CaseInsensitive) == 0
           || head.compare(QLatin1String("tnd98"), Qt::CaseInsensitive) == 0;
}

Detection detectHeader(const QByteArray &bytes)
{
    FileHeader header;
    if (!binio::read(bytes, header, nullptr, false)) {
        // A header that cannot be read is a damaged data file only when it begins like one;
        // any other file (a picture, a zip, random bytes) is simply not a data file.
        const QString start = QString::fromLatin1(bytes.mid(2, 6));
        // The two bytes in front of the text are skipped, so the raw characters can be compared
        // even when the header as a whole does not decode.
        const bool ours = start.startsWith(QLatin1String("Korvan"), Qt::CaseInsensitive)
                          || start.startsWith(QLatin1String("tnd98"), Qt::CaseInsensitive);
        return {ours ? Verdict::Unknown : Verdict::WrongFile};
    }
    if (!isDataFileMagic(header.Magic))
        return {Verdict::WrongFile};
    return detectByFormat(header.Format, header.SubFormat);
}

Detection detect(const QString &path)
{
    // The extension is judged first, so an absent file with another extension is reported as the
    // wrong kind of file, not as missing.
    if (path.right(4).toUpper() != QLatin1String(".TNS"))
        return {Verdict::WrongFile};
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return {Verdict::Missing};

    QFile file(path);
    // A file that exists but cannot be opened ends up with the unknown-format message.
    if (!file.open(QIODevice::ReadOnly))
        return {Verdict::Unknown};
    return detectHeader(file.read(kLongestHeader));
}

QString messageFor(Verdict verdict, const QString &path)
{
    switch (verdict) {
    case Verdict::WrongFile:
        return path + QStringLiteral("は入札データファイルではありません。");
    case Verdict::Missing:
        return path + QStringLiteral("が見つかりません。");
    case Verdict::Newer:
        return QStringLiteral("このファイルは、現在使用しているシステムより新しいシステムで作成されているので"
                              "読み込めません。最新のシステムを入手してください。");
    case Verdict::Unknown:
        return UnknownDataFileMessage(path);
    case Verdict::Kind:
    case Verdict::Silent:
        break;
    }
    return {};
}

// Returned by reference, so that a registration changes the one table that ReadDataFileOfKind
// looks in.
QHash<int, DataFileReader> &readers()
{
    // The readers of the older kinds come first; a reader registered later replaces them.
    static QHash<int, DataFileReader> table = olderDataFileReaders();
    return table;
}

} // namespace

QString UnknownDataFileMessage(const QString &path)
{
    return util::MessageWithFileReason(QStringLiteral("このファイルの形式が不明です。ファイルが破損しているか、"
                                                      "システムでサポートされていないファイルバージョンです。"),
                                       path, QString());
}

QString programTitle()
{
    return QStringLiteral("Tendra");
}

int GetDataFileVersion(const QString &path, bool quiet)
{
    const Detection detection = detect(path);
    if (detection.verdict == Verdict::Kind)
        return detection.kind;
    // A header too short or damaged to read gets the unknown-format message here, where the
    // old program passed it to its error reporter.
    const QString message = messageFor(detection.verdict, path);
    // The Silent verdict has an empty text, so formats 6 and 7 give 0 without a message even when
    // `quiet` is false.
    if (!quiet && !message.isEmpty())
        msgbox::MsgBox(message, msgbox::vbExclamation, programTitle());
    return 0;
}

int dataFileKindOfHeader(const QByteArray &bytes)
{
    const Detection detection = detectHeader(bytes);
    return detection.verdict == Verdict::Kind ? detection.kind : 0;
}

QString dataFileKindLabel(int kind)
{
    switch (kind) {
    case 1:
        return QStringLiteral("98形式");
    case 2:
    case 3:
        return QStringLiteral("2000形式");
    case 4:
        return QStringLiteral("2002形式");
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
        return QStringLiteral("2007形式");
    case 10:
        return QStringLiteral("2008形式");
    default:
        return {};
    }
}

void SetFileHeader(ApplicationState &state, const vb::Date &today)
{
    FileHeader &header = state.gtFileHeader;
    header.Magic = QStringLiteral("Korvan");
    header.Major = kProgramMajorVersion;
    header.Minor = 0;
    header.Revision = kProgramRevision;
    // Format and sub-format must stay a pair that detectByFormat maps to kCurrentDataFileKind; a
    // higher number set here alone would make the program turn its own files away as newer.
    header.Format = 10;
    header.SubFormat = 0;
    header.Saved = vb::DateValue(today);
}

void SetFileHeader()
{
    SetFileHeader(appState(), vb::Today());
}

QString GetNewFileName(const QString &dataPath)
{
    // The lowest free number wins, so a gap is filled: with 書類1 and 書類3 present the result is 書類2.
    // Nothing is created, so a second call gives the same path until the file exists.
    for (int n = 1;; ++n) {
        const QString candidate = dataPath + QStringLiteral("書類") + QString::number(n) + QStringLiteral(".tns");
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

// A reader registered for the current kind is never called, because ReadDataFileOfKind takes that
// kind before it looks in the table.
void registerDataFileReader(int kind, DataFileReader reader)
{
    readers().insert(kind, reader);
}

bool ReadDataFileOfKind(int kind, const QString &path)
{
    if (kind == kCurrentDataFileKind)
        return ReadDataFile(path);
    // A kind without an entry gives a null pointer, which is answered with the unknown-format
    // message.
    const DataFileReader reader = readers().value(kind);
    if (!reader) {
        msgbox::MsgBox(messageFor(Verdict::Unknown, path), msgbox::vbExclamation, programTitle());
        return false;
    }
    return reader(path);
}
