/*
 * Tests the notice that a breakdown entry above one hundredth of total assets will be printed as
 * its own account. Totals and entries are text in yen. The corporation test covers which rows
 * count and in what order they are reported, and the individual test covers the threshold itself.
 */
#include "checkfixture.h"

namespace {

class PercentChecks : public CheckTest
{
};

const char *kTail = " は資産総額の100分の1を超えているため財務諸表に科目計上されます。(標準書式以外の財務諸表では科目計上されません。）";

} // namespace

TEST_F(PercentChecks, CorporationEntriesAboveOneHundredthOfTotalAssets)
{
    auto &breakdown = data.gtHojinBSBreakdown;
    data.gtHojinBSLines.Amount[55] = u("1000000");   // threshold 10,000 yen
    breakdown.Amount(11, 0) = u("999999");            // entry 0 is never tested
    // Equal to the threshold, so not reported; 10,001 on the next row is.
    breakdown.Amount(11, 1) = u("10000");
    breakdown.Amount(11, 2) = u("10001");
    breakdown.Name(11, 2) = u("前渡金");
    breakdown.Amount(11, 3) = u("20000");
    breakdown.Name(11, 3) = u("立替金");
    breakdown.Amount(49, 3) = u("50000");
    breakdown.Name(49, 3) = u("長期未払金");
    breakdown.Amount(49, 4) = u("50000");             // beyond the section's range
    breakdown.Amount(16, 1) = u("abc");
    check.setSelYear(1);
    check.CheckZaimuOverPercentageHojin();
    EXPECT_EQ(findingsOf(check), (QList<Finding>{{u("[法人－貸借対照表] その他流動資産 - 前渡金") + u(kTail), 0, 7, 53, 1},
                                                 {u("[法人－貸借対照表] その他流動資産 - 立替金") + u(kTail), 0, 7, 53, 1},
                                                 {u("[法人－貸借対照表] その他固定負債 - 長期未払金") + u(kTail), 0, 7, 58, 1}}));
    // The message text names no period, so the log entry has to carry it.
    EXPECT_EQ(check.ErrLogs().items().first()->YearFlg, 1);
}

TEST_F(PercentChecks, ThresholdIsTruncatedAndEmptyTotalsTestNothing)
{
    // A hundredth of 1050 is 10.5, cut to 10, so 11 is reported and 10 is not.
    const struct { const char *total; const char *amount; bool reported; } cases[] = {
        {"1050", "11", true}, {"1050", "10", false}, {"", "99999999", false}, {"x", "99999999", false},
    };
    for (const auto &c : cases) {
        fintrans::CDataCheck fresh;
        data.gtKojinBSLines.Amount[18] = u(c.total);
        // Entry 0 does count on this line, and its missing name leaves the text after the hyphen
        // empty.
        data.gtKojinBSBreakdown.Amount(26, 0) = u(c.amount);
        fresh.CheckZaimuOverPercentageKojin();
        EXPECT_EQ(fresh.errnum(), c.reported ? 1 : 0) << c.total << " " << c.amount;
        if (c.reported) {
            EXPECT_EQ(findingsOf(fresh).first(), (Finding{u("[個人－貸借対照表] その他固定負債 - ") + u(kTail), 0, 11, 70, 2}));
        }
    }
}
