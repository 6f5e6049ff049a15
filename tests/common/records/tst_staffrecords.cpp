/*
 * Checks the conversions of staff entries between the current, 2007 and 2002 layouts by comparing
 * whole records. One template fills the members that the three layouts share, and a second adds
 * the Sennin arrays, which only current and 2007 entries are given. The first test chains the
 * steps down to 2002 and back up, each step starting from the output of an earlier one. The second
 * looks at what becomes of a target that already holds entries.
 */
#include <staffrecordconversion.h>
#include <staffrecords.h>

#include <gtest/gtest.h>

namespace {

// Members No to OtherCols with values of their own, `n` telling entries apart.
template<typename Member>
Member entry(int n)
{
    Member m;
    m.No = QString::number(n);
    for (int i = 0; i < 4; ++i)
        m.Names[i] = QStringLiteral("名%1-%2").arg(n).arg(i);
    // One digit is left for the day, so n stays within 1 to 9: entry 2 is born on S45/05/02.
    m.BirthDate = QStringLiteral("S45/05/0%1").arg(n);
    m.HireDate = QStringLiteral("H10/04/01");
    for (int i = 0; i < 10; ++i)
        m.QualCodes[i] = 100000 * n + i + 1;  // beyond the 16-bit codes of older entries
    m.CertNo = QStringLiteral("第%1号").arg(n);
    m.Sex = QStringLiteral("女");
    // Entry 1 gets 2 and -3, so a conversion that loses the sign shows.
    m.TradeCodes = {n + 1, -n - 2};
    m.Title = QStringLiteral("主任");
    m.School = QStringLiteral("工業高校");
    m.Subject = QStringLiteral("建築");
    for (int i = 0; i < 5; ++i) {
        m.Licences[i] = QStringLiteral("免許%1").arg(i);
        m.LicenceDates[i] = QStringLiteral("R0%1/01/01").arg(i + 1);
    }
    m.Career = QStringLiteral("経歴㈱");
    m.Experience = {QStringLiteral("1990"), QStringLiteral("4"), QStringLiteral("2020"), QStringLiteral("3")};
    m.JobType = QStringLiteral("技術");
    m.Note = QStringLiteral("備考～");
    for (std::size_t i = 0; i < m.Marks.size(); ++i)
        m.Marks[i] = QStringLiteral("○%1").arg(i);
    m.Employment = 2;
    m.Office = QStringLiteral("支店");
    m.Address = QStringLiteral("大阪府");
    for (int i = 0; i < 10; ++i)
        m.OtherCols[i] = QStringLiteral("他%1").arg(i);
    return m;
}

template<typename Member>
Member withSennin(Member m, int n)
{
    for (int i = 0; i < 31; ++i) {
        m.SenninKinds[i] = quint8(n + i + 1);
        // Values 200 to 230 need all eight bits: passed through a signed byte they would turn
        // negative.
        m.SenninTrades[i] = quint8(200 + i);
    }
    for (int i = 0; i < 8; ++i)
        m.SenninQuals[i] = qint16(-n - i);
    return m;
}

} // namespace

TEST(StaffRecordConversion, EveryMemberReachesTheNextGeneration)
{
    // Expected entries are built alike for each generation, so a member that a conversion
    // forgets, swaps or truncates makes the whole record differ.
    const QList<StaffMember> current = {withSennin(entry<StaffMember>(1), 1), withSennin(entry<StaffMember>(2), 2)};

    QList<StaffMember2007> down2007;
    ConvertStaffToStaff2007(current, down2007);
    EXPECT_EQ(down2007, (QList<StaffMember2007>{withSennin(entry<StaffMember2007>(1), 1),
                                                 withSennin(entry<StaffMember2007>(2), 2)}));

    QList<StaffMember2002> down2002;
    ConvertStaff2007To2002(down2007, down2002);
    EXPECT_EQ(down2002, (QList<StaffMember2002>{entry<StaffMember2002>(1), entry<StaffMember2002>(2)}));

    // The 2002 entries carry no Sennin values, so after this detour those members are expected as
    // a fresh entry has them.
    QList<StaffMember2007> up2007;
    ConvertStaff2002To2007(down2002, up2007);
    EXPECT_EQ(up2007, (QList<StaffMember2007>{entry<StaffMember2007>(1), entry<StaffMember2007>(2)}));

    QList<StaffMember> up;
    // Starts from down2007, not up2007, so the Sennin values are still there to be compared.
    ConvertStaff2007ToCurrent(down2007, up);
    ASSERT_EQ(up.size(), 2);
    StaffMember expected = withSennin(entry<StaffMember>(2), 2);
    for (std::size_t i = 8; i < expected.Marks.size(); ++i)
        expected.Marks[i].clear();  // the older entries have no marks 8-15
    EXPECT_EQ(up[1], expected);
}

TEST(StaffRecordConversion, TargetTakesTheSourceEntriesOnly)
{
    // What the target held before is discarded, and an empty source empties it.
    QList<StaffMember> current(5, withSennin(entry<StaffMember>(9), 9));
    // Five filled entries meet a single default one: a leftover entry or a leftover member value
    // would break the comparison.
    ConvertStaff2007ToCurrent({StaffMember2007{}}, current);
    EXPECT_EQ(current, QList<StaffMember>{StaffMember{}});

    QList<StaffMember2002> older = {entry<StaffMember2002>(3)};
    ConvertStaff2007To2002({}, older);
    EXPECT_TRUE(older.isEmpty());
}
