/*
 * Moves the selection of one designer window by a typed distance, one step for each click on an
 * arrow. A single toolbar exists at a time: showFor creates or raises it, and g_instance follows
 * its life. The target window is fixed when the toolbar is built, and gbMoveBarShown in the
 * designer state is true from then until the destructor runs.
 */
#include "frmMoveBar.h"
#include "designerhost.h"
#include "designerstate.h"
#include "frmDesign.h"

#include <fieldhelpers.h>
#include <conversion.h>
#include <format.h>
#include <variant.h>

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {
// A QPointer, because the toolbar deletes itself on closing; it then turns null and showFor builds
// a new one.
QPointer<frmMoveBar> g_instance;
} // namespace

frmMoveBar::frmMoveBar(QWidget *owner) : QWidget(owner, Qt::Tool)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("移動ﾂｰﾙﾊﾞｰ"));
    m_target = designer::designerState().gobjDesignForm;
    designer::designerState().gbMoveBarShown = true;

    auto *grid = new QGridLayout(this);
    const Qt::ArrowType arrows[] = {Qt::UpArrow, Qt::DownArrow, Qt::LeftArrow, Qt::RightArrow};
    // With the columns below, these place the arrows as a cross: index 2, left, goes to row 1,
    // column 0.
    const int rows[] = {0, 2, 1, 1};
    const int columns[] = {1, 1, 0, 2};
    for (int i = 0; i < 4; ++i) {
        imgMove[i] = new QToolButton(this);
        imgMove[i]->setArrowType(arrows[i]);
        imgMove[i]->setAutoRepeat(false);
        grid->addWidget(imgMove[i], rows[i], columns[i]);
        connect(imgMove[i], &QToolButton::clicked, this, [this, i] { imgMove_Click(i); });
    }
    auto *caption = new QLabel(QStringLiteral("移動距離(&M)"), this);
    txt = new QLineEdit(QStringLiteral("10.00"), this);
    txt->setAlignment(Qt::AlignRight);
    txt->setMaxLength(5);
    widgets::allowOnly(txt, QStringLiteral("[0-9.]*"));
    caption->setBuddy(txt);
    grid->addWidget(caption, 3, 0, 1, 3);
    auto *distance = new QHBoxLayout;
    distance->addWidget(txt);
    distance->addWidget(new QLabel(QStringLiteral("mm"), this));
    grid->addLayout(distance, 4, 0, 1, 3);
}

frmMoveBar::~frmMoveBar()
{
    designer::designerState().gbMoveBarShown = false;
}

// The owner counts only when a toolbar is created; an existing one keeps its owner and its target
// window.
void frmMoveBar::showFor(QWidget *owner)
{
    if (!g_instance)
        g_instance = new frmMoveBar(owner);
    g_instance->show();
    g_instance->raise();
}

frmMoveBar *frmMoveBar::instance()
{
    return g_instance;
}

void frmMoveBar::closeInstance()
{
    if (g_instance) {
        // Closing only schedules the deletion, so the explicit delete makes sure the toolbar is
        // gone on return.
        g_instance->close();
        delete g_instance;
    }
}

void frmMoveBar::imgMove_Click(int index)
{
    double d = vb::IsNumeric(txt->text()) ? vb::Val(txt->text()) : 0;
    // The box takes five characters, so 100.00 would not fit; 99.99 is the largest step.
    if (d >= 100)
        d = 99.99;
    txt->setText(vb::Format(vb::Variant(d), "0.00"));
    txt->selectAll();
    frmDesign *target = m_target;
    if (!target)
        return;
    // Millimetres become twips and are scaled by the zoom: 10 mm at zoom 1 is 567. The three
    // arrays below are indexed by arrow in the order up, down, left, right.
    const double move = d * 56.7 * target->zoom();
    const double xs[] = {0, 0, -move, move};
    const double ys[] = {-move, move, 0, 0};
    const int codes[] = {2, 4, 1, 3};
    target->CalcSelCtrlRgn();
    const print::dwRECT region = target->SelCtrlRgn();
    // A distance of 0 skips the move, and the design is marked changed only when MoveControl
    // returns true. The region is calculated again afterwards because the move has made the
    // earlier one out of date.
    if (move != 0 && target->MoveControl(region, xs[index], ys[index], target->Movexmax(), target->Moveymax(), true,
                                         codes[index]))
        frmDesign::designChanged();
    target->CalcSelCtrlRgn();
    target->SetTlbXYWidthHeight();
    target->Refresh();
    if (designerHost().propertyShown())
        designerHost().showPropertyWindow();
}
