#pragma once

// 差額振分: shows a ZeiFuriwake and passes the user's actions to it. Closing the window is Cancel.

#include "zaimudetailssession.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fintrans {

class ZeiFuriwake;

class frmZeiFuriwake final : public QDialog
{
public:
    explicit frmZeiFuriwake(ZeiFuriwake &logic, QWidget *parent = nullptr);
    ~frmZeiFuriwake() override;

    // The prompt the statement entry window gives its session: this dialog, shown modally.
    static ZeiFuriwakePrompt prompt(QWidget *parent);

    std::array<QLineEdit *, 6> txtN{};
    std::array<QLineEdit *, 2> txtSagaku{};
    std::array<QLineEdit *, 2> txtNokori{};
    QLabel *lblTitleSub = nullptr;
    QLabel *lblTaisyaku = nullptr;
    QLabel *lblSoneki = nullptr;
    QLabel *lblSozei = nullptr;
    QCheckBox *chkAuto = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    // キャンセル, Esc and the close box throw the amounts away: the caller books no split.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void refresh();

    ZeiFuriwake &m_logic;
    std::array<QWidget *, 4> m_extraordinary{};
};

} // namespace fintrans
