/*
 * Supplies the fixed content and rules of the statement entry's frame: the navigation tree of each
 * category, which sheets can be chosen, where a step forward or back leads, the window layout and
 * the message texts. The functions are linked by the sheet keys, which must agree between
 * treeNodes, expandedNodes, isSelectableSheet and stepTarget; a sheet added to one list has to be
 * added to the others that apply. Most results depend on the arguments and string resources alone,
 * while the two kansanMsg functions read or change gtKsOptions.
 */
#include "zaimuframe.h"

#include "mdlGetRegPalamKs.h"

#include <resstrings.h>

#include <conversion.h>
#include <variant.h>

namespace fintrans {

namespace {

// Headings have no parent and form the top level; parts, groups and sheets name their parent by
// key, which must exist in the same category's tree.
TreeNodeDef heading(const char *key, const char *text)
{
    return {QString::fromLatin1(key), QString(), QString::fromUtf8(text), TreeNodeDef::Heading, 12, true};
}

TreeNodeDef part(const char *key, const char *parent, const QString &text)
{
    return {QString::fromLatin1(key), QString::fromLatin1(parent), text, TreeNodeDef::Part, 11, true};
}

TreeNodeDef sheet(const char *key, const char *parent, const QString &text, bool bold = true)
{
    return {QString::fromLatin1(key), QString::fromLatin1(parent), text, TreeNodeDef::Sheet, 10, bold};
}

// A group carries sheets but is none itself: its key Shisan2 is absent from the lists in
// isSelectableSheet and stepTarget.
TreeNodeDef group(const char *key, const char *parent, const QString &text)
{
    return {QString::fromLatin1(key), QString::fromLatin1(parent), text, TreeNodeDef::Group, 10, true};
}

TreeNodeDef blank()
{
    return {QString(), QString(), QString(), TreeNodeDef::Blank, 10, false};
}

// Captions are Japanese literals and need UTF-8 decoding, whereas the keys are plain ASCII and go
// through fromLatin1.
QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// Both callers add the group Shisan2 just before this, so the parent precedes its three sheets.
void addFixedAssetSheets(QList<TreeNodeDef> &nodes)
{
    nodes << sheet("KoShisan1", "Shisan2", resString(17530), false)
          << sheet("KoShisan2", "Shisan2", resString(17531), false)
          << sheet("KoShisan3", "Shisan2", resString(17532), false);
}

} // namespace

// Lists each parent before its children, so the tree can be built in one pass. Categories that
// share a case differ only in the sheet they open on. An unknown category gives an empty list.
QList<TreeNodeDef> treeNodes(qint32 category, qint32 prefCode)
{
    QList<TreeNodeDef> n;
    switch (category) {
    case 0:
        n << heading("Zai", "貸借対照表（法人）") << part("Tai1", "Zai", resString(17500))
          << part("Tai2", "Zai", resString(17501)) << part("Tai3", "Zai", u("純資産の部"))
          << sheet("Shisan1", "Tai1", resString(17510)) << group("Shisan2", "Tai1", resString(17511));
        addFixedAssetSheets(n);
        n << sheet("Shisan3", "Tai1", resString(17512)) << sheet("Fusai1", "Tai2", resString(17513))
          << sheet("Fusai2", "Tai2", resString(17514)) << sheet("Shihon", "Tai3", u("純資産の部"));
        break;
    case 1:
    case 2:
    case 6:
        n << heading("Zai", "損益計算書（法人）") << sheet("Son1", "Zai", u("Ⅰ売上高・Ⅱ売上原価"))
          << sheet("Son2", "Zai", u("Ⅲ販売費及び一般管理費")) << sheet("Son3", "Zai", u("Ⅳ営業外収益・Ⅴ営業外費用"))
          << sheet("Son4", "Zai", u("Ⅵ特別利益・Ⅶ特別損失")) << blank() << heading("Zai1", "完成工事原価報告書")
          << sheet("KanGen1", "Zai1", resString(17560)) << sheet("KanGen2", "Zai1", resString(17561))
          << sheet("KanGen3", "Zai1", resString(17562)) << sheet("KanGen4", "Zai1", resString(17563))
          << sheet("KanGen5", "Zai1", u("未成工事")) << blank() << heading("Genka", "販管費→原価への振分け")
          << sheet("KanGen6", "Genka", u("振分け金額入力")) << blank() << heading("Zai2", "兼業事業売上原価報告書")
          << sheet("Kengyo", "Zai2", u("兼業事業売上原価報告書"));
        break;
    case 3:
        n << heading("Zai", "利益処分（損失処理）") << sheet("Rieki", "Zai", u("利益処分（損失処理）"));
        break;
    case 4:
        n << heading("Zai", "貸借対照表（個人）") << part("KTai1", "Zai", resString(17570))
          << part("KTai2", "Zai", resString(17571)) << part("KTai3", "Zai", u("純資産の部"))
          << sheet("KShisan1", "KTai1", resString(17575));
        // Prefecture 1 gets the corporation's fixed-asset group with its three sheets in place of
        // the single sheet KShisan2. expandedNodes and stepTarget make the same distinction.
        if (prefCode == 1) {
            n << group("Shisan2", "KTai1", resString(17511));
            addFixedAssetSheets(n);
        } else {
            n << sheet("KShisan2", "KTai1", resString(17576));
        }
        n << sheet("KFusai1", "KTai2", resString(17577)) << sheet("KFusai2", "KTai2", resString(17578))
          << sheet("KShihon", "KTai3", u("純資産の部"));
        break;
    case 5:
    case 7:
        n << heading("Zai", "損益計算書（個人）") << sheet("KSon1", "Zai", u("Ⅰ売上高・Ⅱ売上原価"))
          << sheet("KSon2", "Zai", u("Ⅲ販売費及び一般管理費")) << sheet("KSon3", "Zai", u("Ⅳ営業外収益・Ⅴ営業外費用"))
          << blank() << heading("Zai2", "兼業事業売上原価報告書") << sheet("Kengyo", "Zai2", u("兼業事業売上原価報告書"));
        break;
    default:
        break;
    }
    return n;
}

// The keys returned are nodes that have children in treeNodes; Shisan2 is included for category 4
// only where the tree contains it.
QStringList expandedNodes(qint32 category, qint32 prefCode)
{
    switch (category) {
    case 0: return {"Zai", "Tai1", "Tai2", "Tai3", "Shisan2"};
    case 1:
    case 2:
    case 6: return {"Zai", "Zai1", "Genka", "Zai2"};
    case 4:
        return prefCode == 1 ? QStringList{"Zai", "KTai1", "KTai2", "KTai3", "Shisan2"}
                             : QStringList{"Zai", "KTai1", "KTai2", "KTai3"};
    case 5:
    case 7: return {"Zai", "Zai2"};
    default: return {};
    }
}

bool isSelectableSheet(qint32 category, const QString &key)
{
    static const QStringList hojinBS = {"Shisan1", "KoShisan1", "KoShisan2", "KoShisan3",
                                        "Shisan3", "Fusai1",    "Fusai2",    "Shihon"};
    static const QStringList hojinPL = {"Son1",    "Son2",    "Son3",    "Son4",    "KanGen1", "KanGen2",
                                        "KanGen3", "KanGen4", "KanGen5", "KanGen6", "Kengyo"};
    // Holds the fixed-asset sheets of both variants, because the prefecture is not known here. A
    // true result therefore does not prove that the sheet is in the current tree.
    static const QStringList kojinBS = {"KShisan1",  "KShisan2",  "KoShisan1", "KoShisan2",
                                        "KoShisan3", "KFusai1",   "KFusai2",   "KShihon"};
    static const QStringList kojinPL = {"KSon1", "KSon2", "KSon3", "Kengyo"};
    switch (category) {
    case 0: return hojinBS.contains(key);
    case 1:
    case 2:
    case 6: return hojinPL.contains(key);
    case 3: return key == QLatin1String("Rieki");
    case 4: return kojinBS.contains(key);
    case 5:
    case 7: return kojinPL.contains(key);
    default: return false;
    }
}

// Mode 0 and any unknown mode share the default label: input including tax, statements excluding
// it.
QString taxLabel(int mode)
{
    switch (mode) {
    case 1: return u("税設定：税抜き入力(税抜き財務諸表作成)");
    case 2: return u("税設定：税込み入力(税込み財務諸表作成)");
    case 3: return u("税設定：免税事業者につき税込み入力");
    default: return u("税設定：税込み入力(税抜き財務諸表作成)");
    }
}

qint32 legendSetting(const QString &stored)
{
    // A stored setting that is no number falls back to 1.
    if (!vb::IsNumeric(stored))
        return 1;
    return vb::CLng(vb::Variant(stored));
}

// Computes positions without touching the window. Below the minimum size it returns only the
// corrected size with `adjusted` set, and the remaining fields are not computed. Width is checked
// first, so a window too small both ways needs one call for the width, one for the height and a
// third for the layout.
FrameGeometry resizeLayout(int width, int height, bool legendShown, qint32 category, int treeWidth,
                           int gridTop, int legendWidth)
{
    FrameGeometry g;
    g.width = width;
    g.height = height;
    if (width < 7350) {
        g.width = 7350;
        g.adjusted = true;
        return g;
    }
    if (height < 4000) {
        g.height = 4000;
        g.adjusted = true;
        return g;
    }
    // With height 8000 and the legend shown, this gives 8000 - 1650 - 1800 = 4550. At the minimum
    // height of 4000 it still leaves 550, so the result stays positive.
    g.treeHeight = height - 1650 - (legendShown ? 1800 : 70);
    g.gridHeight = g.treeHeight;
    g.gridWidth = width - treeWidth - 500;
    // On a wide window the grid of category 3 stops growing and no longer depends on the tree
    // width.
    if (category == 3 && width > 12210)
        g.gridWidth = 8100;
    // Based on the grid height set above: gridTop 1000 and height 4550 put the legend at 5700.
    g.legendTop = gridTop + g.gridHeight + 150;
    g.legendLeft = width - legendWidth - 300;
    return g;
}

// Kind 1 has fixed texts; any other kind gets the conversion message, whose first line follows the
// KansanPrint option at the time of the call.
KansanMsgTexts kansanMsgTexts(qint32 kind)
{
    if (kind == 1) {
        return {u("決算書入力の確認"),
                u("このフォームで入力後、財務諸表に変換すると現在入力されている金額に上書きして更新されます。"),
                u("更新を行うかどうかはフォームを閉じる際に選択します。")};
    }
    KansanMsgTexts t;
    t.caption = u("換算処理の確認");
    t.line0 = gtKsOptions.KansanPrint
                  ? u("自動計算により換算された財務諸表を印刷・プレビューするように設定されています。")
                  : u("換算を行わずに入力金額のままの財務諸表を印刷・プレビューするように設定されています。");
    t.line1 = u("この設定を変更する場合は、[ツール]－[オプション]の[計算方法]タブで設定してください。");
    return t;
}

// The tick means "do not show again", so the stored flag is its opposite: checked turns the
// message off. Kinds other than 0 and 1 change nothing.
void kansanMsgCheckChanged(qint32 kind, bool checked)
{
    if (kind == 0)
        gtKsOptions.ShowKansanMsg = !checked;
    else if (kind == 1)
        gtKsOptions.ShowZaimuDetailsMsg = !checked;
}

// Direction 1 goes forward and 0 back. An empty result means there is no step, which also covers
// an unknown category or a key outside the category's order.
QString stepTarget(qint32 category, bool prefectureOne, const QString &key, int direction)
{
    if (direction != 0 && direction != 1)
        return QString();
    QStringList order;
    bool cycles = true;
    switch (category) {
    case 0:
        order = {"Shisan1", "KoShisan1", "KoShisan2", "KoShisan3", "Shisan3", "Fusai1", "Fusai2", "Shihon"};
        break;
    case 1:
    case 2:
    case 6:
        order = {"Son1", "Son2", "Son3", "Son4", "KanGen1", "KanGen2", "KanGen3", "KanGen4", "KanGen5", "KanGen6",
                 "Kengyo"};
        cycles = false;
        break;
    case 3:
        // The only sheet of this category is its own neighbour in both directions.
        return key == QLatin1String("Rieki") ? key : QString();
    case 4:
        order = prefectureOne ? QStringList{"KShisan1", "KoShisan1", "KoShisan2", "KoShisan3", "KFusai1", "KFusai2", "KShihon"}
                              : QStringList{"KShisan1", "KShisan2", "KFusai1", "KFusai2", "KShihon"};
        break;
    case 5:
        order = {"KSon1", "KSon2", "KSon3", "Kengyo"};
        cycles = false;
        break;
    default:
        return QString();
    }
    const qsizetype at = order.indexOf(key);
    if (at < 0)
        return QString();
    const qsizetype n = order.size();
    // Stepping back adds n - 1 instead of subtracting 1, because % would yield a negative index
    // for position 0. With 8 sheets, back from 0 gives 7 % 8 = 7, and forward from 7 gives 8 % 8 =
    // 0.
    if (cycles)
        return order[(at + (direction == 1 ? 1 : n - 1)) % n];
    // The first sheet steps back to the side-business report, which steps nowhere; the cost
    // reports' first sheet does not step back.
    if (key == QLatin1String("Kengyo") || (direction == 0 && key == QLatin1String("KanGen1")))
        return QString();
    // Kengyo is last in both orders and has already returned above, so at + 1 stays inside the
    // list. Son4 thus leads on to KanGen1, although KanGen1 does not lead back.
    if (direction == 1)
        return order[at + 1];
    return at == 0 ? order.last() : order[at - 1];
}

} // namespace fintrans
