/*
 * Checks which folder a file dialog opens in: a proposed or remembered folder is used while it
 * exists, and otherwise the Documents folder under the test's home. Results are compared as
 * strings ending in a slash.
 */
#include <dialogfolders.h>

#include <QCoreApplication>
#include <QDir>

#include <testsupport.h>

#include <gtest/gtest.h>

namespace {

QString documents()
{
    return testsupport::homeFolder() + QStringLiteral("/Documents/");
}

} // namespace

TEST(DialogFolders, StartFoldersAreTheUsersNeverTheProgramsOwn)
{
    QDir().mkpath(documents());
    const QString mine = testsupport::freshFolder(QStringLiteral("mine"));
    const QString program = QCoreApplication::applicationDirPath();
    // For "mine/new.stn" the missing file falls back to its existing parent "mine/", but
    // "mine/gone/x.tdt" has no existing parent either, so Documents is expected.
    const struct { QString proposed, expected; } cases[] = {
        {mine, mine + QLatin1Char('/')},
        {mine + QStringLiteral("/new.stn"), mine + QLatin1Char('/')},  // a file to be made in a folder that exists
        {program, documents()},
        {program + QStringLiteral("/resources/help"), documents()},
        {mine + QStringLiteral("/gone/x.tdt"), documents()},
        {QString(), documents()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(UserStartFolder(c.proposed), c.expected) << c.proposed.toStdString();
}

TEST(DialogFolders, ADialogStartsWhereItWasLastUsed)
{
    const QString dialog = QStringLiteral("Probe");
    // Must come before the first RememberDialogFolder call, while "Probe" has nothing remembered.
    EXPECT_EQ(DialogStartFolder(dialog), documents());
    const QString used = testsupport::freshFolder(QStringLiteral("used"));
    RememberDialogFolder(dialog, used + QStringLiteral("/review.tdt"));
    EXPECT_EQ(DialogStartFolder(dialog), used + QLatin1Char('/'));
    RememberDialogFolder(dialog, QString());  // a cancelled dialog changes nothing
    EXPECT_EQ(DialogStartFolder(dialog), used + QLatin1Char('/'));
    QDir(used).removeRecursively();  // gone since: the fallback
    // The remembered folder no longer exists and the proposed one is the program's own, so both
    // are passed over.
    EXPECT_EQ(DialogStartFolder(dialog, QCoreApplication::applicationDirPath()), documents());
}
