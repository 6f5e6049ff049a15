/*
 * Passes painting, presses, moves, releases and left double clicks on to the frmDesign that owns
 * it, with positions in widget pixels, and keeps no design state itself.
 */
#include "designcanvas.h"
#include "frmDesign.h"

#include <QMouseEvent>
#include <QPainter>

DesignCanvas::DesignCanvas(frmDesign *owner, QWidget *parent) : QWidget(parent), m_owner(owner)
{
    setObjectName(QStringLiteral("picEdit"));
    // Moves must arrive with no button down too, as the owner's hover cursor depends on them.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The owner's paintCanvas fills the whole canvas, so Qt need not erase it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DesignCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_owner->paintCanvas(painter);
}

void DesignCanvas::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    m_owner->canvasMousePress(event->button(), event->modifiers(), event->position());
}

void DesignCanvas::mouseMoveEvent(QMouseEvent *event)
{
    m_owner->canvasMouseMove(event->buttons(), event->modifiers(), event->position());
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    m_owner->canvasMouseRelease(event->button(), event->modifiers(), event->position());
}

void DesignCanvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_owner->canvasDoubleClick();
}
