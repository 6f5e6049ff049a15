// Starting a new fiscal period: the shift of the review data set and the member that runs it on
// a file.

#include "reviewfilefixture.h"

#include <FileControl.h>
#include <libraryhooks.h>
#include <periodshift.h>
#include <reviewdata.h>
#include <reviewfile.h>
#include <reviewreset.h>

#include <msgbox.h>
#include <testsupport.h>

#include <QFile>

#include <gtest/gtest.h>

using namespace fintrans;
using reviewfixture::u;

namespace {

// Fixture for the tests that call ShiftFiscalPeriods directly. The call takes no arguments and
// works on the current review data set, so a test fills slot 0 through d(), runs the shift and
// reads the same set again.
class PeriodShiftTest : public ::testing::Test
{
protected:
    // Tests set only the fields they care about and rely on InitReviewDataSet for the rest. The
    // member fresh is constructed before SetUp runs, so the initialisation lands in this test's
    // own data set.
    void SetUp() override
    {
        msgbox::scriptAnswers({});
        InitReviewDataSet();
    }
    void TearDown() override { msgbox::resetScript(); }

    ReviewDataSet &d() { return fresh.data(); }
    void setPeriod(int i, const char *number, const char *start, const char *end)
    {
        d().gtFiscalPeriods.PeriodNo[i] = u(number);
        d().gtFiscalPeriods.StartDate[i] = u(start);
        d().gtFiscalPeriods.EndDate[i] = u(end);
    }

    ReviewDataOverride fresh;
};

} // namespace

TEST_F(PeriodShiftTest, TheClosedPeriodMovesBackAndANewOneFollowsIt)
{
    setPeriod(0, "12", "2020/04/01", "2021/03/31");
    d().gtFiscalPeriods.ProfitDate[0] = u("2021/05/28");
    // A period in the middle of the history shows that the whole list moves by one slot (4 to 5),
    // not just the period being closed.
    setPeriod(4, "8", "2016/04/01", "2017/03/31");
    d().gtHojinZaimu[0].BS[1] = vb::Variant(1234.0);
    d().gtHojinZaimu[0].Cost[30] = vb::Variant(qint16(1));
    d().gtZaimuNotes[0].Notes1(3, 1) = u("closed note");
    d().glngZaimuLayoutType[0] = 0;
    d().glngZaimuCalcWay[0] = 2;
    // 2021/02/29 looks like a date but does not exist, as 2021 is no leap year, so it must end up
    // empty just like "x".
    d().gtCompanyInfo.Dates = {u("2020/04/01"), u("2021/03/31"), u("2021/02/29"), u("2021/05/28"), u(""), u("x")};
    // Copies, not references: after the shift slot 0 holds the new period, and the closed values
    // have to be compared with slot 1.
    const HojinZaimu closed = d().gtHojinZaimu[0];
    const ZaimuNotes closedNotes = d().gtZaimuNotes[0];

    ShiftFiscalPeriods();

    const FiscalPeriods &f = d().gtFiscalPeriods;
    EXPECT_EQ(f.PeriodNo[0], u("13"));
    EXPECT_EQ(f.StartDate[0], u("2021/04/01"));
    EXPECT_EQ(f.EndDate[0], u("2022/03/31"));
    EXPECT_EQ(f.ProfitDate[0], u("2022/05/28"));
    EXPECT_EQ(f.PeriodNo[1], u("12"));
    EXPECT_EQ(f.StartDate[1], u("2020/04/01"));
    EXPECT_EQ(f.PeriodNo[5], u("8"));
    EXPECT_EQ(d().gtHojinZaimu[1], closed);
    EXPECT_EQ(d().gtZaimuNotes[1], closedNotes);
    // The new period gets layout 1 and calculation way 3 although the closed one had 0 and 2. The
    // closed period keeps its own values in slot 1, so its figures are still read by the rules
    // they were entered under.
    EXPECT_EQ(d().glngZaimuLayoutType[0], 1);
    EXPECT_EQ(d().glngZaimuLayoutType[1], 0);
    EXPECT_EQ(d().glngZaimuCalcWay[0], 3);
    EXPECT_EQ(d().glngZaimuCalcWay[1], 2);
    EXPECT_EQ(d().gtHojinZaimu[0].Cost[30].toDouble(), 0);
    EXPECT_EQ(d().gtHojinZaimu[0].BS[1].toDouble(), 0);
    EXPECT_EQ(d().gtHojinZaimu[0].BSName[119], u("純資産合計"));
    // The company's dates: 0 and 1 stay, the others move a year or empty when no date.
    EXPECT_EQ(d().gtCompanyInfo.Dates[0], u("2020/04/01"));
    EXPECT_EQ(d().gtCompanyInfo.Dates[3], u("2022/05/28"));
    EXPECT_TRUE(d().gtCompanyInfo.Dates[2].isEmpty());
    EXPECT_TRUE(d().gtCompanyInfo.Dates[5].isEmpty());
}

TEST_F(PeriodShiftTest, NumbersAndDatesThatAreMissingOrNoNumbers)
{
    // The new start is the day after the closed end, or the closed start plus a year when there is
    // no end. The new end is the day before the start's next anniversary: closing on 2020/02/29
    // gives 2020/03/01 to 2021/02/28. A number that is empty or not numeric stays as it is, and
    // without either date both new dates stay empty.
    const struct { const char *number, *start, *end, *newNumber, *newStart, *newEnd; } cases[] = {
        {"1a2", "2020/04/01", "2021/03/31", "1a2", "2021/04/01", "2022/03/31"},
        {"", "2020/04/01", "", "", "2021/04/01", "2022/03/31"},
        {"5", "", "", "6", "", ""},
        {"9", "", "2021/02/28", "10", "2021/03/01", "2022/02/28"},
        {"3", "2019/03/01", "2020/02/29", "4", "2020/03/01", "2021/02/28"},
    };
    for (const auto &c : cases) {
        // Each case needs a newly initialised set, or the periods shifted by the case before would
        // still be in it.
        InitReviewDataSet();
        setPeriod(0, c.number, c.start, c.end);
        ShiftFiscalPeriods();
        const FiscalPeriods &f = d().gtFiscalPeriods;
        EXPECT_EQ(f.PeriodNo[0], u(c.newNumber)) << c.number;
        EXPECT_EQ(f.StartDate[0], u(c.newStart)) << c.number;
        EXPECT_EQ(f.EndDate[0], u(c.newEnd)) << c.number;
        EXPECT_EQ(f.PeriodNo[1], u(c.number));
    }
}

TEST_F(PeriodShiftTest, EraYearsWrapAndFebruaryKeepsItsLastDay)
{
    // {new period's start, era year, month, day} -> {era year, day}
    const struct { const char *closedEnd; int year, month, day, newYear, newDay; } cases[] = {
        {"2021/03/31", 99, 4, 1, 1, 1},
        {"2011/03/31", 23, 2, 28, 24, 29},   // 平成24 is 2012, a leap year
        {"2012/03/31", 24, 2, 29, 25, 28},
        {"2013/03/31", 25, 2, 28, 26, 28},
        {"2023/03/31", 5, 2, 28, 6, 29},     // 令和6 is 2024, a leap year
        {"2024/03/31", 6, 2, 29, 7, 28},
    };
    for (const auto &c : cases) {
        InitReviewDataSet();
        setPeriod(0, "1", "", c.closedEnd);
        d().gtBunsekiApplication[0].Field5 = {quint8(c.year), quint8(c.month), quint8(c.day)};
        // Three dates are stored by part, not one after another: years from 0, months from 3, days
        // from 6. Date n therefore sits at n, n + 3 and n + 6.
        auto &kikan = d().gtBunsekiKikan[0].Field3;
        kikan[0] = quint8(c.year);
        kikan[3] = quint8(c.month);
        kikan[6] = quint8(c.day);
        ShiftFiscalPeriods();
        const auto &field5 = d().gtBunsekiApplication[0].Field5;
        EXPECT_EQ(field5[0], c.newYear) << c.closedEnd;
        EXPECT_EQ(field5[2], c.newDay) << c.closedEnd;
        const auto &moved = d().gtBunsekiKikan[0].Field3;
        EXPECT_EQ(moved[0], c.newYear) << c.closedEnd;
        EXPECT_EQ(moved[6], c.newDay) << c.closedEnd;
        EXPECT_EQ(moved[1], c.year) << "date 1 takes the old date 0";
        EXPECT_EQ(moved[7], c.day);
    }
}

TEST_F(PeriodShiftTest, OpeningBalancesOfAnOldLayoutPeriod)
{
    d().glngPrefCode = 1;
    d().glngZaimuLayoutType[0] = 0;
    auto &b = d().gtHojinZaimu[0].BS;
    // Each line holds its own index as its amount, so the sums expected below show which balance
    // sheet lines went into them.
    for (int i = 92; i <= 111; ++i)
        b[std::size_t(i)] = vb::Variant(double(i));
    // The amount differs from the index to make this line stand out: it enters the opening
    // balances with its sign reversed, as -250 in column 10 and again within the total of column
    // 12, which comes to 249.
    b[110] = vb::Variant(250.0);
    d().gtHojinZaimu[0].BSName[123].clear();
    d().gtHojinZaimu[0].BSName[124].clear();
    d().gtHojinZaimu[0].Appr[21] = vb::Variant(77.0);
    d().gtKojinZaimu[0].BS[46] = vb::Variant(88.0);

    ShiftFiscalPeriods();

    const EquityChanges &e = d().gtEquityChanges[0];
    EXPECT_EQ(e.Amount(0, 10).toDouble(), -250);
    EXPECT_EQ(e.Amount(0, 7).toDouble(), 103 + 102);
    EXPECT_EQ(e.Amount(0, 12).toDouble(), 92 + 93 + 99 + 106 - 250 + 109);
    EXPECT_EQ(e.Amount(0, 16).toDouble(), 108 + 0 + 107);
    // Row 50 is the closing row. With no movements yet in the new period it must equal the opening
    // row 0 in every column.
    for (int c = 0; c <= 20; ++c)
        EXPECT_EQ(e.Amount(50, c), e.Amount(0, c)) << c;
    // B(103) > 0 adds 別途 to an empty name; prefecture 1 fills what is still empty.
    EXPECT_EQ(e.ColumnName[0], u("任意"));
    EXPECT_EQ(e.ColumnName[1], u("別途"));
    EXPECT_EQ(d().gtHojinZaimu[0].PL[68].toDouble(), 77);
    EXPECT_EQ(d().gtKojinZaimu[0].BS[42].toDouble(), 88);
    EXPECT_EQ(d().gtZaimuFlags[0].Flag[7], 1);
}

TEST_F(PeriodShiftTest, OpeningBalancesOfANewLayoutPeriod)
{
    d().glngPrefCode = 1;
    // With layout 1 the opening row comes from the closing row 50 of the closed period's equity
    // table, not from balance sheet lines as in the test before.
    d().glngZaimuLayoutType[0] = 1;
    EquityChanges &closed = d().gtEquityChanges[0];
    for (int c = 0; c <= 20; ++c)
        closed.Amount(50, c) = vb::Variant(double(c + 1));
    closed.ColumnName[0].clear();
    closed.ColumnName[1].clear();

    ShiftFiscalPeriods();

    const EquityChanges &e = d().gtEquityChanges[0];
    EXPECT_EQ(e.Amount(0, 20).toDouble(), 21);
    EXPECT_EQ(e.Amount(50, 0).toDouble(), 1);
    EXPECT_EQ(e.ColumnName[0], u("任意"));
    EXPECT_EQ(e.ColumnName[1], u("その他"));
}

TEST_F(PeriodShiftTest, ReviewYearsAndCompletedWorksMoveBack)
{
    setPeriod(0, "1", "2020/04/01", "2021/03/31");
    KeisinApplication &k = d().gtKeisinApplication[0];
    k.Field7 = 1;
    k.Dates(1, 1) = {30, 3, 31};
    k.Kind.Field2[2] = 5.5f;
    k.CompletedWorks(4, 0) = vb::Variant(10.0);
    d().gtKeisinApplicationHeader[0].TradeTexts(7, 0) = u("header text");
    d().gtKeisinApplicationHeader[0].Field4 = {u("a"), u("b"), u("c"), u("d"), u("e"), u("f"), u("g"), u("h")};
    d().gtCompletedWorksInput.Dates1[0] = {2, 4, 1};
    d().gtCompletedWorksInput.Columns[0][3] = u("x");

    ShiftFiscalPeriods();

    EXPECT_EQ(d().gtKeisinApplication[1].Dates(1, 1), (EraYMD{30, 3, 31}));
    const KeisinApplication &shifted = d().gtKeisinApplication[0];
    // The old date 30/3/31 turns into the end of the earlier year, 30/3 with day 0, and that year
    // begins in 29/4. The date itself moves on to 31/3/31.
    EXPECT_EQ(shifted.Dates(0, 0), (EraYMD{29, 4, 0}));
    EXPECT_EQ(shifted.Dates(0, 1), (EraYMD{30, 3, 0}));
    EXPECT_EQ(shifted.Dates(1, 1), (EraYMD{31, 3, 31}));
    // The value moves six places on, from 2 to 8, and its old place is cleared for the new year.
    EXPECT_EQ(shifted.Kind.Field2[8], 5.5f);
    EXPECT_EQ(shifted.Kind.Field2[2], 0.0f);
    EXPECT_EQ(shifted.CompletedWorks(4, 1).toDouble(), 10);
    EXPECT_EQ(shifted.CompletedWorks(4, 0).toDouble(), 0);
    // The header's text goes to two places: into the new application, and one column back within
    // the header, where column 0 is emptied.
    EXPECT_EQ(shifted.TradeTexts(7, 0), u("header text"));
    const KeisinApplicationHeader &header = d().gtKeisinApplicationHeader[0];
    EXPECT_TRUE(header.TradeTexts(7, 0).isEmpty());
    EXPECT_EQ(header.TradeTexts(7, 1), u("header text"));
    // Traced from a to h: slot 0 takes the old slot 4 (e), slots 1 to 3 take a, b and c, and d
    // drops out. Slot 4 is set to 12, slot 5 takes the old e, f stays, g drops out and h stays.
    const std::array<QString, 8> field4 = {u("e"), u("a"), u("b"), u("c"), u("12"), u("e"), u("f"), u("h")};
    EXPECT_EQ(header.Field4, field4);
    // Completed works: the new period's dates as era dates (2021/04/01 is 令和3).
    const CompletedWorksTable &works = d().gtCompletedWorksInput;
    EXPECT_EQ(works.Dates1[0], (EraYMD{3, 4, 1}));
    EXPECT_EQ(works.Dates1[5], (EraYMD{4, 3, 31}));
    EXPECT_EQ(works.Dates1[1], (EraYMD{2, 4, 1}));
    EXPECT_EQ(works.Columns[1][3], u("x"));
    // The new period's column starts with the text 0, not with an empty string.
    EXPECT_EQ(works.Columns[0][3], u("0"));
}

namespace {

// Fixture for UpdateAcPeriod, which runs the shift on files. Each test works in a folder named
// after itself, so files of different tests cannot mix.
class UpdateAcPeriodTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        msgbox::scriptAnswers({});
        folder = testsupport::freshFolder(QString::fromLatin1(
            ::testing::UnitTest::GetInstance()->current_test_info()->name()));
        statementHooks().RecalcZaimuDetails = [this] {
            ++recalculated;
            reviewData().gtKojinBSLines.Amount[37] = u("5000");
        };
    }
    void TearDown() override
    {
        msgbox::resetScript();
        // The hooks are shared and outlive the test, while the lambda holds this. Left in place,
        // it would be called on a destroyed fixture.
        statementHooks() = StatementHooks();
    }
    QString path(const char *name) const { return folder + QLatin1Char('/') + QString::fromUtf8(name); }

    ReviewDataOverride fresh;
    FileControl control;
    QString folder;
    int recalculated = 0;
};

} // namespace

TEST_F(UpdateAcPeriodTest, WritesTheShiftedFileToTheGivenTargetOrInPlace)
{
    const QString source = path("closed.tdt");
    ASSERT_TRUE(control.CreateNewFileEx(source, 13, 0, 0, 0, 0, 0));
    reviewData().gtFiscalPeriods.StartDate[0] = u("2020/04/01");
    reviewData().gtFiscalPeriods.EndDate[0] = u("2021/03/31");
    ASSERT_TRUE(WriteReviewFile(source, 1));
    // The bytes are kept to prove that a run with a separate target leaves the source unchanged.
    const QByteArray original = testsupport::readFile(source);

    const QString target = path("next.tdt");
    ASSERT_TRUE(control.UpdateAcPeriod(source, target));
    EXPECT_EQ(recalculated, 1);
    EXPECT_EQ(testsupport::readFile(source), original);
    // Reading the target back replaces the data in memory, so the checks below see what was
    // written and not what the run left behind.
    ASSERT_TRUE(ReadReviewFile(target, 1));
    EXPECT_EQ(reviewData().gtFiscalPeriods.StartDate[0], u("2021/04/01"));
    EXPECT_EQ(reviewData().gtKojinBSBreakdown.Amount(27, 0), u("5000"));

    // Without a target the source itself is overwritten. The first run did not touch it, so this
    // is again a single shift and the period ends in 2022, not 2023.
    ASSERT_TRUE(control.UpdateAcPeriod(source));
    ASSERT_TRUE(ReadReviewFile(source, 1));
    EXPECT_EQ(reviewData().gtFiscalPeriods.EndDate[0], u("2022/03/31"));
    EXPECT_EQ(reviewData().gtFiscalPeriods.EndDate[1], u("2021/03/31"));

    EXPECT_FALSE(control.UpdateAcPeriod(QString(), target));
    EXPECT_FALSE(control.UpdateAcPeriod(path("missing.tdt"), target));
    // A failed run must not leave a new file under the missing source's name.
    EXPECT_FALSE(QFile::exists(path("missing.tdt")));
}
