#include "mdlTdtFileIO.h"

#include <MdlErrTrap.h>
#include <binio.h>
#include <resultconversion.h>
#include <reviewfileorder.h>

#include <QByteArray>
#include <QFile>

#include <memory>

// The program reads the company records into shadows of its own records and keeps no period
// in hand; a kept-string count of 0 cannot dimension its list here.
template<>
struct review::ReviewFileSet<TdtDataSet>
{
    static constexpr auto companyInfo = &TdtDataSet::gtReviewCompanyInfo;
    static constexpr auto fiscalPeriods = &TdtDataSet::gtReviewFiscalPeriods;
    static constexpr auto registeredAddress = &TdtDataSet::gtReviewRegisteredAddress;
    static constexpr auto licensedTrades = &TdtDataSet::gtReviewLicensedTrades;
    static constexpr auto companyExtra = &TdtDataSet::gtReviewCompanyExtra;
    static constexpr auto techStaffPageCount = &TdtDataSet::gintTechStaffPageCount;
    static quint8 storedPeriod(const TdtDataSet &) { return 0; }
    static constexpr qint64 leastStringCount = 1;
};

namespace {

TdtDataSet *g_current = nullptr;

TdtDataSet &programData()
{
    static TdtDataSet data;
    return data;
}

enum class Form { Current, Old };

// The current form: `full` > 0 holds the trade value block, `full` != 0 the results in the
// current layout. The older form: `full` > 0 holds the company records after the statement
// changes, and nothing follows them.
review::ReviewFileForm formOf(int full, Form form)
{
    review::ReviewFileForm result;
    result.old = form == Form::Old;
    result.oldExtras = full > 0;
    result.tradeValues = full > 0;
    result.currentResults = full != 0;
    return result;
}

template<typename Io>
void tdtFileLayout(Io &io, TdtDataSet &d, int full, Form form)
{
    review::reviewFileOrder(io, d, formOf(full, form));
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
    // The file is read record by record up to the last one; what may follow it (a copy tool's
    // padding, say) is no part of the data and is left unread.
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
        // A file that ends inside a record, or holds other than the layout, is the "input past
        // end of file" of the sequential read it replaces.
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
    for (qsizetype k = 0; k < results.size() && k < data.gtKeisinResultsOld.size(); ++k)
        results[k] = review::resultFromOld(data.gtKeisinResultsOld.at(k));
    data.gtKeisinResults = std::move(results);
}

void ConvertReviewResultsToOld(TdtDataSet &data)
{
    QList<review::KeisinResultOld> results(qsizetype(data.gintKeisinResultCount) + 1);
    for (qsizetype k = 0; k < results.size() && k < data.gtKeisinResults.size(); ++k)
        results[k] = review::resultToOld(data.gtKeisinResults.at(k));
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
