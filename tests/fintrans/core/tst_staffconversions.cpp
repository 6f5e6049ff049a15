// The staff-record conversions from the older roster layouts into ReviewStaffMember.

#include "basShokuin.h"
#include "reviewdata.h"

#include <binio.h>

#include <gtest/gtest.h>

using namespace fintrans;

namespace {

// Fields 1-22 of a roster entry with values of their own, `n` telling entries apart.
template<typename Member>
Member fields(int n)
{
    // One template serves all three layouts because they share these member names. What only some
    // of them have, the flags and class codes, is left to fillTail().
    Member f;
    f.No = QString::number(n);
    for (int i = 0; i < 4; ++i)
        f.Names[i] = QStringLiteral("名%1-%2").arg(n).arg(i);
    f.BirthDate = QStringLiteral("S45.01.%1").arg(n);
    f.HireDate = QStringLiteral("H10.04.%1").arg(n);
    // Entry 1 gets 101 to 110 and entry 2 gets 201 to 210, so a code that lands in the wrong entry
    // or place shows up.
    for (int i = 0; i < 10; ++i)
        f.QualCodes[i] = 100 * n + i + 1;
    f.CertNo = QStringLiteral("第%1号").arg(n);
    f.Sex = QStringLiteral("男");
    f.TradeCodes = {10 * n + 1, 10 * n + 2};
    f.Title = QStringLiteral("主任");
    f.School = QStringLiteral("工業高校");
    f.Subject = QStringLiteral("土木");
    for (int i = 0; i < 5; ++i) {
        f.Licences[i] = QStringLiteral("免許%1").arg(i);
        f.LicenceDates[i] = QStringLiteral("H%1.1.1").arg(i + 1);
    }
    f.Career = QStringLiteral("経歴");
    f.Experience = {QStringLiteral("1990"), QStringLiteral("4"), QStringLiteral("2000"), QStringLiteral("3")};
    f.JobType = QStringLiteral("技術");
    f.Note = QStringLiteral("備考㈱");
    // Loops over whatever the layout holds: eight marks in the two older ones, sixteen in the
    // current one.
    for (QString &mark : f.Marks)
        mark = QStringLiteral("○");
    f.Employment = 1;
    f.Office = QStringLiteral("本社");
    f.Address = QStringLiteral("東京都");
    for (int i = 0; i < 10; ++i)
        f.OtherCols[i] = QStringLiteral("他%1").arg(i);
    return f;
}

template<typename Member>
void fillTail(Member &m, int n)
{
    // The two arrays start at different values for n above 0, so swapping them is noticed: n = 1
    // gives 1 to 31 and 2 to 32. The largest n used is 4, whose highest value, 38, fits a byte.
    for (int i = 0; i < 31; ++i) {
        m.SenninKinds[i] = quint8(n + i);
        m.SenninTrades[i] = quint8(2 * n + i);
    }
    for (int i = 0; i < 8; ++i)
        m.SenninQuals[i] = qint16(n * 10 + i);
}

// What an entry of fields(n) looks like as a ReviewStaffMember after the chain.
ReviewStaffMember expectedReview(int n, int marks, bool tail)
{
    // Starts from the current layout whichever one the tested entry came from, since the shared
    // fields have the same values in all three. Without the tail, flags and class codes stay at
    // their defaults.
    StaffMember f = fields<StaffMember>(n);
    if (tail)
        fillTail(f, n);
    ReviewStaffMember r;
    r.No = f.No;
    r.Names = f.Names;
    r.BirthDate = f.BirthDate;
    r.HireDate = f.HireDate;
    // Copied by range because the review entry has room for more than the ten codes; the places
    // after them stay 0.
    std::copy(f.QualCodes.begin(), f.QualCodes.end(), r.QualificationCodes.begin());
    r.CertificateNo = f.CertNo;
    r.Sex = f.Sex;
    r.TradeCodes = f.TradeCodes;
    r.Position = f.Title;
    r.School = f.School;
    r.Major = f.Subject;
    r.LicenceNames = f.Licences;
    r.LicenceDates = f.LicenceDates;
    r.Career = f.Career;
    r.Experience = f.Experience;
    r.JobType = f.JobType;
    r.Remarks = f.Note;
    // Pass 8 for entries that came through an older layout and 16 for those that began in the
    // current one.
    for (int i = 0; i < marks; ++i)
        r.Marks[i] = f.Marks[i];
    r.EmploymentKind = f.Employment;
    r.Office = f.Office;
    r.Address = f.Address;
    r.Others = f.OtherCols;
    r.TradeFlags1 = f.SenninKinds;
    r.TradeFlags2 = f.SenninTrades;
    r.ClassCodes = f.SenninQuals;
    // The plain cast is enough for the small numbers fields() gives. Codes beyond the Integer
    // range have a check of their own in the next test.
    r.TradeCodeSlots[0] = qint16(f.TradeCodes[0]);
    r.TradeCodeSlots[1] = qint16(f.TradeCodes[1]);
    return r;
}

} // namespace

TEST(StaffConversions, EveryLayoutArrivesInTheReviewRoster)
{
    ReviewDataSet data;
    // Must be set before the conversions, which size their target by this count and not by the
    // list they read.
    data.glngReviewStaffCount = 3;

    // From 2002: eight marks, no flags or class codes.
    StaffStaging from2002;
    for (int n = 0; n < 3; ++n)
        from2002.gtStaff2002.append(fields<StaffMember2002>(n));
    // Each step reads the list the step before it filled, 2002 to 2007 to current to review, so
    // the order is fixed.
    ConvertStaff2002To2007(data, from2002);
    ConvertStaff2007ToCurrent(data, from2002);
    ConvertStaffToReview(from2002, data);
    ASSERT_EQ(data.gtReviewStaff.size(), 3);
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(data.gtReviewStaff[n], expectedReview(n, 8, false)) << n;
    const ReviewStaffMember &first = data.gtReviewStaff[1];
    EXPECT_EQ(first.Marks[7], QStringLiteral("○"));
    EXPECT_TRUE(first.Marks[8].isEmpty());
    // Worked from fields(1): 100 * 1 + 9 + 1 = 110 for the tenth code, and 10 * 1 + 2 = 12 for the
    // second trade code below.
    EXPECT_EQ(first.QualificationCodes[9], 110);
    EXPECT_EQ(first.QualificationCodes[10], 0);
    EXPECT_EQ(first.TradeCodeSlots[1], 12);
    EXPECT_EQ(first.TradeCodeSlots[2], 0);

    // From 2007: the flags and class codes come along.
    StaffStaging from2007;
    for (int n = 0; n < 3; ++n) {
        StaffMember2007 m = fields<StaffMember2007>(n);
        fillTail(m, n);
        from2007.gtStaff2007.append(m);
    }
    // Joins the chain one step later. The roster from the round before is still in the data and
    // has to be replaced entry by entry.
    ConvertStaff2007ToCurrent(data, from2007);
    ConvertStaffToReview(from2007, data);
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(data.gtReviewStaff[n], expectedReview(n, 8, true)) << n;

    // From the current layout: all sixteen marks.
    StaffStaging current;
    for (int n = 0; n < 3; ++n) {
        StaffMember m = fields<StaffMember>(n);
        fillTail(m, n);
        current.gtStaffMembers.append(m);
    }
    ConvertStaffToReview(current, data);
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(data.gtReviewStaff[n], expectedReview(n, 16, true)) << n;
}

TEST(StaffConversions, CountRulesAndCodesThatDoNotFit)
{
    ReviewDataSet data;
    StaffStaging staging;
    staging.gtStaff2002 = {fields<StaffMember2002>(1)};
    // Numbered 7 and 8 so that they cannot be mistaken for the converted entry 1.
    staging.gtStaff2007 = {fields<StaffMember2007>(7), fields<StaffMember2007>(8)};

    // A count of 0 or less cannot dimension the target: it keeps what it held.
    for (const qint32 count : {0, -1}) {
        data.glngReviewStaffCount = count;
        ConvertStaff2002To2007(data, staging);
        ASSERT_EQ(staging.gtStaff2007.size(), 2) << count;
        EXPECT_EQ(staging.gtStaff2007[1].No, QStringLiteral("8"));
    }

    // Fewer entries counted than held: the count rules, the rest is not copied.
    data.glngReviewStaffCount = 1;
    ConvertStaff2007ToCurrent(data, staging);
    ASSERT_EQ(staging.gtStaffMembers.size(), 1);
    EXPECT_EQ(staging.gtStaffMembers[0].No, QStringLiteral("7"));

    // More entries counted than held: the missing ones are empty.
    data.glngReviewStaffCount = 2;
    // The list for 2002 holds one entry against a count of two. Entries 7 and 8 are both replaced,
    // the second by an empty one and not by what stood there.
    ConvertStaff2002To2007(data, staging);
    ASSERT_EQ(staging.gtStaff2007.size(), 2);
    EXPECT_EQ(staging.gtStaff2007[0], fields<StaffMember2007>(1));
    EXPECT_EQ(staging.gtStaff2007[1], StaffMember2007{});

    // A trade code outside the Integer range stays in TradeCodes, its slot stays 0.
    StaffMember wide = fields<StaffMember>(2);
    // 70000 is above 32767, the highest Integer, while -32768 is the lowest and still fits.
    wide.TradeCodes = {70000, -32768};
    staging.gtStaffMembers = {wide};
    data.glngReviewStaffCount = 1;
    ConvertStaffToReview(staging, data);
    ASSERT_EQ(data.gtReviewStaff.size(), 1);
    EXPECT_EQ(data.gtReviewStaff[0].TradeCodes[0], 70000);
    EXPECT_EQ(data.gtReviewStaff[0].TradeCodeSlots[0], 0);
    EXPECT_EQ(data.gtReviewStaff[0].TradeCodeSlots[1], -32768);
}

TEST(StaffConversions, TheWayBackKeepsWhatTheOlderLayoutHolds)
{
    ReviewDataSet data;
    data.glngReviewStaffCount = 1;
    data.gtReviewStaff = {expectedReview(4, 16, true)};
    // An eleventh code has no place in the older roster, which holds ten, so it must drop out
    // without disturbing the others.
    data.gtReviewStaff[0].QualificationCodes[10] = 99;
    data.gtReviewStaff[0].TradeCodes = {0, 0};   // the way back takes them from the slots

    StaffStaging staging;
    ConvertReviewToStaff(data, staging);
    StaffMember current = fields<StaffMember>(4);
    fillTail(current, 4);
    ASSERT_EQ(staging.gtStaffMembers.size(), 1);
    // With TradeCodes set to 0, the expected 41 and 42 can only have come from the slots.
    EXPECT_EQ(staging.gtStaffMembers[0], current);

    ConvertStaffCurrentTo2007(data, staging);
    StaffMember2007 older = fields<StaffMember2007>(4);
    fillTail(older, 4);
    // value(0) gives an empty entry when the list is empty, so a conversion that did nothing fails
    // the comparison instead of reading outside the list.
    EXPECT_EQ(staging.gtStaff2007.value(0), older);

    ConvertStaff2007To2002(data, staging);
    EXPECT_EQ(staging.gtStaff2002.value(0), fields<StaffMember2002>(4));
}

TEST(StaffConversions, StoredSizesOfTheOldLayouts)
{
    // Empty entries, counted by hand: fields 1-22 take 148 bytes with eight marks (22 texts
    // and arrays of texts at 2 bytes each, 12 Longs, one Integer), the 2007 tail adds 31 + 31
    // bytes and eight Integers, and eight more marks 16 bytes.
    EXPECT_EQ(binio::write(StaffMember2002{}).size(), 148);
    // 148 + 62 + 16 = 226, and the sixteen bytes of the further marks make 242 below.
    EXPECT_EQ(binio::write(StaffMember2007{}).size(), 226);
    EXPECT_EQ(binio::write(StaffMember{}).size(), 242);

    StaffMember2002 numbered;
    numbered.No = QStringLiteral("12");
    numbered.QualCodes[0] = 0x01020304;
    const QByteArray bytes = binio::write(numbered);
    // A text is stored as a two-byte length, low byte first, followed by its characters without an
    // end mark: 02 00, then "1" and "2".
    EXPECT_EQ(bytes.left(4), QByteArray::fromHex("02003132"));
    // Four empty names, two empty dates, then the first code.
    EXPECT_EQ(bytes.mid(4 + 12, 4), QByteArray::fromHex("04030201"));
}

TEST(StaffConversions, OldStaffPagesBecomeOneEntryPerRow)
{
    StaffStaging staging;
    staging.gintStaffPageCount = 2;
    // Twenty rows to a page, one page after the other: page 1, row 1 is 1 * 20 + 1 = 21, both
    // counted from 0.
    staging.gtStaffPages = QList<StaffRow20>(40);
    StaffRow20 &row = staging.gtStaffPages[21];   // page 1, row 1
    row.No = 22;
    row.Names[0] = QStringLiteral("山田");
    row.QualificationCodes[9] = 321;
    row.TradeCodes = {7, 255};
    row.Marks = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                 QStringLiteral("e"), QStringLiteral("f")};
    row.Others = {QStringLiteral("w"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")};

    ReviewDataSet data;
    ConvertOldStaffPagesToReview(staging, data);
    ASSERT_EQ(data.glngReviewStaffCount, 40);
    ASSERT_EQ(data.gtReviewStaff.size(), 40);
    EXPECT_EQ(data.gcolStaffOrder.size(), 40);
    // The order list holds indexes from 0, so forty entries end with 39.
    EXPECT_EQ(data.gcolStaffOrder.last(), 39);
    EXPECT_TRUE(data.gtReviewStaff[0].No.isEmpty()) << "an empty row has no number";
    const ReviewStaffMember &entry = data.gtReviewStaff[21];
    EXPECT_EQ(entry.No, QStringLiteral("22"));
    EXPECT_EQ(entry.Names[0], QStringLiteral("山田"));
    EXPECT_EQ(entry.QualificationCodes[9], 321);
    EXPECT_EQ(entry.TradeCodes, (std::array<qint32, 2>{7, 255}));
    // The six old marks do not stay side by side: they go to places 0, 2, 4, 5, 6 and 7, and the
    // remaining ten stay empty.
    EXPECT_EQ(entry.Marks, (std::array<QString, 16>{QStringLiteral("a"), {}, QStringLiteral("b"), {},
                                                    QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e"),
                                                    QStringLiteral("f")}));
    EXPECT_EQ(entry.Others[3], QStringLiteral("z"));
    EXPECT_TRUE(entry.Others[4].isEmpty());

    // No pages: the roster stays.
    staging.gintStaffPageCount = 0;
    // The page list still holds its forty rows; the page count alone decides that nothing is
    // converted.
    ConvertOldStaffPagesToReview(staging, data);
    EXPECT_EQ(data.gtReviewStaff.size(), 40);
}
