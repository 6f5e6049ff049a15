/*
 * Builds the entry sheets of the statement window from tables and writes their amounts into the
 * grid. layoutSheet checks that the session's category offers a sheet, then one general routine
 * turns its table into sizes, boxes, roles and texts, shows the amounts and places the cursor
 * last; KoShisan1 has a routine of its own. The session's sheet key must already name the sheet,
 * because several displays return at once for a key that is not theirs. Amounts stay in yen in the
 * shared review data and change unit only for display. Some displays also store what they work
 * out, such as allocated parts and the dividend per share.
 */
#include "zaimusheets.h"
#include "zaimusheets_p.h"

#include "kabushikiinput.h"
#include "mdlGetRegPalamKs.h"
#include "mdlZaimuDetails.h"
#include "zaimudetailssession.h"
#include "zaimugridkeys.h"

#include <msgbox.h>

#include <amounttext.h>
#include <resstrings.h>
#include <reviewdata.h>

#include <conversion.h>
#include <format.h>
#include <variant.h>

#include <cmath>

namespace fintrans {

namespace {

using namespace sheetdefs;

constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// Columns 0, 1, 6 and 7 are thin margins. The general layout writes names into column 3 and
// amounts into column 4, and leaves column 5 for notes.
const std::vector<int> kWidths = {10, 10, 1000, 2500, 2500, 1000, 10, 10};

// Works on a copy, so the shared widths stay as they are for the sheets without a wide note
// column.
std::vector<int> widthsWithNote(int note)
{
    std::vector<int> w = kWidths;
    w[5] = note;
    return w;
}

// The note beside the unpaid consumption tax when it is shown as an item of its own.
const char *const kTaxYetNote[] = {
    "※ここで入力された『未", "　払消費税等』は未払金", "　に含まれます。科目計",
    "　上する場合は「その他」", "　内の『未払消費税』に", "　入力して下さい。",
};

// The table is built on the first call and lives until the program ends, so pointers into it, such
// as m_current, stay valid. Within a sheet the row numbers must agree across its parts: the detail
// block "17620-17628" has nine captions and fills rows 4 to 12, so its amounts must span the same
// nine rows and the total can stand no higher than row 13. Adding a caption moves every row below
// it, and also the boxes, merged rows and cursor cells.
const std::vector<SheetDef> &sheetDefs()
{
    static const std::vector<SheetDef> defs = {
        {"Shisan1", 85, 8, kWidths,
         {3, 15, 21, 27, 33, 39, 47, 52, 59, 64, 78},
         {{3, 13}, {15, 19}, {21, 25}, {27, 31}, {33, 37}, {39, 45}, {47, 50}, {52, 57}, {59, 62},
          {64, 76}, {78, 81}, {83, 83}},
         {H(3, "17600"), Det(4, "17620-17628", 0), T(13),
          H(15, "17601"), Det(16, "17629-17631", 1), T(19),
          H(21, "17602"), Det(22, "17632-17634", 2), T(25),
          H(27, "17604"), Det(28, "17635-17637", 4), T(31),
          H(33, "17606"), Det(34, "17639-17641", 6), T(37),
          H(39, "17607"), Det(40, "17642-17646", 7), T(45),
          H(47, "17608"), Det(48, "17647-17648", 8), T(50),
          H(52, "17609"), Det(53, "17649-17652", 9), T(57),
          H(59, "17610"), Det(60, "17653-17654", 10), T(62),
          H(64, "その他"), Det(65, "17655-17665", 11, StoreBack), T(76),
          H(78, "17612"), Det(79, "17666-17667", 12, Deduct), T(81, Deduct),
          S(83, "17613")},
         {D(4, 12, 0), L(13, 0), D(16, 18, 1), L(19, 1), D(22, 24, 2), L(25, 2), D(28, 30, 4),
          L(31, 4), D(34, 36, 6), L(37, 6), D(40, 44, 7), L(45, 7), D(48, 49, 8), L(50, 8),
          D(53, 56, 9), L(57, 9), D(60, 61, 10), L(62, 10), D(65, 75, 11), L(76, 11),
          D(79, 80, 12), L(81, 12), L(83, 13)},
         4, 4, 80, 4, false, true, true},
        // KoShisan1 is laid out by its own routine; the entry gives its cursor cells.
        {"KoShisan1", 29, 10, {10, 710, 300, 1800, 1800, 1800, 1800, 1000, 10, 10}, {}, {}, {}, {},
         4, 4, 25, 5, false, true, false, {3, 4, 5, 6}},
        {"KoShisan2", 28, 8, kWidths, {3, 6, 9, 15},
         {{3, 4}, {6, 7}, {9, 13}, {15, 24}, {26, 26}},
         {H(3, "17701"), Det(4, "17701", 13), H(6, "17702"), Det(7, "17702", 14),
          H(9, "のれん"), Det(10, "のれん|営業権|その他", 15), T(13),
          H(15, "その他"), Det(16, "17710-17717", 16, StoreBack), T(24), S(26, "17704")},
         {L(4, 32), L(7, 33), D(10, 12, 15), L(13, 34), D(16, 23, 16), L(24, 35), L(26, 36)},
         4, 4, 23, 4},
        {"KoShisan3", 60, 8, kWidths, {3, 8, 19, 25, 31, 34, 40, 51},
         {{3, 6}, {8, 17}, {19, 23}, {25, 29}, {31, 32}, {34, 38}, {40, 49}, {51, 52}, {54, 55}},
         {H(3, "17720"), Det(4, "17735-17736", 17), T(6),
          H(8, "関係会社株式・関係会社出資金"), Det(9, "17737-17744", 18), T(17),
          H(19, "17722"), Det(20, "17740-17742", 19), T(23),
          H(25, "17723"), Det(26, "17743-17745", 20), T(29),
          H(31, "17724"), Det(32, "17746", 21),
          H(34, "繰延税金資産"), Det(35, "17747-17749", 22), T(38),
          H(40, "その他"), Det(41, "17749-17756", 23, StoreBack), T(49),
          H(51, "17727"), Det(52, "17757", 24, Deduct),
          S(54, "17728"), S(55, "17729")},
         {D(4, 5, 17), L(6, 37), D(9, 16, 18), L(17, 38), D(20, 22, 19), L(23, 39), D(26, 28, 20),
          L(29, 40), D(32, 32, 21), D(35, 37, 22), L(38, 42), D(41, 48, 23), L(49, 43),
          D(52, 52, 24), L(54, 45), L(55, 46)},
         4, 4, 46, 4, false, true, true},
        {"Shisan3", 26, 8, widthsWithNote(3500), {3, 6, 9, 12, 15, 18},
         {{3, 4}, {6, 7}, {9, 10}, {12, 13}, {15, 16}, {18, 21}, {23, 24}},
         {H(3, "17765"), Det(4, "17780", 25), H(6, "17766"), Det(7, "17781", 26),
          H(9, "@shares"), Det(10, "@shares", 28), H(12, "17769"), Det(13, "17785", 29),
          H(15, "17770"), Det(16, "17786", 30), H(18, "開発費"), Det(19, "17782-17783", 27), T(21),
          S(23, "17772"), S(24, "17773")},
         {L(4, 47), L(7, 48), L(10, 50), L(13, 51), L(16, 52), D(19, 20, 27), L(21, 49), L(23, 54),
          L(24, 55)},
         4, 4, 24, 4},
        {"Fusai1", 81, 8, widthsWithNote(2300), {3, 7, 12, 20, 26, 32, 38, 43, 48, 56, 61, 68},
         {{3, 4}, {7, 10}, {12, 18}, {20, 24}, {26, 30}, {32, 36}, {38, 41}, {43, 46}, {48, 54},
          {56, 59}, {61, 66}, {68, 77}, {79, 79}},
         {H(3, "17800"), Det(4, "17815", 32),
          H(7, "17801"), Det(8, "17816-17817", 33), T(10),
          H(12, "17802"), Det(13, "17818-17822", 34), T(18),
          H(20, "17803"), Det(21, "17823-17825", 35), T(24),
          H(26, "17804"), Det(27, "17826-17828", 36), T(30),
          H(32, "17805"), Det(33, "17829-17831", 37), T(36),
          H(38, "17806"), Det(39, "17832-17833", 38), T(41),
          H(43, "17807"), Det(44, "17834-17835", 39), T(46),
          H(48, "17808"), Det(49, "17836-17840", 40), T(54),
          H(56, "17809"), Det(57, "17841-17842", 41), T(59),
          H(61, "17810"), Det(62, "17843-17846", 42), T(66),
          H(68, "その他"), Det(69, "17847-17853", 43, StoreBack),
          Det(76, "未払消費税", 43, StoreBack, 7), T(77),
          S(79, "17812")},
         {L(4, 56), D(8, 9, 33), L(10, 57), D(13, 17, 34), L(18, 59), D(21, 23, 35), L(24, 60),
          D(27, 29, 36), L(30, 61), D(33, 35, 37), L(36, 62), D(39, 40, 38), L(41, 63),
          D(44, 45, 39), L(46, 64), D(49, 53, 40), L(54, 65), D(57, 58, 41), L(59, 66),
          D(62, 65, 42), L(66, 67), D(69, 76, 43), L(77, 68), L(79, 69)},
         4, 4, 76, 4},
        {"Fusai2", 38, 8, kWidths, {3, 6, 11, 17, 24, 27},
         {{3, 4}, {6, 9}, {11, 15}, {17, 22}, {24, 25}, {27, 32}, {34, 35}},
         {H(3, "17855"), Det(4, "17865", 44),
          H(6, "17857"), Det(7, "17867-17868", 46), T(9),
          H(11, "繰延税金負債"), Det(12, "17869-17871", 47), T(15),
          H(17, "17859"), Det(18, "17871-17874", 48), T(22),
          H(24, "負ののれん"), Det(25, "負ののれん", 45),
          H(27, "その他"), Det(28, "17875-17878", 49, StoreBack), T(32),
          S(34, "17861"), S(35, "17862")},
         {L(4, 70), D(7, 8, 46), L(9, 72), D(12, 14, 47), L(15, 73), D(18, 21, 48), L(22, 74),
          L(25, 71), D(28, 31, 49), L(32, 75), L(34, 76), L(35, 77)},
         4, 4, 30, 4},
        {"Shihon", 82, 8, {10, 10, 1000, 2700, 2700, 1000, 10, 10},
         {5, 9, 15, 22, 31, 34, 42, 50, 60, 64, 68, 74},
         {{5, 6}, {9, 12}, {15, 20}, {22, 28}, {31, 32}, {34, 39}, {42, 47}, {50, 54}, {56, 56},
          {60, 61}, {64, 65}, {68, 69}, {71, 71}, {74, 75}, {77, 78}},
         {Title(3, "Ⅰ 株主資本"), Title(4, "(1)資本金"),
          H(5, "17880"), Det(6, "17910", 50),
          Title(8, "(2)新株式申込証拠金"),
          H(9, "新株式申込証拠金"), Det(10, "17912|17911", 51), T(12),
          Title(14, "(3)資本剰余金"),
          H(15, "17882"), Det(16, "17914-17917", 52), T(20),
          H(22, "17883"), Det(23, "17918-17921", 53), S(27, "17886"), S(28, "17887"),
          Title(30, "(4)利益剰余金"),
          H(31, "17888"), Det(32, "17921", 54),
          H(34, "その他利益剰余金"), Det(35, "17922-17925", 55), S(39, "17895"),
          Title(41, "(5)自己株式"),
          H(42, "17899"), Det(43, "17935-17938", 60, Deduct), T(47, Deduct),
          Title(49, "(6)自己株式申込証拠金"),
          H(50, "自己株式申込証拠金"), Det(51, "17932-17934", 59), T(54),
          {K::SectionTotal, 56, "株主資本合計"},
          Title(58, "Ⅱ 評価・換算差額等"), Title(59, "(1)その他有価証券評価差額金"),
          H(60, "その他有価証券評価差額金"), Det(61, "その他有価証券評価差額金", 58),
          Title(63, "(2)繰延ヘッジ損益"),
          H(64, "繰延ヘッジ損益"), Det(65, "繰延ヘッジ損益", 56),
          Title(67, "(3)土地再評価差額金"),
          H(68, "土地再評価差額金"), Det(69, "17929", 57),
          S(71, "評価・換算差額等合計"),
          Title(73, "Ⅲ 新株予約権"),
          H(74, "新株予約権"), Det(75, "新株予約権", 61),
          S(77, "純資産合計"), S(78, "負債純資産合計")},
         {L(6, 78), D(10, 11, 51), L(12, 79), D(16, 19, 52), L(20, 80), D(23, 26, 53), L(27, 83),
          L(28, 84), L(32, 85), D(35, 38, 55), L(39, 91), D(43, 46, 60), L(47, 95),
          D(51, 53, 59), L(54, 94), L(56, 102), L(61, 93), L(65, 100), L(69, 92), L(71, 103),
          L(75, 101), L(77, 96), L(78, 97)},
         6, 4, 76, 4, false, false, true},
        {"KShisan1", 57, 8, kWidths, {3, 13, 18, 24, 29, 34, 39, 52},
         {{3, 11}, {13, 16}, {18, 22}, {24, 27}, {29, 32}, {34, 37}, {39, 50}, {52, 53}, {55, 55}},
         {H(3, "18150"), Det(4, "18165-18171", 0), T(11),
          H(13, "18151"), Det(14, "18172-18173", 1), T(16),
          H(18, "18152"), Det(19, "18174-18176", 2), T(22),
          H(24, "18154"), Det(25, "18177-18178", 4), T(27),
          H(29, "18155"), Det(30, "18179-18180", 5), T(32),
          H(34, "18156"), Det(35, "18181-18182", 6), T(37),
          H(39, "その他"), Det(40, "18183", 7, LockedName), Det(41, "18184-18186", 7, 0, 1),
          Det(44, "18187", 7, LockedName, 4), Det(45, "18188-18192", 7, 0, 5), T(50),
          H(52, "18158"), Det(53, "18193", 8, Deduct),
          S(55, "18159")},
         {D(4, 10, 0), L(11, 0), D(14, 15, 1), L(16, 1), D(19, 21, 2), L(22, 2), D(25, 26, 4),
          L(27, 4), D(30, 31, 5), L(32, 5), D(35, 36, 6), L(37, 6), D(40, 49, 7), L(50, 7),
          L(53, 8), L(55, 9)},
         4, 4, 53, 4, true, true, true},
        {"KShisan2", 47, 8, kWidths, {3, 10, 16, 23, 26, 29, 35},
         {{3, 8}, {10, 14}, {16, 21}, {23, 24}, {26, 27}, {29, 33}, {35, 41}, {43, 43}, {45, 45}},
         {H(3, "18200"), Det(4, "18210-18213", 9), T(8),
          H(10, "18201"), Det(11, "18214-18216", 10), T(14),
          H(16, "18202"), Det(17, "18217-18220", 11), T(21),
          H(23, "18203"), Det(24, "18203", 12),
          H(26, "18204"), Det(27, "18204", 13),
          H(29, "18205"), Det(30, "18221-18223", 14), T(33),
          H(35, "その他"), Det(36, "18224-18228", 15), T(41),
          S(43, "18207"), S(45, "18208")},
         {D(4, 7, 9), L(8, 10), D(11, 13, 10), L(14, 11), D(17, 20, 11), L(21, 12), L(24, 13),
          L(27, 14), D(30, 32, 14), L(33, 15), D(36, 40, 15), L(41, 16), L(43, 17), L(45, 18)},
         4, 4, 40, 4, true},
        {"KFusai1", 53, 8, widthsWithNote(2300), {3, 6, 11, 14, 21, 26, 32, 38},
         {{3, 4}, {6, 9}, {11, 12}, {14, 19}, {21, 24}, {26, 30}, {32, 36}, {38, 49}, {51, 51}},
         {H(3, "18235"), Det(4, "18250", 16),
          H(6, "18236"), Det(7, "18251-18252", 17), T(9),
          H(11, "18237"), Det(12, "18253", 19),
          H(14, "18238"), Det(15, "18254-18257", 20), T(19),
          H(21, "18239"), Det(22, "18258-18259", 21), T(24),
          H(26, "18240"), Det(27, "18260-18262", 22), T(30),
          H(32, "18241"), Det(33, "18263-18265", 23), T(36),
          H(38, "その他"), Det(39, "18266", 24, LockedName), Det(40, "18267-18274", 24, 0, 1),
          Det(48, "未払消費税", 24, LockedName, 9), T(49),
          S(51, "18243")},
         {L(4, 19), D(7, 8, 17), L(9, 20), L(12, 22), D(15, 18, 20), L(19, 23), D(22, 23, 21),
          L(24, 24), D(27, 29, 22), L(30, 25), D(33, 35, 23), L(36, 26), D(39, 48, 24),
          L(49, 27), L(51, 28)},
         4, 4, 48, 4, true},
        {"KFusai2", 18, 8, kWidths, {3, 6}, {{3, 4}, {6, 12}, {14, 14}, {16, 16}},
         {H(3, "18275"), Det(4, "18285", 25), H(6, "その他"), Det(7, "18286-18290", 26), T(12),
          S(14, "18277"), S(16, "18278")},
         {L(4, 29), D(7, 11, 26), L(12, 30), L(14, 31), L(16, 32)},
         4, 4, 11, 4, true},
        {"KShihon", 19, 8, kWidths, {3, 6, 9, 12},
         {{3, 4}, {6, 7}, {9, 10}, {12, 13}, {15, 15}, {17, 17}},
         {H(3, "18300"), Det(4, "18300", 27), H(6, "18301"), Det(7, "18301", 28),
          H(9, "18302"), Det(10, "18302", 29, Deduct), H(12, "18303"), Det(13, "18303", 30),
          S(15, "純資産合計"), S(17, "負債純資産合計")},
         {L(4, 33), L(7, 34), L(10, 35), L(13, 36), L(15, 37), L(17, 38)},
         4, 4, 13, 4, true, true, true},
    };
    return defs;
}

// An empty text is not a number, so captionText hands it back as a text instead of looking up a
// string id.
bool allDigits(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!c.isDigit())
            return false;
    return true;
}

// A caption: a string id, or the text itself. "@shares" is the share-issue cost item, whose
// name follows the rule generation of the period.
QString captionText(const QString &token)
{
    // Generation 3 of the current period selects the newer name, and other values give the older
    // one. The period indexes the array directly, so it has to be valid before a sheet is laid
    // out.
    if (token == QLatin1String("@shares")) {
        const ReviewDataSet &d = reviewData();
        const int way = d.glngZaimuCalcWay[std::size_t(d.gbytCurrentPeriod)];
        return way == 3 ? QStringLiteral("株式交付費") : QStringLiteral("新株発行費");
    }
    // A caption made only of digits is taken as a string id, so such a text cannot be used
    // literally.
    return allDigits(token) ? resString(token.toInt()) : token;
}

// Default texts of a detail block: "17620-17628", "17912|17911", "のれん|営業権|その他".
QStringList defaultTexts(const char *list)
{
    // The number of texts returned is also the number of rows of the block: runLayout and canEdit
    // both count rows this way. "17620-17628" gives nine texts, and "17912|17911" gives two in the
    // order written, which need not be ascending.
    QStringList out;
    const QStringList tokens = QString::fromUtf8(list).split(QLatin1Char('|'));
    for (const QString &token : tokens) {
        const int dash = token.indexOf(QLatin1Char('-'));
        // Both sides of the dash must be digits, so a literal caption that contains a dash stays
        // one text. The range includes both ends; a range whose last id is below its first gives
        // no text and so no row.
        if (dash > 0 && allDigits(QStringView(token).left(dash)) && allDigits(QStringView(token).mid(dash + 1))) {
            const int first = token.left(dash).toInt();
            const int last = token.mid(dash + 1).toInt();
            for (int id = first; id <= last; ++id)
                out << resString(id);
        } else {
            out << captionText(token);
        }
    }
    return out;
}

const QStringList &kojinKeys()
{
    static const QStringList keys = {"KShisan1", "KShisan2", "KFusai1", "KFusai2", "KShihon"};
    return keys;
}

// Kept apart from the other two lists because an individual's balance sheet (category 4) uses
// these sheets as well; the corporation's list names them again in their screen order.
const QStringList &fixedAssetKeys()
{
    static const QStringList keys = {"KoShisan1", "KoShisan2", "KoShisan3"};
    return keys;
}

const QStringList &hojinKeys()
{
    static const QStringList keys = {"Shisan1", "KoShisan1", "KoShisan2", "KoShisan3",
                                     "Shisan3", "Fusai1",    "Fusai2",    "Shihon"};
    return keys;
}

bool prefectureOne()
{
    return reviewData().glngPrefCode == 1;
}

} // namespace

// Returns a pointer into the static table, or null for a key that it does not hold, such as a
// profit-and-loss sheet. Callers that dereference the result directly do so only with keys known
// to be in the table.
const SheetDef *balanceSheetDef(const QString &key)
{
    for (const SheetDef &def : sheetDefs()) {
        if (key == QLatin1String(def.key))
            return &def;
    }
    return nullptr;
}

QStringList balanceSheetKeys()
{
    QStringList keys;
    for (const SheetDef &def : sheetDefs())
        keys << QString::fromLatin1(def.key);
    return keys;
}

// Blank or non-numeric text gives an empty result in both units. In yen the text is returned
// unchanged, zero included. In thousands 1,234,567 becomes 1234 and -1,999 becomes -1, while 999
// leaves nothing and is shown as blank. The cut loses digits, so the result must not be stored as
// the amount.
QString ToDisplayUnit(const QString &yenText, int unitOption)
{
    if (yenText.trimmed().isEmpty() || !vb::IsNumeric(yenText))
        return QString();
    if (unitOption == 0)
        return yenText;
    // Thousand-yen input: the value in whole thousands, cut toward zero.
    const double thousands = std::trunc(ParseDouble(yenText) / 1000.0);
    if (thousands == 0)
        return QString();
    return AmountText(thousands);
}

// Converts the unit first and adds the thousands separators after, so 1,234,567 yen reads
// "1,234,567" or, in thousands, "1,234". The "#,###" picture has no fixed digit, so a zero shows
// as blank.
QString displayAmount(const QString &yenText, int unitOption)
{
    const QString unit = ToDisplayUnit(yenText, unitOption);
    if (unit.isEmpty())
        return QString();
    return vb::Format(vb::Variant(ParseDouble(unit)), "#,###");
}

// The rate is a whole percentage: 8,000 at 12 gives 960. A zero or negative rate gives 0, there is
// no upper limit at 100, and the result is not rounded, which is left to the callers.
double ApplyRate(const vb::Variant &amount, qint32 rate)
{
    const double value = VariantToDouble(amount);
    if (value == 0 || rate <= 0)
        return 0;
    return value * (double(rate) / 100.0);
}

// Adds up the side-business shares of one cost report, over all 51 slots whether or not the sheet
// shows them. On sheet 0, shares of 100, 200, 50 and 30 give 320, because slot 3 is subtracted. A
// sheet number outside 0 to 3 gives 0.
double SumKengyoBunAmount(const KengyoBunTable &table, qint32 sheet)
{
    const std::array<QString, 51> *amounts = nullptr;
    switch (sheet) {
    case 0: amounts = &table.KanGen1Amount; break;
    case 1: amounts = &table.KanGen2Amount; break;
    case 2: amounts = &table.KanGen3Amount; break;
    case 3: amounts = &table.KanGen4Amount; break;
    default: return 0;
    }
    double sum = 0;
    for (std::size_t i = 0; i < amounts->size(); ++i) {
        const double v = ParseDouble((*amounts)[i]);
        // The closing material inventory is taken off.
        sum += (sheet == 0 && i == 3) ? -v : v;
    }
    return sum;
}

ZaimuSheets::ZaimuSheets(ZaimuDetailsSession &session, SheetGrid &grid)
    : m_session(session)
    , m_grid(grid)
{
}

// Zero means that totals are worked out by the program; any other value opens the total cells for
// input on the sheets that follow the switch.
bool ZaimuSheets::autoTotals() const
{
    return reviewData().glngReviewOptions[7] == 0;
}

// Zero is yen and any other value is thousand yen, as ToDisplayUnit reads it.
int ZaimuSheets::unitOption() const
{
    return reviewData().glngReviewOptions[6];
}

// Returns false and leaves the grid as it was when the category does not offer the key. The
// profit-and-loss keys are also looked up in their table here, so the dereference further down
// finds a definition. On success editorRequested is cleared first, because placeCursor sets it
// again only when the cursor goes to the return cell.
bool ZaimuSheets::layoutSheet(const QString &key)
{
    const qint32 category = m_session.mlngCategory;
    bool offered = false;
    if (category == 0)
        offered = hojinKeys().contains(key);
    else if (category == 4)
        offered = kojinKeys().contains(key) || fixedAssetKeys().contains(key);
    else if (category == 1 || category == 2 || category == 6)
        offered = (key.startsWith(QLatin1String("Son")) || key.startsWith(QLatin1String("KanGen"))
                   || key == QLatin1String("Kengyo"))
                  && profitSheetDef(key);
    else if (category == 3)
        offered = key == QLatin1String("Rieki");
    else if (category == 5 || category == 7)
        offered = (key.startsWith(QLatin1String("KSon")) || key == QLatin1String("Kengyo")) && profitSheetDef(key);
    if (!offered)
        return false;
    editorRequested = false;
    // KoShisan1 has to be tested before the table lookup: its entry there holds only sizes and
    // cursor cells, so the general layout would draw a sheet without any rows.
    if (key == QLatin1String("KoShisan1"))
        InitGridKoShisan1();
    else if (const SheetDef *def = balanceSheetDef(key))
        runLayout(*def);   // Shisan3's prefecture variant is the same sheet
    else if (key == QLatin1String("KSon1"))
        runLayout(*kojinFirstSheet());
    else
        runLayout(*profitSheetDef(key));   // Shisan3's prefecture variant is the same sheet
    return true;
}

QString ZaimuSheets::savedName(const SheetDef &def, int section, int entry) const
{
    const ReviewDataSet &d = reviewData();
    // Work in progress is tested before the source, because its names are kept with the cost
    // report details whatever sheet shows them. An empty result means that no name has been saved,
    // and runLayout then falls back to the default caption.
    if (section == kWipSection)
        return d.gtCostReportDetails.WipName[std::size_t(entry)];
    switch (def.source) {
    case SheetSource::BalanceSheet:
        return def.kojin ? d.gtKojinBSBreakdown.Name(section, entry) : d.gtHojinBSBreakdown.Name(section, entry);
    case SheetSource::HojinPL: return d.gtHojinPLBreakdown.Name(section, entry);
    case SheetSource::KojinPL: return d.gtKojinPLBreakdown.Name(section, entry);
    // The appropriation and side-business names are addressed by entry alone, so the section of
    // the row plays no part for these two sources.
    case SheetSource::Appropriation: return d.gtAppropriationDetails.Name(entry, 0);
    case SheetSource::KengyoCost: return d.gtKengyoCostDetails.Name(entry, 0);
    case SheetSource::CostReport: {
        const CostReportDetails &c = d.gtCostReportDetails;
        switch (section) {
        case 0: return c.MaterialName[std::size_t(entry)];
        case 1: return c.LabourName[std::size_t(entry)];
        case 2: return c.SubcontractName[std::size_t(entry)];
        case 3: return c.ExpenseName[std::size_t(entry)];
        default: return c.WipName[std::size_t(entry)];
        }
    }
    }
    return QString();
}

// Tells whether an entry's name is shown in the tax colour. Marks exist for the two
// profit-and-loss breakdowns and the cost reports; the remaining sources, the balance sheets among
// them, answer false.
bool ZaimuSheets::taxMarked(const SheetDef &def, int section, int entry) const
{
    const ReviewDataSet &d = reviewData();
    if (section == kWipSection)
        return d.gtCostReportDetails.WipMark[std::size_t(entry)] != 0;
    switch (def.source) {
    case SheetSource::HojinPL: return d.gtHojinPLBreakdown.TaxMark(section, entry) != 0;
    case SheetSource::KojinPL: return d.gtKojinPLBreakdown.TaxMark(section, entry) != 0;
    case SheetSource::CostReport: {
        const CostReportDetails &c = d.gtCostReportDetails;
        switch (section) {
        case 0: return c.MaterialMark[std::size_t(entry)] != 0;
        case 1: return c.LabourMark[std::size_t(entry)] != 0;
        case 2: return c.SubcontractMark[std::size_t(entry)] != 0;
        case 3: return c.ExpenseMark[std::size_t(entry)] != 0;
        default: return c.WipMark[std::size_t(entry)] != 0;
        }
    }
    default: return false;
    }
}

// Later steps override earlier ones, so their order counts: roles by row kind, then the table's
// role ranges, then the special cases of single sheets. Amounts are written after that, and the
// cursor comes last because the editor check reads the finished roles and row heights.
// mblnGridReady stays false for the whole run.
void ZaimuSheets::runLayout(const SheetDef &def)
{
    ReviewDataSet &d = reviewData();
    // A sheet that does not follow the switch keeps its totals automatic even when the user has
    // chosen to enter totals by hand.
    const bool totalsAuto = autoTotals() || !def.followsAutoTotals;
    const CellRole computed = totalsAuto ? CellRole::Automatic : CellRole::Input;
    const QString key = QString::fromLatin1(def.key);
    const bool individualFixedAssets = key == QLatin1String("KoShisan3") && prefectureOne() && m_session.mlngCategory == 4;
    const bool riekiPrefOne = key == QLatin1String("Rieki") && prefectureOne();
    // Set before anything is drawn, since canEdit, reached through placeCursor at the end, works
    // on the current definition.
    m_current = &def;
    mblnGridReady = false;
    m_grid.reset(def.rows, def.columns);
    m_grid.setRowHeight(0, 10);
    m_grid.setRowHeight(1, 10);
    m_grid.setRowHeight(2, def.row2Height);
    for (const auto &[row, twips] : def.rowHeights)
        m_grid.setRowHeight(row, twips);
    for (int c = 0; c < int(def.widths.size()); ++c)
        m_grid.setColumnWidth(c, def.widths[std::size_t(c)]);
    m_grid.setColumnAlignment(3, kCentre);
    if (def.column5Left)
        m_grid.setColumnAlignment(5, kLeft);
    for (const auto &[column, alignment] : def.columnAlignments)
        m_grid.setColumnAlignment(column, alignment);
    m_grid.setWordWrap(def.wordWrap);
    for (int c : def.mergedColumns)
        m_grid.setMergedColumn(c);
    for (int r : def.mergedRows)
        m_grid.setMergedRow(r);
    for (const SheetRowDef &row : def.rowDefs)
        if (row.kind == K::Title)
            m_grid.setMergedRow(row.row);
    // The boxes skipped here belong to blocks that are blanked further down, starting at row 8 on
    // the individual's KoShisan3 and at rows 53, 56 and 62 on Rieki. Drawing them would leave
    // empty frames.
    for (const auto &[top, bottom] : def.boxes) {
        if (individualFixedAssets && top == 8)
            continue;
        if (riekiPrefOne && (top == 53 || top == 56 || top == 62))
            continue;
        m_grid.addBox({top, 3, bottom, 4});
    }
    for (const CellRange &box : def.cellBoxes)
        m_grid.addBox(box);
    // Colours: headings, then totals by the switch, then names and inputs.
    for (const SheetRowDef &row : def.rowDefs) {
        const CellRole heading = (row.flags & GreyHeading) ? CellRole::Automatic : CellRole::Heading;
        if (row.kind == K::Heading || row.kind == K::Summary)
            m_grid.setRole(row.row, 3, heading);
        if (row.kind == K::Heading)
            m_grid.setRole(row.row, 4, heading);
        if (row.kind == K::Wide) {
            m_grid.setRole(row.row, 2, CellRole::Heading);
            m_grid.setRole(row.row, 3, CellRole::Heading);
        }
    }
    // `computed` follows the totals switch, but a section total and an allocation row are
    // automatic in either case. Kinds not listed here, such as headings, details and notes, get
    // their roles in the other passes.
    for (const SheetRowDef &row : def.rowDefs) {
        switch (row.kind) {
        case K::Total:
        case K::SectionTotal:
            m_grid.setRole(row.row, 3, CellRole::Automatic);
            m_grid.setRole(row.row, 4, row.kind == K::SectionTotal ? CellRole::Automatic : computed);
            break;
        case K::Summary:
        case K::Wide:
            m_grid.setRole(row.row, 4, computed);
            break;
        case K::AmountOnly:
            m_grid.setRole(row.row, 4, computed);
            m_grid.addBox({row.row, 4, row.row, 4});
            break;
        case K::Allocation:
            m_grid.setRole(row.row, 3, CellRole::Automatic);
            m_grid.setRole(row.row, 4, CellRole::Automatic);
            break;
        case K::Transfer:
            m_grid.setRole(row.row, 3, CellRole::Automatic);
            m_grid.setRole(row.row, 4, (row.flags & AutoAmount) ? CellRole::Automatic : CellRole::Input);
            if (row.flags & BlueCaption)
                m_grid.setFore(row.row, 3, ForeRole::TaxBlue);
            break;
        default:
            break;
        }
    }
    for (const SheetRowDef &row : def.rowDefs) {
        if (row.kind != K::Detail)
            continue;
        // AutoAmount wins when a row carries both flags. SwitchAmount makes the detail amounts
        // behave like totals, so they open for input only when totals are entered by hand.
        const CellRole amount = (row.flags & AutoAmount)     ? CellRole::Automatic
                                : (row.flags & SwitchAmount) ? computed
                                                             : CellRole::Input;
        const int count = int(defaultTexts(row.caption).size());
        for (int i = 0; i < count; ++i) {
            m_grid.setRole(row.row + i, 3, CellRole::Name);
            m_grid.setRole(row.row + i, 4, amount);
        }
    }
    for (const SheetRowDef &row : def.rowDefs) {
        if (row.kind == K::Title) {
            for (int c = 3; c <= 4; ++c) {
                m_grid.setBold(row.row, c, true);
                m_grid.setAlignment(row.row, c, kLeft);
            }
        }
    }
    // Texts.
    for (const SheetRowDef &row : def.rowDefs) {
        const QString caption = QString::fromUtf8(row.caption);
        switch (row.kind) {
        case K::Heading:
        case K::Title:
            m_grid.setText(row.row, 3, captionText(caption));
            m_grid.setText(row.row, 4, captionText(caption));
            break;
        case K::Total:
            // A total row may have a name of its own in the breakdown, and its section is then
            // zero or more. A saved name replaces the caption; with a negative section the row
            // falls through to the plain caption.
            if (row.section >= 0) {
                const QString saved = savedName(def, row.section, row.firstEntry);
                m_grid.setText(row.row, 3, saved.isEmpty() ? captionText(caption) : saved);
                break;
            }
            [[fallthrough]];
        case K::Summary:
        case K::SectionTotal:
        case K::Allocation:
        case K::Transfer:
            m_grid.setText(row.row, 3, captionText(caption));
            break;
        case K::Wide:
            m_grid.setText(row.row, 2, captionText(caption));
            m_grid.setText(row.row, 3, captionText(caption));
            break;
        case K::AmountOnly:
            break;
        case K::Note: {
            // The note is repeated in column 4 only when its row is a merged one, so that both
            // cells of the merged row carry the same text.
            const bool over = std::find(def.mergedRows.begin(), def.mergedRows.end(), row.row) != def.mergedRows.end();
            for (int c = 3; c <= (over ? 4 : 3); ++c) {
                m_grid.setText(row.row, c, caption);
                if (row.flags & PlainNote)
                    m_grid.setAlignment(row.row, c, kLeft);
                else
                    m_grid.setFore(row.row, c, ForeRole::NoteRed);
            }
            break;
        }
        case K::Detail: {
            const QStringList defaults = defaultTexts(row.caption);
            for (int i = 0; i < defaults.size(); ++i) {
                const int entry = row.firstEntry + i;
                QString saved = savedName(def, row.section, entry);
                // Laying out a sheet can change the review data: on a balance sheet a StoreBack
                // row without a saved name gets its default caption stored as its name. Other rows
                // only show the default, and their saved name stays empty.
                if (saved.isEmpty() && (row.flags & StoreBack) && def.source == SheetSource::BalanceSheet) {
                    QString &stored = def.kojin ? d.gtKojinBSBreakdown.Name(row.section, entry)
                                                : d.gtHojinBSBreakdown.Name(row.section, entry);
                    stored = defaults[i];
                    saved = stored;
                }
                m_grid.setText(row.row + i, 3, saved.isEmpty() ? defaults[i] : saved);
                if ((row.flags & BlueCaption) || taxMarked(def, row.section, entry))
                    m_grid.setFore(row.row + i, 3, ForeRole::TaxBlue);
            }
            break;
        }
        }
    }
    // Applied after the roles by row kind, so a range in the table can override single cells of a
    // block.
    for (const auto &[range, role] : def.roleRanges)
        m_grid.setRole(range, role);
    if (def.shareFirst > 0) {
        // The side-business share: a rate or an amount, as the switch says.
        const bool byRate = d.gtReviewExtra.Numbers[1] == 1;
        for (int c = 5; c <= 6; ++c) {
            m_grid.setText(2, c, QStringLiteral("兼業に振分ける額"));
            m_grid.setRole(2, c, CellRole::Heading);
        }
        m_grid.setText(3, 5, QStringLiteral("率(％)"));
        m_grid.setText(3, 6, QStringLiteral("　　　 振分ける金額"));
        // Exactly one of the two columns takes input. By rate the user fills column 5 and column 6
        // is worked out; by amount it is the other way round. ShowKanGenAmounts reads the same
        // switch, so both must agree on its meaning.
        m_grid.setRole({def.shareFirst, 5, def.shareLast, 5}, byRate ? CellRole::Input : CellRole::Automatic);
        m_grid.setRole({def.shareFirst, 6, def.shareLast, 6}, byRate ? CellRole::Automatic : CellRole::Input);
        m_grid.addBox({2, 5, def.shareLast, 6});
    }
    for (const SheetText &text : def.texts) {
        m_grid.setText(text.row, text.column, QString::fromUtf8(text.text));
        if (text.red)
            m_grid.setFore(text.row, text.column, ForeRole::NoteRed);
        if (text.left)
            m_grid.setAlignment(text.row, text.column, kLeft);
        if (text.centre)
            m_grid.setAlignment(text.row, text.column, kCentre);
        if (text.blue)
            m_grid.setFore(text.row, text.column, ForeRole::TaxBlue);
    }
    if (key == QLatin1String("KanGen6"))
        colourSgaRateInput();
    if (key == QLatin1String("Shisan3")) {
        if (d.glngZaimuCalcWay[std::size_t(d.gbytCurrentPeriod)] == 3) {
            const char *const note[] = {"※平成20年4月施行の新経審対応の", "　 財務諸表を作成する場合はこの科目は",
                                        "　 入力しないで下さい。"};
            for (int i = 0; i < 3; ++i) {
                m_grid.setText(15 + i, 5, QString::fromUtf8(note[i]));
                m_grid.setFore(15 + i, 5, ForeRole::NoteRed);
            }
        }
    } else if (key == QLatin1String("Son3")) {
        if (d.glngZaimuCalcWay[std::size_t(d.gbytCurrentPeriod)] == 3) {
            const char *const note[] = {"※平成20年4月施行の新経審より", "　 支払割引料及び手形割引料は支払利息",
                                        "　 に含める事はできません。金額が入力", "　 されている場合はその他の営業外費用",
                                        "　 に移動して下さい。"};
            for (int i = 0; i < 5; ++i) {
                m_grid.setText(22 + i, 5, QString::fromUtf8(note[i]));
                m_grid.setFore(22 + i, 5, ForeRole::NoteRed);
            }
        }
    } else if (key == QLatin1String("Rieki")) {
        // The dividend per share: yen in column 4, sen in column 6.
        m_grid.setText(31, 3, QStringLiteral("一株につき"));
        m_grid.setAlignment(31, 3, kRight);
        m_grid.setText(31, 5, QStringLiteral("円"));
        m_grid.setText(31, 7, QStringLiteral("銭"));
        // The whole strip is made automatic first and the two number cells are opened afterwards;
        // in the reverse order the range would close them again.
        m_grid.setRole({31, 3, 31, 7}, CellRole::Automatic);
        m_grid.setRole(31, 4, CellRole::Input);
        m_grid.setRole(31, 6, CellRole::Input);
        if (riekiPrefOne) {
            // The three loss-disposal blocks that this prefecture's forms do not have.
            for (int r : {53, 54, 56, 57, 62, 63}) {
                for (int c = 3; c <= 4; ++c) {
                    m_grid.setText(r, c, QString());
                    m_grid.setRole(r, c, CellRole::Hidden);
                }
            }
        }
    } else if (key == QLatin1String("Fusai1") || key == QLatin1String("KFusai1")) {
        const bool kojin = key == QLatin1String("KFusai1");
        const int noteTop = kojin ? 14 : 20;
        // The consumption tax row is the last detail row of its block: 23 in Fusai1, where the
        // block starts at 21, and 18 in KFusai1, where it starts at 15. Both numbers have to
        // follow when rows of these sheets move.
        const int taxRow = kojin ? 18 : 23;
        if (gtZaimuOptions.ZaimuPrtTaxYet) {
            for (int i = 0; i < 6; ++i)
                m_grid.setText(noteTop + i, 5, QString::fromUtf8(kTaxYetNote[i]));
            if (kojin)
                m_grid.setRole(taxRow, 4, CellRole::Cyan);
            else
                m_grid.setRole(taxRow, 3, CellRole::Orange);
        } else {
            m_grid.setText(taxRow, 5, QStringLiteral("※未払金に含まれます"));
        }
    } else if (individualFixedAssets) {
        // The related-company block does not appear on this form. Its cells are cleared and
        // hidden, and the rows, with spacer row 18, get height 0, which also makes canEnter refuse
        // them. The asset total takes row 57, below the last row of the table; showMapped skips
        // the hidden amounts and fills that total.
        for (int r = 8; r <= 17; ++r) {
            for (int c = 3; c <= 4; ++c) {
                m_grid.setText(r, c, QString());
                m_grid.setRole(r, c, CellRole::Hidden);
            }
        }
        for (int r = 8; r <= 18; ++r)
            m_grid.setRowHeight(r, 0);
        m_grid.addBox({57, 3, 57, 4});
        m_grid.setRole(57, 3, CellRole::Heading);
        m_grid.setRole(57, 4, autoTotals() ? CellRole::Automatic : CellRole::Input);
        m_grid.setText(57, 3, QStringLiteral("資産合計"));
    }
    // Marks deduction rows with a 1 in the data of column 3. A detail block is marked on each of
    // its rows, any other kind on its single row, so a block that gains a caption is covered
    // without further change.
    for (const SheetRowDef &row : def.rowDefs) {
        if (!(row.flags & Deduct))
            continue;
        const int count = row.kind == K::Detail ? int(defaultTexts(row.caption).size()) : 1;
        for (int i = 0; i < count; ++i)
            m_grid.setData(row.row + i, 3, 1);
    }
    // The first four branches go to displays that check the session's sheet key again and show
    // nothing if it differs from the sheet being laid out. The last one works from the definition
    // alone.
    if (key == QLatin1String("Rieki"))
        ShowRiekiAmounts();
    else if (key.startsWith(QLatin1String("KSon")))
        ShowKSonAmounts();
    else if (key.startsWith(QLatin1String("KanGen")))
        ShowKanGenAmounts();
    else if (key == QLatin1String("Kengyo"))
        ShowKengyoAmounts();
    else
        showMapped(def);
    // On the prefecture form the return cell's row is blanked: the last visible input cell
    // takes its place.
    int firstRow = def.firstRow;
    if (key == QLatin1String("KSon3") && prefectureOne() && d.glngZaimuLayoutType[std::size_t(d.gbytCurrentPeriod)] == 0)
        firstRow = 10;   // the old prefecture form has no interest line to start on
    int returnColumn = def.returnColumn;
    // On return to KanGen6 the cursor goes to the column that takes input: 7 for rates, 8 for
    // amounts. In the other column the cell is automatic and no editor would open.
    if (key == QLatin1String("KanGen6"))
        returnColumn = d.gtSgaAllocation.Value != 0 ? 7 : 8;
    placeCursor(firstRow, def.firstColumn, riekiPrefOne ? 60 : def.returnRow, returnColumn);
    mblnGridReady = true;
}

// Draws the register of fixed assets with three amount columns, which the row kinds of the table
// cannot describe. The sequence is the same as in runLayout: set the current sheet, reset, assign
// roles and texts, show the amounts, place the cursor, and only then report the grid ready.
void ZaimuSheets::InitGridKoShisan1()
{
    const SheetDef &def = *balanceSheetDef(QStringLiteral("KoShisan1"));
    ReviewDataSet &d = reviewData();
    const bool totalsAuto = autoTotals();
    m_current = &def;
    mblnGridReady = false;
    m_grid.reset(def.rows, def.columns);
    m_grid.setRowHeight(0, 10);
    m_grid.setRowHeight(1, 10);
    m_grid.setRowHeight(2, 250);
    for (int c = 0; c < def.columns; ++c)
        m_grid.setColumnWidth(c, def.widths[std::size_t(c)]);
    m_grid.setColumnAlignment(3, kCentre);
    for (int c = 4; c <= 6; ++c) {
        m_grid.setAlignment(3, c, kCentre);
        for (int r = 4; r <= 26; ++r)
            m_grid.setAlignment(r, c, kRight);
    }
    m_grid.setWordWrap(true);
    // Each row of a group gets the same label in column 2 further down, and the merged column
    // presents them as one cell per group.
    m_grid.setMergedColumn(2);
    m_grid.addBox({3, 4, 3, 6});
    m_grid.addBox({4, 2, 8, 2});
    m_grid.addBox({10, 2, 14, 2});
    m_grid.addBox({16, 2, 18, 2});
    m_grid.addBox({4, 3, 19, 6});
    m_grid.addBox({21, 3, 22, 6});
    m_grid.addBox({24, 3, 25, 5});
    m_grid.addBox({27, 4, 27, 5});

    const CellRole computed = totalsAuto ? CellRole::Automatic : CellRole::Input;
    m_grid.setRole({3, 4, 3, 6}, CellRole::Heading);
    struct Group { int first; int last; int label; int firstDefault; int firstEntry; };
    // The 13 register entries are spread over three groups with a total row after each, so row and
    // entry numbers drift apart. Row 11 is the second row of the second group: i is 1, the
    // register entry is 5 + 1 = 6 and the default name is id 17686.
    const Group groups[] = {{4, 8, 17670, 17680, 0}, {10, 14, 17671, 17685, 5}, {16, 18, 17672, 17690, 10}};
    for (const Group &g : groups) {
        for (int r = g.first; r <= g.last; ++r) {
            m_grid.setRole(r, 2, CellRole::Heading);
            m_grid.setRole(r, 3, CellRole::Name);
            m_grid.setRole(r, 4, CellRole::Input);
            m_grid.setRole(r, 5, CellRole::Input);
            m_grid.setRole(r, 6, computed);
        }
    }
    // These are the rows of the three group totals and the closing total. Their amounts follow the
    // totals switch in all three columns, unlike the detail rows, where only column 6 does.
    for (int r : {9, 15, 19, 22}) {
        m_grid.setRole(r, 3, CellRole::Automatic);
        m_grid.setRole({r, 4, r, 6}, totalsAuto ? CellRole::Automatic : CellRole::Input);
    }
    m_grid.setRole(21, 3, CellRole::Heading);
    m_grid.setRole(21, 4, CellRole::Input);
    m_grid.setRole(21, 5, CellRole::Input);
    m_grid.setRole(21, 6, computed);
    // Only the book value is entered for these two rows; the acquisition cell stays closed
    // whatever the totals switch says, and column 6 is outside their box.
    for (int r : {24, 25}) {
        m_grid.setRole(r, 3, CellRole::Heading);
        m_grid.setRole(r, 4, CellRole::Automatic);
        m_grid.setRole(r, 5, CellRole::Input);
    }
    m_grid.setRole(27, 4, CellRole::Heading);
    m_grid.setRole(27, 5, computed);

    m_grid.setText(3, 4, QStringLiteral("取得価額"));
    m_grid.setText(3, 5, QStringLiteral("期末簿価"));
    m_grid.setText(3, 6, QStringLiteral("減価償却累計額"));
    for (const Group &g : groups) {
        for (int r = g.first; r <= g.last; ++r) {
            const int i = r - g.first;
            m_grid.setText(r, 2, resString(g.label));
            const QString &saved = d.gtFixedAssetRegister.Column4[std::size_t(g.firstEntry + i)];
            m_grid.setText(r, 3, saved.isEmpty() ? resString(g.firstDefault + i) : saved);
        }
    }
    for (int r : {9, 15, 19, 22})
        m_grid.setText(r, 3, QStringLiteral("計"));
    m_grid.setText(21, 3, QStringLiteral("その他"));
    m_grid.setText(24, 3, resString(17674));
    m_grid.setText(25, 3, resString(17675));
    m_grid.setText(27, 4, resString(17676));

    showKoShisan1();
    placeCursor(def.firstRow, def.firstColumn, def.returnRow, def.returnColumn);
    mblnGridReady = true;
}

void ZaimuSheets::placeCursor(int firstRow, int firstColumn, int returnRow, int returnColumn)
{
    // Entering from the top puts the cursor on the first cell and asks for no editor. Coming back
    // places it on the return cell, scrolls to that row and asks for the editor if the cell can be
    // edited. The check needs the roles and row heights, so call this only after the sheet is
    // drawn.
    if (mblnEnterAtTop) {
        m_grid.cursorRow = firstRow;
        m_grid.cursorColumn = firstColumn;
        m_grid.topRow = 0;
        return;
    }
    m_grid.cursorRow = returnRow;
    m_grid.cursorColumn = returnColumn;
    // The Space keystroke of the return placement: the window opens the editor here when the
    // cell takes input.
    editorRequested = canEdit(returnRow, returnColumn);
    m_grid.topRow = returnRow;
}

// Fills column 4 from the sheet's amount ranges. It reads the review data without changing it, so
// it can be called for a refresh at any time once the sheet has been laid out.
void ZaimuSheets::showMapped(const SheetDef &def)
{
    const ReviewDataSet &d = reviewData();
    const int unit = unitOption();
    const bool individualFixedAssets = QLatin1String(def.key) == QLatin1String("KoShisan3")
                                       && prefectureOne() && m_session.mlngCategory == 4;
    auto breakdown = [&](int section, int entry) -> QString {
        switch (def.source) {
        case SheetSource::HojinPL: return d.gtHojinPLBreakdown.Amount(section, entry);
        case SheetSource::KojinPL: return d.gtKojinPLBreakdown.Amount(section, entry);
        default:
            return def.kojin ? d.gtKojinBSBreakdown.Amount(section, entry) : d.gtHojinBSBreakdown.Amount(section, entry);
        }
    };
    auto line = [&](int l) -> QString {
        switch (def.source) {
        case SheetSource::HojinPL: return d.gtHojinPLLines.Amount[std::size_t(l)];
        case SheetSource::KojinPL: return d.gtKojinPLLines.Amount[std::size_t(l)];
        default: return def.kojin ? d.gtKojinBSLines.Amount[std::size_t(l)] : d.gtHojinBSLines.Amount[std::size_t(l)];
        }
    };
    for (const AmountMap &map : def.amounts) {
        // These rows were blanked by runLayout; writing amounts into them would bring their texts
        // back.
        if (individualFixedAssets && map.first >= 9 && map.last <= 17)
            continue;
        for (int r = map.first; r <= map.last; ++r) {
            QString text;
            // The order of the tests decides what a range means: a section of zero or more is a
            // breakdown, and only negative sections reach the special cases. Within a breakdown
            // the entry is the distance from the first row, so a range over rows 19 to 21 shows
            // entry 2 in row 21.
            if (map.section >= 0) {
                text = breakdown(map.section, r - map.first);
            } else if (map.section == kWipSection) {
                // For work in progress `line` holds the first entry instead of a line number, and
                // the rows count on from there.
                text = AmountText(VariantToDouble(d.gtCostReportDetails.WipAmount[std::size_t(map.line + r - map.first)]));
            } else if (map.section == -2) {
                // The part of an SG&A item moved to the cost reports.
                text = AmountText(GetSgaItemAllocated(map.allocated));
            } else if (map.allocated >= 0) {
                // What stays in SG&A: the line less its moved part.
                text = AmountText(ParseDouble(line(map.line)) - GetSgaItemAllocated(map.allocated));
            } else {
                text = line(map.line);
            }
            m_grid.setText(r, 4, displayAmount(text, unit));
        }
    }
    if (individualFixedAssets)
        m_grid.setText(57, 4, displayAmount(d.gtKojinBSLines.Amount[18], unit));
}

// Returns quietly for a key of another family, so refreshByCategory can call the displays of a
// category one after the other and only the matching one writes.
void ZaimuSheets::ShowSonAmounts()
{
    const QString &key = m_session.mstrSheetKey;
    if (!key.startsWith(QLatin1String("Son")))
        return;   // the cost reports and the side-business report have displays of their own
    if (const SheetDef *def = profitSheetDef(key))
        showMapped(*def);
}

// Shows one cost report, adding the amounts moved in from elsewhere to its total, and then fills
// the side-business share columns where the report has them. By rate it also updates the session's
// share table, which ShowKengyoAmounts sums, so it does more than display.
void ZaimuSheets::ShowKanGenAmounts()
{
    const QString &key = m_session.mstrSheetKey;
    static const QStringList keys = {"KanGen1", "KanGen2", "KanGen3", "KanGen4", "KanGen5"};
    if (key == QLatin1String("KanGen6")) {
        showKanGen6();
        return;
    }
    const int sheet = int(keys.indexOf(key));
    if (sheet < 0)
        return;
    ReviewDataSet &d = reviewData();
    const CostReportDetails &c = d.gtCostReportDetails;
    const int unit = unitOption();
    auto put = [&](int row, double value) { m_grid.setText(row, 4, displayAmount(AmountText(value), unit)); };
    auto putAll = [&](int first, const auto &amounts, int count) {
        for (int i = 0; i < count; ++i)
            put(first + i, VariantToDouble(amounts[std::size_t(i)]));
    };
    const auto &lines = d.gtCostReportLines.Amount;
    // Four amounts move between the cost elements, and each is added on one sheet and taken off on
    // another: t0 from labour to material, t1 from labour to expenses, t2 from subcontract to
    // material, t3 from subcontract to expenses. With t0 at 100 the material total rises by 100
    // and labour falls by 100, so the overall cost does not change. A new use must keep both
    // sides.
    const double t0 = VariantToDouble(d.gtSgaAllocation.Total1);
    const double t1 = VariantToDouble(d.gtSgaAllocation.Total2);
    const double t2 = VariantToDouble(d.gtSgaAllocation.Total3);
    const double t3 = VariantToDouble(d.gtSgaAllocation.Total4);
    // The first argument, 1, selects the cost reports as destination, where ShowKengyoAmounts
    // passes 2 for the side business. Group 0 goes into the sheet total, while groups 1 and 2 are
    // shown on rows of their own.
    auto sga = [](int element, int group) { return SumSgaAllocatedTo(1, element, group); };
    auto line = [&](int l) { return VariantToDouble(lines[std::size_t(l)]); };
    // These stay unset for the subcontract and work-in-progress sheets, which have no share
    // columns. A sheet that sets `rates` must set the other three as well, because the loop below
    // uses them without a further test.
    std::array<QString, 51> *rates = nullptr;
    std::array<QString, 51> *shares = nullptr;
    int shareCount = 0;
    std::function<double(int)> detailYen;
    KengyoBunTable &bun = m_session.mtKengyoBun;
    switch (sheet) {
    case 0:
        putAll(4, c.MaterialAmount, 5);
        put(9, t0);
        put(10, t2);
        put(11, sga(0, 1));
        put(12, sga(0, 2));
        put(13, line(0) + t0 + t2 + sga(0, 0));
        rates = &bun.KanGen1Rate;
        shares = &bun.KanGen1Amount;
        detailYen = [&c](int e) { return VariantToDouble(c.MaterialAmount[std::size_t(e)]); };
        shareCount = 5;
        break;
    case 1:
        putAll(4, c.LabourAmount, 15);
        put(19, line(2));
        put(20, t0);
        put(21, t1);
        put(22, sga(1, 1));
        put(23, sga(1, 2));
        put(24, line(1) - t0 - t1 + sga(1, 0));
        rates = &bun.KanGen2Rate;
        shares = &bun.KanGen2Amount;
        detailYen = [&c](int e) { return VariantToDouble(c.LabourAmount[std::size_t(e)]); };
        shareCount = 15;
        break;
    case 2:
        putAll(4, c.SubcontractAmount, 4);
        put(8, t2);
        put(9, t3);
        put(10, sga(2, 1));
        put(11, sga(2, 2));
        put(12, line(3) - t2 - t3 + sga(2, 0));
        break;
    case 3:
        putAll(4, c.ExpenseAmount, 37);
        put(41, t1);
        put(42, t3);
        put(43, sga(3, 1));
        put(44, sga(3, 2));
        put(45, line(4) + t1 + t3 + sga(3, 0));
        rates = &bun.KanGen4Rate;
        shares = &bun.KanGen4Amount;
        detailYen = [&c](int e) { return VariantToDouble(c.ExpenseAmount[std::size_t(e)]); };
        shareCount = 37;
        break;
    default:
        putAll(4, c.WipAmount, 2);
        break;
    }
    if (!rates)
        return;
    const bool byRate = d.gtReviewExtra.Numbers[1] == 1;
    for (int i = 0; i < shareCount; ++i) {
        const int row = 4 + i;
        const std::size_t e = std::size_t(i);
        const QString rateText = (*rates)[e];
        m_grid.setText(row, 5, vb::IsNumeric(rateText) ? vb::Format(vb::Variant(ParseDouble(rateText)), "##") : QString());
        if (byRate) {
            // The share is worked out on the yen amount and kept as yen digits, whatever the
            // input unit; the grid shows it in the unit.
            // The rate as entered, rounded to a whole percent (halves to even: 12.5 is 12).
            const double rate = vb::IsNumeric(rateText) ? std::nearbyint(ParseDouble(rateText)) : 0.0;
            // The share comes from the full yen amount, not from the text in column 4, which may
            // be cut to thousands. An amount of 10,001 at an entered rate of 12.5 uses 12 percent
            // and gives 1200.12, kept as "1200".
            const double yen = ApplyRate(vb::Variant(detailYen(i)), qint32(rate));
            // Whole yen, as the "#,###" display rounds it; no share is an empty text.
            (*shares)[e] = vb::Format(vb::Variant(yen), "#,###").remove(QLatin1Char(','));
            m_grid.setText(row, 6, displayAmount((*shares)[e], unit));
        } else {
            m_grid.setText(row, 6, displayAmount((*shares)[e], unit));
        }
    }
}

namespace {

// The P&L breakdown section and line of SG&A allocation item k (0-17).
int sgaSection(int k)
{
    return k <= 10 ? 4 + k : k <= 14 ? 6 + k : 7 + k;
}

QString destinationName(qint32 code)
{
    // A code other than 1 to 3, including 0, is shown as expenses.
    switch (code) {
    case 1: return QStringLiteral("材料費");
    case 2: return QStringLiteral("労務費");
    case 3: return QStringLiteral("外注費");
    default: return QStringLiteral("経費");
    }
}

} // namespace

// Shows the allocation of the 18 SG&A items to the cost elements and, in rate mode, recalculates
// and stores the allocated yen. It therefore has to run after a rate or a breakdown amount has
// changed, or the stored parts would no longer match.
void ZaimuSheets::showKanGen6()
{
    ReviewDataSet &d = reviewData();
    SgaAllocation &sga = d.gtSgaAllocation;
    const int unit = unitOption();
    const bool byRate = sga.Value == 1;
    // Unlike displayAmount, the pictures used with this helper end in a fixed 0, so a zero is
    // written out as a digit.
    auto unitText = [&](double yen, const char *format) {
        const QString shown = ToDisplayUnit(AmountText(yen), unit);
        return vb::Format(vb::Variant(ParseDouble(shown)), format);
    };
    double grandTotal = 0;
    bool overAllocated = false;
    for (int k = 0; k < 18; ++k) {
        SgaItem &item = sga.Item[std::size_t(k)];
        // Each item takes five rows: four destination rows from `top` and one spacer. Item 0
        // starts at row 6 and item 17 at row 91, so its fourth row is 94, the last row that
        // cellList and the rate switch cover.
        const int top = 5 * k + 6;
        double amount = 0;
        for (int e = 0; e < 16; ++e)
            amount += ParseDouble(d.gtHojinPLBreakdown.Amount(sgaSection(k), e));
        grandTotal += amount;
        m_grid.setText(top, 4, unitText(amount, "#,##0"));
        m_grid.setText(top + 1, 4, unitText(amount, "#,##0"));
        for (int j = 0; j < 4; ++j) {
            const std::size_t js = std::size_t(j);
            m_grid.setText(top + j, 6, destinationName(item.Destination[js]));
            m_grid.setText(top + j, 7, vb::Format(vb::Variant(item.Rate[js]), "##"));
            if (byRate) {
                // The allocated part by rate, worked out and kept in yen.
                const double rate = std::nearbyint(ParseDouble(m_grid.text(top + j, 7)));
                const double yen = ApplyRate(vb::Variant(amount), qint32(rate));
                // The stored part is in whole yen: 12,340 at 30 percent gives 3702. The rate is
                // read back from the grid cell filled just above, so the calculation uses the
                // whole percentage that the user sees.
                item.Allocated[js] = vb::Variant(ParseDouble(vb::Format(vb::Variant(yen), "###0")));
                m_grid.setText(top + j, 8, unitText(yen, "#,##0"));
            } else {
                m_grid.setText(top + j, 8, displayAmount(AmountText(VariantToDouble(item.Allocated[js])), unit));
            }
        }
    }
    // A second pass is needed because the remainder depends on the allocated parts, which the
    // first pass may just have replaced. A line of 1,000 with 1,200 allocated leaves -200, shown
    // in red in the fourth row of the item.
    for (int k = 0; k < 18; ++k) {
        const double line = ParseDouble(d.gtHojinPLLines.Amount[std::size_t(sgaSection(k) + 5)]);
        const double remainder = line - GetSgaItemAllocated(k);
        const int row = 5 * k + 9;
        m_grid.setText(row, 4, unitText(remainder, "#,##0"));
        m_grid.setFore(row, 4, remainder < 0 ? ForeRole::NoteRed : ForeRole::Default);
        overAllocated = overAllocated || remainder < 0;
    }
    // The message appears only after an edit of the allocation and not when the window is driven
    // through CallFromDLL_JDL. The edit flag is cleared at the end in any case, so a plain refresh
    // does not repeat the warning while the red amounts remain.
    if (overAllocated && mblnSgaAllocEdited && !m_session.CallFromDLL_JDL) {
        msgbox::MsgBox(QStringLiteral("販管費で入力されている金額以上は原価には振分けられません。赤字の部分を修正して下さい。　"),
                       msgbox::vbExclamation | msgbox::vbOKOnly, QStringLiteral("エラー"));
    }
    m_grid.setText(96, 4, unitText(grandTotal, "#,##0"));
    m_grid.setText(96, 8, displayAmount(AmountText(SumSgaAllocated(0)), unit));
    m_grid.setText(97, 8, displayAmount(AmountText(SumSgaAllocated(1)), unit));
    m_grid.setText(98, 8, displayAmount(AmountText(SumSgaAllocated(2)), unit));
    mblnSgaAllocEdited = false;
}

// Shows the side-business cost report with the SG&A parts and construction shares added in. The
// additions are made only for the screen; the stored lines stay without them, so calling it again
// does not add them twice.
void ZaimuSheets::ShowKengyoAmounts()
{
    if (m_session.mstrSheetKey != QLatin1String("Kengyo"))
        return;
    const ReviewDataSet &d = reviewData();
    const int unit = unitOption();
    auto put = [&](int row, double value) { m_grid.setText(row, 4, displayAmount(AmountText(value), unit)); };
    auto line = [&](int l) { return VariantToDouble(d.gtKengyoCostLines.Amount[std::size_t(l)]); };
    auto toSide = [](int element, int group) { return SumSgaAllocatedTo(2, element, group); };
    // SG&A moved to the side business by element and tax group, and the shares of the
    // construction cost.
    const double h = toSide(0, 1), o = toSide(0, 2), g = toSide(1, 1), m = toSide(1, 2);
    const double f = toSide(3, 1), l = toSide(3, 2);
    const KengyoBunTable &bun = m_session.mtKengyoBun;
    const double e = SumKengyoBunAmount(bun, 0), dd = SumKengyoBunAmount(bun, 1), c = SumKengyoBunAmount(bun, 3);
    // The sum of all nine additions. Each element total further down takes only its own three,
    // material for example h, o and e, while the lines that rest on the whole cost take x. An
    // addition put into one element must therefore be put into x too.
    const double x = o + m + l + h + g + f + e + dd + c;
    put(4, VariantToDouble(d.gtKengyoCostDetails.Amount(6, 0)));
    put(5, h);
    put(6, o);
    put(7, e);
    put(8, line(6) + h + o + e);
    put(10, VariantToDouble(d.gtKengyoCostDetails.Amount(7, 0)));
    put(11, g);
    put(12, m);
    put(13, dd);
    put(14, line(7) + g + m + dd);
    put(16, VariantToDouble(d.gtKengyoCostDetails.Amount(8, 0)));
    put(17, f);
    put(18, l);
    put(19, c);
    put(20, line(8) + f + l + c);
    put(22, line(9));
    put(24, line(10) + x);
    put(26, line(11));
    put(28, line(12) + x);
    put(30, line(13));
    put(32, line(14) + x);
    put(35, line(0));
    put(36, line(1));
    put(37, line(2) + x);
    put(38, line(3) + x);
    put(40, line(4));
    put(42, line(5) + x);
}

// layoutSheet and ShowKSonAmounts both choose the first sheet here, so the rows drawn and the rows
// filled come from the same definition. Both variants go by the session key KSon1.
const SheetDef *ZaimuSheets::kojinFirstSheet() const
{
    return profitSheetDef(prefectureOne() ? QStringLiteral("KSon1Hokkaido") : QStringLiteral("KSon1"));
}

void ZaimuSheets::ShowKSonAmounts()
{
    const QString &key = m_session.mstrSheetKey;
    if (key == QLatin1String("KSon1")) {
        showMapped(*kojinFirstSheet());
        if (prefectureOne() && setHuriwakeKojin) {
            const ReviewDataSet &d = reviewData();
            setHuriwakeKojin(VariantToDouble(d.gtHojinZaimu[std::size_t(d.gbytCurrentPeriod)].Cost[30]) > 0);
        }
    } else if (key.startsWith(QLatin1String("KSon"))) {
        if (const SheetDef *def = profitSheetDef(key))
            showMapped(*def);
    }
}

// Shows the appropriation of profit. Row 5 comes from the balance sheet, which is kept in
// thousands and so is multiplied back to yen before the unit is applied; a profit of zero is
// written as "0" where other rows stay blank.
void ZaimuSheets::ShowRiekiAmounts()
{
    if (m_session.mstrSheetKey != QLatin1String("Rieki"))
        return;
    ReviewDataSet &d = reviewData();
    const int unit = unitOption();
    const auto &lines = d.gtAppropriationLines.Amount;
    auto put = [&](int row, int l) {
        m_grid.setText(row, 4, displayAmount(AmountText(VariantToDouble(lines[std::size_t(l)])), unit));
    };
    // The unappropriated profit as the balance sheet of the base period holds it (thousands).
    const double profit = VariantToDouble(d.gtHojinZaimu[0].BS[105]);
    m_grid.setText(5, 4, profit != 0 ? displayAmount(AmountText(profit * 1000.0), unit) : QStringLiteral("0"));
    const int firstRows[] = {12, 15, 18, 20, 23, 27, 30};
    for (int i = 0; i < 7; ++i)
        put(firstRows[i], i + 1);
    showRiekiDividend();
    const int laterRows[] = {34, 37, 40, 41, 44, 46, 50, 51};
    for (int i = 0; i < 8; ++i)
        put(laterRows[i], i + 8);
    const bool prefOne = prefectureOne();
    if (!prefOne) {
        put(54, 16);
        put(57, 17);
    }
    put(60, 18);
    if (!prefOne)
        put(63, 19);
    put(65, 20);
    put(69, 21);
}

void ZaimuSheets::showRiekiDividend()
{
    ReviewDataSet &d = reviewData();
    auto &lines = d.gtAppropriationLines.Amount;
    const qint32 shares = d.glngIssuedShares[std::size_t(d.gbytCurrentPeriod)];
    if (shares != 0) {
        // The one split of the window: rounded to sen first, then yen and sen.
        const vb::Variant &dividends = lines[7];
        const PerShareAmount perShare = DividendPerShare(vb::IsNumeric(dividends) ? VariantToDouble(dividends) : 0.0,
                                                         double(shares));
        const double yen = ParseDouble(perShare.yen);
        const double sen = ParseDouble(perShare.sen);
        d.gtAppropriationDetails.Amount(22, 0) = vb::Variant(yen);
        d.gtAppropriationDetails.Amount(23, 0) = vb::Variant(sen);
        lines[22] = vb::Variant(yen);
        lines[23] = vb::Variant(sen);
    }
    // Yen and sen per share: never converted to the input unit.
    m_grid.setText(31, 4, vb::Format(vb::Variant(VariantToDouble(lines[22])), "#,###"));
    m_grid.setText(31, 6, vb::Format(vb::Variant(VariantToDouble(lines[23])), "#,###"));
}

// Fills the register sheet for corporations and individuals alike; in both cases the totals are
// read from the corporation's balance sheet lines.
void ZaimuSheets::showKoShisan1()
{
    const ReviewDataSet &d = reviewData();
    const FixedAssetRegister &reg = d.gtFixedAssetRegister;
    const auto &lines = d.gtHojinBSLines.Amount;
    const int unit = unitOption();
    auto put = [&](int row, int column, const QString &text) { m_grid.setText(row, column, displayAmount(text, unit)); };
    const std::pair<int, int> detailRuns[] = {{4, 0}, {10, 5}, {16, 10}};
    const int runLengths[] = {5, 5, 3};
    // Totals: (row, acquisition line, book value line, depreciation line).
    const int totals[][4] = {{9, 14, 16, 15}, {15, 17, 19, 18}, {19, 20, 22, 21}, {21, 23, 25, 24}, {22, 28, 30, 29}};
    for (int g = 0; g < 3; ++g) {
        for (int i = 0; i < runLengths[g]; ++i) {
            const int row = detailRuns[g].first + i;
            const std::size_t e = std::size_t(detailRuns[g].second + i);
            put(row, 4, reg.Column1[e]);
            put(row, 5, reg.Column2[e]);
            put(row, 6, reg.Column3[e]);
        }
        const int *t = totals[g];
        put(t[0], 4, lines[std::size_t(t[1])]);
        put(t[0], 5, lines[std::size_t(t[2])]);
        put(t[0], 6, lines[std::size_t(t[3])]);
    }
    for (int k = 3; k < 5; ++k) {
        const int *t = totals[k];
        put(t[0], 4, lines[std::size_t(t[1])]);
        put(t[0], 5, lines[std::size_t(t[2])]);
        put(t[0], 6, lines[std::size_t(t[3])]);
    }
    put(24, 5, lines[26]);
    put(25, 5, lines[27]);
    put(27, 5, lines[31]);
}

// KoShisan1 is handled first because its table entry has no amounts to map. The lookup at the end
// needs no null test, since each key in the corporation's list has an entry in the table.
void ZaimuSheets::ShowTaiAmounts()
{
    const QString &key = m_session.mstrSheetKey;
    if (key == QLatin1String("KoShisan1")) {
        showKoShisan1();
        return;
    }
    if (!hojinKeys().contains(key))
        return;
    showMapped(*balanceSheetDef(key));
}

// The counterpart for individuals: it accepts their own sheets and also the fixed asset sheets
// shared with the corporation. Other keys are ignored.
void ZaimuSheets::ShowKTaiAmounts()
{
    const QString &key = m_session.mstrSheetKey;
    if (key == QLatin1String("KoShisan1")) {
        showKoShisan1();
        return;
    }
    if (!kojinKeys().contains(key) && !fixedAssetKeys().contains(key))
        return;
    showMapped(*balanceSheetDef(key));
}

// Redraws the amounts of the open sheet without a new layout. For the profit-and-loss categories
// several displays are called in turn, and each returns at once unless the session's key is one of
// its own.
void ZaimuSheets::refreshByCategory()
{
    switch (m_session.mlngCategory) {
    case 0: ShowTaiAmounts(); break;
    case 4: ShowKTaiAmounts(); break;
    case 1:
    case 2:
    case 6:
        ShowSonAmounts();
        ShowKanGenAmounts();
        ShowKengyoAmounts();
        break;
    case 3: ShowRiekiAmounts(); break;
    case 5:
    case 7:
        ShowKSonAmounts();
        ShowKengyoAmounts();
        break;
    default: break;   // the other categories' displays come with their sheets
    }
}

QStringList ZaimuSheets::cellList(int row, int column) const
{
    // Only the destination cells of KanGen6 offer a list: column 6 of rows 6 to 94. Everywhere
    // else the empty list means that the cell has no choices.
    if (!m_current || QLatin1String(m_current->key) != QLatin1String("KanGen6") || column != 6 || row < 6 || row > 94)
        return {};
    return kanGen6Destinations(row);
}

// A hidden row has height 0 and is refused even if its role would take input. Being enterable is
// only the first condition; canEdit adds the rules of the sheet.
bool ZaimuSheets::canEnter(int row, int column) const
{
    return m_grid.rowHeight(row) > 0 && isEnterableRole(m_grid.role(row, column));
}

void ZaimuSheets::colourSgaRateInput()
{
    // Rates or amounts, as the switch says; the check box cell holds the state (1 ticked,
    // 2 cleared).
    const bool byRate = reviewData().gtSgaAllocation.Value != 0;
    // Column 7 holds the rates and column 8 the amounts, and exactly one of them is open. Both the
    // layout and the switch itself call this routine, so cell state and stored switch stay in
    // step.
    m_grid.setData(4, 7, byRate ? 1 : 2);
    m_grid.setRole({6, 7, 94, 7}, byRate ? CellRole::Input : CellRole::Automatic);
    m_grid.setRole({6, 8, 94, 8}, byRate ? CellRole::Automatic : CellRole::Input);
    // Entered as amounts, the rates are kept but not shown: grey on grey.
    for (int row = 6; row <= 94; ++row)
        m_grid.setFore(row, 7, byRate ? ForeRole::Default : ForeRole::AutomaticGrey);
}

// The switch is kept to 0 and 1. Turning it to rates makes ShowKanGenAmounts work out the parts
// anew from the rates and replace the amounts entered by hand; turning it to amounts keeps the
// last calculated parts as the starting values. The colours are set first, so the cells are
// already in the new mode when the amounts appear.
void ZaimuSheets::toggleSgaRateInput()
{
    if (!m_current || QLatin1String(m_current->key) != QLatin1String("KanGen6"))
        return;
    SgaAllocation &sga = reviewData().gtSgaAllocation;
    sga.Value = sga.Value == 0 ? 1 : 0;
    colourSgaRateInput();
    ShowKanGenAmounts();
}

// Empty until a sheet has been laid out. It is the key of the definition, which for the first
// sheet of an individual is that of the variant chosen by kojinFirstSheet.
QString ZaimuSheets::layoutKey() const
{
    return m_current ? QString::fromLatin1(m_current->key) : QString();
}

// A cell opens for editing only if each test passes: it can be entered, the column and row rules
// of the layout allow it, and the column is among the sheet's editable ones. placeCursor uses the
// same answer to decide whether the editor should open on return.
bool ZaimuSheets::canEdit(int row, int column) const
{
    if (!m_current || !canEnter(row, column))
        return false;
    const QString layout = layoutKey();
    if (!editColumnAllowed(layout, row, column) || !editRowAllowed(layout, row, column))
        return false;
    const auto &cols = m_current->editableColumns;
    if (std::find(cols.begin(), cols.end(), column) == cols.end())
        return false;
    if (column == 3) {
        // Names are editable in general, but blocks flagged LockedName keep theirs. The block
        // length is counted from the captions, as in the layout. In KShisan1 rows 40 and 44 are
        // locked, while the rows between and after them stay open.
        for (const SheetRowDef &def : m_current->rowDefs) {
            if (def.kind != K::Detail || !(def.flags & LockedName))
                continue;
            const int count = int(defaultTexts(def.caption).size());
            if (row >= def.row && row < def.row + count)
                return false;
        }
    }
    return true;
}

} // namespace fintrans
