#pragma once

// Dedicated-engineer registration (専任技術者情報の登録) for one staff member: the legal
// ground number (1-9) per trade and up to eight qualification-class codes, written into the
// member's record on OK when something was changed.

#include <QDialog>

#include <array>
#include <functional>

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTableWidget;

class frmMeiboSennin : public QDialog
{
    Q_OBJECT

public:
    // `selectSyoku` is the member's index in gtStaff; `sikakuCode` the ten qualification
    // codes to offer (the opener's, possibly not stored yet).
    frmMeiboSennin(int selectSyoku, const QString &syokuNo, const QString &syokuName, const QString &syokuAdd,
                   const std::array<qint32, 10> &sikakuCode, QWidget *parent = nullptr);
    ~frmMeiboSennin() override;

    bool Edit() const { return m_edit; }

    QLineEdit *txtMeiboNo = nullptr;
    QLineEdit *txtMeiboName = nullptr;
    QLineEdit *txtAddress = nullptr;
    QTableWidget *sprSin = nullptr;  // row 0 headers, row 1 entries; column c + 1 is trade c
    QComboBox *cboShikaku[8] = {};
    QTableWidget *vfaShikakuCode = nullptr;
    // The hint on the ground numbers: open while the trade grid has the focus, or by the button.
    QPushButton *rbnHint = nullptr;
    QFrame *picSetumei = nullptr;
    QPushButton *cmdCloseHint = nullptr;

    void cmdOK_Click();
    void cmdCancel_Click();
    void vfaShikakuCode_DblClick(int row);
    // キャンセル and Esc close without storing and clear Edit.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The close box closes without storing and leaves Edit as it was.
    void closeEvent(QCloseEvent *event) override;

private:
    void loadMember();
    void buildHint();
    void showHint(bool shown);
    // What a key does in the trade grid: the move to make, or nothing when the key is the grid's own.
    std::function<void()> tradeKeyAction(int key, Qt::KeyboardModifiers modifiers);
    bool codeBoxKey(QComboBox *box, int key, Qt::KeyboardModifiers modifiers);
    int m_index;
    std::array<qint32, 10> m_codes;
    // The focus watch that opens and closes the hint; it ends with the dialog.
    QMetaObject::Connection m_focusWatch;
    bool m_edit = false;
    bool m_loading = false;
};
