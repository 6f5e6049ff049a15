/*
 * Checks how review records are laid out in bytes and that they survive being written and read.
 * Most tests go through expectRoundTrip, while the layout tests look into the written bytes at
 * computed offsets with int16At and int32At. Tests that need the global data set open a
 * ReviewDataOverride first, because the reset functions work on whatever set reviewData() returns
 * at that moment. Amounts held as Decimal take a separate path through DecimalAsDoubleWriter, so
 * they come back as Double and cannot be compared with the record that was written.
 */
#include "reviewdata.h"
#include "reviewreset.h"
#include "storedvariants.h"

#include <binio.h>
#include <decimal.h>

#include <QtEndian>

#include <gtest/gtest.h>

#include <utility>

using namespace fintrans;
using vb::Variant;

namespace {

// A failed read ends this helper but not the test that called it, so the records after it are
// still checked. T must be default constructible and comparable with ==.
template<typename T>
void expectRoundTrip(const T &record, const char *what)
{
    const QByteArray bytes = binio::write(record);
    T back{};
    QString error;
    ASSERT_TRUE(binio::read(bytes, back, &error)) << what << ": " << error.toStdString();
    EXPECT_TRUE(back == record) << what;
}

// The offset is not checked: two bytes must remain from it. It may be odd, since the value is read
// through an untyped pointer.
qint16 int16At(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<qint16>(bytes.constData() + at);
}

// As int16At, but four bytes must remain from the offset.
qint32 int32At(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<qint32>(bytes.constData() + at);
}

} // namespace

// Two-dimensional arrays keep the first index fastest, in memory and on disk.
TEST(ReviewRecords, FirstIndexVariesFastest)
{
    HojinBSBreakdown breakdown;
    breakdown.Name(1, 0) = QStringLiteral("A");
    breakdown.Name(0, 1) = QStringLiteral("B");
    // The cell number is first + 151 * second, so (1, 0) is cell 1 and (0, 1) is cell 151.
    EXPECT_EQ(breakdown.Name.cells[1], QStringLiteral("A"));
    EXPECT_EQ(breakdown.Name.cells[151], QStringLiteral("B"));

    const QByteArray bytes = binio::write(breakdown);
    const qsizetype names = 151 * 11 * 2;   // every amount text empty: its length alone
    // The names add a two-byte length per cell plus one byte each for A and B: 3322 + 3322 + 2 =
    // 6646.
    EXPECT_EQ(bytes.size(), names + 151 * 11 * 2 + 2);
    // Cell 0 is empty and takes two bytes, so the length of cell 1 stands at names + 2 and its
    // letter at names + 4.
    EXPECT_EQ(int16At(bytes, names + 2), 1);
    EXPECT_EQ(bytes.at(names + 4), 'A');
    // Cell 1 ends at names + 5. Cells 2 to 150 follow as 149 bare lengths, which puts the length
    // of cell 151 at 3322 + 5 + 298 = 3625.
    EXPECT_EQ(int16At(bytes, names + 5 + 149 * 2), 1);
    EXPECT_EQ(bytes.at(names + 5 + 149 * 2 + 2), 'B');
}

// What a reset leaves reads back unchanged, record by record, ending at the last byte.
TEST(ReviewRecords, ResetRecordsRoundTrip)
{
    ReviewDataOverride scope;
    ReviewDataSet &data = scope.data();
    data.glngPrefCode = 1;
    InitReviewDataSet();
    // The whole reset sets the calc ways back to 0, so this value has to come after it and before
    // InitHojinZaimu_N, which picks a line name by it.
    data.glngZaimuCalcWay[1] = 3;
    InitHojinZaimu_N(1);
    // A qint32, a double and a text in one record check that the stored type of a Variant comes
    // back along with its value.
    data.gtHojinZaimu[1].BS[62] = Variant(qint32(123456));
    data.gtHojinZaimu[1].PL[67] = Variant(-2.5);
    data.gtHojinZaimu[1].Extra[3] = Variant(QStringLiteral("㈱テスト"));
    data.gtKeisinApplication[0].Dates(6, 1) = EraYMD{31, 4, 30};

    expectRoundTrip(data.gtHojinZaimu[1], "HojinZaimu");
    expectRoundTrip(data.gtKojinZaimu[0], "KojinZaimu");
    expectRoundTrip(data.gtZaimuNotes[0], "ZaimuNotes");
    expectRoundTrip(data.gtEquityChanges[1], "EquityChanges");
    expectRoundTrip(data.gtHojinPLBreakdown, "HojinPLBreakdown");
    expectRoundTrip(data.gtCostReportDetails, "CostReportDetails");
    expectRoundTrip(data.gtSgaAllocation, "SgaAllocation");
    expectRoundTrip(data.gtKengyoCostDetails, "KengyoCostDetails");
    expectRoundTrip(data.gtHojinSeparateItems[1], "HojinSeparateItems");
    expectRoundTrip(data.gtTaxSetting, "TaxSetting");
    expectRoundTrip(data.gtBunsekiApplication[0], "BunsekiApplication");
    expectRoundTrip(data.gtKeisinApplication[0], "KeisinApplication");
    expectRoundTrip(data.gtKeisinApplicationHeader[0], "KeisinApplicationHeader");
    expectRoundTrip(data.gtTechStaffList[2], "TechStaffList");
    expectRoundTrip(data.gtTradeValueTables[5], "TradeValueTable");
    expectRoundTrip(data.gtCompletedWorksInput, "CompletedWorksTable");
    expectRoundTrip(data.gtReviewBlock400, "ReviewBlock400");
    expectRoundTrip(data.gtOtherReviewItems[4], "OtherReviewItems");
    expectRoundTrip(data.gtKeisinResults[0], "KeisinResult");
    expectRoundTrip(data.gtKeisinResultsOld[0], "KeisinResultOld");
    expectRoundTrip(ReviewStaffMember{}, "ReviewStaffMember");

    // Fixed sizes that the file layout depends on.
    EXPECT_EQ(binio::write(data.gtZaimuFlags[0]).size(), 28);
    // The total depends on Value holding Integer 0 after the reset, a two-byte type code and a
    // two-byte number. A Variant of another type would change it.
    EXPECT_EQ(binio::write(data.gtTaxSetting).size(), 2 + 4 + 1 + 2 + 2);
    EXPECT_EQ(binio::write(ReviewBlock24{}).size(), 3 * 2 + 12);
    EXPECT_EQ(binio::write(EraYMD{}).size(), 4);
}

TEST(ReviewRecords, TechStaffListPagesAndDescriptor)
{
    TechStaffList list;
    list.resize(2);
    list.entry(1, 29).Field2 = QStringLiteral("技術者");
    list.entry(0, 0).QualificationCodes[150] = 7;
    list.TradeCount(7, 27) = 3;
    ASSERT_EQ(list.Entry.size(), 60);
    // The page is the fast index: page 1, row 29 of two pages is entry 1 + 2 * 29 = 59, the last
    // of 60.
    EXPECT_EQ(list.Entry[1 + 2 * 29].Field2, QStringLiteral("技術者"));
    expectRoundTrip(list, "two pages");

    // Descriptor: two dimensions, the last one (30 rows) first, each count then lower bound.
    const QByteArray bytes = binio::write(list);
    EXPECT_EQ(int16At(bytes, 0), 2);
    EXPECT_EQ(int32At(bytes, 2), 30);
    EXPECT_EQ(int32At(bytes, 6), 0);
    EXPECT_EQ(int32At(bytes, 10), 2);
    EXPECT_EQ(int32At(bytes, 14), 0);

    // Both faults overwrite a count in the descriptor: offset 10 holds the pages and offset 2 the
    // rows per page.
    const struct { qsizetype at; qint32 value; const char *what; } faults[] = {
        {10, 0x7fffffff, "a page count the bytes cannot hold"},
        {2, 20, "pages of 20 rows in a 30-row list"},
    };
    for (const auto &fault : faults) {
        QByteArray damaged = bytes;
        qToLittleEndian(fault.value, damaged.data() + fault.at);
        TechStaffList back;
        // Starting from one page instead of none makes a partly applied read visible in the
        // comparison below.
        back.resize(1);
        const TechStaffList before = back;
        QString error;
        EXPECT_FALSE(binio::read(damaged, back, &error)) << fault.what;
        EXPECT_FALSE(error.isEmpty()) << fault.what;
        EXPECT_TRUE(back == before) << fault.what << ": a failed read leaves the record as it was";
    }

    // The old list has 20-row pages and three classes.
    TechStaffListOld old;
    old.resize(3);
    old.entry(2, 19).Continuation = QStringLiteral("+");
    expectRoundTrip(old, "old list");
    // The descriptor takes 18 bytes and the + one more, because the entry size is measured with
    // empty texts. Three pages of 20 rows give the 60 entries, and the three classes give 3 * 28
    // and 3 four-byte numbers.
    EXPECT_EQ(binio::write(old).size(), 18 + 1 + 60 * binio::write(TechStaffEntryOld{}).size() + 3 * 28 * 4 + 3 * 4);
}

// A compact text is stored as a QString is, through the plain codec and the review file's
// writer alike, and an empty one keeps nothing once read.
TEST(ReviewRecords, CompactTextIsStoredAsText)
{
    for (const char *utf8 : {"", "A-0", "技術者㈱～"}) {
        QString text = QString::fromUtf8(utf8);
        CompactText compact = text;
        binio::Writer plain;
        plain.field(text);
        binio::Writer writer;
        writer.field(compact);
        DecimalAsDoubleWriter reviewWriter;
        reviewWriter.field(compact);
        EXPECT_EQ(writer.bytes(), plain.bytes()) << utf8;
        EXPECT_EQ(reviewWriter.take(), plain.bytes()) << utf8;
        EXPECT_EQ(compact, text) << utf8 << ": writing leaves the text as it was";

        // The old text makes sure that reading an empty one clears the target and does not just
        // leave it alone.
        CompactText back = QStringLiteral("before");
        binio::Reader reader(plain.bytes());
        reader.field(back);
        ASSERT_TRUE(reader.ok() && reader.atEnd()) << utf8;
        EXPECT_EQ(back, text) << utf8;
        EXPECT_EQ(back.isEmpty(), text.isEmpty()) << utf8 << ": an empty text holds no block";
    }

    // A read that fails leaves the text as it was.
    CompactText kept = QStringLiteral("kept");
    // The length says 5 but two bytes follow. The literal is split so that A and B are not taken
    // as digits of the hex escape, and the size is given because the data contains a zero byte.
    binio::Reader truncated(QByteArray("\x05\x00" "AB", 4));
    truncated.field(kept);
    EXPECT_FALSE(truncated.ok());
    EXPECT_EQ(kept, QStringLiteral("kept"));
}

TEST(ReviewRecords, CompactTextIsAValue)
{
    CompactText a = QStringLiteral("山田");
    CompactText b = a;
    b = QStringLiteral("鈴木");
    EXPECT_EQ(a, QStringLiteral("山田")) << "a copy is a text of its own";
    a = b;
    // Assigning a text to itself must keep it; an assignment that released its block before
    // copying would lose it.
    a = std::as_const(a);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, CompactText());

    CompactText moved = std::move(a);
    EXPECT_EQ(moved, QStringLiteral("鈴木"));
    EXPECT_TRUE(a.isEmpty());   // NOLINT(bugprone-use-after-move): moved from is empty
    EXPECT_TRUE(a.str().isEmpty());

    // Empty and null texts are one value, and neither is kept.
    EXPECT_EQ(CompactText(QStringLiteral("")), CompactText());
    EXPECT_TRUE(CompactText(QStringLiteral("")).isEmpty());
    b = QString();
    EXPECT_TRUE(b.isEmpty());
    EXPECT_EQ(b, QString());
}

// The file's type codes have no Decimal: a Decimal amount is stored as a Double, and the record
// written keeps its Decimal.
template<typename Record>
Record readBackAsStored(Record &record)
{
    DecimalAsDoubleWriter writer;
    writer.record(record);
    // EXPECT is used here because gtest's ASSERT macros return without a value and so do not
    // compile in a function that returns a record.
    EXPECT_TRUE(writer.ok());
    Record back;
    EXPECT_TRUE(binio::read(writer.take(), back));
    return back;
}

TEST(ReviewRecords, DecimalAmountsAreStoredAsDouble)
{
    HojinZaimu zaimu;
    // 1234.5 and -0.125 are exact in binary, so the comparisons with doubles need no tolerance.
    zaimu.BS[0] = Variant(*vb::Decimal::parse(u"1234.5"));
    zaimu.BS[1] = Variant(qint16(0));
    zaimu.Appr[40] = Variant(*vb::Decimal::parse(u"-0.125"));
    const HojinZaimu zaimuBack = readBackAsStored(zaimu);
    EXPECT_EQ(zaimuBack.BS[0], Variant(1234.5));
    EXPECT_EQ(zaimuBack.BS[1], Variant(qint16(0)));
    EXPECT_EQ(zaimuBack.BS[2], Variant());
    EXPECT_EQ(zaimuBack.Appr[40], Variant(-0.125));
    EXPECT_EQ(zaimu.BS[0], Variant(*vb::Decimal::parse(u"1234.5")));

    DecimalAsDoubleWriter writer;
    writer.record(zaimu);
    const QByteArray bytes = writer.take();
    // The type code comes first, and the eight bytes of the double follow it directly at offset 2.
    EXPECT_EQ(int16At(bytes, 0), 5);
    EXPECT_EQ(qFromLittleEndian<double>(bytes.constData() + 2), 1234.5);

    KeisinApplication application;
    application.CompletedWorks(32, 2) = Variant(vb::Decimal(7));
    application.TradeFlags.Field3[0] = Variant(vb::Decimal(3));
    const KeisinApplication applicationBack = readBackAsStored(application);
    EXPECT_EQ(applicationBack.CompletedWorks(32, 2), Variant(7.0));
    EXPECT_EQ(applicationBack.TradeFlags.Field3[0], Variant(3.0));

    ApplicationExtra extra;
    extra.Values[50] = Variant(vb::Decimal(-4));
    EXPECT_EQ(readBackAsStored(extra).Values[50], Variant(-4.0));
}

TEST(ReviewRecords, TaxExcludedTablesAreSizedByRowAndLine)
{
    ReviewDataOverride scope;
    ReviewDataSet &data = scope.data();
    EXPECT_FALSE(data.gtHojinPLTaxExcluded.isSized());
    // A leftover line shows that sizing replaces the list with 81 empty texts and does not extend
    // it.
    data.gtKojinPLTaxExcluded.Lines = {QStringLiteral("stale")};
    SizePLDetailTables();
    ASSERT_TRUE(data.gtHojinPLTaxExcluded.isSized());
    // (15, 100) is the highest cell of a 16 by 101 table, so it must be the last element of the
    // flat list.
    data.gtHojinPLTaxExcluded.amount(15, 100) = QStringLiteral("1");
    EXPECT_EQ(data.gtHojinPLTaxExcluded.Amount.last(), QStringLiteral("1"));
    data.gtKojinPLTaxExcluded.amount(1, 0) = QStringLiteral("2");
    EXPECT_EQ(data.gtKojinPLTaxExcluded.Amount[1], QStringLiteral("2"));
    EXPECT_EQ(data.gtKojinPLTaxExcluded.Lines, QList<QString>(81));
    ClearBSPLDetails();
    EXPECT_FALSE(data.gtHojinPLTaxExcluded.isSized());
}

// Tests put a fresh data set in place and get the library's back afterwards.
TEST(ReviewRecords, DataSetCanBeReplacedInTests)
{
    ReviewDataSet &library = reviewData();
    const qint32 before = library.glngPrefCode;
    {
        ReviewDataOverride scope;
        EXPECT_EQ(&reviewData(), &scope.data());
        // The new value differs from the library's, so a write that reached the library's set
        // would show after the scope ends.
        reviewData().glngPrefCode = before + 5;
    }
    EXPECT_EQ(&reviewData(), &library);
    EXPECT_EQ(reviewData().glngPrefCode, before);
}
