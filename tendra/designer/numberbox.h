#pragma once

// The small number boxes of the picture dialogs: right-aligned, limited in length, taking only
// digits, the decimal point (and the minus sign where asked), selecting their text on entry and
// holding their number within limits when left, shown as "0.0".

class QLineEdit;
class QString;
class QWidget;

namespace numberbox {

QLineEdit *make(QWidget *parent, const QString &text, const QString &toolTip, bool minus, double low, double high);
// The leading number of the box's text (0 when none).
double value(const QLineEdit *box);
// Holds the box within its limits and shows it as "0.0" (what leaving the box does).
void settle(QLineEdit *box);

} // namespace numberbox
