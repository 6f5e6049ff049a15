#pragma once

// The choice of what to take from a licence data file: the licence application, the
// statements, the staff roster and the basic information. The caller shows it modally and
// reads Cancel and ConvertOption afterwards.

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;

namespace fintrans {

class frmTkdDataSel final : public QDialog
{
    Q_OBJECT

public:
    explicit frmTkdDataSel(QWidget *parent = nullptr);

    // True unless OK was pressed with at least one box checked.
    bool Cancel() const { return m_cancel; }
    // Whether check box `index` (0-3) is checked.
    bool ConvertOption(int index) const;

    QLabel *Label1 = nullptr;
    std::array<QCheckBox *, 4> chkConvertOption{};
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_cancel = true;
};

} // namespace fintrans
