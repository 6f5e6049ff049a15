#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// Names the data file to save in the data folder (AppOptions.DataPath), showing the files
// already there, or hands over to the common save dialog ("参照(&R)..."). The caller reads
// Canceled and SelectFile afterwards; SelectFile is empty after "参照".
class frmFileSave final : public QDialog
{
    Q_OBJECT

public:
    explicit frmFileSave(QWidget *parent = nullptr);
    ~frmFileSave() override;

    bool Canceled() const { return m_canceled; }
    QString SelectFile() const { return m_selectFile; }
    int SaveVersion() const { return 10; }

    QLineEdit *txtFolder;
    QPushButton *cmdChange;
    QTreeWidget *lvFile;
    QLineEdit *txtFileTitle;
    QPushButton *cmdSave;
    QPushButton *cmdSelectFile;
    QPushButton *cmdCancel;
    QCheckBox *chkView;

    void cmdSave_Click();
    void cmdSelectFile_Click();
    void cmdCancel_Click();
    void cmdChange_Click();

protected:
    void done(int result) override;

private:
    void fillList();
    void sortByColumn(int column);

    QString m_folder;
    QString m_selectFile;
    bool m_canceled = true;
    bool m_sortAscending = true;
};
