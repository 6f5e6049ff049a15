#pragma once

#include <QDate>
#include <QDialog>

class QComboBox;
class QLabel;

// How often the periodic update check runs.
class frmUpdateInterval final : public QDialog
{
    Q_OBJECT

public:
    explicit frmUpdateInterval(QWidget *parent = nullptr, const QDate &today = QDate::currentDate());

    void setDiscliption(const QString &text);
    bool CancelFlag() const { return m_cancel; }
    QComboBox *cboInterval() const { return m_interval; }

    void cmdOK_Click();
    void cmdCancel_Click();

private:
    QComboBox *m_interval;
    QLabel *lblTitle;
    QDate m_today;
    bool m_cancel = true;
};

// The list entry for stored settings: 0 ("確認しない") when either value is 0, else the last
// entry whose days do not exceed the interval.
int IntervalEntryFor(qint32 check, qint32 interval);
