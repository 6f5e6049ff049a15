#pragma once

// The differences between the company information and a document, with the choice to copy the
// company information into it and the switch that keeps the comparison on.

#include <QDialog>
#include <QString>

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

class frmCompareKihon final : public QDialog
{
    Q_OBJECT
    // Both buttons keep the choice of its check box, and Esc goes as "反映しない（キャンセル）".
    Q_CLASSINFO("leaving", "keeps")

public:
    explicit frmCompareKihon(QWidget *parent = nullptr);

    // The document's name; empty names it "書類".
    void setPaperName(const QString &name);
    // The item names, company values and document values, each list joined by tabs.
    void setLists(const QString &sItem, const QString &sKihon, const QString &sPaper);
    // True when the window was left with "反映しない（キャンセル）" (or closed).
    bool bCancel() const { return m_cancel; }

    std::array<QLabel *, 2> lblMsg{};
    QTableWidget *vfaData = nullptr;
    QCheckBox *chkOption = nullptr;
    QPushButton *cmdSansyo = nullptr;
    QPushButton *cmdCancel = nullptr;

    // Esc: as "反映しない（キャンセル）", the check box's choice kept.
    void reject() override;

private:
    void fill();
    void fitColumns();
    void finish(bool cancel);

    QString m_paperName;
    QString m_items;
    QString m_kihon;
    QString m_paper;
    bool m_cancel = true;
};
