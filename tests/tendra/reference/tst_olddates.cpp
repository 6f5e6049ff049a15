// The four fiscal periods before the current one: loading, storing and their derivation.

#include <frmOldDate.h>
#include <olddates.h>

#include <applicationstate.h>
#include <msgbox.h>

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Fills only slot 0, the current period; the derivation has to work from these three texts,
// without an end date.
FiscalPeriods current(const char *number, const char *start, const char *profit)
{
    FiscalPeriods periods;
    periods.PeriodNo[0] = u(number);
    periods.StartDate[0] = u(start);
    periods.ProfitDate[0] = u(profit);
    return periods;
}

} // namespace

TEST(OldDates, DerivesTheEarlierPeriodsFromTheCurrentOne)
{
    // Row 0 is the period just before the current one. Starts go back a year at a time, and each
    // end is the day before the following start. Number 3 leaves only periods 2 and 1, so the
    // other rows get no start or end, yet profit dates fill all four rows. A number that cannot be
    // read, such as 五, is flagged invalid but still leaves the profit dates derived.
    const struct
    {
        const char *number, *start, *profit;
        std::array<const char *, 4> numbers, starts, ends, profits;
        bool valid;
    } cases[] = {
        {"5", "平成18年04月01日", "",
         {"4", "3", "2", "1"},
         {"平成17年04月01日", "平成16年04月01日", "平成15年04月01日", "平成14年04月01日"},
         {"平成18年03月31日", "平成17年03月31日", "平成16年03月31日", "平成15年03月31日"},
         {"", "", "", ""}, true},
        {"3", "令和03年04月01日", "令和03年06月25日",
         {"2", "1", "", ""},
         {"令和02年04月01日", "平成31年04月01日", "", ""},
         {"令和03年03月31日", "令和02年03月31日", "", ""},
         {"令和02年06月25日", "令和01年06月25日", "平成30年06月25日", "平成29年06月25日"}, true},
        // Leap year: the period before ends on 29 February and starts on 1 March.
        {"2", "令和02年03月01日", "", {"1", "", "", ""}, {"平成31年03月01日", "", "", ""},
         {"令和02年02月29日", "", "", ""}, {"", "", "", ""}, true},
        {"1", "平成18年04月01日", "", {"", "", "", ""}, {"", "", "", ""}, {"", "", "", ""}, {"", "", "", ""}, true},
        {"2", "", "", {"1", "", "", ""}, {"", "", "", ""}, {"", "", "", ""}, {"", "", "", ""}, true},
        {"五", "平成18年04月01日", "平成18年06月30日", {"", "", "", ""}, {"", "", "", ""}, {"", "", "", ""},
         {"平成17年06月30日", "平成16年06月30日", "平成15年06月30日", "平成14年06月30日"}, false},
    };
    for (const auto &c : cases) {
        const DerivedPeriods derived = DerivePeriods(current(c.number, c.start, c.profit));
        EXPECT_EQ(derived.periodNumberValid, c.valid) << c.number;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(derived.rows.PeriodNo[i], u(c.numbers[i])) << c.number << " row " << i;
            EXPECT_EQ(derived.rows.StartDate[i], u(c.starts[i])) << c.number << " row " << i;
            EXPECT_EQ(derived.rows.EndDate[i], u(c.ends[i])) << c.number << " row " << i;
            EXPECT_EQ(derived.rows.ProfitDate[i], u(c.profits[i])) << c.number << " row " << i;
        }
    }
}

TEST(OldDates, LoadsAndStoresOnlyTheEarlierPeriods)
{
    FiscalPeriods periods;
    // Numbers run from 20 down to 6, so each slot is recognisable and a store that strays into
    // slot 0 or 5 shows up.
    for (int p = 0; p < 15; ++p)
        periods.PeriodNo[p] = QString::number(20 - p);
    periods.StartDate[1] = u("平成17年4月1日");
    periods.EndDate[1] = u("日付ではない");
    OldPeriodRows rows = LoadPeriods(periods);
    EXPECT_EQ(rows.PeriodNo[0], u("19"));
    EXPECT_EQ(rows.StartDate[0], u("平成17年04月01日"));
    EXPECT_EQ(rows.EndDate[0], QString());

    rows.PeriodNo[3] = u("abc");
    rows.ProfitDate[2] = u("R2/6/1");
    // Row 0 goes back to slot 1. Text that is no date is stored as empty and replaces the date
    // held there, while a period number such as "abc" is stored as typed.
    rows.StartDate[0] = u("違う");
    StorePeriods(rows, periods);
    EXPECT_EQ(periods.PeriodNo[4], u("abc"));
    EXPECT_EQ(periods.ProfitDate[3], u("令和02年06月01日"));
    EXPECT_EQ(periods.StartDate[1], QString());
    EXPECT_EQ(periods.PeriodNo[0], u("20"));
    EXPECT_EQ(periods.PeriodNo[5], u("15"));

    EXPECT_EQ(PeriodEndFor(u("平成18年04月01日")), u("平成19年03月31日"));
    // Six bare digits are read as era year, month and day: 18 is taken as 平成18年, giving the same
    // end as the line above.
    EXPECT_EQ(PeriodEndFor(u("180401")), u("平成19年03月31日"));
    EXPECT_EQ(PeriodEndFor(u("x")), QString());
}

TEST(OldDates, DialogDerivesStoresAndLocks)
{
    ScopedApplicationState scope;
    // The number is unreadable and the start empty, so only the profit dates can be derived.
    appState().gtFiscalPeriods = current("五", "", "平成18年06月30日");
    msgbox::scriptAnswers({});
    {
        frmOldDate dialog;
        dialog.cmdCalc->click();
        ASSERT_EQ(msgbox::shownMessages().size(), 1);
        EXPECT_EQ(msgbox::shownMessages()[0].prompt, u("当期の決算期が正しく入力されていません。"));
        // The message does not stop the calculation: row 3 is four years back, from 平成18年 to
        // 平成14年.
        EXPECT_EQ(dialog.txtProfDate[3]->text(), u("平成14年06月30日"));
        EXPECT_EQ(dialog.txtAcPeriod[0]->text(), QString());
        // A first day typed fills the last day of its row.
        dialog.txtAcDateS[1]->setText(u("平成18年04月01日"));
        EXPECT_EQ(dialog.txtAcDateE[1]->text(), u("平成19年03月31日"));
        dialog.cmdOK->click();
    }
    // Dialog row 1 lands in slot 2 and row 3 in slot 4, one further on because slot 0 is the
    // current period. That slot must keep its 五 after OK.
    EXPECT_EQ(appState().gtFiscalPeriods.EndDate[2], u("平成19年03月31日"));
    EXPECT_EQ(appState().gtFiscalPeriods.ProfitDate[4], u("平成14年06月30日"));
    EXPECT_EQ(appState().gtFiscalPeriods.PeriodNo[0], u("五"));
    {
        frmOldDate dialog;
        // Without edit access the dates can still be viewed, and Cancel has to stay enabled as the
        // way out.
        dialog.setEditAccess(false);
        EXPECT_TRUE(dialog.txtAcDateS[0]->isReadOnly());
        EXPECT_FALSE(dialog.cmdCalc->isEnabled());
        EXPECT_FALSE(dialog.cmdOK->isEnabled());
        EXPECT_TRUE(dialog.cmdCancel->isEnabled());
    }
    msgbox::resetScript();
}
