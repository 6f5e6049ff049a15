#pragma once

// The tax-difference allocation (差額振分) without its widgets. Converting tax-included P&L
// entries changes the profit; the difference is split over six P&L lines. The right column
// (txtN 0, 2, 4) raises the profit, the left one (1, 3, 5) lowers it. frmZeiFuriwake shows
// this state; the statement entry session reads FuriwakeKin after OK. The last confirmed split
// is kept in the review data set and offered again for the same difference.

#include <QString>

#include <array>
#include <functional>

namespace fintrans {

class ZeiFuriwake final
{
public:
    // Load: the automatic split from the registry ("TaxAutoFuriwake", default "1") and the
    // subtitle by the layout of the current period.
    ZeiFuriwake();

    void setTLabelCaption(const QString &caption) { lblTaisyaku = caption; }
    void setSLabelCaption(const QString &caption) { lblSoneki = caption; }
    void setFormType(int formType);
    void setSagaku(double difference);
    bool Cancel() const { return m_cancel; }
    // The amount of txtN(index); 0 when it is no number or the index is outside 0-5.
    double FuriwakeKin(long index) const;
    void AutoClickOK() { cmdOK_Click(); }

    // Events of the window.
    // Typing: runs the remainder rule. An amount that splits more than the difference is refused:
    // the field keeps what it held before, and the refusal is said through sayRefusal (the
    // window: at the field `index`; none: a message box).
    void setAmountText(int index, const QString &text);
    std::function<void(int index, const QString &message)> sayRefusal;
    void txtN_LostFocus(int index);                       // reformats "#,###"
    void setAuto(bool ticked);                            // chkAuto click
    void cmdOK_Click();
    void cmdCancel_Click();
    void closeBox() { cmdCancel_Click(); }   // closing the window is Cancel
    // Whether a typed character may enter an amount field.
    static bool acceptsKey(QChar c);

    // The state the window shows.
    std::array<QString, 6> txtN;
    std::array<QString, 2> txtSagaku;   // 0 left, 1 right
    std::array<QString, 2> txtNokori;
    bool chkAuto = true;
    bool amountsLocked = true;
    bool cmdOKEnabled = true;
    bool extraordinaryVisible = true;   // txtN(2), txtN(3) and their labels
    QString lblTaisyaku = QStringLiteral("税抜前の当期未処分利益 = ");
    QString lblSoneki = QStringLiteral("税抜後の当期未処分利益 = ");
    QString lblSozei;
    QString lblTitleSub;
    bool hidden = false;

private:
    int side() const { return m_minus ? 0 : 1; }
    // False when the amount at `index` splits more than the difference (said, nothing changed).
    bool remainderRule(int index);

    double m_sagaku = 0;
    bool m_minus = false;
    bool m_cancel = false;
};

} // namespace fintrans
