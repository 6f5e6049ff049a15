// The profit-and-loss and appropriation sheets of the statement entry window as data; the
// layout runner and the displays of zaimusheets.cpp lay them out.

#include "zaimusheets.h"
#include "zaimusheets_p.h"

namespace fintrans {

namespace {

using namespace sheetdefs;

// One width for each of the eight columns. Son2 and Son4 both use this list, so a change here
// alters both sheets.
const std::vector<int> kPlWidths = {10, 10, 1000, 2500, 2500, 1000, 10, 10};

// One expense item of the SG&A sheet: its block of rows and where its amounts come from.
struct SgaBlock
{
    // Rows are fixed by hand and leave one empty row between blocks: the block at 4 ends with its
    // total on row 8 and the next heading stands on row 10. A block that grows or shrinks
    // therefore moves the headings of all later blocks, and the Son2 row list in editRows() must
    // follow.
    int heading;
    const char *caption;
    // The number of texts here also sets the number of detail rows, and with it where the
    // allocation and total rows land.
    const char *defaults;
    int section;        // breakdown item; the profit-and-loss line is section + 5
    int allocation;     // the allocation-table item, -1 for the items never allocated
};

// Lines start right under the heading; the allocation row (if any) and the total row follow.
const SgaBlock kSgaBlocks[] = {
    {4, "213", "17961-17962", 4, 0},
    {10, "214", "17963-17969", 5, 1},
    {21, "215", "17970-17972", 6, 2},
    {28, "216", "17973-17974", 7, 3},
    {34, "217", "17975-17976|その他２", 8, 4},
    {41, "218", "17977-17979", 9, 5},
    {48, "219", "17980-17984", 10, 6},
    {57, "220", "17985-17989", 11, 7},
    {66, "221", "17990-17993", 12, 8},
    {74, "222", "17994-17997", 13, 9},
    {82, "223", "17998-18002", 14, 10},
    {91, "224", "18003-18006", 15, -1},
    {98, "225", "18007-18008|その他２", 16, -1},
    {104, "226", "18009-18013|その他４", 17, 11},
    {114, "227", "18014-18015", 18, 12},
    {120, "228", "18016-18019", 19, 13},
    {128, "229", "18020", 20, 14},
    {133, "開発費償却", "18022-18023", 21, -1},
    {138, "232", "18024-18026", 22, 15},
    {145, "233", "18027-18029", 23, 16},
    {152, "240", "18030-18044", 24, 17},
};

// Number of default texts of a "|"- and "-"-separated list of a detail block.
int defaultCount(const char *list)
{
    // Ranges count both ends and plain texts count one, so "17975-17976|その他２" gives 2 + 1 = 3
    // rows. The callers place their last detail row and total by this count, so it has to agree
    // with the number of rows the list fills.
    int count = 0;
    const QStringList tokens = QString::fromUtf8(list).split(QLatin1Char('|'));
    for (const QString &token : tokens) {
        const int dash = token.indexOf(QLatin1Char('-'));
        // A dash at position 0 does not make a range. A token without a dash, such as "18020" or a
        // literal caption, counts as one row.
        count += dash > 0 ? token.mid(dash + 1).toInt() - token.left(dash).toInt() + 1 : 1;
    }
    return count;
}

// Only the title and the two closing rows are placed by hand; the loop derives the rest from
// kSgaBlocks. The returnRow of 167 is the last detail row of the block at 152 (152 + 15 texts), so
// it has to change with that block.
SheetDef son2()
{
    SheetDef def{"Son2", 176, 8, kPlWidths, {3}, {}, {Title(3, "Ⅲ 販売費及び一般管理費")}, {}, 5, 4, 167, 4};
    def.column5Left = true;
    def.source = SheetSource::HojinPL;
    for (const SgaBlock &b : kSgaBlocks) {
        // For the block at 4 with two texts, first is 5, last is 6 and next is 7. The allocation
        // goes on row 7 and pushes the total to row 8. A block without an allocation, such as the
        // one at 91 with four texts, has its total right after the details, on row 96.
        const int first = b.heading + 1;
        const int last = first + defaultCount(b.defaults) - 1;
        int next = last + 1;
        def.mergedRows.push_back(b.heading);
        def.rowDefs.push_back(H(b.heading, b.caption));
        def.rowDefs.push_back(Det(first, b.defaults, b.section));
        def.amounts.push_back(D(first, last, b.section));
        if (b.allocation >= 0) {
            def.rowDefs.push_back({K::Allocation, next, "原価への振分け額", -1, 0, Deduct});
            // The third value is normally a breakdown item; -2 marks the allocation row instead,
            // and -1 says that it shows no profit-and-loss line. The amount is found by the
            // allocation item in the last place.
            def.amounts.push_back({next, next, -2, -1, b.allocation});
            ++next;
        }
        def.rowDefs.push_back(T(next));
        def.amounts.push_back({next, next, -1, b.section + 5, b.allocation});
        def.boxes.push_back({b.heading, next});
    }
    def.rowDefs.push_back(TN(171, "18045"));
    def.rowDefs.push_back(S(173, "241"));
    def.amounts.push_back(L(171, 30));
    def.amounts.push_back(L(173, 31));
    def.boxes.push_back({171, 171});
    def.boxes.push_back({173, 173});
    return def;
}

// The appropriation sheet has no amounts list; each detail row names its place by the last
// argument of Det or TN. A two-row block uses up two places: "18640-18641" starts at 10, so the
// next block starts at 12. Place 5 is given to no Det or TN and falls between row 20 (place 4) and
// row 27 (place 6), where the total on row 23 stands.
SheetDef rieki()
{
    SheetDef def{"Rieki", 71, 8, {10, 10, 1000, 2500, 2500, 300, 600, 300},
                 {3, 4, 7, 10, 11, 14, 17, 22, 25, 26, 29, 33, 36, 39, 43, 48, 49, 53, 56, 59, 62, 67, 68},
                 {{4, 5},   {11, 12}, {14, 15}, {17, 18}, {20, 20}, {22, 22}, {26, 27},
                  {29, 30}, {33, 34}, {36, 37}, {39, 41}, {43, 44}, {46, 46}, {49, 51},
                  {53, 54}, {56, 57}, {59, 60}, {62, 63}, {65, 65}, {68, 69}},
                 {Title(3, "Ⅰ 当期未処分利益（当期未処理損失）"),
                  H(4, "当期未処分利益（当期未処理損失）"), Det(5, "18630", 0, AutoAmount | LockedName),
                  Note(7, "※貸借対照表で入力された当期未処分利益(損失)の金額を", PlainNote),
                  Note(8, "　 参照しています。", PlainNote),
                  Title(10, "Ⅱ 任意積立金取崩額"),
                  H(11, "準備金取崩額"), Det(12, "18631", 0, 0, 1),
                  H(14, "積立金取崩額"), Det(15, "18632", 0, 0, 2),
                  H(17, "別途積立金取崩額"), Det(18, "18633", 0, LockedName, 3),
                  TN(20, "18634", 4),
                  {K::Heading, 22, "合計", -1, 0, GreyHeading}, AmountOnly(23),
                  Title(25, "Ⅲ 利益処分額"),
                  H(26, "利益準備金"), Det(27, "18635", 0, LockedName, 6),
                  H(29, "株主配当金"), Det(30, "18636", 0, LockedName, 7),
                  H(33, "役員賞与金"), Det(34, "18637", 0, LockedName, 8),
                  H(36, "資本金"), Det(37, "18638", 0, LockedName, 9),
                  H(39, "任意積立金"), Det(40, "18640-18641", 0, 0, 10),
                  H(43, "別途積立金"), Det(44, "18642", 0, LockedName, 12),
                  TN(46, "18643", 13),
                  Title(48, "（Ⅲ 損失処理額）"),
                  H(49, "（任意積立金取崩額）"), Det(50, "18644-18645", 0, 0, 14),
                  H(53, "（別途積立金取崩額）"), Det(54, "18646", 0, LockedName, 16),
                  H(56, "（その他資本剰余金取崩額）"), Det(57, "18647", 0, LockedName, 17),
                  H(59, "（利益準備金取崩額）"), Det(60, "18648", 0, LockedName, 18),
                  H(62, "（資本準備金取崩額）"), Det(63, "18649", 0, LockedName, 19),
                  TN(65, "18650", 20),
                  Title(67, "Ⅳ 次期繰越利益（次期繰越損失）"),
                  H(68, "次期繰越利益（次期繰越損失）"), Det(69, "18651", 0, SwitchAmount, 21)},
                 {},
                 12, 4, 63, 4};
    def.column5Left = true;
    // Column 5 is left out because it only separates the yen and sen cells of row 31.
    // editColumnAllowed() holds the same three columns for Rieki, so the two must change together.
    def.editableColumns = {3, 4, 6};
    def.source = SheetSource::Appropriation;
    // The order is top, left, bottom, right. This box surrounds row 31 alone, the row on which
    // sideKeyJump() jumps between columns 4 and 6.
    def.cellBoxes = {{31, 3, 31, 7}};
    def.rowHeights = {{6, 50}, {7, 250}, {8, 250}};
    return def;
}

// The sole proprietor's SG&A items: heading row, caption, defaults, breakdown item. The
// profit-and-loss line of an item is its breakdown item + 7.
struct KojinSgaBlock
{
    // As in kSgaBlocks, details start one row below the heading and one empty row follows each
    // block. There is no allocation row, so the total comes directly after the details.
    int heading;
    const char *caption;
    const char *defaults;
    int section;
};

const KojinSgaBlock kKojinSgaBlocks[] = {
    {4, "214", "18355-18357", 7},          {10, "215", "18358-18359", 8},
    {15, "216", "18360-18361", 9},         {20, "217", "18362-18363|その他２", 10},
    {26, "218", "18364-18366", 11},        {32, "219", "18367-18370", 12},
    {39, "220", "18371-18374", 13},        {46, "221", "18375-18378", 14},
    {53, "223", "18379-18380", 15},        {58, "226", "18381-18382|その他２", 16},
    {64, "227", "18383-18384", 17},        {69, "228", "18385-18388", 18},
    {76, "229", "18389", 19},              {79, "232", "18390-18392", 20},
    {85, "233", "18393-18395", 21},        {91, "240", "18396-18404", 22},
};

// Common base of the sole proprietor's sheets. Its returnRow of 0 is only a placeholder: kson2()
// and kson3() set their own, and ksonSalesAndCosts() sets it for both forms of the first sheet.
SheetDef ksonWidths(const char *key, int rows, std::vector<int> widths)
{
    SheetDef def{key, rows, 8, std::move(widths), {}, {}, {}, {}, 5, 4, 0, 4};
    def.source = SheetSource::KojinPL;
    return def;
}

// Rows 3 to 45 of the sole proprietor's first sheet, the same on both forms.
void ksonSalesAndCosts(SheetDef &def)
{
    // This assigns rowDefs, and further down amounts and boxes, instead of appending, so it must
    // run before a form adds its own rows or those would be lost. It leaves mergedRows to the
    // callers, because the two forms merge different rows below 45.
    def.rowDefs = {Title(3, "Ⅰ 売上高"), H(4, "18310"), Det(5, "18325-18326", 0), T(7),
                   H(9, "18311"), Det(10, "18327-18328", 1), T(12), S(14, "18312"),
                   Title(16, "Ⅱ 売上原価"), H(17, "18313"), Det(18, "18329-18332", 2), T(22),
                   H(24, "18314"), Det(25, "18333-18334", 3, LockedName), Det(27, "18335", 3, 0, 2), T(28),
                   H(30, "18315"), Det(31, "18336-18338", 4), T(34),
                   H(36, "18316"), Det(37, "18339-18346", 5), T(45)};
    def.amounts = {D(5, 6, 0),   D(10, 11, 1), D(18, 21, 2), D(25, 27, 3), D(31, 33, 4), D(37, 44, 5),
                   L(7, 0),      L(12, 1),     L(14, 2),     L(22, 3),     L(28, 4),     L(34, 6),
                   L(45, 7)};
    def.boxes = {{4, 7}, {9, 12}, {14, 14}, {17, 22}, {24, 28}, {30, 34}, {36, 45}};
    def.returnRow = 44;
}

// The rows from 47 down are appended to the shared part. Row 50 starts breakdown item 6, and
// kson2() continues with item 7, so the items are numbered across the sheets.
SheetDef kson1()
{
    SheetDef def = ksonWidths("KSon1", 60, {10, 510, 500, 2500, 2500, 1000, 10, 10});
    ksonSalesAndCosts(def);
    def.mergedRows = {3, 4, 9, 16, 17, 24, 30, 36, 49, 56, 57, 58};
    def.rowDefs.insert(def.rowDefs.end(), {S(47, "18317"), H(49, "18318"), Det(50, "18347-18348", 6, AutoAmount),
                                           T(52), S(54, "18319"), Wide(56, "18320"), Wide(57, "18321"),
                                           Wide(58, "18322")});
    def.amounts.insert(def.amounts.end(), {D(50, 51, 6), L(47, 8), L(52, 9), L(54, 10), L(56, 11), L(57, 12),
                                           L(58, 13)});
    def.boxes.insert(def.boxes.end(), {{47, 47}, {49, 52}, {54, 54}});
    def.cellBoxes = {{56, 2, 58, 4}};
    return def;
}

// The prefecture form: the work in progress at the start and end of the period stands
// between the construction costs and the side-business block.
SheetDef kson1Hokkaido()
{
    SheetDef def = ksonWidths("KSon1Hokkaido", 68, {10, 510, 500, 2500, 2500, 1000, 10, 300});
    ksonSalesAndCosts(def);
    def.mergedRows = {3, 4, 9, 16, 17, 24, 30, 36, 47, 56, 63, 64, 65};
    def.rowDefs.insert(def.rowDefs.end(),
                       {H(47, "期首・期末未成工事支出金"), Det(48, "18530-18531", kWipSection), S(54, "18317"),
                        H(56, "18318"), Det(57, "18347-18348", 6, AutoAmount), T(59), S(61, "18319"),
                        Wide(63, "18320"), Wide(64, "18321"), Wide(65, "18322")});
    // The work in progress on rows 48 and 49 uses its own section constant, because the ordinary
    // item numbers are shared with KSon1 and leave no free number for it.
    def.amounts.insert(def.amounts.end(), {{48, 49, kWipSection, 0}, D(57, 58, 6), L(54, 8), L(59, 9), L(61, 10),
                                           L(63, 11), L(64, 12), L(65, 13)});
    def.boxes.insert(def.boxes.end(), {{47, 49}, {54, 54}, {56, 59}, {61, 61}});
    def.cellBoxes = {{63, 2, 65, 4}};
    return def;
}

SheetDef kson2()
{
    SheetDef def = ksonWidths("KSon2", 107, {10, 510, 500, 2500, 2500, 1000, 10, 10});
    def.mergedRows = {3, 103, 105};
    def.rowDefs = {Title(3, "Ⅲ 販売費及び一般管理費")};
    for (const KojinSgaBlock &b : kKojinSgaBlocks) {
        const int first = b.heading + 1;
        const int last = first + defaultCount(b.defaults) - 1;
        def.mergedRows.push_back(b.heading);
        def.rowDefs.push_back(H(b.heading, b.caption));
        def.rowDefs.push_back(Det(first, b.defaults, b.section));
        if (first == last && b.section == 19) {
            // Depreciation: one line, which shows the line value itself.
            def.amounts.push_back(L(first, b.section + 7));
            def.boxes.push_back({b.heading, first});
            continue;
        }
        def.amounts.push_back(D(first, last, b.section));
        def.rowDefs.push_back(T(last + 1));
        def.amounts.push_back(L(last + 1, b.section + 7));
        def.boxes.push_back({b.heading, last + 1});
    }
    def.rowDefs.push_back(Wide(103, "18405"));
    def.rowDefs.push_back(Wide(105, "18406"));
    def.amounts.push_back(L(103, 30));
    def.amounts.push_back(L(105, 31));
    def.cellBoxes = {{103, 2, 103, 4}, {105, 2, 105, 4}};
    // Last detail row of the block at 91: nine texts fill rows 92 to 100, and the total is on 101.
    def.returnRow = 100;
    return def;
}

SheetDef kson3()
{
    SheetDef def = ksonWidths("KSon3", 36, {10, 510, 500, 2500, 2500, 1000, 10, 10});
    def.mergedRows = {3, 4, 9, 14, 16, 17, 23};
    def.boxes = {{4, 7}, {9, 12}, {14, 14}, {17, 21}, {23, 30}, {32, 32}, {34, 34}};
    def.rowDefs = {Title(3, "Ⅳ 営業外収益"), H(4, "244"), Det(5, "18410-18411", 23), T(7),
                   H(9, "その他"), Det(10, "18412-18413", 24), T(12), S(14, "18414"),
                   Title(16, "Ⅴ 営業外費用"), H(17, "249"), Det(18, "18415-18417", 25), T(21),
                   H(23, "その他"), Det(24, "18418-18421|その他４|その他５", 26), T(30),
                   S(32, "18422"), S(34, "18423")};
    def.amounts = {D(5, 6, 23), D(10, 11, 24), D(18, 20, 25), D(24, 29, 26), L(7, 32), L(12, 33),
                   L(14, 34),   L(21, 35),     L(30, 36),     L(32, 37),     L(34, 38)};
    def.returnRow = 29;
    return def;
}

constexpr Qt::Alignment kCentreV = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment kLeftV = Qt::AlignLeft | Qt::AlignVCenter;

// KanGen1 to KanGen4 each use this caption on two neighbouring transfer rows, the first with
// BlueCaption and the second without. The text alone does not tell the two rows apart.
const char *const kFromSga = "販管費からの繰入額";

// Defaults for the five cost report sheets. The sheets that need other merged rows or alignments
// assign whole new lists, which replace these values and do not add to them; KanGen5, for example,
// drops row 2 from the merged rows.
SheetDef kanGen(const char *key, int rows, std::vector<int> widths, int returnRow)
{
    SheetDef def{key, rows, 8, std::move(widths), {2, 3}, {}, {}, {}, 4, 4, returnRow, 4};
    def.source = SheetSource::CostReport;
    def.row2Height = 300;
    def.columnAlignments = {{5, kCentreV}, {7, kLeftV}};
    return def;
}

// Columns 5 and 6 are wide enough to use here, and the three sheets with these widths also make
// columns 3 to 6 editable. KanGen3 and KanGen5 bring their own widths and leave editableColumns
// alone.
const std::vector<int> kKanGenWidths = {10, 290, 300, 2500, 2000, 800, 2000, 500};

// Each sheet has its own section, 0 for KanGen1 up to 4 for KanGen5. Within a section the place
// equals the row minus 4, so a Det that starts further down must pass it: row 7 of KanGen1 has
// place 3 and row 8 has place 4.
std::vector<SheetDef> kanGenSheets()
{
    std::vector<SheetDef> out;
    SheetDef k1 = kanGen("KanGen1", 15, kKanGenWidths, 8);
    k1.rowDefs = {H(3, "材料費"), Det(4, "18450-18452", 0), Det(7, "18453", 0, Deduct, 3), Det(8, "18454", 0, 0, 4),
                  Transfer(9, "労務費からの繰入額", AutoAmount | BlueCaption),
                  Transfer(10, "外注費からの繰入額", AutoAmount | BlueCaption),
                  Transfer(11, kFromSga, AutoAmount | BlueCaption), Transfer(12, kFromSga, AutoAmount), T(13)};
    k1.boxes = {{3, 13}};
    // The share range covers the entered detail rows and stops before the transfer rows, which
    // start at 9. KanGen3 and KanGen5 set no such range.
    k1.shareFirst = 4;
    k1.shareLast = 8;
    k1.editableColumns = {3, 4, 5, 6};
    out.push_back(k1);

    SheetDef k2 = kanGen("KanGen2", 28, kKanGenWidths, 21);
    k2.mergedRows = {2, 3, 26};
    k2.mergedColumns = {2};
    k2.wordWrap = true;
    // Fifteen texts fill rows 4 to 18, so row 19 takes place 15. Rows 20 and 21 carry no
    // AutoAmount and are listed as editable in editRows(), which is why returnRow is 21 and not
    // the last detail row.
    k2.rowDefs = {H(3, "労務費"), Det(4, "18460-18474", 1), Det(19, "18475", 1, SwitchAmount, 15),
                  Transfer(20, "材料費に振分ける額", BlueCaption | Deduct),
                  Transfer(21, "経費(人件費)に振分ける額", Deduct),
                  Transfer(22, kFromSga, AutoAmount | BlueCaption), Transfer(23, kFromSga, AutoAmount), T(24)};
    k2.boxes = {{3, 24}};
    k2.cellBoxes = {{15, 2, 19, 2}, {6, 2, 11, 2}};
    k2.roleRanges = {{{6, 2, 11, 3}, CellRole::Automatic}, {{15, 2, 19, 3}, CellRole::Orange}};
    // The text is repeated in each row because column 2 is a merged column. These rows match the
    // box and the role range for rows 6 to 11, so all three have to move together, and likewise
    // for rows 15 to 19 below.
    for (int r = 6; r <= 11; ++r)
        k2.texts.push_back({r, 2, "※ご注意下さい"});
    for (int r = 15; r <= 19; ++r)
        k2.texts.push_back({r, 2, "労務外注費"});
    for (int c = 3; c <= 6; ++c)
        k2.texts.push_back({26, c,
                            "※ご注意下さい ： 通常は『賞与引当金繰入額～退職年金掛金』の科目は経費に計上します。"
                            "　　　　　　　　　"});
    // Row 19 is a detail row too, but its SwitchAmount line stays outside the share range, which
    // ends at 18.
    k2.shareFirst = 4;
    k2.shareLast = 18;
    k2.editableColumns = {3, 4, 5, 6};
    out.push_back(k2);

    SheetDef k3 = kanGen("KanGen3", 14, {10, 290, 300, 2500, 2000, 1000, 10, 10}, 9);
    k3.columnAlignments = {{5, kCentreV}, {6, kCentreV}, {7, kLeftV}};
    k3.rowDefs = {H(3, "外注費"), Det(4, "18480-18483", 2),
                  Transfer(8, "材料費に振分ける額", BlueCaption | Deduct),
                  Transfer(9, "経費(人件費)に振分ける額", BlueCaption | Deduct),
                  Transfer(10, kFromSga, AutoAmount | BlueCaption), Transfer(11, kFromSga, AutoAmount), T(12)};
    k3.boxes = {{3, 12}};
    out.push_back(k3);

    SheetDef k4 = kanGen("KanGen4", 53, kKanGenWidths, 40);
    k4.columnAlignments = {{2, kCentreV}, {5, kCentreV}, {7, kLeftV}};
    k4.mergedRows = {2, 3, 47, 48, 49, 50, 51};
    k4.mergedColumns = {2};
    k4.wordWrap = true;
    // The three lists join without a gap: rows 4 and 5, rows 6 and 7 with locked names, then 33
    // texts on rows 8 to 40. That last row is also returnRow and shareLast, so adding a text means
    // moving all of these and the transfer rows.
    k4.rowDefs = {H(3, "経費"), Det(4, "18490-18491", 3), Det(6, "18492-18493", 3, LockedName, 2),
                  Det(8, "18494-18526", 3, 0, 4),
                  Transfer(41, "労務費からの繰入額", AutoAmount),
                  Transfer(42, "外注費からの繰入額", AutoAmount | BlueCaption),
                  Transfer(43, kFromSga, AutoAmount | BlueCaption), Transfer(44, kFromSga, AutoAmount), T(45)};
    k4.boxes = {{3, 45}};
    k4.cellBoxes = {{16, 2, 24, 2}};
    k4.roleRanges = {{{16, 2, 24, 3}, CellRole::Orange}};
    for (int r = 16; r <= 24; ++r)
        k4.texts.push_back({r, 2, "経費のうち人件費"});
    // Each mark in column 7 points to the note of the same number on rows 47 to 51. The rows are
    // literal, so they must be shifted by hand when a detail row is added or removed.
    const std::pair<int, const char *> marks[] = {
        {17, "※１"}, {18, "※１"}, {20, "※１"}, {21, "※１"}, {24, "※１"}, {25, "※２"}, {30, "※２"},
        {31, "※２"}, {32, "※２"}, {34, "※２"}, {35, "※３"}, {36, "※３"}, {37, "※３"}, {38, "※４"},
        {39, "※４"}, {40, "※４"}, {41, "※１"}, {42, "※４"}, {43, "※５"}, {44, "※５"}};
    for (const auto &[row, mark] : marks)
        k4.texts.push_back({row, 7, mark});
    const char *const notes[] = {
        "※１･･･ 財務諸表に変換した際、[完成工事原価報告書]－[経費の内訳]の『その他３』に加算されます。",
        "※２･･･ 財務諸表に変換した際、[完成工事原価報告書]－[経費の内訳]の『雑費』に加算されます。",
        "※３･･･ 財務諸表に変換した際、[完成工事原価報告書]－[経費の内訳]の『その他１』に加算されます。",
        "※４･･･ 財務諸表に変換した際、[完成工事原価報告書]－[経費の内訳]の『その他２』に加算されます。",
        "※５･･･ 財務諸表に変換した際、[完成工事原価報告書]－[経費の内訳]の該当科目に加算されます。"};
    // Each note is written to columns 3 to 7 of its row, and rows 47 to 51 are in mergedRows. The
    // fifth note, with i = 4, lands on row 51.
    for (int i = 0; i < 5; ++i)
        for (int c = 3; c <= 7; ++c)
            k4.texts.push_back({47 + i, c, notes[i], false, true});
    k4.shareFirst = 4;
    k4.shareLast = 40;
    k4.editableColumns = {3, 4, 5, 6};
    out.push_back(k4);

    SheetDef k5 = kanGen("KanGen5", 7, {10, 710, 300, 2500, 2500, 1000, 10, 10}, 5);
    k5.mergedRows = {3};
    k5.columnAlignments = {{5, kLeftV}};
    // The second line is deducted from the first. No total row follows, so the sheet ends with its
    // details.
    k5.rowDefs = {H(3, "期首・期末未成工事支出金"), Det(4, "18530", 4), Det(5, "18531", 4, Deduct, 1)};
    k5.boxes = {{3, 5}};
    out.push_back(k5);
    return out;
}

// The allocation table repeats one pattern for 18 items: item k has its four rows from 5k + 6 to
// 5k + 9, then a gap row. Item 0 takes rows 6 to 9 and item 17 takes rows 91 to 94. The key
// handling and the destination checks work out an item's rows with the same step of five, so the
// pattern cannot change here alone.
SheetDef kanGen6()
{
    SheetDef def{"KanGen6", 100, 11, {10, 400, 300, 2000, 2000, 700, 1000, 800, 2000, 400, 10}, {4, 96, 97, 98},
                 {}, {}, {}, 6, 6, 94, 8};
    def.source = SheetSource::HojinPL;
    def.row2Height = 100;
    def.rowHeights = {{4, 400}, {5, 500}};
    // The height of 0 does more than hide the row. The Input range below also covers these gap
    // rows, and the cursor searches pass over them only because their height is 0.
    for (int r = 10; r <= 90; r += 5)
        def.rowHeights.push_back({r, 0});   // separators between the items
    def.columnAlignments = {{2, kCentreV}, {3, kCentreV}, {4, kCentreV}, {5, kCentreV}};
    def.mergedColumns = {2, 3, 4, 5};
    def.wordWrap = true;
    def.editableColumns = {6, 7, 8};
    def.cellBoxes = {{5, 3, 94, 8}};
    for (int k = 0; k < 18; ++k)
        def.cellBoxes.push_back({5 * k + 6, 3, 5 * k + 9, 8});
    def.cellBoxes.insert(def.cellBoxes.end(), {{96, 3, 96, 4}, {96, 5, 98, 8}, {6, 2, 30, 2}});
    // The ranges overlap: the Input range for columns 6 to 8 lies inside the Automatic one for
    // columns 3 to 8. The wider range has to come first so that the narrower one can override it.
    def.roleRanges = {{{5, 3, 5, 8}, CellRole::Heading},   {{6, 3, 94, 8}, CellRole::Automatic},
                      {{96, 3, 96, 4}, CellRole::Automatic}, {{6, 6, 94, 8}, CellRole::Input},
                      {{96, 5, 98, 8}, CellRole::Automatic}, {{6, 2, 30, 2}, CellRole::Orange},
                      {{4, 7, 4, 8}, CellRole::Name}};
    def.texts = {{5, 3, "販管費の科目名"}, {5, 4, "販管費の入力金額"},
                 {5, 6, "計上先", false, false, false, true}, {5, 7, "率(％)", false, false, false, true},
                 {5, 8, "振分ける金額", false, false, false, true},
                 {4, 7, "金額を率(％)で入力する"}, {4, 8, "金額を率(％)で入力する"},
                 {96, 3, "振分け対象金額合計"}};
    // Rows 6 to 30 hold the first five items, from 役員報酬 to 福利厚生費, including the gap rows between
    // them. The box and the Orange range on column 2 use the same span.
    for (int r = 6; r <= 30; ++r)
        def.texts.push_back({r, 2, "経費に振分ける場合の人件費"});
    // The position in this list decides the rows an item gets. There are 18 names, as many as the
    // allocation items 0 to 17 in kSgaBlocks; a block marked -1 there, such as 開発費償却, has no entry
    // here.
    static const char *const items[] = {"役員報酬", "従業員給料手当", "退職金", "法定福利費", "福利厚生費",
                                        "修繕維持費", "事務用品費", "通信交通費", "動力用水光熱費", "調査研究費",
                                        "広告宣伝費", "交際費", "寄付金", "地代家賃", "減価償却費",
                                        "租税公課", "保険料", "雑費"};
    for (int k = 0; k < 18; ++k) {
        // Items of the taxable group are named in blue.
        const bool blue = (k >= 4 && k <= 11) || k == 13 || k == 17;
        const int top = 5 * k + 6;
        for (int j = 0; j < 4; ++j)
            def.texts.push_back({top + j, 3, items[k], false, false, blue});
        def.texts.push_back({top + 2, 4, "原価へ振分け後"});
        // The first two rows of an item are construction cost and the last two side-business cost.
        // checkedDestination() and kanGen6Destinations() work out the same split from the row
        // number, so swapping these rows would offer the wrong destinations.
        def.texts.push_back({top, 5, "工事\r\n原価"});
        def.texts.push_back({top + 1, 5, "工事\r\n原価"});
        def.texts.push_back({top + 2, 5, "兼業\r\n原価"});
        def.texts.push_back({top + 3, 5, "兼業\r\n原価"});
    }
    const std::pair<int, const char *> totals[] = {
        {96, "振分け金額合計"}, {97, "工事原価への振分け合計"}, {98, "兼業原価への振分け合計"}};
    // Column 8 is left without text in these three rows because it holds the sums.
    for (const auto &[row, text] : totals)
        for (int c = 5; c <= 7; ++c)
            def.texts.push_back({row, c, text});
    return def;
}

// The breakdown stands above the cost of sales on the sheet but comes after it in the places: rows
// 4 to 32 use places 6 to 14, and rows 35 to 42 use 0 to 5. The last argument of each Det and TN
// therefore cannot be derived from the row order.
SheetDef kengyo()
{
    SheetDef def{"Kengyo", 44, 8, {10, 10, 1000, 2500, 2500, 300, 600, 300}, {3, 34},
                 {{3, 8}, {10, 14}, {16, 20}, {22, 22}, {24, 24}, {26, 26}, {28, 28}, {30, 30}, {32, 32},
                  {34, 38}, {40, 40}, {42, 42}},
                 {H(3, "当期製品製造原価の内訳"),
                  Det(4, "18700", 0, LockedName | BlueCaption, 6),
                  Transfer(5, "18701", AutoAmount | BlueCaption), Transfer(6, "18701", AutoAmount),
                  Transfer(7, "工事原価からの繰入額", AutoAmount | BlueCaption), T(8),
                  Det(10, "18702", 0, LockedName, 7),
                  Transfer(11, "18703", AutoAmount | BlueCaption), Transfer(12, "18703", AutoAmount),
                  Transfer(13, "工事原価からの繰入額", AutoAmount), T(14),
                  Det(16, "18704", 0, LockedName | BlueCaption, 8),
                  Transfer(17, "18705", AutoAmount | BlueCaption), Transfer(18, "18705", AutoAmount),
                  Transfer(19, "工事原価からの繰入額", AutoAmount | BlueCaption), T(20),
                  Det(22, "18706", 0, LockedName | BlueCaption, 9),
                  TN(24, "18707", 10),
                  Det(26, "18708", 0, LockedName | BlueCaption, 11),
                  TN(28, "18709", 12),
                  Det(30, "18710", 0, LockedName | BlueCaption | Deduct, 13),
                  TN(32, "18711", 14),
                  H(34, "兼業事業売上原価"),
                  Det(35, "18712", 0, LockedName, 0), Det(36, "18713", 0, LockedName | BlueCaption, 1),
                  TN(37, "18714", 2), TN(38, "18715", 3),
                  Det(40, "18716", 0, LockedName | Deduct, 4),
                  TN(42, "18717", 5)},
                 {},
                 4, 4, 40, 4};
    def.source = SheetSource::KengyoCost;
    return def;
}

// The table is built once, on the first call, and is constant afterwards, so profitSheetDef() can
// hand out pointers into it. The order of the push_back calls is the order in which
// profitSheetKeys() lists the sheets.
const std::vector<SheetDef> &profitDefs()
{
    static const std::vector<SheetDef> defs = [] {
        std::vector<SheetDef> out;
        // "17956|17956" names the same default twice on purpose of the row count: it fills rows 20
        // and 21, as D(20, 21, 2) expects. The amounts on rows 20, 21, 26 and 27 are computed, so
        // returnRow is 13, the last detail row whose amount is typed in.
        SheetDef son1{"Son1", 37, 8, {10, 510, 500, 2500, 2500, 2600, 10, 10},
                      {3, 4, 10, 18, 19, 23, 25, 29, 33, 34, 35},
                      {{4, 8}, {10, 14}, {16, 16}, {19, 22}, {25, 28}, {31, 31}},
                      {Title(3, "Ⅰ 売上高"), H(4, "202"), Det(5, "17950-17952", 0), T(8),
                       H(10, "203"), Det(11, "17953-17955", 1), T(14), S(16, "売上高計"),
                       Title(18, "Ⅱ 売上原価"), H(19, "205"), Det(20, "17956|17956", 2, AutoAmount), T(22),
                       Note(23, "※完成工事原価報告書で入力された金額を参照します。"),
                       H(25, "206"), Det(26, "17957|17957", 3, AutoAmount), T(28),
                       Note(29, "※兼業事業売上原価報告書で入力された金額を参照します。"),
                       S(31, "売上原価"), Wide(33, "17958"), Wide(34, "17959"), Wide(35, "17960")},
                      {D(5, 7, 0), L(8, 0), D(11, 13, 1), L(14, 1), L(16, 2), D(20, 21, 2), L(22, 3),
                       D(26, 27, 3), L(28, 4), L(31, 5), L(33, 6), L(34, 7), L(35, 8)},
                      5, 4, 13, 4};
        son1.source = SheetSource::HojinPL;
        son1.cellBoxes = {{33, 2, 35, 4}};
        son1.texts = {{20, 5, "※期首・期末の未成工事支出金"}, {21, 5, "　 の振分けも含まれます。"}};
        out.push_back(son1);
        out.push_back(son2());

        SheetDef son3{"Son3", 58, 8, {10, 10, 1000, 2500, 2500, 3500, 10, 10},
                      {3, 4, 11, 21, 22, 28, 33, 38},
                      {{4, 9}, {11, 17}, {19, 19}, {22, 26}, {28, 31}, {33, 36}, {38, 53}, {55, 56}},
                      {Title(3, "Ⅳ 営業外収益"), H(4, "18050"), Det(5, "18060-18063", 25), T(9),
                       H(11, "その他"), Det(12, "18064-18068", 26), T(17), TN(19, "営業外収益計"),
                       Title(21, "Ⅴ 営業外費用"), H(22, "18052"), Det(23, "18070-18072", 27), T(26),
                       H(28, "18053"), Det(29, "18073-18074", 28), T(31),
                       H(33, "18054"), Det(34, "18075-18076", 29), T(36),
                       H(38, "その他"), Det(39, "18077-18088|その他４|その他５", 30), T(53),
                       TN(55, "営業外費用計"), S(56, "18056")},
                      {D(5, 8, 25), L(9, 32), D(12, 16, 26), L(17, 33), L(19, 34), D(23, 25, 27), L(26, 35),
                       D(29, 30, 28), L(31, 36), D(34, 35, 29), L(36, 37), D(39, 52, 30), L(53, 38),
                       L(55, 39), L(56, 40)},
                      5, 4, 52, 4};
        son3.source = SheetSource::HojinPL;
        out.push_back(son3);

        SheetDef son4{"Son4", 48, 8, kPlWidths, {3, 4, 7, 18, 19, 22, 31, 34, 41},
                      {{4, 5}, {7, 14}, {16, 16}, {19, 20}, {22, 27}, {29, 29}, {31, 31}, {34, 39},
                       {41, 44}, {46, 46}},
                      {Title(3, "Ⅵ 特別利益"), H(4, "18090"), Det(5, "18095", 31),
                       H(7, "その他"), Det(8, "18096-18101", 32), T(14), TN(16, "18102"),
                       Title(18, "Ⅶ 特別損失"), H(19, "18105"), Det(20, "18120", 33),
                       H(22, "その他"), Det(23, "18121-18124", 34), T(27), TN(29, "18125"),
                       H(31, "18107"), AmountOnly(32),
                       H(34, "18108"), Det(35, "18126-18127", 35), Det(37, "18128", 35, Deduct, 2),
                       Det(38, "18129", 35, 0, 3), T(39),
                       H(41, "18109"), Det(42, "18130-18131", 36), T(44), S(46, "18110")},
                      {L(5, 41), D(8, 13, 32), L(14, 42), L(16, 43), L(20, 44), D(23, 26, 34), L(27, 45),
                       L(29, 46), L(32, 47), D(35, 38, 35), L(39, 48), D(42, 43, 36), L(44, 49), L(46, 51)},
                      5, 4, 43, 4};
        son4.source = SheetSource::HojinPL;
        son4.followsAutoTotals = false;
        out.push_back(son4);
        out.push_back(rieki());
        out.push_back(kson1());
        out.push_back(kson1Hokkaido());
        out.push_back(kson2());
        out.push_back(kson3());
        // The loop variable is a non-const reference so that std::move really moves each
        // definition; with a const reference it would copy. The temporary vector lives until the
        // loop ends.
        for (SheetDef &def : kanGenSheets())
            out.push_back(std::move(def));
        out.push_back(kanGen6());
        out.push_back(kengyo());
        return out;
    }();
    return defs;
}

} // namespace

// The match is exact and an unknown key gives nullptr, so callers must check the result. The
// prefecture form is found only under its own layout name, KSon1Hokkaido; the key KSon1 returns
// the ordinary form.
const SheetDef *profitSheetDef(const QString &key)
{
    for (const SheetDef &def : profitDefs()) {
        if (key == QLatin1String(def.key))
            return &def;
    }
    return nullptr;
}

// The list holds layout names, so KSon1 and KSon1Hokkaido both appear although they are two forms
// of one sheet.
QStringList profitSheetKeys()
{
    QStringList keys;
    for (const SheetDef &def : profitDefs())
        keys << QString::fromLatin1(def.key);
    return keys;
}

// The destinations a KanGen6 row offers: the side-business cost has no subcontracting.
QStringList kanGen6Destinations(int row)
{
    QStringList names = {QStringLiteral("材料費"), QStringLiteral("労務費"), QStringLiteral("外注費"),
                         QStringLiteral("経費")};
    // Row 6 gives 0 and row 7 gives 1, so both keep all four names; rows 8 and 9 give 2 and 3 and
    // lose the third one. removeAt(2) relies on 外注費 being third in the list above.
    if ((row - 1) % 5 >= 2)
        names.removeAt(2);
    return names;
}

} // namespace fintrans
