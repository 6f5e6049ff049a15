#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// Names the style file to save in the style folder, or hands over to the common save dialog
// ("参照(&R)..."). The caller passes the style folder (AppOptions.StylePath) and afterwards
// reads the chosen path, the folder now in use and whether to clear AppOptions.SaveDlgStyle.
class frmStyleSave final : public QDialog
{
    Q_OBJECT

public:
    explicit frmStyleSave(QWidget *parent = nullptr);
    ~frmStyleSave() override;

    QString SelectFile() const { return m_selectFile; }
    int SaveVersion() const { return 4; }
    bool Canceled() const { return m_canceled; }

    QLineEdit *txtPath;
    QPushButton *cmdChangeFolder;
    QTreeWidget *lvwFile;
    QLineEdit *txtFileName;
    QPushButton *cmdSave;
    QPushButton *cmdBrowse;
    QPushButton *cmdCancel;
    QCheckBox *chkNoShow;

    void cmdSave_Click();
    void cmdBrowse_Click();
    void cmdChangeFolder_Click();
    void cmdCancel_Click();

protected:
    void done(int result) override;

private:
    void fillList();
    void sortByColumn(int column);

    QString m_stylePath;
    QString m_selectFile;
    bool m_canceled = true;
    bool m_sortAscending = true;
};
