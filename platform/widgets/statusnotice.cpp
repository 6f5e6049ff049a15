#include "statusnotice.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPointer>
#include <QStatusBar>
#include <QStyle>

namespace widgets {

namespace {

constexpr const char *kWholeProperty = "_tendra_notice_whole";
constexpr const char *kShownProperty = "_tendra_notice_shown";

// Keeps a shortened notice fitted to the line's width, and takes the tool tip away once the
// line shows something else.
class NoticeFitter final : public QObject
{
public:
    explicit NoticeFitter(QStatusBar *bar)
        : QObject(bar)
        , m_bar(bar)
    {
        setObjectName(QStringLiteral("_tendra_notice_fitter"));
        bar->installEventFilter(this);
        connect(bar, &QStatusBar::messageChanged, this, [this](const QString &text) {
            if (!m_showing && text != m_bar->property(kShownProperty).toString())
                forget();
        });
    }

    void show(const QString &message)
    {
        m_bar->setProperty(kWholeProperty, message);
        fit();
    }

    void forget()
    {
        m_bar->setProperty(kWholeProperty, QVariant());
        m_bar->setProperty(kShownProperty, QVariant());
        m_bar->setToolTip(QString());
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_bar && event->type() == QEvent::Resize && !whole().isEmpty()
            && m_bar->currentMessage() == m_bar->property(kShownProperty).toString())
            fit();
        return false;
    }

private:
    QString whole() const { return m_bar->property(kWholeProperty).toString(); }

    void fit()
    {
        const QString message = whole();
        // The line's text stands inside its margins and beside the size grip.
        const int room = m_bar->width() - 2 * m_bar->style()->pixelMetric(QStyle::PM_LayoutLeftMargin) - 24;
        const QString shown = fittedStatusText(message, m_bar->fontMetrics(), room);
        m_bar->setProperty(kShownProperty, shown);
        m_bar->setToolTip(shown == message ? QString() : message);
        m_showing = true;
        m_bar->showMessage(shown);
        m_showing = false;
    }

    QStatusBar *m_bar;
    bool m_showing = false;
};

NoticeFitter *fitterOf(QStatusBar *bar)
{
    auto *fitter = bar->findChild<NoticeFitter *>(QStringLiteral("_tendra_notice_fitter"), Qt::FindDirectChildrenOnly);
    return fitter ? fitter : new NoticeFitter(bar);
}

} // namespace

QString fittedStatusText(const QString &message, const QFontMetrics &metrics, int width)
{
    if (metrics.horizontalAdvance(message) <= width)
        return message;
    const QString more = QStringLiteral("…");
    QString kept;
    for (qsizetype from = 0; from < message.size();) {
        const qsizetype end = message.indexOf(QStringLiteral("。"), from);
        if (end < 0)
            break;
        const QString longer = message.left(end + 1);
        if (metrics.horizontalAdvance(longer + more) > width)
            break;
        kept = longer;
        from = end + 1;
    }
    if (!kept.isEmpty())
        return kept + more;
    return metrics.elidedText(message, Qt::ElideRight, width);
}

void showStatusNotice(QStatusBar *bar, const QString &message)
{
    if (bar)
        fitterOf(bar)->show(message);
}

void withdrawStatusNotice(QStatusBar *bar, const QString &message)
{
    if (!bar || message.isEmpty())
        return;
    const QString current = bar->currentMessage();
    if (current == message || (!current.isEmpty() && current == bar->property(kShownProperty).toString()
                               && bar->property(kWholeProperty).toString() == message)) {
        bar->clearMessage();
        fitterOf(bar)->forget();
    }
}

} // namespace widgets
