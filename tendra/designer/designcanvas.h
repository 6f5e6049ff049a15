#pragma once

// The designer's canvas (picEdit): it paints and reports the mouse through its window.

#include <QWidget>

class frmDesign;

class DesignCanvas final : public QWidget
{
    Q_OBJECT

public:
    DesignCanvas(frmDesign *owner, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    frmDesign *m_owner;
};
