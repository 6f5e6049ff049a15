#include <userdata.h>

#include <QCoreApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

// One folder for the program and for every host of its libraries: the program's own data
// location is the user data folder, and a process of another name gets the same folder.
TEST(UserDataFolder, IsTheProgramsWhateverTheProcessIsCalled)
{
    const QString before = QCoreApplication::applicationName();
    const QString expected = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/Tendra");
    for (const QString &name : {QStringLiteral("Tendra"), QStringLiteral("some_host")}) {
        QCoreApplication::setApplicationName(name);
        EXPECT_EQ(util::UserDataFolder(), expected) << name.toStdString();
    }
    QCoreApplication::setApplicationName(QStringLiteral("Tendra"));
    EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), util::UserDataFolder())
        << "the program's own data location";
    QCoreApplication::setApplicationName(before);
}
