// The corporation balance sheet of the old layout from a report file: lines, separately
// shown items under the 1% rule, and the notes on consumption tax and the other note texts.

#include "clicksreportfile.h"

#include <conversion.h>
#include <format.h>
#include <mdlGetRegPalamKs.h>
#include <resstrings.h>
#include <reviewdata.h>
#include <rounding.h>
#include <vberror.h>

#include <initializer_list>
#include <vector>

namespace fintrans {

namespace {

using vb::Decimal;

// Builds a corporation year's balance sheet in thousand yen from the buffer B, together with the
// separately shown items and the notes. ConvertReportHojinBS clears the targets, lets placeLines
// fill the lines and totals, then moves items out of five "other" lines into named entries, and
// last writes the notes. The threshold for moving comes from bs[62], so the lines and their totals
// must be complete first. Each buffer line is rounded on its own, and a moved item is subtracted
// with the same rounded value that was added. A vb::Error anywhere ends the step with false.
Decimal T(int line)
{
    return RoundConverted(clicksReportBuffers().B.at(std::size_t(line)) / Decimal(1000));
}

Decimal sumT(std::initializer_list<int> lines)
{
    Decimal total;
    for (const int line : lines)
        total += T(line);
    return total;
}

Decimal rangeT(int first, int last)
{
    Decimal total;
    for (int line = first; line <= last; ++line)
        total += T(line);
    return total;
}

// Amount and its depreciation in pairs: the net of each pair whose amount is not 0.
Decimal netOf(std::initializer_list<int> lines)
{
    // A pair whose rounded amount is 0 is left out together with its depreciation, so it cannot
    // make the net negative. Pairs of 900 and 350 and of 0 and 20 give 550, not 530.
    Decimal total;
    for (const int line : lines)
        if (T(line) != Decimal(0))
            total += T(line) - T(line + 1);
    return total;
}

vb::Variant V(const Decimal &value)
{
    return vb::Variant(value);
}

Decimal amount(const vb::Variant &value)
{
    return vb::CDec(value);
}

// One group of separately shown items: the bs line they are taken from, the index of the last free
// entry, and the names for buffer lines that the file left blank.
struct Section
{
    int section;
    int otherLine;
    int lastEntry;
    std::vector<std::pair<int, const char16_t *>> defaults;
};

// Each Recalc call follows the lines it adds up, and the groups go from assets to liabilities to
// capital. R4 is the rounded A[1], and pref1 decides which of two intangible items gets a line of
// its own.
void placeLines(std::array<vb::Variant, 121> &bs, const Decimal &R4, bool pref1)
{
    const ClicksReportBuffers &b = clicksReportBuffers();
    bs[0] = V(rangeT(0, 6));
    bs[1] = V(sumT({7, 8, 11}) - (b.W[15] == 2 ? T(9) + T(10) : Decimal(0)));
    bs[2] = V(rangeT(12, 14));
    bs[3] = V(T(37));
    bs[4] = V(rangeT(15, 17));
    bs[5] = V(T(21));
    bs[6] = V(rangeT(22, 24));
    bs[7] = V(rangeT(25, 29));
    bs[8] = V(T(30));
    bs[9] = V(rangeT(31, 35));
    bs[10] = V(T(207) + T(208));
    bs[16] = V(sumT({36, 38, 39, 40, 41, 45, 48, 51, 54, 57, 60, 63, 66, 69}));
    bs[17] = V(sumT({42, 196, 81}));
    RecalcHojinCurrentAssets();
    // Three figures per group: the amounts in bs[19], the depreciation in bs[21] and the net in
    // bs[20]. The next two groups are laid out in the same way.
    bs[19] = V(sumT({43, 46, 49, 52, 55, 58, 61, 64}));
    bs[21] = V(sumT({44, 47, 50, 53, 56, 59, 62, 65}));
    bs[20] = V(netOf({43, 46, 49, 52, 55, 58, 61, 64}));
    bs[22] = V(sumT({67, 70, 73, 76, 79}));
    bs[24] = V(sumT({68, 71, 74, 77, 80}));
    bs[23] = V(netOf({67, 70, 73, 76, 79}));
    bs[25] = V(sumT({82, 85, 88}));
    bs[27] = V(sumT({83, 86, 89}));
    bs[26] = V(netOf({82, 85, 88}));
    bs[28] = V(T(91));
    bs[29] = V(T(92));
    bs[31] = V(T(93));
    bs[33] = V(T(94));
    bs[32] = V(amount(bs[31]) != Decimal(0) ? amount(bs[31]) - amount(bs[33]) : Decimal(0));
    RecalcHojinTangibleAssets();
    bs[35] = V(pref1 ? T(98) : T(19));
    bs[36] = V(T(96));
    bs[37] = V(T(97));
    bs[39] = V(sumT({84, 87, 90, 99, 100}) + (pref1 ? T(19) : T(98)));
    RecalcHojinIntangibleAssets();
    bs[41] = V(T(101) + T(102));
    bs[42] = V(T(104) + T(105));
    bs[43] = V(T(107));
    bs[44] = V(sumT({118, 198, 199}));
    bs[45] = V(T(108));
    bs[46] = V(T(209) + T(210));
    bs[48] = V(T(75) + T(78) + rangeT(109, 117));
    bs[49] = V(T(119));
    RecalcHojinInvestments();
    bs[52] = V(T(120));
    bs[53] = V(T(121));
    bs[54] = V(T(125) + T(126));
    bs[55] = V(T(122));
    bs[56] = V(T(123));
    bs[57] = V(T(124));
    bs[59] = V(T(127));
    RecalcHojinDeferredAssets();
    bs[63] = V(T(128));
    bs[64] = V(T(129) + T(130));
    bs[65] = V(T(149));
    bs[66] = V(sumT({95, 103, 131, 18, 215}));
    bs[67] = V(rangeT(132, 134));
    bs[68] = V(T(137) + T(138));
    // R4 is added here and subtracted from bs[105], which moves it from retained earnings to
    // current liabilities without changing the sum of both sides.
    bs[69] = V(T(72) + T(135) + R4);
    bs[70] = V(T(211) + T(212));
    bs[71] = V(T(139) + T(140));
    bs[72] = V(sumT({106, 141, 142, 145}));
    bs[73] = V(T(143) + T(144));
    bs[74] = V(T(202));
    bs[80] = V(sumT({136, 148, 150, 151, 152, 195, 189}));
    RecalcHojinCurrentLiabilities();
    bs[82] = V(T(154));
    bs[83] = V(T(156));
    bs[84] = V(T(157) + T(197));
    bs[85] = V(T(213) + T(214));
    bs[86] = V(T(203));
    bs[89] = V(rangeT(159, 162));
    RecalcHojinFixedLiabilities();
    bs[92] = V(T(163));
    bs[93] = V(T(164) + T(165));
    bs[94] = V(T(166));
    bs[95] = V(T(236));
    bs[96] = V(T(237));
    RecalcHojinOtherCapitalSurplus();
    for (int i = 0; i < 4; ++i)
        bs[std::size_t(100 + i)] = V(T(167 + i));
    RecalcHojinVoluntaryReserves();
    bs[105] = V(T(171) - T(172) - R4);
    RecalcHojinRetainedEarnings();
    bs[107] = V(T(238));
    bs[108] = V(T(232));
    bs[109] = V(rangeT(240, 242));
    bs[110] = V(sumT({20, 204, 205}));
    RecalcHojinCapital();
}

// The exempt case is tested first because it applies whatever W[3] says. The tax-included text
// remains only when W[3] and W[0] are both 0, a case in which setTaxFactor also sets the factor to
// 1.
QString consumptionTaxNote()
{
    const auto &W = clicksReportBuffers().W;
    if (W[0] == 2)
        return QStringLiteral("消費税免税事業者につき税込み");
    if (W[3] != 0 || W[0] != 0)
        return QStringLiteral("税抜方式によっている");
    return QStringLiteral("税込方式によっている");
}

} // namespace

bool ConvertReportHojinBS(qint32 year)
{
    ClicksReportBuffers &b = clicksReportBuffers();
    b.Y = year;
    try {
        // The check stands inside the try, so a year out of range returns false like any other
        // vb::Error.
        if (year < 0 || year >= kPeriods)
            throw vb::makeError(9);
        ReviewDataSet &d = reviewData();
        const std::size_t y = std::size_t(year);
        HojinZaimu &z = d.gtHojinZaimu[y];
        HojinSeparateItems &sep = d.gtHojinSeparateItems[y];
        const bool pref1 = d.glngPrefCode == 1;

        // 1. Reset.
        const int firstId[] = {18730, 18741, 18749, 18759, 18766};
        // Entries per section, each one more than the lastEntry of that section below; entry names
        // start from consecutive resource ids.
        const int count[] = {10, 8, 8, 7, 4};
        for (int s = 0; s < 5; ++s) {
            sep.Amount[std::size_t(s)].fill(vb::Variant(qint32(0)));
            for (int e = 0; e < count[s]; ++e)
                sep.Name[std::size_t(s)][std::size_t(e)] = resString(firstId[s] + e);
        }
        z.BS.fill(vb::Variant(qint32(0)));

        // 2. Lines.
        const Decimal R4 = RoundConverted(b.A[1] / Decimal(1000));
        placeLines(z.BS, R4, pref1);

        // 3. Separately shown items.
        const Decimal total = amount(z.BS[62]);
        // A total of 0 switches the rule off, since every positive amount would exceed a threshold
        // of 0. Entries moved outside the candidate loop do not depend on the rule.
        const bool rule = gtZaimuOptions.ZaimuPrtOver100 && total != Decimal(0);
        // One percent, rounded down: a total of 12,345 gives 123, so an item needs at least 124 to
        // be shown.
        const Decimal threshold = rule ? util::RoundDown(total / Decimal(100), 1) : Decimal(0);
        const bool brackets = gtZaimuOptions.ZaimuKakko;

        const Section sections[] = {
            {0, 16, 9, {{38, u"商品・製品"}, {48, u"立替金"}, {51, u"未収金"}, {60, u"未収収益"}, {54, u"仮払金"},
                        {57, u"仮払税金"}, {36, u"未収消費税"}, {39, u"仕掛品"}, {40, u"販売用不動産"},
                        {41, u"前渡金(兼業)"}, {45, u"ＪＶ出資金"}, {63, u"その他１"}, {66, u"その他２"},
                        {69, u"その他３"}}},
            {1, 39, 7, {{19, u"営業権"}, {98, u"電話加入権"}, {99, u"施設利用権"}, {100, u"実用新案権"},
                        {84, u"権利金"}, {87, u"無形固定資産１"}, {90, u"無形固定資産２"}}},
            {2, 48, 7, {{109, u"出資金"}, {113, u"保険積立金"}, {114, u"礼金・敷金"}, {115, u"保証金"},
                        {110, u"貸付信託"}, {111, u"投資信託"}, {112, u"投資不動産"}, {116, u"長期不渡手形"},
                        {117, u"長期売掛金"}, {75, u"その他１"}, {78, u"その他２"}}},
            {3, 80, 6, {{151, u"仮受金"}, {150, u"前受金（兼業）"}, {136, u"仮受消費税"}, {152, u"営業外支払手形"},
                        {195, u"その他"}, {148, u"未払消費税"}}},
            {4, 89, 3, {{159, u"長期未払金"}, {160, u"その他１"}, {161, u"その他２"}, {162, u"その他３"}}},
        };
        for (const Section &s : sections) {
            // The default names are written into the shared buffer, and only where the file gave
            // none, so a name from the file wins.
            for (const auto &[line, name] : s.defaults)
                if (b.I[std::size_t(line)].isEmpty())
                    b.I[std::size_t(line)] = QString::fromUtf16(name);
            auto &amounts = sep.Amount[std::size_t(s.section)];
            auto &names = sep.Name[std::size_t(s.section)];
            vb::Variant &other = z.BS[std::size_t(s.otherLine)];
            int entry = 0;
            // Fills the next entry and takes the same amount off the other line, so both together
            // keep the value placed there. From an other line of 500, an item of 120 leaves 380.
            const auto move = [&](int line, const QString &name) {
                const Decimal value = T(line);
                amounts[std::size_t(entry)] = V(value);
                names[std::size_t(entry)] = name;
                other = V(amount(other) - value);
                ++entry;
            };
            const auto shown = [&](int line) {
                return brackets ? u'(' + b.I[std::size_t(line)] + u')' : b.I[std::size_t(line)];
            };
            std::vector<int> candidates;
            switch (s.section) {
            case 0:
                move(36, shown(36));
                candidates = {38, 48, 51, 60, 54, 57, 39, 40, 41, 45, 63, 66, 69};
                break;
            case 1:
                // Must name the line that placeLines added to bs[39]; the other one has its own
                // line in bs[35] and would be subtracted from a sum that does not contain it.
                candidates = {pref1 ? 19 : 98, 99, 100, 84, 87, 90};
                break;
            case 2:
                candidates = {109, 113, 114, 115, 110, 111, 112, 116, 117, 75, 78};
                break;
            case 3:
                if (b.B[189] != Decimal(0)) {
                    move(189, QStringLiteral("賞与引当金"));
                    d.gtZaimuFlags[y].Flag[7] = 1;
                }
                move(148, shown(148));
                candidates = {151, 150, 136, 152, 195};
                break;
            default:
                candidates = {159, 160, 161, 162};
                break;
            }
            if (!rule)
                continue;
            for (const int line : candidates) {
                if (entry > s.lastEntry)
                    break;
                if (T(line) > threshold)
                    move(line, shown(line));
            }
        }

        // 4. Notes.
        auto &notes = d.gtZaimuNotes[y].Notes1;
        // A text that mentions tax included, tax excluded or exemption is taken as the statement
        // itself. Any other text goes to the second row, below the standard sentence derived from
        // the switches.
        const QString taxText = b.N1[22];
        if (taxText.isEmpty()) {
            notes(0, 0) = consumptionTaxNote();
        } else if (taxText.contains(QStringLiteral("税込")) || taxText.contains(QStringLiteral("税抜"))
                   || taxText.contains(QStringLiteral("免税"))) {
            notes(0, 0) = taxText;
        } else {
            notes(0, 0) = consumptionTaxNote();
            notes(0, 1) = taxText;
        }
        const auto noteText = [](const QString &text) { return text.isEmpty() ? QStringLiteral("該当なし") : text; };
        // Notes 1 to 14 come from the buffer shifted by one, note 1 from N1[0]. Note 15 holds
        // amounts and is filled separately below.
        for (int k = 1; k <= 14; ++k)
            notes(k, 0) = noteText(b.N1[std::size_t(k - 1)]);
        notes(16, 0) = noteText(b.N1[16]);
        notes(17, 0) = noteText(b.N1[25]);
        notes(18, 0) = noteText(b.N1[19]);
        // Shows thousand yen with separators: 1,234,000 yen becomes "1,234".
        const auto formatted = [](int line) { return vb::Format(vb::Variant(T(line)), "#,###"); };
        if (b.W[15] == 1) {
            notes(15, 0) = formatted(216);
            notes(15, 1) = formatted(217);
            notes(15, 2) = formatted(218);
        } else if (b.W[15] == 2) {
            notes(15, 0) = QStringLiteral("0");
            notes(15, 1) = formatted(9);
            notes(15, 2) = formatted(10);
        }
        return true;
    } catch (const vb::Error &) {
        return false;
    }
}

bool SetHojinBS(qint32 year)
{
    return ConvertReportHojinBS(year);
}

} // namespace fintrans
