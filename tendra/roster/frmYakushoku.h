#pragma once

// The position-title list editor (職名マスタ). It works on a copy of the list and changes the
// program's list only on OK; nothing is written to a file and the data stay unchanged.

#include <QDialog>

class QListWidget;
class QPushButton;

class frmYakushoku : public QDialog
{
    Q_OBJECT

public:
    explicit frmYakushoku(QWidget *parent = nullptr);

    // True when the dialog was closed with OK.
    bool Edit() const { return m_edit; }

    // The longest title the list keeps, in characters.
    static constexpr int kMaxTitleLength = 127;

    QListWidget *lvwList = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdUp = nullptr;
    QPushButton *cmdDown = nullptr;
    QPushButton *cmdReset = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void moveSelected(int step);
    void cmdReset_Click();
    void cmdOK_Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setButtonStates();
    void fill(const QStringList &titles);
    bool m_edit = false;
};
