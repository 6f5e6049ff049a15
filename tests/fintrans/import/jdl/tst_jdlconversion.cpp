// The converter member end to end: a generated trial balance in, a review data file out.

#include "jdlbookbuilder.h"
#include "jdlfixture.h"

#include <FileControl.h>
#include <amounttext.h>
#include <customerfile.h>
#include <libraryhooks.h>
#include <mdlGetRegPalamKs.h>
#include <mdlZaimuDetails.h>
#include <reviewfile.h>

#include <testsupport.h>

#include <QFile>

using namespace fintrans;
using namespace jdltest;

namespace {

// Runs the converter on real files in a folder of the test's own. On top of the base fixture it
// writes a customer file, installs the hooks the conversion calls and scripts the answers for a
// sales split; TearDown clears these global settings again.
class ConversionTest : public JdlTest
{
protected:
    void SetUp() override
    {
        // The base goes first: it empties the tables and installs the dialog scripts that use the
        // answers set below.
        JdlTest::SetUp();
        // The folder is named after the running test, so tests don't share a review file.
        folder = testsupport::freshFolder(
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        review = folder + u("/review.tdt");
        customer = folder + u("/customer.dat");
        CustomerData c;
        c.gtCustomer.NameAddress[0] = u("青葉建設");
        // Two staff slots with a name in the second give the conversion something it could wrongly
        // copy into the roster.
        c.glngCustomerStaffCount = 2;
        c.gtCustomerStaff = QList<CustomerStaffMember>(2);
        c.gtCustomerStaff[1].Names[0] = u("佐藤");
        // If this fails, SetUp returns here and the test body is not run, but TearDown still is.
        ASSERT_TRUE(testsupport::writeFile(customer, *encodeCustomerFile(c)));
        // What the shared library installs when it is loaded.
        installJdlImportHooks();
        statementHooks().RecalcZaimuDetails = [] { RecalcZaimuDetails(); };
        statementHooks().LoadReviewOptions = [] { LoadReviewOptions(); };

        salesAnswer = u("4,000,000");
        kengyoScript = [](KengyoFuriwakeInput &dialog) {
            typeConstruction(dialog, {{0, u("800000")}, {1, u("240000")}, {2, u("300000")}, {3, u("150000")},
                                      {4, u("200000")}, {5, u("60000")}});
            // The split must be accepted as typed; a refusal is reported here, not only through
            // wrong amounts later.
            EXPECT_TRUE(dialog.cmdOK_Click());
        };
    }
    void TearDown() override
    {
        // These hooks are global and would stay installed for the next test, so they go back to
        // empty ones before the base cleans up its own part.
        converterHooks() = ConverterHooks();
        statementHooks() = StatementHooks();
        converterSettings() = ConverterSettings();
        InitCustomerData();
        JdlTest::TearDown();
    }

    QString folder, review, customer;
};

double num(const vb::Variant &v)
{
    return VariantToDouble(v);
}

} // namespace

TEST_F(ConversionTest, CorporationWorkbooksOfBothKindsBecomeTheBasePeriod)
{
    const QString xlsx = folder + u("/tb.xlsx");
    ASSERT_TRUE(writeJdlXlsx(xlsx, readJdlTable(QStringLiteral(JDL_TABLE))));
    // Both workbooks have to meet the same expectations, so the table and the .xls fixture must be
    // kept in step: a change to one needs the same change to the other.
    for (const QString &workbook : {xlsx, QStringLiteral(JDL_XLS)}) {
        // Without this the second pass could load the file that the first one left and pass by
        // mistake. The counters restart for the same reason, as each pass expects exactly one
        // showing.
        QFile::remove(review);
        salesShown = kengyoShown = 0;
        // The corporation type the caller passes is only a default: the workbook decides.
        FileControl control;
        ASSERT_TRUE(control.ConverJDLToKorvan(review, customer, 7, 2, workbook)) << workbook.toStdString();
        EXPECT_EQ(salesShown, 1);
        EXPECT_EQ(kengyoShown, 1);

        ReviewDataOverride other;
        // The values are checked after a second FileControl has read the file back, so saving and
        // loading are tested along with the conversion.
        FileControl reader;
        ASSERT_TRUE(reader.LoadFile(review));
        const ReviewDataSet &r = reviewData();
        EXPECT_EQ(r.gtReviewExtra.Numbers[0], 4);
        EXPECT_EQ(r.glngZaimuLayoutType[0], 1);
        for (int p = 1; p < 5; ++p)
            EXPECT_EQ(r.glngZaimuLayoutType[std::size_t(p)], 0) << p;
        EXPECT_EQ(r.gtBunsekiApplication[0].CompanyKind, 1);
        // The customer's staff are not taken: the roster keeps only its empty slots.
        for (const ReviewStaffMember &m : r.gtReviewStaff)
            EXPECT_TRUE(m.Names[0].isEmpty());
        EXPECT_EQ(r.gtCompanyInfo.Names[0], u("青葉建設"));

        // Breakdown rows as placed, and the statement lines built from them (thousand yen).
        EXPECT_EQ(r.gtHojinBSBreakdown.Amount(0, 5), u("3400000"));
        EXPECT_EQ(r.gtHojinBSBreakdown.Name(11, 6), u("(科目名未記入)"));
        EXPECT_EQ(r.gtHojinBSBreakdown.Amount(55, 2), u("-250,000"));
        // The entered part is expected exactly as typed, commas included, while the side-business
        // part below has none.
        EXPECT_EQ(r.gtHojinPLBreakdown.Amount(0, 0), u("4,000,000"));
        EXPECT_EQ(r.gtHojinPLBreakdown.Amount(1, 0), u("1000000"));
        EXPECT_EQ(num(r.gtCostReportDetails.SubcontractAmount[0]), 700000);
        const HojinZaimu &h = r.gtHojinZaimu[0];
        EXPECT_EQ(num(h.BS[0]), 4600);   // cash and deposits
        // A new data set takes entered amounts as tax-included at 5 %; the statements hold
        // them tax-exclusive.
        EXPECT_NEAR(num(h.PL[0]), 4000 / 1.05, 0.01);   // completed construction
        // In thousand yen, 4,000 / 1.05 is about 3,809.52 and 1,000 / 1.05 about 952.38, so the
        // tolerance of 0.01 is ten yen.
        EXPECT_NEAR(num(h.PL[1]), 1000 / 1.05, 0.01);   // side-business sales
    }
}

// The workbook opens and has a valid balance row, but lacks the profit sheet. The import must give
// up before it shows a dialog or creates the review file, and quiet mode may change only whether a
// message appears.
TEST_F(ConversionTest, UnreadableWorkbookFailsTheMemberAndWritesNothing)
{
    JdlBook book;
    book.rows = {{'B', 0, u("現金"), u("100")}};
    book.withProfitSheet = false;
    const QString xlsx = folder + u("/bs-only.xlsx");
    ASSERT_TRUE(writeJdlXlsx(xlsx, book));
    for (const bool quiet : {false, true}) {
        // The first pass shows one message and the second expects none, so each pass has to begin
        // with an empty record.
        msgbox::scriptAnswers({});
        FileControl control;
        control.setQuiet(quiet);
        EXPECT_FALSE(control.ConverJDLToKorvan(review, customer, 0, 1, xlsx));
        EXPECT_FALSE(QFile::exists(review));
        EXPECT_EQ(msgbox::shownMessages().size(), quiet ? 0 : 1) << quiet;
        EXPECT_EQ(salesShown + kengyoShown + kurinobeShown, 0);
    }
}

TEST_F(ConversionTest, EachImportStartsFromEmptyTables)
{
    // A second workbook without sales must not reuse the first one's answers or accounts.
    JdlBook first;
    // Sales of 5,000,000 against the scripted answer of 4,000,000 leave 1,000,000 for the side
    // business, an amount that could be carried over.
    first.rows = {{'P', 5, u("売上高"), u("5000000")}, {'B', 41, u("特許権"), u("900")}};
    JdlBook second;
    second.rows = {{'B', 0, u("現金"), u("100")}};
    const QString a = folder + u("/a.xlsx");
    const QString b = folder + u("/b.xlsx");
    ASSERT_TRUE(writeJdlXlsx(a, first));
    ASSERT_TRUE(writeJdlXlsx(b, second));
    // One FileControl and one review path serve both imports, so anything kept between them would
    // show in the checks below, which look at the data in memory and not at the file.
    FileControl control;
    ASSERT_TRUE(control.ConverJDLToKorvan(review, customer, 0, 1, a));
    ASSERT_TRUE(control.ConverJDLToKorvan(review, customer, 0, 1, b));
    // The second book has no sales to split, so the text from the first split must be gone and the
    // rows it filled must read "0".
    EXPECT_EQ(jdlState().mstrKengyoKin, QString());
    EXPECT_EQ(reviewData().gtHojinBSBreakdown.Amount(13, 0), u("0"));
    EXPECT_EQ(reviewData().gtHojinPLBreakdown.Amount(1, 0), u("0"));
}
