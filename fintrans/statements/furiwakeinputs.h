#pragma once

// The allocation dialogs of the JDL workbook import without their widgets: the side-business
// split of six balance-sheet amounts and of retained earnings (振分け設定), the construction part
// of the imported sales (工事に係る売上の入力) and the line of an unplaced deferred asset
// (繰延資産への振分け設定). They collect answers and change no data. Closing one with the window's
// close box is Cancel: `Canceled` tells the import, which then keeps none of the answers.

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace fintrans {

class KengyoFuriwakeInput final
{
public:
    void setLoadKin(long n, const QString &sKin);
    void setKojiKin(long n, const QString &sKin);
    QString KojiKin(long n) const;
    QString KengyoKin(long n) const;
    QString JyunbiKin() const { return mstrJyunbiKin; }
    QString JyunbiName() const { return txtKName[0].trimmed(); }
    QString TumitateKin() const { return mstrTumitateKin; }
    QString TumitateName() const { return txtKName[1].trimmed(); }

    // Where what the amount fields refuse as they are typed is said (the window: at the field);
    // none: a message box.
    std::function<void(const QString &message)> sayRefusal;

    // Events of the window. The validations return false when the focus must stay.
    void txtKin_Change(int n, const QString &text);
    // What is said of a construction amount `text` that row n refuses as its field is left
    // (no number, over the imported amount, below 0); empty: taken.
    QString txtKin_Refusal(int n, const QString &text) const;
    bool txtKin_Validate(int n);
    void txtKin_DblClick(int n);
    void txtJyoyoKin_Change(int k, const QString &text);
    void txtJyoyoKin_LostFocus(int k);
    void txtJyoyoKin_DblClick(int k);
    bool cmdOK_Click();   // true: the dialog hides
    void closeBox() { Canceled = true; }

    std::array<QString, 6> lblKin;
    std::array<QString, 6> lblKengyo;
    std::array<QString, 6> txtKin;
    std::array<bool, 6> txtKinEnabled{true, true, true, true, true, true};
    QString lblJyoyo = QStringLiteral("取込み金額 ：");
    std::array<QString, 2> txtKName;
    std::array<QString, 2> txtJyoyoKin;
    bool reservesEnabled = true;
    bool Canceled = false;

private:
    QString remainderLabel(double remainder) const;

    std::array<QString, 11> mstrLoadKin;
    std::array<QString, 11> mstrKojiKin;
    std::array<QString, 11> mstrKengyoKin;
    QString mstrJyunbiKin;
    QString mstrTumitateKin;
};

class UriageFuriwakeInput final
{
public:
    void setUriageKin(const QString &sales);
    // Where what the amount field refuses as it is typed is said; none: a message box.
    std::function<void(const QString &message)> sayRefusal;
    QString KojiKin() const { return txtKoji.trimmed(); }

    void txtKoji_Change(const QString &text);
    void txtKoji_LostFocus();
    void cmdAll_Click();
    bool cmdOK_Click();   // true: the dialog hides
    void closeBox() { Canceled = true; }

    QString lblUriage = QStringLiteral("読込まれた売上高 ：");
    QString lblKengyo = QStringLiteral("兼業に係る金額 ：");
    QString txtKoji;
    bool Canceled = false;

private:
    bool checkEntry(const QString &entry);

    QString mstrUriageKin;
};

class KurinobeFuriwakeInput final
{
public:
    static const QStringList &destinations();
    void setFuriwakeKin(const QString &amount);
    long Destination() const { return lstDest; }
    bool cmdOK_Click();   // true: the dialog hides
    void closeBox() { Canceled = true; }

    QString lblFuriwake = QStringLiteral("読込まれた金額 ：");
    int lstDest = 0;   // selected at load
    bool Canceled = false;
};

} // namespace fintrans
