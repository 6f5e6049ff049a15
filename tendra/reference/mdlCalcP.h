#pragma once

// The management-review scores of the company from the review data set: the management
// analysis Y, the completed work X1 of every trade, equity and staff X2, technical staff Z,
// the social factors W and the total P = 0.35 X1 + 0.1 X2 + 0.2 Y + 0.2 Z + 0.15 W.
//
// The calculation reads the review data set, the application's fiscal periods, the review
// product's settings and the score tables, and writes only its result store. Every step works
// on its own: a value that cannot be computed leaves its result as the previous calculation
// of the run left it.

#include <MdlRegistory.h>
#include <decimal.h>
#include <scoretables.h>

#include <QString>

#include <array>
#include <optional>

struct FiscalPeriods;
struct KansanData;
struct TdtDataSet;

struct ScoreResults final
{
    std::array<vb::Decimal, 41> gvntScoreInput{};   // the inputs of Y
    std::array<vb::Decimal, 13> gvntIndicator{};    // 1-12, rounded and clamped
    std::array<vb::Decimal, 4> gvntFactor{};        // unrounded
    qint32 gintScoreY = 0;
    std::array<qint32, 31> gintScoreX1{};           // completed-work rows 0-30
    qint32 gintEquityPoints = 0;
    qint32 gintStaffPoints = 0;
    qint32 gintScoreX2 = 0;
    std::array<qint32, 28> glngTechValue{};
    std::array<qint32, 28> gintScoreZ{};
    quint8 gbytYearsPoints = 0;
    quint8 gbytSafetyPoints = 0;
    quint8 gbytAccountantPoints = 0;
    float gsngWelfareValue = 0;
    quint8 gbytDisasterPoints = 0;
    qint32 gintScoreW = 0;
    std::array<qint32, 31> gintScoreP{};
};

// The program-wide result store, overwritten by every calculation.
ScoreResults &scoreResults();

// What one calculation reads.
struct ScoreSources final
{
    const TdtDataSet &data;
    const FiscalPeriods &periods;   // the application's, for the period lengths
    ReviewSettings settings;
    qint32 calcWay = 1;             // 0: the method in force from 2003-10-01
    const scores::ScoreTables &tables;
    KansanData &kansan;
};

// The limits of the twelve indicators, the same for both methods.
extern std::array<float, 13> gsngIndicatorUpper;   // 1-12
extern std::array<float, 13> gsngIndicatorLower;
void InitIndicatorLimits();
vb::Decimal indicatorUpper(int i);   // the limits as the decimal values of their table
vb::Decimal indicatorLower(int i);

// What a calculation on the program-wide data could compute.
struct ScoreRun final
{
    bool tablesRead = false;   // false: only the inputs and Y, which need no table
    QString tablesProblem;     // then the message that the tables file is missing or damaged
};

// The whole calculation on the program-wide data: reads the score tables of the method set
// in the review product, then computes. Without readable tables only the inputs and Y are
// computed; X1, X2, Z, W and P stay as they were, and the caller says so where the scores are
// asked for. Shows nothing itself.
ScoreRun CalcScores(const TdtDataSet &data, const FiscalPeriods &periods);
// The steps after the table read, in their order.
void CalcScores(const ScoreSources &sources, ScoreResults &results);

void GatherInputs(const ScoreSources &sources, ScoreResults &results);
vb::Decimal AllowanceChange(const TdtDataSet &data);
// 自己資本 of the base period; nothing when a line is no number.
std::optional<vb::Decimal> OwnCapital(const TdtDataSet &data);
// 総資本 of period d (0 or 1) from its parts; kind 0 takes the company kind of the analysis
// application. 0 when no line can be taken.
vb::Decimal TotalCapital(const TdtDataSet &data, int d, int kind);

void CalcY(const ScoreSources &sources, ScoreResults &results);
void CalcX1(const ScoreSources &sources, ScoreResults &results, int r);
void CalcX2(const ScoreSources &sources, ScoreResults &results);
void CalcZ(const ScoreSources &sources, ScoreResults &results);
void CalcW(const ScoreSources &sources, ScoreResults &results);

// Average completed work of row t (0-32), thousand yen; 0 when a rounding mode is unknown.
vb::Decimal AverageWorks(const ScoreSources &sources, int t);
// The two-year part of the three-year total average.
vb::Decimal TotalAverageWorks(const ScoreSources &sources);
// The total average completed work T of X2 and W.
vb::Decimal TotalAverage(const ScoreSources &sources);

// Recounts the class counts of the technical-staff list of review year y from its entries
// (20 rows per page, the older page size).
void RecountTechStaff(TdtDataSet &data, const scores::ScoreTables &tables, int y);
