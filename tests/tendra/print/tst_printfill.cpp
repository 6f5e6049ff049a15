// A print or a preview shows what the document windows show, or would show at their opening, and
// changes nothing: over every way into the print layer and the kinds of application a clerk
// prints, the records and the changed flag stay as they were, and every data box draws what the
// document's window shows or its opening would.

#include "printfixture.h"

#include <datafile.h>
#include <frmPreviewSheet.h>
#include <openingfills.h>
#include <printcommands.h>
#include <recordreset.h>
#include <textcheck.h>
#include <texttrace.h>

#include <date.h>

#include <QApplication>
#include <QHash>
#include <QPointer>

using namespace print;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// The data boxes every test sheet carries: the application form's trade name, representative,
// application date (era year, month, day), extension and agent, the change notice's trade name
// and the attached table's applicant.
struct Box
{
    int group;
    int number;
    const char *what;
};
constexpr Box kBoxes[] = {
    {0, 25, "商号"},      {0, 28, "代表者"}, {0, 13, "申請年"},   {0, 14, "申請月"}, {0, 15, "申請日"},
    {0, 36, "内線"},      {0, 60, "代理人"}, {9, 20, "変更届商号"}, {10, 0, "別表申請者"},
};
constexpr int kBoxCount = int(std::size(kBoxes));
using Expected = std::array<const char *, kBoxCount>;

void addSheet(const QString &name)
{
    design::CDesignSheet *sheet = design::gobjDesignSheets().Add(std::nullopt, 0, name, name);
    sheet->ShType = 0;
    sheet->MainShNo = 1;
    design::CDesignPage &page = *sheet->DPages.Item(1);
    int top = 720;
    for (const Box &b : kBoxes) {
        design::CDataPrintStyle box;
        box.Move(1440, top, 7000, 500);
        box.shNo = b.group;
        box.DtNo = b.number;
        box.Font.Name = u8("ＭＳ 明朝");
        box.Font.SIZE = 12;
        box.Reduce = 2;
        page.Datas.Append(box);
        top += 700;
    }
}

int boxIndex(const TracedItem &item)
{
    for (int i = 0; i < kBoxCount; ++i)
        if (kBoxes[i].group == item.shNo && kBoxes[i].number == item.dtNo)
            return i;
    return -1;
}

// What the data boxes drew, box by box, every time one was drawn.
class DrawnBoxes final
{
public:
    DrawnBoxes()
        : m_trace(m_collector)
    {
    }
    std::array<QStringList, kBoxCount> texts() const
    {
        std::array<QStringList, kBoxCount> result;
        for (const TextCollector::Item &item : m_collector.items()) {
            if (item.item.kind != TracedKind::DataBox)
                continue;
            QString text;
            for (const TracedText &piece : item.pieces)
                text += piece.text;
            if (const int index = boxIndex(item.item); index >= 0)
                result[index] << text.trimmed();
        }
        return result;
    }

private:
    TextCollector m_collector;
    TextTraceScope m_trace;
};

enum class Path {
    OneSheet,
    OneSheetCancelled,
    SeveralSheets,
    SeveralSheetsCancelled,
    PreviewAndRedraws,
    PreviewPrint,
    PreviewPrintCancelled,
};

const char *pathName(Path path)
{
    switch (path) {
    case Path::OneSheet: return "one sheet";
    case Path::OneSheetCancelled: return "one sheet, print dialog cancelled";
    case Path::SeveralSheets: return "several sheets";
    case Path::SeveralSheetsCancelled: return "several sheets, print dialog cancelled";
    case Path::PreviewAndRedraws: return "preview and its redraws";
    case Path::PreviewPrint: return "the preview's print";
    case Path::PreviewPrintCancelled: return "the preview's print, cancelled";
    }
    return "";
}

constexpr Path kPaths[] = {Path::OneSheet,          Path::OneSheetCancelled, Path::SeveralSheets,
                           Path::SeveralSheetsCancelled, Path::PreviewAndRedraws, Path::PreviewPrint,
                           Path::PreviewPrintCancelled};

bool drawsNothing(Path path)
{
    return path == Path::OneSheetCancelled || path == Path::SeveralSheetsCancelled;
}

class PrintFill : public PrintRunTest
{
protected:
    PrintFill()
    {
        addSheet(u8("申請書"));
        addSheet(u8("変更届"));
        gstrCurrentSheet() = u8("申請書");
    }
    ~PrintFill() override
    {
        for (const int document : m_openWindows)
            NoteDocumentWindowClosed(document);
    }

    // A new application whose company information names the company, its representative and
    // the application date; the documents are untouched and nothing is to be saved.
    void newApplication()
    {
        app() = ApplicationState{};
        ResetDocumentData(app(), vb::DateSerial(2025, 6, 1));
        app().gtCompanyInfo.Names[0] = u8("株式会社テンドラ建設");
        app().gtCompanyInfo.RepName[0] = u8("山田太郎");
        app().gtCompanyInfo.Dates[5] = u8("令和6年4月1日");
        app().gbDataChanged = false;
    }
    // The windows of the documents as the clerk left them open.
    void openWindows(std::initializer_list<int> documents)
    {
        for (const int document : documents) {
            NoteDocumentWindowOpened(document);
            m_openWindows << document;
        }
    }

    // Runs the path; the print dialogs answer OK but where the path cancels them.
    void run(Path path)
    {
        QFile::remove(m_pdf);
        answerPrintDialog(drawsNothing(path) || path == Path::PreviewPrintCancelled ? 0 : 1);
        switch (path) {
        case Path::OneSheet:
        case Path::OneSheetCancelled:
            PrintCurrentSheet();
            break;
        case Path::SeveralSheets:
        case Path::SeveralSheetsCancelled:
            PrintMultiSheets({u8("変更届"), u8("申請書")});
            break;
        case Path::PreviewAndRedraws:
        case Path::PreviewPrint:
        case Path::PreviewPrintCancelled: {
            PrintCommandContext context;
            context.activeTab = 1;
            QPointer<frmPreviewSheet> preview = mnuFilePreview_Click(context);
            ASSERT_TRUE(preview);
            QApplication::processEvents();
            if (path == Path::PreviewAndRedraws) {
                preview->buttonClick(QStringLiteral("zoom0"));
                preview->buttonClick(QStringLiteral("zoom1"));
                preview->buttonClick(QStringLiteral("page0"));
            } else {
                preview->buttonClick(QStringLiteral("print"));
            }
            QApplication::processEvents();
            if (preview)
                preview->close();
            QApplication::processEvents();
            break;
        }
        }
    }

    // Over every path: the records and the flag stay as they were, and every box draws what is
    // expected of it (and is drawn, where the path draws).
    void expectEveryPath(const Expected &expected)
    {
        for (const Path path : kPaths) {
            SCOPED_TRACE(pathName(path));
            const ApplicationState before = app();
            std::array<QStringList, kBoxCount> drawn;
            {
                DrawnBoxes boxes;
                run(path);
                drawn = boxes.texts();
            }
            EXPECT_TRUE(app() == before) << "the print changed the records";
            EXPECT_EQ(app().gbDataChanged, before.gbDataChanged);
            EXPECT_TRUE(msgbox::shownMessages().isEmpty());
            if (path == Path::OneSheet || path == Path::SeveralSheets || path == Path::PreviewPrint)
                EXPECT_EQ(pdfPages(), path == Path::SeveralSheets ? 2 : 1);
            else
                EXPECT_FALSE(QFile::exists(m_pdf));
            for (int i = 0; i < kBoxCount; ++i) {
                if (drawsNothing(path))
                    continue;
                EXPECT_FALSE(drawn[i].isEmpty() && *expected[i]) << kBoxes[i].what << " was not drawn";
                for (const QString &text : std::as_const(drawn[i]))
                    EXPECT_EQ(text, u8(expected[i])) << kBoxes[i].what;
            }
        }
    }

    QList<int> m_openWindows;
};

} // namespace

// An application whose documents' windows were never opened prints them as their first opening
// would fill them, from a copy: the company information in the untouched form and notice, the
// notice's trade name in the table; a new form's own date gives way to the company's. The same
// for the application as a saved file opened afresh.
TEST_F(PrintFill, UnopenedDocumentsPrintAsTheirOpeningWouldFillThem)
{
    const Expected expected = {"（株）テンドラ建設", "山田太郎", "6", "4", "1", "", "", "（株）テンドラ建設",
                               "（株）テンドラ建設"};
    {
        SCOPED_TRACE("new application");
        newApplication();
        expectEveryPath(expected);
    }
    {
        SCOPED_TRACE("saved file opened afresh");
        newApplication();
        Result<QByteArray> image = encodeDataFile(app());
        ASSERT_TRUE(image);
        Result<ApplicationState> opened = decodeDataFile(*image, ApplicationState{}, false);
        ASSERT_TRUE(opened);
        app() = *opened;
        app().gbDataChanged = false;
        expectEveryPath(expected);
    }
}

// The clerk opened the windows and emptied the documents: they print empty as their windows show
// them, and the data still counts as changed as the clerk left it.
TEST_F(PrintFill, DocumentsEmptiedInTheirOpenWindowsPrintEmpty)
{
    newApplication();
    openWindows({0, 8, 9});
    app().gtApplicationForm.ApplyDate = EraDate{};
    app().gbDataChanged = true;
    expectEveryPath({"", "", "", "", "", "", "", "", ""});
}

// A form that holds only the clerk's own application date, extension and agent prints them as
// they are, with the company information around them.
TEST_F(PrintFill, TheClerksOwnDateAndAgentStay)
{
    newApplication();
    ApplicationForm &form = app().gtApplicationForm;
    form.ApplyDate = EraDate{u8("令和"), 5, 3, 3};
    form.Extension = u8("123");
    form.AgentName = u8("北斗行政書士事務所");
    app().gbDataChanged = true;
    expectEveryPath({"（株）テンドラ建設", "山田太郎", "5", "3", "3", "123", "北斗行政書士事務所",
                     "（株）テンドラ建設", "（株）テンドラ建設"});
}

// A document that holds a value of its own is printed as it is: no question (the comparison is at
// its default, on), no copy, although the company information differs; the untouched change
// notice beside it still prints the company information.
TEST_F(PrintFill, DocumentThatHoldsValuesPrintsAsItIsWithoutAQuestion)
{
    newApplication();
    app().gtApplicationForm.CorpName[1] = u8("（株）旧名工務店");
    // The form keeps the date it started with: 2025-06-01, 令和7年.
    expectEveryPath({"（株）旧名工務店", "", "7", "6", "1", "", "", "（株）テンドラ建設", "（株）テンドラ建設"});
}
