#include "reviewfile.h"

#include "MdlErrTrap.h"
#include "mdlFileIOOld.h"
#include "reviewdata.h"
#include "reviewreset.h"
#include "storedvariants.h"

#include <binio.h>
#include <vberror.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <new>
#include <unistd.h>

namespace fintrans {

namespace {

// Far beyond any review data file (a full one holds some megabytes); a larger file is refused
// before it is read into memory.
constexpr qint64 kMaxReviewFileSize = 512LL * 1024 * 1024;

// Errors the readers and the writer report; the numbers are those the old library raised.
constexpr qint32 kInputPastEnd = 62;
constexpr qint32 kFileAccess = 75;
constexpr qint32 kFileNotFound = 53;

// `count` records of a list whose count the file stores before it. Reading refuses a count
// the bytes left cannot hold before anything is allocated; writing refuses a list that holds
// fewer records than its count says.
template<typename Io, typename T>
void listOf(Io &io, QList<T> &list, qint64 count)
{
    if (!io.ok())
        return;
    if constexpr (Io::reading) {
        const qint64 smallest = minimumStoredSize<T>();
        if (count < 0 || count * smallest > io.remaining()) {
            io.fail(QStringLiteral("a count beyond the end of the file"));
            return;
        }
        QList<T> read(count);
        for (T &value : read)
            io.field(value);
        if (io.ok())
            list = std::move(read);
    } else {
        if (list.size() < count) {
            io.fail(QStringLiteral("a list shorter than its count"));
            return;
        }
        for (qint64 i = 0; i < count; ++i)
            io.field(list[i]);
    }
}

// The file in the order of a 10.x file; one declaration for reading, writing and the
// Decimal-to-Double pass over the copy that is written.
template<typename Io>
void reviewFileLayout(Io &io, ReviewDataSet &d, bool full)
{
    io.record(d.gtReviewFileHeader);
    io.record(d.gtCompanyInfo);
    io.record(d.gtFiscalPeriods);
    io.record(d.gtRegisteredAddress);
    io.record(d.gtLicensedTrades);

    io.int32(d.glngReviewStaffCount);
    // The staff list is dimensioned from the count: a count of 0 or less cannot be, neither
    // by the old reader nor by the program that reads these files after us.
    if (io.ok() && d.glngReviewStaffCount <= 0)
        io.fail(QStringLiteral("no staff list"));
    listOf(io, d.gtReviewStaff, d.glngReviewStaffCount);

    for (int p = 0; p < kPeriods; ++p) {
        io.record(d.gtZaimuFlags[p]);
        io.record(d.gtHojinZaimu[p]);
        io.record(d.gtKojinZaimu[p]);
        io.record(d.gtZaimuNotes[p]);
        io.record(d.gtBunsekiApplication[p]);
        io.record(d.gtBunsekiKikan[p]);
    }

    for (int y = 0; y < kReviewYears; ++y) {
        io.record(d.gtKeisinApplication[y]);
        io.record(d.gtKeisinApplicationHeader[y]);
        io.int16(d.gintKeisinTradePageCount[y]);
        io.int16(d.gintTechStaffPageCount[y]);
        if (io.ok() && d.gintTechStaffPageCount[y] <= 0)
            io.fail(QStringLiteral("no technical-staff page"));
        if (!Io::reading && io.ok() && d.gtTechStaffList[y].pageCount() != d.gintTechStaffPageCount[y])
            io.fail(QStringLiteral("technical-staff pages differ from their count"));
        io.record(d.gtTechStaffList[y]);
        // The list's pages are those of the count stored before it; a descriptor that says
        // otherwise belongs to a damaged file.
        if (Io::reading && io.ok() && d.gtTechStaffList[y].pageCount() != d.gintTechStaffPageCount[y])
            io.fail(QStringLiteral("technical-staff pages differ from their count"));
    }

    io.record(d.gtHojinBSBreakdown);
    io.record(d.gtFixedAssetRegister);
    io.record(d.gtHojinPLBreakdown);
    io.record(d.gtKojinBSBreakdown);
    io.record(d.gtKojinPLBreakdown);
    io.record(d.gtCostReportDetails);
    io.record(d.gtSgaAllocation);
    io.record(d.gtAppropriationDetails);
    io.record(d.gtKengyoCostDetails);

    for (int p = 0; p < kPeriods; ++p) {
        io.record(d.gtHojinSeparateItems[p]);
        io.record(d.gtKojinSeparateItems[p]);
    }

    io.record(d.gtTaxSetting);
    io.fixedArray(d.gbytBunsekiZeroFlags);
    io.fixedArray(d.glngReviewOptions);
    io.fixedArray(d.glngIssuedShares);

    io.fixedArray(d.gtTradeTextTables);
    io.fixedArray(d.gtReviewTextEntries);
    if (full)
        io.fixedArray(d.gtTradeValueTables);

    io.record(d.gtCompletedWorksInput);
    io.fixedArray(d.gbytReviewBlock260);
    // The period in hand is stored but never taken from a file.
    quint8 currentPeriod = d.gbytCurrentPeriod;
    io.byte(currentPeriod);
    io.byte(d.gbytZaimuUnitMode);

    io.int32(d.glngReviewStringCount);
    listOf(io, d.gtReviewStrings, d.glngReviewStringCount);

    io.int16(d.gintKeisinResultCount);
    if (io.ok() && d.gintKeisinResultCount < 0)
        io.fail(QStringLiteral("a negative result count"));
    if (full)
        listOf(io, d.gtKeisinResults, qint64(d.gintKeisinResultCount) + 1);
    else
        listOf(io, d.gtKeisinResultsOld, qint64(d.gintKeisinResultCount) + 1);

    io.record(d.gtReviewBlock24);
    io.fixedArray(d.glngZaimuLayoutType);
    io.fixedArray(d.gtZaimuNotesTable);
    io.fixedArray(d.gtEquityChanges);

    io.record(d.gtCompanyExtra);
    io.record(d.gtReviewExtra);
    io.record(d.gtReviewBlock400);
    io.fixedArray(d.glngZaimuCalcWay);
    io.fixedArray(d.gtOtherReviewItems);
    io.record(d.gtCompletedWorksResult);
}

QString notFoundText(const QString &path)
{
    return path + QStringLiteral("が見つかりません。");
}

void showSaveFailed()
{
    libraryMessage(QStringLiteral("ファイルの保存に失敗しました。もう一度お試し下さい。　"), msgbox::vbExclamation,
                   QStringLiteral("保存できません"));
}

// Reports the failure of a whole-file read the way the old reader's error handler did.
void reportReadFailure(const QString &path, const QString &reason)
{
    if (!QFileInfo(path).isFile())
        ReportError(libraryError(kFileNotFound));
    else if (reason == damagedReviewFileText())
        ReportError(libraryError(kInputPastEnd, reason));
    else
        ReportError(libraryError(kFileAccess, reason));
}

// Reads and checks; `into` is filled only on success.
Result<void> readInto(const QString &path, bool full, ReviewDataSet &into)
{
    const Result<QByteArray> bytes = readWholeFile(path);
    if (!bytes)
        return fail(bytes.error());
    auto fresh = std::make_unique<ReviewDataSet>(into);
    const Result<void> decoded = decodeReviewFile(*bytes, full, *fresh);
    if (!decoded)
        return decoded;
    into = std::move(*fresh);
    return {};
}

bool verifyBytes(const QByteArray &bytes)
{
    try {
        auto shadow = std::make_unique<ReviewDataSet>();
        return decodeReviewFile(bytes, true, *shadow).ok();
    } catch (const std::bad_alloc &) {
        return false;
    }
}

bool replaceFile(const QString &from, const QString &to)
{
    // rename(2) replaces the target in one step: at every moment either the old or the new
    // file is there under the target's name.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return false;
    const int folder = ::open(QFile::encodeName(QFileInfo(to).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

} // namespace

QString damagedReviewFileText()
{
    return QStringLiteral("ファイルが壊れているか途中で切れているため、読み込めません。");
}

int GetReviewFileVersion(const QString &path, bool quiet)
{
    const QString notReview = QStringLiteral("'") + path + QStringLiteral("' は") + QStringLiteral("Pellix")
        + QStringLiteral("ファイルではありません。");
    const QString unknown = QStringLiteral("このファイルは、ファイルバージョンが不明なため読み込めません。");
    const QString newer = QStringLiteral("このファイルは、現在使用しているシステムより新しいシステムで作成されています。"
                                         "読み込むには最新システムにアップデートする必要があります。");
    QString message;
    try {
        if (path.right(4).compare(QStringLiteral(".tdt"), Qt::CaseInsensitive) != 0) {
            message = notReview;
        } else if (!QFileInfo(path).isFile()) {
            message = notFoundText(path);
        } else {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                return kReviewVersionNone;
            // The header is one text of at most 65535 bytes and two Integers.
            const QByteArray head = file.read(2 + 65535 + 4);
            file.close();
            // A file too short for a header reads as an empty magic, as the old reader saw it.
            binio::Reader reader(head, binio::Reader::PastEnd::ReadsZero);
            ReviewFileHeader header;
            reader.record(header);
            if (!reader.ok() || header.Magic.left(6).compare(QStringLiteral("Korvan"), Qt::CaseInsensitive) != 0) {
                message = notReview;
            } else {
                const int major = header.Major;
                const int minor = header.Minor;
                if (major < 0) {
                    message = unknown;
                } else if (major <= 1) {
                    return kReviewVersion1;
                } else if (major == 2) {
                    return kReviewVersion20;
                } else if (major == 3 || major == 4) {
                    return kReviewVersionNone;
                } else if (major == 5 || major == 6) {
                    if (minor > 0)
                        message = unknown;
                    else
                        return major == 5 ? kReviewVersion50 : kReviewVersion60;
                } else if (major == 7) {
                    if (minor < 0)
                        return kReviewVersionNone;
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
            }
        }
    } catch (...) {
        return kReviewVersionNone;
    }
    if (!quiet)
        libraryMessage(message, msgbox::vbExclamation);
    return kReviewVersionNone;
}

Result<QByteArray> encodeReviewFile(const ReviewDataSet &data, bool full)
{
    auto copy = std::make_unique<ReviewDataSet>(data);
    ReviewDataSet &d = *copy;

    // Staff are stored in display order; an order that does not name every member once is
    // not used, so that no member is lost or doubled.
    const int count = d.glngReviewStaffCount;
    if (count > 0 && d.gcolStaffOrder.size() == count && d.gtReviewStaff.size() >= count) {
        QList<bool> seen(count, false);
        bool complete = true;
        for (int index : std::as_const(d.gcolStaffOrder)) {
            if (index < 0 || index >= count || seen[index]) {
                complete = false;
                break;
            }
            seen[index] = true;
        }
        if (complete) {
            QList<ReviewStaffMember> ordered;
            ordered.reserve(count);
            for (int index : std::as_const(d.gcolStaffOrder))
                ordered.append(d.gtReviewStaff.at(index));
            d.gtReviewStaff = std::move(ordered);
        }
    }
    if (!full)
        ConvertReviewResultsToOld(d);

    DecimalToDouble decimals;
    reviewFileLayout(decimals, d, full);

    binio::Writer writer;
    reviewFileLayout(writer, d, full);
    if (!writer.ok())
        return fail(writer.error());
    return writer.take();
}

Result<void> decodeReviewFile(const QByteArray &bytes, bool full, ReviewDataSet &into)
{
    const quint8 currentPeriod = into.gbytCurrentPeriod;
    binio::Reader reader(bytes);
    reviewFileLayout(reader, into, full);
    if (reader.ok() && !reader.atEnd())
        reader.fail(QStringLiteral("bytes after the end of the layout"));
    if (!reader.ok())
        return fail(damagedReviewFileText());
    into.gbytCurrentPeriod = currentPeriod;
    // A count of 0 keeps the one empty entry that every string list has.
    if (into.glngReviewStringCount == 0)
        into.gtReviewStrings = QList<ReviewString>(1);
    return {};
}

Result<QByteArray> readWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    if (file.size() > kMaxReviewFileSize)
        return fail(damagedReviewFileText());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    return bytes;
}

Result<void> saveVerified(const QString &path, const QByteArray &bytes, bool (*verify)(const QByteArray &))
{
    const QFileInfo target(path);
    if (!target.absoluteDir().exists())
        return fail(vb::errorDescription(76));
    QTemporaryFile file(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    file.setAutoRemove(false);
    if (!file.open())
        return fail(file.errorString());
    const QString temporary = file.fileName();
    // On the disk before it may replace the old file: a crash right after the rename must not
    // leave an empty file under the target's name.
    const bool written = file.write(bytes) == bytes.size() && file.flush() && ::fsync(file.handle()) == 0;
    file.setPermissions(target.exists() ? QFile::permissions(path)
                                        : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    file.close();
    if (!written) {
        QFile::remove(temporary);
        return fail(file.errorString());
    }
    const Result<QByteArray> readBack = readWholeFile(temporary);
    const bool verified = readBack && !readBack->isEmpty() && *readBack == bytes && (!verify || verify(*readBack));
    if (!verified || !replaceFile(temporary, path)) {
        QFile::remove(temporary);
        return fail(QStringLiteral("the written file could not be verified"));
    }
    return {};
}

bool ReadReviewFile(const QString &path, int full)
{
    ReviewDataSet &data = reviewData();
    try {
        const Result<void> read = readInto(path, full != 0, data);
        if (!read) {
            reportReadFailure(path, read.error());
            return false;
        }
    } catch (const std::bad_alloc &) {
        ReportError(libraryError(7));
        return false;
    }
    if (full == 0)
        ConvertReviewResultsFromOld(data);
    ResetStaffOrder();
    SizePLDetailTables();
    FillCalcWay();
    return true;
}

bool VerifyReviewFile(const QString &path, int full)
{
    try {
        auto shadow = std::make_unique<ReviewDataSet>();
        return readInto(path, full != 0, *shadow).ok();
    } catch (const std::bad_alloc &) {
        return false;
    }
}

bool WriteReviewFile(const QString &path, int full)
{
    ReviewDataSet &data = reviewData();
    data.gtReviewFileHeader = ReviewFileHeader{QStringLiteral("Korvan") + QStringLiteral("Kei"), 10, 1};
    try {
        // Only the full form is ever written.
        const Result<QByteArray> bytes = encodeReviewFile(data, true);
        if (bytes && saveVerified(path, *bytes, &verifyBytes))
            return true;
    } catch (const std::bad_alloc &) {
    }
    showSaveFailed();
    return false;
}

} // namespace fintrans
