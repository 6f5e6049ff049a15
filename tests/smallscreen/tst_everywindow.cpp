// Every window of the program on the smallest screen it supports (800 x 600): it fits what the
// screen offers, with room for its title bar, or scrolls within it, every button, box and
// drop-down can be reached with the mouse, and every label that names an access key hands it
// to the control it labels. The windows are the ones the program's sources declare: a window
// class the table does not open fails the walk.

#include "programwindows.h"

#include <screenprobe.h>

#include <QApplication>
#include <QMdiArea>
#include <QSet>

#include <gtest/gtest.h>

TEST(EveryWindow, FitsTheSmallestScreenWithEveryButtonReachable)
{
    ASSERT_TRUE(screenprobe::onTheSmallestScreen());
    // As the program shows every window.
    const widgets::WindowsOnScreen onScreen;
    ProgramWindows program;
    QSet<QString> walked;
    for (const WindowCase &c : program.windows) {
        std::unique_ptr<QWidget> window = c.make();
        screenprobe::checkWindow(*window, c.name);
        walked.insert(QString::fromLatin1(c.name));
    }

    // Every window the sources declare is walked: here, or in the main window's area (the
    // document windows, the roster, the navigation pane) by the walks that follow.
    const QHash<QString, QString> declared = screenprobe::windowClassesInSources(QStringLiteral(TENDRA_SOURCE_DIR "/tendra"));
    ASSERT_GT(declared.size(), 60);
    for (auto it = declared.cbegin(); it != declared.cend(); ++it) {
        const bool inArea = it.value() == QStringLiteral("DocumentWindow") || it.key() == QStringLiteral("frmMeibomaster")
                            || it.key() == QStringLiteral("frmMenu");
        EXPECT_TRUE(walked.contains(it.key()) || inArea) << it.key().toStdString() << " is not walked";
    }
    for (const QString &name : std::as_const(walked))
        EXPECT_TRUE(declared.contains(name)) << name.toStdString() << " is no window of the sources";
}

// The windows of the main window's area at 800 x 600: every document the document table opens
// (its window's class found as the sources declare it), the roster among them, stands in the
// area beside the navigation pane with every button, box and drop-down in view or in its
// scrolling part.
class EveryDocumentWindow : public DocumentWindows
{
};

TEST_F(EveryDocumentWindow, FitsTheAreaOfTheSmallestScreen)
{
    ASSERT_TRUE(screenprobe::onTheSmallestScreen());
    const widgets::WindowsOnScreen onScreen;
    QSet<QString> opened;
    forEachDocumentWindow([this, &opened](QWidget &window, const std::string &name) {
        opened.insert(QString::fromStdString(name));
        QWidget *viewport = m_main->mdiArea()->viewport();
        QWidget *frame = window.parentWidget();
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_TRUE(viewport->rect().contains(frame->geometry()))
            << name << " at " << frame->x() << "," << frame->y() << " " << frame->width() << "x" << frame->height();
        // The part of the window the area shows.
        const QRect shown = QRect(window.mapFrom(viewport, QPoint(0, 0)), viewport->size()).intersected(window.rect());
        screenprobe::checkControls(window, shown, name);
    });
    const QHash<QString, QString> declared = screenprobe::windowClassesInSources(QStringLiteral(TENDRA_SOURCE_DIR "/tendra"));
    for (auto it = declared.cbegin(); it != declared.cend(); ++it) {
        if (it.value() == QStringLiteral("DocumentWindow") || it.key() == QStringLiteral("frmMeibomaster")) {
            EXPECT_TRUE(opened.contains(it.key())) << it.key().toStdString() << " is opened by no document";
        }
    }
}
