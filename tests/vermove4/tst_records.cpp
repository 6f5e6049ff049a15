// Record encoding and the data set's reset.

#include <dataset.h>
#include <records.h>

#include <binio.h>
#include <testsupport.h>

#include <gtest/gtest.h>

#include <memory>

using namespace vermove4;

// Pins the bytes that records are stored as and the values a reset data set starts with. The
// record tests write through binio, and the technical-staff ones also read back, so descriptor and
// row order must agree both ways. The reset test spoils a data set, calls InitReviewDataSet once
// and checks names, amounts, lists and their counts on that one object.
TEST(Records, EmptyCompanyInfoIs55EmptyTextsAndTwoBytes)
{
    const QByteArray bytes = binio::write(CompanyInfo{});
    // An empty text is just its 2-byte zero count: 55 x 2 + 2 = 112.
    EXPECT_EQ(bytes, QByteArray(112, '\0'));
}

TEST(Records, ResetAmountsAreIntegerZero)
{
    // The fixed step of 4 bytes works only while each amount is an Integer; an Empty Variant is
    // its 2-byte type code alone and would shift all that follow.
    const QByteArray bytes = binio::write(defaultHojinZaimu());
    // 305 amounts, each the type code 2 and the value 0.
    for (int i = 0; i < 305; ++i)
        ASSERT_EQ(bytes.mid(i * 4, 4), QByteArray::fromHex("02000000")) << "amount " << i;
}

TEST(Records, TechStaffListStoresDescriptorRowsFirst)
{
    TechStaffListOld list;
    list.resize(1);
    const QByteArray bytes = binio::write(list);
    // Number of dimensions (2), then element count and lower bound of each: 20 rows from 0, 1 page
    // from 0, so 2 + 8 + 8 = 18 bytes.
    EXPECT_EQ(bytes.left(18), QByteArray::fromHex("0200" "14000000" "00000000" "01000000" "00000000"));
    // Each empty row: 4 texts, the date text, a text (2 bytes each), 5 Integers, 2 Bytes, a text.
    const int row = 6 * 2 + 10 + 2 + 2;
    // 18 + 20 x 26 + 336 + 12 = 886; the 336 bytes are the 84 trade counts of 4 bytes each.
    EXPECT_EQ(bytes.size(), 18 + 20 * row + 336 + 12);

    TechStaffListOld back;
    ASSERT_TRUE(binio::read(bytes, back));
    EXPECT_EQ(back, list);
}

TEST(Records, TechStaffListKeepsPageIndexFastest)
{
    TechStaffListOld list;
    list.resize(2);
    // With the page index fastest, page 1, row 0 of two pages is flat element 1; with rows fastest
    // it would be element 20.
    list.entry(1, 0).Text6 = QStringLiteral("second page, first row");
    const QByteArray bytes = binio::write(list);
    TechStaffListOld back;
    ASSERT_TRUE(binio::read(bytes, back));
    EXPECT_EQ(back.pageCount(), 2);
    EXPECT_EQ(back.Entry[1].Text6, QStringLiteral("second page, first row"));
}

TEST(Records, TechStaffListOfAnotherShapeIsRefused)
{
    TechStaffListOld list;
    list.resize(1);
    QByteArray bytes = binio::write(list);
    // Offset 2 is the low byte of the first element count, right after the number of dimensions.
    bytes[2] = 19;   // 19 rows a page
    TechStaffListOld back;
    EXPECT_FALSE(binio::read(bytes, back));
}

TEST(Records, TextsAreCountedInCp932Bytes)
{
    PostalCode code{QString::fromUtf8("㈱①"), QString()};
    const QByteArray bytes = binio::write(code);
    // Two characters, but each takes two bytes in CP932, so the stored count is 4.
    EXPECT_EQ(bytes.left(2), QByteArray::fromHex("0400"));
    EXPECT_EQ(bytes.size(), 2 + 4 + 2);
}

TEST(DataSetReset, Defaults)
{
    // The data set is large; it lives on the heap as it does in the converter.
    auto owner = std::make_unique<DataSet>();
    DataSet &data = *owner;
    // Changed beforehand so the checks below prove that the reset restores used data, not merely
    // that a new data set starts out right.
    data.gtHojinZaimu[2].BS[5] = vb::Variant(qint32(99));
    data.gtReviewStaff2002.clear();
    InitReviewDataSet(data);

    EXPECT_EQ(data.gtHojinZaimu[2].BSName[0], QString::fromUtf8("Ⅰ　流　動　資　産"));
    EXPECT_EQ(data.gtHojinZaimu[2].BSName[120], QString::fromUtf8("負債資本合計"));
    EXPECT_TRUE(data.gtHojinZaimu[2].BSName[121].isEmpty());
    EXPECT_EQ(data.gtHojinZaimu[0].PLName[78], QString::fromUtf8("当期未処分利益(当期未処理損失)"));
    EXPECT_TRUE(data.gtHojinZaimu[0].PLName[79].isEmpty());
    EXPECT_EQ(data.gtHojinZaimu[1].CostName[27], QString::fromUtf8("経　費　合　計"));
    EXPECT_EQ(data.gtHojinZaimu[1].ApprName[30], QString::fromUtf8("Ⅲ　その他資本剰余金次期繰越額"));
    EXPECT_EQ(data.gtKojinZaimu[1].BSName[51], QString::fromUtf8("負債資本合計"));
    EXPECT_EQ(data.gtKojinZaimu[1].PLName[52], QString::fromUtf8("事業主利益（事業主損失）"));
    for (const vb::Variant &amount : data.gtHojinZaimu[2].BS)
        EXPECT_EQ(amount, vb::Variant(qint16(0)));

    ASSERT_EQ(data.gcolStaffOrder.size(), 50);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(data.gcolStaffOrder[i], i);
    EXPECT_EQ(data.glngReviewStaffCount, 50);
    EXPECT_EQ(data.gtReviewStaff2002.size(), 50);

    for (const ZaimuFlags &flags : data.gtZaimuFlags)
        for (int i = 0; i < 28; ++i)
            EXPECT_EQ(flags.Flag[i], (i == 6 || i == 14 || i == 20) ? 1 : 0) << i;

    // The offset 16 below holds only because the texts before the seven Bytes are empty, 2 bytes
    // each.
    const BunsekiApplication &application = data.gtBunsekiApplication[1];
    // The seven Bytes after a text, 2 x 2 texts, an Integer and two texts.
    EXPECT_EQ(binio::write(application).mid(2 + 8 + 2 + 4, 7), QByteArray::fromHex("00000001010200"));
    EXPECT_EQ(application.Depreciation[0], QStringLiteral("0"));
    EXPECT_EQ(application.DiscountedNotes[0], QStringLiteral("0"));

    const KeisinApplicationOld &keisin = data.gtKeisinApplicationOld[0];
    EXPECT_EQ(keisin.Kind.KindSwitch, (std::array<quint8, 7>{1, 1, 0, 1, 1, 1, 1}));
    EXPECT_EQ(keisin.TradeFlags.Field4, 1);
    EXPECT_EQ(keisin.TradeFlags.Field5, 1);
    EXPECT_EQ(keisin.Field7, 1);
    EXPECT_EQ(keisin.CompletedWorks(32, 2), vb::Variant(qint16(0)));
    EXPECT_EQ(data.gtKeisinApplicationHeader[2].Head.Field1, (std::array<qint32, 3>{1, 0, 1}));
    EXPECT_EQ(data.gtKeisinApplicationHeader[2].Head.Field4, 1);
    EXPECT_EQ(data.gtKeisinApplicationHeader[2].Head.Field6, 1);
    EXPECT_EQ(data.gintKeisinTradePageCount[2], 1);
    EXPECT_EQ(data.gtTechStaffListOld[1].pageCount(), 1);
    EXPECT_EQ(data.gtTechStaffListOld[1].Entry.size(), 20);
    EXPECT_EQ(data.gintTechStaffPageCount[1], 1);
    EXPECT_EQ(data.gtKeisinResultsOld.size(), 1);
    // The list keeps one unused element at index 0, so its size is the result count plus one.
    EXPECT_EQ(data.gintKeisinResultCount, 0);
    EXPECT_EQ(data.gtReviewStrings.size(), 1);
    EXPECT_EQ(data.glngReviewStringCount, 1);
    EXPECT_EQ(data.glngFormatSwitch60, 1);
    EXPECT_EQ(data.glngFormatSwitch70, 1);
}
