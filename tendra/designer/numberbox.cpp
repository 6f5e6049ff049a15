#include "numberbox.h"

#include <conversion.h>
#include <format.h>
#include <variant.h>

#include <fieldhelpers.h>

#include <QEvent>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>

namespace numberbox {

namespace {

class Filter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = static_cast<QLineEdit *>(watched);
        switch (event->type()) {
        case QEvent::FocusIn:
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
            return false;
        case QEvent::FocusOut:
            numberbox::settle(box);
            return false;
        default:
            return false;
        }
    }
};

const char *const kLow = "numberboxLow";
const char *const kHigh = "numberboxHigh";

} // namespace

QLineEdit *make(QWidget *parent, const QString &text, const QString &toolTip, bool minus, double low, double high)
{
    auto *box = new QLineEdit(text, parent);
    box->setAlignment(Qt::AlignRight);
    box->setMaxLength(5);
    box->setToolTip(toolTip);
    box->setProperty(kLow, low);
    box->setProperty(kHigh, high);
    // Digits and the point, and the sign where the value may be below zero: anything else typed
    // or pasted is refused and said, not dropped unseen or settled to 0 as the box is left.
    if (minus)
        widgets::allowOnly(box, QStringLiteral("[-0-9.]*"), QStringLiteral("数字と小数点（.）、マイナス（-）"));
    else
        widgets::allowOnly(box, QStringLiteral("[0-9.]*"));
    box->installEventFilter(new Filter(box));
    return box;
}

double value(const QLineEdit *box)
{
    return vb::Val(box->text());
}

void settle(QLineEdit *box)
{
    const double low = box->property(kLow).toDouble(), high = box->property(kHigh).toDouble();
    box->setText(vb::Format(vb::Variant(std::clamp(value(box), low, high)), "0.0"));
}

} // namespace numberbox
