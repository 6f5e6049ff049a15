#include <MDIMain.h>
#include <commandbar.h>
#include <frmAbout.h>
#include <frmDocuMaker.h>
#include <frmSplash.h>
#include <shellstate.h>

#include <applicationstate.h>
#include <testsupport.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QMenu>
#include <QRegularExpression>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTest>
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
    EXPECT_EQ(window.commandBar().caption(QStringLiteral("IDM_MNUFILEEXIT")), QString::fromUtf8("終了(&X)"));
    EXPECT_FALSE(window.commandBar().toolbar(QString::fromUtf8("標準"))->actions().contains(
        window.commandBar().action(QStringLiteral("IDM_MNUFILEEXIT"))));
    EXPECT_EQ(window.commandBar().combo(QStringLiteral("IDM_FONT"))->currentText(), QString::fromUtf8("ＭＳ 明朝"));
    EXPECT_TRUE(shellState().gbLockControls);

    const QImage shot = window.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    const QString path = qEnvironmentVariable("TENDRA_SHOT", testsupport::homeFolder() + QStringLiteral("/main.png"));
    EXPECT_TRUE(shot.save(path));
}

// Every caption of the command bar that names an access key puts it on a letter or digit (never
// on the bracket around it), and X in the open ファイル menu quits.
TEST(MainWindow, EveryAccessKeyOfTheMenusIsALetterOrDigit)
{
    ScopedApplicationState data;
    MDIMain window;
    window.loadWindow();
    QApplication::processEvents();
    CommandBar &bar = window.commandBar();
    for (const QString &id : bar.toolIds()) {
        const QString caption = bar.caption(id);
        const qsizetype amp = caption.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
        if (amp >= 0) {
            EXPECT_TRUE(caption.at(amp + 1).isLetterOrNumber()) << id.toStdString() << " " << caption.toStdString();
        }
    }

    QMenu *file = bar.menu(QStringLiteral("IDM_MNUFILE"));
    ASSERT_NE(file, nullptr);
    QAction *exit = bar.action(QStringLiteral("IDM_MNUFILEEXIT"));
    ASSERT_NE(exit, nullptr);
    QSignalSpy quits(exit, &QAction::triggered);
    // The command itself would take the test's window down: only the key's way to it counts.
    const QSignalBlocker quiet(&bar);
    file->popup(QPoint(0, 0));
    QApplication::processEvents();
    QTest::keyClick(file, Qt::Key_X);
    QApplication::processEvents();
    EXPECT_EQ(quits.count(), 1);
    file->close();
}

TEST(MainWindow, SplashShowsTheVersionAndClosesOnAClick)
{
    QApplication::setApplicationVersion(QStringLiteral("8.0.2"));
    frmSplash splash;
    splash.setVersionInfoMode(false);
    splash.show();
    EXPECT_EQ(splash.versionText(), QStringLiteral("Version 8.0.2"));
    const QImage shot = splash.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(qEnvironmentVariable("TENDRA_SHOT_SPLASH", testsupport::homeFolder() + QStringLiteral("/splash.png"))));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&splash, &press);
    EXPECT_FALSE(splash.isVisible());
}

// Start-up runs without an event loop for a while after the splash is shown: it must have been
// painted before showPainted returns, not at some later loop.
TEST(MainWindow, SplashIsPaintedAsSoonAsShown)
{
    struct PaintCounter final : QObject
    {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++paints;
            return false;
        }
    } counter;
    frmSplash splash;
    splash.installEventFilter(&counter);
    splash.showPainted();
    EXPECT_GT(counter.paints, 0);
}

TEST(MainWindow, AgentAndAboutDialogsAsShown)
{
    frmDocuMaker agent;
    const int limits[frmDocuMaker::kFieldCount] = {3, 4, 36, 36, 14, 14, 36, 6, 6, 6, 6, 6, 6, 36, 36, 36};
    // Each box takes its number of characters and no more.
    for (int i = 0; i < frmDocuMaker::kFieldCount; ++i) {
        QLineEdit *box = agent.txtDocu(i);
        box->insert(QString(limits[i] + 1, QLatin1Char('1')));
        Q_EMIT box->textEdited(box->text());
        EXPECT_EQ(box->text().size(), limits[i]) << i;
        box->clear();
    }
    EXPECT_EQ(agent.windowTitle(), QString::fromUtf8("代理・代行申請者情報"));
    agent.show();
    EXPECT_TRUE(agent.grab().toImage().save(qEnvironmentVariable("TENDRA_SHOT_AGENT", testsupport::homeFolder() + QStringLiteral("/agent.png"))));
    frmAbout about;
    about.show();
    EXPECT_TRUE(about.grab().toImage().save(qEnvironmentVariable("TENDRA_SHOT_ABOUT", testsupport::homeFolder() + QStringLiteral("/about.png"))));
}
