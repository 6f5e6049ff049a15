#pragma once

// The licence and addressee dialog (申請先・許可業種): the addressee of the application, the
// licensing officeholder, the licence number and, for each of the 28 trades, the licence kind
// and date. OK stores into the records it was given: the application's own when the pane opens
// it, the company dialog's working copies when that dialog opens it (its own OK stores them).

#include <QDialog>

#include <array>

struct CompanyInfo;
struct LicensedTrades;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace widgets {
class SpreadGrid;
}

class frmKihonKyokaInfo final : public QDialog
{
    Q_OBJECT

public:
    // Without targets the dialog edits gtCompanyInfo and gtLicensedTrades.
    explicit frmKihonKyokaInfo(QWidget *parent = nullptr);
    frmKihonKyokaInfo(CompanyInfo &company, LicensedTrades &trades, QWidget *parent = nullptr);
    ~frmKihonKyokaInfo() override;

    void setOwner(QWidget *owner) { m_owner = owner; }
    void EditAccess(bool editable);
    void ShowData();
    bool Cancel() const { return m_cancel; }

    // Choosing an addressee fills the authority code and, when the names table has one, the
    // officeholder's name.
    void cboApfPlace_Click(const QString &title);
    void cmdOK_Click();
    // The names table window, at the chosen addressee; the name follows a change made there.
    void cmdMinisterNames_Click();
    // The date picker of trade `trade` (0-27).

    QComboBox *cboApfPlace = nullptr;
    std::array<QLineEdit *, 25> txtKihon{};  // 7, 22, 23, 24
    QLineEdit *txtKihonHokkaido = nullptr;
    QLabel *lblKyoka = nullptr;
    std::array<QCheckBox *, 2> chkSin{};
    std::array<widgets::SpreadGrid *, 2> ssGyoshu{};
    QPushButton *cmdMinisterNames = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void leaveBox(int index);
    void cellChanged(int grid, int row, int column);
    bool gridKey(int grid, int key, Qt::KeyboardModifiers modifiers);
    void kindEditorInput(QObject *watched, QEvent *event);
    bool stepField(QWidget *field, bool forward);
    widgets::SpreadGrid *activeGrid() const;

    CompanyInfo *m_company;
    LicensedTrades *m_trades;
    QWidget *m_owner = nullptr;
    bool m_cancel = true;
    bool m_editAccess = false;
    bool m_filling = false;
};
