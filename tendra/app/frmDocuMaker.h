#pragma once

#include <QDialog>

#include <array>

class QLineEdit;

// "代理・代行申請者情報": edits the agent information kept per user.
class frmDocuMaker final : public QDialog
{
    Q_OBJECT

public:
    explicit frmDocuMaker(QWidget *parent = nullptr);

    static constexpr int kFieldCount = 16;
    QLineEdit *txtDocu(int index) const { return m_fields[index]; }

    void ShowAgentInfo();
    void cmdOk_Click();
    void FocusPreviousField(int index);
    void FocusNextField(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::array<QLineEdit *, kFieldCount> m_fields{};
    QWidget *m_ok = nullptr;
};

// A digits field keeps its text only when it is a number (or empty).
QString CheckedDigitsText(const QString &text);
