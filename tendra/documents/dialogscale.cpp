#include "dialogscale.h"

#include "documentwindow.h"

#include <spreadgrid.h>

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QList>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace documents {

namespace {

constexpr double kLargeFontFactor = 1.3;

int times(int value, double factor)
{
    return int(std::lround(value * factor));
}

QFont scaledFont(QFont font, double factor)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, times(font.pixelSize(), factor)));
    return font;
}

// The parts of a grid (viewport, headers, scroll bars) follow the grid.
bool insideItemView(const QWidget *widget)
{
    for (const QObject *up = widget->parent(); up; up = up->parent()) {
        if (up->inherits("QAbstractItemView"))
            return true;
    }
    return false;
}

void scaleSizes(QWidget *widget, double factor)
{
    if (widget->minimumWidth() == widget->maximumWidth() && widget->minimumWidth() > 0)
        widget->setFixedWidth(times(widget->minimumWidth(), factor));
    else if (widget->minimumWidth() > 0)
        widget->setMinimumWidth(times(widget->minimumWidth(), factor));
    if (widget->minimumHeight() == widget->maximumHeight() && widget->minimumHeight() > 0)
        widget->setFixedHeight(times(widget->minimumHeight(), factor));
    else if (widget->minimumHeight() > 0)
        widget->setMinimumHeight(times(widget->minimumHeight(), factor));
}

void scaleGrid(widgets::SpreadGrid *grid, double factor)
{
    for (int column = 0; column < grid->columnCount(); ++column)
        grid->setColumnWidth(column, times(grid->columnWidth(column), factor));
    for (int row = 0; row < grid->rowCount(); ++row)
        grid->setRowHeight(row, times(grid->rowHeight(row), factor));
    for (QHeaderView *header : {grid->horizontalHeader(), grid->verticalHeader()})
        scaleSizes(header, factor);
}

// A dialog taller than the screen (title bar included) closes up its rows rather than losing
// its lowest buttons below the screen's edge.
void fitHeightToScreen(QWidget *dialog)
{
    const QScreen *screen = dialog->screen();
    if (!screen)
        return;
    const int room = screen->availableGeometry().height() - dialog->style()->pixelMetric(QStyle::PM_TitleBarHeight) - 8;
    if (dialog->sizeHint().height() <= room)
        return;
    constexpr int kTightSpacing = 2;
    const QList<QLayout *> layouts = dialog->findChildren<QLayout *>();
    for (QLayout *layout : layouts) {
        if (auto *grid = qobject_cast<QGridLayout *>(layout))
            grid->setVerticalSpacing(std::min(grid->verticalSpacing(), kTightSpacing));
        else if (auto *box = qobject_cast<QBoxLayout *>(layout); box && box->direction() >= QBoxLayout::TopToBottom)
            box->setSpacing(std::min(box->spacing(), kTightSpacing));
    }
}

} // namespace

double dialogFontFactor()
{
    return documentShell().largeFonts && documentShell().largeFonts() ? kLargeFontFactor : 1.0;
}

void scaleDialog(QWidget *dialog, double factor)
{
    if (!dialog || factor <= 0 || factor == 1)
        return;
    dialog->setUpdatesEnabled(false);
    // Every font is worked out from the sizes before the change: a control with a font of its
    // own gets it scaled once, the others take the dialog's.
    QList<std::pair<QWidget *, QFont>> fonts{{dialog, scaledFont(dialog->font(), factor)}};
    QList<QWidget *> controls;
    const QList<QWidget *> children = dialog->findChildren<QWidget *>();
    for (QWidget *child : children) {
        if (insideItemView(child))
            continue;
        controls.append(child);
        // A control with a style sheet fixed its font when the sheet was set: it no longer
        // follows the dialog's.
        if (child->testAttribute(Qt::WA_SetFont) || !child->styleSheet().isEmpty())
            fonts.append({child, scaledFont(child->font(), factor)});
    }
    for (const auto &[widget, font] : std::as_const(fonts))
        widget->setFont(font);
    for (QWidget *control : std::as_const(controls)) {
        scaleSizes(control, factor);
        if (auto *grid = qobject_cast<widgets::SpreadGrid *>(control))
            scaleGrid(grid, factor);
    }
    if (factor > 1)
        fitHeightToScreen(dialog);
    // A dialog not shown yet takes its size from its layout and is placed when it shows.
    if (dialog->isVisible()) {
        dialog->adjustSize();
        if (documentShell().keepOnScreen)
            documentShell().keepOnScreen(dialog);
    }
    dialog->setUpdatesEnabled(true);
}

} // namespace documents
