#pragma once

// The new-sheet dialog (ｼｰﾄの作成): the name of a new, empty sheet design, added at the end
// ("追加") or inserted before the sheet selected in the navigation pane ("挿入").

#include <QDialog>

class QLineEdit;

// 1 a sheet was inserted, 2 one was added, 0 cancelled.
int &gintSheetDialogResult();

namespace newsheet {
// The shared checks of add and insert: the trimmed name, or the refusal text. Sheet names are
// compared without letter case everywhere, as the sheet collection's keys are.
QString checkName(const QString &typed, QString *refusal);
}

class frmNewSheet final : public QDialog
{
    Q_OBJECT

public:
    // `selectedPosition`: 1-based position of the sheet selected in the pane, 0 for none.
    explicit frmNewSheet(int selectedPosition, QWidget *owner = nullptr);

    QLineEdit *txt = nullptr;
    void cmdAdd_Click();
    void cmdInsert_Click();

private:
    void addSheet(bool insert);

    int m_selectedPosition = 0;
};
