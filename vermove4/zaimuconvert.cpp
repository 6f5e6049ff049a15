/*
 * Moves one period's financial statements between the line layouts of versions 2.0, 5.0, 6.0, 7.0
 * and 7.1, with one function for each step and direction. A step copies runs of lines whose
 * numbers shifted, gives new lines a name from the string table or a fixed text, and merges,
 * recalculates or zeroes amounts that have no direct counterpart. The steps hand over through
 * per-version records in the DataSet and must run in version order. Going up from 6.0, the result
 * is written straight into the current record, which the step to 7.1 then rewrites in place.
 * Merged amounts keep their sum on the way back but not their split.
 */
#include "conversions.h"

#include "dataset.h"
#include "kana.h"
#include "stringtable.h"

#include <conversion.h>
#include <variantops.h>
#include <vberror.h>


namespace vermove4 {

namespace {

// An Integer zero, so that a line without a source holds a number and not Empty.
const Variant kZero{qint16(0)};

// target[first..last] <- source[from..from + last - first]
template<typename T, std::size_t N, std::size_t M>
void copyLines(std::array<T, N> &target, int first, int last, const std::array<T, M> &source, int from)
{
    for (int i = first; i <= last; ++i)
        target[std::size_t(i)] = source[std::size_t(from + i - first)];
}

template<std::size_t N>
void zeroLines(std::array<Variant, N> &target, int first, int last)
{
    for (int i = first; i <= last; ++i)
        target[std::size_t(i)] = kZero;
}

// target[first..last] <- string-table entries from, from + 1, ...
template<std::size_t N>
void entryLines(Texts<N> &target, int first, int last, int from)
{
    for (int i = first; i <= last; ++i)
        target[std::size_t(i)] = loadString(from + i - first);
}

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The notes tables: copies row `from` of every column into row `to`.
template<typename Target, typename Source>
void copyRow(Target &target, int to, const Source &source, int from)
{
    for (int c = 0; c < 3; ++c)
        target(to, c) = source(from, c);
}

template<typename Target, typename Source>
void copyRows(Target &target, int first, int last, const Source &source, int from)
{
    for (int r = first; r <= last; ++r)
        copyRow(target, r, source, from + r - first);
}

template<typename Target>
void clearRow(Target &target, int row)
{
    for (int c = 0; c < 3; ++c)
        target(row, c).clear();
}

template<typename Target, typename Source>
void copySmallTables(Target &target, const Source &source)
{
    target.Notes3 = source.Notes3;
    target.Notes4 = source.Notes4;
    target.Notes5 = source.Notes5;
}

// Classic Variant comparison with 0: Empty is 0, Null is never greater, a text that is no
// number sorts above every number.
bool greaterThanZero(const Variant &value)
{
    // Null and text that is no number are settled before CDbl, which is left with values that have
    // a number; the text "12" is compared as 12.
    if (value.isNull())
        return false;
    if (value.isString() && !vb::IsNumeric(value))
        return true;
    return vb::CDbl(value) > 0;
}

// Both directions rewrite the readings of all three periods, as the old program did each
// time; running it again on converted texts changes nothing.
void readingsToFullWidth(DataSet &data)
{
    for (BunsekiApplication &application : data.gtBunsekiApplication)
        for (QString &reading : application.Readings)
            reading = toFullWidthReading(reading);
}

void readingsToHalfWidth(DataSet &data)
{
    for (BunsekiApplication &application : data.gtBunsekiApplication)
        for (QString &reading : application.Readings)
            reading = toHalfWidthReading(reading);
}

} // namespace

// Version 2.0 has a treasury stock line (自己株式) in two places, and 5.0 has one amount for both, so
// the lines behind them move down by one and then by two. Names and amounts are numbered apart:
// the names dropped are 6 and 44, the amounts 5 and 43. The notes are emptied for every period,
// not just for p.
void ConvertZaimu20To50(DataSet &data, int p)
{
    const HojinZaimu &s = data.gtHojinZaimu20[p];
    HojinZaimu &t = data.gtHojinZaimu50[p];

    copyLines(t.BSName, 0, 5, s.BSName, 0);
    copyLines(t.BSName, 6, 42, s.BSName, 7);
    copyLines(t.BSName, 43, 110, s.BSName, 45);
    entryLines(t.BSName, 111, 114, 121);
    t.BSName[115] = s.BSName[113];
    t.BSName[116] = text("評価差額金");
    t.BSName[117] = loadString(128);
    copyLines(t.BSName, 118, 123, s.BSName, 114);
    copyLines(t.PLName, 0, 74, s.PLName, 0);
    // Name 75 has no source in 2.0, so old names 75 to 79 move up by one. Among the amounts below,
    // the inserted line is 72.
    t.PLName[75] = loadString(275);
    copyLines(t.PLName, 76, 80, s.PLName, 75);
    t.CostName = s.CostName;
    t.ApprName = s.ApprName;

    copyLines(t.BS, 0, 4, s.BS, 0);
    copyLines(t.BS, 5, 41, s.BS, 6);
    copyLines(t.BS, 42, 103, s.BS, 44);
    zeroLines(t.BS, 104, 106);
    t.BS[107] = s.BS[106];
    t.BS[108] = kZero;
    t.BS[109] = vb::Add(s.BS[43], s.BS[5]);
    copyLines(t.BS, 110, 111, s.BS, 107);
    copyLines(t.PL, 0, 71, s.PL, 0);
    t.PL[72] = kZero;
    copyLines(t.PL, 73, 75, s.PL, 72);
    t.Cost = s.Cost;
    t.Appr = s.Appr;
    t.Extra = s.Extra;

    // Version 2.0 has no notes.
    data.gtZaimuNotes50 = {};
}

// Reverse of ConvertZaimu20To50. The 5.0 notes are not carried down.
void ConvertZaimu50To20(DataSet &data, int p)
{
    const HojinZaimu &s = data.gtHojinZaimu50[p];
    HojinZaimu &t = data.gtHojinZaimu20[p];

    copyLines(t.BSName, 0, 5, s.BSName, 0);
    t.BSName[6] = text("自己株式");
    copyLines(t.BSName, 7, 43, s.BSName, 6);
    t.BSName[44] = text("自己株式");
    copyLines(t.BSName, 45, 112, s.BSName, 43);
    t.BSName[113] = s.BSName[115];
    copyLines(t.BSName, 114, 119, s.BSName, 118);
    copyLines(t.PLName, 0, 74, s.PLName, 0);
    copyLines(t.PLName, 75, 79, s.PLName, 76);
    t.CostName = s.CostName;
    t.ApprName = s.ApprName;

    copyLines(t.BS, 0, 4, s.BS, 0);
    t.BS[5] = s.BS[109];
    copyLines(t.BS, 6, 42, s.BS, 5);
    t.BS[43] = kZero;
    copyLines(t.BS, 44, 105, s.BS, 42);
    t.BS[106] = s.BS[107];
    copyLines(t.BS, 107, 108, s.BS, 110);
    copyLines(t.PL, 0, 71, s.PL, 0);
    copyLines(t.PL, 72, 74, s.PL, 73);
    t.Cost = s.Cost;
    t.Appr = s.Appr;
    t.Extra = s.Extra;
}

// Two bond lines (names 87 and 88, amounts 83 and 84) become one, and the capital lines are
// regrouped. Some totals there are therefore calculated from the new lines and not copied, and
// these sums must stay behind the lines they read.
void ConvertZaimu50To60(DataSet &data, int p)
{
    const HojinZaimu &s = data.gtHojinZaimu50[p];
    HojinZaimu &t = data.gtHojinZaimu60[p];

    copyLines(t.BSName, 0, 86, s.BSName, 0);
    t.BSName[87] = loadString(97);
    copyLines(t.BSName, 88, 97, s.BSName, 89);
    t.BSName[98] = loadString(108);
    t.BSName[99] = s.BSName[100];
    entryLines(t.BSName, 100, 106, 110);
    t.BSName[107] = s.BSName[101];
    copyLines(t.BSName, 108, 114, s.BSName, 104);
    entryLines(t.BSName, 115, 117, 124);
    copyLines(t.BSName, 118, 124, s.BSName, 117);
    t.PLName = s.PLName;
    t.CostName = s.CostName;
    copyLines(t.ApprName, 0, 20, s.ApprName, 0);
    t.ApprName[21] = loadString(371);
    t.ApprName[22] = s.ApprName[22];
    // The file's own name for this line is kept only if amount 18 is above zero; otherwise the
    // line takes the default name.
    t.ApprName[23] = greaterThanZero(s.Appr[18]) ? s.ApprName[23] : loadString(373);
    t.ApprName[24] = s.ApprName[24];
    entryLines(t.ApprName, 25, 30, 375);
    copyLines(t.ApprName, 31, 36, s.ApprName, 25);

    copyLines(t.BS, 0, 82, s.BS, 0);
    // Amounts of 100 and 50 become 150 on the one line left for them.
    t.BS[83] = vb::Add(s.BS[84], s.BS[83]);
    copyLines(t.BS, 84, 94, s.BS, 85);
    t.BS[95] = s.BS[106];
    t.BS[100] = s.BS[96];
    copyLines(t.BS, 101, 106, s.BS, 98);
    t.BS[109] = s.BS[108];
    copyLines(t.BS, 110, 112, s.BS, 109);
    zeroLines(t.BS, 96, 99);
    t.BS[108] = kZero;
    t.BS[98] = vb::Add(vb::Add(t.BS[97], t.BS[96]), t.BS[95]);
    t.BS[99] = vb::Add(t.BS[98], t.BS[94]);
    t.BS[107] = vb::Add(vb::Add(t.BS[105], t.BS[104]), t.BS[100]);
    t.PL = s.PL;
    t.Cost = s.Cost;
    copyLines(t.Appr, 0, 16, s.Appr, 0);
    t.Appr[17] = kZero;
    copyLines(t.Appr, 18, 23, s.Appr, 17);
    t.Extra = s.Extra;

    const ZaimuNotes50 &sn = data.gtZaimuNotes50[p];
    ZaimuNotes60 &tn = data.gtZaimuNotes60[p];
    copyRows(tn.Notes1, 0, 16, sn.Notes1, 0);
    // Note row 17 likewise has no source and is blanked; old rows 17 to 23 follow it as 18 to 24.
    clearRow(tn.Notes1, 17);
    copyRows(tn.Notes1, 18, 24, sn.Notes1, 17);
    copyRows(tn.Notes2, 0, 8, sn.Notes2, 0);
    copySmallTables(tn, sn);
}

// Reverse of ConvertZaimu50To60. Names for which 6.0 has no matching line are written as fixed
// texts, and names and amounts from there on return to their 5.0 numbers.
void ConvertZaimu60To50(DataSet &data, int p)
{
    const HojinZaimu &s = data.gtHojinZaimu60[p];
    HojinZaimu &t = data.gtHojinZaimu50[p];

    copyLines(t.BSName, 0, 86, s.BSName, 0);
    t.BSName[87] = text("転換社債");
    t.BSName[88] = text("新株引受権付社債");
    copyLines(t.BSName, 89, 98, s.BSName, 88);
    t.BSName[99] = text("Ⅲ　法 定 準 備 金");
    t.BSName[100] = s.BSName[99];
    t.BSName[101] = s.BSName[107];
    t.BSName[102] = text("法定準備金合計");
    t.BSName[103] = text("Ⅳ　剰　余　金(欠損金)");
    copyLines(t.BSName, 104, 110, s.BSName, 108);
    t.BSName[111] = text("その他の剰余金");
    t.BSName[112] = text("その他１７");
    t.BSName[113] = text("その他１８");
    t.BSName[114] = text("その他の剰余金合計");
    t.BSName[115] = text("剰余金合計(欠損金合計)");
    t.BSName[116] = text("評 価 差 額 金");
    copyLines(t.BSName, 117, 124, s.BSName, 118);
    t.PLName = s.PLName;
    t.CostName = s.CostName;
    copyLines(t.ApprName, 0, 20, s.ApprName, 0);
    t.ApprName[21] = text("(法定準備金取崩額)");
    t.ApprName[22] = s.ApprName[22];
    t.ApprName[23] = text("資本準備金取崩額");
    t.ApprName[24] = s.ApprName[24];
    copyLines(t.ApprName, 25, 30, s.ApprName, 31);
    for (int i = 31; i <= 40; ++i)
        t.ApprName[std::size_t(i)].clear();

    copyLines(t.BS, 0, 82, s.BS, 0);
    t.BS[83] = kZero;
    copyLines(t.BS, 84, 95, s.BS, 83);
    t.BS[96] = s.BS[100];
    t.BS[97] = vb::Add(t.BS[96], t.BS[95]);
    copyLines(t.BS, 98, 103, s.BS, 101);
    zeroLines(t.BS, 104, 105);
    t.BS[106] = s.BS[98];
    t.BS[107] = vb::Add(vb::Add(t.BS[106], t.BS[102]), t.BS[101]);
    t.BS[108] = vb::Add(s.BS[109], s.BS[108]);
    copyLines(t.BS, 109, 111, s.BS, 110);
    t.PL = s.PL;
    t.Cost = s.Cost;
    copyLines(t.Appr, 0, 16, s.Appr, 0);
    copyLines(t.Appr, 17, 22, s.Appr, 18);
    t.Appr[18] = vb::Add(s.Appr[17], t.Appr[18]);
    zeroLines(t.Appr, 23, 40);
    t.Extra = s.Extra;

    const ZaimuNotes60 &sn = data.gtZaimuNotes60[p];
    ZaimuNotes50 &tn = data.gtZaimuNotes50[p];
    copyRows(tn.Notes1, 0, 16, sn.Notes1, 0);
    // Note row 17 of 6.0 has no place in 5.0 and is left out.
    copyRows(tn.Notes1, 17, 23, sn.Notes1, 18);
    copyRows(tn.Notes2, 0, 8, sn.Notes2, 0);
    copySmallTables(tn, sn);
}

// Fills the current record with the 7.0 layout, so ConvertZaimu70To71 must follow before that
// record counts as 7.1.
void ConvertZaimu60To70(DataSet &data, int p)
{
    const HojinZaimu &s = data.gtHojinZaimu60[p];
    HojinZaimu &t = data.gtHojinZaimu[p];

    copyLines(t.BSName, 0, 40, s.BSName, 0);
    t.BSName[41] = loadString(51);
    copyLines(t.BSName, 42, 50, s.BSName, 42);
    t.BSName[51] = loadString(61);
    copyLines(t.BSName, 52, 100, s.BSName, 52);
    t.BSName[101] = loadString(111);
    copyLines(t.BSName, 102, 113, s.BSName, 102);
    // Name 114 of 6.0 has no line in 7.0, nor has amount 106, which the amounts below skip in the
    // same way.
    copyLines(t.BSName, 114, 116, s.BSName, 115);
    t.BSName[117] = loadString(127);
    t.BSName[118] = loadString(128);
    copyLines(t.BSName, 119, 124, s.BSName, 119);
    copyLines(t.PLName, 0, 66, s.PLName, 0);
    t.PLName[67] = loadString(267);
    copyLines(t.PLName, 68, 69, s.PLName, 68);
    t.PLName[70] = loadString(270);
    copyLines(t.PLName, 71, 80, s.PLName, 71);
    t.CostName = s.CostName;
    copyLines(t.ApprName, 0, 36, s.ApprName, 0);

    copyLines(t.BS, 0, 105, s.BS, 0);
    copyLines(t.BS, 106, 108, s.BS, 107);
    t.BS[109] = kZero;
    copyLines(t.BS, 110, 112, s.BS, 110);
    copyLines(t.PL, 0, 80, s.PL, 0);
    t.Cost = s.Cost;
    copyLines(t.Appr, 0, 29, s.Appr, 0);
    t.Extra = s.Extra;

    const ZaimuNotes60 &sn = data.gtZaimuNotes60[p];
    ZaimuNotes &tn = data.gtZaimuNotes[p];
    copyRows(tn.Notes1, 0, 15, sn.Notes1, 0);
    // The note rows change order here: row 16 is new and blank, old row 16 goes to 19, old row 21
    // to 18, and old rows 18 to 20 to 20 to 22. Old row 20 is used twice, as it also fills row 5
    // of Notes2.
    clearRow(tn.Notes1, 16);
    copyRow(tn.Notes1, 17, sn.Notes1, 17);
    copyRow(tn.Notes1, 18, sn.Notes1, 21);
    copyRow(tn.Notes1, 19, sn.Notes1, 16);
    copyRows(tn.Notes1, 20, 22, sn.Notes1, 18);
    copyRows(tn.Notes1, 23, 25, sn.Notes1, 22);
    copyRows(tn.Notes2, 0, 4, sn.Notes2, 0);
    copyRow(tn.Notes2, 5, sn.Notes1, 20);
    copyRows(tn.Notes2, 6, 9, sn.Notes2, 5);
    copySmallTables(tn, sn);

    readingsToFullWidth(data);
    // The address is kept in the application header from 7.0 on. Unlike the readings, it is moved
    // for period p alone.
    data.gtKeisinApplicationHeader[p].Head.MainOfficeAddress = data.gtBunsekiApplication[p].Address;
}

// Takes the statements from gtHojinZaimu70, which ConvertZaimu71To70 must have filled, but the
// notes from the current record, as 7.0 and 7.1 have no separate ones.
void ConvertZaimu70To60(DataSet &data, int p)
{
    const HojinZaimu &s = data.gtHojinZaimu70[p];
    HojinZaimu &t = data.gtHojinZaimu60[p];

    copyLines(t.BSName, 0, 40, s.BSName, 0);
    t.BSName[41] = text("(3)  投  資  等");
    copyLines(t.BSName, 42, 50, s.BSName, 42);
    t.BSName[51] = text("投資等計");
    copyLines(t.BSName, 52, 100, s.BSName, 52);
    t.BSName[101] = text("減資差益");
    copyLines(t.BSName, 102, 113, s.BSName, 102);
    t.BSName[114] = text("〔当期利益(当期損失)〕");
    copyLines(t.BSName, 115, 117, s.BSName, 114);
    t.BSName[118] = text("Ⅵ　自　己　株　式");
    copyLines(t.BSName, 119, 124, s.BSName, 119);
    copyLines(t.PLName, 0, 66, s.PLName, 0);
    t.PLName[67] = text("税引前当期利益(税引前当期損失)");
    copyLines(t.PLName, 68, 69, s.PLName, 68);
    t.PLName[70] = text("当期利益(当期損失)");
    copyLines(t.PLName, 71, 80, s.PLName, 71);
    t.CostName = s.CostName;
    copyLines(t.ApprName, 0, 30, s.ApprName, 0);

    copyLines(t.BS, 0, 105, s.BS, 0);
    t.BS[106] = s.PL[67];
    copyLines(t.BS, 107, 109, s.BS, 106);
    t.BS[110] = vb::Subtract(s.BS[110], s.BS[109]);
    copyLines(t.BS, 111, 112, s.BS, 111);
    copyLines(t.PL, 0, 80, s.PL, 0);
    t.Cost = s.Cost;
    copyLines(t.Appr, 0, 29, s.Appr, 0);
    t.Extra = s.Extra;

    const ZaimuNotes &sn = data.gtZaimuNotes[p];
    ZaimuNotes60 &tn = data.gtZaimuNotes60[p];
    copyRows(tn.Notes1, 0, 15, sn.Notes1, 0);
    // Restores the 6.0 order of the note rows. Row 16 of Notes1 and row 5 of Notes2 have no place
    // there and are dropped; old row 20 comes back from row 22.
    copyRow(tn.Notes1, 16, sn.Notes1, 19);
    copyRow(tn.Notes1, 17, sn.Notes1, 17);
    copyRows(tn.Notes1, 18, 20, sn.Notes1, 20);
    copyRow(tn.Notes1, 21, sn.Notes1, 18);
    copyRows(tn.Notes1, 22, 24, sn.Notes1, 23);
    copyRows(tn.Notes2, 0, 4, sn.Notes2, 0);
    copyRows(tn.Notes2, 5, 8, sn.Notes2, 6);
    copySmallTables(tn, sn);

    readingsToHalfWidth(data);
    data.gtBunsekiApplication[p].Address = data.gtKeisinApplicationHeader[p].Head.MainOfficeAddress;
}

void ConvertZaimu70To71(DataSet &data, int p)
{
    HojinZaimu &t = data.gtHojinZaimu[p];
    // The record is rewritten in place and its amounts change places, so they are read from this
    // copy; reading `t` would pick up lines already overwritten.
    const HojinZaimu old = t;

    // The names listed here are replaced by the table's, whatever the file held for them.
    entryLines(t.BSName, 56, 60, 66);
    t.BSName[62] = loadString(72);
    entryLines(t.BSName, 78, 82, 88);
    entryLines(t.BSName, 91, 92, 101);
    entryLines(t.PLName, 30, 31, 230);
    entryLines(t.PLName, 34, 39, 234);
    entryLines(t.PLName, 45, 46, 245);
    entryLines(t.PLName, 52, 53, 252);
    entryLines(t.PLName, 58, 60, 258);
    entryLines(t.PLName, 64, 65, 264);
    t.PLName[72] = loadString(272);
    t.PLName[75] = loadString(275);

    t.BS[54] = vb::Add(old.BS[57], old.BS[58]);
    t.BS[55] = old.BS[54];
    t.BS[56] = old.BS[55];
    t.BS[57] = old.BS[56];
    t.BS[58] = kZero;
    t.PL[26] = vb::Add(old.PL[26], old.PL[27]);
    t.PL[27] = kZero;
}

// Copies the whole current record and then replaces only what differs in 7.0, so the current
// record itself stays unchanged. The notes need no step, being shared by both versions.
void ConvertZaimu71To70(DataSet &data, int p)
{
    const HojinZaimu &s = data.gtHojinZaimu[p];
    HojinZaimu &t = data.gtHojinZaimu70[p];
    t = s;

    // Each pair is a line number, as an index into the names, and the text it gets in 7.0; the
    // text replaces the name the record has there.
    static const struct { int line; const char *name; } bsNames[] = {
        {56, "新株発行費"}, {57, "社債発行費"}, {58, "社債発行差金"}, {59, "開発費"}, {60, "試験研究費"},
        {62, "その他９"}, {78, "その他１０"}, {79, "その他１１"}, {80, "その他１２"}, {81, "その他１３"},
        {82, "その他１４"}, {91, "その他１５"}, {92, "その他１６"}};
    static const struct { int line; const char *name; } plNames[] = {
        {30, "試験研究費償却"}, {31, "開発費償却"}, {34, "その他１"}, {35, "その他２"}, {36, "その他３"},
        {37, "その他４"}, {38, "その他５"}, {39, "その他６"}, {45, "その他７"}, {46, "その他８"},
        {52, "その他９"}, {53, "その他１０"}, {58, "その他１１"}, {59, "その他１２"}, {60, "その他１３"},
        {64, "その他１４"}, {65, "その他１５"}, {72, "その他１６"}, {75, "その他１７"}};
    for (const auto &n : bsNames)
        t.BSName[std::size_t(n.line)] = text(n.name);
    for (const auto &n : plNames)
        t.PLName[std::size_t(n.line)] = text(n.name);

    t.BS[54] = s.BS[55];
    t.BS[55] = s.BS[56];
    t.BS[56] = s.BS[57];
    t.BS[57] = s.BS[54];
    t.BS[58] = kZero;
    t.PL[27] = kZero;
}

} // namespace vermove4
