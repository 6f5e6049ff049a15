#pragma once

// The special-input sheet's format dialog: rows, columns and the Enter direction. OK and
// Apply resize the matrix (keeping the cells that still fit) and write the size as the one of
// later new sheets; the caller resizes the grid when `Result()` is above 0.

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;

class frmSpreadOption : public QDialog
{
    Q_OBJECT

public:
    // `sheetKept`: the sheet has a file name or unsaved changes, so shrinking it asks first.
    explicit frmSpreadOption(bool sheetKept, QWidget *parent = nullptr);

    // -1 nothing applied, 1 applied with Apply, 2 with OK.
    int Result() const { return m_result; }

    QLineEdit *txtRowCol[2] = {};
    QRadioButton *optEnter[2] = {};
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdApply = nullptr;

    bool ApplyOptions();
    // The box's value clamped into its range, shown as a plain number.
    void clampBox(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_sheetKept = false;
    int m_result = -1;
};
