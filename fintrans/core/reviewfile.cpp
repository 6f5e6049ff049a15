#include "reviewfile.h"

#include "MdlErrTrap.h"
#include "basShokuin.h"
#include "mdlFileIOOld.h"
#include "reviewdata.h"
#include "reviewreset.h"
#include "reviewfilelayout.h"
#include "storedvariants.h"

#include <binio.h>
#include <forwardingcodec.h>
#include <checkedlist.h>
#include <readerreply.h>
#include <systemerror.h>
#include <vberror.h>
#include <workfolder.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <new>
#include <optional>
#include <unistd.h>

namespace fintrans {

namespace {

// The bytes that the readers give for MemoryFileScope::path() while a scope lives.
const QByteArray *g_memoryFile = nullptr;

// The innermost WorkFileScope that lives.
const WorkFileScope *g_workFiles = nullptr;

// Errors the readers and the writer report; the numbers are those the old library raised.
constexpr qint32 kInputPastEnd = 62;
constexpr qint32 kPermissionDenied = 70;

QString notFoundText(const QString &path)
{
    return path + QStringLiteral("が見つかりません。");
}

// Names the file and, when the system gave one, its reason.
void showSaveFailed(const QString &path, const QString &reason)
{
    if (const QString user = userFileOf(path); !user.isEmpty()) {
        libraryMessage(workFileFailureMessage(user, path, util::FileWork::Writing, reason), msgbox::vbExclamation);
        return;
    }
    libraryMessage(util::MessageWithFileReason(QStringLiteral("ファイルの保存に失敗しました。もう一度お試し下さい。　"),
                                               path, reason),
                   msgbox::vbExclamation, QStringLiteral("保存できません"));
}

// Whether `path` names the bytes of a MemoryFileScope: they are there, whatever the disk holds.
bool isMemoryFile(const QString &path)
{
    return g_memoryFile && path == MemoryFileScope::path();
}

} // namespace

void reportReviewReadFailure(const QString &path, const QString &reason)
{
    // A file changed while it was read may be gone by name as well: it is damaged all the same.
    // Bytes read from memory are refused as the same bytes in a file are.
    if (const QString user = userFileOf(path); !user.isEmpty())
        libraryMessage(workFileFailureMessage(user, path, util::FileWork::Reading, reason), msgbox::vbExclamation);
    else if (reason == damagedReviewFileText())
        ReportError(libraryError(kInputPastEnd, damagedReviewFileMessage(path)));
    else
        ReportError(libraryError(kPermissionDenied, util::UnreadableFileMessage(path, reason)));
}

ReviewSource::ReviewSource(const QString &path)
    : m_path(path)
{
    if (isMemoryFile(path)) {
        m_source = std::make_unique<binio::MemorySource>(*g_memoryFile);
        return;
    }
    auto file = std::make_unique<binio::OpenedFile>(path);
    m_file = file.get();
    m_source = std::move(file);
}

ReviewSource::~ReviewSource() = default;

bool ReviewSource::isOpen() const
{
    return !m_file || m_file->isOpen();
}

binio::Source &ReviewSource::source()
{
    return *m_source;
}

int ReviewSource::descriptor() const
{
    return m_file ? m_file->descriptor() : -1;
}

int ReviewSource::openError() const
{
    return m_file && !m_file->isOpen() ? m_file->openError() : 0;
}

QString ReviewSource::readFailure() const
{
    // A file that changed since it was opened fails its reads without an error of the system's.
    if (m_file && m_file->error() != 0)
        return util::SystemReadErrorText(m_file->error());
    return damagedReviewFileText();
}

QString sizeRefusal(ReviewSource &file)
{
    // A work file holds what the user's file held, which was measured as the user gave it.
    if (!userFileOf(file.path()).isEmpty() || file.source().size() <= kLargestReviewFile)
        return QString();
    return util::ReviewFileTooLargeReason(file.source().size());
}

namespace {

// Reads a 10.x file as binio::Reader does, but leaves the staff roster in the file, and with
// `lists` the technical-staff entries and the review strings as well: it checks them as it passes
// over them and notes where they lie, for DataConvert's writer to take them from there.
class RosterPassingReader final : public binio::ForwardingCodec<RosterPassingReader, binio::Reader>
{
public:
    static constexpr bool reading = true;

    RosterPassingReader(ReviewSource &file, std::optional<StaffInSource> &staff, OldListsInSource *lists)
        : ForwardingCodec(file.source())
        , m_file(file)
        , m_staff(staff)
        , m_lists(lists)
    {
    }

    qsizetype remaining() const { return m_codec.remaining(); }
    bool atEnd() const { return m_codec.atEnd(); }

    void staffRoster(QList<ReviewStaffMember> &staff, qint64 count)
    {
        if (!ok() || !review::storedCountFits<ReviewStaffMember>(*this, count))
            return;
        staff.clear();
        m_staff.emplace();
        m_staff->layout = StaffLayout::Review;
        m_staff->path = m_file.path();
        binio::passOver<ReviewStaffMember>(m_codec, m_file.source(), count, m_staff->list);
    }

    void techStaffList(TechStaffList &list, std::size_t year)
    {
        if (!m_lists || year >= m_lists->techEntries.size()) {
            record(list);
            return;
        }
        binio::ArrayPassingReader reader(m_codec, m_file.source(), m_lists->techEntries[year].emplace());
        reader.record(list);
    }

    void reviewStrings(QList<ReviewString> &strings, qint64 count, qint64 least)
    {
        if (!m_lists) {
            review::storedList(*this, strings, count, least);
            return;
        }
        if (!ok() || !review::storedCountFits<ReviewString>(*this, count, least))
            return;
        strings.clear();
        binio::passOver<ReviewString>(m_codec, m_file.source(), count, m_lists->strings.emplace());
    }

private:
    ReviewSource &m_file;
    std::optional<StaffInSource> &m_staff;
    OldListsInSource *m_lists;
};

// Reads the file's records with `reader` into `into`; the failure is the file's damage.
template<typename Reader>
Result<void> decodeWith(Reader &reader, bool full, ReviewDataSet &into)
{
    const quint8 currentPeriod = into.gbytCurrentPeriod;
    reviewFileLayout(reader, into, full);
    if (reader.ok() && !reader.atEnd())
        reader.fail(QStringLiteral("bytes after the end of the layout"));
    if (!reader.ok())
        return fail(damagedReviewFileText());
    into.gbytCurrentPeriod = currentPeriod;
    // A count of 0 keeps the one empty entry that every string list has.
    if (into.glngReviewStringCount == 0)
        into.gtReviewStrings = util::sizedList<ReviewString>(1);
    return {};
}

// Reads and checks; `into` is filled only on success. The file's bytes are taken as they are
// read, never held whole; with `streamed` the staff roster stays in the file, and with `lists` as
// well the review strings.
Result<void> readInto(ReviewSource &file, bool full, ReviewDataSet &into, std::optional<StaffInSource> *streamed,
                      OldListsInSource *lists)
{
    if (!file.isOpen())
        return fail(file.readFailure());
    if (const QString tooLarge = sizeRefusal(file); !tooLarge.isEmpty())
        return fail(tooLarge);
    auto fresh = std::make_unique<ReviewDataSet>(into);
    std::optional<StaffInSource> staff;
    OldListsInSource passed;
    bool decoded = false;
    if (streamed) {
        RosterPassingReader reader(file, staff, lists ? &passed : nullptr);
        decoded = bool(decodeWith(reader, full, *fresh));
    } else {
        binio::Reader reader(file.source());
        decoded = bool(decodeWith(reader, full, *fresh));
    }
    if (!decoded)
        return fail(file.readFailure());
    into = std::move(*fresh);
    if (streamed)
        *streamed = std::move(staff);
    if (streamed && lists) {
        *lists = std::move(passed);
        lists->path = file.path();
    }
    return {};
}

// Whether the bytes read whole in the layout of `full`, checked as a read into a data set would
// check them, without a copy of the records they hold. Memory that runs out checking is the
// caller's to say (saveVerified says it as memory).
template<typename Bytes>
bool checkReviewBytes(Bytes &bytes, bool full)
{
    binio::CheckingReader reader(bytes);
    auto shadow = std::make_unique<ReviewDataSet>();
    reviewFileLayout(reader, *shadow, full);
    return reader.ok() && reader.atEnd();
}

// Puts the staff of a data set in display order for as long as it lives, in place, and back in
// their stored order after it. An order that does not name every member once is not used, so
// that no member is lost or doubled.
class StaffInDisplayOrder final
{
public:
    explicit StaffInDisplayOrder(ReviewDataSet &d)
        : m_staff(d.gtReviewStaff)
    {
        const int count = d.glngReviewStaffCount;
        if (count <= 0 || d.gcolStaffOrder.size() != count || m_staff.size() < count)
            return;
        // Everything that can fail comes before the first member moves.
        QList<int> storedPlace = util::sizedList<int>(count);
        storedPlace.fill(-1);
        for (qsizetype place = 0; place < count; ++place) {
            const int index = d.gcolStaffOrder.at(place);
            if (index < 0 || index >= count || storedPlace[index] >= 0)
                return;
            storedPlace[index] = int(place);
        }
        QList<bool> visited = util::sizedList<bool>(count);
        util::ownList(m_staff);
        m_order = d.gcolStaffOrder;
        m_storedPlace = std::move(storedPlace);
        m_visited = std::move(visited);
        permute(m_order);
    }
    ~StaffInDisplayOrder()
    {
        if (!m_order.isEmpty())
            permute(m_storedPlace);
    }
    StaffInDisplayOrder(const StaffInDisplayOrder &) = delete;
    StaffInDisplayOrder &operator=(const StaffInDisplayOrder &) = delete;

private:
    // Place k takes the member at `from[k]`, cycle by cycle; nothing here allocates or throws.
    void permute(const QList<int> &from) noexcept
    {
        m_visited.fill(false);
        for (qsizetype start = 0; start < from.size(); ++start) {
            if (m_visited[start])
                continue;
            qsizetype place = start;
            for (;;) {
                m_visited[place] = true;
                const qsizetype next = from.at(place);
                if (next == start)
                    break;
                std::swap(m_staff[place], m_staff[next]);
                place = next;
            }
        }
    }

    QList<ReviewStaffMember> &m_staff;
    QList<int> m_order;         // display place -> stored index
    QList<int> m_storedPlace;   // stored index -> display place
    QList<bool> m_visited;
};

// Writes the records with the staff in display order; whether the writer (and its sink, for one
// that streams) took them all.
bool writeInDisplayOrder(DecimalAsDoubleWriter &writer, ReviewDataSet &d, bool full)
{
    const StaffInDisplayOrder ordered(d);
    reviewFileLayout(writer, d, full);
    return writer.finish();
}

Result<QByteArray> encodeInDisplayOrder(ReviewDataSet &d, bool full)
{
    DecimalAsDoubleWriter writer;
    if (!writeInDisplayOrder(writer, d, full))
        return fail(writer.error());
    return writer.take();
}

} // namespace

QString damagedReviewFileText()
{
    return util::DamagedFileMessage();
}

QString damagedReviewFileMessage(const QString &path)
{
    // Bytes read from memory have no name a user would know.
    return util::DamagedFileMessage(path == MemoryFileScope::path() ? QString() : path);
}

namespace {

QString notReviewFileText(const QString &path)
{
    return QStringLiteral("'") + path + QStringLiteral("' は") + QStringLiteral("Pellix") + QStringLiteral("ファイルではありません。");
}

// The message of a version that never existed as a file (major 3 or 4, a negative minor of 7),
// which the old library passed over without a word: marked, so that it is kept and never shown.
constexpr QChar kPassedOver = QChar(u'\x1');

QString passedOverText(const QString &text, const QString &path)
{
    return kPassedOver + util::MessageWithFileReason(text, path, QString());
}

// The version code from a file's first bytes; 0 with the message that goes with it (marked
// with kPassedOver for the versions that never existed as files).
int versionOfHeader(const QByteArray &head, const QString &path, QString &message)
{
    const QString unknown = QStringLiteral("このファイルは、ファイルバージョンが不明なため読み込めません。");
    const QString newer = QStringLiteral("このファイルは、現在使用しているシステムより新しいシステムで作成されています。"
                                         "読み込むには最新システムにアップデートする必要があります。");
    // A file too short for its header is no review file either: the old reader would have
    // taken the zeros past its end for version 0 and failed later.
    binio::Reader reader(head);
    ReviewFileHeader header;
    reader.record(header);
    if (!reader.ok() || header.Magic.left(6).compare(QStringLiteral("Korvan"), Qt::CaseInsensitive) != 0) {
        message = notReviewFileText(path);
        return kReviewVersionNone;
    }
    const int major = header.Major;
    const int minor = header.Minor;
    if (major < 0) {
        message = unknown;
    } else if (major <= 1) {
        return kReviewVersion1;
    } else if (major == 2) {
        return kReviewVersion20;
    } else if (major == 3 || major == 4) {
        message = passedOverText(unknown, path);
        return kReviewVersionNone;
    } else if (major == 5 || major == 6) {
        if (minor > 0)
            message = unknown;
        else
            return major == 5 ? kReviewVersion50 : kReviewVersion60;
    } else if (major == 7) {
        if (minor < 0) {
            message = passedOverText(unknown, path);
            return kReviewVersionNone;
        }
        if (minor > 1)
            message = unknown;
        else
            return minor == 0 ? kReviewVersion70 : kReviewVersion71;
    } else if (major == 8 && minor >= 0 && minor <= 6) {
        return kReviewVersion80 + minor;
    } else if (major == 9 && minor >= 0 && minor <= 3) {
        return kReviewVersion90 + minor;
    } else if (major == 10 && minor >= 0 && minor <= 1) {
        return kReviewVersion100 + minor;
    } else {
        message = newer;
    }
    return kReviewVersionNone;
}

} // namespace

MemoryFileScope::MemoryFileScope(const QByteArray &bytes)
    : m_previous(g_memoryFile)
{
    g_memoryFile = &bytes;
}

MemoryFileScope::~MemoryFileScope()
{
    g_memoryFile = m_previous;
}

WorkFileScope::WorkFileScope(const QString &workFile, const QString &userFile)
    : m_previous(g_workFiles)
    , m_workFile(workFile)
    , m_userFile(userFile)
{
    g_workFiles = this;
}

WorkFileScope::~WorkFileScope()
{
    g_workFiles = m_previous;
}

QString userFileOf(const QString &path)
{
    for (const WorkFileScope *scope = g_workFiles; scope; scope = scope->m_previous) {
        if (scope->m_workFile == path)
            return scope->m_userFile;
    }
    return QString();
}

QString workFileFailureMessage(const QString &userFile, const QString &workFile, util::FileWork work,
                               const QString &reason)
{
    const QString text = work == util::FileWork::Writing
                             ? QStringLiteral("一時フォルダーに作業用のファイルを書き込めないため、ファイルを処理できません。")
                             : QStringLiteral("一時フォルダーの作業用のファイルを読み取れないため、ファイルを処理できません。");
    // The folder is named as the temporary folder, the work file in it never.
    const QString folder = QStringLiteral("\r\n一時フォルダー：") + QDir::toNativeSeparators(util::temporaryFolderOf(workFile));
    return util::MessageWithFileReason(text, userFile, QString()) + folder
           + (reason.trimmed().isEmpty() ? QString() : QStringLiteral("\r\n理由：") + reason);
}

QString MemoryFileScope::path()
{
    // No file can have this name: a file name never holds a NUL.
    return QChar(u'\0') + QStringLiteral("memory.tdt");
}

int GetReviewFileVersion(ReviewSource &file, bool quiet)
{
    const QString &path = file.path();
    QString message;
    try {
        if (path.right(4).compare(QStringLiteral(".tdt"), Qt::CaseInsensitive) != 0) {
            message = notReviewFileText(path);
        } else if (!file.isOpen() && (file.openError() == ENOENT || file.openError() == ENOTDIR)) {
            message = notFoundText(path);
        } else if (!file.isOpen()) {
            // A file there that cannot be read (a refused read, a folder of that name) is said as
            // such, with the file: the old error box named neither.
            message = util::UnreadableFileMessage(path, file.readFailure());
        } else {
            // The header is one text of at most 65535 bytes and two Integers.
            QByteArray head(qsizetype(qMin<qint64>(file.source().size(), 2 + 65535 + 4)), Qt::Uninitialized);
            if (!file.source().readAt(0, head.data(), head.size())) {
                // Only a file changed since it was opened, or one the disk refuses, fails here.
                if (!quiet)
                    reportReviewReadFailure(path, file.readFailure());
                return kReviewVersionNone;
            }
            const int code = versionOfHeader(head, path, message);
            if (code != kReviewVersionNone)
                return code;
        }
    } catch (...) {
        return kReviewVersionNone;
    }
    if (!quiet && message.startsWith(kPassedOver))
        noteMessage(message.mid(1));
    else if (!quiet && !message.isEmpty())
        libraryMessage(message, msgbox::vbExclamation);
    return kReviewVersionNone;
}

int GetReviewFileVersion(const QString &path, bool quiet)
{
    ReviewSource file(path);
    return GetReviewFileVersion(file, quiet);
}

int reviewFileVersionOfHeader(const QByteArray &head)
{
    QString message;
    return versionOfHeader(head, QString(), message);
}

Result<QByteArray> encodeReviewFile(ReviewDataSet &data, bool full)
{
    if (full)
        return encodeInDisplayOrder(data, true);
    // The 10.0 layout keeps the review results in their older form: a copy is converted.
    auto copy = std::make_unique<ReviewDataSet>(data);
    ConvertReviewResultsToOld(*copy);
    return encodeInDisplayOrder(*copy, false);
}

Result<void> decodeReviewFile(const QByteArray &bytes, bool full, ReviewDataSet &into)
{
    binio::Reader reader(bytes);
    return decodeWith(reader, full, into);
}

Result<QByteArray> readWholeFile(const QString &path)
{
    if (isMemoryFile(path))
        return *g_memoryFile;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    if (file.size() > kLargestReviewFile)
        return fail(util::ReviewFileTooLargeReason(file.size()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    return bytes;
}

bool ReadReviewFile(ReviewSource &file, int full, std::optional<StaffInSource> *streamed, OldListsInSource *lists)
{
    ReviewDataSet &data = reviewData();
    try {
        const Result<void> read = readInto(file, full != 0, data, streamed, lists);
        if (!read) {
            reportReviewReadFailure(file.path(), read.error());
            return false;
        }
    } catch (const std::bad_alloc &) {
        reportMemoryShort(file.path());
        return false;
    }
    if (full == 0)
        ConvertReviewResultsFromOld(data);
    ResetStaffOrder();
    SizePLDetailTables();
    FillCalcWay();
    return true;
}

bool ReadReviewFile(const QString &path, int full)
{
    ReviewSource file(path);
    return ReadReviewFile(file, full);
}

bool VerifyReviewFile(const QString &path, int full)
{
    try {
        ReviewSource file(path);
        return file.isOpen() && file.source().size() <= kLargestReviewFile && checkReviewBytes(file.source(), full != 0);
    } catch (const std::bad_alloc &) {
        return false;
    }
}

bool WriteReviewFile(const QString &path, int full, const StaffInSource *staff, const OldListsInSource *lists,
                     WrittenFor writtenFor)
{
    ReviewDataSet &data = reviewData();
    data.gtReviewFileHeader = ReviewFileHeader{QStringLiteral("Korvan") + QStringLiteral("Kei"), 10, 1};
    QString reason;
    bool staffLost = false;
    try {
        // Only the full form is ever written, as it is made; the file is then read back from
        // the disk and checked as a read would check it.
        const util::StreamedBytes write = [&](const util::ByteSink &sink) -> Result<void> {
            // A failure has no reason of its own to give: the sink's is the save's.
            DecimalAsDoubleWriter writer(sink);
            writer.takeStaffFrom(staff);
            writer.takeListsFrom(lists);
            if (!writeInDisplayOrder(writer, data, true)) {
                staffLost = writer.sourceFailed();
                return fail(QString());
            }
            return {};
        };
        const util::SavedFileCheck verify = [](int descriptor) {
            binio::FileSource source(descriptor);
            return checkReviewBytes(source, true);
        };
        qint64 tooLarge = 0;
        const Result<void> saved = writtenFor == WrittenFor::Caller
                                       ? util::saveWithinTheLimit(path, write, verify, tooLarge)
                                       : util::saveStreamed(path, write, verify);
        if (tooLarge > 0) {
            const QString user = userFileOf(path);
            libraryMessage(util::WrittenFileTooLargeMessage(user.isEmpty() ? path : user, tooLarge), msgbox::vbExclamation);
            return false;
        }
        if (saved)
            return true;
        // The roster's file no longer gave what it held when it was read: the conversion would
        // mix two files.
        if (staffLost) {
            reportReviewReadFailure(staff ? staff->path : lists->path, damagedReviewFileText());
            return false;
        }
        if (util::isMemoryShortReason(saved.error())) {
            reportMemoryShort(path, util::FileWork::Writing);
            return false;
        }
        reason = saved.error();
    } catch (const std::bad_alloc &) {
        reportMemoryShort(path, util::FileWork::Writing);
        return false;
    }
    showSaveFailed(path, reason);
    return false;
}

} // namespace fintrans
