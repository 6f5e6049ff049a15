#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;
class QRadioButton;

namespace print {

// "印刷書類の選択": the current sheet only, or several sheets at once and which.
class frmPrintMultiSel final : public QDialog
{
    Q_OBJECT

public:
    explicit frmPrintMultiSel(QWidget *owner = nullptr);

    bool Cancel() const { return m_cancel; }
    bool IsMultiPrint() const;
    void setIsMultiPrint(bool multi);

    void SetSheetNameList(const QStringList &names);
    // Marks every entry equal to one of the names.
    void SetSelectSheetNameList(const QStringList &names);
    // The marked names in list order; the count.
    qint32 GetSelectSheetNameList(QStringList &names) const;

    QRadioButton *optSingle;
    QRadioButton *optMulti;
    QListWidget *lstSheetName;
    QPushButton *cmdSelectAll;
    QPushButton *cmdClearAll;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    void cmdOK_Click();

private:
    void updateControls();
    void markAll(bool marked);

    bool m_cancel = true;
};

} // namespace print
