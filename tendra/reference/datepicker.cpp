#include "datepicker.h"

#include "eradate.h"
#include "frmInputDate.h"

#include <conversion.h>
#include <fieldhelpers.h>
#include <screenfit.h>
#include <variant.h>
#include <vberror.h>

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include <optional>

namespace {

std::optional<QDate> dateOf(const vb::Variant &value)
{
    if (value.type() == vb::Variant::Type::Date)
        return vb::toQDate(value.toDate());
    if (value.isString())
        return recogniseDate(value.toString());
    return std::nullopt;
}

// The dialog with its frame (the title bar and the borders the window system adds, not known
// before it is first shown) beside the field, within what the screen offers for windows: below
// or above it whole, never over it, never past the screen's edge.
void place(frmInputDate &dialog, double left, double top, double right, double bottom)
{
    const double twips = widgets::GetTwipsPerPixel();
    const QScreen *screen = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen();
    if (twips <= 0 || !screen)
        return;
    dialog.adjustSize();
    const QRect area = screen->availableGeometry();
    const QSize size = dialog.size().grownBy(widgets::windowFrameMargins(&dialog));
    const auto inArea = [twips](double value, int origin) {
        return value == kNoPlacement ? value : value - origin * twips;
    };
    const DatePickerPlacement current{(dialog.x() - area.left()) * twips, (dialog.y() - area.top()) * twips};
    const DatePickerPlacement placed = placeDatePicker(
        inArea(left, area.left()), inArea(top, area.top()), inArea(right, area.left()), inArea(bottom, area.top()),
        size.width() * twips, size.height() * twips, area.width() * twips, area.height() * twips, current);
    // The position of a window not shown yet is that of its frame.
    dialog.move(area.left() + int(placed.left / twips), area.top() + int(placed.top / twips));
}

// Runs the dialog; the chosen date, or nothing after Cancel.
std::optional<QDate> runDialog(const std::optional<QDate> &initial, int showType, double left, double top,
                               double right, double bottom, QWidget *parent)
{
    frmInputDate dialog(parent);
    if (initial)
        dialog.setDateValue(*initial);
    dialog.ShowType(showType);
    if (left != kNoPlacement || top != kNoPlacement)
        place(dialog, left, top, right, bottom);
    dialog.exec();
    if (!dialog.Edit())
        return std::nullopt;
    return dialog.GetDate();
}

} // namespace

bool ShowDatePicker(vb::Variant &date, int showType, double left, double top, double right, double bottom,
                    QWidget *parent)
{
    const std::optional<QDate> chosen = runDialog(dateOf(date), showType, left, top, right, bottom, parent);
    if (!chosen)
        return false;
    date = vb::Variant(vb::fromQDate(*chosen));
    return true;
}

std::optional<QDate> chooseDateBeside(QWidget *field, const QRect &area, const std::optional<QDate> &initial)
{
    const double twips = widgets::GetTwipsPerPixel();
    const QRect global(field->mapToGlobal(area.topLeft()), area.size());
    vb::Variant date = initial ? vb::Variant(vb::fromQDate(*initial)) : vb::Variant();
    if (!ShowDatePicker(date, 0, global.left() * twips, global.top() * twips, (global.right() + 1) * twips,
                        (global.bottom() + 1) * twips, field->window()))
        return std::nullopt;
    return dateOf(date);
}

QString PickDateText(const QString &text, int showType, QWidget *parent)
{
    const std::optional<QDate> chosen =
        runDialog(recogniseDate(text), showType, kNoPlacement, kNoPlacement, kNoPlacement, kNoPlacement, parent);
    return pickedDateText(text, chosen);
}
