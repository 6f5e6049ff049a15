#pragma once

// The rule checks of a data-check run over the review data set. One object serves one run:
// the caller sets SelYear before the checks of each period, calls the checks, and reads the
// findings afterwards. Findings accumulate over all periods and checks; none is ever removed.
// The checks only read the review data set; their one effect is the findings they add.

#include "CDataCheckLog.h"

#include <QList>
#include <QString>

namespace vb {
class Variant;
}

namespace fintrans {

// Entry forms a finding points to (ViewForm).
enum ViewFormNumber : qint32 {
    kFormCompany = 4,
    kFormAnalysis = 6,
    kFormHojinBS = 7,
    kFormHojinPL = 8,
    kFormCostReport = 9,
    kFormAppropriation = 10,
    kFormKojinBS = 11,
    kFormKojinPL = 12,
    kFormKengyoCost = 13,
    kFormScaleApplication = 14,
    kFormCompletedWorks = 15,
    kFormEquityChanges = 29,
};

// Statement part read by CheckZaimuTotal.
enum StatementPart : qint32 { kPartHojinBS = 0, kPartHojinPL = 1, kPartKojinBS = 2, kPartKojinPL = 3 };

class CDataCheck final
{
public:
    CDataCheck() = default;
    CDataCheck(const CDataCheck &) = delete;
    CDataCheck &operator=(const CDataCheck &) = delete;

    qint32 errnum() const { return m_logs.Count(); }
    QString ErrMessage(qint32 n) const { return m_messages.value(n); }
    qint32 ErrLevel(qint32 n) const { return m_levels.value(n); }
    void setSelYear(qint32 year) { m_selYear = year; }
    qint32 SelYear() const { return m_selYear; }
    const CDataCheckLogs &ErrLogs() const { return m_logs; }

    // Statement totals of one period (SelYear).
    void CheckZaimuHojinEX();     // corporation, old layout
    void CheckZaimuHojinEX_N();   // corporation, net-assets layout
    void CheckZaimuKojinEX();     // individual, old layout
    void CheckZaimuKojinEX_N();   // individual, net-assets layout

    // Items of the balance-sheet "other" lines above 1/100 of total assets (details in yen).
    void CheckZaimuOverPercentageHojin();
    void CheckZaimuOverPercentageKojin();

    // Company data and analysis application, before the periods.
    void CheckBunsekiDataEasy(qint32 last);
    void CheckCompanyData();

    // Agreement between statements of a period and between periods; purpose 2 is the
    // check run's own.
    void CheckZaimuRelation(qint32 purpose);
    void CheckZaimuRelation_N(qint32 purpose);
    void CheckZaimuPreYear();

    // Default names left on lines that carry an amount.
    void CheckZaimuOthersHojin(qint32 purpose);
    void CheckZaimuOthersKojin(qint32 purpose);
    void CheckHoZaimuYakuinKariire();

    // The helpers the checks share; public so that their rules can be tested on their own.
    void AddErrLog(const QString &text, qint32 level, qint32 kubun, qint32 viewForm, qint32 category1,
                   qint32 category2 = -1);
    void CheckZaimuTotal(double expected, qint32 toleranceCount, qint32 lineIndex, bool hasItems,
                         const QString &noItemsText, const QString &mismatchText, const QString &noTotalText,
                         qint32 part, qint32 yearSelector, qint32 viewForm, qint32 category1);
    static bool WithinTolerance(double a, double b, qint32 n);
    static QString GetHendoItemName(qint32 item);
    static QString yearLabel(qint32 selYear);

    // One signed item line of a total rule.
    struct Term
    {
        const vb::Variant *value;
        int sign;
    };
    // The texts of a total rule: heading, what is missing, total and computed names, and the
    // name of the missing total (the total's name when empty).
    struct RuleTexts
    {
        QString heading;
        QString missing;
        QString total;
        QString computed;
        QString noTotalName = QString();
        QString zeroSumComputed = QString();   // another computed name for a zero sum, when it has one
        QString zeroSumHeading = QString();    // another heading for a zero sum, when it has one
    };
    // Sums the entered item lines and runs CheckZaimuTotal; `zeroSum` exempts a sum of exactly
    // 0 over entered items from the missing-total finding.
    void totalRule(const QList<Term> &items, qint32 toleranceCount, qint32 totalIndex, qint32 part, bool zeroSum,
                   const RuleTexts &texts, qint32 viewForm, qint32 category1);

private:
    qint32 m_selYear = 0;
    QList<QString> m_messages;
    QList<qint32> m_levels;
    CDataCheckLogs m_logs;
};

} // namespace fintrans
