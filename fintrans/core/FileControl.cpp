#include "FileControl.h"

#include "MdlErrTrap.h"
#include "basShokuin.h"
#include "customerexchange.h"
#include "customerfile.h"
#include "kyokatransfer.h"
#include "librarycall.h"
#include "libraryhooks.h"
#include "mdlFileExist.h"
#include "oldlistsinsource.h"
#include "oldreviewreaders.h"
#include "periodshift.h"
#include "reviewdata.h"
#include "reviewfile.h"
#include "reviewfixups.h"
#include "reviewreset.h"
#include "sourceconverters.h"

#include <callstack.h>
#include <checkedlist.h>
#include <date.h>
#include <objectfactory.h>
#include <readerreply.h>
#include <sjis.h>
#include <systemerror.h>
#include <tzrexport.h>
#include <vberror.h>
#include <vermove4filecontrol.h>
#include <workfolder.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <optional>
#include <type_traits>

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fintrans {

namespace {

std::atomic<int> g_liveObjects{0};

// The library's statement database, as every member of every object sees it: one for each
// host thread, so that a host calling from one thread hands it to one object and converts with
// another, while a thread never converts with the statements another thread handed in.
// Guarded: a host that deletes its database object before the next conversion leaves no
// dangling reference behind.
QPointer<QObject> &zaimuDatabaseSlot()
{
    thread_local QPointer<QObject> db;
    return db;
}

// Removes a temporary file at scope end, on every path out.
class TemporaryFile final
{
public:
    explicit TemporaryFile(QString path) : m_path(std::move(path)), m_name(QFile::encodeName(m_path)) {}
    // Allocates nothing: it also runs as memory that ran out ends the member.
    ~TemporaryFile()
    {
        if (!m_name.isEmpty())
            ::unlink(m_name.constData());
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;
    const QString &path() const { return m_path; }

private:
    QString m_path;
    QByteArray m_name;
};

// The first bytes of an ELF file: its identification, its type and its machine (the same
// offsets in the 32- and 64-bit forms).
constexpr qsizetype kElfHead = EI_NIDENT + 4;

QByteArray elfHead(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(kElfHead) : QByteArray();
}

// Why the version converter library at `path`, which lies there, gave no object, in Japanese
// for the clerk; the object layer's own words (`error`, the loader's for a library that cannot
// be loaded) follow it for a developer, without the path the message names already.
QString libraryFailureReason(const QString &path, const QString &error)
{
    if (QFileInfo(path).isDir())
        return QStringLiteral("ファイルではなくフォルダーです。");
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return util::SystemReadErrorText(errno);
    ::close(fd);
    // The layer's words without the path: "cannot load <path>: <path>: file too short" becomes
    // "file too short", "<path> has no DllGetClassObject" "has no DllGetClassObject".
    QString words = error;
    for (const QString &lead : {QStringLiteral("cannot load "), path, QStringLiteral(": "), path, QStringLiteral(": "),
                                QStringLiteral(" ")}) {
        if (words.startsWith(lead))
            words.remove(0, lead.size());
    }
    QString reason;
    // This library's own file tells what this computer loads: the class, the byte order and the
    // machine of a library must be its.
    const QByteArray head = elfHead(path);
    const QByteArray own = elfHead(com::libraryPathOf(reinterpret_cast<const void *>(&elfHead)));
    const auto type = [](const QByteArray &bytes) {
        const auto low = quint8(bytes.at(16));
        const auto high = quint8(bytes.at(17));
        return bytes.at(EI_DATA) == ELFDATA2MSB ? (high | low << 8) : (low | high << 8);
    };
    if (head.size() < kElfHead || !head.startsWith(ELFMAG) || type(head) != ET_DYN)
        reason = QStringLiteral("共有ライブラリのファイルではないか、壊れています");
    else if (own.size() == kElfHead
             && (head.at(EI_CLASS) != own.at(EI_CLASS) || head.at(EI_DATA) != own.at(EI_DATA) || head.mid(18) != own.mid(18)))
        reason = QStringLiteral("このコンピューターで使える形式のライブラリではありません");
    else if (error.startsWith(QStringLiteral("cannot load ")))
        reason = QStringLiteral("このライブラリが使う別のライブラリか、その関数が見つかりません");
    else
        reason = QStringLiteral("版数変換ライブラリではないか、版が違います");
    if (!words.isEmpty())
        reason += QStringLiteral("（") + words + QStringLiteral("）");
    return reason + QStringLiteral("。");
}

// The file a member opened, under a name that leads to that open file whatever has been put in its
// place by name since: a link to its descriptor (/proc/self/fd/N) in a folder of its own in the
// call's work folder, named as the user's file, so that the version converter, which takes file
// paths only, reads the file this member read and checks its name as the user's.
class HandedSource final
{
public:
    HandedSource(const ReviewSource &source, const util::WorkFolder &work)
    {
        const QByteArray folder = QFile::encodeName(work.path() + QStringLiteral("/source"));
        if (::mkdir(folder.constData(), 0700) != 0) {
            m_error = errno;
            return;
        }
        m_folder = folder;
        const QByteArray link = folder + '/' + QFile::encodeName(QFileInfo(source.path()).fileName());
        const QByteArray open = "/proc/self/fd/" + QByteArray::number(source.descriptor());
        if (::symlink(open.constData(), link.constData()) != 0) {
            m_error = errno;
            return;
        }
        m_link = link;
        m_path = QFile::decodeName(link);
    }
    // Allocates nothing: it also runs as memory that ran out ends the member.
    ~HandedSource()
    {
        if (!m_link.isEmpty())
            ::unlink(m_link.constData());
        if (!m_folder.isEmpty())
            ::rmdir(m_folder.constData());
    }
    HandedSource(const HandedSource &) = delete;
    HandedSource &operator=(const HandedSource &) = delete;

    bool made() const { return !m_path.isEmpty(); }
    // The system's error number where the link could not be made.
    int error() const { return m_error; }
    const QString &path() const { return m_path; }

private:
    QByteArray m_folder;
    QByteArray m_link;
    QString m_path;
    int m_error = 0;
};

// A message of the version converter as the user reads it: the name it was handed is the user's
// file, and a failure with the file it wrote for this member is one of the temporary folder.
QString userMessage(const QString &message, const HandedSource &handed, const QString &userFile,
                    const QString &intermediate)
{
    if (message.contains(QDir::toNativeSeparators(intermediate))) {
        const QString mark = QStringLiteral("\r\n理由：");
        const qsizetype at = message.lastIndexOf(mark);
        const QString reason = at < 0 ? QString() : message.mid(at + mark.size());
        if (util::isMemoryShortReason(reason))
            return util::MemoryShortMessage(userFile);
        return workFileFailureMessage(userFile, intermediate, util::FileWork::Writing, reason);
    }
    QString said = message;
    return said.replace(QDir::toNativeSeparators(handed.path()), QDir::toNativeSeparators(userFile));
}

// Whether the call's work folder was made; where it was not, says so of the user's file, naming
// the temporary folder and the system's reason (a full or read-only folder).
bool workFolderMade(const util::WorkFolder &folder, const QString &userFile)
{
    if (folder.made())
        return true;
    libraryMessage(workFileFailureMessage(userFile, GetTempFolder() + QStringLiteral("tnd.tdt"), util::FileWork::Writing,
                                          util::SystemErrorText(folder.error())),
                   msgbox::vbExclamation);
    return false;
}

// Versions 1 to 6.0 are brought to 7.1 by the version converter first, from the file this member
// opened. Its 7.1 file goes to `intermediate`, a temporary file of our own, never to the caller's
// target: a conversion that stops half-way then leaves the target as it was, also when the caller
// named the source as target.
// The version converter installed may be of another build than this library: its object is
// known by its interface, not by the C++ type this build gives that interface, so the sanitizer's
// check of the object's dynamic type does not apply to the calls made on it here.
__attribute__((no_sanitize("vptr"))) bool convertThroughVermove4(ReviewSource &source, const util::WorkFolder &work,
                                                                 const QString &intermediate)
{
    QString error;
    std::shared_ptr<com::Vermove4FileControl> converter =
        com::CreateObject<com::Vermove4FileControl>(QString::fromLatin1(kVermove4ProgId), &error);
    if (!converter) {
        // Which library, every place it was looked for, and what the system said: that it is
        // in none of them, or why the one found could not be loaded.
        const QString progId = QString::fromLatin1(kVermove4ProgId);
        const QString path = com::libraryPathFor(progId);
        QStringList places;
        for (const QString &place : com::libraryPlacesFor(progId))
            places << QDir::toNativeSeparators(place);
        const bool found = QFileInfo::exists(path);
        const QString reason = found ? libraryFailureReason(path, error) : util::SystemErrorText(ENOENT);
        libraryMessage(QStringLiteral("版数変換ライブラリを読み込めないため、バージョン6.0以前のファイルは変換できません。")
                           + QStringLiteral("\r\n\r\nライブラリ：")
                           + (found ? QDir::toNativeSeparators(path) : places.join(QStringLiteral("\r\n　　　　　　")))
                           + (reason.isEmpty() ? QString() : QStringLiteral("\r\n理由：") + reason),
                       msgbox::vbExclamation);
        return false;
    }
    const HandedSource handed(source, work);
    if (!handed.made()) {
        libraryMessage(workFileFailureMessage(source.path(), intermediate, util::FileWork::Writing,
                                              util::SystemErrorText(handed.error())),
                       msgbox::vbExclamation);
        return false;
    }
    // Its boxes come through ours, so that the host reads them with ours and a loud host sees
    // them once this member has let go of the library.
    converter->setQuiet(true);
    const bool converted = converter->DataConvert(handed.path(), intermediate);
    // A file cut, grown or written while the version converter read it (a converter of any build)
    // is damaged, whatever the converter made of it.
    if (!source.source().unchanged()) {
        reportReviewReadFailure(source.path(), damagedReviewFileText());
        return false;
    }
    for (const QString &message : converter->messages())
        libraryMessage(userMessage(message, handed, source.path(), intermediate), msgbox::vbExclamation);
    return converted;
}

// Reads a file of version 7.0 or later into the data set; with `streamed` the staff roster stays
// in the file (see ReadReviewFile7), and with `lists` the other long lists of an old file (the
// review strings of a current one).
bool readByVersion(ReviewSource &source, int code, std::optional<StaffInSource> *streamed, OldListsInSource *lists)
{
    if (code == kReviewVersion70 || code == kReviewVersion71)
        return ReadReviewFile7(source, code - kReviewVersion70, streamed, lists);
    if (code >= kReviewVersion80 && code <= kReviewVersion80 + 4)
        return ReadReviewFile8(source, code - kReviewVersion80, streamed, lists);
    if (code == kReviewVersion80 + 5 || code == kReviewVersion86)
        return ReadReviewFile85(source, code - (kReviewVersion80 + 5), streamed, lists);
    if (code >= kReviewVersion90 && code <= kReviewVersion93)
        return ReadReviewFile9(source, code - kReviewVersion90, streamed, lists);
    if (code == kReviewVersion100 || code == kReviewVersion101)
        return ReadReviewFile(source, code - kReviewVersion100, streamed, lists);
    return false;
}

// Reads `source` as a file of `readCode`, applies the fix-ups of a file of version `code` and
// writes the target, for `writtenFor`. The staff roster, the review strings, and the technical-staff
// rows and results of an old file, go from the source to the target one at a time, never held: the
// data set is left without them.
bool readAndWrite(ReviewSource &source, int readCode, int code, const QString &target, WrittenFor writtenFor)
{
    std::optional<StaffInSource> staff;
    OldListsInSource lists;
    if (!readByVersion(source, readCode, &staff, &lists))
        return false;
    ApplyReadFixups(code);
    const bool written = WriteReviewFile(target, 1, staff ? &*staff : nullptr, &lists, writtenFor);
    ReviewDataSet &data = reviewData();
    if (staff) {
        data.glngReviewStaffCount = 0;
        data.gtReviewStaff.clear();
        data.gcolStaffOrder.clear();
    }
    // Lists whose entries stayed in the source are not the data set's: it gets empty ones.
    for (std::size_t y = 0; y < lists.techStaff.size(); ++y) {
        if (lists.techStaff[y] || lists.techEntries[y])
            data.gtTechStaffList[y].resize(1);
    }
    if (lists.results) {
        data.gintKeisinResultCount = 0;
        data.gtKeisinResults = util::sizedList<KeisinResult>(1);
    }
    if (lists.strings)
        InitReviewStrings();
    return written;
}

// A step of a member that may fail without ending the member.
template<typename F>
void runStep(F &&step)
{
    try {
        step();
    } catch (const std::bad_alloc &) {
        throw;
    } catch (...) {
    }
}

// Every member that starts a new data set starts from the one the library has before its first
// member, whatever ran before it in the process: the readers of old files set neither the
// statement layouts nor the prefecture, and must not take them (with the detail names that
// follow the layouts) from the file or conversion before.
void renewDataSet(qint32 prefCode)
{
    reviewData().glngPrefCode = prefCode;
    RenewReviewDataSet();
}

void resetForReading(qint32 prefCode)
{
    renewDataSet(prefCode);
    InitReviewDataSet();
}

// DataConvert of the file open as `source`, whose version code is `code`, into `target`, a file
// for the caller or (`writtenFor`) a work file the member reads next.
bool convertOpenFile(ReviewSource &source, int code, const QString &target, WrittenFor writtenFor = WrittenFor::Caller)
{
    resetForReading(0);
    if (code >= kReviewVersion70)
        return readAndWrite(source, code, code, target, writtenFor);
    // The version converter's 7.1 copy stays open, and on the disk, until the roster is taken
    // from it; it lies in a work folder of the call's own, which a later call removes if this
    // process dies before it has.
    util::WorkFolder folder(GetTempFolder());
    if (!workFolderMade(folder, source.path()))
        return false;
    const TemporaryFile intermediate(folder.newFileName(QStringLiteral(".tdt")));
    const WorkFileScope work(intermediate.path(), source.path());
    if (!convertThroughVermove4(source, folder, intermediate.path()))
        return false;
    ReviewSource converted(intermediate.path());
    return readAndWrite(converted, kReviewVersion71, code, target, writtenFor);
}

// A member's source is opened once: its version is detected and it is read through that one
// open file.
bool dataConvert(const QString &source, const QString &target)
{
    if (source.isEmpty() || target.isEmpty()) {
        noteMessage(source.isEmpty() ? noFileGivenMessage(QStringLiteral("KorvanFile"), target)
                                     : noFileGivenMessage(QStringLiteral("sNewFile"), source));
        return false;
    }
    ReviewSource file(source);
    const int code = GetReviewFileVersion(file, false);
    if (code == kReviewVersionNone)
        return false;
    return convertOpenFile(file, code, target);
}

// The two readings of a member's name as a load gives them, in full width.
void widenReadings(ReviewStaffMember &member)
{
    member.Names[2] = sjis::toWide(member.Names[2]);
    member.Names[3] = sjis::toWide(member.Names[3]);
}

// The roster of a file loaded for a member that takes it a member at a time (see loadFile), and
// the file it lies in, which stays open, and on the disk, while this lives: the user's file, or
// the 10.1 copy an older version was converted to. The other long lists are left there too.
struct RosterInFile final
{
    std::optional<ReviewSource> file;
    std::optional<util::WorkFolder> folder;
    std::optional<TemporaryFile> converted;
    std::optional<WorkFileScope> work;
    std::optional<ReviewSource> copy;
    std::optional<StaffInSource> staff;
    OldListsInSource lists;
};

// Loads `source` into the data set; with `roster` its roster (and its other long lists) stays in
// the file, which `roster` then describes, its members to be taken with their readings widened.
bool loadFile(const QString &source, RosterInFile *roster = nullptr)
{
    std::optional<ReviewSource> local;
    ReviewSource &file = roster ? roster->file.emplace(source) : local.emplace(source);
    const int code = GetReviewFileVersion(file, false);
    if (code == kReviewVersionNone)
        return false;
    resetForReading(0);
    std::optional<StaffInSource> *staff = roster ? &roster->staff : nullptr;
    OldListsInSource *lists = roster ? &roster->lists : nullptr;
    bool result = false;
    if (code >= kReviewVersion90 && code <= kReviewVersion93) {
        result = ReadReviewFile9(file, code - kReviewVersion90, staff, lists);
    } else if (code == kReviewVersion100 || code == kReviewVersion101) {
        result = ReadReviewFile(file, code - kReviewVersion100, staff, lists);
    } else if (!roster) {
        // The older versions go through a converted 10.1 copy, which never outlives the call.
        util::WorkFolder folder(GetTempFolder());
        if (!workFolderMade(folder, source))
            return false;
        const TemporaryFile converted(folder.newFileName(QStringLiteral(".tdt")));
        const WorkFileScope work(converted.path(), source);
        result = convertOpenFile(file, code, converted.path(), WrittenFor::Library)
                 && ReadReviewFile(converted.path(), 1);
    } else {
        // The copy outlives the call as long as the roster is taken from it.
        util::WorkFolder &folder = roster->folder.emplace(GetTempFolder());
        if (!workFolderMade(folder, source))
            return false;
        const QString &converted = roster->converted.emplace(folder.newFileName(QStringLiteral(".tdt"))).path();
        roster->work.emplace(converted, source);
        result = convertOpenFile(file, code, converted, WrittenFor::Library)
                 && ReadReviewFile(roster->copy.emplace(converted), 1, staff, lists);
    }

    ReviewDataSet &data = reviewData();
    for (int i = 0; i < data.glngReviewStaffCount && i < data.gtReviewStaff.size(); ++i)
        widenReadings(data.gtReviewStaff[i]);
    data.glngPrefCode = data.glngReviewOptions[1];
    return result;
}

// The roster left in its file as the customer file takes it: each member with its readings
// widened, as a load gives it, and brought to the customer file's member.
CustomerStaffFromSource customerStaffFrom(const StaffInSource &staff)
{
    CustomerStaffFromSource members;
    members.count = staff.list.count;
    members.path = staff.path;
    members.forEach = [&staff](const std::function<bool(CustomerStaffMember &)> &each, QString *error) {
        return staff.forEach(
            [&each](ReviewStaffMember &member) {
                widenReadings(member);
                CustomerStaffMember customer = CustomerStaffMemberOf(member);
                return each(customer);
            },
            error);
    };
    return members;
}

// Whether a roster left in its file holds a member with data; nullopt, after the damaged-file
// message, when the file no longer gives its members.
std::optional<bool> holdsData(const StaffInSource &staff)
{
    bool found = false;
    if (!staff.forEach([&found](ReviewStaffMember &member) { return !(found = StaffMemberHoldsData(member)); })) {
        reportReviewReadFailure(staff.path, damagedReviewFileText());
        return std::nullopt;
    }
    return found;
}


// The review file's company data, trades and roster into the customer file. The customer
// records start empty, so a customer file that is not there yet gets only this company's
// data; one that is there but cannot be read stops the import before anything is written.
// Neither roster is held: each goes from the file it lies in to the customer file a member at a
// time (the review file's, or the customer file's own where the review file's is empty).
bool importToCustomer(const QString &korvanFile, const QString &custFile, bool tell)
{
    if (korvanFile.isEmpty() || custFile.isEmpty()) {
        noteMessage(korvanFile.isEmpty() ? noFileGivenMessage(QStringLiteral("KorvanFile"), custFile)
                                         : noFileGivenMessage(QStringLiteral("CustFile"), korvanFile));
        return false;
    }
    RosterInFile roster;
    if (!loadFile(korvanFile, &roster))
        return false;
    InitCustomerData();
    CustomerRosterInFile kept;
    if (FileExists(custFile) && !ReadCustomerFile(custFile, &kept))
        return false;
    const ReviewDataSet &review = reviewData();
    CustomerData &customer = customerData();
    std::optional<bool> staffHoldsData = roster.staff ? holdsData(*roster.staff) : !IsStaffListEmpty(review);
    if (!staffHoldsData)
        return false;
    const auto part = [tell](bool empty, const QString &emptyText, auto copy) {
        if (!empty)
            copy();
        else if (tell)
            libraryMessage(emptyText, msgbox::vbExclamation);
    };
    std::optional<CustomerStaffFromSource> staff = kept.members();
    part(IsCompanyInfoEmpty(review), companyEmptyText(), [&] { CopyCompanyToCustomer(review, customer); });
    part(IsLicensedTradesEmpty(review), tradesEmptyText(), [&] { CopyTradesToCustomer(review, customer); });
    part(!*staffHoldsData, staffEmptyText(), [&] {
        if (roster.staff) {
            staff = customerStaffFrom(*roster.staff);
        } else {
            staff.reset();
            CopyStaffToCustomer(review, customer);
        }
    });
    return WriteCustomerFile(custFile, staff ? &*staff : nullptr);
}

} // namespace

bool readReviewBytes(const QByteArray &bytes)
{
    const int code = reviewFileVersionOfHeader(bytes);
    if (code < kReviewVersion70)
        return false;
    const MemoryFileScope memory(bytes);
    ReviewSource source(MemoryFileScope::path());
    resetForReading(0);
    if (!readByVersion(source, code, nullptr, nullptr))
        return false;
    ApplyReadFixups(code);
    return true;
}

namespace {

DataCheckRunner &dataCheckRunnerSlot()
{
    static DataCheckRunner runner = nullptr;
    return runner;
}

} // namespace

void setDataCheckRunner(DataCheckRunner runner)
{
    dataCheckRunnerSlot() = runner;
}

QObject *zaimuDatabase()
{
    return zaimuDatabaseSlot();
}

void setZaimuDatabase(QObject *db)
{
    zaimuDatabaseSlot() = db;
}

FileControl::FileControl()
{
    ++g_liveObjects;
}

FileControl::~FileControl()
{
    try {
        const LibraryCall call;
        if (converterHooks().ClearIndexFileCache)
            converterHooks().ClearIndexFileCache();
    } catch (...) {
    }
    --g_liveObjects;
}

QStringList FileControl::messages() const
{
    // The object's own: never waits for another object's call.
    const std::lock_guard lock(m_messagesMutex);
    return m_messages;
}

int FileControl::liveObjects()
{
    return g_liveObjects.load();
}

QString FileControl::progId() const
{
    return QStringLiteral("fintrans.FileControl");
}

template<typename R, typename F>
R FileControl::guarded(R failed, const QString &file, F &&body, util::FileWork work)
{
    // Nothing thrown leaves a member: the host, which may catch nothing, gets the member's
    // failure. Memory that runs out anywhere in it, even while the member's message is made or
    // its messages kept, is said as memory with the member's file, which it reads or (`work`)
    // writes.
    R result = failed;
    try {
        {
            const LibraryCall call;
            clearMessageLog();
            {
                std::optional<msgbox::QuietScope> quiet;
                if (m_quiet)
                    quiet.emplace();
                try {
                    util::reserveCallStack();
                    // What calls of either library left in the temporary folder as their process
                    // died goes before a member that works on a file.
                    if (!file.isEmpty())
                        util::removeAbandonedWorkFolders(GetTempFolder());
                    result = body();
                } catch (const FileOutOfMemory &shortage) {
                    result = failed;
                    sayMemoryShort(shortage.message());
                } catch (const std::bad_alloc &) {
                    result = failed;
                    reportMemoryShort(file, work);
                } catch (...) {
                    result = failed;
                }
            }
            // Every failure of a member that works on a file says why, with the file: one that
            // nothing said is said here.
            if constexpr (std::is_same_v<R, bool>) {
                if (!result && !file.isEmpty() && messageLog().isEmpty())
                    noteMessage(util::MessageWithFileReason(QStringLiteral("ファイルを処理できませんでした。"), file,
                                                            QStringLiteral("処理の途中で予期しないエラーが起きました。")));
            }
            const QStringList said = messageLog();
            const std::lock_guard lock(m_messagesMutex);
            m_messages = said;
        }
        // What only tells the user waits until the library is free for the other threads.
        showDeferredMessages();
    } catch (...) {
        result = failed;
    }
    return result;
}

void FileControl::SetZaimuDB_N(QObject *db)
{
    guarded(true, QString(), [&] {
        // No object releases the statement database. Any other object but an open database
        // of the layer is refused with a message, and the library then holds none.
        const QString wrong = db ? wrongDatabase(db, QStringLiteral("db")) : QString();
        if (!wrong.isEmpty())
            libraryMessage(wrong, msgbox::vbExclamation);
        setZaimuDatabase(wrong.isEmpty() ? db : nullptr);
        return true;
    });
}

bool FileControl::IsLeapYear(qint32 nYear)
{
    return guarded(false, QString(), [&] {
        // The day after 28 February still lies in February. The date rules read years 0-99
        // as 1930-2029, as the system read a two-digit year in a date text; a year they cannot
        // represent is no leap year.
        const vb::Date next = vb::DateAdd(u"d", 1, vb::DateSerial(nYear, 2, 28));
        return vb::Month(next) == 2;
    });
}

bool FileControl::ExecUpSystem(const QString &KorvanFile)
{
    return guarded(false, QString(), [&] {
        // The member does nothing, as it always did; the caller learns so from messages().
        noteMessage(util::MessageWithFileReason(QStringLiteral("このライブラリはシステムの更新を行わないため、何もしませんでした。"),
                                                KorvanFile, QString()));
        return false;
    });
}

qint32 FileControl::GetFileVersion(const QString &KorvanFile)
{
    return guarded(qint32(0), KorvanFile, [&] {
        // Only a question: its 0 shows nothing, loud or quiet, and keeps why for messages().
        if (KorvanFile.isEmpty()) {
            noteMessage(noFileGivenMessage(QStringLiteral("KorvanFile")));
            return qint32(0);
        }
        const msgbox::QuietScope unseen;
        ReviewSource file(KorvanFile);
        return qint32(GetReviewFileVersion(file, false));
    });
}

bool FileControl::CreateNewFile(const QString &sNewFile)
{
    return guarded(false, sNewFile, [&] {
        if (sNewFile.isEmpty()) {
            noteMessage(noFileGivenMessage(QStringLiteral("sNewFile")));
            return false;
        }
        resetForReading(0);
        return WriteReviewFile(sNewFile, 1);
    }, util::FileWork::Writing);
}

bool FileControl::CreateNewFileEx(const QString &sNewFile, qint32 PrefCode, qint32 ZaimuType0, qint32 ZaimuType1,
                                  qint32 ZaimuType2, qint32 ZaimuType3, qint32 ZaimuType4)
{
    return guarded(false, sNewFile, [&] {
        if (sNewFile.isEmpty()) {
            noteMessage(noFileGivenMessage(QStringLiteral("sNewFile")));
            return false;
        }
        renewDataSet(PrefCode);
        ReviewDataSet &data = reviewData();
        const qint32 types[kPeriods] = {ZaimuType0, ZaimuType1, ZaimuType2, ZaimuType3, ZaimuType4};
        for (int i = 0; i < kPeriods; ++i)
            data.glngZaimuLayoutType[i] = types[i];
        InitReviewDataSet();
        FillCalcWay();
        for (int i = 0; i < kPeriods; ++i) {
            if (data.glngZaimuLayoutType[i] == 0) {
                InitHojinZaimu(i);
                InitKojinZaimu(i);
            } else {
                InitHojinZaimu_N(i);
                InitKojinZaimu_N(i);
            }
        }
        InitDetailNames();
        return WriteReviewFile(sNewFile, 1);
    }, util::FileWork::Writing);
}

bool FileControl::DataConvert(const QString &KorvanFile, const QString &sNewFile)
{
    return guarded(false, KorvanFile, [&] { return dataConvert(KorvanFile, sNewFile); });
}

bool FileControl::LoadFile(const QString &KorvanFile)
{
    return guarded(false, KorvanFile, [&] {
        if (KorvanFile.isEmpty()) {
            noteMessage(noFileGivenMessage(QStringLiteral("KorvanFile")));
            return false;
        }
        return loadFile(KorvanFile);
    });
}

bool FileControl::UpdateAcPeriod(const QString &KorvanFile, const QString &sNewFile)
{
    return guarded(false, KorvanFile, [&] {
        if (KorvanFile.isEmpty()) {
            noteMessage(noFileGivenMessage(QStringLiteral("KorvanFile"), sNewFile));
            return false;
        }
        if (!loadFile(KorvanFile))
            return false;
        reviewData().gbytCurrentPeriod = 0;
        // The shift reads the closing capital from the base period's detail lines.
        runStep([] {
            if (statementHooks().RecalcZaimuDetails)
                statementHooks().RecalcZaimuDetails();
        });
        runStep([] { ShiftFiscalPeriods(); });
        return WriteReviewFile(sNewFile.isEmpty() ? KorvanFile : sNewFile, 1);
    });
}

bool FileControl::ConvertFromKyokaToKeisin(const QString &KyokaFile, const QString &KeisinFile)
{
    return guarded(false, KyokaFile, [&] {
        return ConvertLicenceToReview(KyokaFile, KeisinFile, [&](const QString &file) { return loadFile(file); });
    });
}

bool FileControl::ConverMirelToKorvan(const QString &KorvanFile, const QString &CustFile, QObject *&workspace,
                                      QObject *&db, qint32 nCorpCode, qint32 nZaihyoOption, qint32 nCorpType)
{
    return guarded(false, CustFile, [&] {
        // The switch of an earlier extended call must not reach this one: one database holds
        // no separate net-assets changes.
        converterSettings().gbolQuenOnly = false;
        QObject *const dbs[] = {db};
        return convertMirel(KorvanFile, CustFile, workspace, dbs, 1, nCorpCode, nZaihyoOption, nCorpType);
    });
}

bool FileControl::ConverMirelToKorvanEx(const QString &KorvanFile, const QString &CustFile, QObject *&workspace,
                                        QObject *&dbKeisin, QObject *&dbKihon, QObject *&dbKessan,
                                        QObject *&dbKyoka, qint32 nCorpCode, qint32 nZaihyoOption,
                                        qint32 nCorpType, bool, bool bQuenOnly)
{
    return guarded(false, CustFile, [&] {
        converterSettings().gbolQuenOnly = bQuenOnly;
        QObject *const dbs[] = {dbKeisin, dbKihon, dbKessan, dbKyoka};
        return convertMirel(KorvanFile, CustFile, workspace, dbs, 4, nCorpCode, nZaihyoOption, nCorpType);
    });
}

bool FileControl::ConverClicksToKorvan(const QString &KorvanFile, const QString &CustFile, QObject *&workspace,
                                       QObject *&db, qint32 ClicksCorpCode, const QString &sZaimuFile1,
                                       const QString &sZaimuFile2, const QString &sZaimuFile3)
{
    return guarded(false, CustFile, [&] {
        const QString files[5] = {sZaimuFile1, sZaimuFile2, sZaimuFile3};
        return convertClicks(KorvanFile, CustFile, workspace, db, ClicksCorpCode, files, false);
    });
}

bool FileControl::ConverClicksToKorvanEx(const QString &KorvanFile, const QString &CustFile, QObject *&workspace,
                                         QObject *&db, qint32 ClicksCorpCode, const QString &sZaimuFile1,
                                         const QString &sZaimuFile2, const QString &sZaimuFile3,
                                         const QString &sZaimuFile4, const QString &sZaimuFile5)
{
    return guarded(false, CustFile, [&] {
        const QString files[5] = {sZaimuFile1, sZaimuFile2, sZaimuFile3, sZaimuFile4, sZaimuFile5};
        return convertClicks(KorvanFile, CustFile, workspace, db, ClicksCorpCode, files, true);
    });
}

bool FileControl::ConverSSToKorvan(const QString &KorvanFile, const QString &CustFile, const QString &SSRootPath,
                                   const QString &SSCorpCode, const QString &LogFileName)
{
    return guarded(false, SSRootPath,
                   [&] { return convertSS(KorvanFile, CustFile, SSRootPath, SSCorpCode, LogFileName); });
}


bool FileControl::DataOutputFromCustomerToFile(const QString &KorvanFile, const QString &CustFile)
{
    return guarded(false, CustFile, [&] {
        if (KorvanFile.isEmpty() || CustFile.isEmpty()) {
            noteMessage(KorvanFile.isEmpty() ? noFileGivenMessage(QStringLiteral("KorvanFile"), CustFile)
                                             : noFileGivenMessage(QStringLiteral("CustFile"), KorvanFile));
            return false;
        }
        if (!loadFile(KorvanFile))
            return false;
        if (!ReadCustomerFile(CustFile))
            return false;
        CopyCustomerToReview(customerData(), reviewData());
        CopyCustomerStaffToReview(customerData(), reviewData());
        return WriteReviewFile(KorvanFile, 1);
    });
}

bool FileControl::DataImportFromFileToCustomer(const QString &KorvanFile, const QString &CustFile)
{
    return guarded(false, KorvanFile, [&] { return importToCustomer(KorvanFile, CustFile, false); });
}

bool FileControl::DataImportFromFileToCustomerEX(const QString &KorvanFile, const QString &CustFile)
{
    return guarded(false, KorvanFile, [&] { return importToCustomer(KorvanFile, CustFile, true); });
}

bool FileControl::MakeTZRExportData(const QString &sFilePath)
{
    return guarded(false, sFilePath, [&] {
        if (sFilePath.isEmpty()) {
            noteMessage(noFileGivenMessage(QStringLiteral("sFilePath")));
            return false;
        }
        // A file that cannot be loaded is not checked: the data set may still hold another
        // file's data, which must not pass the checks in its place. The load said why; the
        // checks, which never ran, say nothing.
        if (!loadFile(sFilePath))
            return false;
        const DataCheckRunner runner = dataCheckRunnerSlot();
        if (!runner || !runner()) {
            libraryMessage(QStringLiteral("[Pellix]ボタンをクリックしてPellixを起動し、データを確認して下さい。　"),
                           msgbox::vbExclamation, QStringLiteral("データチェック"));
            return false;
        }
        const FiscalPeriods &periods = reviewData().gtFiscalPeriods;
        if (!vb::parseDateText(periods.StartDate[0]) || !vb::parseDateText(periods.EndDate[0])) {
            libraryMessage(QStringLiteral("決算日が正しく入力されていません｡申請を行うためには、会社情報で決算日を正しく入力してください｡"),
                           msgbox::vbExclamation);
            return false;
        }
        // The copy the export program reads lies in the call's work folder, readable by this user
        // only: gone again on every path out of this member, and removed by a later call where
        // this process dies before it has.
        util::WorkFolder folder(GetTempFolder());
        if (!workFolderMade(folder, sFilePath))
            return false;
        const TemporaryFile copy(folder.newFileName(QStringLiteral(".tdt")));
        // Made empty first: the save keeps the permissions of the file it replaces.
        const int made = ::open(QFile::encodeName(copy.path()).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (made < 0) {
            libraryMessage(workFileFailureMessage(sFilePath, copy.path(), util::FileWork::Writing, util::SystemErrorText(errno)),
                           msgbox::vbExclamation);
            return false;
        }
        ::close(made);
        QString path = copy.path();
        const WorkFileScope work(path, sFilePath);
        if (!WriteReviewFile(path, 1))
            return false;
        QString error;
        const std::shared_ptr<com::TzrExportStart> exporter =
            com::CreateObject<com::TzrExportStart>(QString::fromLatin1(kTzrExportProgId), &error);
        if (!exporter) {
            noteMessage(util::MessageWithFileReason(QStringLiteral("書き出しプログラムを読み込めないため、申請データを書き出せません。"),
                                                    sFilePath, error));
            return false;
        }
        exporter->setAppType(0);
        exporter->TZRExport(path);
        return true;
    });
}

QString GetTempFolder()
{
    QString folder = QDir::tempPath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QFileInfo(com::libraryPathOf(reinterpret_cast<const void *>(&GetTempFolder))).absolutePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

bool FileControl::ConverJDLToKorvan(const QString &KorvanFile, const QString &CustFile, qint32 nZaihyoOption,
                                    qint32 nCorpType, const QString &TargetPath)
{
    return guarded(false, TargetPath,
                   [&] { return convertJDL(KorvanFile, CustFile, nZaihyoOption, nCorpType, TargetPath); });
}

} // namespace fintrans
