/*
 * Takes breakdown rows out of the "other" lines of the balance sheet and shows them as lines of
 * their own when they exceed 1/100 of total assets. Each call handles one section: it clears the
 * section's slots, then a Mover walks the rows and writes amount and name into the next free slot
 * or a fixed one. The plain functions use one common rule, while the Ex functions add the layouts
 * of Hokkaido and Osaka. Everything works on reviewData() and gtZaimuOptions, so LoadReviewOptions
 * has to run first. The IsOverPercentMoved functions check afterwards, without changing anything,
 * that each row above the limit has its slot.
 */
#include "mdlMoveOverPercentage.h"

#include "mdlGetRegPalamKs.h"

#include <amounttext.h>
#include <resstrings.h>
#include <reviewdata.h>

#include <conversion.h>
#include <vberror.h>

#include <cmath>
#include <optional>

namespace fintrans {

namespace {

constexpr int kSlots = 21;
constexpr int kFirstOtherName = 18729;   // + n gives "その他n" (full-width digits)
constexpr int kPrefectureOsaka = 27;

// Ties one "other" line to its rows, target section and names. In the tables below namedSlots
// equals the number of rows, lastRow - firstRow + 1, so every row could have a slot; change them
// together.
struct OtherLine final
{
    int line;           // breakdown line of the "other" line
    int firstRow;
    int lastRow;
    int separate;       // separately shown section
    int firstName;      // number of the first reset name
    int namedSlots;
    int sumEntry;
    int taxRow;         // consumption-tax row, -1: none
};

// Corporation section 1 (tangible fixed assets) has no "other" line; its entry is unused.
constexpr OtherLine kHojinSections[] = {
    {11, 1, 10, 0, 1, 10, 0, 5}, {-1, 0, -1, -1, 0, 0, -1, -1}, {16, 0, 7, 1, 12, 8, 1, -1},
    {23, 0, 7, 2, 20, 8, 2, -1}, {43, 1, 7, 3, 30, 7, 3, 7},    {49, 0, 3, 4, 37, 4, 4, -1},
};
// The sum entries continue where the corporation's end (5 to 8 after 0 to 4), so both statements
// can share gdblMovedItemSums without mixing.
constexpr OtherLine kKojinSections[] = {
    {7, 1, 9, 0, 1, 9, 5, 4}, {15, 0, 4, 1, 10, 5, 6, -1}, {24, 1, 9, 2, 15, 9, 7, 9}, {26, 0, 4, 3, 24, 5, 8, -1},
};

QString otherName(int number)
{
    return resString(kFirstOtherName + number);
}

std::optional<double> totalAssets(const QString &text)
{
    if (!vb::parseNumber(text))
        return std::nullopt;
    return ParseDouble(text);
}

// Truncated toward zero, in double precision: 2345678 gives 23456, -1050 gives -10.
double thresholdOf(double total)
{
    return std::trunc(total * 0.01);
}

bool isNumericText(const QString &text)
{
    return vb::parseNumber(text).has_value();
}

// The amount text in thousand yen, exactly: 1234567 gives 1234.567.
std::optional<vb::Decimal> thousandsOf(const QString &text)
{
    if (!isNumericText(text))
        return std::nullopt;
    // Exact decimal conversion is tried first, as hasSlotFor later compares the slot with the row
    // for equality. Going through double is the fallback for numbers tryCDec refuses, and nullopt
    // remains if that raises an error too.
    if (const std::optional<vb::Decimal> exact = vb::tryCDec(vb::Variant(text)))
        return *exact / vb::Decimal(1000);
    try {
        return vb::Decimal::fromDouble(ParseDouble(text)) / vb::Decimal(1000);
    } catch (const vb::Error &) {
        return std::nullopt;
    }
}

using SlotAmounts = std::array<vb::Variant, kSlots>;
using SlotNames = std::array<QString, kSlots>;

// All 21 amounts are cleared, but names are reset just for the first namedSlots slots; names
// beyond them stay as they were.
void resetSection(SlotAmounts &amounts, SlotNames &names, const OtherLine &rule)
{
    amounts.fill(vb::Variant(vb::Decimal(0)));
    for (int slot = 0; slot < rule.namedSlots; ++slot)
        names[slot] = otherName(rule.firstName + slot);
}

// The rows of one section and where their moves go.
template<typename Breakdown>
class Mover final
{
public:
    Mover(const Breakdown &breakdown, const OtherLine &rule, double threshold, SlotAmounts &amounts,
          SlotNames &names)
        : m_breakdown(breakdown)
        , m_rule(rule)
        , m_threshold(threshold)
        , m_amounts(&amounts)
        , m_names(&names)
    {
    }

    // Individual current assets in Hokkaido's old layout are shown on the corporation's sheet.
    void redirect(SlotAmounts &amounts, SlotNames &names)
    {
        m_amounts = &amounts;
        m_names = &names;
    }

    QString amount(int row) const { return m_breakdown.Amount(m_rule.line, row); }
    QString name(int row) const { return m_breakdown.Name(m_rule.line, row); }

    bool passesOnePercent(int row) const
    {
        const QString text = amount(row);
        // The comparison is strict and in yen: with total assets of 2345678 the limit is 23456, so
        // a row of 23456 stays and one of 23457 moves. With ZaimuPrtOver100 off no row passes.
        return isNumericText(text) && gtZaimuOptions.ZaimuPrtOver100 && ParseDouble(text) > m_threshold;
    }

    // Rows whose name contains the text for a missing account name, or the mark ◎, stay in the
    // "other" line whatever their amount.
    bool passesFull(int row) const
    {
        const QString rowName = name(row);
        return passesOnePercent(row) && !rowName.contains(QStringLiteral("科目名未記入"))
            && !rowName.contains(u'◎');
    }

    void moveRunning(int row)
    {
        // A slot a fixed row has taken in this call is not given away again.
        while (m_running < kSlots && m_fixed[m_running])
            ++m_running;
        // With no slot left the row is not moved, and its amount does not enter the sum either.
        if (m_running >= kSlots)
            return;
        move(row, m_running, gtZaimuOptions.ZaimuKakko);
        ++m_running;
    }

    // Neither the limit nor the row's name is tested here, so callers that need a test make it
    // first. The name is written without parentheses, and m_running stays put; moveRunning steps
    // over the slot later.
    void moveFixed(int row, int slot)
    {
        move(row, slot, false);
        m_fixed[slot] = true;
    }

    // The entry window's consumption-tax rule: only an amount above 0 is shown apart.
    void moveTaxRow(int row)
    {
        if (ParseDouble(amount(row)) > 0)
            moveRunning(row);
    }

    int running() const { return m_running; }
    void setRunning(int slot) { m_running = slot; }

    // Skips the slots that provision marks hold; the position in the marks lives for the
    // whole call, so marks lying together at the start are passed over before the first row.
    void skipProvisions(const std::array<quint8, 28> &marks, int &position, int lastMark)
    {
        while (position <= lastMark) {
            // The mark that ends a run is used up as well. With marks 1, 1, 0, 1 the first call
            // passes over two slots and consumes the 0; the call before the next row then finds
            // the last 1 and passes over one more slot.
            const quint8 mark = marks[position++];
            if (mark != 1)
                break;
            ++m_running;
        }
    }

private:
    void move(int row, int slot, bool inParentheses)
    {
        const QString text = amount(row);
        if (const std::optional<vb::Decimal> thousands = thousandsOf(text))
            (*m_amounts)[slot] = *thousands;
        // The slot holds thousand yen but the sum is kept in yen: 1234567 gives 1234.567 in the
        // slot and adds 1234567 here. Nothing in this code sets the sum back, so its starting
        // value comes from outside.
        reviewData().gdblMovedItemSums[m_rule.sumEntry] += ParseDouble(text);
        const QString rowName = name(row);
        (*m_names)[slot] = inParentheses ? QStringLiteral("(") + rowName + QStringLiteral(")") : rowName;
    }

    const Breakdown &m_breakdown;
    const OtherLine &m_rule;
    double m_threshold;
    SlotAmounts *m_amounts;
    SlotNames *m_names;
    int m_running = 0;
    std::array<bool, kSlots> m_fixed{};
};

// The converters' rule, the same for both statements.
template<typename Breakdown>
void moveConverted(Mover<Breakdown> &mover, const OtherLine &rule)
{
    for (int row = rule.firstRow; row <= rule.lastRow; ++row) {
        // With the option on, the tax row moves without any test of its amount, so even 0 takes a
        // slot; moveTaxRow, used by the Ex functions, asks for more than 0. With the option off
        // the row follows the common rule. A taxRow of -1 matches no row.
        if (row == rule.taxRow && gtZaimuOptions.ZaimuPrtTaxYet) {
            mover.moveRunning(row);
            continue;
        }
        if (mover.passesFull(row))
            mover.moveRunning(row);
    }
}

bool validSection(qint32 section, int count)
{
    return section >= 0 && section < count;
}

struct Layouts final
{
    bool hokkaido;
    bool osaka;
    bool currentNew;   // layout of the period being worked on
    bool baseNew;      // layout of period 0, which chooses the reset names
};

// The names follow period 0 and the slots the period being worked on, so the two flags can differ.
// A current period at or beyond kPeriodSlots counts as the old layout.
Layouts layouts()
{
    const ReviewDataSet &d = reviewData();
    const int period = d.gbytCurrentPeriod;
    return {d.glngPrefCode == 1, d.glngPrefCode == kPrefectureOsaka,
            period < kPeriodSlots && d.glngZaimuLayoutType[period] == 1, d.glngZaimuLayoutType[0] == 1};
}

} // namespace

void MoveOverPercentHojin(qint32 section, qint16 keep)
{
    Q_UNUSED(keep);
    ReviewDataSet &d = reviewData();
    const std::optional<double> total = totalAssets(d.gtHojinBSLines.Amount[55]);
    // Leaves before resetSection, so without a numeric total or with an invalid section the slots
    // keep their former content. Section 1 has to be refused because its table entry holds -1 as
    // line and target.
    if (!total || !validSection(section, 6) || section == 1)
        return;
    const OtherLine &rule = kHojinSections[section];
    // The target is entry 0 whatever the current period is.
    HojinSeparateItems &items = d.gtHojinSeparateItems[0];
    resetSection(items.Amount[rule.separate], items.Name[rule.separate], rule);
    Mover mover(d.gtHojinBSBreakdown, rule, thresholdOf(*total), items.Amount[rule.separate], items.Name[rule.separate]);
    moveConverted(mover, rule);
}

void MoveOverPercentKojin(qint32 section, qint16 keep)
{
    Q_UNUSED(keep);
    ReviewDataSet &d = reviewData();
    const std::optional<double> total = totalAssets(d.gtKojinBSLines.Amount[18]);
    // Unlike the corporation's table, this one has no unused entry, so sections 0 to 3 are all
    // accepted.
    if (!total || !validSection(section, 4))
        return;
    const OtherLine &rule = kKojinSections[section];
    KojinSeparateItems &items = d.gtKojinSeparateItems[0];
    resetSection(items.Amount[rule.separate], items.Name[rule.separate], rule);
    Mover mover(d.gtKojinBSBreakdown, rule, thresholdOf(*total), items.Amount[rule.separate], items.Name[rule.separate]);
    moveConverted(mover, rule);
}

void MoveOverPercentHojinEx(qint32 section, qint16 keep, qint32 category)
{
    Q_UNUSED(keep);
    ReviewDataSet &d = reviewData();
    const std::optional<double> total = totalAssets(d.gtHojinBSLines.Amount[55]);
    if (!total || !validSection(section, 6) || section == 1)
        return;
    const OtherLine &rule = kHojinSections[section];
    const Layouts l = layouts();
    // p1n and p1o are Hokkaido with the new and the old layout, p27o is Osaka with the old one.
    // Osaka's new layout gets no reserved slots.
    const bool p1n = l.hokkaido && l.currentNew;
    const bool p1o = l.hokkaido && !l.currentNew;
    const bool p27o = l.osaka && !l.currentNew;
    const bool taxYet = gtZaimuOptions.ZaimuPrtTaxYet;
    HojinSeparateItems &items = d.gtHojinSeparateItems[0];
    SlotAmounts &amounts = items.Amount[rule.separate];
    SlotNames &names = items.Name[rule.separate];
    resetSection(amounts, names, rule);
    Mover mover(d.gtHojinBSBreakdown, rule, thresholdOf(*total), amounts, names);
    const std::array<quint8, 28> &marks = d.gtZaimuFlags[0].Flag;

    switch (section) {
    case 0:
        if (l.hokkaido && l.baseNew)
            names[0] = QStringLiteral("販売用資産");
        if (l.osaka && !l.baseNew) {
            names[0] = QStringLiteral("販売用資産");
            names[1] = QStringLiteral("仮払金");
        }
        // Slots below the starting one are reserved for the rows that moveFixed places, here slot
        // 0 for row 6 and in Osaka also slot 1 for row 4.
        mover.setRunning(p1n ? 1 : p27o ? 2 : 0);
        // In Osaka's old layout row 4 goes to slot 1, row 6 to slot 0, and the first other row
        // above the limit to slot 2. Layouts with reserved slots test the amount alone; the others
        // also apply the name test of passesFull. The tax row is asked first, as it may be moved
        // below the limit.
        for (int row = rule.firstRow; row <= rule.lastRow; ++row) {
            if (row == rule.taxRow && taxYet)
                mover.moveTaxRow(row);
            else if ((p1n || p27o) && row == 6)
                mover.moveFixed(row, 0);
            else if (p27o && row == 4)
                mover.moveFixed(row, 1);
            else if (p1n || p27o ? mover.passesOnePercent(row) : mover.passesFull(row))
                mover.moveRunning(row);
        }
        break;
    case 2:
        // No layout reserves slots in this section and it has no tax row, so the result is the
        // same as that of moveConverted.
        for (int row = rule.firstRow; row <= rule.lastRow; ++row) {
            if (mover.passesFull(row))
                mover.moveRunning(row);
        }
        break;
    case 3:
        if (l.hokkaido && l.baseNew)
            names[0] = QStringLiteral("保険積立金");
        mover.setRunning(l.hokkaido ? 1 : 0);
        for (int row = rule.firstRow; row <= rule.lastRow; ++row) {
            // Category matters in this section and the new Hokkaido layout alone. With category 0,
            // row 1 takes slot 0 whatever its amount and the other rows need to pass just the
            // limit.
            if (p1n && category == 0) {
                if (row == 1)
                    mover.moveFixed(row, 0);
                else if (mover.passesOnePercent(row))
                    mover.moveRunning(row);
                continue;
            }
            if (!mover.passesFull(row))
                continue;
            // Row 0 stays in the "other" line in these layouts even when it is above the limit.
            // With category 4, row 1 still gets slot 0, but here it must have passed the full test
            // first.
            if ((p1o || (p1n && category == 4)) && row == 0)
                continue;
            if (p1n && category == 4 && row == 1)
                mover.moveFixed(row, 0);
            else
                mover.moveRunning(row);
        }
        break;
    case 4: {
        if (l.hokkaido) {
            names[0] = QStringLiteral("完成工事補償引当金");
            if (l.baseNew)
                names[1] = QStringLiteral("未払消費税");
        }
        if (l.osaka && !l.baseNew) {
            names[0] = QStringLiteral("引当金");
            names[1] = QStringLiteral("引当金");
            names[2] = QStringLiteral("仮受金");
            names[3] = QStringLiteral("未払消費税等");
        }
        mover.setRunning(p1n ? 2 : p1o ? 1 : p27o ? 2 : 0);
        int position = l.hokkaido ? 8 : 7;
        constexpr int kLimit = 7;
        // The order matters: rows with fixed slots come before those that take the next free one.
        // In Osaka's old layout, without provision marks, row 7 takes slot 3 and row 1 slot 2, so
        // the next row to pass steps over both and lands in slot 4. If row 2 came before row 1, it
        // would get slot 2 and then be overwritten.
        for (int row : {7, 1, 2, 3, 4, 5, 6}) {
            if (mover.running() >= kLimit)
                break;
            mover.skipProvisions(marks, position, 11);
            // The new Hokkaido and the old Osaka layout show the tax row apart even with
            // ZaimuPrtTaxYet off, and the fixed moves also take an amount of 0. When this
            // condition fails, row 7 is treated like any other row.
            if (row == 7 && (taxYet || p1n || p27o)) {
                if (l.hokkaido)
                    mover.moveFixed(row, 1);
                else if (l.osaka)
                    mover.moveFixed(row, 3);
                else
                    mover.moveTaxRow(row);
            } else if (row == 1 && p27o) {
                mover.moveFixed(row, 2);
            } else if (mover.passesFull(row)) {
                mover.moveRunning(row);
            }
        }
        break;
    }
    case 5: {
        if (l.osaka && !l.baseNew)
            names[0] = QStringLiteral("引当金");
        // Osaka's old layout keeps slot 0 for the name set above; no row is moved into it here, so
        // its amount stays 0.
        mover.setRunning(p27o ? 1 : 0);
        int position = 15;
        constexpr int kLimit = 4;
        for (int row = rule.firstRow; row <= rule.lastRow; ++row) {
            if (mover.running() >= kLimit)
                break;
            mover.skipProvisions(marks, position, 16);
            if (mover.passesFull(row))
                mover.moveRunning(row);
        }
        break;
    }
    default:
        break;
    }
}

void MoveOverPercentKojinEx(qint32 section, qint16 keep)
{
    Q_UNUSED(keep);
    ReviewDataSet &d = reviewData();
    const std::optional<double> total = totalAssets(d.gtKojinBSLines.Amount[18]);
    if (!total || !validSection(section, 4))
        return;
    const OtherLine &rule = kKojinSections[section];
    const Layouts l = layouts();
    const bool p1o = l.hokkaido && !l.currentNew;
    const bool p27o = l.osaka && !l.currentNew;
    const bool taxYet = gtZaimuOptions.ZaimuPrtTaxYet;
    KojinSeparateItems &items = d.gtKojinSeparateItems[0];
    SlotAmounts &amounts = items.Amount[rule.separate];
    SlotNames &names = items.Name[rule.separate];
    resetSection(amounts, names, rule);
    Mover mover(d.gtKojinBSBreakdown, rule, thresholdOf(*total), amounts, names);
    const std::array<quint8, 28> &marks = d.gtZaimuFlags[0].Flag;

    switch (section) {
    case 0: {
        if (l.hokkaido) {
            // Hokkaido shows a sole proprietor's current assets on the corporation's sheet.
            HojinSeparateItems &hojin = d.gtHojinSeparateItems[0];
            // The corporation's slots are cleared for both Hokkaido layouts, with the sole
            // proprietor's rule and so its nine names, but just the old layout sends the rows
            // there. With the new layout they stay on the sole proprietor's sheet.
            resetSection(hojin.Amount[0], hojin.Name[0], rule);
            if (p1o)
                mover.redirect(hojin.Amount[0], hojin.Name[0]);
        }
        for (int row = rule.firstRow; row <= rule.lastRow; ++row) {
            if (row == rule.taxRow && taxYet)
                mover.moveTaxRow(row);
            else if (l.hokkaido && (row == 5 || row == 6))
                continue;
            else if (mover.passesFull(row))
                mover.moveRunning(row);
        }
        break;
    }
    case 1:
        for (int row = rule.firstRow; row <= rule.lastRow; ++row) {
            if (mover.passesFull(row))
                mover.moveRunning(row);
        }
        break;
    case 2: {
        if (l.hokkaido)
            names[0] = QStringLiteral("未払費用");
        if (l.osaka)
            names[0] = QStringLiteral("未払消費税");
        // Slot 0 is reserved in both Hokkaido layouts, for the name set above, and in Osaka's old
        // one for the tax row.
        mover.setRunning(l.hokkaido || p27o ? 1 : 0);
        int position = 21;
        constexpr int kLimit = 9;
        for (int row = rule.firstRow; row <= rule.lastRow; ++row) {
            if (mover.running() >= kLimit)
                break;
            mover.skipProvisions(marks, position, 23);
            // Osaka's old layout puts the tax row into slot 0 whatever its amount. In its new
            // layout the row moves when ZaimuPrtTaxYet is on and the amount is above 0; with the
            // option off it stays, even above the limit.
            if (row == rule.taxRow && (taxYet || l.osaka)) {
                if (p27o)
                    mover.moveFixed(row, 0);
                else if (taxYet)
                    mover.moveTaxRow(row);
            } else if (l.hokkaido && row == 2) {
                continue;
            } else if (mover.passesFull(row)) {
                mover.moveRunning(row);
            }
        }
        break;
    }
    case 3: {
        // No prefecture has rules of its own in this section; just the two provision marks, 25 and
        // 26, can push the rows to later slots.
        int position = 25;
        constexpr int kLimit = 5;
        for (int row = rule.firstRow; row <= rule.lastRow; ++row) {
            if (mover.running() >= kLimit)
                break;
            mover.skipProvisions(marks, position, 26);
            if (mover.passesFull(row))
                mover.moveRunning(row);
        }
        break;
    }
    default:
        break;
    }
}

namespace {

// Whether some slot of `amounts` (first `slots` of them) holds the row's amount in thousands.
bool hasSlotFor(const SlotAmounts &amounts, int slots, const QString &rowAmount)
{
    const double yen = ParseDouble(rowAmount);
    for (int slot = 0; slot < slots; ++slot) {
        try {
            // Compares in yen as exact decimals: a slot of 1234.567 times 1000 equals a row of
            // 1234567. Names are not compared, so any slot with the same amount will do. If a
            // conversion or the product raises an error, the same test is made in double
            // precision.
            if (vb::CDec(amounts[slot]) * vb::Decimal(1000) == vb::CDec(vb::Variant(rowAmount)))
                return true;
        } catch (const vb::Error &) {
            if (VariantToDouble(amounts[slot]) * 1000 == yen)
                return true;
        }
    }
    return false;
}

template<typename Breakdown, typename Items, std::size_t N>
bool allMoved(const QString &totalText, const Breakdown &breakdown, const Items &items,
              const OtherLine (&sections)[N])
{
    const std::optional<double> total = totalAssets(totalText);
    if (!total)
        return true;
    // Uses the same truncated limit as the move itself; a different rounding here could report
    // rows the move had rightly left in place.
    const double threshold = thresholdOf(*total);
    for (const OtherLine &rule : sections) {
        if (rule.line < 0)
            continue;
        const int slots = rule.lastRow - rule.firstRow + 1;
        for (int row = rule.firstRow; row <= rule.lastRow; ++row) {
            const QString text = breakdown.Amount(rule.line, row);
            // Rows that are not numeric or not above the limit need no slot. With ZaimuPrtOver100
            // off this skips every row, so the answer is true, as it also is when total assets is
            // no number.
            if (!isNumericText(text) || !gtZaimuOptions.ZaimuPrtOver100 || ParseDouble(text) <= threshold)
                continue;
            if (!hasSlotFor(items.Amount[rule.separate], slots, text))
                return false;
        }
    }
    return true;
}

} // namespace

bool IsOverPercentMovedHojin()
{
    // Amount[55] is the total the corporation's move functions take their limit from, and entry 0
    // is where they write, so the check reads exactly what they used.
    const ReviewDataSet &d = reviewData();
    return allMoved(d.gtHojinBSLines.Amount[55], d.gtHojinBSBreakdown, d.gtHojinSeparateItems[0], kHojinSections);
}

bool IsOverPercentMovedKojin()
{
    const ReviewDataSet &d = reviewData();
    return allMoved(d.gtKojinBSLines.Amount[18], d.gtKojinBSBreakdown, d.gtKojinSeparateItems[0], kKojinSections);
}

} // namespace fintrans
