// The desktop tests where their desktop cannot start (the only display they may take is taken):
// every test fails at once, saying that the desktop did not start; none runs on without it.

#include <testtime.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>

#include <gtest/gtest.h>

#include <chrono>

TEST(DesktopTestsWithoutTheirDesktop, FailAtOnceSayingWhy)
{
    const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (server.isEmpty())
        GTEST_SKIP() << "Xvfb (package xvfb) is not installed";
    // A display of our own, which the tests are then told to take.
    QProcess display;
    display.start(server, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                           QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("640x480x24")});
    const int limit = int(std::chrono::milliseconds(testsupport::kTestTimeLimit).count()) / 2;
    QByteArray said;
    while (!said.contains('\n') && display.state() != QProcess::NotRunning && display.waitForReadyRead(limit))
        said += display.readAllStandardOutput();
    const QString taken = QString::fromLatin1(said).trimmed();
    ASSERT_FALSE(taken.isEmpty()) << "Xvfb took no display";

    QProcess tests;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TENDRA_TEST_DISPLAYS"), taken);
    tests.setProcessEnvironment(environment);
    tests.setProcessChannelMode(QProcess::MergedChannels);
    tests.start(QStringLiteral(TENDRA_WINDOWMANAGER_TESTS));
    const bool ended = tests.waitForFinished(limit);
    if (!ended)
        tests.kill();
    const QString output = QString::fromLocal8Bit(tests.readAll());
    display.terminate();
    display.waitForFinished();
    ASSERT_TRUE(ended) << "the tests ran on without their desktop:\n" << output.right(2000).toStdString();
    EXPECT_NE(tests.exitCode(), 0);
    EXPECT_TRUE(output.contains(QStringLiteral("the tests' own desktop did not start: Xvfb on display :") + taken)) << output.left(2000).toStdString();
    // No test's own steps ran: each is passed over as the desktop failed.
    EXPECT_FALSE(output.contains(QStringLiteral("[       OK ]"))) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("waited in vain"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  SKIPPED ] PlaceAfterDialog.APlaceWaitsThroughDialogsThatFollowOneAnother")))
        << output.toStdString();
}
