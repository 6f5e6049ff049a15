#pragma once

// A window on the smallest screen the program supports (800 x 600), as the program shows it:
// it stands within what the screen offers for windows, with room for the title bar the window
// system adds, and every button, box and drop-down it shows can be reached with the mouse: on
// the window inside the screen, or in a scrolling area of the window. A label that names an
// access key hands it to a control, and every access key is a letter or a digit (「終了(&X)」,
// not 「終了&(X)」). The walk of the program's windows and of the libraries' dialogs share it.

#include <screenfit.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace screenprobe {

inline constexpr QSize kSmallestScreen(800, 600);

// The tests' screen is the smallest one (the offscreen platform's own size).
inline bool onTheSmallestScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen && screen->size() == kSmallestScreen;
}

// Whether a control lies in a scrolling area of the window (reached by scrolling).
inline bool scrolls(const QWidget *control, const QWidget *window)
{
    for (const QWidget *up = control->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea *>(up))
            return true;
    }
    return false;
}

inline bool isReachedByMouse(const QWidget *control)
{
    return qobject_cast<const QAbstractButton *>(control) || qobject_cast<const QLineEdit *>(control)
           || qobject_cast<const QComboBox *>(control);
}

// The letter after a caption's `&`, or a null character when it names none.
inline QChar accessKey(const QString &caption)
{
    static const QRegularExpression key(QStringLiteral("(?<!&)&([^&])"));
    const QRegularExpressionMatch match = key.match(caption);
    return match.hasMatch() ? match.captured(1).at(0) : QChar();
}

// The controls of `window` (shown) and their places, checked as the clerk meets them; `room` is
// the rectangle, in the window's coordinates, the controls must lie in (the window's own when
// it is a window of its own, the area's part of it for a window in the main window's area).
inline void checkControls(QWidget &window, const QRect &room, const std::string &name)
{
    for (QWidget *control : window.findChildren<QWidget *>()) {
        if (!control->isVisibleTo(&window) || !isReachedByMouse(control) || scrolls(control, &window))
            continue;
        const QRect place(control->mapTo(&window, QPoint(0, 0)), control->size());
        EXPECT_TRUE(room.contains(place)) << name << ": " << control->metaObject()->className() << " \""
                                          << control->property("text").toString().toStdString() << "\" at "
                                          << place.x() << "," << place.y() << " " << place.width() << "x"
                                          << place.height();
    }
    for (QWidget *control : window.findChildren<QWidget *>()) {
        const auto *label = qobject_cast<const QLabel *>(control);
        if (!label && !qobject_cast<const QAbstractButton *>(control))
            continue;
        if (label && label->textFormat() == Qt::RichText)
            continue;
        const QString caption = control->property("text").toString();
        const QChar key = accessKey(caption);
        if (key.isNull())
            continue;
        EXPECT_TRUE(key.isLetterOrNumber()) << name << ": \"" << caption.toStdString() << "\"";
        if (label) {
            EXPECT_NE(label->buddy(), nullptr) << name << ": label \"" << caption.toStdString() << "\"";
        }
    }
}

// The windows a folder of sources declares: classes of the dialog and window kinds named as the
// program names its windows (frmXxx, MDIMain, XxxDialog); a window built on another window
// (frmRotate on frmRotateBase) stands for it. Each with the class it is built on.
inline QHash<QString, QString> windowClassesInSources(const QString &folder)
{
    static const QRegularExpression declared(
        QStringLiteral("^class\\s+(\\w+)(?:\\s+final)?\\s*:\\s*public\\s+(\\w+)"),
        QRegularExpression::MultilineOption);
    static const QRegularExpression windowName(QStringLiteral("^(frm\\w+|MDIMain|\\w+Dialog)$"));
    QHash<QString, QString> classes;
    QDirIterator files(folder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (QRegularExpressionMatchIterator it = declared.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            classes.insert(match.captured(1), match.captured(2));
        }
    }
    static const QSet<QString> windowKinds = {QStringLiteral("QDialog"), QStringLiteral("QWidget"),
                                              QStringLiteral("QMainWindow"), QStringLiteral("DocumentWindow")};
    QHash<QString, QString> windows;
    for (auto it = classes.cbegin(); it != classes.cend(); ++it) {
        const bool kind = windowKinds.contains(it.value()) || windowName.match(it.value()).hasMatch();
        if (kind && windowName.match(it.key()).hasMatch())
            windows.insert(it.key(), it.value());
    }
    for (const QString &base : QList<QString>(windows.cbegin(), windows.cend()))
        windows.remove(base);
    return windows;
}

// A window of its own, shown: within the screen's available area, no larger than leaves room
// for its title bar, every control reachable.
inline void checkWindow(QWidget &window, const std::string &name)
{
    window.show();
    QApplication::processEvents();
    // For a look at every window: TENDRA_SHOT_DIR=folder keeps a picture of each.
    if (const QString shots = qEnvironmentVariable("TENDRA_SHOT_DIR"); !shots.isEmpty())
        window.grab().save(shots + QLatin1Char('/') + QString::fromStdString(name) + QStringLiteral(".png"));
    const QRect available = window.screen()->availableGeometry();
    const QRect room = widgets::screenRoom(&window);
    const QRect frame = window.frameGeometry();
    EXPECT_TRUE(available.contains(frame)) << name << " at " << frame.x() << "," << frame.y() << " "
                                           << frame.width() << "x" << frame.height();
    EXPECT_LE(window.width(), room.width()) << name;
    EXPECT_LE(window.height(), room.height()) << name;
    checkControls(window, window.rect(), name);
}

} // namespace screenprobe
