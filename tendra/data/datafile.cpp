#include "datafile.h"

#include "applicationstate.h"
#include "datafileversion.h"

#include <safesave.h>
#include <systemerror.h>
#include <binio.h>
#include <checkedlist.h>
#include <date.h>
#include <msgbox.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <limits>

namespace {

// Fewest bytes one list entry takes in the file (every text empty): a count that the bytes
// left cannot hold is refused before anything is allocated.
constexpr qint64 kStaffMemberMinimum = 57 * 2 + 128;
constexpr qint64 kOfficeMinimum = 69 * 2 + 44;
constexpr qint64 kWorksPageMinimum = 14 * 2 + 3480 + kWorksPageTailSize;
constexpr qint64 kSubmissionTargetMinimum = 2 * 2 + 2;

const QString &saveFailedMessage()
{
    // The trailing full-width blank belongs to the message.
    static const QString message = QStringLiteral("ファイルの保存に失敗しました。もう一度お試し下さい。　");
    return message;
}

template<typename Io>
bool countFits(Io &io, qint64 count, qint64 minimumElementSize, const char *what)
{
    if constexpr (Io::reading) {
        if (count < 0 || count * minimumElementSize > io.remaining()) {
            io.fail(QStringLiteral("The %1 count %2 at byte %3 does not fit the %4 bytes left.")
                        .arg(QLatin1String(what)).arg(count).arg(io.position()).arg(io.remaining()));
            return false;
        }
    }
    return io.ok();
}

// Sections 1-28 of the current format. One list for both directions: the Writer writes the
// lists as they stand, the Reader re-dimensions them from the counts before their entries.
template<typename Io>
void layoutDataFile(Io &io, ApplicationState &s, bool verifying)
{
    io.record(s.gtFileHeader);
    io.record(s.gtCompanyInfo);
    io.record(s.gtFiscalPeriods);
    io.record(s.gtRegisteredAddress);
    io.record(s.gtLicensedTrades);
    io.record(s.gtRosterCategoryNames);

    // An empty roster is a roster a user can have; the old reader could not re-dimension a
    // list to no entries and refused such a file, so a saved empty roster was unreadable.
    qint32 staffCount = s.glngStaffCount();
    io.int32(staffCount);
    if (!countFits(io, staffCount, kStaffMemberMinimum, "staff"))
        return;
    if constexpr (Io::reading)
        s.gtStaff = util::sizedList<StaffMember>(staffCount);
    for (StaffMember &member : binio::elements(io, s.gtStaff))
        io.record(member);

    io.record(s.gtApplicationForm);
    io.record(s.gtQualifiedStaffCounts);
    io.fixedArray(s.gtDesiredWorks);

    // The office count is the first member of the list head; it always follows the list.
    if constexpr (!Io::reading)
        s.gtOfficeList.Count = qint16(s.gtOffices.size());
    io.record(s.gtOfficeList);
    if (!countFits(io, s.gtOfficeList.Count, kOfficeMinimum, "office"))
        return;
    if constexpr (Io::reading)
        s.gtOffices = util::sizedList<Office>(s.gtOfficeList.Count);
    for (Office &office : binio::elements(io, s.gtOffices))
        io.record(office);

    io.record(s.gtJointVenture);
    io.record(s.gtTradeResults);
    io.record(s.gtChangeNotice);

    qint32 pageCount = s.glngWorksPageCount();
    io.int32(pageCount);
    if constexpr (Io::reading) {
        if (io.ok() && pageCount < 1) {
            io.fail(QStringLiteral("The breakdown has no page."));
            return;
        }
    }
    if (!countFits(io, pageCount, kWorksPageMinimum, "page"))
        return;
    if constexpr (Io::reading) {
        s.gtWorksPages = util::sizedList<WorksBreakdownPage>(pageCount);
        s.gbytWorksPageTails = util::sizedList<QByteArray>(pageCount);
    }
    for (WorksBreakdownPage &page : binio::elements(io, s.gtWorksPages))
        io.record(page);
    for (QByteArray &tail : binio::elements(io, s.gbytWorksPageTails))
        io.raw(tail, kWorksPageTailSize);

    qint32 targetCount = s.glngSubmissionTargetCount();
    io.int32(targetCount);
    if constexpr (Io::reading) {
        if (io.ok() && targetCount < 1) {
            if (verifying) {
                io.fail(QStringLiteral("The submission list has no entry."));
                return;
            }
            // The submission list always keeps one entry to type into.
            s.gtSubmissionTargets = util::sizedList<SubmissionTarget>(1);
            targetCount = 0;
        } else if (countFits(io, targetCount, kSubmissionTargetMinimum, "submission")) {
            s.gtSubmissionTargets = util::sizedList<SubmissionTarget>(targetCount);
        } else {
            return;
        }
    }
    QList<SubmissionTarget> &targets = binio::elements(io, s.gtSubmissionTargets);
    for (qsizetype i = 0; i < targetCount; ++i)
        io.record(targets[i]);

    io.record(s.gtDocumentInfo);
    io.record(s.gtParentSubsidiary);
    io.record(s.gtAttachedTable);
    io.fixedArray(s.glngSurveyApplicable);
    io.record(s.gtCompanyExtra);
    io.record(s.gtApplicationExtra);
    io.record(s.gtTransitionalMeasures);
}

// Data files hold tens to hundreds of kilobytes, a roster of 10,000 some megabytes; a file
// far beyond that is not one, and is not read into memory whole.
constexpr qint64 kLargestDataFile = qint64(256) << 20;

Result<QByteArray> readWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    if (file.size() > kLargestDataFile)
        return fail(QStringLiteral("The file is too large to be a data file."));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    return bytes;
}

// What the verifying read refuses of an image the writer can make: no page, no receiver.
bool verifiable(const ApplicationState &state)
{
    return !state.gtWorksPages.isEmpty() && !state.gtSubmissionTargets.isEmpty();
}

} // namespace

Result<QByteArray> encodeDataFile(ApplicationState &state)
{
    if (state.gtOffices.size() > std::numeric_limits<qint16>::max())
        return fail(QStringLiteral("More offices than the data file can hold."));
    binio::Writer writer;
    layoutDataFile(writer, state, false);
    if (!writer.ok())
        return fail(writer.error());
    return writer.take();
}

Result<ApplicationState> decodeDataFile(const QByteArray &bytes, const ApplicationState &base, bool verifying)
{
    ApplicationState fresh = base;
    binio::Reader reader(bytes);
    layoutDataFile(reader, fresh, verifying);
    if (reader.ok() && !reader.atEnd())
        reader.fail(QStringLiteral("%1 bytes follow the last section.").arg(reader.remaining()));
    if (!reader.ok())
        return fail(reader.error());
    return fresh;
}

bool ReadDataFile(const QString &path)
{
    ApplicationState &state = appState();
    Result<QByteArray> bytes = readWholeFile(path);
    Result<ApplicationState> read = bytes ? decodeDataFile(*bytes, state, false)
                                          : Result<ApplicationState>(fail(bytes.error()));
    if (!read) {
        msgbox::MsgBox(UnknownDataFileMessage(path), msgbox::vbExclamation, programTitle());
        return false;
    }
    ApplicationState &fresh = *read;
    std::copy(fresh.gtRosterCategoryNames.OtherNames.begin(), fresh.gtRosterCategoryNames.OtherNames.end(),
              fresh.gstrRosterOtherNames.begin());
    std::copy(fresh.gtRosterCategoryNames.ClassNames.begin(), fresh.gtRosterCategoryNames.ClassNames.end(),
              fresh.gstrRosterClassNames.begin());
    ResetStaffOrder(fresh);
    fresh.gbDataFromOldFormat = false;
    state = std::move(fresh);
    return true;
}

bool VerifyReadDataFile(const QString &path)
{
    const Result<QByteArray> bytes = readWholeFile(path);
    return bytes && !bytes->isEmpty() && decodeDataFile(*bytes, ApplicationState{}, true).ok();
}

QString dataFileBackupPath(const QString &path)
{
    const QFileInfo info(path);
    // Files of one name in different folders must not share a backup, or saving one would
    // overwrite the only other copy of the other.
    const QByteArray folder = QDir::cleanPath(info.absolutePath()).toUtf8();
    const QString tag = QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha1).toHex().left(8));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('_') + tag + QStringLiteral("_tmp.tns");
}

void showDataFileSaveFailed(const QString &path, const QString &reason)
{
    msgbox::MsgBox(util::MessageWithFileReason(saveFailedMessage(), path, reason), msgbox::vbExclamation,
                   QStringLiteral("保存できません"));
}

Result<QString> backUpDataFile(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return QString();
    const QString backup = dataFileBackupPath(path);
    QDir().mkpath(QFileInfo(backup).absolutePath());
    QFile previous(path);
    if (!previous.open(QIODevice::ReadOnly)) {
        showDataFileSaveFailed(path, util::FileErrorText(previous));
        return fail(QString());
    }
    const QByteArray bytes = previous.readAll();
    if (previous.error() != QFileDevice::NoError) {
        showDataFileSaveFailed(path, util::FileErrorText(previous));
        return fail(QString());
    }
    if (bytes.isEmpty())
        return QString();   // nothing to keep
    // The backup is saved as safely as the file itself: a full documents folder says so and
    // leaves no part of a copy behind.
    if (const Result<void> saved = util::saveVerified(backup, bytes); !saved) {
        showDataFileSaveFailed(path, QStringLiteral("バックアップ「%1」を作成できませんでした。").arg(QDir::toNativeSeparators(backup))
                                         + saved.error());
        return fail(QString());
    }
    return backup;
}

bool WriteDataFile(const QString &path)
{
    ApplicationState &state = appState();

    const Result<QString> kept = backUpDataFile(path);
    if (!kept)
        return false;
    const QString backup = *kept;
    const auto dropBackup = [&backup] {
        if (!backup.isEmpty())
            QFile::remove(backup);
    };

    SetFileHeader(state, vb::Today());
    ApplyStaffOrder(state);
    std::copy(state.gstrRosterOtherNames.begin(), state.gstrRosterOtherNames.end(),
              state.gtRosterCategoryNames.OtherNames.begin());
    std::copy(state.gstrRosterClassNames.begin(), state.gstrRosterClassNames.end(),
              state.gtRosterCategoryNames.ClassNames.begin());

    const Result<QByteArray> bytes = verifiable(state) ? encodeDataFile(state)
                                                       : Result<QByteArray>(fail(QStringLiteral("no page or receiver")));
    if (!bytes) {
        dropBackup();
        showDataFileSaveFailed(path);
        return false;
    }
    // Written beside the target and read back from the disk before it may replace anything. The
    // image came from the same layout the reader runs, so the bytes being there unchanged shows
    // that the file reads whole; decoding them again would only repeat the work.
    if (const Result<void> saved = util::saveVerified(path, *bytes); !saved) {
        dropBackup();
        showDataFileSaveFailed(path, saved.error());
        return false;
    }
    dropBackup();
    return true;
}
