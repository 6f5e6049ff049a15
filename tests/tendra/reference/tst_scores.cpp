// The management-review scores on small synthetic score tables whose bands are chosen to show
// the edges; the shipped tables are never used here.

#include <genkaitem.h>
#include <kansan.h>
#include <mdlCalcP.h>
#include <mdlDataFileIOBasic.h>
#include <mdlTdtFileIO.h>

#include <MdlRegistory.h>
#include <companyrecords.h>
#include <msgbox.h>
#include <testsupport.h>

#include <gtest/gtest.h>

#include <memory>

using vb::Decimal;

namespace {

QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

Decimal d(const char *text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

scores::ScoreTables syntheticTables()
{
    scores::ScoreTables t;
    // X1: band 0 fixed at 1,000,000; band 1 from 500,000 as v / 1000 + 1000; bands 2-43 ten
    // thousand apart as v / 1000 + i, band 43 without a divisor; band 44 from 0 as v / 100 + 500.
    t.gtX1Bands[0] = {0, 1000000, 2000, 0, 0, 0};
    t.gtX1Bands[1] = {0, 500000, 0, 1, 1000, 1000};
    for (int i = 2; i <= 43; ++i)
        t.gtX1Bands[std::size_t(i)] = {0, 500000 - (i - 1) * 10000, 0, 1, 1000, i};
    t.gtX1Bands[43].Divisor = 0;
    t.gtX1Bands[44] = {0, 0, 580, 1, 100, 500};
    // X2: equity points 60 - i from a ratio of 600 - 10 i, staff points 30 - j from 600 - 20 j;
    // X2 = 1000 + the sum, but the sum 45 has no row.
    for (int i = 0; i <= 59; ++i)
        t.gtEquityBands[std::size_t(i)] = {0, 600 - 10 * i, qint16(60 - i)};
    for (int j = 0; j <= 29; ++j)
        t.gtStaffBands[std::size_t(j)] = {0, 600 - 20 * j, qint16(30 - j)};
    for (int k = 0; k <= 90; ++k)
        t.gtX2Table[std::size_t(k)] = {0, k == 45 ? -1 : k, qint16(1000 + k)};
    // W: 1000 + the sum of the points.
    for (int j = 0; j < 104; ++j)
        t.gtWTable[std::size_t(j)] = {0, j, qint16(1000 + j)};
    for (int m = 0; m <= 29; ++m)
        t.gtYearsBands[std::size_t(m)] = {0, 35 - m, qint16(30 - m)};
    for (int n = 0; n <= 7; ++n)
        t.gtSafetyTable[std::size_t(n)] = {0, (7 - n) * 100000, {0, 0, 0.5f, 1, 1.5f, 2, 3}};
    t.gtSafetyTable[8].Column = {10, 8, 6, 4, 2, 1, 0};
    for (int n = 0; n <= 5; ++n)
        t.gtAccountantTable[std::size_t(n)] = {0, (5 - n) * 100000, {3, 2, 1, 0.4f, -1, 0}};
    t.gtAccountantTable[1].Column = {5, 4, -1, -1, -1, 0};
    t.gtAccountantTable[6].Column = {10, 8, 6, 4, 2, 0};
    t.gsngWelfareTable = {0, 0, 0, -10, 15, 10, 10, 15, 0, -40, -40, 0, 0, 0, 0, 0};
    // Z: 1000 - a from 290 - 10 a; 500 below 10.
    for (int a = 0; a <= 28; ++a)
        t.gtZBands[std::size_t(a)] = {0, 290 - 10 * a, qint16(1000 - a)};
    t.gtZBands[29] = {0, 0, 500};
    t.gtQualificationClasses[0] = {0, u("113"), u("一級土木施工管理技士"), {}};
    t.gtQualificationClasses[0].TradeClass[0] = 5;
    t.gtQualificationClasses[0].TradeClass[4] = 5;
    t.gtQualificationClasses[1] = {0, u("214"), u("二級土木施工管理技士"), {}};
    t.gtQualificationClasses[1].TradeClass[0] = 2;
    return t;
}

ReviewSettings settings(qint32 fraction0 = 2, qint32 fraction1 = 2)
{
    ReviewSettings s;
    s.Fraction = {fraction0, fraction1};
    s.KankoCalc = 0;
    s.SaleFlg = 0;
    s.SoshihonFlg = 1;
    s.KansanCalc = 2;
    return s;
}

// A data set, its fiscal periods, the tables and a result store for one calculation.
struct Fixture
{
    std::unique_ptr<TdtDataSet> data = std::make_unique<TdtDataSet>();
    FiscalPeriods periods;
    scores::ScoreTables tables = syntheticTables();
    KansanData kansan;
    ScoreResults results;
    ReviewSettings options = settings();
    qint32 calcWay = 1;

    Fixture()
    {
        data->gtBunsekiApplication[0].CompanyKind = 1;
        review::KeisinApplication &app = data->gtKeisinApplication[0];
        app.Field7 = 1;   // two-year averages
        app.TradeFlags.Field4 = 1;
        app.TradeFlags.Field5 = 1;
    }

    ScoreSources sources() { return ScoreSources{*data, periods, options, calcWay, tables, kansan}; }
    review::KeisinApplication &app() { return data->gtKeisinApplication[0]; }
    void works(int row, qint64 a0, qint64 a1, qint64 a2 = 0)
    {
        app().CompletedWorks(row, 0) = Decimal(a0);
        app().CompletedWorks(row, 1) = Decimal(a1);
        app().CompletedWorks(row, 2) = Decimal(a2);
    }
};

void setPeriod(FiscalPeriods &periods, int i, const char *start, const char *end)
{
    periods.StartDate[std::size_t(i)] = u(start);
    periods.EndDate[std::size_t(i)] = u(end);
}

} // namespace

TEST(ScoreAverages, TwoAndThreeYearAveragesAndTheirRounding)
{
    const struct {
        int span;
        qint32 fraction0, fraction1;
        qint64 a0, a1, a2;
        const char *expected;
    } cases[] = {
        {2, 0, 0, 1000, 901, 900, "934"},   // H = 900.5 rounded up to 901, (1000 + 1802) / 3
        {1, 2, 1, 1001, 1000, 0, "1000"},   // 1000.5 truncated
        {1, 2, 2, 1001, 1000, 0, "1001"},
        {0, 2, 2, 1001, 1000, 5000, "1001"},   // any span but 2 is a two-year average
        {1, 2, 7, 1001, 1000, 0, "0"},         // an unknown mode sets nothing: empty
        {2, 2, 7, 1000, 901, 900, "901"},      // ... and the three-year stage keeps the two-year one
    };
    for (const auto &c : cases) {
        Fixture f;
        f.options = settings(c.fraction0, c.fraction1);
        f.app().Field7 = quint8(c.span);
        f.works(5, c.a0, c.a1, c.a2);
        EXPECT_EQ(AverageWorks(f.sources(), 5), d(c.expected)) << c.span << " " << c.a0;
    }

    // T: with span 0 the per-trade averages are two-year ones and T a three-year one.
    Fixture f;
    f.app().Field7 = 0;
    f.works(1, 900, 600, 400);
    f.works(2, 300, 100, 101);
    f.works(28, 0, 99999, 99999);   // part rows are not added again
    f.works(32, 1200, 700, 501);
    EXPECT_EQ(TotalAverageWorks(f.sources()), d("601"));   // 500 + 100.5 rounded to 101
    EXPECT_EQ(TotalAverage(f.sources()), d("801"));        // (1200 + 1202) / 3 = 800.67
    f.options.KankoCalc = 1;
    EXPECT_EQ(TotalAverageWorks(f.sources()), d("601"));   // (700 + 501) / 2 = 600.5
    f.options.KankoCalc = 2;
    EXPECT_EQ(TotalAverageWorks(f.sources()), Decimal());
}

TEST(ScoreX1, BandEdgesAndTheBandFormula)
{
    const struct {
        qint64 average;
        qint32 expected;
    } cases[] = {
        {1000000, 2000},   // the highest band: its fixed score
        {999999, 1999},    // one yen below: band 1, 999999 / 1000 + 1000 truncated
        {500000, 1500},    // exactly on band 1's lower bound
        {499999, 501},     // one below: band 2, 499.999 + 2
        {80000, 580},      // band 43 has no divisor: the value of the last band's fixed score stays
        {79999, 1299},     // band 44: 799.99 + 500
        {0, 500},
        {-1, 580},         // below every band
    };
    for (const auto &c : cases) {
        Fixture f;
        f.works(3, c.average, c.average);
        CalcX1(f.sources(), f.results, 3);
        EXPECT_EQ(f.results.gintScoreX1[3], c.expected) << c.average;
    }
}

TEST(ScoreX2, EquityAndStaffPointsAndTheExactKey)
{
    const struct {
        qint64 total;
        const char *equity;
        qint32 staff;
        qint32 equityPoints, staffPoints, x2;
    } cases[] = {
        {100000, "31000", 3, 31, 15, 1046},   // ratios 310 and 300
        {100000, "29950", 3, 30, 15, 777},    // 299.5 rounds to 300; the sum 45 has no row: X2 stays
        {100000, "29949", 3, 29, 15, 1044},   // 299.49 rounds to 299
        {150000000, "3000000", 0, 2, 0, 1002},   // T capped at 120,000,000: ratio 25
        {0, "1", 0, 60, 0, 1060},             // no completed work: the best equity band, no staff
        {0, "0", 2, 0, 30, 1030},
    };
    for (const auto &c : cases) {
        Fixture f;
        f.works(32, c.total, c.total);
        f.app().TradeFlags.Field3[0] = d(c.equity);
        f.data->gtBunsekiApplication[0].Field18(0, 2) = c.staff;
        f.results.gintScoreX2 = 777;
        CalcX2(f.sources(), f.results);
        EXPECT_EQ(f.results.gintEquityPoints, c.equityPoints) << c.equity;
        EXPECT_EQ(f.results.gintStaffPoints, c.staffPoints) << c.equity;
        EXPECT_EQ(f.results.gintScoreX2, c.x2) << c.equity;
    }

    // Averaged equity of a sole proprietor and averaged staff.
    Fixture f;
    f.works(32, 100000, 100000);
    f.data->gtBunsekiApplication[0].CompanyKind = 2;
    f.app().TradeFlags.Field3 = {Decimal(99999), Decimal(30000), Decimal(99999), Decimal(32000)};
    f.app().TradeFlags.Field4 = 2;
    f.app().TradeFlags.Field5 = 0;
    f.data->gtBunsekiApplication[0].Field18(0, 2) = 4;
    f.data->gtBunsekiApplication[0].Field18(1, 2) = 3;   // (4 + 3) / 2 truncated to 3
    CalcX2(f.sources(), f.results);
    EXPECT_EQ(f.results.gintEquityPoints, 31);   // (30,000 + 32,000) / 2 per 100,000
    EXPECT_EQ(f.results.gintStaffPoints, 15);
}

TEST(ScoreZ, TechnicalStaffValueAndItsBands)
{
    const struct {
        int first, second, other;       // of review year 0
        int firstBefore, otherBefore;   // of review year 1
        quint8 staffSpan;
        qint32 value, z;
    } cases[] = {
        {2, 0, 0, 0, 0, 1, 10, 972},   // 5 x 2 on the lowest key
        {1, 2, 0, 0, 0, 1, 9, 500},    // one below it
        {0, 0, 290, 0, 0, 1, 290, 1000},
        {0, 1, 5, 1, 3, 0, 7, 500},    // averaged: (7 + 8) / 2 drops the remainder
        {2, 0, 0, 2, 1, 0, 10, 972},   // (10 + 11) / 2
    };
    for (const auto &c : cases) {
        Fixture f;
        review::TechStaffList &now = f.data->gtTechStaffList[0];
        now.TradeCount(0, 12) = c.first;
        now.TradeCount(1, 12) = c.second;
        now.TradeCount(2, 12) = c.other;
        f.data->gtTechStaffList[1].TradeCount(0, 12) = c.firstBefore;
        f.data->gtTechStaffList[1].TradeCount(2, 12) = c.otherBefore;
        f.app().TradeFlags.Field5 = c.staffSpan;
        CalcZ(f.sources(), f.results);
        EXPECT_EQ(f.results.glngTechValue[12], c.value);
        EXPECT_EQ(f.results.gintScoreZ[12], c.z) << c.value;
        EXPECT_EQ(f.results.gintScoreZ[0], 500);
    }
}

TEST(ScoreW, PointsSumAndTheMethods)
{
    const struct {
        qint32 calcWay;
        qint16 years;
        float deaths1, deaths2, injuries1, injuries2;
        qint16 firstGrade, secondGrade;
        std::array<quint8, 7> welfare;
        qint32 agreement;
        int yearsPoints, safetyPoints, accountantPoints;
        float welfareValue;
        qint32 w;
    } cases[] = {
        // s = 0.5 + 0.25 = 0.75 > 0.5: column 2; h = 2 + 1.2 = 3.2 >= 3: column 0; welfare
        // 0 + 0 - 2 x 10 + 15 + 0 + 10 + 0 = 5; the agreement adds 3 under the 2006 method.
        {1, 40, 1, 0, 3, 2, 2, 3, {1, 1, 2, 1, 0, 1, 0}, 1, 30, 6, 10, 5, 1054},
        {0, 40, 1, 0, 3, 2, 2, 3, {1, 1, 2, 1, 0, 1, 0}, 1, 30, 6, 10, 5, 1051},
        {1, 40, 1, 0, 3, 2, 2, 3, {1, 1, 2, 1, 0, 1, 0}, 0, 30, 6, 10, 5, 1051},
        // On the band edges: 35 years, s = 0.5 is not above 0.5, h = 0.4; no insurance.
        {1, 35, 1, 0, 0, 0, 0, 1, {0, 0, 0, 0, 0, 0, 0}, 0, 30, 8, 4, 0, 1042},
        {1, 34, 0, 0, 0, 0, 0, 0, {1, 1, 0, 1, 1, 1, 1}, 0, 29, 10, 0, 50, 1089},
        {1, 3, 4, 4, 0, 0, 1, 0, {1, 1, 0, 0, 0, 0, 0}, 0, 0, 0, 6, 0, 1006},   // below every years band
    };
    for (const auto &c : cases) {
        Fixture f;
        f.calcWay = c.calcWay;
        f.works(32, 550000, 550000);
        review::KeisinApplication &app = f.app();
        app.TradeFlags.Field7 = c.years;
        app.Kind.Field2[24] = c.deaths1;
        app.Kind.Field2[26] = c.deaths2;
        app.Kind.Field2[28] = c.injuries1;
        app.Kind.Field2[30] = c.injuries2;
        app.Kind.Field3 = {c.firstGrade, c.secondGrade, 9};
        app.Kind.KindSwitch = c.welfare;
        f.data->glngReviewOptions[3] = c.agreement;
        CalcW(f.sources(), f.results);
        EXPECT_EQ(f.results.gbytYearsPoints, c.yearsPoints) << c.years;
        EXPECT_EQ(f.results.gbytSafetyPoints, c.safetyPoints) << c.years;
        EXPECT_EQ(f.results.gbytAccountantPoints, c.accountantPoints) << c.years;
        EXPECT_EQ(f.results.gsngWelfareValue, c.welfareValue) << c.years;
        EXPECT_EQ(f.results.gbytDisasterPoints, c.calcWay != 0 && c.agreement >= 1 ? 3 : 0);
        EXPECT_EQ(f.results.gintScoreW, c.w) << c.years;
    }

    // The accountant bounds of the band of T: in band 1 (T from 400,000) a bound of -1 is none.
    Fixture f;
    f.works(32, 450000, 450000);
    f.app().Kind.Field3 = {3, 5, 0};   // h = 5
    CalcW(f.sources(), f.results);
    EXPECT_EQ(f.results.gbytAccountantPoints, 10);
    f.app().Kind.Field3 = {0, 9, 0};   // h = 3.6: below 4, no further bound
    CalcW(f.sources(), f.results);
    EXPECT_EQ(f.results.gbytAccountantPoints, 0);

    // A sum that no key matches leaves W as it was.
    f.app().Kind.KindSwitch = {1, 1, 0, 0, 0, 0, 0};
    f.app().TradeFlags.Field7 = 40;
    f.app().Kind.Field3 = {0, 0, 0};
    f.works(32, 0, 0);   // band 7 of the safety table: s = 0 gives column 0
    CalcW(f.sources(), f.results);
    EXPECT_EQ(f.results.gbytSafetyPoints, 10);
    EXPECT_EQ(f.results.gintScoreW, 1040);
    f.app().Kind.Field2[24] = 0.2f;   // s = 0.1 > 0: column 1, 8 points, sum 38
    f.tables.gtWTable[38].Key = -1;
    CalcW(f.sources(), f.results);
    EXPECT_EQ(f.results.gintScoreW, 1040);
}

namespace {

// Inputs for which every guard of the indicators holds.
std::array<Decimal, 41> middleInputs()
{
    std::array<Decimal, 41> in{};
    const std::pair<int, int> values[] = {
        {0, 60},   {1, 1200}, {2, 100},  {3, 1000}, {4, 400},  {7, 1000}, {8, 100},  {15, 60},
        {19, 200}, {20, 50},  {24, 150}, {26, 400}, {33, 200}, {34, 12},  {36, 400}, {39, 500},
    };
    for (const auto &[index, value] : values)
        in[std::size_t(index)] = Decimal(value);
    return in;
}

} // namespace

TEST(ScoreY, IndicatorsAtAboveAndBelowTheirLimits)
{
    const struct {
        std::vector<std::pair<int, const char *>> inputs;   // changed from the middle inputs
        int indicator;
        const char *expected;
    } cases[] = {
        {{}, 1, "5"},
        {{{0, "89"}}, 1, "7.4"},       // 7.4167 above the upper limit
        {{{0, "-114"}}, 1, "-9.5"},    // exactly the lower limit
        {{{0, "-115"}}, 1, "-9.5"},
        {{{0, "50005"}, {1, "1000000"}}, 1, "5.001"},   // half up at the third decimal
        {{{1, "0"}}, 1, "-9.5"},       // no sales: the worst values
        {{{1, "0"}}, 3, "-7.5"},
        {{{1, "0"}}, 4, "3.4"},
        {{{1, "0"}}, 6, "4.3"},
        {{{1, "0"}}, 8, "10.8"},
        {{{1, "0"}}, 9, "3.1"},
        {{{1, "0"}, {19, "0"}}, 5, "37.9"},   // 未成工事支出金 alone: 100 % clamped
        {{{7, "0"}}, 2, "-13.1"},
        {{{24, "-90"}}, 4, "3.4"},     // 3.4 exactly
        {{{24, "-91"}}, 4, "3.4"},
        {{{24, "410"}}, 4, "-1.6"},    // -1.6 exactly
        {{{24, "411"}}, 4, "-1.6"},
        {{{19, "-1"}}, 6, "4.3"},      // negative receivables
        {{{33, "-5"}}, 8, "10.8"},
        {{{3, "0"}}, 7, "-23.5"},
        {{{26, "1000"}}, 7, "68.4"},
        {{{4, "0"}}, 10, "529.3"},     // no fixed assets with positive equity
        {{{4, "0"}}, 11, "754.5"},
        {{{4, "0"}, {26, "0"}}, 10, "-76.5"},
        {{{4, "0"}, {26, "0"}}, 11, "26.9"},
        {{{26, "-10"}, {36, "5"}}, 11, "26.9"},
        {{{8, "0"}}, 12, "1430.6"},
        {{{39, "-5"}}, 12, "61.5"},
        {{{8, "0"}, {39, "0"}}, 12, "61.5"},
    };
    for (const auto &c : cases) {
        Fixture f;
        f.results.gvntScoreInput = middleInputs();
        for (const auto &[index, value] : c.inputs)
            f.results.gvntScoreInput[std::size_t(index)] = d(value);
        CalcY(f.sources(), f.results);
        EXPECT_EQ(f.results.gvntIndicator[std::size_t(c.indicator)], d(c.expected)) << c.indicator << " " << c.expected;
    }
}

TEST(ScoreY, CompositeAndScore)
{
    // The middle inputs give the indicators 5, 10, 5, 1, 20, 2, 40, 2, 1, 100, 200 and 500:
    // A = 0.6527 rounds to 0.65, Y = 215.3 x 0.65 + 720 = 859.945.
    Fixture f;
    f.results.gvntScoreInput = middleInputs();
    CalcY(f.sources(), f.results);
    EXPECT_EQ(f.results.gvntFactor[0], d("0.64274"));
    EXPECT_EQ(f.results.gintScoreY, 860);
    f.data->gtBunsekiApplication[0].CompanyKind = 2;
    CalcY(f.sources(), f.results);
    EXPECT_EQ(f.results.gintScoreY, 560);

    // A base period shorter than a year with the code 3: every indicator at its worst value,
    // Y = 215.3 x -4.44 + 720 = -236 clamped to 0, for both kinds of company.
    for (int kind : {1, 2}) {
        Fixture g;
        g.data->gtBunsekiApplication[0].CompanyKind = quint8(kind);
        g.data->gtBunsekiKikan[0].Field1[0] = u("3");
        setPeriod(g.periods, 0, "平成18年10月01日", "平成19年03月31日");
        g.results.gvntScoreInput = middleInputs();
        g.results.gintScoreY = 999;
        CalcY(g.sources(), g.results);
        EXPECT_EQ(g.results.gvntIndicator[10], d("-76.5"));
        EXPECT_EQ(g.results.gvntFactor[0], d("-2.418534"));
        EXPECT_EQ(g.results.gintScoreY, 0);
    }

    // Every indicator at its best: 215.3 x 3.30 + 720 = 1430.49, clamped to 1430.
    Fixture best;
    std::array<Decimal, 41> &in = best.results.gvntScoreInput;
    in = middleInputs();
    in[0] = in[2] = in[15] = Decimal(1200);
    in[24] = Decimal(5000);
    in[20] = Decimal(0);
    in[19] = Decimal(0);
    in[25] = Decimal(5000);
    in[26] = Decimal(990);
    in[33] = Decimal(0);
    in[34] = Decimal(0);
    in[4] = Decimal(1);
    in[8] = Decimal(1);
    CalcY(best.sources(), best.results);
    EXPECT_EQ(best.results.gintScoreY, 1430);
}

TEST(ScoreP, WeightedSumOfTheReviewedTrades)
{
    Fixture f;
    f.app().TradeFlags.Field2[0] = -1;   // 土木一式 with its part row 28
    f.app().TradeFlags.Field2[7] = -1;
    f.works(0, 550000, 550000);    // X1 1550
    f.works(28, 80001, 80001);     // band 43: 580
    f.works(7, 10000, 10000);      // band 44: 600
    f.works(32, 100000, 100000);
    f.app().TradeFlags.Field3[0] = Decimal(31000);   // X2 1046 (equity 31, staff 15)
    f.data->gtBunsekiApplication[0].Field18(0, 2) = 3;
    f.data->gtTechStaffList[0].TradeCount(0, 0) = 2;   // Z of 土木一式 972, of 電気 500
    f.app().TradeFlags.Field7 = 40;
    f.app().Kind.KindSwitch = {1, 1, 0, 1, 1, 1, 1};   // W: 30 + 10 + 0 + 50 = 1090
    f.data->gtBunsekiKikan[0].Field1[0] = u("3");
    setPeriod(f.periods, 0, "平成18年10月01日", "平成19年03月31日");   // Y 0
    f.results.gintScoreP[1] = 123;
    f.results.gintScoreX1[1] = 9;

    CalcScores(f.sources(), f.results);
    ASSERT_EQ(f.results.gintScoreX2, 1046);
    ASSERT_EQ(f.results.gintScoreY, 0);
    ASSERT_EQ(f.results.gintScoreW, 1090);
    ASSERT_EQ(f.results.gintScoreZ[0], 972);
    // 0.35 x 1550 + 104.6 + 0 + 0.2 x 972 + 163.5 = 542.5 + 104.6 + 194.4 + 163.5 = 1005.0
    EXPECT_EQ(f.results.gintScoreX1[0], 1550);
    EXPECT_EQ(f.results.gintScoreP[0], 1005);
    // The part row takes the Z of its trade: 203 + 104.6 + 194.4 + 163.5 = 665.5, half up.
    EXPECT_EQ(f.results.gintScoreX1[28], 580);
    EXPECT_EQ(f.results.gintScoreP[28], 666);
    // 210 + 104.6 + 100 + 163.5 = 578.1
    EXPECT_EQ(f.results.gintScoreP[7], 578);
    // Not reviewed: the last band's fixed score and no new P.
    EXPECT_EQ(f.results.gintScoreX1[1], 580);
    EXPECT_EQ(f.results.gintScoreP[1], 123);
    EXPECT_EQ(f.results.gintScoreX1[29], 580);
}

TEST(ScoreInputs, StatementsOfACorporationAndOfASoleProprietor)
{
    Fixture f;
    review::HojinZaimu &h0 = f.data->gtHojinZaimu[0];
    review::HojinZaimu &h1 = f.data->gtHojinZaimu[1];
    h0.PL[0] = Decimal(5000);
    h0.PL[1] = u("");   // 兼業事業売上高 empty: 売上高 = 完成工事高
    h0.PL[38] = d("120.9");
    h0.BS[112] = Decimal(3000);
    h1.BS[112] = Decimal(1000);
    h0.BS[51] = Decimal(800);
    h1.BS[51] = Decimal(400);
    h0.BS[81] = Decimal(100);
    h0.BS[92] = Decimal(50);
    h0.BS[110] = Decimal(20);   // 自己株式 is deducted
    h0.BS[1] = Decimal(10);
    h0.BS[2] = u("x");          // no number: counts nothing
    h0.BS[3] = Decimal(30);
    h0.Appr[7] = Decimal(40);
    f.data->gtBunsekiApplication[0].DiscountedNotes[0] = u("1234.9");
    f.data->gtBunsekiApplication[0].Depreciation[0] = u("77");
    GatherInputs(f.sources(), f.results);
    const auto &in = f.results.gvntScoreInput;
    EXPECT_EQ(in[1], Decimal(5000));
    EXPECT_EQ(in[0], Decimal(120));
    EXPECT_EQ(in[3], Decimal(3000));   // SoshihonFlg 1: 負債資本合計 of the periods
    EXPECT_EQ(in[5], Decimal(1000));
    EXPECT_EQ(in[7], Decimal(2000));
    EXPECT_EQ(in[8], Decimal(600));
    EXPECT_EQ(in[19], Decimal(40));
    EXPECT_EQ(in[29], Decimal(1234));
    EXPECT_EQ(in[33], Decimal(1234));
    EXPECT_EQ(in[11], Decimal(77));
    EXPECT_EQ(in[13], Decimal(40));
    EXPECT_EQ(in[15], Decimal(77 - 40));
    EXPECT_EQ(in[39], Decimal(5000));

    // SoshihonFlg 0 adds up the parts; a full-year base period with the code 3 takes the
    // current figures alone.
    f.options.SoshihonFlg = 0;
    f.data->gtBunsekiKikan[0].Field1[0] = u("3");
    setPeriod(f.periods, 0, "平成18年04月01日", "平成19年03月31日");
    GatherInputs(f.sources(), f.results);
    EXPECT_EQ(in[3], Decimal(100 + 50 - 20));
    EXPECT_EQ(in[7], in[3]);
    EXPECT_EQ(in[8], Decimal(800));

    // The net-assets layout: dividends from the changes in net assets, negated; no bonuses.
    f.data->glngZaimuLayoutType[0] = 1;
    f.data->gtEquityChanges[0].Amount(3, 20) = Decimal(-25);
    h0.Appr[8] = Decimal(9);
    h0.BS[111] = Decimal(700);
    GatherInputs(f.sources(), f.results);
    EXPECT_EQ(in[13], Decimal(25));
    EXPECT_EQ(in[14], Decimal(0));
    EXPECT_EQ(in[26], Decimal(700));

    // A sole proprietor: its own lines, and SaleFlg 1 takes the sales total.
    Fixture g;
    g.data->gtBunsekiApplication[0].CompanyKind = 2;
    g.options.SaleFlg = 1;
    review::KojinZaimu &k0 = g.data->gtKojinZaimu[0];
    k0.PL[0] = Decimal(900);
    k0.PL[2] = Decimal(1000);
    k0.PL[3] = Decimal(100);
    k0.PL[5] = Decimal(50);
    k0.PL[6] = Decimal(200);
    k0.BS[46] = d("333.7");
    g.data->gtHojinZaimu[0].Extra[1] = Decimal(10);
    GatherInputs(g.sources(), g.results);
    EXPECT_EQ(g.results.gvntScoreInput[1], Decimal(1000));
    EXPECT_EQ(g.results.gvntScoreInput[37], Decimal(110));
    EXPECT_EQ(g.results.gvntScoreInput[39], Decimal(1000 - 50 - 110 - 200));
    EXPECT_EQ(g.results.gvntScoreInput[26], Decimal(333));
    EXPECT_EQ(g.results.gvntScoreInput[10], Decimal(0));
}

TEST(ScoreInputs, AllowanceChangeAndOwnCapital)
{
    TdtDataSet data;
    data.gtBunsekiApplication[0].CompanyKind = 1;
    for (int p = 0; p < 2; ++p) {
        data.gtHojinZaimu[std::size_t(p)].BS[17] = Decimal(10 * (p + 1));
        data.gtHojinZaimu[std::size_t(p)].BS[67] = Decimal(100 * (p + 1));
        data.gtHojinSeparateItems[std::size_t(p)].Amount[4][1] = Decimal(1000 * (p + 1));
    }
    data.gtHojinZaimu[0].BS[49] = u("");   // empty: nothing
    data.gtZaimuFlags[0].Flag[0] = 1;      // BS 67 counts in period 0 only
    data.gtZaimuFlags[0].Flag[16] = 1;
    data.gtZaimuFlags[1].Flag[16] = 1;
    // (10 + 100 + 1000) - (20 + 2000)
    EXPECT_EQ(AllowanceChange(data), Decimal(-910));

    review::HojinZaimu &h = data.gtHojinZaimu[0];
    h.BS[92] = d("1000.9");
    h.BS[100] = Decimal(200);
    h.BS[110] = Decimal(50);
    h.Appr[6] = Decimal(30);
    h.Appr[4] = Decimal(5);
    EXPECT_EQ(OwnCapital(data), std::optional(Decimal(1000 + 200 - 50 + 30 - 5)));
    h.Appr[25] = u("abc");
    EXPECT_EQ(OwnCapital(data), std::nullopt);
}

TEST(TwelveMonths, PeriodLengthsAndTheConversion)
{
    const struct {
        const char *start, *end;
        bool fullYear;
        qint32 months;
    } periods[] = {
        {"平成18年04月01日", "平成19年03月31日", true, 12},    // 364 days
        {"平成18年04月02日", "平成19年03月31日", false, 12},   // 363 days: 11 + 1 months
        {"平成18年04月01日", "平成18年12月31日", false, 9},
        {"平成18年04月15日", "平成18年10月14日", false, 6},    // start day after end day: no extra month
        {"", "平成18年10月14日", false, 12},
    };
    for (const auto &c : periods) {
        FiscalPeriods fp;
        setPeriod(fp, 0, c.start, c.end);
        KansanData kansan;
        PeriodMonths(fp, 0, kansan);
        EXPECT_EQ(IsFullYear(fp, 0), c.fullYear) << c.start;
        EXPECT_EQ(kansan.glngKansanMonths[0], c.months) << c.start;
    }

    Fixture f;
    for (int p = 0; p < 5; ++p) {
        f.data->gtHojinZaimu[std::size_t(p)].PL[0] = Decimal(1000 * (p + 1));
        f.data->gtHojinZaimu[std::size_t(p)].PL[70] = Decimal(p);
        f.data->gtHojinZaimu[std::size_t(p)].Cost[3] = Decimal(100);
        f.data->gtKojinZaimu[std::size_t(p)].PL[60] = Decimal(7);
    }
    f.data->gtBunsekiApplication[1].Depreciation = {u("120"), u("")};
    // No dates: every period counts twelve months and keeps its own amounts.
    ConvertTo12Months(*f.data, f.periods, 2, f.kansan);
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(amountOf(f.kansan.gtKansanStatements[std::size_t(j)].KPL[0]), Decimal(1000 * (j + 1)));
        EXPECT_EQ(amountOf(f.kansan.gtKansanStatements[std::size_t(j)].KKPL[60]), Decimal(7));
    }

    // A six-month base period takes half of each amount of the full year before it.
    setPeriod(f.periods, 0, "平成18年10月01日", "平成19年03月31日");
    setPeriod(f.periods, 1, "平成17年10月01日", "平成18年09月30日");
    ConvertTo12Months(*f.data, f.periods, 2, f.kansan);
    const KansanStatement &base = f.kansan.gtKansanStatements[0];
    EXPECT_EQ(f.kansan.glngKansanMonths[0], 6);
    EXPECT_EQ(f.kansan.glngKansanMonths[1], 12);
    EXPECT_EQ(amountOf(base.KPL[0]), Decimal(1000 + 1000));
    EXPECT_EQ(amountOf(base.KCost[3]), Decimal(150));
    EXPECT_EQ(amountOf(base.KPL[70]), Decimal(0));   // the lines below 当期純利益 are its own
    EXPECT_EQ(amountOf(base.KBunseki[0]), Decimal(60));
    // The consolidated depreciation without a number becomes the empty text.
    EXPECT_EQ(base.KBunseki[1], vb::Variant(QString()));
    EXPECT_EQ(amountOf(f.kansan.gtKansanStatements[1].KPL[70]), Decimal(1));
}

TEST(TwelveMonths, RoundingOfTheConvertedAmounts)
{
    EXPECT_EQ(RoundKansan(d("123456.7"), 1), Decimal(123456));
    EXPECT_EQ(RoundKansan(d("123456.7"), 2), Decimal(123457));
    EXPECT_EQ(RoundKansan(d("123456.1"), 0), Decimal(123457));

    Fixture f;
    f.data->gtHojinZaimu[0].PL[5] = d("123.4567");
    ConvertTo12Months(*f.data, f.periods, 1, f.kansan);
    EXPECT_EQ(amountOf(f.kansan.gtKansanStatements[0].KPL[5]), d("123.456"));
    ConvertTo12Months(*f.data, f.periods, 2, f.kansan);
    EXPECT_EQ(amountOf(f.kansan.gtKansanStatements[0].KPL[5]), d("123.457"));
}

TEST(GenkaItem, WorkInProgressChangeSpreadOverTheCostKinds)
{
    Fixture f;
    review::HojinZaimu &h = f.data->gtHojinZaimu[0];
    const auto setCost = [&](std::initializer_list<std::pair<int, const char *>> lines) {
        h.Cost = {};
        for (const auto &[line, value] : lines)
            h.Cost[std::size_t(line)] = d(value);
    };
    setCost({{0, "100"}, {1, "200"}, {2, "50"}, {3, "300"}, {4, "400"}, {6, "1000"}, {28, "150"}, {29, "50"}, {30, "1"}});
    const struct {
        int line;
        const char *expected;
    } spread[] = {{0, "110"}, {1, "220"}, {2, "55"}, {3, "330"}, {4, "440"}, {6, "1100"}};
    for (const auto &c : spread)
        EXPECT_EQ(GetGenkaItem(c.line, 0, *f.data, f.kansan), std::optional(d(c.expected))) << c.line;
    EXPECT_EQ(GetGenkaItem(5, 0, *f.data, f.kansan), std::optional(Decimal()));

    // Without the switch, or without a change, the lines stay as they are.
    h.Cost[30] = Decimal(0);
    EXPECT_EQ(GetGenkaItem(0, 0, *f.data, f.kansan), std::optional(Decimal(100)));
    h.Cost[30] = Decimal(1);
    h.Cost[29] = Decimal(150);
    EXPECT_EQ(GetGenkaItem(3, 0, *f.data, f.kansan), std::optional(Decimal(300)));

    // No completed-work cost: no spread lines at all.
    setCost({{0, "100"}, {28, "10"}, {30, "1"}});
    EXPECT_EQ(GetGenkaItem(0, 0, *f.data, f.kansan), std::nullopt);
    EXPECT_EQ(GetGenkaItem(6, 0, *f.data, f.kansan), std::nullopt);

    // The twelve-month source with unit mode 0: the largest line takes the remainder of the
    // truncated others. Doubling (d equal to the cost) gives 110.6, 220.4, 330.2 and 440.9.
    setCost({{30, "1"}});
    KansanStatement &k = f.kansan.gtKansanStatements[0];
    k.KCost = {};
    for (const auto &[line, value] : {std::pair{0, "55.3"}, {1, "110.2"}, {3, "165.1"}, {4, "220.45"},
                                       {6, "1000"}, {28, "1000"}, {29, "0"}})
        k.KCost[std::size_t(line)] = d(value);
    f.data->gbytZaimuUnitMode = 0;
    EXPECT_EQ(GetGenkaItem(4, 1, *f.data, f.kansan), std::optional(d("442.1")));
    EXPECT_EQ(GetGenkaItem(0, 1, *f.data, f.kansan), std::optional(d("110.6")));
    EXPECT_EQ(GetGenkaItem(6, 1, *f.data, f.kansan), std::optional(d("1102.1")));
    f.data->gbytZaimuUnitMode = 1;
    EXPECT_EQ(GetGenkaItem(4, 1, *f.data, f.kansan), std::optional(d("440.9")));

    // Two equally large kinds: the first takes the remainder.
    k.KCost[1] = d("55.3");
    k.KCost[3] = d("55.3");
    k.KCost[4] = d("55.3");
    f.data->gbytZaimuUnitMode = 0;
    EXPECT_EQ(GetGenkaItem(0, 1, *f.data, f.kansan), std::optional(d("442.4") - d("330")));
    EXPECT_EQ(GetGenkaItem(1, 1, *f.data, f.kansan), std::optional(d("110.6")));
}

// Cases of the whole calculation, each on a statement or staff detail where a truncation or
// a replacement decides the result.
TEST(ScoreCalculation, ValueAddedTakesTheTruncatedLabourOutsourcing)
{
    // With the work in progress spread, うち労務外注費 of the twelve-month cost report is
    // 150,000 + 48,907.334 x 150,000 / 3,000,000 = 152,445.3667; it counts as 152,445:
    // 1,267,014 - (152,445 + 227,728 + 231,766) = 655,075 (655,074 with the fraction).
    Fixture f;
    review::HojinZaimu &h = f.data->gtHojinZaimu[0];
    h.PL[0] = Decimal(1267014);
    h.Extra[6] = Decimal(227728);   // 材料費 of the side business
    h.Extra[9] = Decimal(231766);   // うち外注加工費 of the side business
    for (const auto &[line, value] : {std::pair{1, "3000000"}, {2, "150000"}, {6, "3000000"}, {28, "48907.334"},
                                      {29, "0"}, {30, "1"}})
        h.Cost[std::size_t(line)] = d(value);
    f.data->gbytZaimuUnitMode = 0;
    CalcScores(f.sources(), f.results);
    ASSERT_EQ(GetGenkaItem(2, 1, *f.data, f.kansan), std::optional(d("152445.3667")));
    EXPECT_EQ(f.results.gvntScoreInput[37], Decimal(227728));
    EXPECT_EQ(f.results.gvntScoreInput[38], Decimal(231766));
    EXPECT_EQ(f.results.gvntScoreInput[39], Decimal(655075));
}

TEST(ScoreCalculation, AveragedTechValueBeyondALongCountsAsTheHighestKey)
{
    // Review year 0 overflows a Long, year 1 has 338: (585 + 338) / 2 = 461, which falls in
    // the band of 1800 (not in that of the key 585 itself, 2400). With X1 2230 (band 0), X2
    // 1000, Y 0 and W 1010: P = 780.5 + 100 + 0 + 360 + 151.5 = 1392.
    Fixture f;
    f.tables.gtX1Bands[0].FixedScore = 2230;
    f.tables.gtZBands[0] = {0, 585, 2400};
    f.tables.gtZBands[1] = {0, 400, 1800};
    f.app().TradeFlags.Field2[12] = -1;
    f.app().TradeFlags.Field5 = 0;   // two review years averaged
    f.works(12, 1000000, 1000000);
    f.data->gtTechStaffList[0].TradeCount(0, 12) = 500000000;   // 5 x 500,000,000
    f.data->gtTechStaffList[1].TradeCount(2, 12) = 338;
    CalcScores(f.sources(), f.results);
    ASSERT_EQ(f.results.gintScoreX1[12], 2230);
    ASSERT_EQ(f.results.gintScoreX2, 1000);
    ASSERT_EQ(f.results.gintScoreY, 0);
    ASSERT_EQ(f.results.gintScoreW, 1010);
    EXPECT_EQ(f.results.glngTechValue[12], 461);
    EXPECT_EQ(f.results.gintScoreZ[12], 1800);
    EXPECT_EQ(f.results.gintScoreP[12], 1392);

    // Both years beyond a Long: the key itself.
    f.data->gtTechStaffList[1].TradeCount(0, 12) = 500000000;
    CalcScores(f.sources(), f.results);
    EXPECT_EQ(f.results.glngTechValue[12], 585);
    EXPECT_EQ(f.results.gintScoreZ[12], 2400);
}

TEST(ScoreCalculation, SwitchedAllowanceLinesCountUntruncated)
{
    // Corporation: BS 17 10.7 counts 10 in both periods; the switched BS 67 counts 100.6 in
    // period 0 and 100.9 in period 1, so the change is -0.3 and the cash flow
    // Fix(100 - 0.3) = 99. Truncating the switched lines would give 0 and 100.
    Fixture f;
    for (int p = 0; p < 2; ++p) {
        f.data->gtHojinZaimu[std::size_t(p)].BS[17] = d("10.7");
        f.data->gtZaimuFlags[std::size_t(p)].Flag[0] = 1;
    }
    f.data->gtHojinZaimu[0].BS[67] = d("100.6");
    f.data->gtHojinZaimu[1].BS[67] = d("100.9");
    f.data->gtHojinZaimu[0].PL[67] = Decimal(100);   // 当期純利益
    CalcScores(f.sources(), f.results);
    EXPECT_EQ(f.results.gvntScoreInput[12], d("-0.3"));
    EXPECT_EQ(f.results.gvntScoreInput[15], Decimal(99));

    // Sole proprietor: KBS 11 is truncated, the switched separate item is not.
    Fixture g;
    g.data->gtBunsekiApplication[0].CompanyKind = 2;
    g.data->gtKojinZaimu[0].BS[11] = d("5.9");
    g.data->gtKojinSeparateItems[0].Amount[2][1] = d("0.75");
    g.data->gtZaimuFlags[0].Flag[22] = 1;
    CalcScores(g.sources(), g.results);
    EXPECT_EQ(g.results.gvntScoreInput[12], d("5.75"));
}

TEST(ScoreCalculation, DepreciationWithoutANumberBecomesZeroOrTheEmptyText)
{
    // No period's depreciation text is a number, so nothing was added: the single
    // depreciation becomes 0 and the consolidated one 0 when its text is a number, else the
    // empty text. A whole-year base period keeps to its own texts.
    const struct {
        const char *single, *consolidated;
        vb::Variant expectedConsolidated;
    } cases[] = {
        {"未定", "未定", vb::Variant(QString())},
        {"未定", "", vb::Variant(QString())},
        {"", "0", vb::Variant(Decimal())},
    };
    for (const auto &c : cases) {
        Fixture f;
        for (int p = 0; p < 5; ++p)
            f.data->gtBunsekiApplication[std::size_t(p)].Depreciation = {u(c.single), u(c.consolidated)};
        CalcScores(f.sources(), f.results);
        const KansanStatement &base = f.kansan.gtKansanStatements[0];
        EXPECT_EQ(base.KBunseki[0], vb::Variant(Decimal())) << c.single << " " << c.consolidated;
        EXPECT_EQ(base.KBunseki[1], c.expectedConsolidated) << c.single << " " << c.consolidated;
        EXPECT_EQ(f.results.gvntScoreInput[11], Decimal());
    }
}

TEST(TechStaffRecount, ClassesFromTheQualificationTable)
{
    TdtDataSet data;
    review::TechStaffList &list = data.gtTechStaffList[0];
    list.resize(1);
    data.gintTechStaffPageCount[0] = 1;
    list.TradeCount(0, 5) = 99;
    review::TechStaffEntry &a = list.entry(0, 0);
    a.Field1[0] = u("甲");
    a.QualificationCodes[0] = 214;   // second class in 土木一式
    a.Field5 = {1, 0};
    review::TechStaffEntry &more = list.entry(0, 1);   // a further row of the same person
    more.QualificationCodes[0] = 113;
    review::TechStaffEntry &b = list.entry(0, 2);
    b.Field1[1] = u("乙");
    b.QualificationCodes[0] = 99;    // experience in his trades
    b.Field5 = {5, 29};              // 29 is no trade
    RecountTechStaff(data, syntheticTables(), 0);
    EXPECT_EQ(list.TradeCount(0, 0), 1);   // 113 raised 土木一式 to the first class
    EXPECT_EQ(list.TradeCount(1, 0), 0);
    EXPECT_EQ(list.TradeCount(0, 4), 1);
    EXPECT_EQ(list.TradeCount(2, 4), 1);
    EXPECT_EQ(list.TradeCount(0, 5), 0);
    EXPECT_EQ(list.ClassTotal[0], 1);
    EXPECT_EQ(list.ClassTotal[2], 1);
}

TEST(ScoreTablesLoad, WithoutTablesOnlyYIsComputed)
{
    const QString folder = testsupport::freshFolder(u("sinhyo"));
    scores::setScoreTablesFolder(folder);
    const qint32 calcWay = glngReviewCalcWay;
    glngReviewCalcWay = 1;
    msgbox::scriptAnswers({});
    ScoreResults &store = scoreResults();
    store.gintScoreY = 4321;
    store.gintScoreW = 77;
    store.gintScoreX2 = 66;
    store.gintScoreZ[0] = 55;
    store.gintScoreP[0] = 44;

    // No file: Y from the statements (sales 5000 and nothing else: A = 0.11, Y = 215.3 x 0.11
    // + 720 = 743.683), the scores that need a table untouched, the reader's message handed
    // back and nothing shown.
    TdtDataSet data;
    data.gtBunsekiApplication[0].CompanyKind = 1;
    data.gtKeisinApplication[0].TradeFlags.Field2[0] = -1;
    data.gtHojinZaimu[0].PL[0] = Decimal(5000);
    FiscalPeriods periods;
    ScoreRun run = CalcScores(data, periods);
    EXPECT_FALSE(run.tablesRead);
    EXPECT_EQ(run.tablesProblem, u("経審の点数表のファイル「Sinhyo2006.dat」が見つかりません。"));
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    EXPECT_EQ(store.gvntScoreInput[1], Decimal(5000));
    EXPECT_EQ(store.gintScoreY, 744);
    EXPECT_EQ(store.gintScoreW, 77);
    EXPECT_EQ(store.gintScoreX2, 66);
    EXPECT_EQ(store.gintScoreZ[0], 55);
    EXPECT_EQ(store.gintScoreP[0], 44);

    // Readable tables are taken and the calculation runs whole.
    const scores::ScoreTables tables = syntheticTables();
    ASSERT_TRUE(testsupport::writeFile(folder + u("/Sinhyo2006.dat"),
                                       *scores::writeScoreTables(tables, scores::ScoreMethod::Method2006)));
    run = CalcScores(data, periods);
    EXPECT_TRUE(run.tablesRead);
    EXPECT_TRUE(run.tablesProblem.isEmpty());
    EXPECT_EQ(scoreTables(), tables);
    EXPECT_EQ(store.gintScoreX1[0], 500);   // no completed work: 0 / 100 + 500
    EXPECT_EQ(store.gintScoreW, 1010);

    // The 2003 method reads its own file; a short one leaves the tables as they were.
    glngReviewCalcWay = 0;
    ASSERT_TRUE(testsupport::writeFile(folder + u("/Sinhyo.dat"), QByteArray(100, '\0')));
    EXPECT_EQ(ReadScoreTables(), std::optional(u("経審の点数表のファイル「Sinhyo.dat」が壊れているため、読み込めません。")));
    EXPECT_EQ(scoreTables(), tables);
    run = CalcScores(data, periods);
    EXPECT_FALSE(run.tablesRead);
    EXPECT_EQ(store.gintScoreW, 1010);
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());

    msgbox::resetScript();
    glngReviewCalcWay = calcWay;
    scores::setScoreTablesFolder(QString());
}
