#pragma once

// The special-input sheet's open dialog: the sheet files of the default folder, with new,
// delete, browse, sort, folder change and the import from a disk.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class SpreadFileList;

class frmSpreadOpenDlg : public QDialog
{
    Q_OBJECT

public:
    explicit frmSpreadOpenDlg(QWidget *parent = nullptr);
    ~frmSpreadOpenDlg() override;

    // 0 cancelled, 1 open SelFileName, 2 new sheet, 3 browse with the system dialog.
    int BtnType() const { return m_btnType; }
    QString SelFileName() const { return m_selFileName; }

    void FillFileList();

    QTreeWidget *lvFile = nullptr;
    QLineEdit *txtFolder = nullptr;
    QPushButton *cmdOpen = nullptr;
    QPushButton *cmdNew = nullptr;
    QPushButton *cmdDel = nullptr;
    QPushButton *cmdSan = nullptr;
    QPushButton *cmdSort = nullptr;
    QPushButton *cmdChange = nullptr;
    QPushButton *cmdImportFD = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void deleteSelected();
    void finish(int btnType);

    SpreadFileList *m_files = nullptr;
    int m_btnType = 0;
    QString m_selFileName;
};
