#pragma once

// The duplicate dialog (複写): X and Y offsets in millimetres, each -90 ... 90, with a small
// preview; "実行(&A)" copies the target window's selection and duplicates it by the offsets,
// and the dialog stays open for further copies.

#include <QDialog>
#include <QPointer>

class QLineEdit;
class frmDesign;

class frmFukusha final : public QDialog
{
    Q_OBJECT

public:
    explicit frmFukusha(QWidget *owner = nullptr);

    QLineEdit *txt[2] = {};
    // The offsets in sheet twips.
    double offsetX() const { return m_offset[0]; }
    double offsetY() const { return m_offset[1]; }
    // Takes a box's text as the offset of its axis (leaving the box or Enter).
    void applyBox(int index);
    void cmdExecute_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QPointer<frmDesign> m_target;
    double m_offset[2] = {0, 0};
    QWidget *m_preview = nullptr;
};
