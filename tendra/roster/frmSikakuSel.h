#pragma once

// The qualification picker (資格選択): nine tabs of check lists over the qualification table.
// In roster mode OK hands the marked codes, in tab order, to the opener's slot call-backs;
// in single mode OK only closes and the opener reads the marks.

#include "qualificationtable.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

class frmSikakuSel : public QDialog
{
    Q_OBJECT

public:
    explicit frmSikakuSel(QWidget *parent = nullptr);

    void setSingleForm(bool single) { m_single = single; }
    bool pbCancel() const { return m_cancel; }
    static int SikakuCodeMax() { return qualifications::kSikakuCodeMax; }
    bool SikakuCode(int index) const;
    void SikakuCodeChk(int index);
    bool SelSikakuHiLight(const QString &text);

    // Roster mode: writes a code into a slot (1 written, 0 not), then clears from a slot on.
    std::function<long(int slot, const QString &code)> setSikakuCode;
    std::function<void(int first)> delSikakuCode;

    QLineEdit *txtFind = nullptr;
    QPushButton *cmdNext = nullptr;
    QTabWidget *tabSikaku = nullptr;
    QListWidget *lstSikaku[qualifications::kTabCount] = {};
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    void cmdNext_Click();
    void cmdOK_Click();

    void reject() override;

private:
    bool m_single = false;
    bool m_cancel = false;
    qualifications::SearchPosition m_search;
};
