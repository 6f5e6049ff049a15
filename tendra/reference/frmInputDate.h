#pragma once

// The date entry dialog: the user picks a date in the era calendar digit by digit, with an
// up and a down button above and below every digit. The rules live in inputdate.h.

#include <QDate>
#include <QDialog>
#include <QString>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

class frmInputDate final : public QDialog
{
    Q_OBJECT

public:
    explicit frmInputDate(QWidget *parent = nullptr);

    // The dialog's date becomes the text's date when it is one, else today.
    void SetDate(const QString &text);
    void setDateValue(const QDate &date);
    // 0 era list, 1 平成 only, 2 month and day of this year; other values change nothing visible.
    void ShowType(int mode);

    QDate GetDate() const { return m_date; }
    bool Edit() const { return m_edit; }
    QString EditClnd() const { return m_editClnd; }
    QString EditYearJP() const { return m_editYearJP; }
    QString EditMonth() const { return m_editMonth; }
    QString EditDay() const { return m_editDay; }
    QString EditYearW() const { return m_editYearW; }

    QComboBox *lstNengo = nullptr;
    QLabel *lblNengo = nullptr;
    std::array<QLineEdit *, 6> txtDate{};
    std::array<QPushButton *, 6> cmdUp{};
    std::array<QPushButton *, 6> cmdDown{};
    QTimer *tmr = nullptr;
    QLabel *lblYear = nullptr;
    QLabel *lblMonth = nullptr;
    QLabel *lblDay = nullptr;
    QPushButton *cmdToday = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showDate();
    void step(int box, bool up);
    void txtDate_Change(int box);
    void cmdButton_MouseDown(int box, bool up);
    void cmdButton_MouseUp(int box, bool up);
    void tmr_Timer();
    void cmdToday_Click();
    void cmdOK_Click();
    bool handleDigitKey(int box, QKeyEvent *key);
    bool handleNavigationKey(QWidget *field, QKeyEvent *key);

    QDate m_date;
    int m_showType = 0;
    bool m_edit = false;
    QString m_editClnd;
    QString m_editYearJP;
    QString m_editMonth;
    QString m_editDay;
    QString m_editYearW;
    bool m_filling = false; // mutes the change handler while the dialog writes the digits
    int m_repeatBox = -1;
    bool m_repeatUp = false;
};
