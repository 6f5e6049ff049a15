#pragma once

// The special-input sheet's save dialog: a name for the sheet in the default folder, with the
// folder's sheet files listed.

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class SpreadFileList;

class frmSpreadSaveDlg : public QDialog
{
    Q_OBJECT

public:
    explicit frmSpreadSaveDlg(QWidget *parent = nullptr);
    ~frmSpreadSaveDlg() override;

    // 0 cancelled, 1 save under SaveFileName in the default folder, 3 browse.
    int BtnType() const { return m_btnType; }
    QString SaveFileName() const { return m_saveFileName; }

    void FillFileList();
    void cmdSave_Click();

    QTreeWidget *lvFile = nullptr;
    QLineEdit *txtFolder = nullptr;
    QLineEdit *txtName = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdSan = nullptr;
    QPushButton *cmdSort = nullptr;
    QPushButton *cmdChange = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    SpreadFileList *m_files = nullptr;
    int m_btnType = 0;
    QString m_saveFileName;
};

// The sort button's menu of both dialogs: by file name or by update date.
class QWidget;
void showSpreadSortMenu(QWidget *button, SpreadFileList &files);
// The folder change of both dialogs; true when the folder changed.
bool changeSpreadFolder(QWidget *owner);
