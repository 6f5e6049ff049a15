// The library's dialogs on the smallest screen the program supports (800 x 600), in a host that
// fits none of its windows itself: each fits the screen, with room for its title bar, or scrolls
// within it, and every button, box and drop-down can be reached. The dialogs are the ones the
// library's sources declare.

#include "librarydialogs.h"

#include <mdlGetRegPalamKs.h>
#include <reviewdata.h>
#include <reviewreset.h>

#include <msgbox.h>
#include <screenprobe.h>

#include <QSet>

#include <gtest/gtest.h>

#include <memory>

TEST(LibraryWindows, FitTheSmallestScreenInAnyHost)
{
    ASSERT_TRUE(screenprobe::onTheSmallestScreen());
    fintrans::InitReviewDataSet();
    const fintrans::ReviewDataOverride data;
    msgbox::scriptAnswers({});
    fintrans::gtKsOptions.ShowZaimuDetailsMsg = false;
    QSet<QString> walked;
    for (const enterprobe::WindowCase &c : librarydialogs::dialogs()) {
        const std::unique_ptr<QWidget> window(c.open());
        screenprobe::checkWindow(*window, c.name);
        walked.insert(QString::fromStdString(c.name));
    }
    msgbox::resetScript();
    const QHash<QString, QString> declared =
        screenprobe::windowClassesInSources(QStringLiteral(TENDRA_SOURCE_DIR "/fintrans"));
    ASSERT_FALSE(declared.isEmpty());
    for (auto it = declared.cbegin(); it != declared.cend(); ++it)
        EXPECT_TRUE(walked.contains(it.key())) << it.key().toStdString() << " is not walked";
}
