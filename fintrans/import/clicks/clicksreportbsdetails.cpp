// The corporation balance-sheet breakdown and the fixed-asset register from a loaded report
// file: report items in yen, kept apart as rows of their breakdown lines.

#include "clicksreportsteps.h"

#include "clicksreportfile.h"

#include <reviewdata.h>
#include <vberror.h>

#include <initializer_list>
#include <utility>

namespace fintrans::mdlConvertClicksToZaimu {

namespace {

using vb::Decimal;

// A cell: the sum of report items, or a literal zero (an empty list).
using Items = std::initializer_list<int>;

const std::pair<int, const char16_t *> kDefaultNames[] = {
    {37, u"売掛金(兼業)"}, {38, u"商品・製品"},   {48, u"立替金"},       {51, u"未収金"},
    {60, u"未収収益"},     {54, u"仮払金"},       {57, u"仮払税金"},     {36, u"未収消費税"},
    {39, u"仕掛品"},       {40, u"販売用不動産"}, {41, u"前渡金(兼業)"}, {45, u"ＪＶ出資金"},
    {63, u"その他１"},     {66, u"その他２"},     {69, u"その他３"},     {98, u"電話加入権"},
    {99, u"施設利用権"},   {100, u"実用新案権"},  {84, u"権利金"},       {87, u"無形固定資産１"},
    {90, u"無形固定資産２"}, {109, u"出資金"},    {113, u"保険積立金"},  {114, u"礼金・敷金"},
    {115, u"保証金"},      {110, u"貸付信託"},    {111, u"投資信託"},    {112, u"投資不動産"},
    {116, u"長期不渡手形"}, {117, u"長期売掛金"}, {75, u"その他１"},     {78, u"その他２"},
    {215, u"ＣＰ"},        {189, u"賞与引当金"},  {149, u"買掛金（兼業）"}, {151, u"仮受金"},
    {150, u"前受金（兼業）"}, {136, u"仮受消費税"}, {152, u"営業外支払手形"}, {195, u"その他"},
    {148, u"未払消費税"},  {159, u"長期未払金"},  {160, u"その他１"},    {161, u"その他２"},
    {162, u"その他３"},
};
// In prefecture 1 these items share cells or move to named rows, so they need a name. Elsewhere
// they go to lines where this conversion writes no name.
const std::pair<int, const char16_t *> kHokkaidoNames[] = {
    {21, u"親会社株式"},   {19, u"営業権"},       {96, u"特許権"},       {97, u"借地権"},
    {104, u"子会社株式"},  {105, u"その他"},      {120, u"創立費"},      {121, u"開業費"},
    {122, u"新株発行費等"}, {123, u"社債発行費"}, {124, u"社債発行差金"}, {127, u"建設利息"},
    {154, u"社債"},        {156, u"新株予約権付社債"},
};

// Holds only references to the breakdown and the buffers, so it must not outlive them. It writes
// to the breakdown and only reads the buffers.
class Writer final
{
public:
    Writer(HojinBSBreakdown &t, const ClicksReportBuffers &b) : m_t(t), m_b(b) {}

    Decimal sum(Items items) const
    {
        // An empty list gives zero.
        Decimal total;
        for (const int n : items)
            total += m_b.B.at(std::size_t(n));
        return total;
    }
    // Amounts are kept as text, and a second write to the same cell replaces the first.
    void cell(int line, int row, const Decimal &value) { m_t.Amount(line, row) = value.toString(); }
    void cell(int line, int row, Items items) { cell(line, row, sum(items)); }
    // Rows 0, 1, … of a line, one report item per row.
    void rows(int line, Items items)
    {
        // The position in the list is the row: {7, 8} puts item 7 in row 0 and item 8 in row 1.
        int row = 0;
        for (const int n : items)
            cell(line, row++, Items{n});
    }
    QString joined(Items items) const
    {
        // Names are joined whatever the amounts are, so an item of zero still appears. With
        // default names, items 51 and 60 give "未収金・未収収益".
        QStringList names;
        for (const int n : items)
            names.append(m_b.I.at(std::size_t(n)));
        return names.join(u'・');
    }
    void name(int line, int row, Items items) { m_t.Name(line, row) = joined(items); }
    void name(int line, int row, const QString &text) { m_t.Name(line, row) = text; }

private:
    HojinBSBreakdown &m_t;
    const ClicksReportBuffers &m_b;
};

} // namespace

// Resets the amounts, fills in missing item names, writes the breakdown line by line and then the
// register. On a conversion error it returns false, and whatever was written up to then stays.
bool ConvertReportHojinBSDetails()
{
    try {
        ReviewDataSet &d = reviewData();
        ClicksReportBuffers &b = clicksReportBuffers();
        const bool pref1 = d.glngPrefCode == 1;
        HojinBSBreakdown &t = d.gtHojinBSBreakdown;
        // Clearing first keeps amounts of an earlier conversion out of cells that are not written
        // below. Names are not cleared.
        for (int line = 0; line <= 150; ++line)
            for (int row = 0; row <= 10; ++row)
                t.Amount(line, row) = QStringLiteral("0");
        FixedAssetRegister &reg = d.gtFixedAssetRegister;
        for (std::size_t row = 0; row <= 30; ++row) {
            reg.Column1[row] = QStringLiteral("0");
            reg.Column2[row] = QStringLiteral("0");
            reg.Column3[row] = QStringLiteral("0");
        }

        const auto nameDefault = [&b](const std::pair<int, const char16_t *> &p) {
            // The default goes into the shared buffer itself, because the joined names are read
            // from there. This must therefore run before the first name is written, and the
            // defaults remain after the conversion.
            if (b.I[std::size_t(p.first)].isEmpty())
                b.I[std::size_t(p.first)] = QString::fromUtf16(p.second);
        };
        for (const auto &p : kDefaultNames)
            nameDefault(p);
        if (pref1)
            for (const auto &p : kHokkaidoNames)
                nameDefault(p);

        Writer w(t, b);
        const Decimal zero;
        // The order 0, 2, 1 is deliberate to the layout: item 2 belongs in row 1 and item 1 in row
        // 2, so the list must not be sorted.
        w.rows(0, {0, 2, 1, 3, 4, 5, 6});
        w.rows(1, {7, 8});
        // With W[15] at 2, items 9 and 10 are taken out of item 11: 500 less 100 and 50 leaves
        // 350. For any other setting the full 500 is written.
        w.cell(1, 2, b.W[15] == 2 ? w.sum({11}) - w.sum({9, 10}) : w.sum({11}));
        w.rows(2, {12, 13, 14});
        w.rows(4, {15, 16, 17});
        w.cell(5, 0, pref1 ? zero : w.sum({21}));
        w.rows(6, {22, 23, 24});
        w.rows(7, {25, 26, 27, 28, 29});
        w.rows(8, {30});
        w.rows(9, {31, 32, 33});
        w.cell(9, 3, {34, 35});
        w.rows(10, {207, 208});

        w.rows(11, {37, 38, 48});
        w.cell(11, 3, {51, 60});
        w.cell(11, 4, {54, 57});
        w.cell(11, 5, {36});
        w.cell(11, 6, {39});
        w.cell(11, 7, {40});
        w.cell(11, 8, {41});
        w.cell(11, 9, {45});
        w.cell(11, 10, pref1 ? w.sum({63, 66, 69, 21}) : w.sum({63, 66, 69}));
        w.name(11, 0, {37});
        w.name(11, 1, {38});
        w.name(11, 2, {48});
        w.name(11, 3, {51, 60});
        w.name(11, 4, {54, 57});
        w.name(11, 5, {36});
        w.name(11, 6, {39});
        w.name(11, 7, {40});
        w.name(11, 8, {41});
        w.name(11, 9, {45});
        w.name(11, 10, pref1 ? w.joined({21, 63, 66, 69}) : w.joined({63, 66, 69}));

        w.cell(12, 0, {42});
        w.cell(12, 1, {196, 81});
        if (pref1) {
            w.cell(13, 0, {98});
            w.cell(14, 0, zero);
            w.cell(15, 0, zero);
            const int items[] = {19, 96, 99, 100, 84, 97};
            for (int row = 0; row < 6; ++row) {
                w.cell(16, row, {items[row]});
                w.name(16, row, {items[row]});
            }
            // Rows 0 to 5 are taken, so items 87 and 90 share the last row; otherwise each has its
            // own.
            w.cell(16, 6, {87, 90});
            w.name(16, 6, {87, 90});
        } else {
            w.cell(13, 0, {19});
            w.cell(14, 0, {96});
            w.cell(15, 0, {97});
            w.rows(16, {98});
            w.cell(16, 1, zero);
            // Row 1 stays zero, so the list starts at row 2: item 99 goes to row 2 and item 90 to
            // row 6.
            const int items[] = {99, 100, 84, 87, 90};
            for (int row = 2; row <= 6; ++row)
                w.cell(16, row, {items[row - 2]});
            w.name(16, 0, {98});
            for (int row = 2; row <= 6; ++row)
                w.name(16, row, {items[row - 2]});
        }
        w.rows(17, {101, 102});
        if (pref1) {
            w.cell(18, 0, zero);
            w.cell(18, 1, zero);
        } else {
            w.rows(18, {104, 105});
        }
        w.rows(19, {107});
        w.rows(20, {118, 198, 199});
        w.rows(21, {108});
        w.rows(22, {209, 210});

        w.rows(23, {109, 113, 114, 115});
        w.cell(23, 4, {110, 111});
        w.cell(23, 5, {112});
        w.cell(23, 6, {116, 117});
        w.cell(23, 7, pref1 ? w.sum({75, 78, 104, 105}) : w.sum({75, 78}));
        w.name(23, 0, {109});
        w.name(23, 1, {113});
        w.name(23, 2, {114});
        w.name(23, 3, {115});
        w.name(23, 4, {110, 111});
        w.name(23, 5, {112});
        w.name(23, 6, {116, 117});
        w.name(23, 7, pref1 ? w.joined({104, 105, 75, 78}) : w.joined({75, 78}));

        w.rows(24, {119});
        w.cell(25, 0, pref1 ? zero : w.sum({120}));
        w.cell(26, 0, pref1 ? zero : w.sum({121}));
        w.rows(27, {126, 125});
        if (pref1) {
            w.cell(28, 0, {120, 121});
            w.cell(29, 0, {122, 123, 124, 127});
            w.name(28, 0, {120, 121});
            w.name(29, 0, {122, 123, 124, 127});
        } else {
            w.cell(28, 0, {122});
            w.cell(29, 0, {123});
            w.cell(30, 0, {124});
            w.cell(31, 0, {127});
        }
        w.rows(32, {128});
        w.rows(33, {129, 130});
        w.rows(34, {131, 95, 103, 18, 215});
        w.name(34, 4, {215});
        w.rows(35, {132, 134, 133});
        w.rows(36, {137, 138});
        w.rows(37, {135, 72});
        w.cell(37, 2, b.A[1]);
        w.rows(38, {211, 212});
        w.rows(39, {139, 140});
        w.rows(40, {142, 141, 106, 145});
        w.rows(41, {143, 144});
        // Item 189 takes row 0 only under its standard name. Under any other name it moves to row
        // 2 with that name, and row 0 is zero.
        if (b.I[189] == QStringLiteral("賞与引当金")) {
            w.rows(42, {189, 202});
        } else {
            w.cell(42, 0, zero);
            w.cell(42, 1, {202});
            w.cell(42, 2, {189});
            w.name(42, 2, {189});
        }
        w.rows(43, {149, 151, 150, 136, 152, 195});
        // Row 6 is kept at zero and gets no name; item 148 follows in row 7.
        w.cell(43, 6, zero);
        w.cell(43, 7, {148});
        {
            const int items[] = {149, 151, 150, 136, 152, 195};
            for (int row = 0; row < 6; ++row)
                w.name(43, row, {items[row]});
            w.name(43, 7, {148});
        }
        if (pref1) {
            w.cell(44, 0, {154, 156});
            w.cell(45, 0, zero);
            w.name(44, 0, {154, 156});
        } else {
            w.cell(44, 0, {154});
            w.cell(45, 0, {156});
        }
        w.cell(46, 0, {157, 197});
        w.rows(47, {213, 214});
        if (b.I[203] == QStringLiteral("退職給与引当金")) {
            w.rows(48, {203});
        } else {
            w.cell(48, 0, zero);
            w.cell(48, 1, {203});
            // Item 203 has no entry in the default names, so an empty name is still possible here
            // and gets a blank to fill in.
            w.name(48, 1, b.I[203].isEmpty() ? QStringLiteral("______引当金") : b.I[203]);
        }
        w.rows(49, {159, 160, 161, 162});
        // The item numbers run on from 159, so row 3 takes the name of item 162.
        for (int row = 0; row < 4; ++row)
            w.name(49, row, {159 + row});
        w.rows(50, {163});
        w.rows(51, {164, 165});
        w.rows(52, {166});
        w.rows(53, {236, 237});
        w.rows(54, {167});
        w.rows(55, {168, 169, 170});
        // Item 171 at 900, item 172 at 200 and A[1] at 100 give 600.
        w.cell(56, 0, w.sum({171}) - w.sum({172}) - b.A[1]);
        w.rows(57, {238});
        w.rows(58, {232});
        w.rows(59, {240});
        w.cell(59, 1, zero);
        w.cell(59, 2, {241});
        w.cell(59, 3, {242});
        w.rows(60, {20, 204, 205});

        // Fixed-asset register rows 0-13: acquisition cost, book value and their difference.
        const Items cost[] = {{43}, {52}, {46}, {49}, {55, 58, 61, 64}, {67}, {70}, {76}, {73}, {79}, {82}, {85}, {88}, {93}};
        // Entry by entry this list matches the cost list above, and row 4 combines four items in
        // both. An entry added to one needs its partner in the other and a higher loop limit.
        const Items book[] = {{44}, {53}, {47}, {50}, {56, 59, 62, 65}, {68}, {71}, {77}, {74}, {80}, {83}, {86}, {89}, {94}};
        for (std::size_t row = 0; row < 14; ++row) {
            const Decimal c = w.sum(cost[row]);
            const Decimal v = w.sum(book[row]);
            reg.Column1[row] = c.toString();
            reg.Column2[row] = v.toString();
            // Without a cost the difference is set to zero, so a book value alone does not give a
            // negative figure. Cost 1000000 and book value 400000 give 600000; cost 0 gives "0".
            reg.Column3[row] = c != Decimal(0) ? (c - v).toString() : QStringLiteral("0");
        }
        // Rows 14 and 15 have only a book value; their other two columns keep the zero from the
        // clearing.
        reg.Column2[14] = b.B[91].toString();
        reg.Column2[15] = b.B[92].toString();
        return true;
    } catch (const vb::Error &) {
        return false;
    }
}

} // namespace fintrans::mdlConvertClicksToZaimu
