#include "numberbox.h"

#include <conversion.h>
#include <format.h>
#include <variant.h>

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>

namespace numberbox {

namespace {

class Filter final : public QObject
{
public:
    Filter(QLineEdit *box, bool minus) : QObject(box), m_minus(minus) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = static_cast<QLineEdit *>(watched);
        switch (event->type()) {
        case QEvent::KeyPress: {
            const QString text = static_cast<QKeyEvent *>(event)->text();
            if (text.isEmpty() || !text.at(0).isPrint())
                return false;
            const QChar c = text.at(0);
            return !(c.isDigit() || c == u'.' || (m_minus && c == u'-'));
        }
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

private:
    bool m_minus;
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
    box->installEventFilter(new Filter(box, minus));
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
