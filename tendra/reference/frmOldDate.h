#pragma once

// Entry of the four fiscal periods before the current one, with their derivation from it.

#include <QDialog>
#include <QHash>
#include <QString>

#include <array>

class QLineEdit;
class QPushButton;
struct OldPeriodRows;

class frmOldDate final : public QDialog
{
    Q_OBJECT

public:
    explicit frmOldDate(QWidget *parent = nullptr);

    // False locks every box and disables the derivation and OK; Cancel still closes.
    void setEditAccess(bool access);

    std::array<QLineEdit *, 4> txtAcPeriod{};
    std::array<QLineEdit *, 4> txtAcDateS{};
    std::array<QLineEdit *, 4> txtAcDateE{};
    std::array<QLineEdit *, 4> txtProfDate{};
    QPushButton *cmdCalc = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LoadPeriods();
    void showRows(const OldPeriodRows &rows);
    OldPeriodRows rows() const;
    void cmdCalc_Click();
    void cmdOK_Click();

    QHash<const QLineEdit *, QString> m_taken;  // the date text each date box last took
};
