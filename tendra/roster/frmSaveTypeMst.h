#pragma once

// Asks how the roster's CSV export writes names: family and given name in their own columns,
// or joined with a blank.

#include <QDialog>

class QRadioButton;

class frmSaveTypeMst : public QDialog
{
    Q_OBJECT

public:
    explicit frmSaveTypeMst(QWidget *parent = nullptr);

    bool OKClick() const { return m_ok; }
    bool SepName() const { return m_separate; }

    QRadioButton *optSave[2] = {};

private:
    bool m_ok = false;
    bool m_separate = true;
};
