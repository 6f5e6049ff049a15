#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// Lists the data files of the data folder (AppOptions.DataPath) and lets the user open one,
// start a new application, hand over to the common open dialog, change the folder, or copy
// and delete a file. The caller reads SelectType, Canceled and SelectFile afterwards.
class frmFileOpen final : public QDialog
{
    Q_OBJECT

public:
    explicit frmFileOpen(QWidget *parent = nullptr);
    ~frmFileOpen() override;

    int SelectType() const { return m_selectType; }  // -1 none, 0 open, 1 new, 2 browse
    bool Canceled() const { return m_canceled; }
    QString SelectFile() const { return m_selectFile; }

    QLineEdit *txtFolder;
    QPushButton *cmdChange;
    QTreeWidget *lvFile;
    QGroupBox *fraInfo;
    std::array<QLabel *, 7> lblInfo{};
    QPushButton *cmdOpen;
    QPushButton *cmdNew;
    QPushButton *cmdCopy;
    QPushButton *cmdDel;
    QPushButton *cmdSelectFile;
    QPushButton *cmdCancel;
    QCheckBox *chkView;

    void cmdOpen_Click();
    void cmdNew_Click();
    void cmdSelectFile_Click();
    void cmdCancel_Click();
    void cmdDel_Click();
    void cmdCopy_Click();
    void cmdChange_Click();

protected:
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillList();
    void selectFirst();
    void showInfo(QTreeWidgetItem *row);
    void sortByColumn(int column);
    void choose(int type);

    QString m_folder;
    QString m_selectFile;
    int m_selectType = -1;
    bool m_canceled = true;
    bool m_sortAscending = true;
    bool m_releasedOverRow = false;
};
