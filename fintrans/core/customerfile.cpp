#include "customerfile.h"

#include "MdlErrTrap.h"

#include <checkedlist.h>
#include <forwardingcodec.h>
#include <readerreply.h>
#include <reviewfileorder.h>
#include <systemerror.h>
#include <vberror.h>
#include "reviewfile.h"

#include <QFile>
#include <QFileInfo>

#include <memory>
#include <new>

namespace fintrans {

namespace {

constexpr qint16 kMajor = 8;
constexpr qint16 kMinor = 0;

template<typename Io>
void customerFileLayout(Io &io, CustomerData &d)
{
    io.record(d.gtCustomerFileHeader);
    if (Io::reading && io.ok() && d.gtCustomerFileHeader.Magic != customerFileMagic())
        return;
    if (Io::reading && io.ok() && (d.gtCustomerFileHeader.Major != kMajor || d.gtCustomerFileHeader.Minor != kMinor))
        return;
    io.fixedArray(d.gtCustomerTextBlock);
    io.record(d.gtCustomer);
    io.record(d.gtCustomerPeriods);
    io.int32(d.glngCustomerListCount);
    review::storedList(io, d.gtCustomerList, d.glngCustomerListCount);
    io.record(d.gtCustomerBlock24);
    io.record(d.gtCustomerSubHeader);
    io.record(d.gtCustomerBlock20);
    io.int32(d.glngCustomerStaffCount);
    review::staffRoster(io, d.gtCustomerStaff, d.glngCustomerStaffCount);
}

// Reads a customer file as binio::Reader does, but leaves the roster in the file: it checks the
// members as it passes over them and notes where they lie (`roster`).
class RosterPassingReader final : public binio::ForwardingCodec<RosterPassingReader, binio::Reader>
{
public:
    static constexpr bool reading = true;

    RosterPassingReader(binio::Source &source, binio::ListInSource &roster)
        : ForwardingCodec(source)
        , m_source(source)
        , m_roster(roster)
    {
    }

    qsizetype remaining() const { return m_codec.remaining(); }
    bool atEnd() const { return m_codec.atEnd(); }

    void staffRoster(QList<CustomerStaffMember> &staff, qint64 count)
    {
        if (!ok() || !review::storedCountFits<CustomerStaffMember>(*this, count))
            return;
        staff.clear();
        binio::passOver<CustomerStaffMember>(m_codec, m_source, count, m_roster);
    }

private:
    binio::Source &m_source;
    binio::ListInSource &m_roster;
};

// Writes a customer file as binio::Writer does, the roster taken from `staff` where it is given.
class CustomerFileWriter final : public binio::ForwardingCodec<CustomerFileWriter, binio::Writer>
{
public:
    static constexpr bool reading = false;

    CustomerFileWriter(binio::Sink sink, const CustomerStaffFromSource *staff)
        : ForwardingCodec(std::move(sink))
        , m_staff(staff)
    {
    }

    bool finish() { return m_codec.finish(); }
    // Whether the roster's file stopped the writer: it no longer gave its members.
    bool sourceFailed() const { return m_sourceFailed; }

    void staffRoster(QList<CustomerStaffMember> &staff, qint64 count)
    {
        if (!m_staff) {
            review::storedList(*this, staff, count);
            return;
        }
        if (!ok())
            return;
        if (m_staff->count != count) {
            fail(QStringLiteral("a roster of %1 members where the file holds %2").arg(count).arg(m_staff->count));
            return;
        }
        QString error;
        const bool given = m_staff->forEach(
            [this](CustomerStaffMember &member) {
                field(member);
                return ok();
            },
            &error);
        if (!given) {
            m_sourceFailed = true;
            fail(error);
        }
    }

private:
    const CustomerStaffFromSource *m_staff;
    bool m_sourceFailed = false;
};

QString notThisSystemText()
{
    return QStringLiteral("このファイルは、システムのデータではありません。");
}

// Reads the records of a customer file with `reader` into `data`; the failure says why the file
// is refused.
template<typename Reader>
Result<void> decodeWith(Reader &reader, CustomerData &data)
{
    customerFileLayout(reader, data);
    const review::ReviewFileHeader &header = data.gtCustomerFileHeader;
    if (header.Magic != customerFileMagic())
        return fail(notThisSystemText());
    if (reader.ok() && (header.Major < kMajor || (header.Major == kMajor && header.Minor < kMinor)))
        return fail(QStringLiteral("このファイルは、現在使用しているシステムより古いシステムで作成されているので読み込めません。"));
    if (reader.ok() && (header.Major != kMajor || header.Minor != kMinor))
        return fail(QStringLiteral("このファイルは、現在使用しているシステムより新しいシステムで作成されているので読み込めません。"));
    if (!reader.ok() || !reader.atEnd())
        return fail(damagedReviewFileText());
    // Every list has at least its one entry, as the file's product dimensions them.
    if (data.gtCustomerList.isEmpty())
        data.gtCustomerList = util::sizedList<CustomerRecord>(1);
    if (data.glngCustomerStaffCount == 0) {
        data.glngCustomerStaffCount = 1;
        data.gtCustomerStaff = util::sizedList<CustomerStaffMember>(1);
    }
    return {};
}

// Whether the file open as `descriptor` reads whole as a customer file, checked as a read would
// check it, without a copy of its records.
bool verifyFile(int descriptor)
{
    binio::FileSource source(descriptor);
    binio::CheckingReader reader(source);
    auto shadow = std::make_unique<CustomerData>();
    return bool(decodeWith(reader, *shadow));
}

// Makes the records what the file stores: the header, and a roster of none as one empty entry
// (the roster is dimensioned from its count); a roster taken from `staff` gives its count.
void prepareForWriting(CustomerData &data, const CustomerStaffFromSource *staff)
{
    data.gtCustomerFileHeader = {customerFileMagic(), kMajor, kMinor};
    if (staff) {
        data.glngCustomerStaffCount = qint32(staff->count);
        data.gtCustomerStaff.clear();
    }
    if (data.glngCustomerStaffCount <= 0) {
        data.glngCustomerStaffCount = 1;
        data.gtCustomerStaff = util::sizedList<CustomerStaffMember>(1);
    }
}

// The bytes of `data` as a file, written where the records are.
Result<QByteArray> encodeInPlace(CustomerData &data)
{
    prepareForWriting(data, nullptr);
    binio::Writer writer;
    customerFileLayout(writer, data);
    if (!writer.ok())
        return fail(writer.error());
    return writer.take();
}

} // namespace

QString customerFileMagic()
{
    return QStringLiteral("ロメリアデータファイル");
}

CustomerData &customerData()
{
    static CustomerData data;
    return data;
}

void InitCustomerData()
{
    customerData() = CustomerData();
}

Result<QByteArray> encodeCustomerFile(const CustomerData &data)
{
    CustomerData copy = data;
    return encodeInPlace(copy);
}

Result<CustomerData> decodeCustomerFile(const QByteArray &bytes)
{
    binio::Reader reader(bytes);
    CustomerData data;
    if (const Result<void> decoded = decodeWith(reader, data); !decoded)
        return fail(decoded.error());
    return data;
}

std::optional<CustomerStaffFromSource> CustomerRosterInFile::members() const
{
    if (!file || list.count <= 0)
        return std::nullopt;
    CustomerStaffFromSource staff;
    staff.count = list.count;
    staff.path = path;
    staff.forEach = [list = list](const std::function<bool(CustomerStaffMember &)> &each, QString *error) {
        return binio::forEachIn<CustomerStaffMember>(list, each, error);
    };
    return staff;
}

bool ReadCustomerFile(const QString &path, CustomerRosterInFile *roster)
{
    try {
        // Never opened for writing: a path where no file is stays without one. The messages
        // name the file: a host that converts for many companies must learn which one.
        if (const int refused = util::fileReadError(path); refused != 0) {
            libraryMessage(util::UnreadableFileMessage(path, refused), msgbox::vbExclamation);
            return false;
        }
        if (QFile probe(path); !probe.open(QIODevice::ReadOnly)) {
            libraryMessage(util::UnreadableFileMessage(path, util::FileReadErrorText(probe)), msgbox::vbExclamation);
            return false;
        }
        // Read a piece at a time through the one file opened.
        auto file = std::make_shared<ReviewSource>(path);
        if (!file->isOpen() || file->source().size() > kLargestReviewFile) {
            libraryMessage(util::MessageWithFileReason(QStringLiteral("ファイルを読み込めません。"), path,
                                                       file->isOpen() ? util::ReviewFileTooLargeReason(file->source().size())
                                                                      : QString()),
                           msgbox::vbExclamation);
            return false;
        }
        auto read = std::make_unique<CustomerData>();
        binio::ListInSource list;
        Result<void> decoded;
        if (roster) {
            RosterPassingReader reader(file->source(), list);
            decoded = decodeWith(reader, *read);
        } else {
            binio::Reader reader(file->source());
            decoded = decodeWith(reader, *read);
        }
        // A file that could not be read is said with the system's reason; one that changed while
        // it was read is damaged, whatever the bytes read before said.
        if (!decoded && file->readFailure() != damagedReviewFileText()) {
            libraryMessage(util::MessageWithFileReason(QStringLiteral("ファイルを読み込めません。"), path, file->readFailure()),
                           msgbox::vbExclamation);
            return false;
        }
        if (!decoded) {
            const QString reason = file->source().unchanged() ? decoded.error() : damagedReviewFileText();
            libraryMessage(util::MessageWithFileReason(reason, path, QString()), msgbox::vbExclamation);
            return false;
        }
        customerData() = std::move(*read);
        if (roster) {
            roster->file = std::move(file);
            roster->list = list;
            roster->path = path;
        }
        return true;
    } catch (const std::bad_alloc &) {
        reportMemoryShort(path);
    }
    return false;
}

bool WriteCustomerFile(const QString &path, const CustomerStaffFromSource *staff)
{
    try {
        if (path.isEmpty()) {
            ReportError(libraryError(52));
            return false;
        }
        // The library's records are written where they are, as the file is made, the roster
        // from where it lies when it is given so: no copy of it is held.
        CustomerData &data = customerData();
        prepareForWriting(data, staff);
        bool sourceLost = false;
        const util::StreamedBytes write = [&](const util::ByteSink &sink) -> Result<void> {
            CustomerFileWriter writer(sink, staff);
            customerFileLayout(writer, data);
            // A failure of the layout's own has no reason of the disk's: an empty one says so.
            if (!writer.finish()) {
                sourceLost = writer.sourceFailed();
                return fail(QString());
            }
            return {};
        };
        // The customer file is the caller's, which every member reads again.
        qint64 tooLarge = 0;
        const Result<void> saved = util::saveWithinTheLimit(path, write, &verifyFile, tooLarge);
        if (tooLarge > 0) {
            libraryMessage(util::WrittenFileTooLargeMessage(path, tooLarge), msgbox::vbExclamation);
            return false;
        }
        if (saved)
            return true;
        if (sourceLost) {
            reportReviewReadFailure(staff->path, damagedReviewFileText());
            return false;
        }
        if (util::isMemoryShortReason(saved.error())) {
            reportMemoryShort(path, util::FileWork::Writing);
            return false;
        }
        // The reporter shows the description of an error it has no text of its own for: the
        // file and the system's reason, not the bare "パス名が無効です。" of any access error.
        ReportError(libraryError(75, util::FileNotSavedMessage(path, saved.error())));
    } catch (const std::bad_alloc &) {
        reportMemoryShort(path, util::FileWork::Writing);
    }
    return false;
}

} // namespace fintrans
