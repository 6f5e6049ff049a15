#pragma once

// The small dialogs the company information dialog opens: the registered head-office address
// (frmCustomerRegisteredAddress), the free items その他１ to その他１０ (frmCustomerCompanyOther)
// and the readings of the company address (frmAddrFurigana).

#include <QDialog>

#include <array>

struct CompanyInfo;
struct RegisteredAddress;
class QComboBox;
class QLineEdit;
class QPushButton;

// Edits `target` on OK; the copy button takes the address of `company`, which is the company
// dialog's working copy, so it holds what that dialog shows.
class frmCustomerRegisteredAddress final : public QDialog
{
    Q_OBJECT

public:
    frmCustomerRegisteredAddress(RegisteredAddress &target, const CompanyInfo &company, QWidget *parent = nullptr);

    void EditLock(bool locked);
    void cmdCopy_Click();
    void cmdSearchAddress_Click();
    void cmdOK_Click();

    std::array<QLineEdit *, 2> txtZipCode{};
    QComboBox *cboPrefecture = nullptr;
    std::array<QLineEdit *, 2> txtAddress{};
    QPushButton *cmdCopy = nullptr;
    QPushButton *cmdSearchAddress = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RegisteredAddress &m_target;
    const CompanyInfo &m_company;
};

class frmCustomerCompanyOther final : public QDialog
{
    Q_OBJECT

public:
    explicit frmCustomerCompanyOther(QWidget *parent = nullptr);

    // Items 1-10; reading gives the text without blanks at its ends.
    void setOther(int item, const QString &text);
    QString Other(int item) const;

    std::array<QLineEdit *, 10> txtOther{};
    QPushButton *cmdOK = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

class frmAddrFurigana final : public QDialog
{
    Q_OBJECT

public:
    explicit frmAddrFurigana(QWidget *parent = nullptr);

    void setSyozai(const QString &address);
    void setKana1(const QString &text);
    void setKana2(const QString &text);
    QString Kana1() const;
    QString Kana2() const;

    QLineEdit *txtSyozaiti = nullptr;
    std::array<QLineEdit *, 2> txtKana{};
    QPushButton *cmdOK = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

namespace kihon {
// Enter or Down without Shift to the next field, Up to the previous one, passing over the
// buttons; true when handled. A text box that gets the focus has its whole text selected.
bool moveFocusByKey(QWidget *dialog, QObject *watched, QEvent *event);
// Puts the focus into a box with the caret at the end of its text, not its text selected.
void focusAtEnd(QLineEdit *box);
// The 47 prefecture names in code order.
QStringList prefectureNames();
} // namespace kihon
