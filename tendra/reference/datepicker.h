#pragma once

// The date dialog as the entry windows call it when a date field is double-clicked.

#include <QDate>
#include <QString>

#include <optional>

class QRect;
class QWidget;
namespace vb {
class Variant;
}

// Shows the date dialog modally with `date` (a Date, or a text that is one; else today) and
// era mode `showType` (frmInputDate::ShowType). The field's rectangle in screen twips places
// the dialog beside the field (see placeDatePicker); kNoPlacement leaves it centred.
// On OK `date` becomes the chosen Date and the result is true; on Cancel `date` is unchanged.
bool ShowDatePicker(vb::Variant &date, int showType, double left, double top, double right, double bottom,
                    QWidget *parent = nullptr);

// ShowDatePicker without placement: the chosen date, or after Cancel the text as it was,
// as "gggee年mm月dd日" when it is a date; any other text comes back unchanged.
QString PickDateText(const QString &text, int showType, QWidget *parent = nullptr);

// The date dialog for a date field: shown beside `area` of `field` (in the field's coordinates:
// a box's whole rectangle, a grid cell's), owned by the field's window, with era mode 0, at
// `initial` (today when none). The chosen date, or nothing after キャンセル.
std::optional<QDate> chooseDateBeside(QWidget *field, const QRect &area, const std::optional<QDate> &initial);
