#include "customerfile.h"

#include "MdlErrTrap.h"

#include <checkedlist.h>
#include <readerreply.h>
#include <reviewfileorder.h>
#include <systemerror.h>
#include <vberror.h>
#include "reviewfile.h"

#include <QFile>
#include <QFileInfo>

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
    review::storedList(io, d.gtCustomerStaff, d.glngCustomerStaffCount);
}

QString notThisSystemText()
{
    return QStringLiteral("このファイルは、システムのデータではありません。");
}

bool verifyBytes(const QByteArray &bytes)
{
    return bool(decodeCustomerFile(bytes));
}

// The bytes of `data` as a file, written where the records are: the header and an empty roster
// become what the file stores.
Result<QByteArray> encodeInPlace(CustomerData &data)
{
    data.gtCustomerFileHeader = {customerFileMagic(), kMajor, kMinor};
    // The roster is dimensioned from its count: none is stored as one empty entry.
    if (data.glngCustomerStaffCount <= 0) {
        data.glngCustomerStaffCount = 1;
        data.gtCustomerStaff = util::sizedList<CustomerStaffMember>(1);
    }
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
    return data;
}

bool ReadCustomerFile(const QString &path)
{
    try {
        // Never opened for writing: a path where no file is stays without one. The messages
        // name the file: a host that converts for many companies must learn which one.
        if (path.isEmpty() || !QFileInfo(path).isFile()) {
            libraryMessage(util::MessageWithFileReason(errorMessageText(libraryError(53)), path, QString()),
                           msgbox::vbExclamation);
            return false;
        }
        if (QFile probe(path); !probe.open(QIODevice::ReadOnly)) {
            libraryMessage(util::MessageWithFileReason(QStringLiteral("ファイルを読み込めません。"), path,
                                                       util::FileErrorText(probe)),
                           msgbox::vbExclamation);
            return false;
        }
        const Result<QByteArray> bytes = readWholeFile(path);
        if (!bytes) {
            libraryMessage(util::MessageWithFileReason(QStringLiteral("ファイルを読み込めません。"), path, QString()),
                           msgbox::vbExclamation);
            return false;
        }
        Result<CustomerData> read = decodeCustomerFile(*bytes);
        if (!read) {
            libraryMessage(util::MessageWithFileReason(read.error(), path, QString()), msgbox::vbExclamation);
            return false;
        }
        customerData() = std::move(*read);
        return true;
    } catch (const std::bad_alloc &) {
        reportMemoryShort(path);
    }
    return false;
}

bool WriteCustomerFile(const QString &path)
{
    try {
        if (path.isEmpty()) {
            ReportError(libraryError(52));
            return false;
        }
        // The library's records are written where they are, with no copy of the roster.
        const Result<QByteArray> bytes = encodeInPlace(customerData());
        QString reason;
        if (bytes) {
            const Result<void> saved = saveVerified(path, *bytes, &verifyBytes);
            if (saved)
                return true;
            if (util::isMemoryShortReason(saved.error())) {
                reportMemoryShort(path, util::FileWork::Writing);
                return false;
            }
            reason = saved.error();
        }
        // The reporter shows the description of an error it has no text of its own for: the
        // file and the system's reason, not the bare "パス名が無効です。" of any access error.
        ReportError(libraryError(75, util::FileNotSavedMessage(path, reason)));
    } catch (const std::bad_alloc &) {
        reportMemoryShort(path, util::FileWork::Writing);
    }
    return false;
}

} // namespace fintrans
