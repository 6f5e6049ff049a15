// The balance-sheet transfer of the statement entry: the side-business receivable and payable,
// the detail lines into the yen work statements under the statements' own numbering, the
// fixed-asset register by asset group, and the 1% notice.

#include "zaimudetailssession.h"

#include <amounttext.h>
#include <reviewdata.h>

#include <conversion.h>
#include <format.h>
#include <variant.h>

#include <cmath>
#include <optional>
#include <span>

namespace fintrans {

namespace {

bool holdsNumber(const QString &text)
{
    return vb::IsNumeric(text);
}

// Work amount = the line's text, unchanged (the posting turns it into a number).
template<std::size_t N, std::size_t M>
void copyLines(std::array<vb::Variant, N> &work, const std::array<QString, M> &lines,
               std::initializer_list<std::pair<int, int>> pairs)
{
    for (const auto &[amount, line] : pairs)
        work[std::size_t(amount)] = vb::Variant(lines[std::size_t(line)]);
}

template<std::size_t N, std::size_t M>
void copyRange(std::array<vb::Variant, N> &work, int firstAmount, const std::array<QString, M> &lines, int firstLine,
               int lastLine)
{
    for (int line = firstLine; line <= lastLine; ++line)
        work[std::size_t(firstAmount + line - firstLine)] = vb::Variant(lines[std::size_t(line)]);
}

void subtract(vb::Variant &amount, double moved)
{
    // The slot holds a number from here on instead of the line's text. A copy into the same slot
    // has to come first, or it would overwrite the result.
    amount = VariantToDouble(amount) - moved;
}

} // namespace

QString AdjustAmountText(const QString &text, double amount, bool subtract)
{
    const double base = ParseDouble(text);
    return AmountText(subtract ? base - amount : base + amount);
}

// Moves an entry's amount out of the collective line: an entry of 300 sets ownLine to 300 and
// takes otherLine from 1000 to 700. The entry itself stays, so a second run on the same lines
// would deduct it again. The transfers see the new amounts only if this has run before them.
void ZaimuDetailsSession::BookKengyoReceivables()
{
    ReviewDataSet &d = reviewData();
    const auto book = [](const QString &entry, QString &ownLine, QString &otherLine) {
        if (!holdsNumber(entry))
            return;
        const double amount = ParseDouble(entry);
        ownLine = AdjustAmountText(QString(), amount, false);
        otherLine = AdjustAmountText(otherLine, amount, true);
    };
    if (mlngCategory == 0) {
        auto &lines = d.gtHojinBSLines.Amount;
        book(d.gtHojinBSBreakdown.Amount(11, 0), lines[3], lines[11]);
        book(d.gtHojinBSBreakdown.Amount(43, 0), lines[58], lines[68]);
    } else if (mlngCategory == 4) {
        auto &lines = d.gtKojinBSLines.Amount;
        book(d.gtKojinBSBreakdown.Amount(7, 0), lines[3], lines[7]);
        book(d.gtKojinBSBreakdown.Amount(24, 0), lines[21], lines[27]);
    }
}

void ZaimuDetailsSession::TransferFixedAssetRegister()
{
    ReviewDataSet &d = reviewData();
    struct Group final { int first, last, acquisition, depreciation, book; };
    // Register entries first to last feed three slots of one group, which lie in the order
    // acquisition, depreciation, book. The line copies in the two transfers leave these slots out.
    static constexpr Group kGroups[] = {{0, 4, 19, 20, 21}, {5, 9, 22, 23, 24}, {10, 12, 25, 26, 27}, {13, 13, 31, 32, 33}};
    const FixedAssetRegister &reg = d.gtFixedAssetRegister;
    for (const Group &g : kGroups) {
        double acquisitionTotal = 0;
        double bookTotal = 0;
        for (int e = g.first; e <= g.last; ++e) {
            const double book = ParseDouble(reg.Column2[std::size_t(e)]);
            const double acquisition = ParseDouble(reg.Column1[std::size_t(e)]);
            // A book value above the acquisition cost is taken as the cost, which keeps
            // depreciation from falling below 0. Entries 100/80 and 30/50 give acquisition 150,
            // book 130 and depreciation 20.
            acquisitionTotal += book > acquisition ? book : acquisition;
            bookTotal += book;
        }
        d.gtHojinZaimuYen.BS[std::size_t(g.acquisition)] = acquisitionTotal;
        d.gtHojinZaimuYen.BS[std::size_t(g.book)] = bookTotal;
        d.gtHojinZaimuYen.BS[std::size_t(g.depreciation)] = acquisitionTotal - bookTotal;
    }
}

void ZaimuDetailsSession::TransferHojinBS()
{
    ReviewDataSet &d = reviewData();
    auto &work = d.gtHojinZaimuYen.BS;
    const auto &lines = d.gtHojinBSLines.Amount;
    const auto &moved = d.gdblMovedItemSums;
    // The period serves as an array index; a value past the last period falls back to 0.
    const int cur = d.gbytCurrentPeriod < kPeriods ? d.gbytCurrentPeriod : 0;
    const bool hokkaido = d.glngPrefCode == 1;
    const bool oldLayoutHokkaido = hokkaido && d.glngZaimuLayoutType[std::size_t(cur)] == 0;

    copyRange(work, 0, lines, 0, 10);
    copyRange(work, 16, lines, 11, 13);
    subtract(work[16], moved[0]);
    TransferFixedAssetRegister();
    copyLines(work, lines, {{28, 26}, {29, 27}, {34, 31}, {35, 34}, {36, 32}, {37, 33}});
    copyRange(work, 39, lines, 35, 42);
    subtract(work[39], moved[1]);
    copyRange(work, 48, lines, 43, 46);
    subtract(work[48], moved[2]);
    if (oldLayoutHokkaido) {
        copyLines(work, lines, {{54, 49}, {58, 50}, {60, 51}});
    } else {
        copyRange(work, 52, lines, 47, 52);
        copyLines(work, lines, {{59, 53}});
    }
    copyLines(work, lines, {{61, 54}, {62, 55}});
    copyRange(work, 63, lines, 56, 66);
    if (hokkaido)
        work[74] = vb::Variant(AdjustAmountText(lines[67], ParseDouble(d.gtHojinBSBreakdown.Amount(42, 1)), true));
    else
        work[74] = vb::Variant(lines[67]);
    copyRange(work, 80, lines, 68, 74);
    subtract(work[80], moved[3]);
    copyRange(work, 89, lines, 75, 77);
    subtract(work[89], moved[4]);
    copyRange(work, 92, lines, 78, 80);
    copyLines(work, lines, {{95, 102}, {98, 83}, {99, 84}, {100, 85}, {101, 86}, {102, 87}, {103, 103}, {104, 101}});
    copyLines(work, lines, {{105, 88}, {106, 91}, {107, 92}, {108, 93}, {109, 94}, {110, 95}, {111, 96}, {112, 97}});
    copyLines(work, lines, {{97, oldLayoutHokkaido ? 99 : 100}});
    if (!oldLayoutHokkaido && holdsNumber(lines[99])) {
        if (vb::IsNumeric(work[105]))
            work[105] = VariantToDouble(work[105]) + ParseDouble(lines[99]);
        else
            work[105] = vb::Variant(lines[99]);
    }
    if (hokkaido) {
        // The provision of the current liabilities is shown as an item of its own.
        HojinSeparateItems &items = d.gtHojinSeparateItems[std::size_t(cur)];
        items.Amount[3][0] = ParseDouble(d.gtHojinBSBreakdown.Amount(42, 1)) / 1000.0;
        items.Name[3][0] = d.gtHojinBSBreakdown.Name(42, 1);
    }
}

void ZaimuDetailsSession::TransferKojinBS()
{
    ReviewDataSet &d = reviewData();
    auto &kwork = d.gtKojinZaimuYen.BS;
    auto &hwork = d.gtHojinZaimuYen.BS;
    auto &klines = d.gtKojinBSLines.Amount;
    const auto &hlines = d.gtHojinBSLines.Amount;
    const auto &moved = d.gdblMovedItemSums;
    const int cur = d.gbytCurrentPeriod < kPeriods ? d.gbytCurrentPeriod : 0;
    const bool hokkaido = d.glngPrefCode == 1;

    if (!hokkaido) {
        copyRange(kwork, 0, klines, 0, 6);
        copyRange(kwork, 10, klines, 7, 15);
    } else {
        // In Hokkaido the individual's assets are shown on the corporation's statement.
        copyRange(hwork, 0, klines, 0, 4);
        copyLines(hwork, klines, {{6, 5}, {7, 6}});
        for (int k = 0; k < 2; ++k) {
            const QString &entry = d.gtKojinBSBreakdown.Amount(7, 5 + k);
            hwork[std::size_t(8 + k)] = ParseDouble(entry);
            d.gtHojinZaimu[std::size_t(cur)].BSName[std::size_t(9 + k)] = d.gtKojinBSBreakdown.Name(7, 5 + k);
            klines[7] = AdjustAmountText(klines[7], ParseDouble(entry), true);
        }
        copyRange(hwork, 16, klines, 7, 9);

        TransferFixedAssetRegister();
        copyLines(hwork, hlines, {{28, 26}, {29, 27}, {34, 31}, {35, 34}, {36, 32}, {37, 33}});
        copyRange(hwork, 39, hlines, 35, 42);
        copyRange(hwork, 48, hlines, 43, 46);
        // The first entry of row 23 gets slot 42 and comes off slot 48. This has to follow the
        // copies above, which write both slots.
        const double investment = ParseDouble(d.gtHojinBSBreakdown.Amount(23, 0));
        hwork[42] = investment;
        subtract(hwork[48], investment);
        d.gtHojinZaimu[std::size_t(cur)].BS[62] = ParseDouble(klines[18]) / 1000.0;
    }
    copyRange(kwork, 20, klines, 16, 26);
    if (hokkaido) {
        KojinSeparateItems &items = d.gtKojinSeparateItems[std::size_t(cur)];
        const QString &entry = d.gtKojinBSBreakdown.Amount(24, 2);
        items.Amount[2][0] = ParseDouble(entry) / 1000.0;
        items.Name[2][0] = d.gtKojinBSBreakdown.Name(24, 2);
        klines[27] = AdjustAmountText(klines[27], ParseDouble(entry), true);
    }
    copyRange(kwork, 34, klines, 27, 29);
    copyRange(kwork, 39, klines, 30, 38);
    subtract(kwork[10], moved[5]);
    subtract(kwork[20], moved[6]);
    subtract(kwork[34], moved[7]);
    subtract(kwork[39], moved[8]);
    // In Hokkaido the asset lines stand in the corporation's slots, so the moved sums must come
    // off there as well.
    if (hokkaido) {
        subtract(hwork[16], moved[5]);
        subtract(hwork[39], moved[1]);
        subtract(hwork[48], moved[2]);
    }
}

namespace {

struct NoticeSection final
{
    int breakdownRow;
    int lastEntry;
    bool corporationTable;   // rows of gtHojinBSBreakdown (else gtKojinBSBreakdown)
    const char *start;
};

constexpr NoticeSection kHojinAssets[] = {
    {11, 10, true, "(法人)貸借対照表のその他流動資産の内訳に、資産合計の100分の1（"},
    {16, 7, true, "(法人)貸借対照表のその他無形固定資産の内訳に、資産合計の100分の1（"},
    {23, 7, true, "(法人)貸借対照表のその他投資等の内訳に、資産合計の100分の1（"},
};
constexpr NoticeSection kHojinLiabilities[] = {
    {43, 10, true, "(法人)貸借対照表のその他流動負債の内訳に、負債資本合計の100分の1（"},
    {49, 7, true, "(法人)貸借対照表のその他固定負債の内訳に、負債資本合計の100分の1（"},
};
// Rows 16 and 23 are read from the corporation's breakdown, matching TransferKojinBS, which takes
// the Hokkaido fixed assets from the corporation's lines.
constexpr NoticeSection kKojinAssetsHokkaido[] = {
    {7, 9, false, "(個人)貸借対照表のその他流動資産の内訳に、資産合計の100分の1（"},
    {16, 7, true, "(個人)貸借対照表のその他無形固定資産の内訳に、資産合計の100分の1（"},
    {23, 7, true, "(個人)貸借対照表のその他投資等の内訳に、資産合計の100分の1（"},
};
constexpr NoticeSection kKojinAssets[] = {
    {7, 9, false, "(個人)貸借対照表のその他流動資産の内訳に、資産合計の100分の1（"},
    {15, 4, false, "(個人)貸借対照表のその他固定資産の内訳に、資産合計の100分の1（"},
};
constexpr NoticeSection kKojinLiabilities[] = {
    {24, 9, false, "(個人)貸借対照表のその他流動負債の内訳に、負債資本合計の100分の1（"},
    {26, 4, false, "(個人)貸借対照表のその他固定負債の内訳に、負債資本合計の100分の1（"},
};

// One line per section that holds an entry above the threshold (an unreadable entry counts
// as above it).
void appendSections(QString &text, std::span<const NoticeSection> sections, double threshold)
{
    const ReviewDataSet &d = reviewData();
    for (const NoticeSection &s : sections) {
        bool over = false;
        for (int entry = 0; entry <= s.lastEntry && !over; ++entry) {
            const QString &amount = s.corporationTable ? d.gtHojinBSBreakdown.Amount(s.breakdownRow, entry)
                                                       : d.gtKojinBSBreakdown.Amount(s.breakdownRow, entry);
            // Strictly above: an entry equal to the threshold adds no line, nor does one that is
            // no number.
            if (holdsNumber(amount) && ParseDouble(amount) > threshold)
                over = true;
        }
        if (over) {
            text += QLatin1Char('\n') + QString::fromUtf8(s.start) + vb::Format(vb::Variant(threshold), "#,###")
                    + QStringLiteral("円）を超える金額が入力されています。  ") + QLatin1Char('\n');
        }
    }
}

// The threshold of a total text: 1 % truncated toward zero; nullopt when the total is no number.
std::optional<double> thresholdOf(const QString &total)
{
    if (!holdsNumber(total))
        return std::nullopt;
    // A total of 12345678 gives 123456, and one of 99 gives 0.
    return std::trunc(ParseDouble(total) * 0.01);
}

} // namespace

// Checks the asset side, then the liability side, against 1% of that side's own total. The
// category picks totals and sections together; one other than 0 and 4 gives an empty text, as does
// a check that finds nothing.
QString ZaimuDetailsSession::BuildOnePercentNotice() const
{
    const ReviewDataSet &d = reviewData();
    std::span<const NoticeSection> assets;
    std::span<const NoticeSection> liabilities;
    QString assetTotal;
    QString liabilityTotal;
    QString who;
    if (mlngCategory == 0) {
        assets = kHojinAssets;
        liabilities = kHojinLiabilities;
        assetTotal = d.gtHojinBSLines.Amount[55];
        liabilityTotal = d.gtHojinBSLines.Amount[97];
        who = QStringLiteral("(法人)");
    } else if (mlngCategory == 4) {
        assets = d.glngPrefCode == 1 ? std::span<const NoticeSection>(kKojinAssetsHokkaido)
                                     : std::span<const NoticeSection>(kKojinAssets);
        liabilities = kKojinLiabilities;
        assetTotal = d.gtKojinBSLines.Amount[18];
        liabilityTotal = d.gtKojinBSLines.Amount[38];
        who = QStringLiteral("(個人)");
    } else {
        return QString();
    }

    QString text;
    if (const std::optional<double> threshold = thresholdOf(assetTotal)) {
        // At 0 the sections are skipped, since any positive amount would exceed it. A total that
        // is no number is a different case and gets a message of its own.
        if (*threshold > 0)
            appendSections(text, assets, *threshold);
    } else {
        text += QLatin1Char('\n') + who + QStringLiteral("貸借対照表の資産合計が入力されていません。") + QLatin1Char('\n');
    }
    if (const std::optional<double> threshold = thresholdOf(liabilityTotal)) {
        if (*threshold > 0)
            appendSections(text, liabilities, *threshold);
    } else {
        text += QLatin1Char('\n') + who + QStringLiteral("貸借対照表の負債資産合計が入力されていません。") + QLatin1Char('\n');
    }
    if (!text.isEmpty())
        text += QLatin1Char('\n') + QStringLiteral("※該当科目は財務諸表に自動的に科目計上されます。");
    return text;
}

} // namespace fintrans
