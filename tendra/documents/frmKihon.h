#pragma once

// The company information dialog (会社情報): trade name and reading, representative, address,
// city code, telephone, the person in charge, the application date and the free items. It works
// on copies of the company records; its sub-dialogs (licence, registered address, other items,
// address readings) edit those copies too, and only OK puts them into the application, so
// キャンセル leaves the application as it was.

#include <QDialog>

#include <array>
#include <memory>

struct CompanyInfo;
class FuriganaLineEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmKihon final : public QDialog
{
    Q_OBJECT

public:
    explicit frmKihon(QWidget *parent = nullptr);
    ~frmKihon() override;

    void InitComboList();
    static QString CutKanaCorpStatus(const QString &text);
    // Large fonts: fonts and sizes of the dialog and its controls times the factor.
    void ChangeSize(double factor);

    // Buttons.
    void cmdOK_Click();
    void cmdSearchAddress_Click();
    void cmdSelectAddress_Click();
    void cmdCopyTELNo_Click();
    void cmdShoMst_Click();
    void cmdShowKyokaInfoDlg_Click();
    void cmdInputRegisteredAddress_Click();
    void cmdOther_Click();
    void cmdFurigana_Click();

    // The rules run when a box is left; `lookUp`: the city code's name is looked up too.
    // False when the box holds what it cannot take (a 申請日 that is no date); the clerk is told.
    bool leaveBox(int index, bool lookUp = true);
    void leaveCorpName();

    FuriganaLineEdit *txtCorpName = nullptr;
    FuriganaLineEdit *txtApfName = nullptr;
    FuriganaLineEdit *txtChName = nullptr;
    std::array<QLineEdit *, 42> txtKihon{};
    std::array<QComboBox *, 2> cboInp{};
    QLabel *lblCityName = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdShowKyokaInfoDlg = nullptr;
    QPushButton *cmdInputRegisteredAddress = nullptr;
    QPushButton *cmdFurigana = nullptr;
    QPushButton *cmdSearchAddress = nullptr;
    QPushButton *cmdSelectAddress = nullptr;
    QPushButton *cmdShoMst = nullptr;
    QPushButton *cmdCopyTELNo = nullptr;
    QPushButton *cmdOther = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Working;
    void build();
    void showRecords();
    // The working copy of the company information with what the controls show.
    CompanyInfo shownCompany() const;
    // Copies what the controls show into the working copy of the company information.
    void storeControls();
    // Whether OK would store anything other than what the dialog loaded, here and in the
    // sub-dialogs: what キャンセル, Esc and the close box would throw away (the guard asks with it).
    Q_INVOKABLE bool holdsChanges() const;
    void refreshCityName();
    void captureReading(FuriganaLineEdit *name, QLineEdit *reading, const QString &kana);

    std::unique_ptr<Working> m_working;
};
