#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;

// "既定フォルダにあるファイルを開く": the data files of the older generations in the data
// folder, to open, start anew, browse, copy or delete. Nothing in the program opens it; it
// leaves its choice in gintStartDialogChoice (1 open, 2 new, 3 browse).
class frmStartDlg final : public QDialog
{
    Q_OBJECT

public:
    explicit frmStartDlg(QWidget *parent = nullptr);
    ~frmStartDlg() override;

    // The file chosen with "開く", in the data folder.
    QString SelectFile() const { return m_selectFile; }

    void FillFileList();
    void SortFileList(int column);

    QLabel *lblFolder;
    QPushButton *cmdChange;
    QTreeWidget *lvFile;
    QPushButton *cmdOpen;
    QPushButton *cmdNew;
    QPushButton *cmdSan;
    QPushButton *cmdCopy;
    QPushButton *cmdDel;
    QPushButton *cmdSort;
    QPushButton *cmdCancel;
    QCheckBox *chkView;

    void cmdOpen_Click();
    void cmdNew_Click();
    void cmdSan_Click();
    void cmdDel_Click();
    void cmdCopy_Click();
    void cmdChange_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void choose(int choice);

    QString m_folder;
    QString m_selectFile;
    int m_sortColumn = 0;
    bool m_ascending = true;
    bool m_releasedOverRow = false;
};
