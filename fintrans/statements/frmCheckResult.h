#pragma once

// The findings of a data-check run, shown before the review data goes to the export program:
// the user goes on anyway (cmdOK) or goes back to correct the data (cmdCancel, Esc, close box).

#include <QDialog>
#include <QList>
#include <QString>

class QCloseEvent;
class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

namespace fintrans {

class frmCheckResult final : public QDialog
{
    Q_OBJECT

public:
    explicit frmCheckResult(QWidget *parent = nullptr);
    ~frmCheckResult() override;

    void setErrCount(qint32 count);
    qint32 ErrCount() const { return qint32(m_messages.size()); }
    void setErrString(qint32 n, const QString &text);
    QString ErrString(qint32 n) const { return m_messages.value(n); }
    void setErrLevel(qint32 n, qint32 level);
    qint32 ErrLevel(qint32 n) const { return m_levels.value(n); }
    bool Canceled() const { return m_canceled; }
    void ShowListData();
    void setCategory(qint32 category);
    void setForbidNext(bool forbid) { m_forbidNext = forbid; }

    QLabel *lblMainMessage1;
    QLabel *lblMainMessage2;
    QLabel *imgRed;
    QLabel *Label2;
    QLabel *imgYellow;
    QLabel *Label3;
    QTableWidget *vfaResult;
    QFrame *fraBase;
    QFrame *shpMessage;
    QLabel *lblMessage;
    QLabel *lblCount;
    QPushButton *cmdHint;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHint_Click();
    void reject() override;   // Esc: as the cancel button

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FillResultList();
    void storePlace();

    qint32 m_category = 0;
    QList<QString> m_messages;
    QList<qint32> m_levels;
    bool m_canceled = false;
    bool m_forbidNext = false;
    int m_mustFix = 0;
};

// The notes on what to check, opened from the result window.
class frmCheckResultHint final : public QDialog
{
    Q_OBJECT

public:
    explicit frmCheckResultHint(QWidget *parent = nullptr);
    static QString hintText();
};

} // namespace fintrans
