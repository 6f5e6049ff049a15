/*
 * Declares the dialog that asks for the construction part of the sales.
 */
#pragma once

// 工事に係る売上の入力: shows an UriageFuriwakeInput; the close box is Cancel.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace fintrans {

class UriageFuriwakeInput;

class frmUriageFuriwake final : public QDialog
{
public:
    explicit frmUriageFuriwake(UriageFuriwakeInput &logic, QWidget *parent = nullptr);

    QLabel *lblUriage = nullptr;
    QLineEdit *txtKoji = nullptr;
    QPushButton *cmdAll = nullptr;
    QLabel *lblKengyo = nullptr;
    QPushButton *cmdOK = nullptr;

    // Shows the logic's current texts; needed after any change made to the logic outside the
    // dialog's own handlers.
    void refresh();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Not owned; it must outlive the dialog.
    UriageFuriwakeInput &m_logic;
};

} // namespace fintrans
