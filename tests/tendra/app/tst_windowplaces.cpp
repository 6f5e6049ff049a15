// Where the document windows open: beside the navigation pane over the whole room right of it,
// on the smallest screen with the pane at its widest and on a large one, whatever their grids
// and strips would like to be.

#include "shellfixture.h"

#include <designerhost.h>
#include <designerlink.h>
#include <designerstate.h>
#include <designerwiring.h>
#include <documentlink.h>
#include <documentwindow.h>
#include <frmDesign.h>
#include <mdlDesign.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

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

// Counts the times a widget is hidden: one hidden while the hand holds it drops the drag.
class HideCount final : public QObject
{
public:
    explicit HideCount(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            ++count;
        return false;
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
            EXPECT_EQ(frame->geometry(), QRect(pane->roomLeft(), 0, area.width() - pane->roomLeft(), area.height()))
                << what;
            EXPECT_FALSE(frame->geometry().intersects(paneFrame)) << what;
            // Nothing in the window asks for more than that room.
            EXPECT_LE(frame->minimumSizeHint().width(), frame->width()) << what;
        }
        restart();
    }
}

// The splitter between the pane and a docked document is grabbed over its whole width and
// beyond: the document's frame keeps a splitter's width clear of the handle, and a press
// anywhere from the handle's left edge to the document's frame (the handle, the pane's frame
// edge, the strip of the area between them) shows the splitter's pointer and moves the
// splitter, and the document with it; none lands on the document's frame, which would pull it
// over the pane's buttons.
TEST_F(WindowPlaces, TheSplitterBesideADockedWindowIsGrabbedOverItsWholeWidth)
{
    WriteRegString(gstrTitle, QStringLiteral("Others"), QStringLiteral("ShowMenuSide"), QStringLiteral("1"));
    for (const QSize screen : {QSize(1024, 768), QSize(1920, 1080)}) {
        frmMenu *pane = openPane(screen.width(), screen.height());
        ASSERT_NE(pane, nullptr);
        ASSERT_TRUE(ShowDocumentWindow(4));
        QApplication::processEvents();
        QWidget *main = m_main.get();
        QWidget *paneFrame = pane->parentWidget();
        QWidget *document = DocumentWindow(4)->parentWidget();
        QWidget *edge = pane->edgeHandle();
        ASSERT_NE(pane->edgeStrip(), nullptr);
        EXPECT_TRUE(pane->edgeStrip()->isVisible());
        const int edgeLeft = edge->mapTo(main, QPoint(0, 0)).x();
        const int edgeRight = edge->mapTo(main, QPoint(edge->width(), 0)).x();
        const int documentLeft = document->mapTo(main, QPoint(0, 0)).x();
        EXPECT_GE(documentLeft - edgeRight, edge->width()) << screen.width();
        const int y = document->mapTo(main, QPoint(0, document->height() / 2)).y();
        for (int x = edgeLeft; x < documentLeft; ++x) {
            const std::string what = std::to_string(screen.width()) + " at " + std::to_string(x - edgeLeft);
            QWidget *target = main->childAt(x, y);
            ASSERT_NE(target, nullptr) << what;
            ASSERT_FALSE(target == document || document->isAncestorOf(target)) << what;
            EXPECT_EQ(target->cursor().shape(), Qt::SplitHCursor) << what;
            const int width = paneFrame->width();
            int moved = 0;  // the splitter, and what was grabbed with it
            for (const int by : {30, -30}) {
                // The hand comes to rest first, and moves in steps: what it holds moves with
                // the splitter and stays shown, or the drag would be dropped halfway.
                const QPoint start = main->mapToGlobal(QPoint(x + moved, y));
                moved += by;
                const auto at = [&](int dx) { return target->mapFromGlobal(start + QPoint(dx, 0)); };
                HideCount hidden(target);
                QTest::mouseMove(target, at(0));
                QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, at(0));
                QTest::mouseMove(target, at(by / 2));
                QApplication::processEvents();
                QTest::mouseMove(target, at(by));
                QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, at(by));
                QApplication::processEvents();
                EXPECT_EQ(hidden.count, 0) << what;
                EXPECT_EQ(paneFrame->width(), by > 0 ? width + by : width) << what;
                EXPECT_EQ(document->geometry().left(), pane->roomLeft()) << what;
                EXPECT_EQ(document->geometry().right(), m_main->mdiArea()->viewport()->width() - 1) << what;
                EXPECT_FALSE(document->geometry().intersects(paneFrame->geometry())) << what;
            }
        }
        restart();
    }
}

// A sheet's designer opens beside the pane as the documents do, clear of the splitter.
TEST_F(WindowPlaces, ADesignerOpensWhereTheDocumentsDo)
{
    InstallDesigner();
    WriteRegString(gstrTitle, QStringLiteral("Others"), QStringLiteral("ShowMenuSideSheet"), QStringLiteral("1"));
    frmMenu *pane = openPane(1024, 768);
    ASSERT_NE(pane, nullptr);
    if (design::gobjDesignSheets().Count() == 0)
        design::gobjDesignSheets().Add(std::nullopt, 0, QStringLiteral("A"), QStringLiteral("A"));
    const QString sheet = design::gobjDesignSheets().Item(1)->Name;
    mdlDesign::OpenSheetDesigner(sheet);
    QApplication::processEvents();
    ASSERT_FALSE(frmDesign::openWindows().isEmpty());
    const QWidget *frame = frmDesign::openWindows().first()->parentWidget();
    const QSize area = m_main->mdiArea()->viewport()->size();
    EXPECT_EQ(frame->geometry(), QRect(pane->roomLeft(), 0, area.width() - pane->roomLeft(), area.height()));
    for (frmDesign *window : frmDesign::openWindows())
        delete window;
    setDesignerLink(nullptr);
    setDesignerHost(nullptr);
    designer::designerState() = {};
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
