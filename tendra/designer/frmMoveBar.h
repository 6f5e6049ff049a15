#pragma once

// The move toolbar (移動ﾂｰﾙﾊﾞｰ): four arrows that move the selection of the designer window
// that was active when it opened by a distance typed in millimetres.

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QToolButton;
class frmDesign;

class frmMoveBar final : public QWidget
{
    Q_OBJECT

public:
    explicit frmMoveBar(QWidget *owner);
    ~frmMoveBar() override;

    // Shows the one move toolbar for the current designer window (gobjDesignForm).
    static void showFor(QWidget *owner);
    static frmMoveBar *instance();
    static void closeInstance();

    // The arrows: 0 up, 1 down, 2 left, 3 right.
    void imgMove_Click(int index);
    QLineEdit *txt = nullptr;
    QToolButton *imgMove[4] = {};

private:
    QPointer<frmDesign> m_target;
};
