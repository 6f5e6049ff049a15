#include "printfixture.h"

#include <frmMeibomaster.h>
#include <frmPrtStatus.h>
#include <bindingnames.h>
#include <dwdevcaps.h>
#include <measuringdevice.h>
#include <pagecount.h>
#include <printsheet.h>
#include <textcheck.h>
#include <unfittextsdialog.h>
#include <testsupport.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>
#include <QTreeWidget>

using namespace print;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

design::CFont font(float size = 10)
{
    design::CFont f;
    f.Name = u8("ＭＳ 明朝");
    f.SIZE = size;
    return f;
}

// A one-page staff list (MainShNo 2): `rows` data boxes of data group 11, one per roster row,
// the full name (number 5); 10 rows make a page.
design::CDesignSheet *staffListSheet(const QString &name, int rows = 10)
{
    design::CDesignSheet *sheet = design::gobjDesignSheets().Add(std::nullopt, 0, name, name);
    sheet->ShType = 0;
    sheet->MainShNo = 2;
    design::CDesignPage &page = *sheet->DPages.Item(1);
    for (int row = 1; row <= rows; ++row) {
        design::CDataPrintStyle box;
        box.Move(1440, 1440 + 500 * row, 5000, 400);
        box.shNo = 11;
        box.DtNo = 5;
        box.StartRow = row;
        box.PageRows = rows;
        box.Font = font();
        box.Reduce = 2;
        page.Datas.Append(box);
    }
    return sheet;
}

void addStaff(ApplicationState &state, int count, const QString &surname = u8("職員"))
{
    for (int i = 1; i <= count; ++i) {
        StaffMember member;
        member.No = QStringLiteral("%1").arg(1000 + i);
        member.Names[0] = surname;
        member.Names[1] = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        state.gtStaff.append(member);
        state.gcolStaffOrder.append(state.gtStaff.size() - 1);
    }
}

// A several-page sheet of `pages` pages, each with a label naming its page.
design::CDesignSheet *pagedSheet(const QString &name, int pages)
{
    design::CDesignSheet *sheet = design::gobjDesignSheets().Add(std::nullopt, 0, name, name);
    sheet->ShType = 1;
    sheet->MaxPage = pages;
    for (int p = 1; p <= pages; ++p) {
        design::CDesignPage *page = p == 1 ? sheet->DPages.Item(1) : sheet->DPages.Add();
        design::CLabelPrintStyle label;
        label.Move(1440, 1440, 4000, 500);
        label.Text = QStringLiteral("PAGE%1").arg(p);
        label.Font = font(12);
        label.Reduce = 2;
        page->Labels.Append(label);
    }
    return sheet;
}

QString squeezed(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

} // namespace

class PrintJobs : public PrintRunTest
{
protected:
    // The question about values that do not fit answers `go`; m_listed keeps what it listed,
    // one line per entry: "「sheet」 nページ entry".
    void answerUnfitQuestion(bool go)
    {
        printHooks().confirmUnfitTexts = [this, go](const QList<UnfitSheetReport> &report) {
            ++m_questions;
            m_listed.clear();
            for (const UnfitSheetReport &sheet : report)
                for (const UnfitPageReport &page : sheet.pages)
                    for (const QString &entry : page.entries)
                        m_listed.append(QStringLiteral("「%1」 %2ページ %3").arg(sheet.sheet).arg(page.page).arg(entry));
            return go;
        };
    }

    int m_questions = 0;
    QStringList m_listed;
};

// The main road: a style with every item kind and a populated roster printed through
// PrintCurrentSheet; the bound texts land on their pages, CP932-only characters included.
TEST_F(PrintJobs, CurrentSheetPrintsEveryKindWithItsDataToPdf)
{
    design::CDesignSheet *sheet = staffListSheet(u8("職員名簿"));
    design::CDesignPage &page = *sheet->DPages.Item(1);
    design::CLabelPrintStyle label;
    label.Move(1440, 600, 6000, 500);
    label.Text = u8("技術職員名簿　㈱髙田建設①～");
    label.Font = font(12);
    label.Reduce = 2;
    page.Labels.Append(label);
    design::CLinePrintStyle line;
    line.Pos1 = {1440, 7200};
    line.Pos2 = {8000, 7200};
    page.Lines.Append(line);
    design::CSquarePrintStyle square;
    square.Move(1000, 1000, 8000, 6600);
    page.Squares.Append(square);
    design::CCirPrintStyle circle;
    circle.Move(9000, 1000, 1000, 1000);
    circle.rd = 500;
    circle.EdAn = 3.14159265f;
    page.Cirs.Append(circle);
    design::CWakuPrintStyle grid;
    grid.Move(1440, 8000, 2000, 400);
    grid.WNum = 4;
    grid.WWidth = 400;
    grid.shNo = 11;
    grid.DtNo = 0;
    grid.StartRow = 1;
    grid.PageRows = 10;
    grid.Font = font();
    page.Wakus.Append(grid);
    design::CChkPrintStyle check;
    check.Move(1440, 9000, 3000, 400);
    check.Text1 = u8("該当");
    check.Text2 = u8("非該当");
    check.Font = font();
    page.Checks.Append(check);
    design::CPicPrintStyle picture;
    picture.Move(9000, 3000, 1000, 1000);
    page.Pics.Append(picture);

    addStaff(app(), 25, u8("髙橋㈱"));
    app().gtStaff[10].Names[1] = u8("①郎～");
    gstrCurrentSheet() = sheet->Name;
    SetPrinterPaper();
    SyncPrinterWithDialog();
    PrintCurrentSheet();

    ASSERT_TRUE(QFile::exists(m_pdf));
    EXPECT_EQ(pdfPages(), 3);
    EXPECT_EQ(m_dialogs, 1);
    // The IPA fonts draw ～ (U+FF5E) and 〜 (U+301C) with one glyph, which the text extraction
    // gives back as the latter.
    const auto pageText = [this](int page) { return pdfText(page).replace(QChar(0x301C), QChar(0xFF5E)); };
    const QString first = pageText(1);
    EXPECT_TRUE(first.contains(u8("㈱髙田建設①～"))) << first.toStdString();
    EXPECT_TRUE(first.contains(u8("髙橋㈱01")));
    EXPECT_TRUE(first.contains(u8("髙橋㈱10")));
    EXPECT_FALSE(first.contains(u8("髙橋㈱①郎～")));
    EXPECT_TRUE(squeezed(first).contains(QStringLiteral("1001")));  // the digit grid
    EXPECT_TRUE(first.contains(u8("該当")));
    const QString second = pageText(2);
    EXPECT_TRUE(second.contains(u8("髙橋㈱①郎～"))) << second.toStdString();
    EXPECT_TRUE(second.contains(u8("髙橋㈱20")));
    const QString third = pageText(3);
    EXPECT_TRUE(third.contains(u8("髙橋㈱25")));
    EXPECT_FALSE(third.contains(u8("髙橋㈱20")));
    // The substituted fonts travel with the file.
    const QString fonts = run(QStringLiteral("pdffonts"), {m_pdf});
    EXPECT_TRUE(fonts.contains(QStringLiteral("IPAMincho")) || fonts.contains(QStringLiteral("IPAmj"))
                || fonts.contains(QStringLiteral("IPA")))
        << fonts.toStdString();
    EXPECT_TRUE(fonts.contains(QStringLiteral(" yes ")));
    // What the run changed for itself is back.
    EXPECT_EQ(gstrCurrentSheet(), sheet->Name);
    EXPECT_EQ(sheet->MainShNo, 2);
}

TEST_F(PrintJobs, PageCountsOfTheLists)
{
    design::CDesignSheet *staff = staffListSheet(u8("名簿"));
    EXPECT_EQ(GetSheetPageCount(*staff), 1);  // no staff
    addStaff(app(), 25);
    EXPECT_EQ(GetSheetPageCount(*staff), 3);
    addStaff(app(), 5);
    EXPECT_EQ(GetSheetPageCount(*staff), 3);  // 30 rows fill three pages exactly
    staff->MainShNo = 3;                      // 技術者 list: nobody marked
    EXPECT_EQ(GetSheetPageCount(*staff), 1);
    for (design::CDataPrintStyle &box : staff->DPages.Item(1)->Datas)
        box.shNo = 12;
    for (int i = 0; i < 11; ++i)
        app().gtStaff[i].Marks[0] = u8("○");
    EXPECT_EQ(GetSheetPageCount(*staff), 2);

    // Special-input sheet: B2P20 with 50 filled rows of column B needs (49 - 2 + 1) \ 20 + 1 pages.
    design::CDesignSheet *spread = design::gobjDesignSheets().Add(std::nullopt, 0, u8("特殊"), u8("特殊"));
    spread->ShType = 0;
    spread->MainShNo = 11;
    design::CDataPrintStyle cell;
    cell.shNo = 23;
    cell.CellPosText = QStringLiteral("B2P20");
    spread->DPages.Item(1)->Datas.Append(cell);
    ResetSpreadCells();
    for (int row = 0; row < 50; ++row)
        gstrSpreadCells().setText(1, row, QStringLiteral("x"));
    EXPECT_EQ(GetSheetPageCount(*spread), 3);
    // AB is column 28: empty, so one page; beyond the sheet's 30 columns nothing counts.
    spread->DPages.Item(1)->Datas.Item(1)->CellPosText = QStringLiteral("AB2P20");
    EXPECT_EQ(GetSheetPageCount(*spread), 1);
    for (int row = 0; row < 70; ++row)
        gstrSpreadCells().setText(27, row, QStringLiteral("x"));
    EXPECT_EQ(GetSheetPageCount(*spread), 4);
    gtSpreadOptions().Cols = 27;
    EXPECT_EQ(GetSheetPageCount(*spread), 1);

    design::CDesignSheet *paged = pagedSheet(u8("複数"), 4);
    EXPECT_EQ(GetSheetPageCount(*paged), 4);
}

// A new application's roster holds 50 empty entries; two staff typed into the roster window
// fill the first two and leave the rest empty. The whole-roster list prints the page those two
// are on; a filtered list with nobody marked keeps the one page every sheet has.
TEST_F(PrintJobs, RosterListsCountTheStaffTheyHold)
{
    app().gtStaff = QList<StaffMember>(50);
    ResetStaffOrder(app());
    {
        frmMeibomaster window;
        window.show();
        const struct { int row; const char *surname, *given; } kTyped[] = {{0, "山田", "太郎"}, {1, "佐藤", "花子"}};
        for (const auto &t : kTyped) {
            window.grid()->item(t.row, 1)->setText(u8(t.surname));
            window.grid()->item(t.row, 2)->setText(u8(t.given));
        }
        window.grid()->setCurrentCell(2, 5);
        window.close();
    }
    ASSERT_EQ(app().glngStaffCount(), 50);
    design::CDesignSheet *sheet = staffListSheet(u8("名簿"));
    gstrCurrentSheet() = sheet->Name;
    EXPECT_EQ(GetSheetPageCount(*sheet), 1);
    PrintCurrentSheet();
    ASSERT_EQ(pdfPages(), 1);
    EXPECT_TRUE(squeezed(pdfText(1)).contains(u8("山田太郎")));
    EXPECT_TRUE(squeezed(pdfText(1)).contains(u8("佐藤花子")));

    // An empty row between staff prints as the clerk left it: the list runs to the last person.
    app().gtStaff[11].Names[0] = u8("鈴木");
    EXPECT_EQ(GetSheetPageCount(*sheet), 2);
    app().gtStaff[11] = StaffMember();

    // The 技術者 list with nobody marked, then with a mark that is not "○" (it prints nobody).
    sheet->MainShNo = 3;
    for (design::CDataPrintStyle &box : sheet->DPages.Item(1)->Datas)
        box.shNo = 12;
    EXPECT_EQ(GetSheetPageCount(*sheet), 1);
    for (int i = 0; i < 15; ++i)
        app().gtStaff[20 + i].Marks[0] = QStringLiteral("1");
    EXPECT_EQ(GetSheetPageCount(*sheet), 1);
    PrintCurrentSheet();
    ASSERT_EQ(pdfPages(), 1);
    EXPECT_FALSE(squeezed(pdfText(1)).contains(u8("山田")));
}

// キャンセル in the receiver question gives up the print: no print dialog, nothing written.
TEST_F(PrintJobs, ReceiverQuestionCancelledPrintsNothing)
{
    pagedSheet(u8("別紙"), 1);
    design::CDesignSheet *sheet = design::gobjDesignSheets().Add(std::nullopt, 0, u8("申請書"), u8("申請書"));
    sheet->ShType = 0;
    sheet->MainShNo = 0;
    design::CDataPrintStyle receiver;
    receiver.Move(1440, 1440, 6000, 500);
    receiver.shNo = 0;
    receiver.DtNo = 12;
    sheet->DPages.Item(1)->Datas.Append(receiver);
    gstrCurrentSheet() = sheet->Name;
    int asked = 0;
    printHooks().chooseReceiverBatch = [&](const QString &) -> std::optional<bool> {
        ++asked;
        return std::nullopt;
    };
    PrintCurrentSheet();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(m_dialogs, 0);
    EXPECT_FALSE(QFile::exists(m_pdf));
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());

    // Several sheets: the run ends at the question and the PDF of the sheets before is not written.
    PrintMultiSheets({u8("別紙"), u8("申請書")});
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(QFile::exists(m_pdf));
    EXPECT_EQ(gstrCurrentSheet(), sheet->Name);
    EXPECT_EQ(sheet->MainShNo, 0);
}

TEST_F(PrintJobs, ReceiverBatchPrintsOnePagePerCheckedReceiver)
{
    design::CDesignSheet *sheet = design::gobjDesignSheets().Add(std::nullopt, 0, u8("申請書"), u8("申請書"));
    sheet->ShType = 0;
    sheet->MainShNo = 0;
    design::CDataPrintStyle receiver;
    receiver.Move(1440, 1440, 6000, 500);
    receiver.shNo = 0;
    receiver.DtNo = 12;
    receiver.Font = font();
    receiver.Reduce = 2;
    sheet->DPages.Item(1)->Datas.Append(receiver);
    app().gtApplicationForm.Office = u8("自局");
    for (const char *name : {"甲局", "乙局", "丙局", "丁局"}) {
        SubmissionTarget target;
        target.Organisation = u8(name);
        app().gtSubmissionTargets.append(target);
    }
    gstrCurrentSheet() = sheet->Name;
    bool asked = false;
    printHooks().chooseReceiverBatch = [&](const QString &) { return asked = true; };

    // Nobody checked: the warning, and nothing printed.
    PrintCurrentSheet();
    EXPECT_TRUE(asked);
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages()[0].title, u8("提出先リスト"));
    EXPECT_TRUE(msgbox::shownMessages()[0].prompt.startsWith(u8("印刷する提出先機関が選択されていないため印刷できません。")));
    EXPECT_EQ(m_dialogs, 0);
    EXPECT_FALSE(QFile::exists(m_pdf));

    for (int i : {0, 1, 3})
        app().gtSubmissionTargets[i].Print = true;
    PrintCurrentSheet();
    EXPECT_EQ(pdfPages(), 3);
    EXPECT_TRUE(pdfText(1).contains(u8("甲局")));
    EXPECT_TRUE(pdfText(2).contains(u8("乙局")));
    EXPECT_TRUE(pdfText(3).contains(u8("丁局")));
    EXPECT_EQ(sheet->MainShNo, 0);  // batch printing was for the run only
}

TEST_F(PrintJobs, CopiesAreCollatedOrNotAndCancelStopsCleanly)
{
    design::CDesignSheet *sheet = pagedSheet(u8("三頁"), 3);
    gstrCurrentSheet() = sheet->Name;
    QList<qint32> drawn;
    frmPrtStatus::afterPageHook() = [&](frmPrtStatus &, qint32 page) { drawn.append(page); };

    const struct { bool collate; QList<qint32> order; } kCases[] = {{true, {1, 2, 3, 1, 2, 3}}, {false, {1, 1, 2, 2, 3, 3}}};
    for (const auto &c : kCases) {
        drawn.clear();
        answerPrintDialog(1, 2, c.collate);
        PrintCurrentSheet();
        EXPECT_EQ(drawn, c.order) << c.collate;
        EXPECT_EQ(pdfPages(), 6) << c.collate;
        EXPECT_TRUE(pdfText(4).contains(c.collate ? QStringLiteral("PAGE1") : QStringLiteral("PAGE2")));
    }
    EXPECT_EQ(printPageOrder(2, 3, 0, true), (QList<qint32>{2, 3}));

    // Cancelled after page 2 of the first copy: nothing more is drawn, the partial PDF goes and
    // the file of the previous run stays as it was.
    const QByteArray before = [&] { QFile f(m_pdf); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    drawn.clear();
    frmPrtStatus::afterPageHook() = [&](frmPrtStatus &status, qint32 page) {
        drawn.append(page);
        if (page == 2)
            status.cmdCancel->click();
    };
    answerPrintDialog(1, 2, true);
    PrintCurrentSheet();
    frmPrtStatus::afterPageHook() = {};
    EXPECT_EQ(drawn, (QList<qint32>{1, 2}));
    QFile after(m_pdf);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("out.pdf")});
    EXPECT_FALSE(printRunActive());
}

TEST_F(PrintJobs, DialogRangeAndCancelledDialog)
{
    design::CDesignSheet *sheet = pagedSheet(u8("四頁"), 4);
    gstrCurrentSheet() = sheet->Name;
    const DeviceMode printerBefore = printerObject();
    answerPrintDialog(0);
    PrintCurrentSheet();
    EXPECT_FALSE(QFile::exists(m_pdf));
    EXPECT_EQ(printerObject(), printerBefore);

    answerPrintDialog(1, 1, false, 2, 3);
    PrintCurrentSheet();
    EXPECT_EQ(pdlg().maxPage, 4);
    EXPECT_EQ(pdfPages(), 2);
    EXPECT_TRUE(pdfText(1).contains(QStringLiteral("PAGE2")));
    EXPECT_TRUE(pdfText(2).contains(QStringLiteral("PAGE3")));
}

TEST_F(PrintJobs, TwoUpPairsPagesOnTheDoublePaper)
{
    design::CDesignSheet *sheet = pagedSheet(u8("二面"), 5);
    sheet->PrtMode = 1;
    sheet->setPrtPosiX(11907);  // the second page of a pair beside the first
    gstrCurrentSheet() = sheet->Name;
    SetPrinterPaper();
    EXPECT_EQ(pdlg().deviceMode().paperSize, 8);  // A4 portrait two-up: A3 landscape
    EXPECT_EQ(pdlg().deviceMode().orientation, 2);
    SyncPrinterWithDialog();

    QList<qint32> drawn;
    frmPrtStatus::afterPageHook() = [&](frmPrtStatus &, qint32 page) { drawn.append(page); };
    PrintCurrentSheet();
    frmPrtStatus::afterPageHook() = {};
    EXPECT_EQ(pdlg().maxPage, 3);
    EXPECT_EQ(drawn, (QList<qint32>{1, 3, 5}));
    EXPECT_EQ(pdfPages(), 3);
    EXPECT_TRUE(pdfPageSize().startsWith(QStringLiteral("1191 x 842"))) << pdfPageSize().toStdString();
    const QString last = squeezed(pdfText(3));
    EXPECT_TRUE(last.contains(QStringLiteral("PAGE5")));
    EXPECT_FALSE(last.contains(QStringLiteral("PAGE6")));
    EXPECT_TRUE(squeezed(pdfText(2)).contains(QStringLiteral("PAGE3PAGE4")));

    // B5 two-up goes on B4 turned; a landscape A4 sheet two-up on A3 portrait.
    sheet->SizeNo = 13;
    SetPrinterPaper();
    EXPECT_EQ(pdlg().deviceMode().paperSize, 12);
    sheet->SizeNo = 9;
    sheet->Orientation = 1;
    SetPrinterPaper();
    EXPECT_EQ(pdlg().deviceMode().orientation, 1);
    EXPECT_EQ(printedPageCount(5, 1), 3);
    EXPECT_EQ(printedPageCount(4, 1), 2);
    EXPECT_EQ(printedPageCount(5, 0), 5);
}

TEST_F(PrintJobs, SeveralSheetsShareOneDialogAndOnePdf)
{
    pagedSheet(u8("甲"), 2);
    design::CDesignSheet *landscape = pagedSheet(u8("乙"), 1);
    landscape->Orientation = 1;
    pagedSheet(u8("丙"), 1);
    gstrCurrentSheet() = u8("丙");
    answerPrintDialog(1, 2, true);
    PrintMultiSheets({u8("甲"), u8("乙")});
    EXPECT_EQ(m_dialogs, 1);
    EXPECT_EQ(pdfPages(), 6);  // two copies of 甲's two pages, then two of 乙
    EXPECT_TRUE(pdfText(3).contains(QStringLiteral("PAGE1")));
    EXPECT_EQ(gstrCurrentSheet(), u8("丙"));
    const QString sizes = run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("5"), QStringLiteral("-l"),
                                                          QStringLiteral("5"), m_pdf});
    EXPECT_TRUE(sizes.contains(QStringLiteral("842 x 595"))) << sizes.toStdString();
}

TEST_F(PrintJobs, UserSizeAndRefusedPaper)
{
    design::CDesignSheet *sheet = pagedSheet(u8("任意"), 1);
    sheet->SizeNo = 42;
    sheet->SIZE = {5670, 8505};  // 100 x 150 mm
    gstrCurrentSheet() = sheet->Name;
    SetPrinterPaper();
    EXPECT_EQ(pdlg().deviceMode().paperSize, 256);
    EXPECT_EQ(pdlg().deviceMode().paperWidth, 1000);
    EXPECT_EQ(pdlg().deviceMode().paperLength, 1500);
    SyncPrinterWithDialog();
    PrintCurrentSheet();
    EXPECT_TRUE(pdfPageSize().startsWith(QStringLiteral("283 x 425"))) << pdfPageSize().toStdString();

    // A paper the printer does not offer is reported and the paper stays.
    sheet->SizeNo = 24;  // C sheet: no size, so no printer offers it
    SetPrinterPaper();
    EXPECT_EQ(pdlg().deviceMode().paperSize, 256);
    ASSERT_FALSE(msgbox::shownMessages().isEmpty());
    EXPECT_EQ(msgbox::shownMessages().last().prompt, u8("用紙を設定できませんでした"));
}

// The status window lets events run between pages; a print command reached meanwhile starts
// no second run.
TEST_F(PrintJobs, NoSecondRunWhileOneIsGoing)
{
    design::CDesignSheet *sheet = pagedSheet(u8("二頁"), 2);
    gstrCurrentSheet() = sheet->Name;
    int inner = 0;
    frmPrtStatus::afterPageHook() = [&](frmPrtStatus &, qint32) {
        EXPECT_TRUE(printRunActive());
        PrintCurrentSheet();
        PrintMultiSheets({sheet->Name});
        ++inner;
    };
    PrintCurrentSheet();
    frmPrtStatus::afterPageHook() = {};
    EXPECT_EQ(inner, 2);
    EXPECT_EQ(m_dialogs, 1);
    EXPECT_EQ(pdfPages(), 2);
    EXPECT_FALSE(printRunActive());
}

// A PDF that cannot be written is reported, and the file already there stays.
TEST_F(PrintJobs, UnwritablePdfIsReportedAndLeavesNothingBehind)
{
    design::CDesignSheet *sheet = pagedSheet(u8("一頁"), 1);
    gstrCurrentSheet() = sheet->Name;
    m_pdf = m_dir.filePath(QStringLiteral("missing/folder/out.pdf"));
    PrintCurrentSheet();
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_TRUE(msgbox::shownMessages()[0].prompt.contains(QStringLiteral("out.pdf")));
    EXPECT_FALSE(QFile::exists(m_pdf));
    EXPECT_FALSE(printRunActive());
}

TEST_F(PrintJobs, ThePdfIsTitledByTheDataFileAndItsSheets)
{
    pagedSheet(u8("甲"), 1);
    pagedSheet(u8("乙"), 1);
    app().gstrDataFilePath = m_dir.filePath(u8("テンドラ建設.tns"));
    const auto info = [this] { return run(QStringLiteral("pdfinfo"), {m_pdf}); };

    gstrCurrentSheet() = u8("甲");
    answerPrintDialog(1, 1, true);
    PrintCurrentSheet();
    EXPECT_TRUE(info().contains(QRegularExpression(u8("Title: +テンドラ建設.tns - 甲\\n")))) << info().toStdString();
    EXPECT_TRUE(info().contains(QRegularExpression(QStringLiteral("Creator: +Tendra\\n")))) << info().toStdString();

    answerPrintDialog(1, 1, true);
    PrintMultiSheets({u8("甲"), u8("乙")});
    EXPECT_TRUE(info().contains(QRegularExpression(u8("Title: +テンドラ建設.tns - 甲、乙\\n")))) << info().toStdString();

    // Data not yet saved to a file: the sheet alone.
    app().gstrDataFilePath.clear();
    answerPrintDialog(1, 1, true);
    PrintCurrentSheet();
    EXPECT_TRUE(info().contains(QRegularExpression(u8("Title: +甲\\n")))) << info().toStdString();
}

// A name too long for its box even at the smallest legible letters: the run asks first,
// naming the sheet, the page and the field; cancelled, nothing is printed and the previous
// PDF stays as it was.
TEST_F(PrintJobs, TextThatCannotBeHeldIsNamedBeforeThePrintStarts)
{
    design::CDesignSheet *sheet = staffListSheet(u8("名簿"), 2);
    design::CDataPrintStyle &box = *sheet->DPages.Item(1)->Datas.Item(2);
    box.Reduce = 1;  // shrinks to fit, below what can be read if need be
    addStaff(app(), 2);
    app().gtStaff[1].Names[0] = QString(120, QChar(0x5C71));  // 山 x 120
    gstrCurrentSheet() = sheet->Name;
    testsupport::writeFile(m_pdf, "previous");

    answerUnfitQuestion(false);
    answerPrintDialog(1, 1, true);
    PrintCurrentSheet();
    EXPECT_EQ(m_questions, 1);
    EXPECT_EQ(m_listed, QStringList{u8("「名簿」 1ページ ") + DataNumberName(11, 5) + u8("　2行目（小さすぎて読めません）")});
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    EXPECT_EQ(testsupport::readFile(m_pdf), QByteArray("previous"));
    EXPECT_FALSE(printRunActive());

    // Printed all the same when the clerk goes on; the first row, which fits, is not named.
    answerUnfitQuestion(true);
    answerPrintDialog(1, 1, true);
    PrintCurrentSheet();
    EXPECT_EQ(pdfPages(), 1);
    EXPECT_EQ(m_questions, 2);
    EXPECT_EQ(m_listed.size(), 1);

    // A text that fits draws no question.
    app().gtStaff[1].Names[0] = u8("山田");
    answerPrintDialog(1, 1, true);
    PrintCurrentSheet();
    EXPECT_EQ(m_questions, 2);
}

// Several sheets, one of them printed once per receiver: every receiver question comes first,
// then one question names the fields of every sheet, before any page goes out. Cancelled,
// nothing is printed and the previous PDF stays; accepted, every sheet prints.
TEST_F(PrintJobs, SeveralSheetsAreCheckedTogetherBeforeTheFirstPage)
{
    design::CDesignSheet *roster = staffListSheet(u8("名簿"), 2);
    roster->DPages.Item(1)->Datas.Item(2)->Reduce = 1;  // shrinks below what can be read if need be
    addStaff(app(), 2);
    app().gtStaff[1].Names[0] = QString(120, QChar(0x5C71));
    design::CDesignSheet *application = design::gobjDesignSheets().Add(std::nullopt, 0, u8("申請書"), u8("申請書"));
    application->ShType = 0;
    design::CDataPrintStyle receiver;
    receiver.Move(1440, 1440, 2000, 400);
    receiver.shNo = 0;
    receiver.DtNo = 12;
    receiver.Font = font();
    receiver.Reduce = 1;
    application->DPages.Item(1)->Datas.Append(receiver);
    app().gtApplicationForm.Office = u8("自局");
    for (const QString &name : {u8("甲局"), QString(150, QChar(0x5C40))}) {
        SubmissionTarget target;
        target.Print = true;
        target.Organisation = name;
        app().gtSubmissionTargets.append(target);
    }
    pagedSheet(u8("丙"), 1);
    gstrCurrentSheet() = u8("丙");
    testsupport::writeFile(m_pdf, "previous");

    QStringList events;
    printHooks().chooseReceiverBatch = [&](const QString &sheet) {
        events.append(QStringLiteral("receivers ") + sheet);
        return true;
    };
    frmPrtStatus::afterPageHook() = [&](frmPrtStatus &, qint32) {
        events.append(QStringLiteral("page after %1 questions").arg(m_questions));
    };
    const QStringList sheets = {u8("名簿"), u8("申請書")};

    answerUnfitQuestion(false);
    answerPrintDialog(1);
    PrintMultiSheets(sheets);
    EXPECT_EQ(events, QStringList{QStringLiteral("receivers ") + u8("申請書")});
    EXPECT_EQ(m_questions, 1);
    EXPECT_EQ(m_listed, (QStringList{u8("「名簿」 1ページ ") + DataNumberName(11, 5) + u8("　2行目（小さすぎて読めません）"),
                                     u8("「申請書」 2ページ ") + DataNumberName(0, 12) + u8("（小さすぎて読めません）")}));
    EXPECT_EQ(testsupport::readFile(m_pdf), QByteArray("previous"));
    EXPECT_EQ(application->MainShNo, 0);
    EXPECT_EQ(gstrCurrentSheet(), u8("丙"));
    EXPECT_FALSE(printRunActive());

    events.clear();
    answerUnfitQuestion(true);
    answerPrintDialog(1);
    PrintMultiSheets(sheets);
    ASSERT_EQ(events.size(), 4);
    EXPECT_EQ(events[0], QStringLiteral("receivers ") + u8("申請書"));
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(events[i], QStringLiteral("page after 2 questions"));
    EXPECT_EQ(pdfPages(), 3);  // the roster, then a page for each receiver
    EXPECT_TRUE(pdfText(2).contains(u8("甲局")));
    EXPECT_EQ(application->MainShNo, 0);
    frmPrtStatus::afterPageHook() = {};
}

// Only the printed range is checked: a text that cannot be held on a page left out draws no
// question. The rows of a list that fail alike are named in one line.
TEST_F(PrintJobs, TheCheckCoversThePagesOfTheRange)
{
    design::CDesignSheet *sheet = staffListSheet(u8("名簿"), 2);
    for (design::CDataPrintStyle &box : sheet->DPages.Item(1)->Datas)
        box.Reduce = 1;
    addStaff(app(), 4);
    app().gtStaff[0].Names[0] = QString(120, QChar(0x5C71));
    app().gtStaff[1].Names[0] = QString(120, QChar(0x5C71));
    gstrCurrentSheet() = sheet->Name;

    answerUnfitQuestion(true);
    answerPrintDialog(1, 1, false, 2, 2);
    PrintCurrentSheet();
    EXPECT_EQ(m_questions, 0);
    EXPECT_EQ(pdfPages(), 1);

    answerUnfitQuestion(false);
    answerPrintDialog(1, 1, false, 1, 2);
    PrintCurrentSheet();
    EXPECT_EQ(m_questions, 1);
    EXPECT_EQ(m_listed, QStringList{u8("「名簿」 1ページ ") + DataNumberName(11, 5) + u8("　1～2行目（小さすぎて読めません）")});
}

// The check lays each value out as the print draws it on the run's output, at the output's
// resolution: a font of 5.5 points takes an em of 83 pixels there, less than five points,
// where it took one of 42 at 600 dpi. Every way of setting a value lays out the same pieces
// at the same places and sizes as the print draws them.
TEST_F(PrintJobs, TheCheckLaysOutWhatThePrintDrawsAtTheOutputsResolution)
{
    design::CDesignSheet *sheet = staffListSheet(u8("名簿"), 7);
    const auto box = [&](int row) -> design::CDataPrintStyle & { return *sheet->DPages.Item(1)->Datas.Item(row); };
    box(1).Reduce = 0;  // narrowed
    box(2).Reduce = 1;  // shrunk
    box(3).WordWrap = true;
    box(3).Reduce = 1;
    box(4).Direct = 1;  // vertical
    box(4).Move(7000, 1500, 400, 4000);
    box(5).Equal = true;
    box(5).Reduce = 0;
    box(6).Align = 5;
    box(7).Font = font(5.5f);
    addStaff(app(), 7);
    for (int i = 0; i < 6; ++i)
        app().gtStaff[i].Names[0] = u8("髙橋建設工業（株）ー、Ａ,B") + QString(i * 4, QChar(0x5C71));
    gstrCurrentSheet() = sheet->Name;

    answerUnfitQuestion(true);
    answerPrintDialog(1);
    TextCollector printed;
    {
        TextTraceScope trace(printed);
        PrintCurrentSheet();
    }
    ASSERT_EQ(pdfPages(), 1);
    EXPECT_TRUE(m_listed.contains(u8("「名簿」 1ページ ") + DataNumberName(11, 5) + u8("　7行目（小さすぎて読めません）")))
        << m_listed.join(QLatin1Char('\n')).toStdString();

    MeasuringDevice device(sheet->SIZE.cx / 56.7, sheet->SIZE.cy / 56.7, outputResolution(pdfPrinterName()));
    PrintTarget target;
    target.isPrinter = true;
    target.technology = DT_RASPRINTER;
    target.paperWidth = 2100;
    target.paperLength = 2970;
    TextCollector measured;
    {
        QPainter painter(&device);
        TextTraceScope trace(measured);
        gintPageCount = 1;
        renderSheet(painter, target, *sheet, 1, RenderMode::Measure, 1);
    }
    QList<TextCollector::Item> printedBoxes;
    for (const TextCollector::Item &item : printed.items())
        if (item.item.kind == TracedKind::DataBox)
            printedBoxes.append(item);
    ASSERT_EQ(measured.items().size(), printedBoxes.size());
    ASSERT_EQ(printedBoxes.size(), 7);
    for (qsizetype i = 0; i < printedBoxes.size(); ++i) {
        const TextCollector::Item &drawn = printedBoxes[i];
        const TextCollector::Item &laidOut = measured.items()[i];
        EXPECT_EQ(laidOut.item.box, drawn.item.box) << "row " << i + 1;
        ASSERT_EQ(laidOut.pieces.size(), drawn.pieces.size()) << "row " << i + 1;
        for (qsizetype k = 0; k < drawn.pieces.size(); ++k) {
            const TracedText &a = laidOut.pieces[k];
            const TracedText &b = drawn.pieces[k];
            EXPECT_EQ(a.text, b.text) << "row " << i + 1;
            EXPECT_EQ(a.rect, b.rect) << "row " << i + 1 << " " << b.text.toStdString();
            EXPECT_EQ(a.origin, b.origin) << "row " << i + 1 << " " << b.text.toStdString();
            EXPECT_EQ(a.font.pixelSize(), b.font.pixelSize()) << "row " << i + 1;
            EXPECT_EQ(a.squeeze, b.squeeze) << "row " << i + 1;
        }
    }
}

// Every box the check names can be seen: the list holds them all, by sheet and then by
// printed page, the rows of a list that fail alike in one entry, and it scrolls when they are
// more than its height shows.
TEST_F(PrintJobs, TheQuestionListsEveryBoxBySheetAndPage)
{
    QList<UnfitText> roster;
    for (int row = 1; row <= 15; ++row)
        roster.append({2, 1, row, u8("氏名"), FitFault::Illegible});
    roster.append({2, 3, 4, u8("氏名"), FitFault::Illegible});
    for (int k = 0; k < 160; ++k)
        roster.append({1, 10 + k, 0, u8("備考%1").arg(k), FitFault::OnRule});
    const QList<UnfitSheetReport> report
        = reportUnfitTexts({{u8("職員名簿"), roster},
                            {u8("様式１"), {{1, 2, 0, u8("証明書番号"), FitFault::OnRule}, {1, 5, 0, u8("所在地"), FitFault::PartedName}}}});
    ASSERT_EQ(report.size(), 2);
    ASSERT_EQ(report[0].pages.size(), 2);
    EXPECT_EQ(report[0].pages[0].page, 1);  // pages in order, whatever order the boxes came in
    EXPECT_EQ(report[0].pages[0].entries.size(), 160);
    EXPECT_EQ(report[0].pages[0].entries[0], u8("備考0（罫線にかかります）"));
    EXPECT_EQ(report[0].pages[1].entries, QStringList{u8("氏名　1～15行目（小さすぎて読めません）")});
    EXPECT_EQ(report[1].pages[0].entries,
              (QStringList{u8("証明書番号（罫線にかかります）"), u8("所在地（名前の途中で改行しなければ収まりません）")}));

    UnfitTextsDialog dialog(report);
    dialog.show();
    QTreeWidget *list = dialog.list();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), u8("「職員名簿」"));
    EXPECT_EQ(list->topLevelItem(0)->child(0)->text(0), u8("1ページ"));
    EXPECT_EQ(list->topLevelItem(0)->child(0)->childCount(), 160);
    EXPECT_EQ(list->topLevelItem(0)->child(1)->child(0)->text(0), u8("氏名　1～15行目（小さすぎて読めません）"));
    EXPECT_EQ(list->topLevelItem(1)->child(0)->child(0)->text(0), u8("証明書番号（罫線にかかります）"));
    EXPECT_GT(list->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(list->topLevelItem(1)->child(0)->isExpanded());
}

// The check's progress window and its hourglass are gone when the list of what does not fit is
// shown, for one sheet and for several: the program is no longer busy then.
TEST_F(PrintJobs, TheProgressWindowIsClosedWhenTheListShows)
{
    design::CDesignSheet *sheet = staffListSheet(u8("名簿"), 2);
    sheet->DPages.Item(1)->Datas.Item(2)->Reduce = 1;
    addStaff(app(), 2);
    app().gtStaff[1].Names[0] = QString(120, QChar(0x5C71));
    gstrCurrentSheet() = sheet->Name;
    QStringList seen;
    printHooks().confirmUnfitTexts = [&](const QList<UnfitSheetReport> &) {
        int progress = 0;
        for (QWidget *widget : QApplication::allWidgets())
            progress += qobject_cast<QProgressDialog *>(widget) ? 1 : 0;
        seen.append(QStringLiteral("%1 progress, cursor %2").arg(progress).arg(QApplication::overrideCursor() ? "busy" : "free"));
        return false;
    };
    answerPrintDialog(1, 1, true);
    PrintCurrentSheet();
    answerPrintDialog(1);
    PrintMultiSheets({sheet->Name});
    EXPECT_EQ(seen, QStringList(2, QStringLiteral("0 progress, cursor free")));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
