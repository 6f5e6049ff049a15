#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

// The older form of the save dialog: the data files of the older generations in the data
// folder, a file name and one of three older formats. No command opens it; it records its
// choice in gintStartDialogChoice (1 save, 3 browse).
class frmSaveDlg final : public QDialog
{
    Q_OBJECT

public:
    explicit frmSaveDlg(QWidget *parent = nullptr);
    ~frmSaveDlg() override;

    // 1 "2000形式", 2 "2002形式", 3 otherwise.
    qint32 plngSaveFlg() const;
    // The path the user accepted with "保存"; empty otherwise.
    QString SelectFile() const { return m_selectFile; }

    void FillFileList();
    void SortByColumn(int column);

    QLabel *lblFolder;
    QPushButton *cmdChange;
    QLineEdit *txtName;
    QTreeWidget *lvFile;
    std::array<QRadioButton *, 3> opt{};
    QPushButton *cmdSave;
    QPushButton *cmdSan;
    QPushButton *cmdSort;
    QPushButton *cmdCancel;
    QCheckBox *chkView;

    void cmdSave_Click();
    void cmdSan_Click();
    void cmdCancel_Click();
    void cmdChange_Click();

private:
    QString m_folder;
    QString m_selectFile;
    int m_sortColumn = 0;
    bool m_ascending = true;
};
