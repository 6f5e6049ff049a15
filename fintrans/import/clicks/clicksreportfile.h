#pragma once

// Statements of the old layout from the Clicks report files: one Shift-JIS text file per
// business year, made of marked sections of one value per line. The readers fill the report
// buffers; the placement steps turn them into the year's statements.

#include <decimal.h>
#include <variant.h>

#include <QString>

#include <array>

namespace fintrans {

struct ClicksReportBuffers final
{
    std::array<qint32, 31> W{};                           // switches
    std::array<vb::Decimal, 251> B{};                     // balance-sheet items, yen
    std::array<vb::Decimal, 201> P{};                     // profit and loss items, yen
    std::array<vb::Decimal, 101> C{};                     // completed-work cost report, yen
    std::array<double, 51> CS{};                          // cost-report switches (:Report3S)
    std::array<vb::Decimal, 51> A{};                      // appropriation, yen
    std::array<vb::Decimal, 31> K{};                      // side-business cost report, yen
    qint32 KS = 0;                                        // side-business tax switch
    std::array<vb::Decimal, 2> S{};                       // S[1] issued shares
    std::array<std::array<vb::Decimal, 2>, 16> M{};       // SG&A allocated per Clicks row
    std::array<std::array<qint32, 2>, 16> D{};            // destination codes of M
    std::array<QString, 31> N1;
    std::array<QString, 16> N2;
    std::array<QString, 251> I;                           // balance-sheet item names
    std::array<QString, 14> X;                            // picked names
    vb::Decimal F = vb::Decimal::fromScaled(105, 2);      // tax factor
    qint32 Y = 0;                                         // the year being converted
};

ClicksReportBuffers &clicksReportBuffers();
// Empties every buffer but the year. Each report file starts from here, so a file that
// lacks a section never shows an earlier file's values.
void ResetClicksReportBuffers();

// The report kind from the file name: "H" as its first letter (after the last "/" or "\")
// is a corporation report, anything else an individual one.
bool IsHojinReportFile(const QString &path);

// Always true; `read`, when given, tells whether the file was read and placed.
bool ConvertReportFileYear(const QString &path, qint32 year, bool *read = nullptr);
bool ReadReportFile(const QString &path, qint32 year);
bool ReadHojinReportFile(const QString &path);
bool ReadKojinReportFile(const QString &path);

// A yen amount in thousand yen, rounded to whole yen; Empty for a value that is no number.
vb::Variant ToThousandYen(const vb::Variant &value);
vb::Decimal RoundConverted(const vb::Decimal &value);

// Subtotal chains on the statements of year Y: each recomputes its total and the totals
// above it.
void RecalcHojinCurrentAssets();
void RecalcHojinTangibleAssets();
void RecalcHojinIntangibleAssets();
void RecalcHojinInvestments();
void RecalcHojinFixedAssets();
void RecalcHojinDeferredAssets();
void RecalcHojinTotalAssets();
void RecalcHojinCurrentLiabilities();
void RecalcHojinFixedLiabilities();
void RecalcHojinTotalLiabilities();
void RecalcHojinOtherCapitalSurplus();
void RecalcHojinCapitalSurplus();
void RecalcHojinVoluntaryReserves();
void RecalcHojinRetainedEarnings();
void RecalcHojinCapital();
void RecalcHojinLiabilitiesAndCapital();
void RecalcHojinSalesAndCost(qint16 line);
void RecalcHojinGrossProfit();
void RecalcHojinSgaTotal();
void RecalcHojinOperatingProfit();
void RecalcHojinNonOperatingIncome();
void RecalcHojinNonOperatingExpenses();
void RecalcHojinOrdinaryProfit();
void RecalcHojinSpecialGains();
void RecalcHojinSpecialLosses();
void RecalcHojinPretaxProfit();
void RecalcHojinIncomeTaxes();
void RecalcHojinNetProfit();
void RecalcHojinUnappropriatedProfit();
void RecalcHojinAppropriationTotal();
void RecalcHojinCarriedForward();
void RecalcKengyoWorkTotal();
void RecalcKengyoManufacturingCost();
void RecalcKojinCurrentAssets();
void RecalcKojinFixedAssets();
void RecalcKojinTotalAssets();
void RecalcKojinCurrentLiabilities();
void RecalcKojinFixedLiabilities();
void RecalcKojinTotalLiabilities();
void RecalcKojinCapital();
void RecalcKojinLiabilitiesAndCapital();
void RecalcKojinSalesAndCost(qint16 line);
void RecalcKojinConstructionCost();
void RecalcKojinGrossProfit();
void RecalcKojinSgaTotal();
void RecalcKojinOperatingProfit();
void RecalcKojinNonOperatingIncome();
void RecalcKojinNonOperatingExpenses();
void RecalcKojinOwnerProfit();

} // namespace fintrans

namespace fintrans {

// Placement steps of a corporation report (each returns true when it ran to the end).
bool SetHojinAppropriation(qint32 year);
bool SetHojinCostReport(qint32 year);
bool SetHojinPL(qint32 year);
bool SetHojinItemNames(qint32 year);
// The side-business cost report; also placed for an individual report.
bool SetKengyoCostReport(qint32 year);

} // namespace fintrans

namespace fintrans {

// Placement steps of an individual report.
bool SetKojinBS(qint32 year);
bool SetKojinPL(qint32 year);
bool SetKojinProvisionName(qint32 year);

} // namespace fintrans

namespace fintrans {

// The corporation balance sheet of a report year with its separately shown items (the 1% rule)
// and its notes; SetHojinBS is the same step under the name the report-file pass calls.
bool ConvertReportHojinBS(qint32 year);
bool SetHojinBS(qint32 year);

} // namespace fintrans
