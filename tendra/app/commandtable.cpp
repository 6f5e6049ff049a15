#include "commandtable.h"

#include <QHash>

namespace commands {

namespace {

ToolDef tool(const char *id, const char *caption, ToolKind kind = ToolKind::Button, const char *category = "")
{
    return ToolDef{QString::fromLatin1(id), QString::fromUtf8(caption), kind, QString::fromUtf8(category), QString()};
}

QList<ToolDef> buildTools()
{
    using K = ToolKind;
    QList<ToolDef> t = {
        // File
        tool("IDM_MNUFILE", "ファイル(&F)", K::Menu, "ファイル"),
        tool("IDM_MNUFILENEW", "新規作成(&N)", K::Button, "ファイル"),
        tool("IDM_MNUFILEOPEN", "開く(&O)...", K::Button, "ファイル"),
        tool("IDM_MNUFILEOVWRITE", "上書き保存(&S)", K::Button, "ファイル"),
        tool("IDM_MNUFILESAVE", "名前を付けて保存(&A)...", K::Button, "ファイル"),
        tool("IDM_MNUFILELOADTDT", "Pellixデータの読込(&R)...", K::Button, "ファイル"),
        tool("IDM_MNUFILEEXPORT", "エクスポート(&E)", K::Menu, "ファイル"),
        tool("IDM_MNUEXSYOKUIN", "職員名簿データ(&S)", K::Button, "ファイル"),
        tool("IDM_MNUFILEPREV", "印刷プレビュー(&V)", K::Button, "ファイル"),
        tool("IDM_MNUFILEPRINT", "印刷(&P)...", K::Button, "ファイル"),
        tool("IDM_MNUFILESELSCAN", "スキャナの選択(&T)...", K::Button, "ファイル"),
        tool("IDM_MNUFILERECENT1", "", K::Button, "ファイル"),
        tool("IDM_MNUFILERECENT2", "", K::Button, "ファイル"),
        tool("IDM_MNUFILERECENT3", "", K::Button, "ファイル"),
        tool("IDM_MNUFILERECENT4", "", K::Button, "ファイル"),
        tool("IDM_MNUFILEEXIT", "終了(&E)", K::Button, "ファイル"),
        tool("IDM_MNUFILESETPRI", "プリンタの設定(&U)", K::Button, "ファイル"),
        // Edit
        tool("IDM_MNUEDIT", "編集(&E)", K::Menu, "編集"),
        tool("IDM_MNUEDITUNDO", "元に戻す(&U)", K::Button, "編集"),
        tool("IDM_MNUEDITCUT", "切り取り(&T)", K::Button, "編集"),
        tool("IDM_MNUEDITCOPY", "コピー(&C)", K::Button, "編集"),
        tool("IDM_MNUEDITPASTE", "貼り付け(&V)", K::Button, "編集"),
        tool("IDM_MNUEDITDEL", "削除(&D)", K::Button, "編集"),
        tool("IDM_MNUEDITPAGEDEL", "ページの削除(&G)", K::Button, "編集"),
        tool("IDM_MNUEDITDELROW", "行の削除(&R)", K::Button, "編集"),
        tool("IDM_MNUEDITDELCOL", "列の削除(&L)", K::Button, "編集"),
        tool("IDM_MNUEDITFUKUSHA", "複写(&F)...", K::Button, "編集"),
        tool("IDM_MNUEDITSHEET", "シート名の変更(&N)", K::Button, "編集"),
        tool("IDM_MNUEDITALL", "全て選択(&A)", K::Button, "編集"),
        // View
        tool("IDM_MNUVIEW", "表示(&V)", K::Menu, "表示"),
        tool("IDM_MNUVIEWDATA", "データ入力ウィンドウ(&D)", K::Button, "表示"),
        tool("IDM_MNUVIEWDESIGN", "デザインウィンドウ(&G)", K::Button, "表示"),
        tool("IDM_MNUVIEWSPREAD", "都道府県特殊入力ウィンドウ(&S)", K::Button, "表示"),
        tool("IDM_MNUVIEWPRO", "プロパティウィンドウ(&W)", K::Button, "表示"),
        tool("IDM_MNUVIEWMOVE", "移動(&O)", K::Menu, "表示"),
        tool("IDM_MNUVIEWTOP", "先頭ページ(&T)", K::Button, "表示"),
        tool("IDM_MNUVIEWBACK", "前ページ(&B)", K::Button, "表示"),
        tool("IDM_MNUVIEWNEXT", "次ページ(&N)", K::Button, "表示"),
        tool("IDM_MNUVIEWLAST", "最終ページ(&F)", K::Button, "表示"),
        tool("IDM_MNUVIEWMOVETOOL", "移動ツールバー(&M)", K::Button, "表示"),
        tool("IDM_MNUVIEWFSIZE", "文字拡大(&F)", K::Button, "表示"),
        tool("IDM_MNUVIEWTLB", "ツールバー(&B)", K::Menu, "表示"),
        tool("IDM_MNUTLB0", "標準", K::Toggle, "表示"),
        tool("IDM_MNUTLB1", "整列", K::Toggle, "表示"),
        tool("IDM_MNUTLB2", "デザイン", K::Toggle, "表示"),
        tool("IDM_MNUTLB3", "コントロール", K::Toggle, "表示"),
        tool("IDM_MNUTLB4", "位置", K::Toggle, "表示"),
        tool("IDM_MNUTLB5", "フォント", K::Toggle, "表示"),
        tool("IDM_MNUTLB6", "編集", K::Toggle, "表示"),
        tool("IDM_MNUVIEWTLBC", "ツールバーの文字(&T)", K::Toggle, "表示"),
        // Insert
        tool("IDM_MNUINSERT", "挿入(&I)", K::Menu, "挿入"),
        tool("IDM_MNUINSCTRL", "コントロール", K::Menu, "挿入"),
        tool("IDM_MNUINSCTRL0", "&0 選択", K::Option, "挿入"),
        tool("IDM_MNUINSCTRL1", "&1 ラベル", K::Option, "挿入"),
        tool("IDM_MNUINSCTRL2", "&2 データ", K::Option, "挿入"),
        tool("IDM_MNUINSCTRL3", "&3 線", K::Option, "挿入"),
        tool("IDM_MNUINSCTRL4", "&4 長方形", K::Option, "挿入"),
        tool("IDM_MNUINSCTRL5", "&5 枠", K::Option, "挿入"),
        tool("IDM_MNUINSCTRL6", "&6 チェックボックス", K::Option, "挿入"),
        tool("IDM_MNUINSCTRL7", "&7 画像", K::Option, "挿入"),
        tool("IDM_MNUINSCTRL8", "&8 円弧", K::Option, "挿入"),
        tool("IDM_MNUINSSHEET", "シート(&S)...", K::Button, "挿入"),
        tool("IDM_MNUINSPAGE", "ページ(&P)", K::Button, "挿入"),
        tool("IDM_MNUINSADDPAGE", "ページの追加(&G)", K::Button, "挿入"),
        tool("IDM_MNUINSROW", "行(&W)", K::Button, "挿入"),
        tool("IDM_MNUINSADDROW", "行の追加(&A)", K::Button, "挿入"),
        tool("IDM_MNUINSCOL", "列(&I)", K::Button, "挿入"),
        tool("IDM_MNUINSADDCOL", "列の追加(&O)", K::Button, "挿入"),
        tool("IDM_MNUINSBACKGR", "背景図(&B)...", K::Button, "挿入"),
        tool("IDM_MNUFILELOADSCAN", "スキャナから読込(&L)...", K::Button, "挿入"),
        // Format
        tool("IDM_MNUFORMAT", "書式(&O)", K::Menu, "書式"),
        tool("IDM_MNUFMTALIGN", "整列(&A)", K::Menu, "書式"),
        tool("IDM_MNUALIGNL", "左揃え(&L)", K::Button, "書式"),
        tool("IDM_MNUALIGNR", "右揃え(&R)", K::Button, "書式"),
        tool("IDM_MNUALIGNT", "上揃え(&T)", K::Button, "書式"),
        tool("IDM_MNUALIGNB", "下揃え(&B)", K::Button, "書式"),
        tool("IDM_MNUHEIGHT", "高さ揃え(&H)", K::Button, "書式"),
        tool("IDM_MNUWIDTH", "幅揃え(&W)", K::Button, "書式"),
        tool("IDM_MNUFMTORDER", "順序(&O)", K::Menu, "書式"),
        tool("IDM_MNUORDERFRONT", "最前面に移動(&B)", K::Button, "書式"),
        tool("IDM_MNUORDERBACK", "最背面に移動(&S)", K::Button, "書式"),
        tool("IDM_MNUFMTVIEWPIC", "図の表示切り替え(&V)", K::Toggle, "書式"),
        tool("IDM_MNUFMTLABEL", "ラベルの直接編集(&E)", K::Toggle, "書式"),
        tool("IDM_MNUFMTCOLOR", "色の設定(&C)...", K::Button, "書式"),
        tool("IDM_MNUFMTPIC", "背景図の書式設定(&P)...", K::Button, "書式"),
        tool("IDM_MNUFMTEASYSPR", "表簡易作成(&S)...", K::Button, "書式"),
        tool("IDM_MNUFMTROCK", "コントロールのロック(&L)", K::Toggle, "書式"),
        // Tools
        tool("IDM_MNUTOOL", "ツール(&T)", K::Menu, "ツール"),
        tool("IDM_MNUTOOLKIHON", "基本情報(&K)...", K::Button, "ツール"),
        tool("IDM_MNUTOOLDOCUMAKER", "代理・代行申請者情報(&D)", K::Button, "ツール"),
        tool("IDM_MNUTOOLTEILIST", "提出先リスト(&L)...", K::Button, "ツール"),
        tool("IDM_MNUTOOLSYOMAS", "職名マスタ(&P)...", K::Button, "ツール"),
        tool("IDM_MNUTOOLMINISTER", "局長・知事名(&M)...", K::Button, "ツール"),
        tool("IDM_MNUTOOLSELSIKAKU", "資格選択(&E)...", K::Button, "ツール"),
        tool("IDM_MNUTOOLSELCODE", "業種コード選択(&C)...", K::Button, "ツール"),
        tool("IDM_MNUTOOLSORT", "並び替え(&S)...", K::Button, "ツール"),
        tool("IDM_MNUTOOLOPT", "オプション(&O)...", K::Button, "ツール"),
        tool("IDM_MNUTOOLSYOKU", "職員名簿(&N)", K::Button, "ツール"),
        // Style files
        tool("IDM_MNUSTYLE", "書式ファイル(&S)", K::Menu, "書式ファイル"),
        tool("IDM_MNUSTYOPEN", "書式ファイルを開く...", K::Button, "書式ファイル"),
        tool("IDM_MNUSTYSAVE", "書式保存", K::Button, "書式ファイル"),
        tool("IDM_MNUSTYNAMESAVE", "名前を付けて書式ファイルの保存(&A)...", K::Button, "書式ファイル"),
        tool("IDM_MNUSTYDEFAULT", "既定の書式を開く", K::Button, "書式ファイル"),
        tool("IDM_MNURECENTSTYLE", "最近使った書式ファイル(&R)", K::Menu, "書式ファイル"),
        tool("IDM_MNUSTYRECENT1", "", K::Button, "書式ファイル"),
        tool("IDM_MNUSTYRECENT2", "", K::Button, "書式ファイル"),
        tool("IDM_MNUSTYRECENT3", "", K::Button, "書式ファイル"),
        tool("IDM_MNUSTYRECENT4", "", K::Button, "書式ファイル"),
        // Special-input sheet
        tool("IDM_MNUSPREAD", "都道府県特殊入力(&P)", K::Menu, "都道府県特殊入力"),
        tool("IDM_MNUSPRNEW", "都道府県特殊入力データの新規作成(&N)", K::Button, "都道府県特殊入力"),
        tool("IDM_MNUSPROPEN", "都道府県特殊入力データを開く(&O)...", K::Button, "都道府県特殊入力"),
        tool("IDM_MNUSPRSAVE", "都道府県特殊入力データの上書き保存(&S)", K::Button, "都道府県特殊入力"),
        tool("IDM_MNUSPRNAMESAVE", "名前を付けて都道府県特殊入力データの保存(&A)...", K::Button, "都道府県特殊入力"),
        tool("IDM_MNUSPRSTYLE", "都道府県特殊入力データの書式設定(&C)...", K::Button, "都道府県特殊入力"),
        // Window
        tool("IDM_MNUWINDOW", "ウィンドウ(&W)", K::Menu, "ウィンドウ"),
        tool("IDM_MNUWINTILEH", "上下に並べて表示(&H)", K::Button, "ウィンドウ"),
        tool("IDM_MNUWINTILEV", "左右に並べて表示(&V)", K::Button, "ウィンドウ"),
        tool("IDM_MNUWINCASCADE", "重ねて表示(&C)", K::Button, "ウィンドウ"),
        // Help
        tool("IDM_MNUHELP", "ヘルプ(&H)", K::Menu, "ヘルプ"),
        tool("IDM_MNUUPDATE", "アップデートの確認(&C)...", K::Button, "ヘルプ"),
        tool("IDM_MNUUPDATESETTING", "アップデートの確認の設定(&S)...", K::Button, "ヘルプ"),
        tool("IDM_MNUHELPTOPIC", "目次(&H)...", K::Button, "ヘルプ"),
        tool("IDM_MNUHELPVERSION", "バージョン情報(&A)...", K::Button, "ヘルプ"),
        tool("IDM_MNUHELPMOVIE", "デモムービー(&M)...", K::Button, "ヘルプ"),
        // Pop-up menus
        tool("IDM_MNUPOPUP1", "ポップアップ１", K::Menu, "ポップアップ"),
        tool("IDM_MNUPOPCUT", "切り取り(&T)", K::Button, "ポップアップ"),
        tool("IDM_MNUPOPCOPY", "コピー(&C)", K::Button, "ポップアップ"),
        tool("IDM_MNUPOPPASTE", "貼り付け(&P)", K::Button, "ポップアップ"),
        tool("IDM_MNUPOPDEL", "削除(&D)", K::Button, "ポップアップ"),
        tool("IDM_MNUPOPUP2", "ポップアップ2", K::Menu, "ポップアップ"),
        tool("IDM_MNUPOPROW", "行の挿入(&W)", K::Button, "ポップアップ"),
        tool("IDM_MNUPOPCOL", "列の挿入(&I)", K::Button, "ポップアップ"),
        tool("IDM_MNUPOPSELSIKAKU", "資格選択(&E)...", K::Button, "ポップアップ"),
        tool("IDM_MNUPOPSELCODE", "業種コード(&C)...", K::Button, "ポップアップ"),
        tool("IDM_MNUPOPUP3", "ポップアップ3", K::Menu, "ポップアップ"),
        tool("IDM_SORTFNAME", "ファイル名", K::Button, "ポップアップ"),
        tool("IDM_SORTUPDATE", "更新日", K::Button, "ポップアップ"),
        tool("IDM_SORTKAISHA", "会社名", K::Button, "ポップアップ"),
        tool("IDM_SORTKANA", "フリガナ", K::Button, "ポップアップ"),
        tool("IDM_SORTSINSEI", "申請日", K::Button, "ポップアップ"),
        // Input boxes and the tools of the font, sort and colour toolbars
        tool("IDM_FONT", "フォント(&F)", K::Combo, "フォント"),
        tool("IDM_FONTSIZE", "フォントサイズ(&S)", K::Combo, "フォント"),
        tool("IDM_MNUFMTZOOM", "ズーム(&Z)", K::Combo, "書式"),
        tool("IDM_MNUCTRLX", "Ｘ(cm)", K::TextBox, "コントロールの位置"),
        tool("IDM_MNUCTRLY", "Ｙ(cm)", K::TextBox, "コントロールの位置"),
        tool("IDM_MNUCTRLW", "幅(cm)", K::TextBox, "コントロールの位置"),
        tool("IDM_MNUCTRLH", "高さ(cm)", K::TextBox, "コントロールの位置"),
        tool("IDM_BOLD", "太字(&B)", K::Toggle, "フォント"),
        tool("IDM_ITALIC", "斜体(&I)", K::Toggle, "フォント"),
        tool("IDM_UNDERLINE", "下線(&U)", K::Toggle, "フォント"),
        tool("IDM_MNUFONTZOOM0", "フォントの拡大(&P)", K::Button, "フォント"),
        tool("IDM_MNUFONTZOOM1", "フォントの縮小(&M)", K::Button, "フォント"),
        tool("IDM_MNUSORTASC", "昇順(&A)", K::Button, "ツール"),
        tool("IDM_MNUSORTDSC", "降順(&D)", K::Button, "ツール"),
        tool("IDM_COLOR", "色の設定", K::Button, "色"),
    };
    for (int n = 0; n < 48; ++n)
        t.append(ToolDef{QStringLiteral("IDM_COLOR%1").arg(n, 2, 10, QLatin1Char('0')), QString(), ToolKind::Button,
                         QStringLiteral("色"), QString()});
    return t;
}

QStringList ids(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *id : list)
        out.append(QString::fromLatin1(id));
    return out;
}

Placement place(const char *id, std::initializer_list<const char *> items)
{
    return Placement{QString::fromUtf8(id), ids(items)};
}

QList<Placement> buildMenus()
{
    return {
        place("IDM_MNUFILE", {"IDM_MNUFILENEW", "IDM_MNUFILEOPEN", "-", "IDM_MNUFILEOVWRITE", "IDM_MNUFILESAVE", "-",
                              "IDM_MNUFILELOADTDT", "-", "IDM_MNUFILEEXPORT", "-", "IDM_MNUFILEPREV",
                              "IDM_MNUFILEPRINT", "-", "IDM_MNUFILESELSCAN", "-", "IDM_MNUFILERECENT1",
                              "IDM_MNUFILERECENT2", "IDM_MNUFILERECENT3", "IDM_MNUFILERECENT4", "-",
                              "IDM_MNUFILEEXIT"}),
        place("IDM_MNUFILEEXPORT", {"IDM_MNUEXSYOKUIN"}),
        place("IDM_MNUEDIT", {"IDM_MNUEDITUNDO", "-", "IDM_MNUEDITCUT", "IDM_MNUEDITCOPY", "IDM_MNUEDITPASTE", "-",
                              "IDM_MNUEDITDEL", "IDM_MNUEDITPAGEDEL", "IDM_MNUEDITDELROW", "IDM_MNUEDITDELCOL", "-",
                              "IDM_MNUEDITFUKUSHA", "-", "IDM_MNUEDITSHEET", "-", "IDM_MNUEDITALL"}),
        place("IDM_MNUVIEW", {"IDM_MNUVIEWDATA", "IDM_MNUVIEWDESIGN", "IDM_MNUVIEWSPREAD", "-", "IDM_MNUVIEWPRO", "-",
                              "IDM_MNUVIEWMOVE", "-", "IDM_MNUVIEWMOVETOOL", "-", "IDM_MNUVIEWFSIZE", "-",
                              "IDM_MNUVIEWTLB", "IDM_MNUVIEWTLBC"}),
        place("IDM_MNUVIEWMOVE", {"IDM_MNUVIEWTOP", "IDM_MNUVIEWBACK", "IDM_MNUVIEWNEXT", "IDM_MNUVIEWLAST"}),
        place("IDM_MNUVIEWTLB", {"IDM_MNUTLB0", "IDM_MNUTLB1", "IDM_MNUTLB2", "IDM_MNUTLB3", "IDM_MNUTLB4",
                                 "IDM_MNUTLB5", "IDM_MNUTLB6"}),
        place("IDM_MNUINSERT", {"IDM_MNUINSCTRL", "-", "IDM_MNUINSSHEET", "IDM_MNUINSPAGE", "IDM_MNUINSADDPAGE",
                                "IDM_MNUINSROW", "IDM_MNUINSADDROW", "IDM_MNUINSCOL", "IDM_MNUINSADDCOL", "-",
                                "IDM_MNUINSBACKGR", "IDM_MNUFILELOADSCAN"}),
        place("IDM_MNUINSCTRL", {"IDM_MNUINSCTRL0", "IDM_MNUINSCTRL1", "IDM_MNUINSCTRL2", "IDM_MNUINSCTRL3",
                                 "IDM_MNUINSCTRL4", "IDM_MNUINSCTRL5", "IDM_MNUINSCTRL6", "IDM_MNUINSCTRL7",
                                 "IDM_MNUINSCTRL8"}),
        place("IDM_MNUFORMAT", {"IDM_MNUFMTALIGN", "IDM_MNUFMTORDER", "-", "IDM_MNUFMTVIEWPIC", "IDM_MNUFMTLABEL", "-",
                                "IDM_MNUFMTCOLOR", "-", "IDM_MNUFMTPIC", "-", "IDM_MNUFMTEASYSPR", "-",
                                "IDM_MNUFMTROCK"}),
        place("IDM_MNUFMTALIGN", {"IDM_MNUALIGNL", "IDM_MNUALIGNR", "IDM_MNUALIGNT", "IDM_MNUALIGNB", "-",
                                  "IDM_MNUHEIGHT", "IDM_MNUWIDTH"}),
        place("IDM_MNUFMTORDER", {"IDM_MNUORDERFRONT", "IDM_MNUORDERBACK"}),
        place("IDM_MNUTOOL", {"IDM_MNUTOOLKIHON", "IDM_MNUTOOLDOCUMAKER", "-", "IDM_MNUTOOLTEILIST",
                              "IDM_MNUTOOLSYOMAS", "IDM_MNUTOOLMINISTER", "-", "IDM_MNUTOOLSELSIKAKU", "IDM_MNUTOOLSELCODE", "-",
                              "IDM_MNUTOOLSORT", "-", "IDM_MNUTOOLOPT"}),
        place("IDM_MNUSTYLE", {"IDM_MNUSTYOPEN", "IDM_MNUSTYSAVE", "IDM_MNUSTYNAMESAVE", "-", "IDM_MNUSTYDEFAULT", "-",
                               "IDM_MNURECENTSTYLE"}),
        place("IDM_MNURECENTSTYLE", {"IDM_MNUSTYRECENT1", "IDM_MNUSTYRECENT2", "IDM_MNUSTYRECENT3",
                                     "IDM_MNUSTYRECENT4"}),
        place("IDM_MNUSPREAD", {"IDM_MNUSPRNEW", "IDM_MNUSPROPEN", "IDM_MNUSPRSAVE", "IDM_MNUSPRNAMESAVE", "-",
                                "IDM_MNUSPRSTYLE"}),
        place("IDM_MNUWINDOW", {"IDM_MNUWINTILEH", "IDM_MNUWINTILEV", "IDM_MNUWINCASCADE"}),
        place("IDM_MNUHELP", {"IDM_MNUUPDATE", "IDM_MNUUPDATESETTING", "-", "IDM_MNUHELPTOPIC", "-",
                              "IDM_MNUHELPVERSION"}),
        place("IDM_MNUPOPUP1", {"IDM_MNUPOPCUT", "IDM_MNUPOPCOPY", "IDM_MNUPOPPASTE", "-", "IDM_MNUPOPDEL", "-",
                                "IDM_MNUEDITFUKUSHA", "-", "IDM_MNUFMTALIGN", "IDM_MNUFMTORDER", "-",
                                "IDM_MNUVIEWPRO"}),
        place("IDM_MNUPOPUP2", {"IDM_MNUPOPCUT", "IDM_MNUPOPCOPY", "IDM_MNUPOPPASTE", "-", "IDM_MNUPOPDEL", "-",
                                "IDM_MNUPOPROW", "IDM_MNUINSADDROW", "IDM_MNUEDITDELROW", "-", "IDM_MNUPOPCOL",
                                "IDM_MNUINSADDCOL", "IDM_MNUEDITDELCOL", "-", "IDM_MNUPOPSELSIKAKU",
                                "IDM_MNUPOPSELCODE"}),
        place("IDM_MNUPOPUP3", {"IDM_SORTFNAME", "IDM_SORTUPDATE", "IDM_SORTKAISHA", "IDM_SORTKANA",
                                "IDM_SORTSINSEI"}),
    };
}

QList<Placement> buildToolbars()
{
    QList<Placement> bars = {
        place("標準", {"IDM_MNUFILENEW", "IDM_MNUFILEOPEN", "IDM_MNUFILEOVWRITE", "-", "IDM_MNUFILEPREV",
                       "IDM_MNUFILEPRINT", "-", "IDM_MNUEDITCUT", "IDM_MNUEDITCOPY", "IDM_MNUEDITPASTE",
                       "IDM_MNUEDITUNDO", "-", "IDM_MNUSTYOPEN", "IDM_MNUSTYSAVE", "IDM_MNUSTYDEFAULT", "-",
                       "IDM_MNUVIEWDATA", "IDM_MNUVIEWDESIGN", "IDM_MNUVIEWSPREAD", "IDM_MNUVIEWPRO",
                       "IDM_MNUVIEWMOVETOOL", "-", "IDM_MNUVIEWFSIZE", "-", "IDM_MNUTOOLKIHON",
                       "IDM_MNUTOOLDOCUMAKER", "-", "IDM_MNUFILEEXIT"}),
        place("フォント", {"IDM_FONT", "IDM_FONTSIZE", "IDM_MNUFONTZOOM0", "IDM_MNUFONTZOOM1", "-", "IDM_BOLD",
                           "IDM_ITALIC", "IDM_UNDERLINE", "-", "IDM_COLOR"}),
        place("位置", {"IDM_MNUCTRLX", "IDM_MNUCTRLY", "IDM_MNUCTRLW", "IDM_MNUCTRLH"}),
        place("整列", {"IDM_MNUALIGNL", "IDM_MNUALIGNR", "IDM_MNUALIGNT", "IDM_MNUALIGNB", "-", "IDM_MNUHEIGHT",
                       "IDM_MNUWIDTH", "-", "IDM_MNUORDERFRONT", "IDM_MNUORDERBACK"}),
        place("デザイン", {"IDM_MNUFMTZOOM", "-", "IDM_MNUVIEWTOP", "IDM_MNUVIEWBACK", "IDM_MNUVIEWNEXT",
                           "IDM_MNUVIEWLAST", "-", "IDM_MNUINSSHEET", "IDM_MNUINSPAGE", "IDM_MNUINSADDPAGE",
                           "IDM_MNUEDITPAGEDEL", "-", "IDM_MNUINSBACKGR", "IDM_MNUFMTPIC", "IDM_MNUFMTVIEWPIC",
                           "IDM_MNUFILELOADSCAN", "-", "IDM_MNUFMTLABEL", "IDM_MNUFMTEASYSPR", "IDM_MNUFMTROCK"}),
        place("コントロール", {"IDM_MNUINSCTRL0", "IDM_MNUINSCTRL1", "IDM_MNUINSCTRL2", "IDM_MNUINSCTRL3",
                               "IDM_MNUINSCTRL4", "IDM_MNUINSCTRL5", "IDM_MNUINSCTRL6", "IDM_MNUINSCTRL7",
                               "IDM_MNUINSCTRL8"}),
        place("編集", {"IDM_MNUINSROW", "IDM_MNUINSADDROW", "IDM_MNUEDITDELROW", "-", "IDM_MNUINSCOL",
                       "IDM_MNUINSADDCOL", "IDM_MNUEDITDELCOL", "-", "IDM_MNUFMTCOLOR", "-", "IDM_MNUTOOLSORT",
                       "IDM_MNUSORTASC", "IDM_MNUSORTDSC"}),
    };
    Placement palette{kColorToolbar, {}};
    for (int n = 0; n < 48; ++n)
        palette.items.append(QStringLiteral("IDM_COLOR%1").arg(n, 2, 10, QLatin1Char('0')));
    bars.append(palette);
    return bars;
}

struct MaskGroup
{
    qint32 mask;
    QStringList ids;
};

QList<MaskGroup> buildMasks()
{
    QStringList all = ids({"IDM_MNUFILE", "IDM_MNUFILEEXIT", "IDM_MNUFILEEXPORT", "IDM_MNUVIEW", "IDM_MNUVIEWTLB",
                           "IDM_MNUVIEWTLBC"});
    for (int n = 0; n <= 6; ++n)
        all.append(QStringLiteral("IDM_MNUTLB%1").arg(n));
    all += ids({"IDM_MNUTOOL", "IDM_MNUTOOLOPT", "IDM_MNUSTYLE", "IDM_MNUWINDOW", "IDM_MNUWINTILEH",
                "IDM_MNUWINTILEV", "IDM_MNUWINCASCADE", "IDM_MNUHELP", "IDM_MNUHELPTOPIC", "IDM_MNUHELPMOVIE",
                "IDM_MNUHELPVERSION", "IDM_MNUPOPUP3"});
    QStringList designer = ids({"IDM_MNUFILELOADSCAN", "IDM_MNUFILESELSCAN", "IDM_MNUEDITPAGEDEL",
                                "IDM_MNUEDITFUKUSHA", "IDM_MNUINSCTRL"});
    for (int n = 0; n <= 8; ++n)
        designer.append(QStringLiteral("IDM_MNUINSCTRL%1").arg(n));
    designer += ids({"IDM_MNUINSPAGE", "IDM_MNUINSADDPAGE", "IDM_MNUINSBACKGR", "IDM_MNUVIEWPRO", "IDM_MNUVIEWMOVE",
                     "IDM_MNUVIEWTOP", "IDM_MNUVIEWBACK", "IDM_MNUVIEWNEXT", "IDM_MNUVIEWLAST",
                     "IDM_MNUVIEWMOVETOOL", "IDM_MNUFMTALIGN", "IDM_MNUALIGNL", "IDM_MNUALIGNR", "IDM_MNUALIGNT",
                     "IDM_MNUALIGNB", "IDM_MNUFMTORDER", "IDM_MNUORDERFRONT", "IDM_MNUORDERBACK", "IDM_MNUFMTPIC",
                     "IDM_MNUFMTVIEWPIC", "IDM_MNUFMTLABEL", "IDM_MNUFMTEASYSPR", "IDM_MNUFMTROCK", "IDM_FONT",
                     "IDM_FONTSIZE", "IDM_BOLD", "IDM_ITALIC", "IDM_UNDERLINE", "IDM_MNUFMTZOOM",
                     "IDM_MNUFONTZOOM0", "IDM_MNUFONTZOOM1", "IDM_MNUCTRLX", "IDM_MNUCTRLY", "IDM_MNUCTRLW",
                     "IDM_MNUCTRLH", "IDM_MNUPOPUP1"});
    return {
        {63, all},
        {31, ids({"IDM_MNUFILENEW", "IDM_MNUFILEOPEN", "IDM_MNUFILERECENT1", "IDM_MNUFILERECENT2",
                  "IDM_MNUFILERECENT3", "IDM_MNUFILERECENT4", "IDM_MNUVIEWSPREAD", "IDM_MNUTOOLSYOMAS",
                  "IDM_MNUTOOLMINISTER", "IDM_MNUSTYOPEN", "IDM_MNUSTYDEFAULT", "IDM_MNURECENTSTYLE", "IDM_MNUSTYRECENT1",
                  "IDM_MNUSTYRECENT2", "IDM_MNUSTYRECENT3", "IDM_MNUSTYRECENT4"})},
        {30, ids({"IDM_MNUFILEOVWRITE", "IDM_MNUFILESAVE", "IDM_MNUFILEPRINT", "IDM_MNUFILEPREV",
                  "IDM_MNUTOOLKIHON", "IDM_MNUTOOLDOCUMAKER", "IDM_MNUTOOLTEILIST", "IDM_MNUSTYSAVE",
                  "IDM_MNUSTYNAMESAVE"})},
        {14, ids({"IDM_MNUFILELOADTDT", "IDM_MNUEXSYOKUIN"})},
        {7, ids({"IDM_MNUUPDATE", "IDM_MNUUPDATESETTING"})},
        {52, ids({"IDM_MNUEDIT", "IDM_MNUEDITDEL", "IDM_MNUINSERT"})},
        {48, ids({"IDM_MNUEDITCUT", "IDM_MNUEDITCOPY", "IDM_MNUEDITPASTE", "IDM_MNUEDITALL", "IDM_MNUFORMAT",
                  "IDM_MNUPOPCUT", "IDM_MNUPOPCOPY", "IDM_MNUPOPPASTE", "IDM_MNUPOPDEL"})},
        {42, ids({"IDM_MNUVIEWFSIZE"})},
        {40, ids({"IDM_MNUPOPUP2"})},
        {32, ids({"IDM_MNUEDITDELROW", "IDM_MNUEDITDELCOL", "IDM_MNUINSROW", "IDM_MNUINSADDROW", "IDM_MNUINSCOL",
                  "IDM_MNUINSADDCOL", "IDM_MNUPOPROW", "IDM_MNUPOPCOL", "IDM_MNUFMTCOLOR", "IDM_MNUSPREAD",
                  "IDM_MNUSPRNEW", "IDM_MNUSPROPEN", "IDM_MNUSPRSAVE", "IDM_MNUSPRNAMESAVE", "IDM_MNUSPRSTYLE"})},
        {16, designer},
        {4, ids({"IDM_MNUEDITSHEET", "IDM_MNUINSSHEET", "IDM_MNUVIEWDESIGN"})},
        {2, ids({"IDM_MNUVIEWDATA"})},
    };
}

const QList<MaskGroup> &maskGroups()
{
    static const QList<MaskGroup> groups = buildMasks();
    return groups;
}

const QHash<QString, qint32> &maskIndex()
{
    static const QHash<QString, qint32> index = [] {
        QHash<QString, qint32> h;
        for (const MaskGroup &g : maskGroups())
            for (const QString &id : g.ids)
                h.insert(id, g.mask);
        return h;
    }();
    return index;
}

} // namespace

const QList<ToolDef> &tools()
{
    static const QList<ToolDef> list = buildTools();
    return list;
}

const ToolDef *findTool(const QString &id)
{
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        const QList<ToolDef> &list = tools();
        for (int i = 0; i < list.size(); ++i)
            h.insert(list[i].id, i);
        return h;
    }();
    const auto it = index.constFind(id);
    return it == index.cend() ? nullptr : &tools()[*it];
}

const QList<Placement> &menus()
{
    static const QList<Placement> list = buildMenus();
    return list;
}

const QStringList &menuBarOrder()
{
    static const QStringList order = ids({"IDM_MNUFILE", "IDM_MNUEDIT", "IDM_MNUVIEW", "IDM_MNUINSERT",
                                          "IDM_MNUFORMAT", "IDM_MNUTOOL", "IDM_MNUSTYLE", "IDM_MNUSPREAD",
                                          "IDM_MNUWINDOW", "IDM_MNUHELP"});
    return order;
}

const QList<Placement> &toolbars()
{
    static const QList<Placement> list = buildToolbars();
    return list;
}

const QStringList &switchableToolbars()
{
    static const QStringList names = {QStringLiteral("標準"), QStringLiteral("整列"), QStringLiteral("デザイン"),
                                      QStringLiteral("コントロール"), QStringLiteral("位置"),
                                      QStringLiteral("フォント"), QStringLiteral("編集")};
    return names;
}

qint32 commandMask(const QString &id)
{
    return maskIndex().value(id, 0);
}

QStringList maskedCommands()
{
    QStringList out;
    for (const MaskGroup &g : maskGroups())
        out += g.ids;
    return out;
}

} // namespace commands
