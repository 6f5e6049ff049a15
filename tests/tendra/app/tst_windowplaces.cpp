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
#include <frmSpread.h>
#include <mdlDesign.h>
#include <spreadlink.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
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
    // The pane in a main window of the given size, with 様式３-３ beside it.
    frmMenu *openBesideDocument(QSize screen)
    {
        WriteRegString(gstrTitle, QStringLiteral("Others"), QStringLiteral("ShowMenuSide"), QStringLiteral("1"));
        frmMenu *pane = openPane(screen.width(), screen.height());
        if (!pane || !ShowDocumentWindow(4))
            return nullptr;
        QApplication::processEvents();
        return pane;
    }
    // The special-input sheet's commands, its data in a fresh folder.
    static void prepareSpecialInputSheet()
    {
        const QString folder = testsupport::freshFolder(QStringLiteral("windowplacessheet")) + QLatin1Char('/');
        gstrSpreadFolder = folder;
        shellState().gstrSpreadWorkFile = folder + QStringLiteral("editsp.fxn");
        InstallSpreadCommands();
        runService(shellServices().InitSpreadData);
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
    for (const QSize screen : {QSize(1024, 768), QSize(1920, 1080)}) {
        frmMenu *pane = openBesideDocument(screen);
        ASSERT_NE(pane, nullptr);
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

// The document's own frame, one pixel beside the splitter's band, still resized it over the
// pane, and its title took it there: the pane's 印刷 and 印刷プレビュー were hidden. A drag
// from every pixel next to the pane (the band, the document's left frame edge, its corners, its
// title) and the keys of the frame's Move and Size leave the document clear of the pane.
TEST_F(WindowPlaces, NoDragOrResizeNextToThePanePutsADocumentOverIt)
{
    for (const QSize screen : {QSize(1024, 768), QSize(1920, 1080)}) {
        frmMenu *pane = openBesideDocument(screen);
        ASSERT_NE(pane, nullptr);
        QWidget *main = m_main.get();
        auto *paneFrame = qobject_cast<QMdiSubWindow *>(pane->parentWidget());
        auto *document = qobject_cast<QMdiSubWindow *>(DocumentWindow(4)->parentWidget());
        ASSERT_NE(paneFrame, nullptr);
        ASSERT_NE(document, nullptr);
        const int paneWidth = paneFrame->width();
        const QRect docked = document->geometry();
        const auto overThePane = [&] {
            const QRect band(paneFrame->x(), paneFrame->y(), pane->roomLeft() - paneFrame->x(), paneFrame->height());
            return document->isVisible() && !document->isMinimized() && document->geometry().intersects(band);
        };
        const int edgeLeft = pane->edgeHandle()->mapTo(main, QPoint(0, 0)).x();
        const QPoint documentTopLeft = document->mapTo(main, QPoint(0, 0));
        // The frame's left edge runs up to where its content begins; its title above that.
        const QPoint content = document->widget()->geometry().topLeft();
        const int top = documentTopLeft.y();
        const int bottom = top + document->height() - 1;
        for (int x = edgeLeft; x < documentTopLeft.x() + content.x(); ++x) {
            for (const int y : {top, top + 1, top + content.y() / 2, (top + bottom) / 2, bottom - 1, bottom}) {
                const std::string what = std::to_string(screen.width()) + " at " + std::to_string(x - edgeLeft)
                                         + ", " + std::to_string(y - top);
                QWidget *target = main->childAt(x, y);
                ASSERT_NE(target, nullptr) << what;
                // Leftwards, and up or down from a corner, in steps as the hand moves.
                const QPoint by(-80, y - top < 3 ? -20 : bottom - y < 3 ? 20 : 0);
                const QPoint start = main->mapToGlobal(QPoint(x, y));
                const auto at = [&](QPoint offset) { return target->mapFromGlobal(start + offset); };
                QTest::mouseMove(target, at({}));
                QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, at({}));
                for (int step = 1; step <= 4; ++step) {
                    QTest::mouseMove(target, at(by * step / 4));
                    QApplication::processEvents();
                    EXPECT_FALSE(overThePane()) << what << " step " << step;
                }
                QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, at(by));
                QApplication::processEvents();
                EXPECT_FALSE(overThePane()) << what;
                // Back to where the drag began: the band's drag narrowed the pane.
                if (const int moved = paneFrame->width() - paneWidth) {
                    QWidget *edge = pane->edgeHandle();
                    const QPoint grip = edge->rect().center();
                    QTest::mousePress(edge, Qt::LeftButton, Qt::NoModifier, grip);
                    QTest::mouseMove(edge, grip - QPoint(moved, 0));
                    QTest::mouseRelease(edge, Qt::LeftButton, Qt::NoModifier, grip - QPoint(moved, 0));
                    QApplication::processEvents();
                }
                ASSERT_EQ(paneFrame->width(), paneWidth) << what;
                DockBesidePane(DocumentWindow(4));
                ASSERT_EQ(document->geometry(), docked) << what;
            }
        }
        // The title taken by its middle and dragged well past the pane.
        {
            const QPoint title(document->width() / 2, content.y() / 2);
            const QPoint start = document->mapToGlobal(title);
            QTest::mouseMove(document, title);
            QTest::mousePress(document, Qt::LeftButton, Qt::NoModifier, title);
            for (int step = 1; step <= 4; ++step) {
                QTest::mouseMove(document, document->mapFromGlobal(start - QPoint(step * docked.x() / 2, 0)));
                QApplication::processEvents();
                EXPECT_FALSE(overThePane()) << screen.width() << " title, step " << step;
            }
            QTest::mouseRelease(document, Qt::LeftButton, Qt::NoModifier,
                                document->mapFromGlobal(start - QPoint(2 * docked.x(), 0)));
            QApplication::processEvents();
            EXPECT_FALSE(overThePane()) << screen.width() << " title";
            DockBesidePane(DocumentWindow(4));
        }
        // The frame's menu: Move and Size, then the arrow keys leftwards.
        const QList<QAction *> menu = document->systemMenu()->actions();
        ASSERT_GE(menu.size(), 3);
        for (QAction *action : {menu[1], menu[2]}) {
            const std::string what = std::to_string(screen.width()) + " " + action->text().toStdString();
            action->trigger();
            QApplication::processEvents();
            for (int key = 0; key < docked.x() + 50; ++key)
                QTest::keyClick(document, Qt::Key_Left);
            QApplication::processEvents();
            EXPECT_FALSE(overThePane()) << what;
            QTest::keyClick(document, Qt::Key_Return);
            QApplication::processEvents();
            EXPECT_FALSE(overThePane()) << what;
            DockBesidePane(DocumentWindow(4));
        }
        restart();
    }
}

// At 800 x 600, after 重ねて表示, a document stood at x = 284 and 644 wide: its title buttons
// and its right edge lay past the area, which has no scroll bars, and it could no longer be
// dragged back. Cascaded or tiled, every window (a document, the special-input sheet, two
// sheet designers) keeps its whole frame in the room beside the pane, which stays where it
// stood; cascaded, every title shows.
TEST_F(WindowPlaces, ArrangedWindowsKeepTheirWholeFrameInTheRoomBesideThePane)
{
    InstallDesigner();
    WriteRegString(gstrTitle, QStringLiteral("Others"), QStringLiteral("ShowMenuSideSheet"), QStringLiteral("1"));
    for (const QSize screen : {QSize(800, 600), QSize(1024, 768)}) {
        frmMenu *pane = openBesideDocument(screen);
        ASSERT_NE(pane, nullptr);
        prepareSpecialInputSheet();
        runService(shellServices().mnuViewSpread_Click);
        design::gobjDesignSheets().Clear();
        for (const char *sheet : {"A", "B"}) {
            design::gobjDesignSheets().Add(std::nullopt, 0, QString::fromLatin1(sheet), QString::fromLatin1(sheet));
            mdlDesign::OpenSheetDesigner(QString::fromLatin1(sheet));
        }
        QApplication::processEvents();
        QWidget *paneFrame = pane->parentWidget();
        const QRect paneStood = paneFrame->geometry();
        const QSize area = m_main->mdiArea()->viewport()->size();
        const QRect room(pane->roomLeft(), 0, area.width() - pane->roomLeft(), area.height());
        for (const char *command : {"IDM_MNUWINCASCADE", "IDM_MNUWINTILEV", "IDM_MNUWINTILEH"}) {
            const std::string what = std::to_string(screen.width()) + " " + command;
            m_main->DispatchCommand(QString::fromLatin1(command));
            QApplication::processEvents();
            EXPECT_EQ(paneFrame->geometry(), paneStood) << what;
            QList<QMdiSubWindow *> windows;
            for (QMdiSubWindow *sub : m_main->mdiArea()->subWindowList(QMdiArea::StackingOrder))
                if (sub != paneFrame && sub->isVisible())
                    windows.append(sub);
            ASSERT_EQ(windows.size(), 4) << what;
            for (QMdiSubWindow *sub : windows) {
                const QRect frame = sub->geometry();
                EXPECT_TRUE(room.contains(frame))
                    << what << ": " << sub->widget()->metaObject()->className() << " at " << frame.x() << ","
                    << frame.y() << " " << frame.width() << " x " << frame.height() << ", the room " << room.x()
                    << " " << room.width() << " x " << room.height();
                EXPECT_FALSE(sub->isMaximized()) << what;
            }
            if (std::string(command) != "IDM_MNUWINCASCADE")
                continue;
            // Each window a title lower than the one behind it, so that every title shows.
            for (int i = 1; i < windows.size(); ++i) {
                const QRect behind = windows[i - 1]->geometry();
                const QRect front = windows[i]->geometry();
                EXPECT_GE(front.top() - behind.top(), windows[i]->widget()->geometry().top()) << what << " " << i;
                EXPECT_GT(front.left(), behind.left()) << what << " " << i;
            }
        }
        for (frmDesign *window : frmDesign::openWindows())
            delete window;
        restart();
    }
    setDesignerLink(nullptr);
    setDesignerHost(nullptr);
    designer::designerState() = {};
}

// 都道府県特殊入力 opened maximised over the pane, and its own close button left its frame
// behind, empty, over the whole area until ウィンドウ → メニュー. It opens where the documents
// do (beside the pane, or maximised when they open maximised), and closing it shows the pane
// and the document as they were.
TEST_F(WindowPlaces, TheSpecialInputSheetLeavesThePaneAsItWas)
{
    for (const bool beside : {true, false}) {
        WriteRegString(gstrTitle, QStringLiteral("Others"), QStringLiteral("ShowMenuSide"),
                       beside ? QStringLiteral("1") : QStringLiteral("0"));
        frmMenu *pane = openPane(1024, 768);
        ASSERT_NE(pane, nullptr);
        prepareSpecialInputSheet();
        ASSERT_TRUE(ShowDocumentWindow(4));
        QApplication::processEvents();
        QWidget *paneFrame = pane->parentWidget();
        QWidget *document = DocumentWindow(4)->parentWidget();
        const QRect paneBefore = paneFrame->geometry();
        const QRect documentBefore = document->geometry();
        EXPECT_EQ(document->isMaximized(), !beside);

        runService(shellServices().mnuViewSpread_Click);
        QApplication::processEvents();
        ASSERT_NE(SpreadWindow(), nullptr) << beside;
        auto *sheet = qobject_cast<QMdiSubWindow *>(SpreadWindow()->parentWidget());
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->isMaximized(), !beside);
        if (beside) {
            EXPECT_FALSE(sheet->geometry().intersects(paneFrame->geometry()));
            EXPECT_EQ(sheet->geometry().left(), pane->roomLeft());
            EXPECT_TRUE(paneFrame->isVisible());
        }

        // The sheet's own close button.
        QAction *close = SpreadWindow()->findChild<QAction *>(QStringLiteral("close"));
        ASSERT_NE(close, nullptr);
        close->trigger();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        EXPECT_EQ(SpreadWindow(), nullptr) << beside;
        EXPECT_FALSE(shellState().gbSpreadShown);
        const QList<QMdiSubWindow *> left = m_main->mdiArea()->subWindowList();
        EXPECT_EQ(left.size(), 2) << beside << ": the pane and the document, no empty frame";
        EXPECT_TRUE(paneFrame->isVisible());
        EXPECT_FALSE(paneFrame->isMaximized() || paneFrame->isMinimized());
        // The pane keeps its place and width and fills the area's height, which a maximised
        // document's buttons in the menu bar can have made a pixel lower before.
        EXPECT_EQ(paneFrame->geometry(),
                  QRect(paneBefore.topLeft(), QSize(paneBefore.width(), m_main->mdiArea()->viewport()->height())))
            << beside;
        if (beside)
            EXPECT_EQ(paneFrame->geometry(), paneBefore);
        if (beside) {
            EXPECT_EQ(document->geometry(), documentBefore);
        } else {
            // The area keeps one window maximised: the sheet took that from the document,
            // which now stands in its normal place, clear of the pane.
            EXPECT_FALSE(document->geometry().intersects(paneFrame->geometry()));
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
