// The statement readers of the Clicks statements database. Each reader is its item-code table
// (data below) plus the few rules that need more than a table: allowances decided by name and
// name-change flag, labels taken from the statement details, and the depreciation rule.

#include "mdlConvertClicksToZaimu.h"

#include "clickszaimuaccess.h"

#include <reviewdata.h>

#include <conversion.h>

#include <span>
#include <vector>

namespace fintrans {

using clickszaimu::StatementRow;
using database::Recordset;

namespace {

// Codes code0..code1 set lines line0.. in order; sign -1 reverses the Clicks sign.
struct Span final
{
    qint16 code0, code1, line0;
    // -1 is given for the lines that are kept as deductions, such as accumulated depreciation.
    qint8 sign = 1;
};

// Codes whose rows become separately shown items of a section; from the limit on they add to
// the overflow line.
struct SectionRule final
{
    std::vector<qint16> codes;
    int section, limit, overflow;
};

// Numbered free lines of a statement (amount, name slot); from the last on rows add to the
// overflow line. With the name check a row whose name is unchanged adds to the overflow line.
struct FreeGroup final
{
    // Rows of all codes in a group share one counter, so they fill its lines in the order they
    // arrive, not by code.
    std::vector<qint16> codes;
    std::vector<std::pair<int, int>> lines;
    int overflow;
    bool nameCheck;
};

// The first span that holds the code decides. True means that the code is taken, even if the row
// had no amount or the line lies outside the array, and the caller then tries no other rule.
template<std::size_t N>
bool applySpans(std::span<const Span> spans, qint32 code, std::array<vb::Variant, N> &lines, const StatementRow &row)
{
    for (const Span &s : spans) {
        if (code >= s.code0 && code <= s.code1) {
            const std::size_t line = std::size_t(s.line0 + code - s.code0);
            if (line < N)
                clickszaimu::setAmount(lines[line], row.value, s.sign);
            return true;
        }
    }
    return false;
}

// Places a row as the next separately shown item of a section; the row it took, or -1 when it
// went to the overflow line.
template<typename Items, std::size_t N>
int placeSeparate(Items &items, int &counter, int section, int limit, std::array<vb::Variant, N> &lines,
                  int overflow, const StatementRow &row)
{
    if (counter < limit) {
        // The place is used up even when the row has no amount, so names and amounts of later rows
        // stay side by side.
        const int at = counter++;
        clickszaimu::setAmount(items.Amount[std::size_t(section)][std::size_t(at)], row.value);
        if (row.name)
            items.Name[std::size_t(section)][std::size_t(at)] = *row.name;
        return at;
    }
    // Past the limit only the amount survives, added to what the line holds; the row's name is
    // dropped. With a limit of 10 the eleventh row arrives here.
    clickszaimu::addAmount(lines[std::size_t(overflow)], row.value);
    return -1;
}

// The counter is found by section number, not by rule. That lets the balance-sheet readers place
// further rows in the same section by hand and continue after the rows placed here.
template<typename Items, std::size_t N>
bool applySections(const std::vector<SectionRule> &rules, std::array<int, 10> &counters, qint32 code, Items &items,
                   std::array<vb::Variant, N> &lines, const StatementRow &row)
{
    for (const SectionRule &r : rules) {
        if (std::find(r.codes.begin(), r.codes.end(), code) != r.codes.end()) {
            placeSeparate(items, counters[std::size_t(r.section)], r.section, r.limit, lines, r.overflow, row);
            return true;
        }
    }
    return false;
}

// Counters run parallel to the groups, so the caller must supply one per group, starting at 0.
// Returns true once a group holds the code, whichever of its lines took the amount.
template<std::size_t N, std::size_t M>
bool applyFreeLines(const std::vector<FreeGroup> &groups, std::vector<int> &counters, qint32 code,
                    std::array<vb::Variant, N> &lines, std::array<QString, M> &names, const StatementRow &row)
{
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const FreeGroup &group = groups[g];
        if (std::find(group.codes.begin(), group.codes.end(), code) == group.codes.end())
            continue;
        int &k = counters[g];
        // An unchanged name means the row needs no line of its own. It is added to the overflow
        // line without advancing the counter, so a renamed row after it still gets the next free
        // line.
        if (group.nameCheck && row.nameUnchanged) {
            clickszaimu::addAmount(lines[std::size_t(group.overflow)], row.value);
        } else if (k < int(group.lines.size())) {
            // The pair holds two different indexes, one into the amounts and one into the names.
            // The first row of code 229 in the corporation table sets amount 27 and name 31.
            const auto [line, slot] = group.lines[std::size_t(k++)];
            clickszaimu::setAmount(lines[std::size_t(line)], row.value);
            if (row.name)
                names[std::size_t(slot)] = *row.name;
        } else {
            clickszaimu::addAmount(lines[std::size_t(group.overflow)], row.value);
        }
        return true;
    }
    return false;
}

// An allowance row is the standard allowance line when its name holds 引当金 and was not changed.
bool standardAllowance(const StatementRow &row)
{
    return row.nameUnchanged && row.name && row.name->contains(QStringLiteral("引当金"));
}

// Relies on `key` already holding the statement's data code, which forEachItem supplies, so it is
// called from inside the row callback only.
QString labelFromDetail(const QString &key, const char *id, const QString &cut)
{
    return TextBeforeLast(GetItemDetailText(key, QString::fromLatin1(id)), cut);
}

// ---- Corporation balance sheet ---------------------------------------------------------------

const Span kHojinBSSpans[] = {
    {1, 3, 0},    {11, 11, 3},  {4, 4, 4},    {6, 10, 6},   {12, 12, 16}, {13, 13, 17, -1}, {15, 15, 18},
    {16, 16, 19}, {17, 17, 20, -1}, {18, 18, 21}, {19, 19, 22}, {20, 20, 23, -1}, {21, 21, 24}, {22, 22, 25},
    {23, 23, 26, -1}, {24, 24, 27}, {25, 26, 28}, {27, 27, 31}, {28, 28, 32, -1}, {29, 33, 33}, {34, 35, 39}, {36, 38, 41},
    {40, 41, 45}, {42, 42, 48}, {43, 43, 49, -1}, {45, 48, 50}, {52, 52, 54}, {49, 51, 55}, {55, 57, 61},
    {58, 58, 64}, {67, 67, 65}, {59, 59, 66}, {200, 200, 67}, {62, 66, 68}, {68, 68, 73}, {70, 72, 80},
    {248, 248, 83}, {74, 75, 84}, {77, 82, 89}, {85, 87, 98}, {92, 93, 105}, {94, 94, 109}, {95, 95, 110, -1}, {96, 97, 111},
    {201, 202, 107}, {239, 239, 95}, {241, 241, 97}, {242, 243, 103},
};

const std::vector<SectionRule> &hojinBSSections()
{
    static const std::vector<SectionRule> rules = {
        {{5, 53, 210, 220, 222}, 0, 10, 16},
        {{224}, 1, 8, 39},
        {{225, 240}, 2, 8, 48},
        {{60, 61, 211, 227}, 3, 7, 80},
        {{228}, 4, 4, 89},
    };
    return rules;
}

// ---- Corporation profit and loss -------------------------------------------------------------

const Span kHojinPLSpans[] = {
    {98, 124, 0}, {126, 127, 28}, {128, 131, 36}, {133, 136, 43}, {138, 140, 50},
    {141, 142, 56}, {143, 143, 58}, {144, 145, 61}, {146, 150, 63},
};

const std::vector<FreeGroup> &hojinPLFreeLines()
{
    static const std::vector<FreeGroup> groups = {
        {{229}, {{27, 31}, {30, 34}, {31, 35}, {32, 36}, {33, 37}, {34, 38}, {35, 39}}, 36, false},
        {{132, 230}, {{40, 45}, {41, 46}}, 42, true},
        {{137, 231}, {{47, 52}, {48, 53}}, 49, true},
        {{232, 322}, {{53, 58}, {54, 59}, {55, 60}}, 56, false},
        {{233, 325}, {{59, 64}, {60, 65}}, 61, false},
    };
    return groups;
}

const Span kHojinCostSpans[] = {{157, 163, 0}};
const Span kKengyoCostSpans[] = {{164, 167, 0}, {168, 168, 4, -1}, {169, 176, 5}, {177, 177, 13, -1}, {178, 178, 14}};

// ---- Individual statements -------------------------------------------------------------------

const Span kKojinBSSpans[] = {
    {1, 3, 0},    {11, 11, 3},  {4, 4, 4},    {6, 7, 5},    {12, 12, 10}, {13, 13, 11, -1}, {15, 15, 12},
    {18, 18, 13}, {21, 21, 14}, {24, 24, 15}, {25, 26, 16}, {39, 39, 18}, {42, 42, 20}, {46, 46, 21},
    {56, 58, 22}, {67, 67, 25}, {59, 59, 26}, {200, 200, 27}, {65, 66, 28}, {70, 71, 34}, {74, 74, 36},
    {77, 79, 39}, {212, 212, 42}, {209, 209, 43}, {205, 205, 44, -1}, {234, 234, 45}, {96, 97, 46},
};

// Section 2 is shared with the allowance rows that ReadKojinBS places by hand, so both draw on the
// same nine places.
const std::vector<SectionRule> &kojinBSSections()
{
    static const std::vector<SectionRule> rules = {
        {{8, 53, 210, 220, 222}, 0, 9, 10},
        {{43, 225}, 1, 5, 20},
        {{61, 211, 227}, 2, 9, 34},
        {{228}, 3, 4, 39},
    };
    return rules;
}

const Span kKojinPLSpans[] = {
    {98, 100, 0}, {157, 161, 3}, {101, 106, 8}, {108, 115, 14}, {117, 117, 22}, {120, 123, 23},
    {126, 127, 27}, {128, 131, 35}, {133, 134, 42}, {138, 139, 47},
};

const std::vector<FreeGroup> &kojinPLFreeLines()
{
    static const std::vector<FreeGroup> groups = {
        {{229}, {{29, 33}, {30, 34}, {31, 35}, {32, 36}, {33, 37}, {34, 38}}, 35, false},
        {{132, 230}, {{39, 44}, {40, 45}}, 41, true},
        {{137, 231}, {{44, 49}, {45, 50}}, 46, true},
    };
    return groups;
}

// The rows of T_FSNote for the company's year.
std::optional<Recordset> noteRows(qint32 company, qint32 year)
{
    return clickszaimu::openForYear(QStringLiteral("T_FSNote"), company, year, QString());
}

} // namespace

// Reads one year's corporation balance sheet into the slot `period`; `year` only selects the rows.
// The tables handle the plain codes and the switch those that depend on the name or need a label.
// A period outside the array is ignored, and the result is true on each path.
bool ReadHojinBS(qint32 company, qint32 period, qint32 year)
{
    if (period < 0 || period >= kPeriods)
        return true;
    ReviewDataSet &d = reviewData();
    HojinZaimu &z = d.gtHojinZaimu[std::size_t(period)];
    HojinSeparateItems &items = d.gtHojinSeparateItems[std::size_t(period)];
    ZaimuFlags &flags = d.gtZaimuFlags[std::size_t(period)];
    std::array<int, 10> counters{};
    QString key;
    // The tables are tried first and none of the codes in the switch below appears in them. Adding
    // one of those codes to a table would bypass its case.
    const auto apply = [&](qint32 code, const StatementRow &row) {
        if (applySpans(kHojinBSSpans, code, z.BS, row) || applySections(hojinBSSections(), counters, code, items, z.BS, row))
            return;
        switch (code) {
        case 39:
            // With its standard name the row has a fixed line. A renamed one is shown as an item
            // of section 2, after those already placed by codes 225 and 240 or by this case.
            if (row.nameUnchanged)
                clickszaimu::setAmount(z.BS[44], row.value);
            else
                placeSeparate(items, counters[2], 2, 8, z.BS, 48, row);
            break;
        case 69:
        case 218:
            // A standard allowance goes to its fixed line with a label from the details. Any other
            // becomes a separate item in section 3, next to codes such as 60 and 61.
            if (standardAllowance(row)) {
                clickszaimu::setAmount(z.BS[74], row.value);
                z.BSName[121] = labelFromDetail(key, "185", QStringLiteral("引"));
            } else if (const int at = placeSeparate(items, counters[3], 3, 7, z.BS, 80, row); at >= 0 && at <= 4) {
                // Marks which of the first five items of the section are allowances: item 0 sets
                // flag 7 and item 4 flag 11. Later items and overflow rows get no mark. Flags are
                // only set here, never cleared.
                flags.Flag[std::size_t(7 + at)] = 1;
            }
            break;
        case 76:
        case 219:
            if (standardAllowance(row)) {
                clickszaimu::setAmount(z.BS[86], row.value);
                z.BSName[122] = labelFromDetail(key, "217", QStringLiteral("引"));
            } else if (const int at = placeSeparate(items, counters[4], 4, 4, z.BS, 89, row); at >= 0 && at <= 1) {
                // The same marking for section 4, but only for its first two items, with flags 15
                // and 16.
                flags.Flag[std::size_t(15 + at)] = 1;
            }
            break;
        case 88:
            clickszaimu::setAmount(z.BS[101], row.value);
            z.BSName[123] = labelFromDetail(key, "234", QStringLiteral("準"));
            break;
        case 89: {
            clickszaimu::addAmount(z.BS[102], row.value);
            const QString label = labelFromDetail(key, "235", QStringLiteral("積"));
            // The new label goes in front of what the name already holds: 修繕 before 別途 gives
            // 修繕・別途. An empty label changes nothing, which avoids a stray separator.
            if (!label.isEmpty())
                z.BSName[124] = z.BSName[124].isEmpty() ? label : label + QStringLiteral("・") + z.BSName[124];
            break;
        }
        case 90:
            if (row.value && *row.value > vb::Decimal()) {
                clickszaimu::addAmount(z.BS[102], row.value);
                z.BSName[124] = z.BSName[124].isEmpty() ? QStringLiteral("別途") : z.BSName[124] + QStringLiteral("・別途");
            }
            break;
        default:
            break;
        }
    };
    // With nothing read, the function ends before the depreciation rule, so amounts already in the
    // slot are not altered.
    if (!clickszaimu::forEachItem(company, year, apply, &key))
        return true;
    // Accumulated depreciation without an acquisition cost beside it is dropped.
    for (const auto &[cost, depreciation] : {std::pair{19, 20}, {22, 23}, {25, 26}, {31, 32}}) {
        try {
            if (!(vb::CDec(z.BS[std::size_t(cost)]) > vb::Decimal()))
                z.BS[std::size_t(depreciation)] = vb::Variant(vb::Decimal());
        } catch (const vb::Error &) {
            z.BS[std::size_t(depreciation)] = vb::Variant(vb::Decimal());
        }
    }
    return true;
}

// Each row is offered to the fixed spans first and to the free lines only if no span holds its
// code; a code in neither is ignored. The counters start at 0 on each call, so a repeated read
// fills the free lines from the first again.
bool ReadHojinPL(qint32 company, qint32 period, qint32 year)
{
    if (period < 0 || period >= kPeriods)
        return true;
    HojinZaimu &z = reviewData().gtHojinZaimu[std::size_t(period)];
    std::vector<int> counters(hojinPLFreeLines().size(), 0);
    clickszaimu::forEachItem(company, year, [&](qint32 code, const StatementRow &row) {
        if (!applySpans(kHojinPLSpans, code, z.PL, row))
            applyFreeLines(hojinPLFreeLines(), counters, code, z.PL, z.PLName, row);
    });
    return true;
}

bool ReadHojinCostReport(qint32 company, qint32 period, qint32 year)
{
    if (period < 0 || period >= kPeriods)
        return true;
    HojinZaimu &z = reviewData().gtHojinZaimu[std::size_t(period)];
    clickszaimu::forEachItem(company, year,
                             [&](qint32 code, const StatementRow &row) { applySpans(kHojinCostSpans, code, z.Cost, row); });
    // Work in progress is never spread over the cost elements for a year read from the database.
    z.Cost[30] = vb::Variant(qint16(0));
    return true;
}

// Stores the side-business cost lines in Extra of the same period record whose BS, PL and Cost the
// other corporation readers fill, so these readers do not overwrite each other's amounts.
bool ReadKengyoCostReport(qint32 company, qint32 period, qint32 year)
{
    if (period < 0 || period >= kPeriods)
        return true;
    HojinZaimu &z = reviewData().gtHojinZaimu[std::size_t(period)];
    clickszaimu::forEachItem(company, year,
                             [&](qint32 code, const StatementRow &row) { applySpans(kKengyoCostSpans, code, z.Extra, row); });
    return true;
}

// Works like the corporation reader with its own tables, but only the allowance codes 69 and 218
// need a rule by hand. The note on consumption tax is read afterwards from a separate table, even
// when the statement itself has no rows.
bool ReadKojinBS(qint32 company, qint32 period, qint32 year)
{
    if (period < 0 || period >= kPeriods)
        return true;
    ReviewDataSet &d = reviewData();
    KojinZaimu &z = d.gtKojinZaimu[std::size_t(period)];
    KojinSeparateItems &items = d.gtKojinSeparateItems[std::size_t(period)];
    ZaimuFlags &flags = d.gtZaimuFlags[std::size_t(period)];
    std::array<int, 10> counters{};
    QString key;
    clickszaimu::forEachItem(
        company, year,
        [&](qint32 code, const StatementRow &row) {
            if (applySpans(kKojinBSSpans, code, z.BS, row) || applySections(kojinBSSections(), counters, code, items, z.BS, row))
                return;
            if (code != 69 && code != 218)
                return;
            if (standardAllowance(row)) {
                clickszaimu::setAmount(z.BS[30], row.value);
                z.BSName[52] = labelFromDetail(key, "185", QStringLiteral("引"));
            } else if (const int at = placeSeparate(items, counters[2], 2, 9, z.BS, 30, row); at >= 0 && at <= 2) {
                // Marks allowances among the first three items of section 2: item 0 sets flag 21
                // and item 2 flag 23.
                flags.Flag[std::size_t(21 + at)] = 1;
            }
        },
        &key);
    if (std::optional<Recordset> rs = noteRows(company, year)) {
        // The query already stands on its first row, so no MoveFirst is needed. If there are
        // several rows, the last one with a text wins.
        for (; !rs->isEOF(); rs->MoveNext()) {
            if (const auto note = clickszaimu::text(*rs, QStringLiteral("AccountWayConsumptionTax")))
                d.gtZaimuNotes[std::size_t(period)].Notes4(0, 0) = *note;
        }
    }
    return true;
}

bool ReadKojinPL(qint32 company, qint32 period, qint32 year)
{
    if (period < 0 || period >= kPeriods)
        return true;
    ReviewDataSet &d = reviewData();
    KojinZaimu &z = d.gtKojinZaimu[std::size_t(period)];
    std::vector<int> counters(kojinPLFreeLines().size(), 0);
    clickszaimu::forEachItem(company, year, [&](qint32 code, const StatementRow &row) {
        // The fixed lines take precedence; only codes outside the spans reach the numbered free
        // lines, where the name check may send them to the overflow line.
        if (!applySpans(kKojinPLSpans, code, z.PL, row))
            applyFreeLines(kojinPLFreeLines(), counters, code, z.PL, z.PLName, row);
    });
    if (std::optional<Recordset> rs = noteRows(company, year)) {
        for (; !rs->isEOF(); rs->MoveNext()) {
            if (const auto note = clickszaimu::text(*rs, QStringLiteral("PLRealSales")))
                d.gtZaimuNotes[std::size_t(period)].Notes5(0, 0) = *note;
        }
    }
    return true;
}

} // namespace fintrans
