#pragma once

// The statement entry window without its widgets: the state that the window keeps between
// its sheets, the storing of the cost reports, and the closing that carries the statement
// details (yen) through the work statements into the base-period statements (thousand yen).
// The window of the statement entry wraps one session; the JDL workbook import runs one
// hidden (CallFromDLL_JDL), which asks nothing, shows nothing and creates no widget.
//
// Everything works on reviewData() of the current period gbytCurrentPeriod. Amounts that are
// no number count as 0, as everywhere in the statement details.

#include <QString>

#include <array>
#include <functional>

namespace vb {
class Variant;
}

namespace review {
struct HojinZaimu;
struct KojinZaimu;
}

namespace fintrans {

class ZeiFuriwake;

// The side-business share of each detail row of the cost-report sheets KanGen1 to KanGen4:
// as a rate (percent) and as an amount in yen. Element i belongs to detail row i; 0-49 are
// kept in the data set, 50 never.
struct KengyoBunTable final
{
    std::array<QString, 51> KanGen1Rate;
    std::array<QString, 51> KanGen1Amount;
    std::array<QString, 51> KanGen2Rate;
    std::array<QString, 51> KanGen2Amount;
    std::array<QString, 51> KanGen3Rate;
    std::array<QString, 51> KanGen3Amount;
    std::array<QString, 51> KanGen4Rate;
    std::array<QString, 51> KanGen4Amount;
    bool operator==(const KengyoBunTable &) const = default;
};

// How the session asks the tax-difference question. The window shows frmZeiFuriwake over the
// given logic modally; tests script the answer. Closing it without a button counts as Cancel.
using ZeiFuriwakePrompt = std::function<void(ZeiFuriwake &dialog)>;

class ZaimuDetailsSession final
{
public:
    ZaimuDetailsSession();

    // The Load event's work: rebuilds the detail line records and reads the share table.
    void Load();
    // Fixes the category (0-7) and makes its first sheet current. Returns Empty.
    vb::Variant InitTreeGrid(qint32 category);
    // The sheet switch: stores the cost-report sheet being left, then makes `key` current.
    void SwitchSheet(const QString &key);

    // The one way out of the window: asks, transfers, and hides the window (windowHidden()).
    void CloseForm();

    // True while the JDL import runs the session (set after Load).
    bool CallFromDLL_JDL = false;
    qint32 mlngCategory = 0;
    QString mstrSheetKey;
    KengyoBunTable mtKengyoBun;

    // The window's hiding after a transfer (or when there was nothing to transfer); the
    // wrapper closes its modal display then.
    bool windowHidden() const { return m_windowHidden; }
    void setZeiFuriwakePrompt(ZeiFuriwakePrompt prompt) { m_zeiFuriwakePrompt = std::move(prompt); }

    // Share table: the data set's two "#"-joined texts.
    void LoadKengyoBun();
    void SaveKengyoBun();

    // Construction cost report and side-business cost report (convert: the tax input mode).
    void StoreKanGenTaxExcluded(int convert);
    void CalcCostReportExpenseLines(int convert);
    double GetCostDetailNet(int section, int entry) const;
    void StoreKengyoTaxExcluded(int convert);
    double GetKengyoCostElement(int line) const;

    // Work statements and posting into the base period.
    void PostWorkSection(int section);
    void CopyCostReportLines();
    void CopyKengyoReportLines();
    void CopyAppropriationLines();
    bool HasDetailAmounts(qint32 category) const;

    // Balance-sheet transfer.
    void BookKengyoReceivables();
    void TransferHojinBS();
    void TransferFixedAssetRegister();
    void TransferKojinBS();

    // Profit-and-loss working copies and transfer.
    void BuildHojinPLWork(bool convert);
    void SumHojinPLWork();
    void TransferHojinPL();
    void BuildKojinPLWork(bool convert);
    void SumKojinPLWork();
    void TransferKojinPL();

    // The 1% notice of the balance-sheet categories; empty for the others.
    QString BuildOnePercentNotice() const;

private:
    bool transferCategory();
    bool bookTaxDifference(bool individual);
    void writeTaxNote();

    bool m_windowHidden = false;
    ZeiFuriwakePrompt m_zeiFuriwakePrompt;
};

// Section `section` (0-6) of the yen work statements into `hojin` and `kojin`: each amount
// through `thousands` (its value in thousand yen), appropriation amounts 22 and 23 as they are
// (yen and sen per share), then the section's naming step. The statement entry posts into the
// current period with a Double quotient (PostWorkSection); the SS post-calculation into slot 0
// with an exact Decimal one.
using ThousandsOf = vb::Variant (*)(const vb::Variant &yen);
void postWorkSection(int section, review::HojinZaimu &hojin, review::KojinZaimu &kojin, ThousandsOf thousands);

// The text, or "0" when it is empty.
QString TextOrZero(const QString &text);
// The number in `text` plus `amount` (minus it when `subtract`); a text that is no number
// counts as 0.
QString AdjustAmountText(const QString &text, double amount, bool subtract);
// How many business periods from `firstPeriod` on it takes for their months to reach `months`;
// 0 when period 4 is passed first.
qint32 CountPeriodsForMonths(qint32 months, qint32 firstPeriod);

// The window caption and the first sheet of a category; empty for an unknown category.
QString zaimuDetailsCaption(qint32 category);
QString firstSheetKey(qint32 category);

} // namespace fintrans
