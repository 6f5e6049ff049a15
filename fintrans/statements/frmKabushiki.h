#pragma once

// 発行株式数の入力: shows a KabushikiInput. Every way out (閉じる, Enter, Esc, the close box)
// stores the share count.

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace fintrans {

class KabushikiInput;

class frmKabushiki final : public QDialog
{
    Q_OBJECT
    // Every way out stores the count (done).
    Q_CLASSINFO("leaving", "keeps")

public:
    explicit frmKabushiki(KabushikiInput &logic, QWidget *parent = nullptr);

    QLineEdit *txtKabusuu = nullptr;
    std::array<QLabel *, 2> lblShihon{};
    std::array<QLabel *, 3> lblHaitou{};
    QPushButton *cmdClose = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void refresh();

    KabushikiInput &m_logic;
    QList<QWidget *> m_dividendWidgets;
};

} // namespace fintrans
