#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// Lists the style files of the style folder and lets the user open, copy or delete one, or
// hand over to the common open dialog ("参照(&R)..."). The caller passes the style folder
// (AppOptions.StylePath) and afterwards reads the choice, the folder now in use and whether
// to clear AppOptions.OpenDlgStyle.
class frmStyleOpen final : public QDialog
{
    Q_OBJECT

public:
    explicit frmStyleOpen(QWidget *parent = nullptr);
    ~frmStyleOpen() override;

    QString SelectFile() const { return m_selectFile; }
    int SelectType() const { return m_selectType; }  // -1 none, 0 a listed file, 2 browse
    bool Canceled() const { return m_canceled; }

    // The given controls.
    QLineEdit *txtPath;
    QPushButton *cmdChangeFolder;
    QTreeWidget *lvwFile;
    QGroupBox *fraInfo;
    QLabel *lblFileName;
    QLabel *lblFileType;
    QLabel *lblFileDate;
    QPushButton *cmdOpen;
    QPushButton *cmdCopy;
    QPushButton *cmdDelete;
    QPushButton *cmdBrowse;
    QPushButton *cmdCancel;
    QCheckBox *chkNoShow;

    void cmdOpen_Click();
    void cmdCopy_Click();
    void cmdDelete_Click();
    void cmdBrowse_Click();
    void cmdChangeFolder_Click();
    void cmdCancel_Click();

protected:
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillList();
    void showInfo(QTreeWidgetItem *row);
    void sortByColumn(int column);

    QString m_stylePath;
    QString m_selectFile;
    int m_selectType = -1;
    bool m_canceled = true;
    bool m_sortAscending = true;
    bool m_releasedOverRow = false;
};
