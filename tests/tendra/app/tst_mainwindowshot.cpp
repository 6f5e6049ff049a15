#include <MDIMain.h>
#include <commandbar.h>
#include <shellstate.h>

#include <applicationstate.h>
#include <testsupport.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMenuBar>
#include <QToolBar>

#include <gtest/gtest.h>

// The main window as a user first sees it: menus, toolbars, the font list and the empty area.
TEST(MainWindow, LoadsAsTheUserSeesIt)
{
    ScopedApplicationState data;
    MDIMain window;
    window.loadWindow();
    QApplication::processEvents();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tendra"));
    EXPECT_EQ(window.property("Tag").toString(), QStringLiteral("MAIN"));
    EXPECT_EQ(window.menuBar()->actions().size(), 10);
    EXPECT_EQ(window.commandBar().caption(QStringLiteral("IDM_MNUFILEEXIT")), QString::fromUtf8("終了&(X)"));
    EXPECT_FALSE(window.commandBar().toolbar(QString::fromUtf8("標準"))->actions().contains(
        window.commandBar().action(QStringLiteral("IDM_MNUFILEEXIT"))));
    EXPECT_EQ(window.commandBar().combo(QStringLiteral("IDM_FONT"))->currentText(), QString::fromUtf8("ＭＳ 明朝"));
    EXPECT_TRUE(shellState().gbLockControls);

    const QImage shot = window.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    const QString path = qEnvironmentVariable("TENDRA_SHOT", testsupport::homeFolder() + QStringLiteral("/main.png"));
    EXPECT_TRUE(shot.save(path));
}
