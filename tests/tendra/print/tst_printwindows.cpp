/*
 * Drives the windows a user passes through on the way to paper (sheet choice, receiver choice,
 * page setup, preview) by clicking their own widgets and reading back what they keep. The tests
 * share program-wide state: the design sheets, gtOptions, the print control behind pdlg(), and a
 * scripted msgbox that records messages instead of waiting for a user. Each test therefore sets
 * the state it needs before it opens a window. The preview tests go one step further: they open a
 * preview through the menu command, press its buttons by key, then measure the drawn picture or
 * the PDF that was written.
 */
#include "printfixture.h"

#include <basSelectMatchPrintNodeNy.h>
#include <frmPageSet.h>
#include <frmPreviewSheet.h>
#include <frmPrintMultiSel.h>
#include <frmSelEachPrintSheet.h>
#include <frmSelectReceiver.h>
#include <printcommands.h>
#include <papersize.h>
#include <printermargins.h>
#include <textcheck.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

using namespace print;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// Sheets are added in the order given, and some tests rely on it: print nodes are addressed by a
// position counted from 1, and "the first sheet of the style" means the first name here.
void addSheets(std::initializer_list<const char *> names)
{
    for (const char *name : names)
        design::gobjDesignSheets().Add(std::nullopt, 0, u8(name), u8(name));
}

// A several-page sheet whose page p carries a line p inches long at the top.
design::CDesignSheet *linedSheet(const QString &name, int pages)
{
    design::CDesignSheet *sheet = design::gobjDesignSheets().Add(std::nullopt, 0, name, name);
    sheet->ShType = 1;
    sheet->MaxPage = pages;
    for (int p = 1; p <= pages; ++p) {
        // A newly added sheet already owns page 1, so only pages 2 and up are added; calling Add
        // for the first one too would leave one page too many.
        design::CDesignPage *page = p == 1 ? sheet->DPages.Item(1) : sheet->DPages.Add();
        design::CLinePrintStyle line;
        line.Pos1 = {1440, 1440};
        // Positions are in twips, 1440 to the inch. Page 2's line runs from 1440 to 4320, which at
        // 15 twips a pixel ends at pixel 288, so the length of the ink tells which page is drawn.
        line.Pos2 = {float(1440 + 1440 * p), 1440};
        line.BorderWidth = 4;
        page->Lines.Append(line);
    }
    return sheet;
}

// The right end of the ink on the row at a quarter of an inch below one inch, in pixels.
int inkEnd(const QImage &image, int y)
{
    // Stays -1 when the row has no dark pixel, which callers use to show that nothing was drawn.
    // The row is in image pixels, so the caller scales it with the zoom: the line one inch down is
    // row 96 at 100% and row 192 at 200%.
    int end = -1;
    for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 128)
            end = x;
    return end;
}

} // namespace

// Each node has its own name pattern. Node 1 must not also pick up the 変更届 sheet, although that
// name begins with node 1's whole name, and nodes 3 and 6 share one sheet.
TEST(SheetMatch, NodesFindTheirSheetsByFullWidthName)
{
    design::gobjDesignSheets().Clear();
    addSheets({"一般競争(指名競争)参加資格審査申請書", "一般競争(指名競争)参加資格審査申請書変更届", "工事分割内訳表",
               "業態調書", "営業所一覧表", "共同企業体調書", "別表", "経過措置", "ｷｮｳﾄﾞｳ企業体ﾒﾓ"});
    const struct { int node; QStringList expected; } kCases[] = {
        {1, {u8("一般競争(指名競争)参加資格審査申請書")}},
        {9, {u8("一般競争(指名競争)参加資格審査申請書変更届")}},
        {2, {u8("工事分割内訳表")}},
        {3, {u8("業態調書")}},
        {6, {u8("業態調書")}},
        {7, {u8("営業所一覧表")}},
        {8, {u8("共同企業体調書")}},
        {10, {u8("別表")}},
        {11, {u8("経過措置")}},
        {12, {}},
        {0, {}},
    };
    for (const auto &c : kCases) {
        // The marker entry tells two empty results apart: a node outside 1 to 11 leaves the
        // caller's list alone and returns 0, while a node inside that range replaces the list with
        // its matches.
        QStringList names{QStringLiteral("untouched")};
        const qint32 count = GetMatchSheetNames(names, c.node);
        EXPECT_EQ(count, c.expected.size()) << c.node;
        EXPECT_EQ(names, c.expected.isEmpty() && count == 0 && (c.node < 1 || c.node > 11)
                             ? QStringList{QStringLiteral("untouched")}
                             : c.expected)
            << c.node;
    }
    // Half-width text matches a full-width pattern once converted.
    design::gobjDesignSheets().Clear();
    // The result carries the name as the sheet stores it, half-width part included; the conversion
    // serves the comparison only. The first name is a kana spelling and does not match the kanji
    // pattern.
    addSheets({"ｹｲｶｿﾁ", "経過措置ﾃﾞｰﾀ"});
    EXPECT_EQ(matchSheetNames(11), QStringList{u8("経過措置ﾃﾞｰﾀ")});
    design::gobjDesignSheets().Clear();
}

TEST(PrintSelection, MultiSheetDialogMarksAndRefusesAnEmptyChoice)
{
    msgbox::scriptAnswers({});
    frmPrintMultiSel dialog;
    dialog.SetSheetNameList({u8("甲"), u8("乙"), u8("丙")});
    // 丁 is not among the listed sheets, so it is dropped and only 乙 comes back marked.
    dialog.SetSelectSheetNameList({u8("乙"), u8("丁")});
    dialog.setIsMultiPrint(false);
    EXPECT_FALSE(dialog.lstSheetName->isEnabled());
    // The dialog counts as cancelled until an OK is accepted, so a window closed in some other way
    // does not start a print.
    EXPECT_TRUE(dialog.Cancel());
    QStringList marked;
    EXPECT_EQ(dialog.GetSelectSheetNameList(marked), 1);
    EXPECT_EQ(marked, QStringList{u8("乙")});

    dialog.optMulti->click();
    EXPECT_TRUE(dialog.IsMultiPrint());
    EXPECT_TRUE(dialog.cmdSelectAll->isEnabled());
    dialog.cmdClearAll->click();
    // OK with nothing marked shows the message and leaves Cancel() true; only the later OK, with
    // all three sheets marked, turns it false.
    dialog.cmdOK->click();
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages()[0].prompt, u8("印刷する書類を選択してください。"));
    EXPECT_TRUE(dialog.Cancel());
    dialog.cmdSelectAll->click();
    EXPECT_EQ(dialog.GetSelectSheetNameList(marked), 3);
    dialog.cmdOK->click();
    EXPECT_FALSE(dialog.Cancel());
    msgbox::resetScript();
}

// The longest sheet name of the shipped style wraps: the dialog and its buttons stay on the
// screen it opens on.
TEST(PrintSelection, ReceiverDialogHoldsALongSheetNameOnTheScreen)
{
    frmSelectReceiver dialog;
    dialog.setSheetName(u8("様式１（提出先リスト）一般競争（指名競争）参加資格審査申請書（建設工事）／提出先別印刷用"));
    dialog.show();
    QApplication::processEvents();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(area.contains(dialog.frameGeometry())) << dialog.frameGeometry().width() << " on " << area.width();
    // Every line of the wrapped name is whole: the label is as high as its lines at its width.
    QLabel *name = dialog.lblSheetName;
    EXPECT_GE(name->height(), name->heightForWidth(name->width()));
    // Two line heights or more prove that the name really wraps at this width. Without this the
    // check above would also pass for a name that fits on one line.
    EXPECT_GE(name->heightForWidth(name->width()), 2 * name->fontMetrics().lineSpacing());
    // TENDRA_SCREENSHOT holds a file path; when it is set, the dialog is saved there as an image
    // for a look by eye.
    if (!qEnvironmentVariableIsEmpty("TENDRA_SCREENSHOT"))
        dialog.grab().save(qEnvironmentVariable("TENDRA_SCREENSHOT"));
}

TEST(PrintSelection, ReceiverDialogOkAndCancel)
{
    msgbox::scriptAnswers({});
    int listsOpened = 0;
    // The hook is static and this lambda refers to a local counter, so it has to be cleared before
    // the test returns; the end of the test does that.
    frmSelectReceiver::showSubmissionList() = [&](QWidget *) { ++listsOpened; };
    {
        frmSelectReceiver dialog;
        dialog.setSheetName(u8("申請書"));
        EXPECT_TRUE(dialog.MultiPrt());
        EXPECT_TRUE(dialog.Cancel());
        dialog.cmdTeiList->click();
        EXPECT_EQ(listsOpened, 1);
        dialog.showNotice();
        ASSERT_EQ(msgbox::shownMessages().size(), 1);
        EXPECT_EQ(msgbox::shownMessages()[0].title, u8("ご確認下さい"));
        EXPECT_TRUE(msgbox::shownMessages()[0].prompt.contains(u8("「0 - １ページ」")));
        dialog.optSingle->click();
        dialog.show();
        dialog.cmdOK->click();
        EXPECT_FALSE(dialog.Cancel());
        EXPECT_FALSE(dialog.MultiPrt());
    }
    // キャンセル and the close box both give up.
    for (const bool closeBox : {false, true}) {
        frmSelectReceiver dialog;
        // QDialog turns a close into a reject only while the dialog is visible, so it is shown
        // before either way out is tried.
        dialog.show();
        if (closeBox)
            dialog.close();
        else
            dialog.cmdCancel->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << closeBox;
        EXPECT_TRUE(dialog.Cancel()) << closeBox;
    }
    frmSelectReceiver::showSubmissionList() = {};
    msgbox::resetScript();
}

TEST(PrintSelection, PreviewSheetChoice)
{
    msgbox::scriptAnswers({});
    const AppOptions options = gtOptions;
    design::gobjDesignSheets().Clear();
    addSheets({"業態調書A", "業態調書B", "別表"});
    const QStringList entries{u8("業態調書A"), u8("業態調書B"), u8("別表")};
    qint32 selected = 0;
    // The pane stands for the main window's tree: the chosen node, the sheet names it lists, and a
    // callback that selects an entry by its position counted from 1.
    PreviewPane pane{3, entries, [&](qint32 position) { selected = position; }};

    // Two candidates: the dialog chooses.
    QStringList offered;
    setPreviewSheetChooser([&](const QStringList &candidates, QString &chosen) {
        offered = candidates;
        chosen = candidates.last();
        return 2;
    });
    EXPECT_EQ(SelectPreviewSheet(pane), 2);
    EXPECT_EQ(offered, (QStringList{u8("業態調書A"), u8("業態調書B")}));
    // 業態調書B is the second entry of the pane, so the callback gets 2. 別表 was not offered, because
    // node 3 does not match it.
    EXPECT_EQ(selected, 2);
    setPreviewSheetChooser([](const QStringList &, QString &) { return -1; });
    EXPECT_EQ(SelectPreviewSheet(pane), -1);

    // One candidate and the option set: no dialog. A name the pane does not list: 0.
    gtOptions.ShowEachPrintSheet = true;
    pane.selectedNode = 10;
    EXPECT_EQ(SelectPreviewSheet(pane), 1);
    EXPECT_EQ(selected, 3);
    // 別表 still exists as a design sheet and still matches node 10, but the pane has no entry left
    // to select for it. Node 7 below matches no sheet at all; both cases give 0.
    pane.designEntries.removeLast();
    EXPECT_EQ(SelectPreviewSheet(pane), 0);
    pane.selectedNode = 7;
    EXPECT_EQ(SelectPreviewSheet(pane), 0);
    setPreviewSheetChooser({});

    // The dialog itself: the lists, the option written at once, an empty list refused.
    frmSelEachPrintSheet dialog;
    EXPECT_TRUE(dialog.chkDirect->isChecked());
    // The check box writes gtOptions on the click itself, without waiting for OK, so leaving the
    // dialog by cancel does not take the change back.
    dialog.chkDirect->click();
    EXPECT_FALSE(gtOptions.ShowEachPrintSheet);
    dialog.SetSheetNameList({});
    EXPECT_EQ(dialog.SelSheetName(), QString());
    dialog.cmdOK->click();
    EXPECT_EQ(msgbox::shownMessages().last().prompt, u8("用紙が選択されていません"));
    EXPECT_TRUE(dialog.Cancel());
    // The second option switches from the empty candidate list to the list of all the design
    // sheets, which starts at 業態調書A.
    dialog.optList[1]->click();
    EXPECT_EQ(dialog.SelSheetName(), u8("業態調書A"));
    // Row 2 of the full list is 別表, which is row 1 of the two candidates set next. The highlight
    // is carried over by name, not by row number.
    dialog.lstSheet[1]->setCurrentRow(2);
    dialog.SetSheetNameList({u8("業態調書B"), u8("別表")});
    dialog.optList[0]->click();
    EXPECT_EQ(dialog.SelSheetName(), u8("別表"));  // the highlight follows to the shown list
    dialog.cmdOK->click();
    EXPECT_FALSE(dialog.Cancel());

    EXPECT_EQ(listHorizontalExtent({100}, 200), 0);
    // The allowance counts towards the decision: 190 alone would fit in 200, but 190 + 3 + 14 =
    // 207 does not, so a scroll extent is needed. For 100 the sum is 117, which fits and gives 0.
    EXPECT_EQ(listHorizontalExtent({190}, 200), 190 + 3 + 14);
    gtOptions = options;
    design::gobjDesignSheets().Clear();
    msgbox::resetScript();
}

TEST(PageSetup, PaperSourceOrientationAndMargins)
{
    msgbox::scriptAnswers({});
    // The print control is shared by the whole program, so it is put back to its defaults here and
    // again at the end; otherwise paper and margins would carry over into other tests.
    pdlg() = PrintDialogControl{};
    pdlg().deviceMode().paperSize = 9;
    {
        frmPageSet dialog;
        EXPECT_EQ(dialog.cboPaper->currentData().toInt(), 9);
        EXPECT_TRUE(dialog.optPortrait->isChecked());
        // The paper list is searched by the paper code kept as item data, not by row, because the
        // rows depend on what the printer offers.
        dialog.cboPaper->setCurrentIndex(dialog.cboPaper->findData(12));
        dialog.optLandscape->setChecked(true);
        dialog.cmdOK->click();
        EXPECT_TRUE(dialog.Edit());
    }
    EXPECT_EQ(pdlg().deviceMode().paperSize, 12);
    EXPECT_EQ(pdlg().deviceMode().orientation, 2);
    EXPECT_EQ(pdlg().deviceMode().paperWidth, 2570);
    {
        // A paper the printer does not list: no selection, and OK keeps it; cancel changes nothing.
        pdlg().deviceMode().paperSize = 24;
        frmPageSet dialog;
        EXPECT_EQ(dialog.cboPaper->currentIndex(), -1);
        dialog.cmdOK->click();
        EXPECT_EQ(pdlg().deviceMode().paperSize, 24);
        frmPageSet cancelled;
        // The first dialog left landscape (2) in the control. Ticking portrait here and still
        // finding 2 afterwards shows that cancel dropped the choice.
        cancelled.optPortrait->setChecked(true);
        cancelled.cmdCancel->click();
        EXPECT_FALSE(cancelled.Edit());
        EXPECT_EQ(pdlg().deviceMode().orientation, 2);
    }
    frmPageSet dialog;
    dialog.txtMargin[0]->setText(QStringLiteral("abc"));
    // A text that is no number silently becomes 12.7 when the box is checked. That is why
    // marginRefusal below accepts "abc": it refuses only numbers outside 0 to 100, both ends
    // included.
    dialog.checkMargin(0);
    EXPECT_EQ(dialog.txtMargin[0]->text(), QStringLiteral("12.7"));
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    // Out of range: refused as the box is left (said at the box, which keeps what it held).
    EXPECT_EQ(frmPageSet::marginRefusal(QStringLiteral("150")), u8("余白の位置は 0 ～ 100 mm の範囲にしてください。"));
    EXPECT_EQ(frmPageSet::marginRefusal(QStringLiteral("-1")), u8("余白の位置は 0 ～ 100 mm の範囲にしてください。"));
    for (const char *taken : {"0", "100", "12.7", "abc"})
        EXPECT_EQ(frmPageSet::marginRefusal(QString::fromLatin1(taken)), QString()) << taken;
    // The reset asks first, so the answer has to be scripted before the click.
    msgbox::scriptAnswers({msgbox::vbYes});
    dialog.cmdReset->click();
    for (QLineEdit *box : dialog.txtMargin)
        EXPECT_EQ(box->text(), QStringLiteral("12.7"));

    // 600 pixels an inch and an offset of 100 pixels: 4.23 mm.
    const PrinterMargins margins = printerMarginsFrom(600, 600, 4800, 6600, 5100, 6800, 100, 50);
    EXPECT_EQ(margins, (PrinterMargins{423, 212, 847, 635}));
    // A resolution of 0 gives margins of 0 instead of a division by zero.
    EXPECT_EQ(printerMarginsFrom(0, 0, 1, 1, 1, 1, 1, 1), PrinterMargins{});
    pdlg() = PrintDialogControl{};
    msgbox::resetScript();
}

// The margin boxes show the margins the control keeps, 12.7 mm each until others are set; OK
// keeps what the boxes show, untouched or typed, and キャンセル keeps the margins as they were.
TEST(PageSetup, ShowsTheKeptMarginsAndOkKeepsWhatTheyShow)
{
    msgbox::scriptAnswers({msgbox::vbYes});
    pdlg() = PrintDialogControl{};
    // The boxes run top, bottom, left, right, while PrinterMargins runs left, top, right, bottom,
    // so the two orders must not be mixed up when a box index is matched to a field.
    const auto shown = [](const frmPageSet &dialog) {
        QStringList texts;
        for (const QLineEdit *box : dialog.txtMargin)
            texts.append(box->text());
        return texts.join(QLatin1Char(' '));  // 上 下 左 右
    };
    {
        frmPageSet dialog;
        EXPECT_EQ(shown(dialog), QStringLiteral("12.7 12.7 12.7 12.7"));
    }
    const PrinterMargins kept{1000, 1270, 2550, 0};  // left, top, right, bottom
    pdlg().margins = kept;
    {
        frmPageSet dialog;
        // Hundredths of a millimetre are shown in millimetres without trailing zeros: top 1270 is
        // 12.7, bottom 0 is 0, left 1000 is 10 and right 2550 is 25.5.
        EXPECT_EQ(shown(dialog), QStringLiteral("12.7 0 10 25.5"));
        dialog.cmdOK->click();
    }
    EXPECT_EQ(pdlg().margins, kept);
    {
        frmPageSet dialog;
        dialog.txtMargin[0]->setText(QStringLiteral("15"));
        dialog.txtMargin[3]->setText(QStringLiteral("abc"));  // still in its entry: no number is 12.7
        dialog.cmdOK->click();
    }
    // Box 0 is the top, so 15 becomes 1500. Box 3 is the right, whose "abc" becomes 1270 on OK
    // even though the box was not left first. Left and bottom go through unchanged.
    EXPECT_EQ(pdlg().margins, (PrinterMargins{1000, 1500, 1270, 0}));
    {
        frmPageSet dialog;
        dialog.show();
        dialog.txtMargin[1]->setText(QStringLiteral("30"));
        dialog.cmdCancel->click();
        EXPECT_FALSE(dialog.isVisible());
    }
    EXPECT_EQ(pdlg().margins, (PrinterMargins{1000, 1500, 1270, 0}));
    pdlg() = PrintDialogControl{};
    msgbox::resetScript();
}

// Adds opening a preview and asking for the state of its buttons to the print fixture, whose PDF
// helpers the tests use to see what was printed.
class Preview : public PrintRunTest
{
protected:
    // Opens the sheet as the menu does from the design tab, where the current sheet is previewed
    // without a choice. The preview finishes its set-up from a timer, so events are run for 20 ms
    // before the window is handed back; read earlier, its picture and buttons may not be ready.
    // The result is null when no preview opens, and callers keep it in a QPointer, which turns
    // null if the window is deleted.
    frmPreviewSheet *open(const QString &sheet)
    {
        gstrCurrentSheet() = sheet;
        PrintCommandContext context;
        context.activeTab = 1;
        frmPreviewSheet *preview = mnuFilePreview_Click(context);
        QElapsedTimer timer;  // the set-up timer
        timer.start();
        while (timer.elapsed() < 20)
            QApplication::processEvents();
        // Once more when its time has surely come: on a loaded machine the loop above may not
        // have run at all after the set-up timer was due.
        QApplication::processEvents();
        return preview;
    }
    static bool enabled(frmPreviewSheet *preview, const char *key)
    {
        return preview->button(QString::fromUtf8(key))->isEnabled();
    }
};

TEST_F(Preview, PagesZoomAndPrintType)
{
    linedSheet(u8("三頁"), 3);
    QPointer<frmPreviewSheet> preview = open(u8("三頁"));
    ASSERT_TRUE(preview);
    EXPECT_TRUE(gbPreviewShown());
    EXPECT_EQ(preview->pageText(), u8("1/3ページ"));
    EXPECT_FALSE(enabled(preview, "page0"));
    EXPECT_FALSE(enabled(preview, "page1"));
    EXPECT_TRUE(enabled(preview, "page2"));
    // A4 at 15 twips a pixel; page 1's line is one inch (96 pixels) long from one inch in.
    EXPECT_EQ(preview->picture().size(), QSize(794, 1123));
    // Page 1's line ends at 2880 twips, and 2880 / 15 = 192. The tolerance of 2 leaves room for
    // the line's width and rounding.
    EXPECT_NEAR(inkEnd(preview->picture(), 96), 192, 2);

    // page0 and page3 go to the first and last page, page1 and page2 one step back and forward. A
    // button is disabled when there is nowhere to go in its direction.
    preview->buttonClick(QStringLiteral("page2"));
    EXPECT_EQ(preview->pageText(), u8("2/3ページ"));
    EXPECT_NEAR(inkEnd(preview->picture(), 96), 288, 2);
    preview->buttonClick(QStringLiteral("page3"));
    EXPECT_EQ(preview->mintCurpage, 3);
    EXPECT_FALSE(enabled(preview, "page2"));
    EXPECT_TRUE(enabled(preview, "page1"));
    preview->buttonClick(QStringLiteral("page1"));
    preview->buttonClick(QStringLiteral("page1"));
    EXPECT_EQ(preview->mintCurpage, 1);
    EXPECT_FALSE(enabled(preview, "page0"));
    EXPECT_EQ(preview->zoomText(), u8("ズーム100%"));

    // Zoom steps of 20 to the limits, the limit's button disabled there.
    for (int i = 0; i < 4; ++i)
        preview->buttonClick(QStringLiteral("zoom0"));
    EXPECT_EQ(preview->msngPrevZoom, 180);
    EXPECT_TRUE(enabled(preview, "zoom0"));
    preview->buttonClick(QStringLiteral("zoom0"));
    EXPECT_EQ(preview->msngPrevZoom, 200);
    EXPECT_FALSE(enabled(preview, "zoom0"));
    preview->buttonClick(QStringLiteral("zoom0"));
    EXPECT_EQ(preview->msngPrevZoom, 200);
    EXPECT_EQ(preview->picture().width(), 794 * 2);
    EXPECT_NEAR(inkEnd(preview->picture(), 192), 384, 3);
    // Nine steps of 20 lead from 200 down to exactly 20, the lower limit.
    for (int i = 0; i < 9; ++i)
        preview->buttonClick(QStringLiteral("zoom1"));
    EXPECT_EQ(preview->msngPrevZoom, 20);
    EXPECT_FALSE(enabled(preview, "zoom1"));
    EXPECT_TRUE(enabled(preview, "zoom0"));

    // The print type chosen here is the program's.
    preview->cboPrtType->setCurrentIndex(1);
    EXPECT_EQ(gtOptions.PrtType, 1);
    // At 20% the line one inch down would lie on row 19 (96 * 0.2 = 19.2). An empty row there
    // shows that the picture was redrawn when the type changed.
    EXPECT_EQ(inkEnd(preview->picture(), 19), -1);  // lines are not data

    preview->buttonClick(QStringLiteral("close"));
    QApplication::processEvents();
    EXPECT_FALSE(gbPreviewShown());
}

TEST_F(Preview, TwoUpAndOnePage)
{
    design::CDesignSheet *sheet = linedSheet(u8("二面"), 5);
    // In this mode two design pages share one preview page, so 5 pages make 3. Preview page n
    // starts at design page 2n - 1, hence 3 and 5 below, and the last one holds a single page.
    sheet->PrtMode = 1;
    QPointer<frmPreviewSheet> preview = open(u8("二面"));
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->previewPageCount(), 3);
    EXPECT_EQ(preview->picture().size(), QSize(1588, 1123));  // A3 landscape
    preview->buttonClick(QStringLiteral("page2"));
    EXPECT_EQ(preview->firstDesignPage(), 3);
    preview->buttonClick(QStringLiteral("zoom0"));
    // Zooming redraws the picture but must not move back to the first page.
    EXPECT_EQ(preview->firstDesignPage(), 3);
    preview->buttonClick(QStringLiteral("page3"));
    EXPECT_EQ(preview->firstDesignPage(), 5);
    preview->close();
    QApplication::processEvents();

    linedSheet(u8("一頁"), 1);
    preview = open(u8("一頁"));
    ASSERT_TRUE(preview);
    for (const char *key : {"page0", "page1", "page2", "page3"})
        EXPECT_FALSE(enabled(preview, key)) << key;
    EXPECT_EQ(preview->pageText(), u8("1/1ページ"));
    preview->close();
    QApplication::processEvents();
}

TEST_F(Preview, PageSetupAndPrintFromThePreview)
{
    linedSheet(u8("設定"), 2);
    QPointer<frmPreviewSheet> preview = open(u8("設定"));
    ASSERT_TRUE(preview);
    // The zoom is moved to 120 first, so that the 100 expected after page setup shows a real
    // reset.
    preview->buttonClick(QStringLiteral("zoom0"));
    // Takes the place of the page setup dialog: it changes the print control as the dialog would
    // and returns true for OK, on which the preview rebuilds itself.
    frmPreviewSheet::pageSetupRunner() = [](QWidget *) {
        pdlg().setPaperSize(8);
        pdlg().deviceMode().orientation = 2;
        return true;
    };
    preview->buttonClick(QStringLiteral("pageset"));
    frmPreviewSheet::pageSetupRunner() = {};
    EXPECT_EQ(preview->msngPrevZoom, 100);
    EXPECT_EQ(preview->picture().size(), QSize(1588, 1123));  // A3 landscape now
    EXPECT_TRUE(enabled(preview, "zoom0"));

    preview->buttonClick(QStringLiteral("print"));
    EXPECT_EQ(pdfPages(), 2);
    // The PDF size is in points: A3 landscape is 1191 x 842, so the paper chosen from the preview
    // reaches the printed file.
    EXPECT_TRUE(pdfPageSize().startsWith(QStringLiteral("1191 x 842")));
    preview->close();
    QApplication::processEvents();
}

// The preview's print button asks as the print command does before anything goes out.
TEST_F(Preview, PrintButtonNamesTextThatCannotBeHeldFirst)
{
    design::CDesignSheet *sheet = linedSheet(u8("商号"), 1);
    design::CDataPrintStyle name;
    name.Move(1440, 2000, 1500, 300);
    name.shNo = 0;
    name.DtNo = 25;
    name.Font.SIZE = 10;
    name.Reduce = 1;
    sheet->DPages.Item(1)->Datas.Append(name);
    // 200 full-width characters at 10 points need about 2000 points, or 40000 twips, far more than
    // the field's width of 1500. This is what makes the sheet turn up in the report.
    app().gtApplicationForm.CorpName[1] = QString(200, QChar(0x5C71));
    QPointer<frmPreviewSheet> preview = open(u8("商号"));
    ASSERT_TRUE(preview);

    QStringList sheets;
    bool go = false;
    // The hook reads go by reference, so one hook first refuses and later agrees. A refusal must
    // stop the print before a file exists, which the missing PDF shows.
    printHooks().confirmUnfitTexts = [&](const QList<UnfitSheetReport> &report) {
        for (const UnfitSheetReport &entry : report)
            sheets.append(entry.sheet);
        return go;
    };
    preview->buttonClick(QStringLiteral("print"));
    EXPECT_EQ(sheets, QStringList{u8("商号")});
    EXPECT_FALSE(QFile::exists(m_pdf));

    go = true;
    preview->buttonClick(QStringLiteral("print"));
    // The names pile up over both presses: a second entry means that the question is asked again
    // on every print, not just the first time.
    EXPECT_EQ(sheets.size(), 2);
    EXPECT_EQ(pdfPages(), 1);
    preview->close();
    QApplication::processEvents();
}

// The system print dialog hands back the printer's default paper (Letter here): the preview
// prints on the paper the sheet names, portrait and landscape.
TEST_F(Preview, PrintFromThePreviewKeepsTheSheetsPaper)
{
    const struct { int orientation; const char *size; } kCases[] = {{0, "595 x 842"}, {1, "842 x 595"}};
    for (const auto &c : kCases) {
        design::gobjDesignSheets().Clear();
        design::CDesignSheet *sheet = linedSheet(u8("様式"), 1);
        sheet->Orientation = c.orientation;
        GetPaperSize(sheet->SIZE, 9, qint16(c.orientation));
        QPointer<frmPreviewSheet> preview = open(u8("様式"));
        ASSERT_TRUE(preview);
        // Acts as a system dialog that was accepted (1) but came back with paper 1 and upright
        // orientation. The print has to put the sheet's own paper and orientation back over these.
        print::setPrintDialogRunner([this](PrintDialogControl &control, qint32) {
            control.deviceMode().deviceName = pdfPrinterName();
            control.outputFileName = m_pdf;
            control.setPaperSize(1);
            control.deviceMode().orientation = 1;
            return 1;
        });
        preview->buttonClick(QStringLiteral("print"));
        EXPECT_EQ(pdfPages(), 1);
        EXPECT_TRUE(pdfPageSize().startsWith(QString::fromUtf8(c.size))) << pdfPageSize().toStdString();
        EXPECT_EQ(pdlg().deviceMode().paperSize, 9);
        preview->close();
        QApplication::processEvents();
        // The file is removed so that the second case cannot pass by reading the first one's PDF.
        QFile::remove(m_pdf);
    }
}

namespace {

// The texts a dialog shows in its labels, buttons, group boxes, tabs and tool tips that are
// English: ASCII only, with a word of two letters or more ("OK" is Japanese too).
QStringList englishTexts(const QWidget *root)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    QStringList texts;
    const auto consider = [&](const QString &text) {
        // One character outside ASCII is enough to let a text pass, so "PDF形式" is fine while "PDF"
        // alone is reported. "A4" has only one letter in a row and passes too.
        const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 128; });
        if (ascii && text.contains(word) && text != QStringLiteral("OK"))
            texts.append(text);
    };
    // findChildren goes down through all levels and includes hidden widgets, so pages of a tab
    // that is not in front are searched as well.
    for (const QWidget *w : root->findChildren<QWidget *>()) {
        if (const auto *label = qobject_cast<const QLabel *>(w))
            consider(label->text());
        else if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            consider(button->text());
        else if (const auto *group = qobject_cast<const QGroupBox *>(w))
            consider(group->title());
        else if (const auto *tabs = qobject_cast<const QTabWidget *>(w))
            for (int i = 0; i < tabs->count(); ++i)
                consider(tabs->tabText(i));
        consider(w->toolTip());
    }
    consider(root->windowTitle());
    return texts;
}

} // namespace

// The system print dialog itself, answered as a clerk would: every text in Japanese (its
// printer properties too), and the PDF on the sheet's paper.
TEST_F(Preview, SystemPrintDialogSpeaksJapaneseAndKeepsThePaper)
{
    linedSheet(u8("様式"), 1);
    QPointer<frmPreviewSheet> preview = open(u8("様式"));
    ASSERT_TRUE(preview);
    // An empty runner brings back the real dialog, so printer and output file must be set in the
    // control beforehand; no runner fills them in here.
    print::setPrintDialogRunner({});
    pdlg().deviceMode().deviceName = pdfPrinterName();
    pdlg().outputFileName = m_pdf;
    QStringList dialogTexts, propertiesTexts;
    bool answered = false;
    QTimer poll;
    poll.setInterval(20);
    // The print button blocks inside the modal dialog, so the answer has to come from a timer that
    // fires in the dialog's own event loop. The answered flag keeps later ticks, which go on while
    // the properties window is open, from answering twice.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog || answered)
            return;
        answered = true;
        dialogTexts = englishTexts(dialog);
        // Scheduled before the click because the click blocks while the properties window is open.
        // This shot reads that window and rejects it, after which the click returns and the print
        // dialog can be accepted.
        QTimer::singleShot(50, [&] {
            if (QWidget *properties = QApplication::activeModalWidget(); properties && properties != dialog) {
                propertiesTexts = englishTexts(properties);
                static_cast<QDialog *>(properties)->reject();
            }
        });
        dialog->findChild<QPushButton *>(QStringLiteral("properties"))->click();
        dialog->accept();
    });
    poll.start();
    preview->buttonClick(QStringLiteral("print"));
    poll.stop();
    EXPECT_TRUE(answered);
    EXPECT_TRUE(dialogTexts.isEmpty()) << dialogTexts.join(u'|').toStdString();
    EXPECT_TRUE(propertiesTexts.isEmpty()) << propertiesTexts.join(u'|').toStdString();
    EXPECT_EQ(pdfPages(), 1);
    EXPECT_TRUE(pdfPageSize().startsWith(QStringLiteral("595 x 842"))) << pdfPageSize().toStdString();
    preview->close();
    QApplication::processEvents();
}

TEST_F(Preview, CommandsFindTheSheetTheUserMeans)
{
    addSheets({"業態調書", "別表"});
    gstrCurrentSheet() = u8("別表");
    PrintCommandContext context;
    context.activeTab = 0;
    context.selectedNode = 2;  // 工事分割内訳表: not in the style
    context.designEntries = {u8("業態調書"), u8("別表")};
    qint32 selected = 0;
    // Does what the main window does when a node is selected: the current sheet follows. The
    // position counts from 1, hence the - 1.
    context.SetPrintNode = [&](qint32 position) {
        selected = position;
        gstrCurrentSheet() = context.designEntries[position - 1];
    };
    QStringList preselection;
    setPrintSheetChooser([&](const QStringList &, const QStringList &pre, QStringList &, bool &) {
        preselection = pre;
        return false;
    });
    // On the data tab the node decides, not the current sheet 別表. Node 2 has no sheet here, so the
    // first sheet is selected and offered; the chooser's false then ends the command without
    // printing.
    mnuFilePrint_Click(context);
    EXPECT_EQ(preselection, QStringList{u8("業態調書")});  // the first sheet of the style
    EXPECT_EQ(selected, 1);

    // Several sheets leave the current sheet as it was.
    context.activeTab = 1;
    gstrCurrentSheet() = u8("別表");
    setPrintSheetChooser([&](const QStringList &, const QStringList &pre, QStringList &chosen, bool &multi) {
        preselection = pre;
        // Two sheets of one page each are chosen, which accounts for the 2 pages in the PDF.
        chosen = {u8("業態調書"), u8("別表")};
        multi = true;
        return true;
    });
    mnuFilePrint_Click(context);
    setPrintSheetChooser({});
    EXPECT_EQ(preselection, QStringList{u8("別表")});
    EXPECT_EQ(gstrCurrentSheet(), u8("別表"));
    EXPECT_EQ(pdfPages(), 2);

    // Preview from the data tab with a document the style lacks.
    context.activeTab = 0;
    // Unlike printing, preview does not fall back to the first sheet for the same node: it shows a
    // message and returns null.
    EXPECT_EQ(mnuFilePreview_Click(context), nullptr);
    EXPECT_EQ(msgbox::shownMessages().last().title, u8("書式デザインが見つかりません"));
    // The design tab previews the current sheet without a choice.
    context.activeTab = 1;
    QPointer<frmPreviewSheet> preview = mnuFilePreview_Click(context);
    ASSERT_TRUE(preview);
    preview->close();
    QApplication::processEvents();
    // A current sheet that names no sheet: nothing, no message.
    const qsizetype shown = msgbox::shownMessages().size();
    gstrCurrentSheet() = u8("無い");
    EXPECT_EQ(mnuFilePreview_Click(context), nullptr);
    mnuFilePrint_Click(context);
    EXPECT_EQ(msgbox::shownMessages().size(), shown);
}
