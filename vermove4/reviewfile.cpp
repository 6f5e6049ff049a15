#include "reviewfile.h"

#include "conversions.h"
#include "dataset.h"
#include "errorreport.h"

#include <binio.h>
#include <forwardingcodec.h>
#include <readerreply.h>
#include <reviewfilelimit.h>
#include <reviewfileorder.h>
#include <safesave.h>
#include <systemerror.h>
#include <vberror.h>
#include <workfolder.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <new>
#include <optional>
#include <type_traits>

#include <sys/stat.h>

namespace vermove4 {

namespace {

// Runs a conversion step that reports its own error and lets the reader or writer go on.
// Memory that runs out ends the conversion (FileControl::convert says it): nothing goes on
// without the step's data.
template<typename F>
void trapped(Reporter &reporter, F &&step)
{
    try {
        step();
    } catch (const vb::Error &error) {
        reporter.reportError(error);
    }
}

int fileVersionOf(int code)
{
    switch (code) {
    case kVersion1: return 1;
    case kVersion20: return 2;
    case kVersion50: return 5;
    case kVersion60: return 6;
    default: return 7;
    }
}

// Where the long lists of a file go: into the data set, or nowhere: a reader passes over them in
// `source` and notes where they lie (`passedOver`), a writer takes them from there (`takenFrom`).
// `sourceLost`: the file they lie in no longer gave them.
struct ListsPlace final
{
    binio::Source *source = nullptr;
    ListsInSource *passedOver = nullptr;
    const ListsInSource *takenFrom = nullptr;
    bool sourceLost = false;
};

// Hands each element of T of `list`, a list left in the file read, to `put` until the writer `io`
// stops; the writer is stopped, and the place marked, when the file no longer gives them.
template<typename T, typename Io, typename Put>
void takeFromSource(Io &io, ListsPlace &place, const binio::ListInSource &list, Put &&put)
{
    QString error;
    const bool given = binio::forEachIn<T>(
        list,
        [&](T &element) {
            put(element);
            return io.ok();
        },
        &error);
    if (!given) {
        place.sourceLost = true;
        io.fail(error);
    }
}

// `count` elements of T at the reader's position, left in the file: `list` learns where they lie.
template<typename T, typename Io>
void passOverList(Io &io, ListsPlace &place, qint64 count, binio::ListInSource &list)
{
    if (review::storedCountFits<T>(io, count))
        binio::passOver<T>(io, *place.source, count, list);
}

// A list of `count` elements of T that every version that has it stores alike, held in `held` or
// left in the file as the list `member` of the place's lists. A file without the list gives the
// writer the data set's.
template<typename T, typename Io>
void carriedList(Io &io, QList<T> &held, qint64 count, ListsPlace &place,
                 std::optional<binio::ListInSource> ListsInSource::*member)
{
    if constexpr (Io::reading) {
        if (place.passedOver) {
            passOverList<T>(io, place, count, (place.passedOver->*member).emplace());
            return;
        }
    } else {
        if (place.takenFrom && place.takenFrom->*member && io.ok()) {
            const binio::ListInSource &list = *(place.takenFrom->*member);
            if (list.count != count)
                io.fail(QStringLiteral("a list of another count than its file's"));
            else
                takeFromSource<T>(io, place, list, [&](T &element) { io.field(element); });
            return;
        }
    }
    review::storedList(io, held, count);
}

// The technical-staff list of period `p` (`list`, of version 1 or of the later versions): a reader
// that leaves the rows in the file keeps the list's bounds, counts and totals; a writer takes the
// rows from there, each brought to the later versions' row and down to `list`'s.
template<typename Io, typename List>
void techStaffList(Io &io, List &list, int p, ListsPlace &place)
{
    if constexpr (Io::reading) {
        if (place.passedOver) {
            binio::ArrayPassingReader reader(io, *place.source, place.passedOver->techStaff[std::size_t(p)]);
            reader.record(list);
            return;
        }
    } else {
        if (place.takenFrom) {
            using Row = typename decltype(List::Entry)::value_type;
            const binio::ListInSource &rows = place.takenFrom->techStaff[std::size_t(p)];
            binio::ArrayFromSourceWriter writer(io, rows.count, [&](binio::Writer &out) {
                const auto put = [&out](TechStaffEntryOld row) {
                    if constexpr (std::is_same_v<Row, TechStaffEntryV1>) {
                        TechStaffEntryV1 written = techRowV1FromRow(row);
                        out.field(written);
                    } else {
                        out.field(row);
                    }
                };
                if (place.takenFrom->version == 1)
                    takeFromSource<TechStaffEntryV1>(out, place, rows, [&](TechStaffEntryV1 &row) { put(techRowFromRowV1(row)); });
                else
                    takeFromSource<TechStaffEntryOld>(out, place, rows, put);
            });
            writer.record(list);
            return;
        }
    }
    io.record(list);
}

// One period's block, and the statement conversions that belong to it: after reading it the
// period goes up to 7.1, before writing it the period comes down from 7.1.
template<typename Io>
void periodBlock(Io &io, DataSet &d, int code, int p, Reporter &reporter, ListsPlace &place)
{
    const int version = fileVersionOf(code);
    if constexpr (!Io::reading) {
        if (version <= 6)
            trapped(reporter, [&] { ConvertZaimu71To70(d, p); });
        if (version <= 6)
            trapped(reporter, [&] { ConvertZaimu70To60(d, p); });
        if (version <= 5)
            trapped(reporter, [&] { ConvertZaimu60To50(d, p); });
        if (version <= 2)
            trapped(reporter, [&] { ConvertZaimu50To20(d, p); });
        if (version == 1)
            trapped(reporter, [&] { ConvertPeriod20ToV1(d, p, place.takenFrom != nullptr); });
    }

    io.record(d.gtZaimuFlags[p]);
    switch (version) {
    case 1: io.record(d.gtHojinZaimuV1[p]); io.record(d.gtKojinZaimuV1[p]); break;
    case 2: io.record(d.gtHojinZaimu20[p]); io.record(d.gtKojinZaimu[p]); break;
    case 5: io.record(d.gtHojinZaimu50[p]); io.record(d.gtKojinZaimu[p]); io.record(d.gtZaimuNotes50[p]); break;
    case 6: io.record(d.gtHojinZaimu60[p]); io.record(d.gtKojinZaimu[p]); io.record(d.gtZaimuNotes60[p]); break;
    default: io.record(d.gtHojinZaimu[p]); io.record(d.gtKojinZaimu[p]); io.record(d.gtZaimuNotes[p]); break;
    }
    io.record(d.gtBunsekiApplication[p]);
    if (version == 1)
        io.record(d.gtKeisinApplicationV1);
    else
        io.record(d.gtKeisinApplicationOld[p]);
    io.int16(d.gintKeisinTradePageCount[p]);
    io.int16(d.gintTechStaffPageCount[p]);
    review::techStaffListOfCount(io, d.gintTechStaffPageCount[p], [&] {
        if (version == 1) {
            techStaffList(io, d.gtTechStaffListV1, p, place);
            return d.gtTechStaffListV1.pageCount();
        }
        techStaffList(io, d.gtTechStaffListOld[p], p, place);
        return d.gtTechStaffListOld[p].pageCount();
    });
    if (version == 7) {
        io.record(d.gtBunsekiKikan[p]);
        io.record(d.gtKeisinApplicationHeader[p]);
    }

    if constexpr (Io::reading) {
        if (!io.ok())
            return;
        if (version == 1)
            trapped(reporter, [&] { ConvertPeriodV1To20(d, p, place.passedOver != nullptr); });
        if (version <= 2)
            trapped(reporter, [&] { ConvertZaimu20To50(d, p); });
        if (version <= 5)
            trapped(reporter, [&] { ConvertZaimu50To60(d, p); });
        if (version <= 6)
            trapped(reporter, [&] { ConvertZaimu60To70(d, p); });
        if (code != kVersion71)
            trapped(reporter, [&] { ConvertZaimu70To71(d, p); });
    }
}

// Writes the staff part a reader left in its file in the layout of `version`: each row or entry
// of the file is brought up to an entry and down to the row or entry written; versions 1 and 2.0
// then fill their last page with empty rows.
template<typename Io>
void writeStaffFromSource(Io &io, ListsPlace &place, int version, qint64 rows)
{
    const ListsInSource &lists = *place.takenFrom;
    qint64 written = 0;
    const auto put = [&](const StaffMember2002 &member) {
        if (version >= 5) {
            StaffMember2002 entry = member;
            io.field(entry);
        } else {
            StaffRow20 row = row20FromStaffMember(member, written + 1, version);
            if (version == 2) {
                io.field(row);
            } else {
                StaffRowV1 first = rowV1FromRow20(row);
                io.field(first);
            }
        }
        ++written;
    };
    switch (lists.version) {
    case 1:
        takeFromSource<StaffRowV1>(io, place, lists.staff,
                                   [&](StaffRowV1 &row) { put(staffMemberFromRow20(row20FromRowV1(row))); });
        break;
    case 2:
        takeFromSource<StaffRow20>(io, place, lists.staff, [&](StaffRow20 &row) { put(staffMemberFromRow20(row)); });
        break;
    default:
        takeFromSource<StaffMember2002>(io, place, lists.staff, put);
        break;
    }
    for (; written < rows && io.ok(); ++written) {
        StaffRow20 empty;
        if (version == 2) {
            io.field(empty);
        } else {
            StaffRowV1 first = rowV1FromRow20(empty);
            io.field(first);
        }
    }
}

// The staff part: pages of rows in versions 1 and 2.0, a counted list of entries later, written
// in display order.
template<typename Io>
void staffPart(Io &io, DataSet &d, int version, ListsPlace &place)
{
    if (version <= 2) {
        io.int16(d.gintStaffPageCount);
        // Every version dimensions the roster from its count, as it does the lists below: a
        // roster of no page (no member, no string) cannot be.
        if (io.ok() && d.gintStaffPageCount <= 0)
            io.fail(QStringLiteral("no staff page"));
        const qint64 rows = qint64(d.gintStaffPageCount) * 20;
        if constexpr (Io::reading) {
            if (place.passedOver) {
                if (version == 1)
                    passOverList<StaffRowV1>(io, place, rows, place.passedOver->staff);
                else
                    passOverList<StaffRow20>(io, place, rows, place.passedOver->staff);
                return;
            }
        } else {
            if (place.takenFrom) {
                writeStaffFromSource(io, place, version, rows);
                return;
            }
        }
        if (version == 1)
            review::storedList(io, d.gtStaffPagesV1.rows, rows);
        else
            review::storedList(io, d.gtStaffPages20.rows, rows);
        return;
    }

    io.int32(d.glngReviewStaffCount);
    if (io.ok() && d.glngReviewStaffCount <= 0)
        io.fail(QStringLiteral("no staff list"));
    if constexpr (Io::reading) {
        if (place.passedOver)
            passOverList<StaffMember2002>(io, place, d.glngReviewStaffCount, place.passedOver->staff);
        else
            review::storedList(io, d.gtReviewStaff2002, d.glngReviewStaffCount);
        return;
    } else {
        if (place.takenFrom) {
            if (place.takenFrom->staff.count != d.glngReviewStaffCount)
                io.fail(QStringLiteral("a roster of another count than its file's"));
            else
                writeStaffFromSource(io, place, version, d.glngReviewStaffCount);
            return;
        }
        if (d.gcolStaffOrder.size() < d.glngReviewStaffCount) {
            io.fail(QStringLiteral("a list shorter than its count"));
            return;
        }
        // Each entry as it stands in display order, one copy at a time.
        for (qsizetype i = 0; i < d.glngReviewStaffCount && io.ok(); ++i) {
            const qint32 index = d.gcolStaffOrder.at(i);
            if (index < 0 || index >= d.gtReviewStaff2002.size()) {
                io.fail(QStringLiteral("staff order names a missing entry"));
                return;
            }
            StaffMember2002 entry = d.gtReviewStaff2002.at(index);
            io.field(entry);
        }
    }
}

// The whole file in the order of its version; one declaration for both directions.
template<typename Io>
void fileLayout(Io &io, DataSet &d, int code, Reporter &reporter, ListsPlace &place)
{
    const int version = fileVersionOf(code);
    io.record(version == 7 ? d.gtReviewFileHeader : d.gtReviewFileHeaderOld);
    switch (version) {
    case 1: io.record(d.gtCompanyInfoV1); break;
    case 2: io.record(d.gtCompanyInfo2000); break;
    case 5:
    case 6: io.record(d.gtCompanyInfo2002); break;
    default: io.record(d.gtCompanyInfo); break;
    }

    io.int16(d.gintKeisinResultCount);
    if (Io::reading && io.ok() && d.gintKeisinResultCount < 0)
        io.fail(QStringLiteral("negative result count"));
    carriedList(io, d.gtKeisinResultsOld, qint64(d.gintKeisinResultCount) + 1, place, &ListsInSource::results);

    if (version >= 2) {
        // The period in hand is not part of what a file carries: it is always 0 after a read.
        quint8 currentPeriod = Io::reading ? 0 : d.gbytCurrentPeriod;
        io.byte(currentPeriod);
        io.byte(d.gbytZaimuUnitMode);
    }

    for (int p = 0; p < 3 && io.ok(); ++p)
        periodBlock(io, d, code, p, reporter, place);

    staffPart(io, d, version, place);
    if (version <= 2)
        return;
    io.int32(d.glngReviewStringCount);
    if (io.ok() && d.glngReviewStringCount <= 0)
        io.fail(QStringLiteral("no review string"));
    carriedList(io, d.gtReviewStrings, d.glngReviewStringCount, place, &ListsInSource::strings);

    switch (version) {
    case 5: io.fixedArray(d.gbytPeriodMarks); break;
    case 6: io.int32(d.glngFormatSwitch60); break;
    default:
        io.int32(d.glngFormatSwitch70);
        if (code == kVersion71) {
            // A 7.1 file that ends right after the switch carries no extension record; the
            // old reader took that as complete with the record empty.
            if constexpr (Io::reading) {
                if (io.ok() && io.atEnd())
                    break;
            }
            io.record(d.gtCompanyInfoExtra);
        }
        break;
    }
}

// What the readers do once the file is read, in the order of the old program. A staff part left
// in the file (`staffInSource`) is converted as the writer takes it; here it only gets its count.
void afterReading(DataSet &d, int code, Reporter &reporter, bool staffInSource)
{
    switch (code) {
    case kVersion1:
        trapped(reporter, [&] {
            if (staffInSource)
                ConvertCompanyV1To2000(d);
            else
                ConvertPagesAndCompanyV1To20(d);
        });
        [[fallthrough]];
    case kVersion20:
        ConvertKihon2000To2002(d);
        ConvertKihon2002To2004(d);
        if (staffInSource) {
            d.glngReviewStaffCount = d.gintStaffPageCount * 20;
            RebuildStaffOrder(d);
        } else {
            ConvertStaffFromPages20(d);
        }
        d.glngFormatSwitch60 = 1;
        d.glngFormatSwitch70 = 1;
        break;
    case kVersion50:
        ConvertKihon2002To2004(d);
        RebuildStaffOrder(d);
        d.glngFormatSwitch60 = 1;
        d.glngFormatSwitch70 = 1;
        break;
    case kVersion60:
        ConvertKihon2002To2004(d);
        d.glngFormatSwitch70 = 1;
        RebuildStaffOrder(d);
        break;
    case kVersion70:
        d.gtCompanyInfoExtra = CompanyInfoExtra{};
        RebuildStaffOrder(d);
        break;
    default:
        RebuildStaffOrder(d);
        break;
    }
}

// A staff part left in its file (`staffInSource`) is converted as it is written; here it only
// gets its page count.
void beforeWriting(DataSet &d, int code, Reporter &reporter, bool staffInSource)
{
    const int version = fileVersionOf(code);
    if (version <= 6)
        ConvertKihon2004To2002(d);
    if (version <= 2) {
        ConvertKihon2002To2000(d);
        if (staffInSource)
            d.gintStaffPageCount = staffPagesFor(d.glngReviewStaffCount, version);
        else
            ConvertStaffToPages20(d, version);
    }
    if (version == 1) {
        trapped(reporter, [&] {
            if (staffInSource)
                ConvertCompany2000ToV1(d);
            else
                ConvertPagesAndCompany20ToV1(d);
        });
    }
}

ReviewFileHeader headerFor(int version)
{
    // The magic is "Korvan" with "99" for version 1 and "Kei" for every later version.
    const QString magic = QStringLiteral("Korvan") + (version == 1 ? QStringLiteral("99") : QStringLiteral("Kei"));
    return ReviewFileHeader{magic, qint16(version), qint16(version == 7 ? 1 : 0)};
}

bool validCode(int code)
{
    return code >= kVersion1 && code <= kVersion71;
}

} // namespace

namespace {

// The version code of a header that carries the magic, or the message that refuses it. The headers
// of versions that never were files (major 3 or 4, a negative minor of 7), which the old program
// passed over without a word, are `silent`: their message names the file and is kept, never shown.
struct Decision
{
    int code = kVersionNone;
    QString message;
    bool silent = false;
};

Decision decideVersion(int major, int minor, const QString &path)
{
    const QString unknown = QString::fromUtf8("このファイルは、ファイルバージョンが不明なため読み込めません。");
    const Decision passedOver{kVersionNone, util::MessageWithFileReason(unknown, path, QString()), true};
    if (major == 2)
        return {kVersion20, {}};
    if (major <= 1)
        return major >= 0 ? Decision{kVersion1, {}} : Decision{kVersionNone, unknown};
    if (major == 5 || major == 6) {
        if (minor > 0)
            return {kVersionNone, unknown};
        return {major == 5 ? kVersion50 : kVersion60, {}};
    }
    if (major == 7) {
        if (minor >= 2)
            return {kVersionNone, unknown};
        if (minor < 0)
            return passedOver;
        return {minor == 0 ? kVersion70 : kVersion71, {}};
    }
    if (major == 3 || major == 4)
        return passedOver;
    return {kVersionNone, QString::fromUtf8("このファイルは、現在使用しているシステムより新しいシステムで作成されています。"
                                            "読み込むには最新システムにアップデートする必要があります。")};
}

// The decision for a file's first bytes; `notReview` is the message for foreign bytes.
Decision decideHeader(const QByteArray &head, const QString &notReview, const QString &path)
{
    binio::Reader reader(head);
    ReviewFileHeader header;
    reader.record(header);
    // A file too short for its header (an empty one included) is no review file, as one of
    // foreign bytes is: the old reader took the zeros past its end for an empty magic text.
    if (!reader.ok() || header.Magic.left(6).compare(QStringLiteral("Korvan"), Qt::CaseInsensitive) != 0)
        return {kVersionNone, notReview};
    return decideVersion(header.Major, header.Minor, path);
}

} // namespace

int reviewVersionOfHeader(const QByteArray &head)
{
    return decideHeader(head, QString(), QString()).code;
}

namespace {

void reportDamaged(Reporter &reporter, const QString &path)
{
    reporter.reportError(libraryError(kInputPastEnd, util::DamagedFileMessage(path)));
}

// A read of the open file that failed: a file cut, grown or written since it was opened is said as
// damaged, a read the system refused with the file and the system's reason.
void reportReadFailure(Reporter &reporter, const binio::OpenedFile &file)
{
    if (file.error() == 0)
        reportDamaged(reporter, file.path());
    else
        reporter.reportError(libraryError(kFileAccess, util::UnreadableFileMessage(file.path(), file.error())));
}

} // namespace

int GetReviewFileVersion(binio::OpenedFile &file, bool quiet, Reporter &reporter)
{
    const QString &path = file.path();
    const QString notReview = QStringLiteral("'") + path + QString::fromUtf8("' は") + QStringLiteral("Pellix")
        + QString::fromUtf8("ファイルではありません。");
    Decision decision;
    if (path.right(4).toLower() != QStringLiteral(".tdt")) {
        decision.message = notReview;
    } else if (!file.isOpen()) {
        // A file that is there and cannot be read (a refused read, a folder of that name) is said
        // as such, with the reason, as a missing one is: the old program ended detection without a
        // word, and the caller's user never learnt why nothing was converted.
        if (file.openError() == ENOENT || file.openError() == ENOTDIR)
            decision.message = path + QString::fromUtf8("が見つかりません。");
        else
            decision.message = util::UnreadableFileMessage(path, file.openError());
    } else {
        // The header is a text of at most 65535 bytes and two Integers.
        QByteArray head(qsizetype(qMin<qint64>(file.size(), 2 + 65535 + 4)), Qt::Uninitialized);
        if (!file.readAt(0, head.data(), head.size())) {
            // Only a file changed since it was opened, or one the disk refuses, fails here.
            if (!quiet)
                reportReadFailure(reporter, file);
            return kVersionNone;
        }
        decision = decideHeader(head, notReview, path);
    }
    if (!decision.message.isEmpty() && !quiet) {
        if (decision.silent)
            reporter.note(decision.message);
        else
            reporter.warn(decision.message);
    }
    return decision.code;
}

int GetReviewFileVersion(const QString &path, bool quiet, Reporter &reporter)
{
    binio::OpenedFile file(path);
    return GetReviewFileVersion(file, quiet, reporter);
}

namespace {

enum class ReadOutcome { Read, DoesNotFit, Said };

// Reads the file's bytes from `source`; see ReadReviewFile. DoesNotFit: the bytes do not fit the
// layout and nothing was said yet; Said: what there was to say was said.
ReadOutcome readFrom(binio::Source &source, int versionCode, DataSet &data, Reporter &reporter, const QString &path,
                     ListsInSource *lists)
{
    if (!validCode(versionCode))
        return ReadOutcome::Said;
    try {
        ListsPlace place;
        place.source = &source;
        if (lists) {
            *lists = ListsInSource{};
            lists->version = fileVersionOf(versionCode);
            lists->path = path;
            place.passedOver = lists;
        }
        binio::Reader reader(source);
        fileLayout(reader, data, versionCode, reporter, place);
        if (reader.ok() && !reader.atEnd())
            reader.fail(QStringLiteral("bytes after the end of the layout"));
        if (!reader.ok())
            return ReadOutcome::DoesNotFit;
        data.gbytCurrentPeriod = 0;
        afterReading(data, versionCode, reporter, lists != nullptr);
    } catch (const vb::Error &error) {
        reporter.reportError(error);
        return ReadOutcome::Said;
    }
    return ReadOutcome::Read;
}

} // namespace

bool readReviewBytes(const QByteArray &bytes, int versionCode, DataSet &data, Reporter &reporter,
                     const QString &path)
{
    binio::MemorySource source(bytes);
    const ReadOutcome outcome = readFrom(source, versionCode, data, reporter, path, nullptr);
    if (outcome == ReadOutcome::DoesNotFit)
        reportDamaged(reporter, path);
    return outcome == ReadOutcome::Read;
}

bool ReadReviewFile(binio::OpenedFile &file, int versionCode, DataSet &data, Reporter &reporter, ListsInSource *lists)
{
    const QString &path = file.path();
    if (!file.isOpen()) {
        reporter.reportError(libraryError(kFileAccess, util::UnreadableFileMessage(path, file.openError())));
        return false;
    }
    // The file is read entry by entry, whatever its size: only the limit both converter libraries
    // share refuses it, as too large.
    if (file.size() > util::kLargestReviewFile) {
        reporter.reportError(libraryError(
            kFileAccess, util::MessageWithFileReason(QString::fromUtf8("ファイルを読み込めません。"), path,
                                                     util::ReviewFileTooLargeReason(file.size()))));
        return false;
    }
    const ReadOutcome outcome = readFrom(file, versionCode, data, reporter, path, lists);
    if (outcome != ReadOutcome::DoesNotFit)
        return outcome == ReadOutcome::Read;
    reportReadFailure(reporter, file);
    return false;
}

namespace {

// Writes the file through `writer` (see WriteReviewFile): the down-conversions, then the layout.
template<typename Writer>
void writeWith(Writer &writer, int versionCode, DataSet &data, Reporter &reporter, ListsPlace &place)
{
    const int code = versionCode == kVersion70 ? kVersion71 : versionCode;
    const int version = fileVersionOf(code);
    if (version == 7)
        data.gtReviewFileHeader = headerFor(version);
    else
        data.gtReviewFileHeaderOld = headerFor(version);
    beforeWriting(data, code, reporter, place.takenFrom != nullptr);
    fileLayout(writer, data, code, reporter, place);
}

} // namespace

bool writeReviewBytes(QByteArray &bytes, int versionCode, DataSet &data, Reporter &reporter)
{
    if (!validCode(versionCode))
        return false;
    try {
        binio::Writer writer;
        ListsPlace place;
        writeWith(writer, versionCode, data, reporter, place);
        if (!writer.ok()) {
            reporter.reportError(libraryError(vb::Overflow));
            return false;
        }
        bytes = writer.take();
    } catch (const vb::Error &error) {
        reporter.reportError(error);
        return false;
    }
    return true;
}

bool WriteReviewFile(const QString &path, int versionCode, DataSet &data, Reporter &reporter,
                     const ListsInSource *lists)
{
    if (!validCode(versionCode))
        return false;
    // A folder that is not there: the message names the file and says why (no such folder, or
    // a file where a folder of the path should be).
    const QString folder = QFileInfo(path).absolutePath();
    struct stat info {};
    const int reason = ::stat(QFile::encodeName(folder).constData(), &info) != 0 ? errno
                       : S_ISDIR(info.st_mode)                                 ? 0
                                                                               : ENOTDIR;
    if (reason != 0) {
        const vb::Error notFound = libraryError(kPathNotFound);
        reporter.reportError(libraryError(
            kFileAccess, util::MessageWithFileReason(errorText(notFound), path, util::SystemErrorText(reason))));
        return false;
    }
    // The program's one safe save, fed as the file is made: the previous file stays on every
    // failure, and the message names the file and the system's reason (a read-only folder, a
    // full disk).
    ListsPlace place;
    place.takenFrom = lists;
    // A file for the caller is counted as it is written, and one that exceeds the size limit is
    // refused before it takes the target's place; what the writing said (a down-conversion's
    // errors) is then left unsaid with it. The 7.1 file the other library has this one make in
    // its call's work folder is its own, which the limit does not apply to.
    const bool forTheCaller = !util::isWorkFileOfThisProcess(path);
    Reporter writing(reporter.quiet());
    writing.keepBack();
    Result<void> saved;
    qint64 tooLarge = 0;
    try {
        const util::StreamedBytes write = [&](const util::ByteSink &sink) -> Result<void> {
            binio::Writer writer(sink);
            writeWith(writer, versionCode, data, writing, place);
            // A failure of the layout's own has no reason of the disk's: an empty one says so.
            if (!writer.finish())
                return fail(QString());
            return {};
        };
        saved = forTheCaller ? util::saveWithinTheLimit(path, write, {}, tooLarge) : util::saveStreamed(path, write);
    } catch (const vb::Error &error) {
        writing.passOnTo(reporter);
        reporter.reportError(error);
        return false;
    } catch (const std::bad_alloc &) {
        writing.passOnTo(reporter);
        throw;
    }
    if (tooLarge > 0) {
        reporter.reportError(libraryError(kFileAccess, util::WrittenFileTooLargeMessage(path, tooLarge)));
        return false;
    }
    writing.passOnTo(reporter);
    if (saved)
        return true;
    if (place.sourceLost)
        reportDamaged(reporter, lists->path);
    else if (saved.error().isEmpty())
        reporter.reportError(libraryError(vb::Overflow));
    else if (util::isMemoryShortReason(saved.error()))
        reporter.memoryShort(path, util::FileWork::Writing);
    else
        reporter.reportError(libraryError(kFileAccess, util::FileNotSavedMessage(path, saved.error())));
    return false;
}

} // namespace vermove4
