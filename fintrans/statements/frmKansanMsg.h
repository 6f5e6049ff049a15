#pragma once

// A small notice with a check box that stops it from appearing again: kind 0 on the printing
// of converted statements, kind 1 on the statement entry window overwriting the statements.

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;

namespace fintrans {

class frmKansanMsg final : public QDialog
{
    Q_OBJECT
    // The check box writes its switch as it is clicked: leaving throws nothing away.
    Q_CLASSINFO("leaving", "keeps")

public:
    explicit frmKansanMsg(QWidget *parent = nullptr);

    qint32 FormKind() const { return m_kind; }
    void setFormKind(qint32 kind);

    std::array<QLabel *, 2> lblMsg{};
    QCheckBox *chkPrevMsg = nullptr;
    QPushButton *cmdOK = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void chkPrevMsg_Click();
    qint32 m_kind = 0;
};

} // namespace fintrans
