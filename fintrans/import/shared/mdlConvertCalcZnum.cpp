/*
 * Counts the technical staff of one review year per trade and class, and once more per person by
 * the highest class held, into the TradeCount and ClassTotal tables of two list layouts. Both
 * counts start by zeroing their totals, so a repeated run does not add up. The current list takes
 * its classes from qualificationClass and counts per trade slot; the older list gathers a person's
 * classes over one or more rows before counting. CalcZnum_N ends by running CalcZnum, while
 * CalcZnum alone leaves the current list untouched.
 */
#include "mdlConvertCalcZnum.h"

#include <reviewdata.h>
#include <scoretableread.h>

#include <conversion.h>

#include <cmath>

namespace fintrans {

namespace {

// Count column of a class in the current list (8 per trade) and in the older one (3 per trade).
int currentColumn(int cls)
{
    // A class without a column, such as 0, gives -1, which the callers take as not counted.
    switch (cls) {
    case 6: return 0;
    case 5: return 1;
    case 3: return 2;
    case 2: return 3;
    case 1: return 4;
    default: return -1;
    }
}

int olderColumn(int cls)
{
    // Class 3 has no column in this layout and gives -1.
    switch (cls) {
    case 5: return 0;
    case 2: return 1;
    case 1: return 2;
    default: return -1;
    }
}

std::optional<int> wholeNumber(const QString &text)
{
    if (!vb::IsNumeric(text))
        return std::nullopt;
    const std::optional<double> value = vb::parseNumber(text);
    if (!value)
        return std::nullopt;
    // Rounds to the nearest integer, halves away from zero: 2.5 becomes 3.
    return int(std::lround(*value));
}

bool codeMatches(const QString &codeText, int code)
{
    // Compared unrounded, so a table code of 12.5 does not match 12.
    const std::optional<double> value = vb::parseNumber(codeText);
    return value && *value == code;
}

} // namespace

int qualificationClass(int code, int tradeRow, bool lecture)
{
    int cls = 0;
    if (code == 0) {
        cls = 0;
    } else if (code == 1 || code == 2 || code == 3 || code == 4 || code == 99) {
        cls = 1;
    } else if (code == 64) {
        cls = 3;
    } else {
        ReportMissingScoreTables();
        // The first matching row decides, and a code that matches none keeps class 0. tradeRow
        // indexes TradeClass unchecked, so it must be the zero-based trade.
        for (const scores::QualificationRow &row : gtQualificationTable()) {
            if (codeMatches(row.Code, code)) {
                cls = int(std::lround(row.TradeClass[std::size_t(tradeRow)]));
                break;
            }
        }
    }
    return cls == 5 && lecture ? 6 : cls;
}

void CalcZnum_N(int reviewYear)
{
    ReviewDataSet &d = reviewData();
    TechStaffList &list = d.gtTechStaffList[std::size_t(reviewYear)];
    list.TradeCount.cells.fill(0);
    list.ClassTotal.fill(0);
    const int pages = list.pageCount();
    for (int page = 0; page < pages; ++page) {
        for (int row = 0; row < 30; ++row) {
            const TechStaffEntry &entry = list.entry(page, row);
            std::array<int, 28> personClass{};
            int highest = 0;
            for (int slot = 0; slot < 2; ++slot) {
                const std::optional<int> code = wholeNumber(entry.Field7[std::size_t(slot)]);
                const std::optional<int> trade = wholeNumber(entry.Field6[std::size_t(slot)]);
                // A slot without a readable code or with a trade outside 1-28 is dropped whole,
                // which also keeps t inside the 28 elements.
                if (!code || !trade || *trade < 1 || *trade > 28)
                    continue;
                const int t = *trade - 1;
                const bool lecture = wholeNumber(entry.Field8[std::size_t(slot)]).value_or(0) == 1;
                const int cls = qualificationClass(*code, t, lecture);
                personClass[std::size_t(t)] = std::max(personClass[std::size_t(t)], cls);
                highest = std::max(highest, cls);
                // Trades count per slot, the person once: without the lecture flag, trade 3 in
                // class 5 and trade 7 in class 2 add 1 to column 1 of row 2, to column 3 of row 6
                // and to ClassTotal[1].
                if (const int column = currentColumn(personClass[std::size_t(t)]); column >= 0)
                    ++list.TradeCount(column, t);
            }
            if (const int column = currentColumn(highest); column >= 0)
                ++list.ClassTotal[std::size_t(column)];
        }
    }
    CalcZnum(reviewYear);
}

void CalcZnum(int reviewYear)
{
    ReviewDataSet &d = reviewData();
    TechStaffListOld &list = d.gtTechStaffListOld[std::size_t(reviewYear)];
    list.TradeCount.cells.fill(0);
    list.ClassTotal.fill(0);
    const int pages = list.pageCount();
    // Declared outside the row loops because a person may span rows; the elements go back to 0
    // once the person is counted.
    std::array<int, 28> personClass{};
    // A row with no text but a positive sum of codes carries on the person of the row above.
    auto isContinuation = [](const TechStaffEntryOld &entry) {
        int sum = 0;
        for (const qint16 code : entry.QualificationCodes)
            sum += code;
        for (const QString &name : entry.Texts) {
            if (!name.trimmed().isEmpty())
                return false;
        }
        return sum > 0;
    };
    for (int page = 0; page < pages; ++page) {
        for (int row = 0; row < 20; ++row) {
            const TechStaffEntryOld &entry = list.entry(page, row);
            for (const qint16 code : entry.QualificationCodes) {
                if (code == 0)
                    continue;
                if (code == 1 || code == 2 || code == 3 || code == 4 || code == 99) {
                    // These codes give class 1 just in the trades entered on the row, and only
                    // where no class is set yet; the other codes take a class for all 28 trades
                    // from the table.
                    for (const quint8 trade : entry.Trades) {
                        if (trade >= 1 && trade <= 28 && personClass[trade - 1] == 0)
                            personClass[trade - 1] = 1;
                    }
                    continue;
                }
                ReportMissingScoreTables();
                for (const scores::QualificationRow &qualification : gtQualificationTable()) {
                    if (!codeMatches(qualification.Code, code))
                        continue;
                    for (int t = 0; t < 28; ++t) {
                        const int cls = quint8(std::lround(qualification.TradeClass[std::size_t(t)]));
                        personClass[std::size_t(t)] = std::max(personClass[std::size_t(t)], cls);
                    }
                }
            }
            // Row 19 always closes the person, so a continuation does not cross a page. If row 5
            // continues row 4, row 4 is skipped here and both are counted together at row 5.
            if (row < 19 && isContinuation(list.entry(page, row + 1)))
                continue;
            int highest = 0;
            for (int t = 0; t < 28; ++t) {
                if (const int column = olderColumn(personClass[std::size_t(t)]); column >= 0)
                    ++list.TradeCount(column, t);
                highest = std::max(highest, personClass[std::size_t(t)]);
                personClass[std::size_t(t)] = 0;
            }
            if (const int column = olderColumn(highest); column >= 0)
                ++list.ClassTotal[std::size_t(column)];
        }
    }
}

} // namespace fintrans
