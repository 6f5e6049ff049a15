#include "zaimulayout.h"

#include "amounttext.h"
#include "resstrings.h"
#include "reviewdata.h"

#include <variantops.h>
#include <variant.h>

#include <initializer_list>

namespace fintrans {

namespace {

// One name: a string-table entry (res != 0) or a text of its own; index2 is the row of a
// breakdown cell and unused for a statement line.
struct NameEntry
{
    // The statement line, or the first index of a breakdown cell. It is used as it stands, with no
    // range check here, so a new table entry has to fit the array it is written to.
    int index;
    int index2;
    int res;
    // Null when res is set, so it may be read only after res has been found to be 0.
    const char *text;
};

// Where a string-table entry is missing the cell keeps what it held.
bool nameOf(const NameEntry &entry, QString &name)
{
    // For cell(13, 0, 17701) the table is asked for 17701; if it has no such entry the result is
    // false and the caller skips the write, so cell (13, 0) keeps its earlier name. A text entry
    // has res 0 and always succeeds, even when the text is empty.
    if (entry.res != 0) {
        if (!hasResString(entry.res))
            return false;
        name = resString(entry.res);
        return true;
    }
    name = QString::fromUtf8(entry.text);
    return true;
}

// Entries are written in list order and a later call overwrites an earlier one. The prefecture
// variants rely on this: they rename cells that the general list has just filled.
template<typename Grid>
void setCells(Grid &grid, std::initializer_list<NameEntry> entries)
{
    for (const NameEntry &entry : entries) {
        QString name;
        if (nameOf(entry, name))
            grid(entry.index, entry.index2) = name;
    }
}

// Does for a one-dimensional name array what setCells does for a grid, ignoring index2. An entry
// such as line(4, "") is a real write that blanks the name, unlike a missing string-table entry,
// which leaves it alone.
template<typename Names>
void setLines(Names &names, std::initializer_list<NameEntry> entries)
{
    for (const NameEntry &entry : entries) {
        QString name;
        if (nameOf(entry, name))
            names[std::size_t(entry.index)] = name;
    }
}

// The two overloads decide where a name comes from: a number sets res and leaves text null, a
// literal sets text and leaves res 0. nameOf tells them apart by res alone.
NameEntry cell(int line, int row, int res) { return {line, row, res, nullptr}; }
NameEntry cell(int line, int row, const char *text) { return {line, row, 0, text}; }
NameEntry line(int index, const char *text) { return {index, 0, 0, text}; }

// Names that both layouts give the individual breakdowns (prefecture 1 has its own).
void kojinBreakdownNames(ReviewDataSet &d, qint32 pref)
{
    // Both layouts write the same four balance-sheet cells and one profit-and-loss cell here, so a
    // layout switch does not change these names; only the prefecture decides between fixed texts
    // and the string table.
    if (pref == 1) {
        setCells(d.gtKojinBSBreakdown.Name, {cell(7, 5, "短期貸付金"), cell(7, 6, "前払費用"),
                                             cell(23, 0, "完成工事補償引当金"), cell(24, 2, "未払費用")});
        setCells(d.gtKojinPLBreakdown.Name, {cell(22, 8, "貸倒金")});
    } else {
        setCells(d.gtKojinBSBreakdown.Name, {cell(7, 5, 18188), cell(7, 6, 18189), cell(23, 0, 18263),
                                             cell(24, 2, 18268)});
        setCells(d.gtKojinPLBreakdown.Name, {cell(22, 8, 18404)});
    }
}

// Only the cells listed are written. A row that the old layout names and this list does not, such
// as (51, 2), keeps the text it had.
void newBreakdownNames(ReviewDataSet &d, qint32 pref)
{
    auto &bs = d.gtHojinBSBreakdown.Name;
    setCells(bs, {cell(4, 1, "親会社株式"), cell(4, 2, "その他")});
    setCells(bs, {pref == 1 ? cell(11, 6, "販売用資産") : cell(11, 6, 17661)});
    setCells(bs, {cell(13, 0, 17701), cell(14, 0, 17702), cell(15, 0, "のれん"), cell(15, 1, "営業権"),
                  cell(15, 2, "その他"), cell(16, 0, 17710), cell(18, 0, "関係会社株式"),
                  cell(18, 1, "関係会社出資金"), cell(18, 2, "親会社株式"), cell(18, 3, "子会社株式"),
                  cell(18, 4, "子会社出資金"), cell(18, 5, "関連会社株式"), cell(18, 6, "関連会社出資金"),
                  cell(18, 7, "その他"), cell(22, 0, "繰延税金資産"), cell(22, 1, "長期繰延税金資産"),
                  cell(22, 2, "その他"), cell(27, 0, 17783), cell(27, 1, 17782), cell(28, 0, 17784),
                  cell(29, 0, 17785)});
    setCells(bs, {pref == 1 ? cell(42, 1, "完成工事補償引当金") : cell(42, 1, 17844)});
    setCells(bs, {cell(43, 7, "未払消費税"), cell(45, 0, "負ののれん"), cell(47, 0, "繰延税金負債"),
                  cell(47, 1, "長期繰延税金負債"), cell(47, 2, "その他"), cell(50, 0, 17910), cell(51, 0, 17912),
                  cell(51, 1, 17913), cell(52, 0, 17914), cell(52, 1, 17915), cell(52, 2, 17916),
                  cell(52, 3, 17917), cell(53, 0, "その他資本剰余金"), cell(53, 1, 17918), cell(53, 2, 17919),
                  cell(53, 3, "その他"), cell(54, 0, 17921), cell(55, 0, 17922), cell(55, 1, 17923),
                  cell(55, 2, "繰越利益剰余金"), cell(55, 3, "その他(繰越利益剰余金に加算)")});
    // Has to follow the general list, which fills (55, 0) and (55, 1) from the string table; run
    // earlier, these two names would be overwritten.
    if (pref == 1)
        setCells(bs, {cell(55, 0, "任意積立金"), cell(55, 1, "その他積立金")});
    setCells(bs, {cell(60, 0, 17935), cell(60, 1, 17936), cell(60, 2, 17937), cell(60, 3, 17938),
                  cell(59, 0, 17932), cell(59, 1, 17933), cell(59, 2, 17934),
                  cell(58, 0, "その他有価証券評価差額金"), cell(56, 0, "繰延ヘッジ損益"), cell(57, 0, 17929),
                  cell(61, 0, "新株予約権")});
    auto &pl = d.gtHojinPLBreakdown.Name;
    setCells(pl, {cell(21, 0, 18023), cell(21, 1, 18022)});
    setCells(pl, {pref == 1 ? cell(32, 1, "____引当金戻入") : cell(32, 1, 18097)});
    kojinBreakdownNames(d, pref);
}

void oldBreakdownNames(ReviewDataSet &d, qint32 pref)
{
    auto &bs = d.gtHojinBSBreakdown.Name;
    setCells(bs, {cell(4, 0, 17635), cell(4, 1, 17636), cell(4, 2, 17637)});
    setCells(bs, {pref == 27 ? cell(11, 6, "販売用資産") : cell(11, 6, 17661)});
    setCells(bs, {cell(13, 0, 17700), cell(14, 0, 17701), cell(15, 0, 17702), cell(16, 0, 17710)});
    // Overrides two of the cells written just above; (14, 0) and (15, 0) keep their general names.
    if (pref == 1)
        setCells(bs, {cell(13, 0, "電話加入権"), cell(16, 0, "営業権")});
    setCells(bs, {cell(18, 0, 17737), cell(18, 1, 17738), cell(18, 2, 17739), cell(22, 0, 17747),
                  cell(22, 1, 17748), cell(27, 0, 17782), cell(27, 1, 17783)});
    if (pref == 1)
        setCells(bs, {cell(28, 0, "その他１"), cell(29, 0, "その他２"), cell(42, 1, "完成工事補償引当金")});
    else
        setCells(bs, {cell(28, 0, 17784), cell(29, 0, 17785), cell(42, 1, 17844)});
    setCells(bs, {pref == 27 ? cell(43, 7, "未払消費税等") : cell(43, 7, "未払消費税")});
    setCells(bs, {cell(45, 0, 17866), cell(47, 0, 17869), cell(47, 1, 17870), cell(50, 0, 17910),
                  cell(51, 0, 17911), cell(51, 1, 17912), cell(51, 2, 17913), cell(52, 0, 17914),
                  cell(52, 1, 17915), cell(52, 2, 17916), cell(52, 3, 17917), cell(53, 0, 17918),
                  cell(53, 1, 17919), cell(53, 2, 17920)});
    if (pref == 1)
        setCells(bs, {cell(53, 0, "減資差益"), cell(53, 2, "（使用しません）")});
    setCells(bs, {cell(54, 0, 17921), cell(55, 0, 17922), cell(55, 1, 17923), cell(55, 2, 17924),
                  cell(55, 3, 17925)});
    if (pref == 1)
        setCells(bs, {cell(55, 3, "退職手当積立金")});
    setCells(bs, {cell(56, 0, 17926), cell(57, 0, 17929), cell(58, 0, 17930), cell(59, 0, 17931),
                  cell(59, 1, 17932), cell(59, 2, 17933), cell(59, 3, 17934), cell(60, 0, 17935),
                  cell(60, 1, 17936), cell(60, 2, 17937), cell(60, 3, 17938)});
    auto &pl = d.gtHojinPLBreakdown.Name;
    setCells(pl, {cell(21, 0, 18022), cell(21, 1, 18023)});
    setCells(pl, {pref == 1 ? cell(32, 1, "____引当金戻入") : cell(32, 1, 18097)});
    kojinBreakdownNames(d, pref);
}

// The general names come first for both the corporation and the individual statements, each
// followed by its prefecture changes. Only names are written, so a line whose meaning changes,
// such as 111, keeps its amount.
void newLineNames(ReviewDataSet &d, int p, qint32 pref)
{
    HojinZaimu &h = d.gtHojinZaimu[std::size_t(p)];
    setLines(h.BSName, {line(17, "その他"), line(31, "その他"), line(35, "のれん"), line(39, "その他"),
                        line(43, "関係会社株式・関係会社出資金"), line(47, "繰延税金資産"), line(49, "その他"),
                        line(56, "開発費")});
    // The wording depends on the calculation way of this same period, so that value must be set
    // before the names are applied; a later change to it does not rename the line.
    h.BSName[57] = QString::fromUtf8(d.glngZaimuCalcWay[std::size_t(p)] == 3 ? "株式交付費" : "新株発行費");
    setLines(h.BSName, {line(83, "その他"), line(89, "繰延税金負債"), line(87, "負ののれん"), line(93, "その他"),
                        line(100, "Ⅰ　株主資本"), line(96, "(1)　資本金"), line(97, "(2)　新株式申込証拠金"),
                        line(98, "(3)　資本剰余金"), line(104, "その他資本剰余金"), line(106, "(4)　利益剰余金"),
                        line(108, "その他利益剰余金"), line(113, "繰越利益剰余金"), line(118, "(5)　自己株式"),
                        line(117, "(6)　自己株式申込証拠金"), line(101, "株主資本合計"),
                        line(102, "Ⅱ　評価・換算差額等"), line(116, "(1)　その他有価証券評価差額金"),
                        line(103, "(2)　繰延ヘッジ損益"), line(115, "(3)　土地再評価差額金"),
                        line(111, "評価・換算差額等合計"), line(112, "Ⅲ　新株予約権"), line(119, "純資産合計"),
                        line(120, "負債純資産合計")});
    setLines(h.PLName, {line(1, "Ⅰ　売上高"), line(4, "Ⅱ　売上原価"), line(12, "Ⅲ　販売費及び一般管理費"),
                        line(30, "開発費償却"), line(43, "Ⅳ　営業外収益"), line(47, "その他"),
                        line(48, "Ⅴ　営業外費用"), line(54, "その他"), line(56, "Ⅵ　特別利益"), line(61, "その他"),
                        line(62, "Ⅶ　特別損失"), line(66, "その他")});
    if (pref == 1) {
        setLines(h.BSName, {line(109, "積立金"), line(121, "賞与"), line(122, "退職給与"), line(123, "任意"),
                            line(124, "その他")});
        setLines(h.PLName, {line(1, "Ⅰ売上高　及び　Ⅱ売上原価"), line(4, ""), line(7, "売上総利益(△損失)"),
                            line(31, "諸会費"), line(41, "営業利益(△損失)"), line(55, "経常利益(△損失)"),
                            line(58, "固定資産売却益"), line(59, "____引当金戻入"), line(64, "固定資産売却損"),
                            line(67, "税引前当期純利益(△損失)"), line(70, "当期純利益(△損失)")});
    } else if (pref == 27) {
        // The old layout names these two lines for prefecture 27, so they are blanked or its texts
        // would stay after the switch.
        setLines(h.BSName, {line(121, ""), line(122, "")});
    }

    KojinZaimu &k = d.gtKojinZaimu[std::size_t(p)];
    setLines(k.BSName, {line(11, "その他"), line(22, "その他"), line(37, "その他"), line(43, "その他"),
                        line(50, "純資産合計"), line(51, "負債純資産合計")});
    setLines(k.PLName, {line(1, "Ⅰ　売上高"), line(4, "Ⅱ　売上原価"), line(17, "Ⅲ　販売費及び一般管理費"),
                        line(42, "Ⅳ　営業外収益"), line(46, "その他"), line(47, "Ⅴ　営業外費用"),
                        line(51, "その他")});
    if (pref == 1) {
        setLines(k.BSName, {line(49, "事業主利益(△損失)"), line(50, "純資産合計(次期繰越資本金)"),
                            line(52, "完成工事補償")});
        setLines(k.PLName, {line(1, "Ⅰ売上高　及び　Ⅱ売上原価"), line(4, ""), line(12, "売上総利益(△損失)"),
                            line(33, "諸会費"), line(34, "貸倒金"), line(40, "営業利益(△損失)"),
                            line(52, "事業主利益(△損失)")});
    }
}

void oldLineNames(ReviewDataSet &d, int p, qint32 pref)
{
    HojinZaimu &h = d.gtHojinZaimu[std::size_t(p)];
    setLines(h.BSName, {line(17, "その他流動資産"), line(31, "その他有形固定資産"), line(35, "営業権"),
                        line(39, "その他無形固定資産"), line(43, "子会社株式・子会社出資金"),
                        line(47, "長期繰延税金資産"), line(49, "その他投資等"), line(56, "研究費及び開発費"),
                        line(57, "新株発行費等"), line(83, "その他流動負債"), line(89, "長期繰延税金負債"),
                        line(87, "新株予約権付社債"), line(93, "その他固定負債"), line(100, "その他資本剰余金"),
                        line(96, "Ⅰ　資　　本　　金"), line(97, "Ⅱ　新株式払込金(又は新株式申込証拠金)"),
                        line(98, "Ⅲ　資 本 剰 余 金"), line(104, "その他資本剰余金計"),
                        line(106, "Ⅳ　利 益 剰 余 金"), line(108, "任意積立金"),
                        line(113, " 当期未処分利益(当期未処理損失)"), line(118, "Ⅵ　自　己　株　式"),
                        line(117, "Ⅴ　自己株式払込金(又は自己株式申込証拠金)"),
                        line(101, "資本金及び資本準備金減少差益"), line(102, "自己株式処分差益"),
                        line(116, "株式等評価差額金"), line(103, "・・・"), line(115, "土地再評価差額金"),
                        line(111, "別途積立金"), line(112, "任意積立金計"), line(119, "資本合計"),
                        line(120, "負債資本合計")});
    if (pref == 1)
        setLines(h.BSName, {line(35, "電話加入権"), line(101, "減資差益"), line(103, "退職手当積立金"),
                            line(113, "当期未処分利益(損失)"), line(121, "賞与"), line(122, "退職給与")});
    else if (pref == 27)
        setLines(h.BSName, {line(121, "賞与"), line(122, "退職給与")});
    setLines(h.PLName, {line(1, "(1)　売上高"), line(4, "(2)　売上原価"), line(12, "(3)　販売費及び一般管理費"),
                        line(30, "研究費及び開発費償却"), line(43, "(1)　営業外収益"), line(47, "その他営業外収益"),
                        line(48, "(2)　営業外費用"), line(54, "その他営業外費用"), line(56, "Ⅰ　特　別　利　益"),
                        line(61, "その他特別利益"), line(62, "Ⅱ　特　別　損　失"), line(66, "その他特別損失")});
    if (pref == 1)
        setLines(h.PLName, {line(1, "（1）完成工事"), line(4, "（2）兼業事業"), line(31, "諸会費"),
                            line(58, "固定資産売却益"), line(59, "____引当金戻入"), line(64, "固定資産売却損"),
                            line(67, "税引前当期利益(△損失)"), line(70, "当期利益(△損失)"),
                            line(71, "前期繰越利益(△損失)"), line(78, "当期未処分利益(△損失)")});

    KojinZaimu &k = d.gtKojinZaimu[std::size_t(p)];
    setLines(k.BSName, {line(11, "その他流動資産"), line(22, "その他固定資産"), line(37, "その他流動負債"),
                        line(43, "その他固定負債"), line(50, "資本合計"), line(51, "負債資本合計")});
    setLines(k.PLName, {line(1, "(1)売上高"), line(4, "(2)売上原価"), line(17, "(3)　販売費及び一般管理費"),
                        line(42, "(1)　営業外収益"), line(46, "その他営業外収益"), line(47, "(2)　営業外費用"),
                        line(51, "その他営業外費用")});
    if (pref == 1) {
        setLines(k.BSName, {line(52, "完成工事補償")});
        setLines(k.PLName, {line(1, "（1）完成工事"), line(4, "（2）兼業事業"), line(33, "諸会費"),
                            line(34, "貸倒金")});
    }
}

} // namespace

void ApplyZaimuLayoutNames(ReviewDataSet &data, int p, bool newLayout)
{
    if (p < 0 || p >= kPeriods)
        return;
    // The four note texts the two layouts keep in different records.
    auto &table = data.gtZaimuNotesTable[std::size_t(p)].Text;
    auto &notes = data.gtZaimuNotes[std::size_t(p)].Notes1;
    // Each pair is an entry of the text table and the cell of Notes1 it matches: entry 9 goes with
    // (15, 0), entry 10 with (15, 1).
    const std::pair<int, std::pair<int, int>> pairs[] = {{5, {0, 0}}, {9, {15, 0}}, {10, {15, 1}}, {11, {15, 2}}};
    // The texts are copied, not moved, so the source record keeps its copy. Calling again for a
    // layout the period already has would therefore copy the older text over anything entered
    // since; call this only on an actual switch.
    for (const auto &[entry, cellOf] : pairs) {
        if (newLayout)
            table[std::size_t(entry)] = notes(cellOf.first, cellOf.second);
        else
            notes(cellOf.first, cellOf.second) = table[std::size_t(entry)];
    }
    const qint32 pref = data.glngPrefCode;
    if (p == 0) {
        if (newLayout)
            newBreakdownNames(data, pref);
        else
            oldBreakdownNames(data, pref);
    }
    if (newLayout)
        newLineNames(data, p, pref);
    else
        oldLineNames(data, p, pref);
}

// Works on the data set that reviewData() returns.
void ApplyZaimuLayoutNames(int p, bool newLayout)
{
    ApplyZaimuLayoutNames(reviewData(), p, newLayout);
}

void MoveZaimuToNewLayout(ReviewDataSet &data, int p)
{
    if (p < 0 || p >= kPeriods)
        return;
    // The new layout has no line 5 on the balance sheet. Its amount goes to line 16 whatever
    // its sign: a negative amount left behind would vanish from the statements.
    auto &bs = data.gtHojinZaimu[std::size_t(p)].BS;
    if (VariantToDouble(bs[5]) != 0) {
        try {
            bs[16] = bs[16] + bs[5];
        } catch (...) {
        }
    }
    bs[5] = vb::Variant(qint16(0));

    // The breakdown tables and the detail lines belong to the base period.
    if (p != 0)
        return;
    auto &amount = data.gtHojinBSBreakdown.Amount;
    amount(4, 1) = AmountText(ParseDouble(amount(4, 1)) + ParseDouble(amount(5, 0)));
    auto &lines = data.gtHojinBSLines.Amount;
    lines[4] = AmountText(ParseDouble(lines[4]) + ParseDouble(lines[5]));
    // The sources are cleared only after both sums have been taken; cleared earlier, their amounts
    // would be lost.
    amount(5, 0).clear();
    lines[5].clear();
}

void MoveZaimuToNewLayout(int p)
{
    MoveZaimuToNewLayout(reviewData(), p);
}

} // namespace fintrans
