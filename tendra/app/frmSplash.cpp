/*
 * Paints a title picture in memory and shows it as a frameless window in the middle of the primary
 * screen, with version and notice labels laid over it. The window works as a plain splash or,
 * after setVersionInfoMode(true), as a version box with an OK button. A mouse press on the picture
 * or the labels closes it in both modes. showPainted() is the way to show it while the event loop
 * is not yet running, since it handles the pending events itself.
 */
#include "frmSplash.h"

#include <apptitle.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QVersionNumber>
#include <QWindow>

namespace {

// 7335 x 4650 twips at 96 dots per inch.
constexpr int kWidth = 489;
// 15 twips make one pixel here: 4650 / 15 = 310.
constexpr int kHeight = 310;

QPixmap titlePicture()
{
    QPixmap picture(kWidth, kHeight);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
    sky.setColorAt(0.55, QColor(0x6f, 0x9f, 0xd8));
    // Two stops this close give a sharp edge instead of a fade: blue ends near y = 170 and white
    // begins near y = 174. The white titles lie above the edge, the version and notice labels
    // below it.
    sky.setColorAt(0.56, Qt::white);
    sky.setColorAt(1, Qt::white);
    painter.fillRect(picture.rect(), sky);
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(54);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 40, kWidth, 80), Qt::AlignCenter, gstrTitle);
    font.setPixelSize(18);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(QRect(0, 112, kWidth, 30), Qt::AlignCenter, QStringLiteral("入札参加資格審査申請書作成システム"));
    return picture;
}

} // namespace

frmSplash::frmSplash(QWidget *parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , lblVersion(new QLabel(this))
    , lblDisclaimer(new QLabel(this))
    , scmdOK(new QPushButton(QStringLiteral("OK"), this))
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    auto *imgTitle = new QLabel(this);
    imgTitle->setPixmap(titlePicture());
    imgTitle->setScaledContents(true);
    imgTitle->setGeometry(rect());
    imgTitle->installEventFilter(this);
    imgTitle->lower();  // the picture is the background of the labels
    // Missing parts count as 0, so "2.1" is shown as "Version 2.1.0".
    const QVersionNumber version = QVersionNumber::fromString(QApplication::applicationVersion());
    lblVersion->setText(QStringLiteral("Version %1.%2.%3")
                            .arg(version.majorVersion())
                            .arg(version.minorVersion())
                            .arg(version.microVersion()));
    lblVersion->setAlignment(Qt::AlignRight);
    lblVersion->setStyleSheet(QStringLiteral("color: #202020"));
    lblVersion->setGeometry(kWidth - 220, 186, 200, 20);
    auto *maker = new QLabel(QStringLiteral("Quen Corporation"), this);
    maker->setGeometry(20, 212, kWidth - 40, 20);
    lblDisclaimer->setText(QStringLiteral("このプログラムは著作権法により保護されています。"
                                          "無断で複製・頒布することは法律で禁じられています。"));
    lblDisclaimer->setWordWrap(true);
    lblDisclaimer->setGeometry(20, 238, kWidth - 20, 56);
    scmdOK->setGeometry(kWidth - 100, kHeight - 40, 80, 26);
    scmdOK->hide();
    for (QWidget *part : {static_cast<QWidget *>(lblVersion), static_cast<QWidget *>(lblDisclaimer),
                          static_cast<QWidget *>(maker)})
        part->installEventFilter(this);
    connect(scmdOK, &QPushButton::clicked, this, &QDialog::close);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // Adding the screen's own origin keeps the window centred on a screen that does not start
        // at 0, 0.
        move(area.left() + (area.width() - kWidth) / 2, area.top() + (area.height() - kHeight) / 2);
    }
    raise();
    QApplication::restoreOverrideCursor();
}

void frmSplash::showPainted()
{
    show();
    raise();
    // The window system maps the window some time after show(); painting before it is exposed
    // draws nothing. Wait for the exposure (briefly: a window system that never reports it
    // must not hold up the start).
    QElapsedTimer waited;
    waited.start();
    // windowHandle() is null until the native window exists, hence the first test. User input
    // stays queued meanwhile, so a click cannot close the window during the wait.
    while ((!windowHandle() || !windowHandle()->isExposed()) && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    repaint();
    // Hands the painted picture to the window system now, not at the next event loop.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmSplash::setVersionInfoMode(bool on)
{
    m_versionInfoMode = on;
    scmdOK->setVisible(on);
    // Twips at 96 dots per inch: 200 twips left of the button, or 300 inside the window.
    const int width = on ? scmdOK->x() - 13 - lblDisclaimer->x() : kWidth - 20 - lblDisclaimer->x();
    // With the button the text narrows to 389 - 13 - 20 = 356 pixels and stops short of it;
    // without it the width is 489 - 20 - 20 = 449.
    lblDisclaimer->resize(width, lblDisclaimer->height());
}

QString frmSplash::versionText() const
{
    return lblVersion->text();
}

void frmSplash::mousePressEvent(QMouseEvent *event)
{
    close();
}

bool frmSplash::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true ends the press here, so it does not travel on to mousePressEvent and close
    // twice. The OK button has no filter and gets its clicks normally.
    if (event->type() == QEvent::MouseButtonPress) {
        close();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
