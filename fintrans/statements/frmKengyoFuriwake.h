#pragma once

// 振分け設定: shows a KengyoFuriwakeInput. OK hides it once the entries pass; the close box is
// Cancel (KengyoFuriwakeInput::Canceled).

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace fintrans {

class KengyoFuriwakeInput;

class frmKengyoFuriwake final : public QDialog
{
public:
    explicit frmKengyoFuriwake(KengyoFuriwakeInput &logic, QWidget *parent = nullptr);

    std::array<QLabel *, 6> lblKin{};
    std::array<QLabel *, 6> lblKengyo{};
    std::array<QLineEdit *, 6> txtKin{};
    QLabel *lblJyoyo = nullptr;
    std::array<QLineEdit *, 2> txtKName{};
    std::array<QLineEdit *, 2> txtJyoyoKin{};
    QPushButton *cmdOK = nullptr;

    void refresh();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KengyoFuriwakeInput &m_logic;
};

} // namespace fintrans
