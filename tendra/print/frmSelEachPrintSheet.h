#pragma once

#include <QDialog>
#include <QStringList>

#include <array>

class QCheckBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedLayout;

namespace print {

// "プレビューする書類の選択": the candidate sheets of a document, or all sheets.
class frmSelEachPrintSheet final : public QDialog
{
    Q_OBJECT
    // Leaving throws nothing away: the check box writes its option as it is clicked, the
    // option buttons only choose the list shown, and the sheet is the list's current row.
    Q_CLASSINFO("leaving", "keeps")

public:
    explicit frmSelEachPrintSheet(QWidget *owner = nullptr);

    bool Cancel() const { return m_cancel; }
    bool ShowDesign() const { return m_showDesign; }
    void SetSheetNameList(const QStringList &names);
    // The highlighted entry of the shown list (its first when none is); "" when it is empty.
    QString SelSheetName() const;

    std::array<QListWidget *, 2> lstSheet{};  // 0 the candidates, 1 all sheets
    std::array<QRadioButton *, 2> optList{};  // 0 "抽出表示", 1 "全て表示"
    QCheckBox *chkDirect;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    QPushButton *cmdDesign;

    void cmdOK_Click();

private:
    void showList(int index);
    int shownList() const;

    QStackedLayout *m_stack = nullptr;
    bool m_cancel = true;
    bool m_showDesign = false;
};

} // namespace print
