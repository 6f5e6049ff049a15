// Where the document windows open: beside the navigation pane over the whole room right of it,
// on the smallest screen with the pane at its widest and on a large one, whatever their grids
// and strips would like to be.

#include "shellfixture.h"

#include <documentlink.h>
#include <documentwindow.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>

#include <string>

namespace {

class WindowPlaces : public ShellFixture
{
protected:
    void start() override
    {
        ShellFixture::start();
        InstallDocumentWindows();
    }
    void end() override
    {
        ShellFixture::end();
        documentShell() = DocumentShell();
    }
};

} // namespace

// 様式４ and 様式５ focus their grid when they load, which made their frame active before the
// docking request came: they stayed at the area's first size (640 x 280 or so), and where the
// pane was wide the area put them over its right edge. Every document now fills the room.
TEST_F(WindowPlaces, EveryDocumentOpensBesideThePaneOverTheWholeRoom)
{
    const struct
    {
        QSize screen;
        int paneWidth;  // the width the user chose, in pixels
    } cases[] = {
        {{1024, 768}, 440},  // wider than the screen allows: the pane stops where the documents' room begins
        {{1024, 768}, 303},
        {{1920, 1080}, 303},
        {{1920, 1080}, 700},
    };
    WriteRegString(gstrTitle, QStringLiteral("Others"), QStringLiteral("ShowMenuSide"), QStringLiteral("1"));
    for (const auto &c : cases) {
        WriteRegString(gstrTitle, QStringLiteral("Others"), QStringLiteral("menuwidth"),
                       QString::number(c.paneWidth * 15));
        frmMenu *pane = openPane(c.screen.width(), c.screen.height());
        ASSERT_NE(pane, nullptr);
        const QRect paneFrame = pane->parentWidget()->geometry();
        const QSize area = m_main->mdiArea()->viewport()->size();
        for (int document = 0; document <= 10; ++document) {
            const std::string what = std::to_string(c.screen.width()) + " pane " + std::to_string(paneFrame.width())
                                     + " document " + std::to_string(document);
            ASSERT_TRUE(ShowDocumentWindow(document)) << what;
            QApplication::processEvents();
            QWidget *frame = DocumentWindow(document)->parentWidget();
            EXPECT_EQ(frame->geometry(), QRect(paneFrame.right() + 1, 0, area.width() - paneFrame.right() - 1, area.height()))
                << what;
            EXPECT_FALSE(frame->geometry().intersects(paneFrame)) << what;
            // Nothing in the window asks for more than that room.
            EXPECT_LE(frame->minimumSizeHint().width(), frame->width()) << what;
        }
        restart();
    }
}

// Without the side-by-side choice every document opens maximised, those that focus a grid too.
TEST_F(WindowPlaces, EveryDocumentOpensMaximisedWhenNotBesideThePane)
{
    WriteRegString(gstrTitle, QStringLiteral("Others"), QStringLiteral("ShowMenuSide"), QStringLiteral("0"));
    ASSERT_NE(openPane(1920, 1080), nullptr);
    for (int document = 0; document <= 10; ++document) {
        ASSERT_TRUE(ShowDocumentWindow(document)) << document;
        QApplication::processEvents();
        QWidget *frame = DocumentWindow(document)->parentWidget();
        EXPECT_TRUE(frame->isMaximized()) << document;
        EXPECT_EQ(frame->size(), m_main->mdiArea()->viewport()->size()) << document;
    }
}

// The strip above a grid scrolls sideways where the room beside the pane is narrower than it,
// and shows whole, without a scroll bar, where there is room.
TEST_F(WindowPlaces, StripAboveTheGridScrollsWhereTheRoomIsNarrow)
{
    WriteRegString(gstrTitle, QStringLiteral("Others"), QStringLiteral("ShowMenuSide"), QStringLiteral("1"));
    for (const int screen : {1024, 1920}) {
        WriteRegString(gstrTitle, QStringLiteral("Others"), QStringLiteral("menuwidth"), QString::number(440 * 15));
        ASSERT_NE(openPane(screen, 768), nullptr);
        ASSERT_TRUE(ShowDocumentWindow(7));
        QApplication::processEvents();
        QWidget *title = DocumentWindow(7)->findChild<QWidget *>(QStringLiteral("lblTitle"));
        ASSERT_NE(title, nullptr);
        QWidget *strip = title->parentWidget();
        auto *port = qobject_cast<QScrollArea *>(strip->parentWidget()->parentWidget());
        ASSERT_NE(port, nullptr);
        const bool narrow = port->width() < strip->minimumSizeHint().width();
        EXPECT_EQ(narrow, screen == 1024);
        EXPECT_EQ(port->horizontalScrollBar()->isVisible(), narrow) << screen;
        EXPECT_GE(strip->width(), strip->minimumSizeHint().width()) << screen << ": the strip's controls are cut";
        EXPECT_GE(port->viewport()->height(), strip->minimumSizeHint().height()) << screen;
        restart();
    }
}
