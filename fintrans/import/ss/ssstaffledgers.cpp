// The SS employee and technical-staff ledgers of the review-data import.

#include "mdlConvertSSToKs.h"
#include "ssreviewstep.h"

#include <mdlClicksDB.h>

#include <reviewdata.h>

#include <conversion.h>
#include <date.h>
#include <format.h>
#include <variant.h>
#include <vberror.h>

#include <algorithm>

namespace fintrans::mdlConvertSSToKs {

using namespace ssreview;

namespace {

const LedgerStep kShiyounin17{u"KEN17", u"新経審使用人", {182}};
const LedgerStep kShiyounin10{u"KEN10", u"新経審使用人", {94}};
const LedgerStep kShinGijutsu{u"KEN10", u"審技術台帳", {112, 210}};
// Read without any log line, also when its data file is missing (a cut is still logged).
const LedgerStep kGijutsu{u"KEN10", u"技術台帳", {}, mdlConvertSSCommon::TableLog::NoLines};

// ---- employees

// A staff number, or nothing when the field's value does not fit.
void setCount(qint32 &target, qint64 value)
{
    if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max())
        target = qint32(value);
}

// Construction employees, full-time officers and side-business employees at `base`, with
// their sums, into row `row` of the staff numbers.
void readStaffNumbers(const LedgerTable &table, qint64 base, int row)
{
    auto &counts = reviewData().gtBunsekiApplication[0].Field18;
    setFitting(counts(row, 0), packed(table, base + 38, 7));
    setFitting(counts(row, 1), packed(table, base + 49, 7));
    setCount(counts(row, 2), qint64(counts(row, 0)) + counts(row, 1));
    setFitting(counts(row, 3), packed(table, base + 71, 7));
    setCount(counts(row, 4), qint64(counts(row, 2)) + counts(row, 3));
}

// An equity amount counts as unset when it is empty or numerically 0; a text that is no
// number is kept.
bool isUnsetAmount(const vb::Variant &amount)
{
    if (amount.isEmpty())
        return true;
    try {
        return vb::IsNumeric(amount) && vb::CDbl(amount) == 0;
    } catch (const vb::Error &) {
        return false;
    }
}

void fillEquity(vb::Variant &target, const QString &text)
{
    if (isUnsetAmount(target) && vb::IsNumeric(text.trimmed()))
        target = vb::Variant(numberOf(text));
}

// ---- technical staff

// Emptied, every review year, with no page; the steps add the pages they fill.
void emptyTechStaffLists()
{
    ReviewDataSet &d = reviewData();
    for (TechStaffList &list : d.gtTechStaffList) {
        list = TechStaffList{};
        list.resize(0);
    }
    for (TechStaffListOld &list : d.gtTechStaffListOld) {
        list = TechStaffListOld{};
        list.resize(0);
    }
}

// Era letter, year, month and day as one text ("S45/3/12"), kept only when it is a date.
QString birthDate(const LedgerTable &table, qint64 base)
{
    const QString text = trimmedText(table, base + 32, 1) + packed(table, base + 33, 4).trimmed() + u'/'
        + packed(table, base + 44, 3).trimmed() + u'/' + packed(table, base + 55, 3).trimmed();
    return vb::parseDateText(text) ? text : QString();
}

void readPerson(const LedgerTable &table, qint64 base, TechStaffEntry &entry)
{
    QString familyName;
    QString givenName;
    SplitName(trimmedText(table, base + 12, 20), familyName, givenName);
    entry.Field1[0] = familyName;
    entry.Field1[1] = givenName;
    entry.Field2 = birthDate(table, base);
}

// Record layout of "審技術台帳": 111 keeps its codes and trades as texts, 209 as packed fields.
void readShinGijutsuRecord(const LedgerTable &table, qint64 base, bool packedFields, TechStaffEntry &entry)
{
    readPerson(table, base, entry);
    std::size_t next = 0;
    for (int k = 0; k < 10; ++k) {
        const QString code = packedFields ? packed(table, base + 66 + 11 * k, 4) : trimmedText(table, base + 66 + 3 * k, 3);
        const std::optional<qint16> value = fitting<qint16>(code);
        if (value && *value >= 1 && next < entry.QualificationCodes.size())
            entry.QualificationCodes[next++] = *value;
    }
    setFitting(entry.Field5[0], packedFields ? packed(table, base + 176, 3) : trimmedText(table, base + 96, 2));
    setFitting(entry.Field5[1], packedFields ? packed(table, base + 187, 3) : trimmedText(table, base + 98, 2));
    entry.Field9 = trimmedText(table, base + (packedFields ? 198 : 100), 12);
}

// One review trade of "技術台帳": its qualification, the trade as two digits, the course mark.
struct ReviewTrade final
{
    qint64 trade;
    qint64 qualification;
    qint64 course;
};

void readGijutsuRecord(const LedgerTable &table, qint64 base, TechStaffEntry &entry)
{
    readPerson(table, base, entry);
    static constexpr ReviewTrade kTrades[] = {{66, 77, 88}, {90, 101, 112}};
    for (std::size_t slot = 0; slot < 2; ++slot) {
        const double value = numberOf(packed(table, base + kTrades[slot].qualification, 4));
        entry.Field7[slot] = value != 0 ? QString::number(value, 'f', 0) : QString();
    }
    // The same qualification twice counts once.
    const std::size_t codes = entry.Field7[0] != entry.Field7[1] ? 2 : 1;
    for (std::size_t slot = 0; slot < codes; ++slot) {
        if (!entry.Field7[slot].isEmpty())
            setFitting(entry.QualificationCodes[slot], entry.Field7[slot]);
    }
    for (std::size_t slot = 0; slot < 2; ++slot) {
        const QString trade = packed(table, base + kTrades[slot].trade, 4).trimmed();
        if (vb::IsNumeric(trade))
            entry.Field6[slot] = numberOf(trade) != 0 ? vb::Format(vb::Variant(numberOf(trade)), "00") : QString();
        const QString course = trimmedText(table, base + kTrades[slot].course, 1);
        if (vb::IsNumeric(course))
            entry.Field8[slot] = numberOf(course) != 0 ? course : QString();
    }
    entry.Field9 = trimmedText(table, base + 114, 12);
}

// Records one after another into the list of review year 0, 30 to a page. A record is read
// while a whole record's bytes lie between the end of the last field read (the file's start
// before the first record) and the end of the file. The pages are added at once: the page is
// the list's fastest index, so adding them one by one would move every row at each page.
template<typename ReadRecord>
void readStaffRecords(const LedgerTable &table, int recordLength, int lastFieldEnd, ReadRecord readRecord)
{
    const qint64 size = table.file.size();
    int records = 0;
    for (qint64 position = 0; size - position >= recordLength; ++records)
        position = qint64(records) * recordLength + lastFieldEnd;
    if (records == 0)
        return;
    TechStaffList &list = reviewData().gtTechStaffList[0];
    constexpr int rows = TechStaffList::rowsPerPage;
    list.setPageCount(std::max(list.pageCount(), (records + rows - 1) / rows));
    for (int n = 0; n < records; ++n)
        readRecord(qint64(n) * recordLength, list.entry(n / rows, n % rows));
}

} // namespace

bool ReadShiyounin17(const QString &rootList, const QString &corpCode)
{
    return runLedgerStep(rootList, corpCode, kShiyounin17, [](const LedgerTable &table) {
        setFitting(reviewData().gtKeisinApplication[0].TradeFlags.Field6, packed(table, 27, 7));
        readStaffNumbers(table, 0, 0);
        readStaffNumbers(table, 2 * 182, 1);
    });
}

bool ReadShiyounin10(const QString &rootList, const QString &corpCode)
{
    return runLedgerStep(rootList, corpCode, kShiyounin10, [](const LedgerTable &table) {
        ReviewDataSet &d = reviewData();
        auto &equity = d.gtKeisinApplication[0].TradeFlags.Field3;
        const std::size_t first = d.gtBunsekiApplication[0].CompanyKind == 2 ? 1 : 0;
        fillEquity(equity[first], packed(table, 16, 11));
        fillEquity(equity[first + 2], packed(table, 204, 11));
    });
}

bool ReadShinGijutsuDaicho(const QString &rootList, const QString &corpCode)
{
    return runLedgerStep(rootList, corpCode, kShinGijutsu, [](const LedgerTable &table) {
        emptyTechStaffLists();
        if (table.layoutNo != 111 && table.layoutNo != 209)
            return;
        const bool packedFields = table.layoutNo == 209;
        const int length = table.layoutNo + 1;
        readStaffRecords(table, length, length, [&](qint64 base, TechStaffEntry &entry) {
            readShinGijutsuRecord(table, base, packedFields, entry);
        });
    });
}

bool ReadGijutsuDaicho(const QString &rootList, const QString &corpCode)
{
    return runLedgerStep(rootList, corpCode, kGijutsu, [](const LedgerTable &table) {
        emptyTechStaffLists();
        if (table.layoutNo != 133)
            return;
        // The certificate number, the last field, ends 8 bytes before the record does.
        readStaffRecords(table, 134, 126, [&](qint64 base, TechStaffEntry &entry) { readGijutsuRecord(table, base, entry); });
    });
}

} // namespace fintrans::mdlConvertSSToKs
