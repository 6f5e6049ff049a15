#include "conversions.h"

#include "dataset.h"
#include "kana.h"
#include "stringtable.h"

#include <conversion.h>
#include <variantops.h>
#include <vberror.h>


namespace vermove4 {

namespace {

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
        target.at(to, c) = source.at(from, c);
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
        target.at(row, c).clear();
}

template<typename Target, typename Source>
void copySmallTables(Target &target, const Source &source)
{
    target.t3 = source.t3;
    target.t4 = source.t4;
    target.t5 = source.t5;
}

// Classic Variant comparison with 0: Empty is 0, Null is never greater, a text that is no
// number sorts above every number.
bool greaterThanZero(const Variant &value)
{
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
        for (QString &reading : application.f6)
            reading = toFullWidthReading(reading);
}

void readingsToHalfWidth(DataSet &data)
{
    for (BunsekiApplication &application : data.gtBunsekiApplication)
        for (QString &reading : application.f6)
            reading = toHalfWidthReading(reading);
}

} // namespace

void ConvertZaimu20To50(DataSet &data, int p)
{
    const HojinZaimu &s = data.gtHojinZaimu20[p];
    HojinZaimu &t = data.gtHojinZaimu50[p];

    copyLines(t.bsN, 0, 5, s.bsN, 0);
    copyLines(t.bsN, 6, 42, s.bsN, 7);
    copyLines(t.bsN, 43, 110, s.bsN, 45);
    entryLines(t.bsN, 111, 114, 121);
    t.bsN[115] = s.bsN[113];
    t.bsN[116] = text("評価差額金");
    t.bsN[117] = loadString(128);
    copyLines(t.bsN, 118, 123, s.bsN, 114);
    copyLines(t.plN, 0, 74, s.plN, 0);
    t.plN[75] = loadString(275);
    copyLines(t.plN, 76, 80, s.plN, 75);
    t.crN = s.crN;
    t.apN = s.apN;

    copyLines(t.bs, 0, 4, s.bs, 0);
    copyLines(t.bs, 5, 41, s.bs, 6);
    copyLines(t.bs, 42, 103, s.bs, 44);
    zeroLines(t.bs, 104, 106);
    t.bs[107] = s.bs[106];
    t.bs[108] = kZero;
    t.bs[109] = vb::Add(s.bs[43], s.bs[5]);
    copyLines(t.bs, 110, 111, s.bs, 107);
    copyLines(t.pl, 0, 71, s.pl, 0);
    t.pl[72] = kZero;
    copyLines(t.pl, 73, 75, s.pl, 72);
    t.cr = s.cr;
    t.ap = s.ap;
    t.ex = s.ex;

    // Version 2.0 has no notes.
    data.gtZaimuNotes50 = {};
}

void ConvertZaimu50To20(DataSet &data, int p)
{
    const HojinZaimu &s = data.gtHojinZaimu50[p];
    HojinZaimu &t = data.gtHojinZaimu20[p];

    copyLines(t.bsN, 0, 5, s.bsN, 0);
    t.bsN[6] = text("自己株式");
    copyLines(t.bsN, 7, 43, s.bsN, 6);
    t.bsN[44] = text("自己株式");
    copyLines(t.bsN, 45, 112, s.bsN, 43);
    t.bsN[113] = s.bsN[115];
    copyLines(t.bsN, 114, 119, s.bsN, 118);
    copyLines(t.plN, 0, 74, s.plN, 0);
    copyLines(t.plN, 75, 79, s.plN, 76);
    t.crN = s.crN;
    t.apN = s.apN;

    copyLines(t.bs, 0, 4, s.bs, 0);
    t.bs[5] = s.bs[109];
    copyLines(t.bs, 6, 42, s.bs, 5);
    t.bs[43] = kZero;
    copyLines(t.bs, 44, 105, s.bs, 42);
    t.bs[106] = s.bs[107];
    copyLines(t.bs, 107, 108, s.bs, 110);
    copyLines(t.pl, 0, 71, s.pl, 0);
    copyLines(t.pl, 72, 74, s.pl, 73);
    t.cr = s.cr;
    t.ap = s.ap;
    t.ex = s.ex;
}

void ConvertZaimu50To60(DataSet &data, int p)
{
    const HojinZaimu &s = data.gtHojinZaimu50[p];
    HojinZaimu &t = data.gtHojinZaimu60[p];

    copyLines(t.bsN, 0, 86, s.bsN, 0);
    t.bsN[87] = loadString(97);
    copyLines(t.bsN, 88, 97, s.bsN, 89);
    t.bsN[98] = loadString(108);
    t.bsN[99] = s.bsN[100];
    entryLines(t.bsN, 100, 106, 110);
    t.bsN[107] = s.bsN[101];
    copyLines(t.bsN, 108, 114, s.bsN, 104);
    entryLines(t.bsN, 115, 117, 124);
    copyLines(t.bsN, 118, 124, s.bsN, 117);
    t.plN = s.plN;
    t.crN = s.crN;
    copyLines(t.apN, 0, 20, s.apN, 0);
    t.apN[21] = loadString(371);
    t.apN[22] = s.apN[22];
    t.apN[23] = greaterThanZero(s.ap[18]) ? s.apN[23] : loadString(373);
    t.apN[24] = s.apN[24];
    entryLines(t.apN, 25, 30, 375);
    copyLines(t.apN, 31, 36, s.apN, 25);

    copyLines(t.bs, 0, 82, s.bs, 0);
    t.bs[83] = vb::Add(s.bs[84], s.bs[83]);
    copyLines(t.bs, 84, 94, s.bs, 85);
    t.bs[95] = s.bs[106];
    t.bs[100] = s.bs[96];
    copyLines(t.bs, 101, 106, s.bs, 98);
    t.bs[109] = s.bs[108];
    copyLines(t.bs, 110, 112, s.bs, 109);
    zeroLines(t.bs, 96, 99);
    t.bs[108] = kZero;
    t.bs[98] = vb::Add(vb::Add(t.bs[97], t.bs[96]), t.bs[95]);
    t.bs[99] = vb::Add(t.bs[98], t.bs[94]);
    t.bs[107] = vb::Add(vb::Add(t.bs[105], t.bs[104]), t.bs[100]);
    t.pl = s.pl;
    t.cr = s.cr;
    copyLines(t.ap, 0, 16, s.ap, 0);
    t.ap[17] = kZero;
    copyLines(t.ap, 18, 23, s.ap, 17);
    t.ex = s.ex;

    const ZaimuNotes50 &sn = data.gtZaimuNotes50[p];
    ZaimuNotes60 &tn = data.gtZaimuNotes60[p];
    copyRows(tn.t1, 0, 16, sn.t1, 0);
    clearRow(tn.t1, 17);
    copyRows(tn.t1, 18, 24, sn.t1, 17);
    copyRows(tn.t2, 0, 8, sn.t2, 0);
    copySmallTables(tn, sn);
}

void ConvertZaimu60To50(DataSet &data, int p)
{
    const HojinZaimu &s = data.gtHojinZaimu60[p];
    HojinZaimu &t = data.gtHojinZaimu50[p];

    copyLines(t.bsN, 0, 86, s.bsN, 0);
    t.bsN[87] = text("転換社債");
    t.bsN[88] = text("新株引受権付社債");
    copyLines(t.bsN, 89, 98, s.bsN, 88);
    t.bsN[99] = text("Ⅲ　法 定 準 備 金");
    t.bsN[100] = s.bsN[99];
    t.bsN[101] = s.bsN[107];
    t.bsN[102] = text("法定準備金合計");
    t.bsN[103] = text("Ⅳ　剰　余　金(欠損金)");
    copyLines(t.bsN, 104, 110, s.bsN, 108);
    t.bsN[111] = text("その他の剰余金");
    t.bsN[112] = text("その他１７");
    t.bsN[113] = text("その他１８");
    t.bsN[114] = text("その他の剰余金合計");
    t.bsN[115] = text("剰余金合計(欠損金合計)");
    t.bsN[116] = text("評 価 差 額 金");
    copyLines(t.bsN, 117, 124, s.bsN, 118);
    t.plN = s.plN;
    t.crN = s.crN;
    copyLines(t.apN, 0, 20, s.apN, 0);
    t.apN[21] = text("(法定準備金取崩額)");
    t.apN[22] = s.apN[22];
    t.apN[23] = text("資本準備金取崩額");
    t.apN[24] = s.apN[24];
    copyLines(t.apN, 25, 30, s.apN, 31);
    for (int i = 31; i <= 40; ++i)
        t.apN[std::size_t(i)].clear();

    copyLines(t.bs, 0, 82, s.bs, 0);
    t.bs[83] = kZero;
    copyLines(t.bs, 84, 95, s.bs, 83);
    t.bs[96] = s.bs[100];
    t.bs[97] = vb::Add(t.bs[96], t.bs[95]);
    copyLines(t.bs, 98, 103, s.bs, 101);
    zeroLines(t.bs, 104, 105);
    t.bs[106] = s.bs[98];
    t.bs[107] = vb::Add(vb::Add(t.bs[106], t.bs[102]), t.bs[101]);
    t.bs[108] = vb::Add(s.bs[109], s.bs[108]);
    copyLines(t.bs, 109, 111, s.bs, 110);
    t.pl = s.pl;
    t.cr = s.cr;
    copyLines(t.ap, 0, 16, s.ap, 0);
    copyLines(t.ap, 17, 22, s.ap, 18);
    t.ap[18] = vb::Add(s.ap[17], t.ap[18]);
    zeroLines(t.ap, 23, 40);
    t.ex = s.ex;

    const ZaimuNotes60 &sn = data.gtZaimuNotes60[p];
    ZaimuNotes50 &tn = data.gtZaimuNotes50[p];
    copyRows(tn.t1, 0, 16, sn.t1, 0);
    copyRows(tn.t1, 17, 23, sn.t1, 18);
    copyRows(tn.t2, 0, 8, sn.t2, 0);
    copySmallTables(tn, sn);
}

void ConvertZaimu60To70(DataSet &data, int p)
{
    const HojinZaimu &s = data.gtHojinZaimu60[p];
    HojinZaimu &t = data.gtHojinZaimu[p];

    copyLines(t.bsN, 0, 40, s.bsN, 0);
    t.bsN[41] = loadString(51);
    copyLines(t.bsN, 42, 50, s.bsN, 42);
    t.bsN[51] = loadString(61);
    copyLines(t.bsN, 52, 100, s.bsN, 52);
    t.bsN[101] = loadString(111);
    copyLines(t.bsN, 102, 113, s.bsN, 102);
    copyLines(t.bsN, 114, 116, s.bsN, 115);
    t.bsN[117] = loadString(127);
    t.bsN[118] = loadString(128);
    copyLines(t.bsN, 119, 124, s.bsN, 119);
    copyLines(t.plN, 0, 66, s.plN, 0);
    t.plN[67] = loadString(267);
    copyLines(t.plN, 68, 69, s.plN, 68);
    t.plN[70] = loadString(270);
    copyLines(t.plN, 71, 80, s.plN, 71);
    t.crN = s.crN;
    copyLines(t.apN, 0, 36, s.apN, 0);

    copyLines(t.bs, 0, 105, s.bs, 0);
    copyLines(t.bs, 106, 108, s.bs, 107);
    t.bs[109] = kZero;
    copyLines(t.bs, 110, 112, s.bs, 110);
    copyLines(t.pl, 0, 80, s.pl, 0);
    t.cr = s.cr;
    copyLines(t.ap, 0, 29, s.ap, 0);
    t.ex = s.ex;

    const ZaimuNotes60 &sn = data.gtZaimuNotes60[p];
    ZaimuNotes &tn = data.gtZaimuNotes[p];
    copyRows(tn.t1, 0, 15, sn.t1, 0);
    clearRow(tn.t1, 16);
    copyRow(tn.t1, 17, sn.t1, 17);
    copyRow(tn.t1, 18, sn.t1, 21);
    copyRow(tn.t1, 19, sn.t1, 16);
    copyRows(tn.t1, 20, 22, sn.t1, 18);
    copyRows(tn.t1, 23, 25, sn.t1, 22);
    copyRows(tn.t2, 0, 4, sn.t2, 0);
    copyRow(tn.t2, 5, sn.t1, 20);
    copyRows(tn.t2, 6, 9, sn.t2, 5);
    copySmallTables(tn, sn);

    readingsToFullWidth(data);
    data.gtKeisinApplicationHeader[p].head.agency = data.gtBunsekiApplication[p].f12;
}

void ConvertZaimu70To60(DataSet &data, int p)
{
    const HojinZaimu &s = data.gtHojinZaimu70[p];
    HojinZaimu &t = data.gtHojinZaimu60[p];

    copyLines(t.bsN, 0, 40, s.bsN, 0);
    t.bsN[41] = text("(3)  投  資  等");
    copyLines(t.bsN, 42, 50, s.bsN, 42);
    t.bsN[51] = text("投資等計");
    copyLines(t.bsN, 52, 100, s.bsN, 52);
    t.bsN[101] = text("減資差益");
    copyLines(t.bsN, 102, 113, s.bsN, 102);
    t.bsN[114] = text("〔当期利益(当期損失)〕");
    copyLines(t.bsN, 115, 117, s.bsN, 114);
    t.bsN[118] = text("Ⅵ　自　己　株　式");
    copyLines(t.bsN, 119, 124, s.bsN, 119);
    copyLines(t.plN, 0, 66, s.plN, 0);
    t.plN[67] = text("税引前当期利益(税引前当期損失)");
    copyLines(t.plN, 68, 69, s.plN, 68);
    t.plN[70] = text("当期利益(当期損失)");
    copyLines(t.plN, 71, 80, s.plN, 71);
    t.crN = s.crN;
    copyLines(t.apN, 0, 30, s.apN, 0);

    copyLines(t.bs, 0, 105, s.bs, 0);
    t.bs[106] = s.pl[67];
    copyLines(t.bs, 107, 109, s.bs, 106);
    t.bs[110] = vb::Subtract(s.bs[110], s.bs[109]);
    copyLines(t.bs, 111, 112, s.bs, 111);
    copyLines(t.pl, 0, 80, s.pl, 0);
    t.cr = s.cr;
    copyLines(t.ap, 0, 29, s.ap, 0);
    t.ex = s.ex;

    const ZaimuNotes &sn = data.gtZaimuNotes[p];
    ZaimuNotes60 &tn = data.gtZaimuNotes60[p];
    copyRows(tn.t1, 0, 15, sn.t1, 0);
    copyRow(tn.t1, 16, sn.t1, 19);
    copyRow(tn.t1, 17, sn.t1, 17);
    copyRows(tn.t1, 18, 20, sn.t1, 20);
    copyRow(tn.t1, 21, sn.t1, 18);
    copyRows(tn.t1, 22, 24, sn.t1, 23);
    copyRows(tn.t2, 0, 4, sn.t2, 0);
    copyRows(tn.t2, 5, 8, sn.t2, 6);
    copySmallTables(tn, sn);

    readingsToHalfWidth(data);
    data.gtBunsekiApplication[p].f12 = data.gtKeisinApplicationHeader[p].head.agency;
}

void ConvertZaimu70To71(DataSet &data, int p)
{
    HojinZaimu &t = data.gtHojinZaimu[p];
    const HojinZaimu old = t;

    entryLines(t.bsN, 56, 60, 66);
    t.bsN[62] = loadString(72);
    entryLines(t.bsN, 78, 82, 88);
    entryLines(t.bsN, 91, 92, 101);
    entryLines(t.plN, 30, 31, 230);
    entryLines(t.plN, 34, 39, 234);
    entryLines(t.plN, 45, 46, 245);
    entryLines(t.plN, 52, 53, 252);
    entryLines(t.plN, 58, 60, 258);
    entryLines(t.plN, 64, 65, 264);
    t.plN[72] = loadString(272);
    t.plN[75] = loadString(275);

    t.bs[54] = vb::Add(old.bs[57], old.bs[58]);
    t.bs[55] = old.bs[54];
    t.bs[56] = old.bs[55];
    t.bs[57] = old.bs[56];
    t.bs[58] = kZero;
    t.pl[26] = vb::Add(old.pl[26], old.pl[27]);
    t.pl[27] = kZero;
}

void ConvertZaimu71To70(DataSet &data, int p)
{
    const HojinZaimu &s = data.gtHojinZaimu[p];
    HojinZaimu &t = data.gtHojinZaimu70[p];
    t = s;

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
        t.bsN[std::size_t(n.line)] = text(n.name);
    for (const auto &n : plNames)
        t.plN[std::size_t(n.line)] = text(n.name);

    t.bs[54] = s.bs[55];
    t.bs[55] = s.bs[56];
    t.bs[56] = s.bs[57];
    t.bs[57] = s.bs[54];
    t.bs[58] = kZero;
    t.pl[27] = kZero;
}

} // namespace vermove4
