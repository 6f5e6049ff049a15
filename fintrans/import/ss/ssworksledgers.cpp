// The SS completed-works ledgers of the review-data import: completed works by trade (all and
// as prime contractor) with the review spans, and the construction ledgers.

#include "mdlConvertSSToKs.h"
#include "ssreviewstep.h"

#include <reviewdata.h>

#include <conversion.h>
#include <decimal.h>
#include <variant.h>
#include <vberror.h>

#include <mdlFileExist.h>

#include <QFile>

#include <chrono>
#include <filesystem>
#include <system_error>

namespace fintrans::mdlConvertSSToKs {

using namespace ssreview;
namespace common = mdlConvertSSCommon;

namespace {

// The 178 is also the record stride that ReadKankoudaka2 passes to its readers; the two must
// change together.
const LedgerStep kKankoudaka2{u"KEN10", u"新経審完工高2", {178}};
// Read without a layout list and without its READFILE line.
const LedgerStep kKankoMotouke{u"KEN10", u"経審完工元請", {}, common::TableLog::NoReadLine};

// The trade row of each record of the completed-works tables: a sub-trade follows its parent
// trade; record 31 is not read.
constexpr std::pair<int, int> kRecordRows[] = {
    {0, 0},   {1, 28},  {2, 1},   {3, 2},   {4, 3},   {5, 4},   {6, 29},  {7, 5},   {8, 6},
    {9, 7},   {10, 8},  {11, 9},  {12, 10}, {13, 30}, {14, 11}, {15, 12}, {16, 13}, {17, 14},
    {18, 15}, {19, 16}, {20, 17}, {21, 18}, {22, 19}, {23, 20}, {24, 21}, {25, 22}, {26, 23},
    {27, 24}, {28, 25}, {29, 26}, {30, 27}, {32, 31},
};

// Where a table keeps its three amounts of a record.
struct AmountColumns final
{
    // Counted from the start of a record, in the order of target columns 0 to 2.
    std::array<qint64, 3> offsets;
};

// Copies three amounts per record into the trade row that kRecordRows gives. With length 178 and a
// first offset of 133, record 2 is read at 2 × 178 + 133 = 489 and stored in row 1 of column 0.
// The length must be the table's true record length, or every record after the first is read from
// the wrong place.
void readAmounts(const LedgerTable &table, int length, const AmountColumns &columns, review::CompletedWorksTable &target)
{
    for (const auto &[record, row] : kRecordRows) {
        for (std::size_t c = 0; c < 3; ++c)
            target.Columns[c][std::size_t(row)] = packed(table, qint64(length) * record + columns.offsets[c], 7);
        // The ledger gives no value for columns 3 and 4; clearing them keeps entries of an earlier
        // read from standing beside the new amounts.
        target.Columns[3][std::size_t(row)].clear();
        target.Columns[4][std::size_t(row)].clear();
    }
}

// The month lies 11 bytes after the year. Day is not touched, so the target keeps whatever day it
// had.
void readYearMonth(const LedgerTable &table, qint64 offset, review::EraYMD &target)
{
    setFitting(target.Year, packed(table, offset, 3));
    setFitting(target.Month, packed(table, offset + 11, 3));
}

// The averaging choice, the special-rule flag and the spans, the same in both tables.
void readReviewSpans(const LedgerTable &table, int length)
{
    review::KeisinApplication &k = reviewData().gtKeisinApplication[0];
    // Compared as stored, untrimmed.
    k.Field7 = common::ReadText(table.file, 14 * length + 58, 1, false) == QLatin1String("2") ? 2 : 1;
    // The flag sits two records after the averaging choice, at the same place in its record. A
    // stored "2" gives 0 and anything else, blank included, gives -1.
    k.Field8 = common::ReadText(table.file, 16 * length + 58, 1, false) == QLatin1String("2") ? 0 : -1;
    // Dates(i, 0) start, (i, 1) end: 1 the base period, 2 the previous one, 3 the one before.
    for (int i = 0; i < 3; ++i) {
        // The spans are in records 0, 2 and 4. With length 222, i = 2 starts at 888, so its start
        // is read at 913 and its end at 948, into Dates(3, 0) and Dates(3, 1).
        const qint64 base = qint64(2 * i) * length;
        readYearMonth(table, base + 25, k.Dates(1 + i, 0));
        readYearMonth(table, base + 60, k.Dates(1 + i, 1));
    }
    // The averaged span: three years from the period before the previous one, else the
    // previous period alone.
    const review::EraYMD &start = k.Field7 == 2 ? k.Dates(3, 0) : k.Dates(2, 0);
    // Needs the loop above to have filled Dates(1) to Dates(3). The end is that of the previous
    // period in both cases; only the start depends on Field7. Year and month are copied singly, so
    // the days of Dates(0) stay as they are.
    k.Dates(0, 0).Year = start.Year;
    k.Dates(0, 0).Month = start.Month;
    k.Dates(0, 1).Year = k.Dates(2, 1).Year;
    k.Dates(0, 1).Month = k.Dates(2, 1).Month;
}

// A date with any one part filled counts as set, and readSekou then leaves it alone as a whole.
bool isUnset(const review::EraYMD &date)
{
    return date.Year == 0 && date.Month == 0 && date.Day == 0;
}

// Text that is not a number gives no value rather than 0, a difference SumAmountTexts relies on.
std::optional<vb::Decimal> amountOf(const QString &text)
{
    return vb::tryCDec(vb::Variant(text.trimmed()));
}

// Review-period dates of the construction ledgers: offset of the era year, target in Dates1.
constexpr std::pair<qint64, int> kSekouDates[] = {{277, 0}, {539, 5}, {1325, 1}, {1587, 6}, {2373, 2}, {2635, 7}};
// The date offsets above follow from this length: each is 15 bytes into a record, namely records
// 1, 2, 5, 6, 9 and 10 (5 × 262 + 15 = 1325).
constexpr int kSekouLength = 262;
// Each row lists the three amounts that are added up for one target column, as offsets within a
// record.
constexpr qint64 kSekouAmounts[3][3] = {{85, 96, 107}, {129, 140, 151}, {173, 184, 195}};

// Fills gaps only: dates already set and completed-works amounts already present win over this
// ledger. It therefore has to run after the readers whose values should take precedence.
void readSekou(const LedgerTable &table)
{
    review::CompletedWorksTable &input = reviewData().gtCompletedWorksInput;
    for (const auto &[offset, slot] : kSekouDates) {
        review::EraYMD &date = input.Dates1[std::size_t(slot)];
        if (!isUnset(date))
            continue;
        setFitting(date.Year, packed(table, offset, 3));
        setFitting(date.Month, packed(table, offset + 11, 3));
        setFitting(date.Day, packed(table, offset + 22, 3));
    }
    // Asked once, before the first write. Inside the loop the first stored amount would make the
    // table count as filled and stop the rest.
    if (!IsCompletedWorksEmpty())
        return;
    for (int record = 0; record <= 29; ++record) {
        if (record == 28)
            continue;
        // Records 0 to 27 keep their number and record 29 goes to row 31. Rows 28 to 30, the
        // sub-trades in kRecordRows, are not written here. For record 3 the base is 786, so column
        // 1 adds the amounts at 915, 926 and 937.
        const int row = record == 29 ? 31 : record;
        const qint64 base = qint64(kSekouLength) * record;
        for (std::size_t c = 0; c < 3; ++c) {
            input.Columns[c][std::size_t(row)] = SumAmountTexts(packed(table, base + kSekouAmounts[c][0], 11).trimmed(),
                                                                packed(table, base + kSekouAmounts[c][1], 11).trimmed(),
                                                                packed(table, base + kSekouAmounts[c][2], 11).trimmed());
        }
    }
}

} // namespace

bool ReadKankoudaka2(const QString &rootList, const QString &corpCode)
{
    return runLedgerStep(rootList, corpCode, kKankoudaka2, [](const LedgerTable &table) {
        readReviewSpans(table, 178);
        readAmounts(table, 178, {{133, 144, 155}}, reviewData().gtCompletedWorksInput);
    });
}

// The two tables are interleaved in each record: input amounts at 133, 155 and 177, result amounts
// at 144, 166 and 188. ReadKankoudaka2 writes the same spans and input table, so the later of the
// two calls decides them; only this one fills the result table.
bool ReadKankoMotouke(const QString &rootList, const QString &corpCode)
{
    return runLedgerStep(rootList, corpCode, kKankoMotouke, [](const LedgerTable &table) {
        readReviewSpans(table, 222);
        readAmounts(table, 222, {{133, 155, 177}}, reviewData().gtCompletedWorksInput);
        readAmounts(table, 222, {{144, 166, 188}}, reviewData().gtCompletedWorksResult);
    });
}

// Compares the files' modification times and keeps the consumption ledger unless the plain one is
// newer by at least 0.1 day. A plain file saved 3 hours later (0.125) is chosen, one saved 2 hours
// later (0.083) is not. The consumption ledger also stays when either time cannot be read.
ConstructionLedger ChooseConstructionLedger(const QString &consumptionPath, const QString &plainPath)
{
    namespace fs = std::filesystem;
    // The overloads taking an error code report a failure here instead of throwing. The variable
    // is read again for the log line, where a failure of either call shows as (NOTIME).
    std::error_code error;
    const fs::file_time_type consumption = fs::last_write_time(QFile::encodeName(consumptionPath).toStdString(), error);
    ConstructionLedger chosen = ConstructionLedger::Consumption;
    double days = 0;
    if (!error) {
        const fs::file_time_type plain = fs::last_write_time(QFile::encodeName(plainPath).toStdString(), error);
        if (!error) {
            // Negative when the plain file is the older one, which also falls below the limit.
            days = std::chrono::duration<double, std::ratio<86400>>(plain - consumption).count();
            // 0.1 day is 2 hours 24 minutes.
            if (days >= 0.1)
                chosen = ConstructionLedger::Plain;
        }
    }
    common::WriteLogLine(QStringLiteral("CHOSEN\t") + (chosen == ConstructionLedger::Plain ? plainPath : consumptionPath)
                             + QLatin1Char('\t')
                             + (error ? QStringLiteral("(NOTIME)") : QString::number(days, 'f', 3)),
                         false);
    return chosen;
}

// Reads one of two construction ledgers, never both. True also covers having nothing to read: no
// folder catalogue or no table number. False means only that the chosen table exists by number but
// could not be opened.
bool ReadSekouDaicho28(const QString &rootList, const QString &corpCode)
{
    const QString consumptionKey = QStringLiteral("消施工台帳28");
    const QString plainKey = QStringLiteral("施工台帳28");
    const common::LedgerFolder folder = common::FindLedgerFolder(rootList, QStringLiteral("KENKOJI"));
    if (folder.catalogue.isEmpty())
        return true;
    const qint32 consumptionTable = common::GetTableNo(folder.catalogue, consumptionKey, corpCode);
    const qint32 plainTable = common::GetTableNo(folder.catalogue, plainKey, corpCode);
    const QString consumptionPath = common::TableDataPath(folder, consumptionTable);
    const QString plainPath = common::TableDataPath(folder, plainTable);
    const bool consumptionExists = PathExists(consumptionPath);
    // Without a consumption file the plain ledger is taken even if its own file is absent; the
    // times are compared only when both files exist.
    ConstructionLedger chosen = consumptionExists ? ConstructionLedger::Consumption : ConstructionLedger::Plain;
    if (consumptionExists && PathExists(plainPath))
        chosen = ChooseConstructionLedger(consumptionPath, plainPath);
    const bool plain = chosen == ConstructionLedger::Plain;
    const qint32 tableNo = plain ? plainTable : consumptionTable;
    // Tested after the choice, so a missing number of the other ledger does not matter.
    if (tableNo < 1)
        return true;
    const LedgerTable table = common::OpenFolderTable(folder, plain ? plainKey : consumptionKey, tableNo, {kSekouLength});
    if (!table.file.isOpen())
        return false;
    readTable(table, &readSekou);
    return true;
}

// Empty means that the readable amounts of the first three columns, over all rows, add up to 0 or
// less. Text that is no number is passed over.
bool IsCompletedWorksEmpty()
{
    const review::CompletedWorksTable &input = reviewData().gtCompletedWorksInput;
    vb::Decimal sum;
    try {
        for (std::size_t c = 0; c < 3; ++c) {
            for (const QString &text : input.Columns[c]) {
                if (const std::optional<vb::Decimal> amount = amountOf(text))
                    sum += *amount;
            }
        }
    } catch (const vb::Error &) {
        // A sum beyond the Decimal range holds amounts.
        return false;
    }
    return sum.sign() <= 0;
}

// The sum has no value until a first amount is read. Three unreadable texts thus give an empty
// string, while three zeros give "0"; "120", "abc" and "30" give "150".
QString SumAmountTexts(const QString &a, const QString &b, const QString &c)
{
    std::optional<vb::Decimal> sum;
    try {
        for (const QString *text : {&a, &b, &c}) {
            if (const std::optional<vb::Decimal> amount = amountOf(*text))
                sum = sum ? *sum + *amount : *amount;
        }
    } catch (const vb::Error &) {
        // Beyond the Decimal range: the column keeps no amount rather than a wrong one.
        return QString();
    }
    return sum ? sum->toString() : QString();
}

} // namespace fintrans::mdlConvertSSToKs
