/*
 * Supplies what the property list displays: the rows of a kind, the text of each value and the
 * editor with its choices. rowsOfKind yields row ids, and valueText and editorFor both switch on
 * the number inside such an id, so their cases must agree on string bases. Coded values are shown
 * as "number - caption", with the caption read from the string resources at a base plus the
 * number. The model is read and not written here; edited text goes back through propertychange,
 * which relies on the leading number.
 */
#include "propertyrows.h"

#include <applicationstate.h>
#include <format.h>
#include <resstrings.h>
#include <sheets.h>
#include <variant.h>

#include <cmath>
#include <cstdlib>
#include <type_traits>

namespace propertyrows {

namespace {

// The stretch of resource strings that describes the rows of one kind.
struct KindBlock
{
    int first;
    int count;
};

// Indexed by kind, with the sheet at 0, so the order must follow the kind numbers. Kind 2 uses
// strings 3300 to 3323.
constexpr KindBlock kBlocks[] = {{3100, 13}, {3200, 19}, {3300, 24}, {3400, 8}, {3500, 10},
                                 {3600, 22}, {3700, 19}, {3750, 9}, {3770, 9}};

// Red sits in the lowest byte: rgb(255, 255, 0) is 255 + 65280 = 65535, and pure blue is 16711680.
constexpr qint32 rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }
// The position in this table is the number shown in the colour rows and must match the captions
// from string 3920 on. Reordering it would give existing captions other colours.
constexpr qint32 kColours[] = {rgb(0, 0, 0),     rgb(255, 0, 0),   rgb(0, 255, 0),   rgb(255, 255, 0),
                               rgb(0, 0, 255),   rgb(255, 0, 255), rgb(0, 255, 255), rgb(255, 255, 255)};

// The number has to come first, since propertychange reads back the leading number or just the
// first character of the chosen entry.
QString entry(qint32 number, const QString &caption)
{
    return QString::number(number) + QStringLiteral(" - ") + caption;
}

// One stretch of numbers whose captions come from one place.
struct Span
{
    int first;
    int last;
    int stringBase;  // string stringBase + (n - first); -1: a user-named caption
};

// Spans must start at 0 and follow each other without gaps, because BuildDataNumberList counts
// from 0 to the end of the last one. A group without a table gets an empty list.
QList<Span> dataSpans(int group)
{
    switch (group) {
    // The ten user-named numbers take no strings of their own here: 66 uses string 4866 and 77
    // goes on with 4867.
    case 0: return {{0, 66, 4800}, {67, 76, -1}, {77, 79, 4867}};
    case 1: return {{0, 277, 5100}};
    case 2: return {{0, 463, 13000}};
    case 3: return {{0, 26, 13500}};
    case 4: return {{0, 57, 5400}};
    case 5: return {{0, 11, 5600}};
    case 6: return {{0, 12, 5650}, {13, 15, -1}};
    case 7: return {{0, 612, 5700}, {613, 960, 18000}};
    case 8: return {{0, 612, 6400}, {613, 960, 18400}};
    // Here the strings keep pace with the numbers across the user-named stretch, so 163 uses 7500
    // + 163 = 7663.
    case 9: return {{0, 142, 7500}, {143, 162, -1}, {163, 163, 7663}};
    case 10: return {{0, 6, 7900}};
    case 20: return {{0, 21, 14000}};
    case 21: return {{0, 75, 9600}};
    case 22: return {{0, 20, 9700}};
    default:
        // Groups 11 to 19 share one table, in which 149 to 158 are user-named.
        if (group >= 11 && group <= 19)
            return {{0, 148, 7700}, {149, 158, -1}, {159, 169, 7859}};
        return {};
    }
}

// No span here is user-named, so userCaption is reached for data groups alone.
QList<Span> checkSpans(int group)
{
    switch (group) {
    case 0: return {{0, 5, 8100}};
    case 1: return {{0, 667, 8200}};
    case 2: return {{0, 2, 8150}};
    case 3: return {{0, 55, 8900}};
    case 4: return {{0, 7, 14600}};
    case 14: return {{0, 0, 14250}};
    case 15: return {{0, 7, 9300}};
    case 16: return {{0, 100, 14700}};
    default:
        if (group >= 5 && group <= 13)
            return {{0, 15, 9200}};
        return {};
    }
}

// The captions the user gave in the options: other items of the application form, the office
// list's other columns, the change notice's other columns and the roster's other columns.
QString userCaption(int group, int number)
{
    // Expects a number from a span marked -1 and turns it into an index from 0 without a range
    // check. A change to those spans in dataSpans must be matched by the offsets here: in group 0,
    // numbers 67 to 76 map to names 0 to 9.
    const ApplicationState &state = appState();
    if (group == 0)
        return state.gtApplicationForm.OtherNames[std::size_t(number - 67)];
    if (group == 6)
        return state.gtOfficeList.OtherNames[std::size_t(number - 13)];
    if (group == 9) {
        // Two names cover ten numbers each: 143 to 152 show as "1:" to "10:" before the first
        // name, and 153 to 162 do the same before the second.
        if (number <= 152)
            return QString::number(number - 142) + u':' + state.gtChangeNotice.OtherNames[0];
        return QString::number(number - 152) + u':' + state.gtChangeNotice.OtherNames[1];
    }
    // The first number of this stretch takes the last name: 149 maps to index 9, while 150 to 158
    // map to 0 to 8.
    if (number == 149)
        return state.gstrRosterOtherNames[9];
    return state.gstrRosterOtherNames[std::size_t(number - 150)];
}

template<typename T>
constexpr bool hasFont = requires(T t) { t.Font; };

} // namespace

QString windowCaption(int kind)
{
    if (kind < 0 || kind > 8)
        return QString();
    return LoadResString(3000 + kind);
}

QList<Row> rowsOfKind(int kind)
{
    QList<Row> rows;
    if (kind < 0 || kind > 8)
        return rows;
    const KindBlock block = kBlocks[kind];
    for (int i = 0; i < block.count; ++i) {
        // Each string starts with a six-character row id such as "ID0103", then one separator that
        // is skipped, then the caption.
        const QString text = LoadResString(block.first + i);
        rows.append({text.left(6), text.mid(7)});
    }
    return rows;
}

qint32 IndexToColor(int index)
{
    // An index outside the table gives black instead of reading past its end.
    if (index < 0 || index > 7)
        return 0;
    return kColours[index];
}

int ColorToIndex(qint32 color)
{
    for (int i = 0; i < 8; ++i)
        if (kColours[i] == color)
            return i;
    // A colour that matches no entry exactly is shown as number 0, the same as black.
    return 0;
}

QStringList BuildCodeList(int base, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(entry(i, LoadResString(base + i)));
    return list;
}

QString codeText(int base, qint32 value, bool absolute)
{
    // Flags are passed as -1 for true, so the absolute value makes them 1: with base 3805 a true
    // flag shows "1 - " and string 3806. Without it the string before the base would be read.
    const qint32 number = absolute ? std::abs(value) : value;
    return entry(number, LoadResString(base + number));
}

QStringList BuildGroupList(bool checkGroups)
{
    // Check groups run from 0 to 16 and data groups from 0 to 23.
    return checkGroups ? BuildCodeList(8000, 17) : BuildCodeList(4500, 24);
}

QString dataNumberCaption(int group, int number, bool checkGroups)
{
    const QList<Span> spans = checkGroups ? checkSpans(group) : dataSpans(group);
    for (const Span &span : spans) {
        if (number < span.first || number > span.last)
            continue;
        if (span.stringBase < 0)
            return userCaption(group, number);
        // Counted from the start of the span: number 700 of data group 7 lies in the span from
        // 613, so it uses string 18000 + 700 - 613 = 18087.
        return LoadResString(span.stringBase + number - span.first);
    }
    // A number outside the spans has no caption, so valueText shows the bare number with the dash
    // behind it.
    return QString();
}

QStringList BuildDataNumberList(int group, bool checkGroups)
{
    QStringList list;
    const QList<Span> spans = checkGroups ? checkSpans(group) : dataSpans(group);
    if (spans.isEmpty())
        return list;
    for (int n = 0; n <= spans.last().last; ++n)
        list.append(entry(n, dataNumberCaption(group, n, checkGroups)));
    return list;
}

QString centimetres(double twips)
{
    // Three decimals are enough for whole twips to survive a round trip: 1000 shows as 1.764, and
    // 1.764 * 567 = 1000.19 rounds back to 1000.
    return vb::Format(vb::Variant(twips / 567.0), "0.000");
}

// Returns empty text when the model is absent or when the row does not belong to the sheet or to
// the item's type.
QString valueText(const Source &source, const QString &id)
{
    if (source.kind == design::KindSheet) {
        const design::CDesignSheet *sheet = source.sheet;
        if (!sheet)
            return QString();
        const int row = id.mid(2).toInt();
        switch (row) {
        case 1: return sheet->Name;
        case 3: return codeText(4050, sheet->MainShNo);
        // The shown number is one below the stored one: paper 9 shows "8 - " with string 4009,
        // which is also entry 8 of the list that editorFor builds from 4001.
        case 4: return entry(sheet->SizeNo - 1, LoadResString(4000 + sheet->SizeNo));
        case 5: return codeText(3870, sheet->Orientation);
        case 6: return codeText(3910, sheet->ShType);
        case 7: return QString::number(source.pageCount);
        case 8: return centimetres(sheet->Margin.X);
        case 9: return centimetres(sheet->Margin.Y);
        case 10: return centimetres(sheet->SIZE.cy);
        case 11: return centimetres(sheet->SIZE.cx);
        case 100: return codeText(3914, sheet->PrtMode, true);
        case 801: return centimetres(sheet->PrtPosiX());
        case 802: return centimetres(sheet->PrtPosiY());
        default: return QString();
        }
    }
    if (!source.page)
        return QString();
    QString text;
    // The lambda is compiled for each item type, so members that some types lack sit behind if
    // constexpr. Several rows may share a field, and then the row number picks the captions.
    designer::visitItem(*source.page, source.item, [&](const auto &item) {
        using T = std::decay_t<decltype(item)>;
        const int row = id.mid(2).toInt();
        const bool isLine = std::is_same_v<T, design::CLinePrintStyle>;
        const bool isPicture = std::is_same_v<T, design::CPicPrintStyle>;
        const bool isCheck = std::is_same_v<T, design::CChkPrintStyle>;
        switch (row) {
        case 101: text = codeText(3800, item.prt, true); return;
        case 118: text = entry(ColorToIndex(item.BorderColor), LoadResString(3920 + ColorToIndex(item.BorderColor))); return;
        default: break;
        }
        // Lines are held as two end points instead of a box, so rows 103 to 106 do not apply to
        // them and rows 301 to 304 apply to nothing else.
        if constexpr (!isLine) {
            switch (row) {
            case 103: text = centimetres(item.Left); return;
            case 104: text = centimetres(item.Top); return;
            case 105: text = centimetres(item.Width()); return;
            case 106: text = centimetres(item.Height()); return;
            default: break;
            }
        } else {
            switch (row) {
            case 301: text = centimetres(item.Pos1.X); return;
            case 302: text = centimetres(item.Pos1.Y); return;
            case 303: text = centimetres(item.Pos2.X); return;
            case 304: text = centimetres(item.Pos2.Y); return;
            default: break;
            }
        }
        if constexpr (requires { item.Text; }) {
            if (row == 102)
                text = item.Text;
        }
        if constexpr (requires { item.Equal; }) {
            if (row == 107)
                text = codeText(3805, item.Equal ? -1 : 0, true);
        }
        if constexpr (requires { item.Align; }) {
            if (row == 108)
                text = codeText(3810, item.Align);
            if (row == 503)
                text = codeText(3830, item.Align);
        }
        if constexpr (requires { item.BorderStyle; }) {
            if (row == 109)
                text = codeText(3840, item.BorderStyle);
            if (row == 305)
                text = codeText(3850, item.BorderStyle);
            if (row == 307 && isPicture)
                text = codeText(3840, item.BorderStyle);
        }
        if constexpr (requires { item.WordWrap; }) {
            if (row == 110)
                text = codeText(3805, item.WordWrap ? -1 : 0, true);
        }
        if constexpr (hasFont<T>) {
            switch (row) {
            case 112: text = item.Font.Name; break;
            // Seven significant digits hide the noise of widening a float to double: 10.46 is
            // shown as 10.46 and not as 10.4600000381.
            case 113: text = QString::number(double(item.Font.SIZE), 'g', 7); break;  // a Single as text
            case 114: text = codeText(3805, item.Font.Bold ? -1 : 0, true); break;
            case 115: text = codeText(3805, item.Font.Italic ? -1 : 0, true); break;
            case 116: text = codeText(3805, item.Font.Underline ? -1 : 0, true); break;
            case 117: text = entry(ColorToIndex(item.Font.Color), LoadResString(3920 + ColorToIndex(item.Font.Color))); break;
            default: break;
            }
        }
        if constexpr (requires { item.Direct; }) {
            if (row == 120)
                text = codeText(9570, item.Direct);
            if (row == 121)
                text = codeText(3875, item.Reduce);
        }
        if constexpr (requires { item.shNo; }) {
            switch (row) {
            case 201: text = codeText(4500, item.shNo); break;
            case 601: text = codeText(8000, item.shNo); break;
            case 202:
                if constexpr (requires { item.CellPosText; }) {
                    // In group 23 the cell reference itself is the value; other groups show the
                    // data number with its caption. Check items answer row 602 instead, with
                    // captions from the check tables.
                    text = item.shNo == 23 ? item.CellPosText
                                           : entry(item.DtNo, dataNumberCaption(item.shNo, item.DtNo, false));
                }
                break;
            case 602: text = entry(item.DtNo, dataNumberCaption(item.shNo, item.DtNo, true)); break;
            case 203: text = source.dataContent; break;
            case 204: text = QString::number(item.StartRow); break;
            case 205: text = QString::number(item.PageRows); break;
            default: break;
            }
        }
        if constexpr (requires { item.ZeroMode; }) {
            if (row == 207)
                text = codeText(3805, item.ZeroMode ? -1 : 0, true);
        }
        if constexpr (requires { item.BorderWidth; }) {
            if (row == 306)
                text = QString::number(item.BorderWidth);
        }
        if constexpr (requires { item.Pattern; }) {
            if (row == 308)
                text = codeText(9550, item.Pattern);
            // Shape is read under the guard for Pattern, so a type that gains Pattern needs Shape
            // too or the build fails.
            if (row == 401)
                text = codeText(4100, item.Shape);
        }
        if constexpr (requires { item.WNum; }) {
            switch (row) {
            case 501: text = QString::number(item.WNum); break;
            case 502: text = centimetres(item.WWidth); break;
            case 504: text = codeText(3805, item.WPrint ? -1 : 0, true); break;
            default: break;
            }
        }
        if constexpr (isCheck) {
            if (row == 603)
                text = item.Text1;
            if (row == 604)
                text = item.Text2;
        }
        if constexpr (isPicture) {
            if (row == 701)
                text = item.pic ? QStringLiteral("(画像)") : QStringLiteral("(なし)");
            if (row == 702)
                text = codeText(4150, item.PicZoom);
        }
        if constexpr (requires { item.rd; }) {
            // Angles are held in radians made with 3.14, so they are shown with 3.14 too.
            if (row == 901)
                text = centimetres(item.rd);
            if (row == 902)
                text = vb::Format(vb::Variant(double(item.StAn) * 180 / 3.14), "0.000");
            if (row == 903)
                text = vb::Format(vb::Variant(double(item.EdAn) * 180 / 3.14), "0.000");
        }
    });
    return text;
}

Editor editorFor(const Source &source, const QString &id, const QStringList &fontNames)
{
    // Compared by the whole id before the row number is read, so these rows stay read-only
    // whatever the switch below contains.
    static const QStringList readOnly = {QStringLiteral("ID0001"), QStringLiteral("ID0203"), QStringLiteral("ID0007")};
    if (readOnly.contains(id))
        return {EditorKind::ReadOnly, {}};
    const int row = id.mid(2).toInt();
    // Base and meaning must match the codeText call for the same row in valueText; otherwise the
    // shown text is not among the choices.
    auto list = [](int base, int count) { return Editor{EditorKind::List, BuildCodeList(base, count)}; };
    switch (row) {
    case 3: return list(4050, 14);
    case 4: return list(4001, 42);
    case 5: return list(3870, 2);
    case 6: return list(3910, 2);
    case 100: return list(3914, 2);
    case 101: return list(3800, 3);
    case 107: case 110: case 114: case 115: case 116: case 207: case 504: return list(3805, 2);
    case 108: return list(3810, 9);
    case 109: return list(3840, 5);
    case 112: return {EditorKind::List, fontNames};
    case 113: {
        QStringList sizes;
        // The 22 size strings are offered without a number in front, because propertychange
        // converts the whole text of this row to the font size. Other sizes can be typed.
        for (int i = 3880; i <= 3901; ++i)
            sizes.append(LoadResString(i));
        return {EditorKind::EditableList, sizes};
    }
    case 117: case 118: return list(3920, 8);
    case 120: return list(9570, 2);
    case 121: return list(3875, 3);
    case 201: return {EditorKind::List, BuildGroupList(false)};
    case 601: return {EditorKind::List, BuildGroupList(true)};
    case 202: case 602: {
        // The choices depend on the reference item's group. Without a page or a group it stays -1,
        // which leads to an empty list.
        int group = -1;
        if (source.page)
            designer::visitItem(*source.page, source.item, [&](const auto &item) {
                if constexpr (requires { item.shNo; })
                    group = item.shNo;
            });
        // A cell reference has no fixed choices, so group 23 gets a plain text field.
        if (row == 202 && group == 23)
            return {EditorKind::Text, {}};
        return {EditorKind::List, BuildDataNumberList(group, row == 602)};
    }
    case 305: return list(3850, 5);
    case 307: return list(3840, 2);
    case 308: return list(9550, 8);
    case 401: return list(4100, 2);
    case 503: return list(3830, 2);
    case 701: return {EditorKind::Button, {}};
    case 702: return list(4150, 3);
    case 902: case 903:
        // Common angles in degrees, written as bare numbers since the row converts the number it
        // is given. Angles in between can be typed.
        return {EditorKind::EditableList, QString::fromLatin1("0|30|45|60|90|120|135|180|210|225|270").split(u'|')};
    default: return {EditorKind::Text, {}};
    }
}

} // namespace propertyrows
