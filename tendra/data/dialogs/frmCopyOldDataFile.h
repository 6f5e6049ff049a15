#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

// Copies the data files of an earlier edition's folder into the data folder, asking before
// it replaces a file. The old folder is wherever the user keeps those files: it starts at an
// earlier edition's folder when one exists and is chosen with "別の場所を選択...".
class frmCopyOldDataFile final : public QDialog
{
    Q_OBJECT
    // Every way out keeps the choice of its check box (done); nothing else is typed here.
    Q_CLASSINFO("leaving", "keeps")

public:
    explicit frmCopyOldDataFile(QWidget *parent = nullptr);
    ~frmCopyOldDataFile() override;

    // 0 at start-up, 1 on request (the check box is hidden). Setting it fills the window.
    void setShowMode(int mode);
    int ShowMode() const { return m_showMode; }

    std::array<QLabel *, 2> lblFolder{};
    std::array<QPushButton *, 2> cmdSansho{};
    QListWidget *lstFile;
    QPushButton *cmdCopy;
    QPushButton *cmdClose;
    QCheckBox *chk;

    void cmdSansho_Click(int index);
    void cmdCopy_Click();
    void cmdClose_Click();

protected:
    void done(int result) override;

private:
    void fillFileList(const QString &folder);

    int m_showMode = 0;
};
