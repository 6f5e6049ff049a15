#pragma once

// The roster's sort dialog: up to three key columns, each ascending or descending.

#include <QDialog>
#include <QList>

class QComboBox;
class QRadioButton;

class frmSort : public QDialog
{
    Q_OBJECT

public:
    explicit frmSort(QWidget *parent = nullptr);

    struct Key
    {
        int entry = 0;  // 1 ... 58 of the key list (strings 17000 to 17057)
        bool descending = false;
    };
    // The chosen keys in priority order, empty lists skipped.
    QList<Key> keys() const;

    QComboBox *cboKey[3] = {};
    QRadioButton *optPos[8] = {};  // 0-2 昇順, 5-7 降順
};
