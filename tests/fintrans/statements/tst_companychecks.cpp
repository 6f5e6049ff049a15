/*
 * Tests the rules of CDataCheck for company data, fiscal periods, depreciation and discounted
 * notes. fillCompany supplies data that satisfy the company rules; a test then breaks some of it,
 * runs CheckCompanyData or CheckBunsekiDataEasy and compares the complete findings. A check object
 * keeps its findings, so a test with several runs makes a new one for each, while the data set
 * carries changes over from run to run.
 */
#include "checkfixture.h"

namespace {

class CompanyChecks : public CheckTest
{
protected:
    // Everything the company rules want, so that one rule at a time can be broken.
    void fillCompany()
    {
        auto &a = data.gtBunsekiApplication[0];
        a.TradeName = u("山田建設");
        a.PreviousApplication(0, 0) = u("13");
        a.PreviousApplication(0, 1) = u("30");
        a.PreviousLicenceKind[0] = 1;
        a.PreviousLicenceNumber[0] = u("1234");
        a.Field5 = {6, 3, 31};
        a.Field7 = 1;   // applied before
        a.CompanyKind = 1;
        data.gtFiscalPeriods.StartDate[0] = u("2023/4/1");
        data.gtFiscalPeriods.EndDate[0] = u("2024/3/31");
        for (int p = 0; p < 3; ++p)
            data.gtFiscalPeriods.ProfitDate[std::size_t(p)] = u("2024/5/20");
    }
    QStringList texts()
    {
        QStringList list;
        for (const Finding &f : findingsOf(check))
            list.append(f.text);
        return list;
    }
};

} // namespace

TEST_F(CompanyChecks, CompleteDataGivesNothing)
{
    fillCompany();
    check.CheckCompanyData();
    EXPECT_EQ(check.errnum(), 0) << texts().join(u'\n').toStdString();
}

TEST_F(CompanyChecks, EitherPlaceIsEnough)
{
    fillCompany();
    data.gtBunsekiApplication[0].TradeName.clear();
    data.gtCompanyInfo.Names[0] = u("山田建設");
    check.CheckCompanyData();
    EXPECT_EQ(check.errnum(), 0);

    fintrans::CDataCheck both;
    data.gtCompanyInfo.Names[0].clear();
    // A date with day 0 counts as not entered, so with EndDate cleared too the base date is
    // missing in both places.
    data.gtBunsekiApplication[0].Field5[2] = 0;   // day 0
    data.gtFiscalPeriods.EndDate[0].clear();
    data.gtFiscalPeriods.StartDate[0].clear();
    both.CheckCompanyData();
    const QString name = u("[経営状況分析申請書] 商号または名称 と、[会社情報] 会社名 のどちらも入力されていません。どちらかを必ず入力して下さい。");
    const QString date = u("[経営状況分析申請書] 審査基準日 と、[会社情報 決算期] 決算期日 のどちらも入力されていません。どちらかを必ず入力して下さい。");
    const QString months = u("[会社情報 決算期] 決算期間が正しく入力されていません。基準決算、及び前期以前の決算期日を正しく入力してください。(※設立後、初回の決算で12ヶ月に満たない場合を除く)");
    // A missing name or date is logged once for each place that could hold it, on form 6 and on
    // form 4 with its own item number. The period length has one place only and is logged once.
    EXPECT_EQ(findingsOf(both), (QList<Finding>{{name, 1, 6, 37, 1}, {name, 1, 4, 13, 1}, {date, 1, 6, 23, 1}, {date, 1, 4, 4, 1},
                                                {months, 1, 4, 2, 1}}));
}

TEST_F(CompanyChecks, PeriodLengthOrReviewTargetDates)
{
    const QString twelve = u("[会社情報 決算期] 決算期間が正しく入力されていません。基準決算、及び前期以前の決算期日を正しく入力してください。(※設立後、初回の決算で12ヶ月に満たない場合を除く)");
    const QString thirtySix = u("[会社情報 決算期] 決算期間が正しく入力されていません。基準決算、及び前期以前の決算期日を正しく入力してください。(※設立後の営業期間が36ヶ月に満たない場合を除く)");
    const QString from = u("[経営状況分析申請書] 審査対象営業年度－期間（自）と、[会社情報 決算期] 決算期日（自）のどちらも入力されていません。どちらかを必ず入力して下さい。");
    const struct { const char *processingClass; quint8 previousMark; int periodsFilled; QList<QString> expected; } cases[] = {
        {"", 1, 1, {}},                    // 12 months suffice for a company that applied before
        {"", 2, 1, {thirtySix}},           // a first application needs 36
        {"2", 2, 3, {}},
        {"", 2, 2, {thirtySix}},
        {"", 1, 0, {twelve}},
        {"3", 2, 0, {from}},               // the review-target dates stand in: no period rule
    };
    for (const auto &c : cases) {
        fintrans::CDataCheck fresh;
        // Runs before the case's own values are set, since it would put Field7 and the first
        // period back to its defaults.
        fillCompany();
        auto &periods = data.gtFiscalPeriods;
        // Every period up to the fifth is written or cleared, so none is left from the case
        // before. A filled one lasts twelve months, p = 1 running from 2022/4/1 to 2023/3/31. Two
        // periods thus make 24 months, short of 36, and three just reach it.
        for (int p = 0; p < 5; ++p) {
            const bool filled = p < c.periodsFilled;
            periods.StartDate[std::size_t(p)] = filled ? QStringLiteral("%1/4/1").arg(2023 - p) : QString();
            periods.EndDate[std::size_t(p)] = filled ? QStringLiteral("%1/3/31").arg(2024 - p) : QString();
        }
        if (c.periodsFilled == 0)
            periods.EndDate[0] = u("2024/3/31");   // keeps rule 6 and the 至 date quiet
        // This text chooses between the rules. Without any start date, an empty text leads to the
        // twelve-month finding, while "3" leads to the one about the missing start of the review
        // target.
        data.gtBunsekiKikan[0].Field5[0] = u(c.processingClass);
        data.gtBunsekiKikan[0].Field4 = {6, 0, 0, 3, 0, 0, 31, 0, 0};
        data.gtBunsekiApplication[0].Field7 = c.previousMark;
        fresh.CheckCompanyData();
        QList<QString> found;
        for (const Finding &f : findingsOf(fresh))
            found.append(f.text);
        // Rules 1-7b add their text twice; the period rules once.
        QList<QString> expected;
        for (const QString &text : c.expected) {
            expected.append(text);
            if (text == from)
                expected.append(text);
        }
        EXPECT_EQ(found, expected) << c.processingClass << " " << int(c.previousMark) << " " << c.periodsFilled;
    }
}

TEST_F(CompanyChecks, AppropriationDatesOfOldLayoutCorporations)
{
    fillCompany();
    for (int p = 0; p < 3; ++p)
        data.gtFiscalPeriods.ProfitDate[std::size_t(p)].clear();
    data.glngZaimuLayoutType[1] = 1;   // new layout: no appropriation
    check.CheckCompanyData();
    // Three dates are missing but only two are reported, as period 1 uses the new layout. The base
    // period's is an error of level 1, the one two periods back a warning of level 0.
    EXPECT_EQ(findingsOf(check),
              (QList<Finding>{{u("[会社情報 決算期] 利益処分日 が入力されていません。"), 1, 4, 6, 1},
                              {u("（※記入の必要がある場合のみ）[会社情報 決算期] 前々期利益処分日 が入力されていません。"), 0, 4, 7, 1}}));
    fintrans::CDataCheck individual;
    // The dates are still missing here; marking the applications as kind 2 is enough to silence
    // the rule.
    for (auto &a : data.gtBunsekiApplication)
        a.CompanyKind = 2;
    individual.CheckCompanyData();
    EXPECT_EQ(individual.errnum(), 0);
}

TEST_F(CompanyChecks, DepreciationAndDiscountedNotes)
{
    const QString prefix = u("[経営状況分析申請書] ");
    // With the mark set, any entry other than zero contradicts it, and "abc" counts as an entry
    // just like 12. Without the mark, an empty text and "0" each give a warning, but with
    // different wording; 500 passes.
    const struct { int last; quint8 mark; const char *depreciation; const char *expected; qint32 level; } cases[] = {
        {0, 1, "0", nullptr, 0},
        {0, 1, "12", "『当期の減価償却実施額はありません』にチェックが付けられていますが、金額が入力されています。", 1},
        {0, 1, "abc", "『当期の減価償却実施額はありません』にチェックが付けられていますが、金額が入力されています。", 1},
        {0, 0, "", "当期減価償却実施額 が入力されていません。当期の減価償却実施額が無かった場合はゼロを入力し、Quen TZRに電子申請していただく場合は『当期の減価償却実施額はありません』にチェックをつけて下さい。", 0},
        {0, 0, "0", "当期減価償却実施額 が入力されていません。当期の減価償却実施額が無かった場合でQuen TZRに電子申請していただく場合は『当期の減価償却実施額はありません』にチェックをつけて下さい。", 0},
        {0, 0, "500", nullptr, 0},
    };
    for (const auto &c : cases) {
        fintrans::CDataCheck fresh;
        data.gbytBunsekiZeroFlags[0] = c.mark;
        // Keeps the rule for discounted notes quiet, so that whatever is found concerns
        // depreciation.
        data.gbytBunsekiZeroFlags[21] = 1;   // no discounted notes, none entered
        data.gtBunsekiApplication[0].Depreciation[0] = u(c.depreciation);
        data.gtBunsekiApplication[0].DiscountedNotes[0] = u("0");
        fresh.CheckBunsekiDataEasy(c.last);
        if (c.expected)
            EXPECT_EQ(findingsOf(fresh), (QList<Finding>{{prefix + u(c.expected), c.level, 6, 45, 1}})) << c.depreciation;
        else
            EXPECT_EQ(fresh.errnum(), 0) << c.depreciation;
    }
}

TEST_F(CompanyChecks, SecondStepByRuleGenerationAndYearLabels)
{
    for (int p = 0; p < 3; ++p) {
        data.gtBunsekiApplication[std::size_t(p)].Depreciation[0] = u("100");
        data.gtBunsekiApplication[std::size_t(p)].DiscountedNotes[0] = u("5");
    }
    data.gtBunsekiApplication[0].DiscountedNotes[0].clear();
    // Changes the second step for period 1: instead of discounted notes it looks at the
    // depreciation of the period before, which is period 2.
    data.glngZaimuCalcWay[1] = 3;
    data.gtBunsekiApplication[2].Depreciation[0].clear();
    data.gbytBunsekiZeroFlags[0] = 0;
    data.gbytBunsekiZeroFlags[2] = 1;   // period 2 marked without depreciation, yet its text was emptied

    check.CheckBunsekiDataEasy(0);
    // With 0 as the last period only the base period is checked. The gaps prepared in the later
    // periods stay unseen, and the text carries no year label.
    EXPECT_EQ(findingsOf(check),
              (QList<Finding>{{u("[経営状況分析申請書] 受取手形割引高 が入力されていません。当期の受取手形割引高が無かった場合はゼロを入力し、Quen TZRに電子申請していただく場合は『当期の受取手形割引高はありません』にチェックをつけて下さい。"), 0, 6, 46, 1}}));

    fintrans::CDataCheck three;
    three.CheckBunsekiDataEasy(2);
    // Three periods are checked now, so each text names its year. Period 1 has its own
    // depreciation of 100; what its finding misses is the emptied amount of period 2. It is logged
    // under item 46, the same as discounted notes, because it comes from the second step.
    EXPECT_EQ(findingsOf(three),
              (QList<Finding>{{u("[経営状況分析申請書] （基準決算）受取手形割引高 が入力されていません。当期の受取手形割引高が無かった場合はゼロを入力し、Quen TZRに電子申請していただく場合は『当期の受取手形割引高はありません』にチェックをつけて下さい。"), 0, 6, 46, 1},
                              {u("[経営状況分析申請書] （前期）前期減価償却実施額 が入力されていません。前期の減価償却実施額が無かった場合はゼロを入力し、Quen TZRに電子申請していただく場合は『前期の減価償却実施額はありません』にチェックをつけて下さい。"), 0, 6, 46, 1}}));
}
