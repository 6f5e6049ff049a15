#pragma once

// "起動時の設定": the five-page first-start wizard (introduction, how the program is used, the
// copy of older data files into the data folder, the default style, the end). Nothing in the
// program opens it; "完了" stores the data folder, the default style and the start-up option.

#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;

class frmStartSet final : public QDialog
{
    Q_OBJECT

public:
    explicit frmStartSet(QWidget *parent = nullptr);

    int page() const { return m_page; }
    void showPage(int page);
    void setOldFolder(const QString &folder);
    void FillOldFileList();
    void cmdCopy_Click();
    void ChooseDefaultStyle();
    void cmdFinish_Click();
    void cmdCancel_Click();

    // Whether the data folder or the default style chosen differ from those stored: leaving
    // throws them away. The tick is kept whichever way the wizard is left.
    Q_INVOKABLE bool holdsChanges() const;

    QStackedWidget *pages = nullptr;
    QPushButton *cmdBack = nullptr;
    QPushButton *cmdNext = nullptr;
    QPushButton *cmdFinish = nullptr;
    QPushButton *cmdCancel = nullptr;
    QLabel *lblOldFolder = nullptr;
    QListWidget *lstOldFile = nullptr;
    QPushButton *cmdOldFolder = nullptr;
    QLabel *lblDataFolder = nullptr;
    QPushButton *cmdDataFolder = nullptr;
    QPushButton *cmdCopy = nullptr;
    QLabel *lblStyle = nullptr;
    QPushButton *cmdStyle = nullptr;
    QCheckBox *chkView = nullptr;

protected:
    void done(int result) override;

private:
    int m_page = 1;
};
