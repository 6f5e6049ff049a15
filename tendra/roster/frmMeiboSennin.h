#pragma once

// Dedicated-engineer registration (専任技術者情報の登録) for one staff member: the legal
// ground number (1-9) per trade and up to eight qualification-class codes, written into the
// member's record on OK when something was changed.

#include <QDialog>

#include <array>

class QComboBox;
class QLineEdit;
class QTableWidget;

class frmMeiboSennin : public QDialog
{
    Q_OBJECT

public:
    // `selectSyoku` is the member's index in gtStaff; `sikakuCode` the ten qualification
    // codes to offer (the opener's, possibly not stored yet).
    frmMeiboSennin(int selectSyoku, const QString &syokuNo, const QString &syokuName, const QString &syokuAdd,
                   const std::array<qint32, 10> &sikakuCode, QWidget *parent = nullptr);

    bool Edit() const { return m_edit; }

    QLineEdit *txtMeiboNo = nullptr;
    QLineEdit *txtMeiboName = nullptr;
    QLineEdit *txtAddress = nullptr;
    QTableWidget *sprSin = nullptr;  // row 0 headers, row 1 entries; column c + 1 is trade c
    QComboBox *cboShikaku[8] = {};
    QTableWidget *vfaShikakuCode = nullptr;

    void cmdOK_Click();
    void cmdCancel_Click();
    void vfaShikakuCode_DblClick(int row);

private:
    void loadMember();
    int m_index;
    std::array<qint32, 10> m_codes;
    bool m_edit = false;
    bool m_loading = false;
};
