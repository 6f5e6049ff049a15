// What the print layer reads of documents whose windows fill them at their first activation:
// the application form and the change notice take the company information when they are
// untouched, at every entry of the layer (one sheet, several sheets, the preview), and are read
// as they are when they hold values.

#include "printfixture.h"

#include <frmPreviewSheet.h>
#include <printcommands.h>
#include <textcheck.h>
#include <texttrace.h>

#include <QApplication>
#include <QPointer>
#include <QRegularExpression>

using namespace print;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

QString squeezed(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

// One page with the trade name of the application form (data group 0, number 25) and the
// one of the change notice (group 9, number 20), each in a box of its own.
void tradeNameSheet(const QString &name)
{
    design::CDesignSheet *sheet = design::gobjDesignSheets().Add(std::nullopt, 0, name, name);
    sheet->ShType = 0;
    sheet->MainShNo = 1;
    design::CDesignPage &page = *sheet->DPages.Item(1);
    int top = 1440;
    for (const auto &[group, number] : {std::pair{0, 25}, std::pair{9, 20}}) {
        design::CDataPrintStyle box;
        box.Move(1440, top, 7000, 500);
        box.shNo = group;
        box.DtNo = number;
        box.Font.Name = u8("ＭＳ 明朝");
        box.Font.SIZE = 12;
        box.Reduce = 2;
        page.Datas.Append(box);
        top += 1000;
    }
}

class PrintFill : public PrintRunTest
{
protected:
    PrintFill()
    {
        tradeNameSheet(u8("申請書"));
        tradeNameSheet(u8("変更届"));
        gstrCurrentSheet() = u8("申請書");
    }

    // A new application whose company information names the company and its representative;
    // the documents are untouched and nothing is to be saved.
    void newApplication()
    {
        app() = ApplicationState{};
        app().gtCompanyInfo.Names[0] = u8("株式会社テンドラ建設");
        app().gtCompanyInfo.RepName[0] = u8("山田太郎");
        app().gbDataChanged = false;
    }

    // The texts the preview of the current sheet drew, joined.
    static QString previewTexts()
    {
        TextCollector drawn;
        {
            TextTraceScope trace(drawn);
            PrintCommandContext context;
            context.activeTab = 1;
            QPointer<frmPreviewSheet> preview = mnuFilePreview_Click(context);
            EXPECT_TRUE(preview);
            QApplication::processEvents();
            if (preview)
                preview->close();
            QApplication::processEvents();
        }
        QString texts;
        for (const TextCollector::Item &item : drawn.items())
            for (const TracedText &piece : item.pieces)
                texts += piece.text;
        return texts;
    }
};

} // namespace

// Whichever entry of the print layer reads them first, the untouched documents print the
// company information that opening their windows would have copied, and the data then counts
// as changed, as after that opening.
TEST_F(PrintFill, UntouchedDocumentsTakeTheCompanyInformationAtEveryEntry)
{
    const QString name = u8("（株）テンドラ建設");
    enum class Entry { OneSheet, SeveralSheets, Preview };
    const struct
    {
        Entry entry;
        const char *what;
        int names;  // boxes that show the trade name: two a page
    } entries[] = {
        {Entry::OneSheet, "one sheet", 2},
        {Entry::SeveralSheets, "several sheets", 4},
        {Entry::Preview, "preview", 2},
    };
    for (const auto &entry : entries) {
        SCOPED_TRACE(entry.what);
        newApplication();
        QFile::remove(m_pdf);
        QString drawn;
        switch (entry.entry) {
        case Entry::OneSheet:
            PrintCurrentSheet();
            drawn = squeezed(pdfText(1));
            break;
        case Entry::SeveralSheets:
            PrintMultiSheets({u8("変更届"), u8("申請書")});
            EXPECT_EQ(pdfPages(), 2);
            drawn = squeezed(pdfText(1)) + u'|' + squeezed(pdfText(2));
            break;
        case Entry::Preview:
            drawn = previewTexts();
            break;
        }
        EXPECT_EQ(drawn.count(name), entry.names) << drawn.toStdString();
        EXPECT_EQ(app().gtApplicationForm.CorpName[1], name);
        EXPECT_EQ(app().gtApplicationForm.RepName[1], u8("山田太郎"));
        EXPECT_EQ(app().gtChangeNotice.CorpName, name);
        EXPECT_TRUE(app().gbDataChanged);
        EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    }
}

// A document that holds a value of its own is printed as it is: no question (the comparison is at
// its default, on), no copy, nothing changed, although the company information differs; the
// untouched change notice beside it still takes the company information.
TEST_F(PrintFill, DocumentThatHoldsValuesPrintsAsItIsWithoutAQuestion)
{
    newApplication();
    app().gtApplicationForm.CorpName[1] = u8("（株）旧名工務店");
    msgbox::scriptAnswers({});
    PrintCurrentSheet();
    const QString page = squeezed(pdfText(1));
    EXPECT_TRUE(page.contains(u8("（株）旧名工務店"))) << page.toStdString();
    EXPECT_EQ(page.count(u8("（株）テンドラ建設")), 1) << page.toStdString();  // the change notice's
    EXPECT_EQ(app().gtApplicationForm.CorpName[1], u8("（株）旧名工務店"));
    EXPECT_TRUE(app().gtApplicationForm.RepName[1].isEmpty());
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());

    // Both documents filled: the preview reads them unchanged, and nothing is to be saved.
    app().gtChangeNotice.CorpName = u8("（株）旧名工務店");
    app().gbDataChanged = false;
    const ApplicationState before = app();
    const QString drawn = previewTexts();
    EXPECT_EQ(drawn.count(u8("（株）旧名工務店")), 2) << drawn.toStdString();
    EXPECT_FALSE(drawn.contains(u8("テンドラ")));
    EXPECT_TRUE(app() == before);
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
}
