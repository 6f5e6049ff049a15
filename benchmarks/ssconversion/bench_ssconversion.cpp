// Converts an SS ledger tree whose technical-staff ledger (KEN10 技術台帳) holds 1,000, 16,000
// and 64,000 records into a review data file, through the converter library as a host calls
// it. The time per record should stay the same at every size (the fitted complexity is O(N)).
// BM_SsConversionWithoutScoreTable does the same with no score-table file, as the library is
// installed (the tables are not shipped): its records/s and peak should be those of
// BM_SsConversion, whose installed library has one.
// Then DataConvert brings a review file of 100,000 technical staff (written by the same
// conversion) to the current version, and old review files of every version the version
// converter reads (7.1, 6.0, 5.0, 2.0 and 1, built by its test builder) with one long list each
// (100,000 staff, 100,000 technical-staff rows of which three in four are persons, 32,767
// results, 200,000 review strings from 5.0 on) to the current version and, through the version
// converter's own DataConvert, to 7.1; and 9.3 files (written here with the shared record layouts)
// with the long technical-staff list or results to the current version.
// DataImportFromFileToCustomer takes a current file of 100,000 staff into a customer file (a new
// one, and again the one it wrote), and BM_DataConvert's file of 100,000 technical staff.
// Run: build/bin/bench_ssconversion; --records=N converts N records in each instead (the
// suite's quick run); --keep=FOLDER keeps a copy of each written file there, to compare the
// files that two builds write.
//
// Each size's tree is laid out once before its runs; after them the written file is read back
// with the program's own reader and every record must be in its staff list. After the timed
// runs one more call runs in a copy of the process, whose peak resident set is measured from
// the call's start, so that what earlier runs left allocated cannot hide it: peak_MiB is how
// far the call raised it, process_peak_MiB the copy's whole peak, per_file its growth against
// the size of the files the call reads. The conversions of review files first make the same call
// on a small file of the same kind in that copy (see peakOf).

#include "reviewbytes.h"
#include "sstreebuilder.h"

#include <binio.h>
#include <fintransfilecontrol.h>
#include <mdlTdtFileIO.h>
#include <msgbox.h>
#include <objectfactory.h>
#include <scoretables.h>
#include <staffrecords.h>
#include <testsupport.h>
#include <vermove4filecontrol.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <benchsupport.h>
#include <processstatus.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QString g_keep;

// A copy of the written file in the --keep folder.
void keep(const QString &written, const QString &name)
{
    if (g_keep.isEmpty())
        return;
    QFile::remove(g_keep + u'/' + name);
    QFile::copy(written, g_keep + u'/' + name);
}

const QString kCode = QStringLiteral("000321");
constexpr int kRecordLength = 134;

QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// One engineer of 技術台帳: name, birth date, two review trades with their qualifications and
// course marks, certificate number.
QByteArray staffRecord(int n)
{
    sstest::FileImage record(kRecordLength);
    record.put(12, sstest::text(u("山田　太郎%1").arg(n % 1000), 20));
    record.put(32, sstest::text(QStringLiteral("S"), 1));
    record.put(33, sstest::packed(QString::number(30 + n % 30), 4));
    record.put(44, sstest::packed(QString::number(1 + n % 12), 3));
    record.put(55, sstest::packed(QString::number(1 + n % 28), 3));
    record.put(66, sstest::packed(QStringLiteral("1"), 4));
    record.put(77, sstest::packed(QStringLiteral("113"), 4));
    record.put(88, sstest::text(QStringLiteral("1"), 1));
    record.put(90, sstest::packed(QStringLiteral("8"), 4));
    record.put(101, sstest::packed(QStringLiteral("121"), 4));
    record.put(114, sstest::text(QStringLiteral("%1").arg(100000 + n), 12));
    return record.bytes();
}

struct Host
{
    QTemporaryDir folder;
    QString scoreTables;   // the installed score-table file
    std::shared_ptr<com::FintransFileControl> control;
    QString customer;
    QMap<int, QString> trees;

    Host()
    {
        // The library installed in a folder of its own, with the score tables in its data
        // folder (qualification 113 is first class in trade 1, 121 second class in trade 8),
        // registered as an installer does.
        const QString installed = folder.path() + QStringLiteral("/installed");
        QDir().mkpath(installed + QStringLiteral("/data"));
        QFile::link(QStringLiteral(FINTRANS_LIBRARY), installed + QStringLiteral("/libfintrans.so"));
        scores::ScoreTables tables;
        tables.gtQualificationClasses[0].Code = QStringLiteral("113");
        tables.gtQualificationClasses[0].TradeClass[0] = 5;
        tables.gtQualificationClasses[1].Code = QStringLiteral("121");
        tables.gtQualificationClasses[1].TradeClass[7] = 2;
        const Result<QByteArray> scores = scores::writeScoreTables(tables, scores::ScoreMethod::Method2003);
        scoreTables = installed + QStringLiteral("/data/Sinhyo.dat");
        QString error;
        if (!scores || !testsupport::writeFile(scoreTables, *scores)
            || com::registerServer(installed + QStringLiteral("/libfintrans.so"), &error) != com::kOk) {
            std::fprintf(stderr, "cannot install the library: %s\n", qPrintable(error));
            std::abort();
        }
        control = com::CreateObject<com::FintransFileControl>(QStringLiteral("fintrans.FileControl"), &error);
        if (!control) {
            std::fprintf(stderr, "no fintrans.FileControl: %s\n", qPrintable(error));
            std::abort();
        }
        control->setQuiet(true);
        // The company's customer file, taken over from a new review file.
        const QString source = folder.path() + QStringLiteral("/company.tdt");
        customer = folder.path() + QStringLiteral("/customer.dat");
        if (!control->CreateNewFile(source) || !control->DataImportFromFileToCustomer(source, customer)) {
            std::fprintf(stderr, "no customer file: %s\n", qPrintable(control->messages().join(u'\n')));
            std::abort();
        }
    }

    // A tree with the company ledger (a corporation) and `records` technical staff.
    QString tree(int records)
    {
        if (trees.contains(records))
            return trees.value(records);
        const QString root = folder.path() + QStringLiteral("/ss%1/").arg(records);
        const sstest::SsTreeBuilder builder(root);
        QByteArray staff;
        staff.reserve(qsizetype(records) * kRecordLength);
        for (int n = 0; n < records; ++n)
            staff += staffRecord(n);
        const struct
        {
            const char *folder, *keyword;
            int table, layout;
            QByteArray bytes;
        } ledgers[] = {
            {"KENSHOU", "商号台帳", 50, 729, sstest::FileImage(730).put(519, sstest::packed(QStringLiteral("1"), 3)).bytes()},
            {"KEN10", "技術台帳", 51, 133, staff},
        };
        for (const auto &ledger : ledgers) {
            sstest::CataloguePage page;
            page.entries = {{u(ledger.keyword) + kCode, ledger.table}};
            builder.writeCatalogue(QString::fromLatin1(ledger.folder), sstest::catalogue({page}));
            builder.writeTable(QString::fromLatin1(ledger.folder), ledger.table, ledger.layout, ledger.bytes);
        }
        trees.insert(records, root);
        return root;
    }
};

Host &host()
{
    return benchsupport::RunFixture<Host>::get();
}

// The persons in the staff list of review year 0 of the file.
qsizetype staffIn(const QString &review)
{
    auto data = std::make_unique<TdtDataSet>();
    QFile file(review);
    if (!file.open(QIODevice::ReadOnly) || !readReviewBytes(file.readAll(), 1, *data))
        return -1;
    qsizetype persons = 0;
    for (const auto &entry : data->gtTechStaffList[0].Entry)
        persons += entry.Field1[0].isEmpty() ? 0 : 1;
    return persons;
}

struct Peak final
{
    double growth = -1;   // MiB the call added to the resident set's peak
    double whole = -1;    // MiB, the process's peak
};

// One `call` in a copy of this process: the copy first lets go of the data set that the timed
// runs left in the library (a new empty file is made), makes `warmUp` (the same call on a small
// file of the same kind, where given) and hands the freed memory back to the system, then its
// peak is set back to what is resident, so the growth is the call's own. The copy shares the
// libraries' pages with this process but maps none of them until it touches them; the warm-up
// touches the code and tables the call runs (and the dynamic linker reads, for a library the
// call loads), as they are in a host that has called before, so that they do not count as the
// call's memory.
// A call or warm-up that fails in the copy says why on the error output, with what `said`
// returns (the converter library's messages unless given).
Peak peakOf(const std::function<bool()> &call, const std::function<bool()> &warmUp = {},
            const std::function<QStringList()> &said = {})
{
    const auto failed = [&](const char *what) {
        const QStringList messages = said ? said() : host().control->messages();
        std::fprintf(stderr, "%s failed in the copy of the process: %s\n", what, qPrintable(messages.join(u'\n')));
        std::fflush(stderr);
    };
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    std::fflush(nullptr);
    const pid_t copy = ::fork();
    if (copy == 0) {
        ::close(fds[0]);
        host().control->CreateNewFile(host().folder.path() + QStringLiteral("/empty.tdt"));
        if (warmUp && !warmUp()) {
            failed("the warm-up call");
            ::_exit(1);
        }
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = benchsupport::statusKilobytes("VmRSS");
        long kilobytes[2] = {-1, -1};
        if (call()) {
            // The kernel's counts of resident pages are summed lazily: for a call that takes
            // next to nothing the peak may read a little below the resident size read before.
            if (const long peak = benchsupport::statusKilobytes("VmHWM"); peak >= 0 && before >= 0) {
                kilobytes[1] = peak;
                kilobytes[0] = std::max(0L, peak - before);
            }
        } else {
            failed("the measured call");
        }
        (void)!::write(fds[1], kilobytes, sizeof kilobytes);
        ::_exit(0);
    }
    ::close(fds[1]);
    long kilobytes[2] = {-1, -1};
    const bool read = copy > 0 && ::read(fds[0], kilobytes, sizeof kilobytes) == ssize_t(sizeof kilobytes);
    ::close(fds[0]);
    if (copy > 0)
        ::waitpid(copy, nullptr, 0);
    if (!read || kilobytes[0] < 0)
        return {};
    return {double(kilobytes[0]) / 1024.0, double(kilobytes[1]) / 1024.0};
}

void setPeakCounters(benchmark::State &state, const Peak &peak, qint64 fileBytes)
{
    if (peak.growth < 0) {
        state.SkipWithError("the measured call failed in the copy of the process");
        return;
    }
    state.counters["peak_MiB"] = peak.growth;
    state.counters["process_peak_MiB"] = peak.whole;
    state.counters["per_file"] = peak.growth * 1024.0 * 1024.0 / double(fileBytes);
}

// The installed score-table file moved aside while it lives: the library reads the tables at
// the start of every conversion, and finds none.
class WithoutScoreTables final
{
public:
    explicit WithoutScoreTables(const Host &h)
        : m_file(h.scoreTables)
    {
        QFile::rename(m_file, aside());
    }
    ~WithoutScoreTables() { QFile::rename(aside(), m_file); }
    WithoutScoreTables(const WithoutScoreTables &) = delete;
    WithoutScoreTables &operator=(const WithoutScoreTables &) = delete;

private:
    QString aside() const { return m_file + QStringLiteral(".aside"); }
    QString m_file;
};

void BM_SsConversion(benchmark::State &state, bool scoreTables)
{
    Host &h = host();
    std::optional<WithoutScoreTables> without;
    if (!scoreTables)
        without.emplace(h);
    const int records = int(state.range(0));
    const QString root = h.tree(records);
    const QString review = h.folder.path() + QStringLiteral("/review%1.tdt").arg(records);
    for (auto _ : state) {
        if (!h.control->ConverSSToKorvan(review, h.customer, root, kCode, QString())) {
            state.SkipWithError(qPrintable(h.control->messages().join(u'\n')));
            return;
        }
    }
    // After the timed loop: the read back is not measured.
    const bool toldOfMissingTables = h.control->messages().join(u'\n').contains(QStringLiteral("Sinhyo.dat"));
    if (toldOfMissingTables == scoreTables) {
        state.SkipWithError(scoreTables ? "the score tables were not read" : "the score tables were read");
        return;
    }
    const qsizetype read = staffIn(review);
    if (read != records) {
        state.SkipWithError(qPrintable(QStringLiteral("%1 of %2 staff in the written file").arg(read).arg(records)));
        return;
    }
    keep(review, QStringLiteral("ss%1.tdt").arg(records));
    state.SetComplexityN(records);
    state.SetItemsProcessed(state.iterations() * records);
    qint64 ledgerBytes = 0;
    for (QDirIterator file(root, QDir::Files, QDirIterator::Subdirectories); file.hasNext();)
        ledgerBytes += file.nextFileInfo().size();
    setPeakCounters(state, peakOf([&] { return h.control->ConverSSToKorvan(review, h.customer, root, kCode, QString()); }),
                    ledgerBytes);
}

// A review file of `staff` technical staff, converted once from a tree of as many records.
QString reviewFileOf(int staff)
{
    Host &h = host();
    const QString review = h.folder.path() + QStringLiteral("/source%1.tdt").arg(staff);
    if (!QFileInfo::exists(review) && !h.control->ConverSSToKorvan(review, h.customer, h.tree(staff), kCode, QString()))
        return QString();
    return review;
}

void BM_DataConvert(benchmark::State &state)
{
    Host &h = host();
    const int staff = int(state.range(0));
    const QString source = reviewFileOf(staff);
    if (source.isEmpty()) {
        state.SkipWithError(qPrintable(h.control->messages().join(u'\n')));
        return;
    }
    const QString target = h.folder.path() + QStringLiteral("/converted%1.tdt").arg(staff);
    for (auto _ : state) {
        if (!h.control->DataConvert(source, target)) {
            state.SkipWithError(qPrintable(h.control->messages().join(u'\n')));
            return;
        }
    }
    const qsizetype read = staffIn(target);
    if (read != staff) {
        state.SkipWithError(qPrintable(QStringLiteral("%1 of %2 staff in the written file").arg(read).arg(staff)));
        return;
    }
    keep(target, QStringLiteral("converted%1.tdt").arg(staff));
    const qint64 fileBytes = QFileInfo(source).size();
    state.SetBytesProcessed(state.iterations() * fileBytes);
    state.counters["file_MiB"] = double(fileBytes) / 1024.0 / 1024.0;
    const QString small = h.folder.path() + QStringLiteral("/company.tdt");
    const QString scratch = h.folder.path() + QStringLiteral("/scratch.tdt");
    setPeakCounters(state, peakOf([&] { return h.control->DataConvert(source, target); },
                                  [&] { return h.control->DataConvert(small, scratch); }),
                    fileBytes);
}

// A review file of the current version with `staff` members on its roster, converted once from
// an old file with as many.
QString currentFileOfStaff(int staff);

// DataImportFromFileToCustomer of a current review file: state.range(0) 0 with the long roster
// (its members go into the customer file), 1 with the long technical-staff lists of
// BM_DataConvert (which the customer file does not take); state.range(1) the length. The
// customer file is a new one each time, or with state.range(2) the one the import wrote before
// (which the import reads first, and whose size counts with the review file's).
void BM_DataImportFromFileToCustomer(benchmark::State &state)
{
    Host &h = host();
    const bool roster = state.range(0) == 0;
    const int length = int(state.range(1));
    const bool again = state.range(2) != 0;
    const QString source = roster ? currentFileOfStaff(length) : reviewFileOf(length);
    if (source.isEmpty()) {
        state.SkipWithError(qPrintable(h.control->messages().join(u'\n')));
        return;
    }
    const QString customer = h.folder.path() + QStringLiteral("/imported%1-%2.dat").arg(state.range(0)).arg(length);
    const auto import = [&] {
        if (!again)
            QFile::remove(customer);
        return h.control->DataImportFromFileToCustomer(source, customer);
    };
    if (again && !import()) {
        state.SkipWithError(qPrintable(h.control->messages().join(u'\n')));
        return;
    }
    for (auto _ : state) {
        if (!import()) {
            state.SkipWithError(qPrintable(h.control->messages().join(u'\n')));
            return;
        }
    }
    // The last member of the roster is in the customer file (member i's family name is
    // "m<i>f2_0"); without it the import took no roster.
    if (roster && !testsupport::readFile(customer).contains(QStringLiteral("m%1f2_0").arg(length - 1).toLatin1())) {
        state.SkipWithError("the roster is not in the customer file");
        return;
    }
    keep(customer, QFileInfo(customer).fileName());
    const qint64 fileBytes = QFileInfo(source).size() + (again ? QFileInfo(customer).size() : 0);
    state.SetBytesProcessed(state.iterations() * fileBytes);
    state.counters["file_MiB"] = double(fileBytes) / 1024.0 / 1024.0;
    const QString small = h.folder.path() + QStringLiteral("/company.tdt");
    const QString scratch = h.folder.path() + QStringLiteral("/scratch.dat");
    setPeakCounters(state, peakOf(import, [&] { return h.control->DataImportFromFileToCustomer(small, scratch); }), fileBytes);
}

// Which list of an old review file is long.
enum class LongList { Staff, TechStaff, Results, Strings };

const char *nameOf(LongList list)
{
    switch (list) {
    case LongList::Staff: return "staff";
    case LongList::TechStaff: return "tech";
    case LongList::Results: return "results";
    case LongList::Strings: return "strings";
    }
    return "";
}

// One technical-staff row of the old lists of versions 8.x and 9.x: three persons in every four
// rows, the fourth continuing the third with more codes.
review::TechStaffEntryOld techRow93(int row)
{
    review::TechStaffEntryOld entry;
    const bool continues = (row + 1) % 4 == 0;
    if (!continues) {
        entry.Texts = {u("技術者%1").arg(row), QStringLiteral("T"), QStringLiteral("1"), QStringLiteral("2")};
        entry.Text5 = QStringLiteral("S50/01/01");
    } else {
        entry.Continuation = QStringLiteral("+");
    }
    for (int k = 0; k < 5; ++k)
        entry.QualificationCodes[k] = qint16(100 + row % 50 + k);
    entry.Trades = {quint8(1 + row % 28), 0};
    return entry;
}

// `length` review strings, each told apart by its text.
QList<review::ReviewString> reviewStrings(int length)
{
    QList<review::ReviewString> strings(length);
    for (int i = 0; i < length; ++i)
        strings[i].Text = u("文字列%1").arg(i);
    return strings;
}

// A review file of version 9.3 whose `list` holds `length` entries, written with the shared record
// layouts from the records of a new file of the current version (every list of one entry): the
// technical-staff rows spread over the three review years in pages of 20, the review strings or the
// results.
QByteArray build93(LongList list, int length)
{
    auto d = std::make_unique<TdtDataSet>();
    if (!readReviewBytes(testsupport::readFile(host().folder.path() + QStringLiteral("/company.tdt")), 1, *d))
        return {};
    binio::Writer w;
    review::ReviewFileHeader header{QStringLiteral("KorvanKei"), 9, 3};
    w.record(header);
    w.record(d->gtReviewCompanyInfo);
    w.record(d->gtReviewFiscalPeriods);
    w.record(d->gtReviewRegisteredAddress);
    w.record(d->gtReviewLicensedTrades);
    // Version 9.3 stores the roster in the program's own staff layout.
    qint32 staff = 1;
    w.int32(staff);
    StaffMember member;
    w.record(member);
    for (int k = 0; k < kTdtPeriods; ++k) {
        w.record(d->gtZaimuFlags[k]);
        w.record(d->gtHojinZaimu[k]);
        w.record(d->gtKojinZaimu[k]);
        w.record(d->gtZaimuNotes[k]);
        w.record(d->gtBunsekiApplication[k]);
        w.record(d->gtBunsekiKikan[k]);
    }
    const int pages = list == LongList::TechStaff ? std::max(1, (length + 59) / 60) : 1;
    for (int k = 0; k < kTdtReviewYears; ++k) {
        w.record(d->gtKeisinApplication[k]);
        w.record(d->gtKeisinApplicationHeader[k]);
        w.int16(d->gintKeisinTradePageCount[k]);
        review::TechStaffListOld rows;
        rows.resize(pages);
        for (int page = 0; page < pages; ++page) {
            for (int row = 0; row < review::TechStaffListOld::rowsPerPage; ++row)
                rows.entry(page, row) = list == LongList::TechStaff ? techRow93(page * 20 + row) : review::TechStaffEntryOld{};
        }
        qint16 stored = qint16(pages);
        w.int16(stored);
        w.record(rows);
    }
    w.record(d->gtHojinBSBreakdown);
    w.record(d->gtFixedAssetRegister);
    w.record(d->gtHojinPLBreakdown);
    w.record(d->gtKojinBSBreakdown);
    w.record(d->gtKojinPLBreakdown);
    w.record(d->gtCostReportDetails);
    w.record(d->gtSgaAllocation);
    w.record(d->gtAppropriationDetails);
    w.record(d->gtKengyoCostDetails);
    for (int k = 0; k < kTdtPeriods; ++k) {
        w.record(d->gtHojinSeparateItems[k]);
        w.record(d->gtKojinSeparateItems[k]);
    }
    w.record(d->gtTaxSetting);
    w.fixedArray(d->gbytBunsekiZeroFlags);
    w.fixedArray(d->glngReviewOptions);
    w.fixedArray(d->glngIssuedShares);
    w.fixedArray(d->gtTradeTextTables);
    w.fixedArray(d->gtReviewTextEntries);
    w.record(d->gtCompletedWorksInput);
    w.fixedArray(d->gbytReviewBlock260);
    quint8 period = 0;
    w.byte(period);
    w.byte(d->gbytZaimuUnitMode);
    if (list == LongList::Strings)
        d->gtReviewStrings = reviewStrings(length);
    qint32 strings = qint32(d->gtReviewStrings.size());
    w.int32(strings);
    for (review::ReviewString &text : d->gtReviewStrings)
        w.record(text);
    const int results = list == LongList::Results ? length : 1;
    qint16 highest = qint16(results - 1);
    w.int16(highest);
    for (int i = 0; i < results; ++i) {
        review::KeisinResultOld result;
        result.Field1 = qint16(i % 1000);
        result.Field2 = u("結果%1").arg(i);
        result.TradeValues(i % 33, i % 3) = i;
        w.record(result);
    }
    w.record(d->gtReviewBlock24);
    w.fixedArray(d->glngZaimuLayoutType);
    w.fixedArray(d->gtZaimuNotesTable);
    w.fixedArray(d->gtEquityChanges);
    w.record(d->gtReviewCompanyExtra);
    w.record(d->gtReviewExtra);
    w.record(d->gtReviewBlock400);
    return w.take();
}

// A review file of the current version 10.1 with `length` review strings, written by the program
// from a new file of the library.
QByteArray build101Strings(int length)
{
    auto d = std::make_unique<TdtDataSet>();
    if (!readReviewBytes(testsupport::readFile(host().folder.path() + QStringLiteral("/company.tdt")), 1, *d))
        return {};
    d->gtReviewStrings = reviewStrings(length);
    d->glngReviewStringCount = length;
    return writeReviewBytes(*d, 1);
}

// A review file of version `version` (101: the current one, with strings only; 93, 71, 60, 50, 20
// or 10) whose `list` holds `length`
// entries (staff of versions 2.0 and 1: pages of 20 rows; technical staff: rows over the three
// review years, each year's list of 20-row pages), written once.
QString oldReviewFileOf(int version, LongList list, int length)
{
    const QString path =
        host().folder.path() + QStringLiteral("/old%1-%2%3.tdt").arg(version).arg(QString::fromLatin1(nameOf(list))).arg(length);
    if (!QFileInfo::exists(path)) {
        reviewbytes::Shape shape;
        switch (list) {
        case LongList::Staff:
            shape.staffCount = length;
            shape.staffPages = std::max(1, (length + 19) / 20);
            break;
        case LongList::TechStaff:
            // Three persons in every four rows, the fourth continuing the third with more codes.
            shape.techPages = std::max(1, (length + 59) / 60);
            shape.techContinuationEvery = 4;
            break;
        case LongList::Results: shape.results = length; break;
        case LongList::Strings: shape.strings = length; break;
        }
        QByteArray bytes;
        switch (version) {
        case 101: bytes = build101Strings(length); break;
        case 93: bytes = build93(list, length); break;
        case 71: bytes = reviewbytes::build7(1, 1, shape); break;
        case 60: bytes = reviewbytes::build60(1, shape); break;
        case 50: bytes = reviewbytes::build50(1, shape); break;
        case 20: bytes = reviewbytes::build20(1, shape); break;
        default: bytes = reviewbytes::buildV1(1, shape); break;
        }
        if (bytes.isEmpty() || !testsupport::writeFile(path, bytes))
            return QString();
    }
    return path;
}

QString currentFileOfStaff(int staff)
{
    const QString current = host().folder.path() + QStringLiteral("/current-staff%1.tdt").arg(staff);
    if (QFileInfo::exists(current))
        return current;
    const QString old = oldReviewFileOf(71, LongList::Staff, staff);
    return !old.isEmpty() && host().control->DataConvert(old, current) ? current : QString();
}

// DataConvert of an old review file: state.range(0) is its version (101, 93, or 71 to 10),
// state.range(1) the length of its long list `list`; `convert` is the converter's member.
void convertOldFile(benchmark::State &state, LongList list,
                    const std::function<bool(const QString &, const QString &)> &convert,
                    const std::function<QStringList()> &messages, const char *targetName)
{
    const int version = int(state.range(0));
    const int length = int(state.range(1));
    const QString source = oldReviewFileOf(version, list, length);
    if (source.isEmpty()) {
        state.SkipWithError("the old review file could not be written");
        return;
    }
    const QString target = host().folder.path()
                           + QStringLiteral("/%1%2-%3%4.tdt")
                                 .arg(QString::fromLatin1(targetName))
                                 .arg(version)
                                 .arg(QString::fromLatin1(nameOf(list)))
                                 .arg(length);
    for (auto _ : state) {
        if (!convert(source, target)) {
            state.SkipWithError(qPrintable(messages().join(u'\n')));
            return;
        }
    }
    // Each review year's rows are pages of 20, three persons in every four: they must all be
    // persons of the written list.
    if (list == LongList::TechStaff) {
        const qsizetype rows = qsizetype(std::max(1, (length + 59) / 60)) * 20;
        // The version converter writes 7.1, which fintrans reads into the current version.
        QString current = target;
        if (std::strcmp(targetName, "seven") == 0) {
            current = target + QStringLiteral(".current.tdt");
            if (!host().control->DataConvert(target, current))
                current.clear();
        }
        const qsizetype read = current.isEmpty() ? -1 : staffIn(current);
        if (read != rows - rows / 4) {
            state.SkipWithError(qPrintable(QStringLiteral("%1 of %2 technical staff in the written file").arg(read).arg(rows - rows / 4)));
            return;
        }
    }
    keep(target, QFileInfo(target).fileName());
    const qint64 fileBytes = QFileInfo(source).size();
    state.SetBytesProcessed(state.iterations() * fileBytes);
    state.counters["file_MiB"] = double(fileBytes) / 1024.0 / 1024.0;
    // The warm-up converts a file of the same version whose list holds one entry.
    const QString small = oldReviewFileOf(version, list, 1);
    const QString scratch = host().folder.path() + QStringLiteral("/scratch.tdt");
    setPeakCounters(state, peakOf([&] { return convert(source, target); }, [&] { return convert(small, scratch); }, messages),
                    fileBytes);
}

void BM_DataConvertOldVersion(benchmark::State &state, LongList list)
{
    Host &h = host();
    convertOldFile(
        state, list, [&](const QString &source, const QString &target) { return h.control->DataConvert(source, target); },
        [&] { return h.control->messages(); }, "current");
}

// The version converter as fintrans makes it, by its ProgID.
void BM_VersionConverterDataConvert(benchmark::State &state, LongList list)
{
    host();
    static const std::shared_ptr<com::Vermove4FileControl> versions = [] {
        auto made = com::CreateObject<com::Vermove4FileControl>(QStringLiteral("vermove4.FileControl"));
        if (made)
            made->setQuiet(true);
        return made;
    }();
    if (!versions) {
        state.SkipWithError("no vermove4.FileControl");
        return;
    }
    convertOldFile(
        state, list, [&](const QString &source, const QString &target) { return versions->DataConvert(source, target); },
        [&] { return versions->messages(); }, "seven");
}

} // namespace

int main(int argc, char **argv)
{
    // The library registers itself in the user's settings: keep them away from the real home.
    const benchsupport::IsolatedHome home;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    msgbox::QuietScope quiet;

    const int records = benchsupport::takeFlag(argc, argv, "--records").toInt();
    g_keep = benchsupport::takeFlag(argc, argv, "--keep");
    for (const bool scoreTables : {true, false}) {
        auto *conversion = benchmark::RegisterBenchmark(
            scoreTables ? "BM_SsConversion" : "BM_SsConversionWithoutScoreTable", BM_SsConversion, scoreTables);
        for (const int n : records > 0 ? QList<int>{records} : QList<int>{1000, 16000, 64000})
            conversion->Arg(n);
        conversion->Unit(benchmark::kMillisecond)->UseRealTime()->Complexity(benchmark::oN);
    }
    benchmark::RegisterBenchmark("BM_DataConvert", BM_DataConvert)
        ->Arg(records > 0 ? records : 100000)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    // The current file of 100,000 staff, into a new customer file and again into the one written;
    // the current file of 100,000 technical staff (BM_DataConvert's) into a new one.
    const int members = records > 0 ? records : 100000;
    benchmark::RegisterBenchmark("BM_DataImportFromFileToCustomer", BM_DataImportFromFileToCustomer)
        ->ArgNames({"tech", "length", "again"})
        ->Args({0, members, 0})
        ->Args({0, members, 1})
        ->Args({1, members, 0})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    // Every old version with one long list each: 100,000 staff, 100,000 technical-staff rows, the
    // 32,767 results an Integer count allows (the most a file can hold), or 200,000 review strings
    // (which versions 2.0 and 1 do not have; some 2.5 MB).
    using Member = void (*)(benchmark::State &, LongList);
    for (const auto &[name, member] : {std::pair<const char *, Member>{"BM_DataConvertOldVersion", BM_DataConvertOldVersion},
                                       std::pair<const char *, Member>{"BM_VersionConverterDataConvert",
                                                                       BM_VersionConverterDataConvert}}) {
        for (const auto &[list, length] : {std::pair{LongList::Staff, 100000}, std::pair{LongList::TechStaff, 100000},
                                           std::pair{LongList::Results, 32767}, std::pair{LongList::Strings, 200000}}) {
            const std::string suffix = list == LongList::Staff ? "" : std::string("/") + nameOf(list);
            const int n = records > 0 ? std::min(records, length) : length;
            std::vector<int64_t> versions =
                list == LongList::Strings ? std::vector<int64_t>{71, 60, 50} : std::vector<int64_t>{71, 60, 50, 20, 10};
            // Version 9.3, which the version converter does not read, goes through fintrans's
            // reader of 8.5 to 9.3; its roster is that of a new file. So does the current version
            // 10.1 with a long strings list, through fintrans's reader of its own files.
            if (member == BM_DataConvertOldVersion && list != LongList::Staff)
                versions.push_back(93);
            if (member == BM_DataConvertOldVersion && list == LongList::Strings)
                versions.push_back(101);
            benchmark::RegisterBenchmark((name + suffix).c_str(), member, list)
                ->ArgNames({"version", nameOf(list)})
                ->ArgsProduct({versions, {n}})
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    benchsupport::RunFixture<Host>::end();
    return 0;
}
