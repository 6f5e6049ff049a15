#include "mdlTdtFileIO.h"

#include <MdlErrTrap.h>
#include <binio.h>
#include <conversion.h>

#include <QByteArray>
#include <QFile>

#include <memory>

namespace {

TdtDataSet *g_current = nullptr;

TdtDataSet &programData()
{
    static TdtDataSet data;
    return data;
}

// `count` records behind a count stored before them. The file's arrays are dimensioned
// from that count, so a count below `least` cannot be one; a count the bytes left cannot
// hold is refused before anything is allocated.
template<typename Io, typename T>
void countedRecords(Io &io, QList<T> &list, qint64 count, qint64 least)
{
    if (!io.ok())
        return;
    if constexpr (Io::reading) {
        if (count < least || count * review::minimumStoredSize<T>() > io.remaining()) {
            io.fail(QStringLiteral("a record count the file cannot hold"));
            return;
        }
        QList<T> read(count);
        for (T &value : read)
            io.field(value);
        if (io.ok())
            list = std::move(read);
    } else {
        if (list.size() != count) {
            io.fail(QStringLiteral("a list that differs from its count"));
            return;
        }
        for (T &value : list)
            io.field(value);
    }
}

// The older form keeps technical-staff pages of 20 rows; in memory they are the first 20 rows
// of the current 30-row pages.
using TechStaffList20 = review::TechStaffPages<review::TechStaffEntry, 20, 8>;

template<typename Io>
void oldTechStaffList(Io &io, review::TechStaffList &list)
{
    TechStaffList20 old;
    if constexpr (!Io::reading) {
        old.resize(list.pageCount());
        for (int page = 0; page < list.pageCount(); ++page)
            for (int row = 0; row < TechStaffList20::rowsPerPage; ++row)
                old.entry(page, row) = list.entry(page, row);
        old.TradeCount = list.TradeCount;
        old.ClassTotal = list.ClassTotal;
    }
    io.record(old);
    if constexpr (Io::reading) {
        if (!io.ok())
            return;
        list.resize(old.pageCount());
        for (int page = 0; page < old.pageCount(); ++page)
            for (int row = 0; row < TechStaffList20::rowsPerPage; ++row)
                list.entry(page, row) = old.entry(page, row);
        list.TradeCount = old.TradeCount;
        list.ClassTotal = old.ClassTotal;
    }
}

enum class Form { Current, Old };

// The records in file order, as the import reads them. The current form: `full` > 0 holds
// the trade value block, `full` != 0 the results in the current layout. The older form:
// `full` > 0 holds the company records after the statement notes, and nothing follows them.
template<typename Io>
void tdtFileLayout(Io &io, TdtDataSet &d, int full, Form form = Form::Current)
{
    const bool old = form == Form::Old;
    io.record(d.gtReviewFileHeader);
    io.record(d.gtReviewCompanyInfo);
    io.record(d.gtReviewFiscalPeriods);
    io.record(d.gtReviewRegisteredAddress);
    io.record(d.gtReviewLicensedTrades);

    io.int32(d.glngReviewStaffCount);
    countedRecords(io, d.gtReviewStaff, d.glngReviewStaffCount, 1);

    for (int p = 0; p < kTdtPeriods; ++p) {
        io.record(d.gtZaimuFlags[p]);
        io.record(d.gtHojinZaimu[p]);
        io.record(d.gtKojinZaimu[p]);
        io.record(d.gtZaimuNotes[p]);
        io.record(d.gtBunsekiApplication[p]);
        io.record(d.gtBunsekiKikan[p]);
    }

    for (int y = 0; y < kTdtReviewYears; ++y) {
        io.record(d.gtKeisinApplication[y]);
        io.record(d.gtKeisinApplicationHeader[y]);
        io.int16(d.gintKeisinTradePageCount[y]);
        io.int16(d.gintTechStaffPageCount[y]);
        // The entry table is dimensioned from the page count before it: no page cannot be,
        // and a descriptor of another page count belongs to a damaged file.
        if (io.ok() && d.gintTechStaffPageCount[y] <= 0)
            io.fail(QStringLiteral("a technical-staff list without pages"));
        if (!Io::reading && io.ok() && d.gtTechStaffList[y].pageCount() != d.gintTechStaffPageCount[y])
            io.fail(QStringLiteral("technical-staff pages differ from their count"));
        if (old)
            oldTechStaffList(io, d.gtTechStaffList[y]);
        else
            io.record(d.gtTechStaffList[y]);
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

    for (int p = 0; p < kTdtPeriods; ++p) {
        io.record(d.gtHojinSeparateItems[p]);
        io.record(d.gtKojinSeparateItems[p]);
    }

    io.record(d.gtTaxSetting);
    io.fixedArray(d.gbytBunsekiZeroFlags);
    io.fixedArray(d.glngReviewOptions);
    io.fixedArray(d.glngIssuedShares);

    io.fixedArray(d.gtTradeTextTables);
    io.fixedArray(d.gtReviewTextEntries);
    if (!old && full > 0)
        io.fixedArray(d.gtTradeValueTables);

    io.record(d.gtCompletedWorksInput);
    io.fixedArray(d.gbytReviewBlock260);
    // The period the sister product had in hand is stored but means nothing here.
    quint8 currentPeriod = 0;
    io.byte(currentPeriod);
    io.byte(d.gbytZaimuUnitMode);

    io.int32(d.glngReviewStringCount);
    countedRecords(io, d.gtReviewStrings, d.glngReviewStringCount, 1);

    io.int16(d.gintKeisinResultCount);
    if (old || full != 0)
        countedRecords(io, d.gtKeisinResults, qint64(d.gintKeisinResultCount) + 1, 1);
    else
        countedRecords(io, d.gtKeisinResultsOld, qint64(d.gintKeisinResultCount) + 1, 1);

    if (!old)
        io.record(d.gtReviewBlock24);
    io.fixedArray(d.glngZaimuLayoutType);
    io.fixedArray(d.gtZaimuNotesTable);
    io.fixedArray(d.gtEquityChanges);
    if (old) {
        if (full > 0) {
            io.record(d.gtReviewCompanyExtra);
            io.record(d.gtReviewExtra);
        }
        return;
    }

    io.record(d.gtReviewCompanyExtra);
    io.record(d.gtReviewExtra);
    io.record(d.gtReviewBlock400);
    io.fixedArray(d.glngZaimuCalcWay);
    io.fixedArray(d.gtOtherReviewItems);
    io.record(d.gtCompletedWorksResult);
}

} // namespace

TdtDataSet &tdtData()
{
    return g_current ? *g_current : programData();
}

struct ScopedTdtData::Private
{
    TdtDataSet data;
    TdtDataSet *previous = nullptr;
};

ScopedTdtData::ScopedTdtData()
    : d(new Private)
{
    d->previous = g_current;
    g_current = &d->data;
}

ScopedTdtData::~ScopedTdtData()
{
    g_current = d->previous;
    delete d;
}

TdtDataSet &ScopedTdtData::data()
{
    return d->data;
}

namespace {

bool readBytes(const QByteArray &bytes, int full, Form form, TdtDataSet &data, QString *error)
{
    binio::Reader reader(bytes);
    // The set is large (five periods of statements); it lives on the heap while it is read.
    auto fresh = std::make_unique<TdtDataSet>();
    tdtFileLayout(reader, *fresh, full, form);
    if (reader.ok() && !reader.atEnd())
        reader.fail(QStringLiteral("unexpected bytes after the last record"));
    if (!reader.ok()) {
        if (error)
            *error = reader.error();
        return false;
    }
    if (form == Form::Current && full == 0)
        ConvertReviewResultsFromOld(*fresh);
    data = std::move(*fresh);
    return true;
}

QByteArray writeBytes(const TdtDataSet &data, int full, Form form, QString *error)
{
    binio::Writer writer;
    auto copy = std::make_unique<TdtDataSet>(data);
    tdtFileLayout(writer, *copy, full, form);
    if (!writer.ok()) {
        if (error)
            *error = writer.error();
        return {};
    }
    return writer.take();
}

bool readFile(const QString &path, int full, Form form)
{
    QFile file(path);
    if (!file.exists()) {
        ReportError(53, QStringLiteral("File not found"), QStringLiteral("ReadReviewFile"));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        ReportError(75, QStringLiteral("Path/File access error"), QStringLiteral("ReadReviewFile"));
        return false;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    QString error;
    if (!readBytes(bytes, full, form, tdtData(), &error)) {
        // A file that ends inside a record, or holds more or other than the layout, is the
        // "input past end of file" of the sequential read it replaces.
        ReportError(62, error, QStringLiteral("ReadReviewFile"));
        return false;
    }
    return true;
}

} // namespace

bool readReviewBytes(const QByteArray &bytes, int full, TdtDataSet &data, QString *error)
{
    return readBytes(bytes, full, Form::Current, data, error);
}

QByteArray writeReviewBytes(const TdtDataSet &data, int full, QString *error)
{
    return writeBytes(data, full, Form::Current, error);
}

bool ReadReviewFile(const QString &path, int full)
{
    return readFile(path, full, Form::Current);
}

bool readReviewBytesOld(const QByteArray &bytes, int extra, TdtDataSet &data, QString *error)
{
    return readBytes(bytes, extra, Form::Old, data, error);
}

QByteArray writeReviewBytesOld(const TdtDataSet &data, int extra, QString *error)
{
    return writeBytes(data, extra, Form::Old, error);
}

bool ReadReviewFileOld(const QString &path, int extra)
{
    return readFile(path, extra, Form::Old);
}

void ConvertReviewResultsFromOld(TdtDataSet &data)
{
    QList<review::KeisinResult> results(qsizetype(data.gintKeisinResultCount) + 1);
    for (qsizetype k = 0; k < results.size() && k < data.gtKeisinResultsOld.size(); ++k) {
        const review::KeisinResultOld &old = data.gtKeisinResultsOld.at(k);
        review::KeisinResult &now = results[k];
        now.Field1 = old.Field1;
        now.Field2 = old.Field2;
        now.Field3 = old.Field3;
        now.Field4 = old.Field4;
        now.Field5 = vb::Variant(old.Field5);
        now.Field6 = old.Field6;
        now.Field7 = old.Field7;
        // The three old columns are columns 1, 3 and 4 of the current table and again 5, 6
        // and 7; columns 0 and 2 have no old counterpart.
        for (int t = 0; t < 33; ++t) {
            now.TradeValues(t, 1) = now.TradeValues(t, 5) = old.TradeValues(t, 0);
            now.TradeValues(t, 3) = now.TradeValues(t, 6) = old.TradeValues(t, 1);
            now.TradeValues(t, 4) = now.TradeValues(t, 7) = old.TradeValues(t, 2);
        }
    }
    data.gtKeisinResults = std::move(results);
}

void ConvertReviewResultsToOld(TdtDataSet &data)
{
    QList<review::KeisinResultOld> results(qsizetype(data.gintKeisinResultCount) + 1);
    for (qsizetype k = 0; k < results.size() && k < data.gtKeisinResults.size(); ++k) {
        const review::KeisinResult &now = data.gtKeisinResults.at(k);
        review::KeisinResultOld &old = results[k];
        old.Field1 = now.Field1;
        old.Field2 = now.Field2;
        old.Field3 = now.Field3;
        old.Field4 = now.Field4;
        // A value that is no Long leaves the old field at 0, as the conversion skips a field
        // it cannot carry.
        try {
            old.Field5 = vb::CLng(now.Field5);
        } catch (...) {
            old.Field5 = 0;
        }
        old.Field6 = now.Field6;
        old.Field7 = now.Field7;
        for (int t = 0; t < 33; ++t) {
            old.TradeValues(t, 0) = now.TradeValues(t, 1);
            old.TradeValues(t, 1) = now.TradeValues(t, 3);
            old.TradeValues(t, 2) = now.TradeValues(t, 4);
        }
    }
    data.gtKeisinResultsOld = std::move(results);
}

void ConvertReviewResultsFromOld()
{
    ConvertReviewResultsFromOld(tdtData());
}

void ConvertReviewResultsToOld()
{
    ConvertReviewResultsToOld(tdtData());
}
