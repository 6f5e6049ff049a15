#pragma once

// The entry window of document 0, the application form 様式1: page 申請(1) with the
// applicant's data, page 申請(2) with the two trade lists and the other items, and page 完工高,
// the grid of completed amounts per work category with the bureau wishes. Every field stores
// into gtApplicationForm or gtApplicationExtra when its entry is committed; the rules live in
// sinseirules.h.

#include "documentwindow.h"

#include <array>

struct EraDate;
class FuriganaLineEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmSinsei : public DocumentWindow
{
    Q_OBJECT

public:
    explicit frmSinsei(QWidget *parent = nullptr);
    ~frmSinsei() override;

    // What the shell and the other windows call by name.
    void InitComboList();
    void InitComboList2();
    void Change_OtherName();
    long fncCut();
    long fncCopy();
    long fncPaste();
    long fncDelete();
    void ShowApplicationData(int part);
    void StoreApplicationField(int index);
    void ChangeApplicationPage(int page);
    void ResetKojiKubunNames();
    bool HasApplicationData() const;
    void CompareWithCompanyInfo();
    void cmdSansho_Click();
    void cmdSakuseisya_Click();

    // Text field n of the first page: txtInp, or txtName for 15, 17, 19 and 21.
    QLineEdit *field(int index) const;

    std::array<QLineEdit *, 43> txtInp{};
    std::array<FuriganaLineEdit *, 43> txtName{};
    std::array<QComboBox *, 3> cboInp{};  // 0 申請先, 2 役職
    std::array<QRadioButton *, 3> optInp{};
    std::array<QCheckBox *, 3> chkGaisi{};
    std::array<QLineEdit *, 6> txtGaisi{};
    std::array<QLineEdit *, 10> txtOther{};
    std::array<QLabel *, 10> lblOther{};
    widgets::SpreadGrid *sprSin = nullptr;
    widgets::SpreadGrid *ssKojidaka = nullptr;
    QPushButton *cmdSansho = nullptr;
    QPushButton *cmdSakuseisya = nullptr;

protected:
    void activated(bool first) override;
    void commitPendingEdit() override;
    bool mayClose() override;
    bool fieldKey(QWidget *field, int key, Qt::KeyboardModifiers modifiers) override;

private:
    void buildFirstPage();
    void buildSecondPage();
    void buildAmountsPage();
    void SetupKojidakaGrid();
    void SetupTradeGrid();
    void fillAmountsGrid();
    void leaveField(int index);
    void storeDate(int index, const EraDate &date);
    void leaveForeignText(int index);
    void leaveOtherField(int index);
    void storeOptions();
    void checkClicked(int box);
    void enableForeignTexts();
    void targetChosen(int entry);
    void kojidakaChanged(int row, int column);
    void kojidakaLeaveCell(int newRow, int newColumn, bool *cancel);
    void tradeChanged(int row, int column);
    void showKojidakaHelp(int row, int column);
    bool kojidakaKey(int key, Qt::KeyboardModifiers modifiers);
    bool tradeKey(int key, Qt::KeyboardModifiers modifiers);
    widgets::SpreadGrid *activeGrid() const;
    void focusField(QWidget *field);
    QWidget *nextOf(QWidget *field) const;
    QWidget *previousOf(QWidget *field) const;

    QList<QWidget *> m_order;  // the first page's fields in tab order
};
