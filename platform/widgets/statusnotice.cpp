#include "statusnotice.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QSizeGrip>
#include <QStatusBar>
#include <QStyle>

#include <algorithm>

namespace widgets {

namespace {

constexpr const char *kWholeProperty = "_tendra_notice_whole";
constexpr const char *kShownProperty = "_tendra_notice_shown";

// The most lines a notice takes on the status line; a longer one keeps its leading sentences.
constexpr int kMostLines = 3;

// Shows a notice wider than the line on as many lines as it needs, keeps it fitted to the
// line's width, and takes the tool tip away once the line shows something else. The line keeps
// its height: the lines stand over the lower edge of the window above it while the notice
// stands, so nothing in the window (the navigation pane's buttons, a document's boxes) moves
// for a message, and no layout depends on what the line holds.
class NoticeFitter final : public QObject
{
public:
    explicit NoticeFitter(QStatusBar *bar)
        : QObject(bar)
        , m_bar(bar)
        , m_lines(new QLabel(bar->parentWidget() ? bar->parentWidget() : bar))
    {
        setObjectName(QStringLiteral("_tendra_notice_fitter"));
        m_lines->setObjectName(QStringLiteral("_tendra_notice_lines"));
        m_lines->setWordWrap(true);
        m_lines->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        m_lines->setAutoFillBackground(true);
        m_lines->setBackgroundRole(QPalette::Window);
        m_lines->setFrameShape(QFrame::NoFrame);
        m_lines->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_lines->hide();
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
        oneLine();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool moved = event->type() == QEvent::Resize || event->type() == QEvent::Move;
        if (watched == m_bar && !whole().isEmpty()
            && m_bar->currentMessage() == m_bar->property(kShownProperty).toString()) {
            if (moved)
                fit();
            else if (event->type() == QEvent::Hide)
                m_lines->hide();
            else if (event->type() == QEvent::Show)
                fit();
        }
        return false;
    }

private:
    QString whole() const { return m_bar->property(kWholeProperty).toString(); }

    // The text's place on the line: inside its margins, beside the size grip.
    QRect room() const
    {
        const int margin = m_bar->style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
        int right = m_bar->width() - margin;
        // The grip stands at the right end (it may not have been placed yet).
        if (auto *grip = m_bar->findChild<QSizeGrip *>(); grip && grip->isVisibleTo(m_bar))
            right = m_bar->width() - std::max(grip->width(), grip->sizeHint().width());
        return QRect(QPoint(margin, 0), QPoint(right - 1, m_bar->height() - 1));
    }

    int linesFor(const QString &text, int width) const
    {
        const QFontMetrics metrics = m_bar->fontMetrics();
        const QRect bounds = metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, text);
        return std::max(1, (bounds.height() + metrics.lineSpacing() / 2) / metrics.lineSpacing());
    }

    void fit()
    {
        const QString message = whole();
        const QRect place = room();
        const int width = place.width();
        QString shown = message;
        int lines = width > 0 ? linesFor(shown, width) : 1;
        // Longer than the most lines: the leading sentences that fit in them.
        for (int cut = width * kMostLines; lines > kMostLines && cut > 0; cut -= std::max(1, width / 4)) {
            shown = fittedStatusText(message, m_bar->fontMetrics(), cut);
            lines = linesFor(shown, width);
        }
        m_bar->setProperty(kShownProperty, shown);
        m_bar->setToolTip(shown == message ? QString() : message);
        m_showing = true;
        m_bar->showMessage(shown);
        m_showing = false;
        if (lines <= 1 || !m_bar->isVisible()) {
            oneLine();
            return;
        }
        const int height = std::max(m_bar->height(), lines * m_bar->fontMetrics().lineSpacing() + 6);
        m_lines->setFont(m_bar->font());
        m_lines->setText(shown);
        // The line's own one-line text is covered with the rest; the lines end where it ends,
        // the text standing where the line's own stands.
        m_lines->setContentsMargins(place.left(), 0, 0, (m_bar->height() - m_bar->fontMetrics().height()) / 2);
        const QPoint lineBottomLeft = m_bar->mapTo(m_lines->parentWidget(), QPoint(0, m_bar->height()));
        m_lines->setGeometry(lineBottomLeft.x(), lineBottomLeft.y() - height, place.right() + 1, height);
        m_lines->show();
        m_lines->raise();
    }

    void oneLine()
    {
        m_lines->hide();
        m_lines->clear();
    }

    QStatusBar *m_bar;
    QLabel *m_lines;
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
