/*
 * Declares the dialog that picks an account for an unexplained deferred asset amount, with its
 * widgets open to outside callers.
 */
#pragma once

// 繰延資産への振分け設定: shows a KurinobeFuriwakeInput; the close box is Cancel.

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace fintrans {

class KurinobeFuriwakeInput;

class frmKurinobeFuriwake final : public QDialog
{
public:
    explicit frmKurinobeFuriwake(KurinobeFuriwakeInput &logic, QWidget *parent = nullptr);

    QLabel *lblFuriwake = nullptr;
    QListWidget *lstDest = nullptr;
    QPushButton *cmdOK = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Not owned: whoever creates the dialog keeps the logic alive until it is gone.
    KurinobeFuriwakeInput &m_logic;
};

} // namespace fintrans
