/*
 * Turns typed text into numbers, checks the desired-work codes and keeps the qualified staff
 * counts with their sums. Small tables drive it: a grid column leads to a work type and its code
 * cell, a grid row leads to a count field and its subtotal group. The functions hold no state of
 * their own and work on the records passed in. Storing a count leaves the sums alone, so
 * updateSubtotal and updateTotal have to run after storeCount to bring them up to date.
 */
#include "surveyrules.h"

#include <applicationstate.h>
#include <conversion.h>

#include <array>
#include <cmath>

namespace survey {

namespace {

// The shared gate of the three text functions: blank or non-numeric text gives no value, so a
// typed 0 stays distinct from an empty field.
std::optional<double> numberOf(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || !vb::IsNumeric(t))
        return std::nullopt;
    return vb::parseNumber(t);
}

// First column, number of cells, permitted letters and warning label per type. The ranges follow
// on without gaps (1 + 8 = 9, 9 + 2 = 11, up to 38 + 3 = 41), and the index of an entry is also
// its case in codeOf, so order and widths must change together with that switch.
const std::array<WorkType, 10> kWorkTypes = {{
    {1, 8, u"ABCDEFGH", u"土木一式：コードA～H"},
    {9, 2, u"AB", u"電気設備：コードA～B"},
    {11, 2, u"AB", u"ﾌﾟﾚｽﾄﾚｽﾄｺﾝｸﾘｰﾄ：コードA～B"},
    {13, 2, u"AB", u"法面処理：コードA～B"},
    {15, 4, u"ABCD", u"塗装：コードA～D"},
    {19, 6, u"ABCDEF", u"維持修繕：コードA～F"},
    {25, 2, u"AB", u"杭打：コードA～B"},
    {27, 7, u"ABCDEFG", u"機械設備：コードA～G"},
    {34, 4, u"ABCD", u"通信設備：コードA～D"},
    {38, 3, u"ABC", u"受変電設備：コードA～C"},
}};

// Serves const and non-const rows alike through its template arguments. Column 21 falls in type 5,
// which starts at 19, so k is 2 and the cell is Codes6[2].
template<typename Row, typename Text>
Text *codeOf(Row &row, int column)
{
    const int type = workTypeOfColumn(column);
    if (type < 0)
        return nullptr;
    const int k = column - kWorkTypes[std::size_t(type)].firstColumn;
    switch (type) {
    case 0: return &row.Codes1[std::size_t(k)];
    case 1: return &row.Codes2[std::size_t(k)];
    case 2: return &row.Codes3[std::size_t(k)];
    case 3: return &row.Codes4[std::size_t(k)];
    case 4: return &row.Codes5[std::size_t(k)];
    case 5: return &row.Codes6[std::size_t(k)];
    case 6: return &row.Codes7[std::size_t(k)];
    case 7: return &row.Codes8[std::size_t(k)];
    case 8: return &row.Codes9[std::size_t(k)];
    default: return &row.Codes10[std::size_t(k)];
    }
}

struct Qualification final
{
    const char *code;
    const char *caption;
};

// Rows 1-46 in grid order.
const Qualification kQualifications[46] = {
    {"111", "一級建設機械施工技士"},
    {"212", "二級建設機械施工技士（第１種～第６種）"},
    {"113", "一級土木施工管理技士"},
    {"214", "二級土木施工管理技士（土木）"},
    {"215", "二級土木施工管理技士（鋼構造物塗装）"},
    {"216", "二級土木施工管理技士（薬液注入）"},
    {"120", "一級建築施工管理技士"},
    {"221", "二級建築施工管理技士（建築）"},
    {"222", "二級建築施工管理技士（躯体）"},
    {"223", "二級建築施工管理技士（仕上げ）"},
    {"127", "一級電気工事施工管理技士"},
    {"228", "二級電気工事施工管理技士"},
    {"129", "一級管工事施工管理技士"},
    {"230", "二級管工事施工管理技士"},
    {"133", "一級造園施工管理技士"},
    {"234", "二級造園施工管理技士"},
    {"42", "総合技術監理部門「鋼構造物及びコンクリート」"},
    {"41", "総合技術監理部門　建設部門に係る選択科目のうち「鋼構造物及びコンクリート以外のもの」"},
    {"43", "総合技術監理部門「農業土木」"},
    {"44", "総合技術監理部門　電気・電子部門に係る選択科目"},
    {"46", "総合技術監理部門「流体工学」又は「熱工学」"},
    {"45", "総合技術監理部門　機械部門に係る選択科目のうち「流体工学」又は「熱工学」以外のもの"},
    {"48", "総合技術監理部門「上水道及び工業用水道」"},
    {"47", "総合技術監理部門　水道部門に係る選択科目のうち「上水道及び工業用水道」以外のもの"},
    {"50", "総合技術監理部門「林業」"},
    {"51", "総合技術監理部門「森林土木」"},
    {"53", "総合技術監理部門「水質管理」"},
    {"54", "総合技術監理部門「廃棄物管理」"},
    {"52", "総合技術監理部門　衛生工学に係る選択科目のうち「水質管理」､「廃棄物管理」以外のもの"},
    {"142", "建設「鋼構造及びコンクリート」"},
    {"141", "建設　その他"},
    {"143", "農業「農業土木」"},
    {"144", "電気・電子部門"},
    {"146", "機械「流体工学」又は「熱工学」"},
    {"145", "機械　その他"},
    {"148", "上下水道「上水道及び工業用水道」"},
    {"147", "上下水道　その他"},
    {"150", "森林「林業」"},
    {"151", "森林「森林土木」"},
    {"153", "衛生工学「水質管理」"},
    {"154", "衛生工学「廃棄物管理」"},
    {"152", "衛生工学　その他"},
    {"137", "一級建築士"},
    {"238", "二級建築士"},
    {"239", "木造建築士"},
    {"62", "建築設備士"},
};

// The 46 rows lie in four arrays, each with its own offset: row 20 is GroupI[3], row 43 is
// GroupC[0]. Rows outside 1-46 give nullptr, which countOf and storeCount use to recognise the
// special rows.
template<typename Counts, typename Row>
Row *rowOf(Counts &counts, int row)
{
    if (row >= 1 && row <= 16)
        return &counts.GroupB[std::size_t(row - 1)];
    if (row >= 17 && row <= 29)
        return &counts.GroupI[std::size_t(row - 17)];
    if (row >= 30 && row <= 42)
        return &counts.GroupD[std::size_t(row - 30)];
    if (row >= 43 && row <= 46)
        return &counts.GroupC[std::size_t(row - 43)];
    return nullptr;
}

// The groups of column 5: first row, last row (where the subtotal stands).
struct Group final
{
    int first;
    int last;
};
// The ranges cover rows 1-46 without overlap, so a row belongs to exactly one group. Group 17-42
// spans both GroupI and GroupD. The position in this list selects the field in subtotalOf.
constexpr Group kGroups[] = {{1, 2}, {3, 6}, {7, 10}, {11, 12}, {13, 14}, {15, 16}, {17, 42}, {43, 46}};

// Groups 0-5 are the pairs and quads of rows 1-16; group 6 (rows 17-42) and group 7 (rows 43-46)
// have single fields of their own.
float *subtotalOf(QualifiedStaffCounts &counts, int group)
{
    if (group < 6)
        return &counts.SubtotalsB[std::size_t(group)];
    return group == 6 ? &counts.TotalD : &counts.TotalC;
}

} // namespace

QString paddedNumber(const QString &text, int width)
{
    const std::optional<double> value = numberOf(text);
    if (!value)
        return QString();
    // The width is a minimum: with width 2, "7" becomes "07" while "123" stays whole. Fractions
    // are rounded first, halves away from zero, so "2.5" gives "03".
    return QStringLiteral("%1").arg(qint64(std::llround(*value)), width, 10, QLatin1Char('0'));
}

bool isNumber(const QString &text)
{
    return numberOf(text).has_value();
}

QString shortestNumber(const QString &text)
{
    const std::optional<double> value = numberOf(text);
    if (!value)
        return QString();
    // Fifteen significant digits are what a double carries reliably, so "0.10" comes back as "0.1"
    // without binary noise.
    return QString::number(*value, 'g', 15);
}

const WorkType &workType(int index)
{
    // The index is clamped, so -1 yields the first type; callers that need to detect an outside
    // column must test workTypeOfColumn themselves.
    return kWorkTypes[std::size_t(std::clamp(index, 0, 9))];
}

int workTypeOfColumn(int column)
{
    // Scanning from the last type down, the first start not beyond the column is the right one.
    // Column 41 still matches type 9 and is turned away by the check against 40; column 0 matches
    // nothing.
    for (int type = 9; type >= 0; --type) {
        if (column >= kWorkTypes[std::size_t(type)].firstColumn)
            return column <= 40 ? type : -1;
    }
    return -1;
}

QString *desiredCode(DesiredWork &row, int column)
{
    return codeOf<DesiredWork, QString>(row, column);
}

const QString *desiredCode(const DesiredWork &row, int column)
{
    return codeOf<const DesiredWork, const QString>(row, column);
}

QString notAllowedMessage(int type)
{
    return QStringLiteral("規定以外のコードが入力されました。   \r\n\r\n")
           + QString::fromUtf16(workType(type).label);
}

QString repeatedMessage()
{
    return QStringLiteral("同一工種内でコードが重複しています。　");
}

// Looks at the row as stored, so the new code must be in its cell before the call. Both warnings
// can be set by one call.
CodeWarnings checkDesiredCode(const DesiredWork &row, int column)
{
    CodeWarnings warnings;
    const int type = workTypeOfColumn(column);
    const QString *code = desiredCode(row, column);
    if (type < 0 || !code)
        return warnings;
    const WorkType &t = workType(type);
    if (!code->isEmpty() && !QString::fromUtf16(t.letters).contains(*code, Qt::CaseInsensitive))
        warnings.notAllowed = notAllowedMessage(type);
    // All cells of the type are compared, not just the edited one, so an older repetition is
    // reported too. Empty cells are skipped, and "a" and "A" count as the same code.
    QStringList seen;
    for (int c = t.firstColumn; c < t.firstColumn + t.entries; ++c) {
        const QString text = *desiredCode(row, c);
        if (text.isEmpty())
            continue;
        if (seen.contains(text, Qt::CaseInsensitive)) {
            warnings.repeated = true;
            break;
        }
        seen.append(text);
    }
    return warnings;
}

QualificationCountRow *qualificationRow(QualifiedStaffCounts &counts, int row)
{
    return rowOf<QualifiedStaffCounts, QualificationCountRow>(counts, row);
}

const QualificationCountRow *qualificationRow(const QualifiedStaffCounts &counts, int row)
{
    return rowOf<const QualifiedStaffCounts, const QualificationCountRow>(counts, row);
}

// For row 4 the group is 3-6: the four counts are added, the sum is stored in SubtotalsB[1] and
// the pair {6, sum} tells the caller which grid row to refresh. Counts enter whether or not their
// row is Checked, unlike in updateTotal.
std::optional<std::pair<int, float>> updateSubtotal(QualifiedStaffCounts &counts, int row)
{
    for (int group = 0; group < int(std::size(kGroups)); ++group) {
        const Group g = kGroups[group];
        if (row < g.first || row > g.last)
            continue;
        float sum = 0;
        for (int r = g.first; r <= g.last; ++r)
            sum += qualificationRow(counts, r)->Count;
        *subtotalOf(counts, group) = sum;
        return std::make_pair(g.last, sum);
    }
    return std::nullopt;
}

std::optional<float> storedSubtotal(const QualifiedStaffCounts &counts, int row)
{
    for (int group = 0; group < int(std::size(kGroups)); ++group) {
        // The cast only lets the const record share subtotalOf; the field is read, never written,
        // here.
        if (kGroups[group].last == row)
            return *subtotalOf(const_cast<QualifiedStaffCounts &>(counts), group);
    }
    return std::nullopt;
}

float countOf(const ApplicationState &state, int row)
{
    const QualifiedStaffCounts &counts = state.gtQualifiedStaffCounts;
    if (const QualificationCountRow *r = qualificationRow(counts, row))
        return r->Count;
    switch (row) {
    case 47: return counts.TotalsH[0];
    case 48: return counts.TotalsH[1];
    case 49: return counts.Holders;
    case 50: return float(state.gtApplicationExtra.Numbers[1]);
    default: return 0;
    }
}

// Row 47 has no target because its value is derived by updateTotal; storing to it changes nothing
// and returns false.
bool storeCount(ApplicationState &state, int row, float value)
{
    QualifiedStaffCounts &counts = state.gtQualifiedStaffCounts;
    float *target = nullptr;
    if (QualificationCountRow *r = qualificationRow(counts, row))
        target = &r->Count;
    else if (row == 48)
        target = &counts.TotalsH[1];
    else if (row == 49)
        target = &counts.Holders;
    if (target) {
        const bool changed = *target != value;
        *target = value;
        return changed;
    }
    if (row == 50) {
        // This field is an integer, so the fraction is cut before comparing: 2.7 over a stored 2
        // counts as unchanged.
        const qint32 number = qint32(value);
        const bool changed = state.gtApplicationExtra.Numbers[1] != number;
        state.gtApplicationExtra.Numbers[1] = number;
        return changed;
    }
    return false;
}

// Adds the counts themselves rather than the subtotals, since the Checked flag is kept per row and
// a group may be only partly marked.
float updateTotal(QualifiedStaffCounts &counts)
{
    float sum = 0;
    for (int row = 1; row <= 46; ++row) {
        const QualificationCountRow *r = qualificationRow(counts, row);
        if (r->Checked)
            sum += r->Count;
    }
    counts.TotalsH[0] = sum;
    return sum;
}

QString qualificationCode(int row)
{
    // Row numbers start at 1 and the table at 0; any row outside 1-46 gives an empty string
    // instead of reading past the table.
    return row >= 1 && row <= 46 ? QString::fromLatin1(kQualifications[row - 1].code) : QString();
}

QString qualificationCaption(int row)
{
    return row >= 1 && row <= 46 ? QString::fromUtf8(kQualifications[row - 1].caption) : QString();
}

} // namespace survey
