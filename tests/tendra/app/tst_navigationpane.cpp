// The navigation pane in the main window: never wider than leaves the documents their room,
// never narrower than its captions, never maximised, its width the one the user dragged, its
// hint shown whole and its layout the same from one start to the next.

#include "shellfixture.h"

#include <panelayout.h>
#include <statusnotice.h>

#include <QAbstractButton>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>

using namespace panelayout;

namespace {

void writeOthers(const char *name, const char *value)
{
    WriteRegString(gstrTitle, QStringLiteral("Others"), QString::fromLatin1(name), QString::fromLatin1(value));
}

int storedOthers(const char *name)
{
    return ReadRegString(gstrTitle, QStringLiteral("Others"), QString::fromLatin1(name)).toInt();
}

class NavigationPane : public ShellFixture
{
protected:
    QSize area() const { return m_main->mdiArea()->viewport()->size(); }

    static QWidget *frame(frmMenu *pane) { return pane->parentWidget(); }

    // The room right of the pane, where the documents open.
    int documentRoom(frmMenu *pane) const
    {
        return area().width() - (frame(pane)->x() + frame(pane)->width());
    }

    // The width that shows a control's caption whole: a push button's text within its
    // margins (not the least width some styles give every button), else its least size.
    static int captionWidth(QWidget *control)
    {
        if (auto *button = qobject_cast<QPushButton *>(control)) {
            const QStyle *style = button->style();
            const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button)
                               + style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
            return button->fontMetrics().horizontalAdvance(button->text()) + 2 * margin;
        }
        return control->minimumSizeHint().width();
    }

    // A drag on the pane's edge by `by` pixels, as the hand does it.
    static void drag(QWidget *edge, int by)
    {
        const QPoint start = edge->rect().center();
        const QPoint target = edge->mapToGlobal(start) + QPoint(by, 0);
        QTest::mousePress(edge, Qt::LeftButton, Qt::NoModifier, start);
        QTest::mouseMove(edge, edge->mapFromGlobal(target));
        QTest::mouseRelease(edge, Qt::LeftButton, Qt::NoModifier, edge->mapFromGlobal(target));
        QApplication::processEvents();
    }
};

} // namespace

TEST(PaneLayout, StoredSpanIsBroughtIntoTheArea)
{
    const struct
    {
        int left, width, area;
        PaneSpan expected;
    } cases[] = {
        {0, 303, 1024, {0, 303}},                                                // the first width fits
        {0, 99999 / kTwipsPerPixel, 1024, {0, 1024 - kDocumentAreaMinimumWidth}}, // stored on a larger screen
        {0, 1920, 1920, {0, 1920 - kDocumentAreaMinimumWidth}},                   // the pane once filled the window
        {0, 50, 1024, {0, kPaneMinimumWidth}},                                    // narrower than the pane's minimum
        {800, 303, 1024, {1024 - kDocumentAreaMinimumWidth - 303, 303}},          // moved into the documents' room
        {-40, 303, 1024, {0, 303}},
        {0, 303, 500, {0, kPaneMinimumWidth}},  // a window too narrow for both: the pane's minimum
    };
    for (const auto &c : cases) {
        const PaneSpan span = fitPaneSpan(c.left, c.width, c.area);
        EXPECT_EQ(span, c.expected) << c.left << " " << c.width << " " << c.area;
        if (c.area >= kPaneMinimumWidth + kDocumentAreaMinimumWidth) {
            EXPECT_GE(c.area - (span.left + span.width), kDocumentAreaMinimumWidth) << c.width;
        }
    }
}

TEST(PaneLayout, HintIsClosedOrWhole)
{
    const HintHeights heights{30, 110};
    const struct
    {
        const char *what;
        int total;
        std::optional<int> storedHint;
        bool low;
        HintDivision expected;
    } cases[] = {
        {"seven eighths leave too little: the hint grows to whole", 560, std::nullopt, false, {450, 110}},
        {"seven eighths of a tall pane", 1000, std::nullopt, false, {875, 125}},
        {"stored with the hint closed", 560, 30, false, {530, 30}},
        {"stored hint kept in a taller pane", 900, 140, false, {760, 140}},
        {"stored with a hint taller than the pages allow", 560, 260, false, {kPagesMinimumHeight, 560 - kPagesMinimumHeight}},
        {"stored hint lower than its title", 560, -340, false, {530, 30}},
        {"a low main window closes the hint", 560, 260, true, {530, 30}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(restoreHintDivision(c.total, c.storedHint, c.low, heights), c.expected) << c.what;
    // When the pages need the room, the hint gets what is left and never less than its title.
    EXPECT_EQ(fitHintHeight(kPagesMinimumHeight + 50, 200, heights), 50);
    EXPECT_EQ(fitHintHeight(kPagesMinimumHeight, 200, heights), 30);

    // The stored hint is the frame's height then less what the frame holds beyond the panes
    // and the pages then, whatever the splitter measures now.
    EXPECT_EQ(storedHintHeight(424, 591, 31, 540), 136);
    EXPECT_EQ(storedHintHeight(424, 591, 31, 700), 136);
    EXPECT_EQ(storedHintHeight(424, std::nullopt, 31, 540), 116);  // an older store: no frame height
    EXPECT_EQ(storedHintHeight(std::nullopt, 591, 31, 540), std::nullopt);
}

TEST_F(NavigationPane, StoredWidthLargerThanTheWindowIsClampedOnLoadAndOnEveryResize)
{
    writeOthers("menuwidth", "99999");
    writeOthers("menuleft", "30000");
    frmMenu *pane = openPane(1024, 738);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(frame(pane)->x(), 0);
    EXPECT_EQ(frame(pane)->width(), paneMaximumWidth(area().width()));
    EXPECT_GE(documentRoom(pane), kDocumentAreaMinimumWidth);
    EXPECT_EQ(frame(pane)->height(), area().height());

    // A smaller main window narrows the pane; a larger one widens it again, up to the width
    // that was stored.
    m_main->resize(800, 600);
    QApplication::processEvents();
    // Too small for both: the pane keeps its captions whole, the documents get the rest.
    EXPECT_EQ(frame(pane)->width(), frame(pane)->minimumSizeHint().width());
    EXPECT_EQ(frame(pane)->height(), area().height());
    m_main->resize(1600, 1000);
    QApplication::processEvents();
    EXPECT_EQ(frame(pane)->width(), paneMaximumWidth(area().width()));

    // The user widens the pane by its edge: it stops at the documents' room.
    frame(pane)->resize(1550, frame(pane)->height());
    QApplication::processEvents();
    EXPECT_GE(documentRoom(pane), kDocumentAreaMinimumWidth);
    EXPECT_GE(frame(pane)->width(), kPaneMinimumWidth);

    // No drag chose a width: the stored one stays for the larger screen it came from.
    closePane();
    EXPECT_EQ(storedOthers("menuwidth"), 99999);
}

// The pane's width is the user's: its edge is a splitter to drag, a maximised window over the
// area or a main window narrowed for a while leaves the width as it was, and the next start
// shows it again.
TEST(PaneLayout, WindowsBesideThePaneFollowItsEdge)
{
    const struct
    {
        const char *what;
        int left, width, oldRight, newRight;
        std::optional<PaneSpan> expected;
    } cases[] = {
        {"docked, the pane widened", 302, 722, 302, 387, PaneSpan{387, 637}},
        {"docked, the pane narrowed", 387, 637, 387, 302, PaneSpan{302, 722}},
        {"half under the wider pane", 340, 300, 302, 387, PaneSpan{387, 253}},
        {"under it, kept no narrower than it can be", 380, 20, 302, 387, PaneSpan{387, 100}},
        {"clear of the wider pane", 500, 300, 302, 387, std::nullopt},
        {"left of the pane all along", 0, 200, 302, 387, std::nullopt},
        {"away from a narrower pane", 500, 300, 387, 302, std::nullopt},
        {"the edge did not move", 302, 722, 302, 302, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(followPaneEdge(c.left, c.width, c.oldRight, c.newRight, 100), c.expected) << c.what;
}

// A window dragged, keyed or arranged over the pane stops at the edge of the documents' room
// (302 here, the area 1024 wide): by its left edge it keeps its right edge, by its title its
// width. Its frame stays in the area: at 800 x 600 a cascaded window 644 wide stood at 284 with
// its title buttons past the area's edge; it narrows to the room instead, down to its minimum.
TEST(PaneLayout, AWindowTakenOverThePaneStopsAtTheRoomsEdge)
{
    const struct
    {
        const char *what;
        PaneSpan before, now;
        int roomLeft, roomRight, minimum;
        PaneSpan expected;
    } cases[] = {
        {"left edge dragged over the pane", {302, 722}, {100, 924}, 302, 1024, 100, {302, 722}},
        {"left edge dragged one pixel over", {302, 722}, {301, 723}, 302, 1024, 100, {302, 722}},
        {"left edge of a narrowed window", {600, 424}, {200, 824}, 302, 1024, 100, {302, 722}},
        {"left edge of a narrow window, kept no narrower than it can be", {330, 60}, {230, 160}, 302, 1024, 100,
         {302, 100}},
        {"title dragged over the pane", {302, 722}, {150, 722}, 302, 1024, 100, {302, 722}},
        {"title of a narrow window dragged over the pane", {500, 300}, {250, 300}, 302, 1024, 100, {302, 300}},
        {"moved and sized at once (a restore)", {0, 640}, {10, 700}, 302, 1024, 100, {302, 700}},
        {"cascaded at 800, wider than the room", {284, 516}, {0, 644}, 284, 800, 300, {284, 516}},
        {"title of a window as wide as the area", {284, 516}, {100, 800}, 284, 800, 300, {284, 516}},
        {"left edge of a window past the area's edge", {400, 500}, {200, 700}, 284, 800, 300, {284, 516}},
        {"wider than the room, narrowed no further than it can be", {0, 644}, {10, 644}, 284, 800, 560,
         {284, 560}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(keepOffPane(c.before, c.now, c.roomLeft, c.roomRight, c.minimum), c.expected) << c.what;
}

// The arrangements in the room beside the pane of an 800 x 600 main window (284 to 800, 430
// high), a cascade's step 24: tiles share the room, a cascade steps down and right and starts
// again at the top past half the room; a window that cannot be as small as its share or its
// step is brought back in from the room's edges, until it is wider than the room itself.
TEST(PaneLayout, ArrangedWindowsKeepTheirWholeFrameInTheRoom)
{
    const QRect room(284, 0, 516, 430);
    const QSize small(100, 100);
    const struct
    {
        const char *what;
        Arrangement how;
        std::vector<QSize> minimumSizes;
        std::vector<QRect> expected;
    } cases[] = {
        {"side by side", Arrangement::SideBySide, {small, small}, {{284, 0, 258, 430}, {542, 0, 258, 430}}},
        {"side by side, wider than their share", Arrangement::SideBySide, {{300, 100}, {300, 100}, {300, 100}},
         {{284, 0, 300, 430}, {456, 0, 300, 430}, {500, 0, 300, 430}}},
        {"one above the other", Arrangement::OneAboveTheOther, {small, small},
         {{284, 0, 516, 215}, {284, 215, 516, 215}}},
        {"one above the other, higher than their share", Arrangement::OneAboveTheOther,
         {{100, 200}, {100, 200}, {100, 200}}, {{284, 0, 516, 200}, {284, 143, 516, 200}, {284, 230, 516, 200}}},
        {"cascaded", Arrangement::Cascade, {small, small, small},
         {{284, 0, 468, 382}, {308, 24, 468, 382}, {332, 48, 468, 382}}},
        {"cascaded, wider than the steps leave", Arrangement::Cascade, {{500, 100}, {500, 100}, {500, 100}},
         {{284, 0, 500, 382}, {300, 24, 500, 382}, {300, 48, 500, 382}}},
        {"cascaded past half the room", Arrangement::Cascade, std::vector<QSize>(10, small),
         {{284, 0, 348, 262}, {308, 24, 348, 262}, {332, 48, 348, 262}, {356, 72, 348, 262},
          {380, 96, 348, 262}, {404, 120, 348, 262}, {428, 144, 348, 262}, {452, 168, 348, 262},
          {284, 0, 348, 262}, {308, 24, 348, 262}}},
        {"wider than the room: at its minimum, from the room's left edge", Arrangement::Cascade, {{600, 100}},
         {{284, 0, 600, 430}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(arrangeWindows(c.how, room, c.minimumSizes, 24), c.expected) << c.what;
}

// The roster (or any document window) stood beside the pane when the clerk widened it: it
// moves and fits beside the wider pane, as a window opened then would, and follows the pane
// back when it is narrowed; a window that stood elsewhere stays where it was.
TEST_F(NavigationPane, AnOpenWindowStaysWholeBesideThePaneWhenItIsWidened)
{
    frmMenu *pane = openPane(1024, 768);
    ASSERT_NE(pane, nullptr);
    const auto paneRight = [&] { return frame(pane)->x() + frame(pane)->width(); };
    const int right = paneRight();
    const int beside = pane->roomLeft();
    ASSERT_GT(beside, right);
    auto *roster = m_main->mdiArea()->addSubWindow(new QWidget);
    roster->setAttribute(Qt::WA_DeleteOnClose);
    roster->setGeometry(beside, 0, area().width() - beside, area().height());
    roster->show();
    auto *aside = m_main->mdiArea()->addSubWindow(new QWidget);
    aside->setAttribute(Qt::WA_DeleteOnClose);
    aside->setGeometry(right + 200, 40, 300, 200);
    aside->show();
    QApplication::processEvents();
    const QRect asideBefore = aside->geometry();

    drag(pane->edgeHandle(), 85);
    ASSERT_EQ(paneRight(), right + 85);
    EXPECT_EQ(roster->geometry(), QRect(pane->roomLeft(), 0, area().width() - pane->roomLeft(), area().height()));
    EXPECT_EQ(aside->geometry(), asideBefore);
    EXPECT_FALSE(roster->geometry().intersects(frame(pane)->geometry()));

    drag(pane->edgeHandle(), -40);
    EXPECT_EQ(roster->geometry(), QRect(pane->roomLeft(), 0, area().width() - pane->roomLeft(), area().height()));
    EXPECT_EQ(aside->geometry(), asideBefore);
    roster->close();
    aside->close();
}

TEST_F(NavigationPane, KeepsTheChosenWidthAcrossAMaximisedWindowAndARestart)
{
    frmMenu *pane = openPane(1024, 768);
    ASSERT_NE(pane, nullptr);
    auto *sub = qobject_cast<QMdiSubWindow *>(frame(pane));
    ASSERT_NE(sub, nullptr);
    QWidget *edge = pane->edgeHandle();
    ASSERT_NE(edge, nullptr);
    EXPECT_TRUE(edge->isVisible());
    EXPECT_GE(edge->width(), 5);
    EXPECT_EQ(edge->cursor().shape(), Qt::SplitHCursor);
    EXPECT_EQ(edge->mapTo(sub, QPoint(edge->width(), 0)).x(), pane->mapTo(sub, QPoint(pane->width(), 0)).x());
    const int first = sub->width();
    drag(edge, 40);
    const int chosen = sub->width();
    EXPECT_EQ(chosen, first + 40);

    // The designer opens maximised; meanwhile the main window is narrower for a while; the
    // area maximises the window it activates when the designer closes.
    auto *designer = m_main->mdiArea()->addSubWindow(new QWidget);
    designer->setAttribute(Qt::WA_DeleteOnClose);
    designer->showMaximized();
    m_main->mdiArea()->setActiveSubWindow(designer);
    QApplication::processEvents();
    m_main->resize(700, 768);
    QApplication::processEvents();
    EXPECT_GE(documentRoom(pane), std::min(kDocumentAreaMinimumWidth, area().width() - sub->minimumSizeHint().width()));
    m_main->resize(1024, 768);
    QApplication::processEvents();
    designer->close();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_FALSE(sub->isMaximized());
    EXPECT_EQ(sub->width(), chosen);
    EXPECT_EQ(sub->x(), 0);
    EXPECT_GE(documentRoom(pane), kDocumentAreaMinimumWidth);

    restart();
    pane = openPane(1024, 768);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(frame(pane)->width(), chosen);
    EXPECT_EQ(storedOthers("menuwidth"), chosen * kTwipsPerPixel);
    // A drag beyond the documents' room stops there.
    drag(pane->edgeHandle(), 2000);
    EXPECT_EQ(documentRoom(pane), kDocumentAreaMinimumWidth);
}

// Every caption of the pane stays whole: in a main window too small for the pane and the
// documents both, and with a narrow width stored by an earlier run; such a width, which no
// drag chose, is not stored again.
TEST_F(NavigationPane, CaptionsStayWhole)
{
    writeOthers("menuwidth", "2610");
    frmMenu *pane = openPane(800, 600);
    ASSERT_NE(pane, nullptr);
    for (const int page : {0, 1}) {
        pane->selectPage(page);
        QApplication::processEvents();
        QList<QWidget *> captions = pane->tabMenu->widget(page)->findChildren<QWidget *>();
        captions.append(pane->cmdTabChange);
        for (QWidget *caption : std::as_const(captions)) {
            if ((qobject_cast<QLabel *>(caption) || qobject_cast<QAbstractButton *>(caption)) && caption->isVisible()) {
                EXPECT_GE(caption->width(), captionWidth(caption))
                    << page << " " << caption->property("text").toString().toStdString();
            }
        }
    }
    closePane();
    EXPECT_EQ(storedOthers("menuwidth"), 2610);
}

TEST_F(NavigationPane, HintShowsEveryTextWholeAndTheLayoutStaysFromStartToStart)
{
    frmMenu *pane = openPane(1024, 738);
    ASSERT_NE(pane, nullptr);
    auto hintIsWhole = [pane](QWidget *control) {
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(control, &enter);
        QApplication::processEvents();
        return pane->lblMsg->heightForWidth(pane->lblMsg->width()) <= pane->lblMsg->height();
    };
    EXPECT_TRUE(hintIsWhole(pane->tabMenu)) << pane->lblMsg->text().toStdString();  // the first text
    EXPECT_TRUE(hintIsWhole(pane->ssTrv[0]->viewport())) << pane->lblMsg->text().toStdString();
    EXPECT_TRUE(hintIsWhole(pane->cmdKihon)) << pane->lblMsg->text().toStdString();
    const QList<int> first = pane->splMenu->sizes();
    ASSERT_EQ(first.size(), 2);
    EXPECT_GE(first[1], pane->hintHeights().whole);

    // A taller main window gives the room to the lists; the hint keeps its height.
    m_main->resize(1024, 900);
    QApplication::processEvents();
    EXPECT_EQ(pane->splMenu->sizes().value(1), first[1]);
    EXPECT_GT(pane->splMenu->sizes().value(0), first[0]);
    m_main->resize(1024, 738);
    QApplication::processEvents();
    EXPECT_EQ(pane->splMenu->sizes(), first);

    // The next start shows the same pane.
    restart();
    pane = openPane(1024, 738);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->splMenu->sizes(), first);

    // A closed hint stays closed, also at the next start.
    pane->rbnCloseHint->click();
    const QList<int> closed = pane->splMenu->sizes();
    EXPECT_EQ(closed.value(1), pane->hintHeights().closed);
    QApplication::processEvents();
    EXPECT_GE(pane->lblHint->height(), pane->lblHint->sizeHint().height());  // the title whole
    EXPECT_FALSE(pane->lblMsg->isVisible());                                 // and no half line
    restart();
    pane = openPane(1024, 738);
    EXPECT_EQ(pane->splMenu->sizes(), closed);
    pane->rbnCloseHint->click();
    EXPECT_GE(pane->splMenu->sizes().value(1), pane->hintHeights().whole);
}

// The pane's controls where the clerk finds them, in the main window: the same at every start
// with the same settings, whatever the status line holds, and whatever the main window's height
// was when the last run ended.
TEST_F(NavigationPane, LaysOutTheSameAtEveryStartWhateverTheStatusLineHolds)
{
    const auto places = [this](frmMenu *pane) {
        QList<QRect> shown;
        for (QWidget *control : std::initializer_list<QWidget *>{
                 pane->ssTrv[0], pane->cmdKihon, pane->cmdKyokaInfo, pane->cmdSyoku, pane->cmdSprad,
                 pane->cmdAction[3], pane->cmdAction[4], pane->cmdTabChange, pane->lblHint})
            shown.append(QRect(control->mapTo(m_main.get(), QPoint(0, 0)), control->size()));
        return shown;
    };
    // A refusal too long for one line, as a clerk meets it in a grid.
    const QString twoLines = QString::fromUtf8("「2500」は入力できません。0から999までの数を入力してください。").repeated(3);

    frmMenu *pane = openPane(1024, 738);
    ASSERT_NE(pane, nullptr);
    const QList<QRect> first = places(pane);

    widgets::showStatusNotice(m_main->statusBar(), twoLines);
    QApplication::processEvents();
    EXPECT_EQ(places(pane), first) << "with a message of more lines";
    widgets::withdrawStatusNotice(m_main->statusBar(), twoLines);
    QApplication::processEvents();
    EXPECT_EQ(places(pane), first);

    // The run ends with a long message on the line.
    widgets::showStatusNotice(m_main->statusBar(), twoLines.repeated(3));
    QApplication::processEvents();
    restart();
    pane = openPane(1024, 738);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(places(pane), first) << "the second start";

    // The run ends in a lower main window (a restored window, another screen).
    m_main->resize(1024, 660);
    QApplication::processEvents();
    restart();
    pane = openPane(1024, 738);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(places(pane), first) << "after a run that ended lower";
    restart();
    pane = openPane(1024, 738);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(places(pane), first) << "the fourth start";
}

// On the smallest screen the pane fills the area and no more: every button of either page, the
// page switch and the hint's title stand inside the area, where the mouse reaches them.
TEST_F(NavigationPane, FitsTheAreaOfTheSmallestScreen)
{
    frmMenu *pane = openPane(800, 600);
    ASSERT_NE(pane, nullptr);
    QWidget *viewport = m_main->mdiArea()->viewport();
    EXPECT_EQ(frame(pane)->height(), area().height());
    for (const int page : {0, 1}) {
        pane->selectPage(page);
        QApplication::processEvents();
        QList<QWidget *> controls;
        for (QAbstractButton *button : pane->findChildren<QAbstractButton *>()) {
            if (button->isVisible())
                controls.append(button);
        }
        controls.append(pane->lblHint);
        for (QWidget *control : std::as_const(controls)) {
            const QRect place(control->mapTo(viewport, QPoint(0, 0)), control->size());
            EXPECT_TRUE(viewport->rect().contains(place))
                << page << " " << control->property("text").toString().toStdString() << " at " << place.y();
        }
    }
}

TEST(MainWindow, TakesTheScreenItOpensOn)
{
    MDIMain window;
    ASSERT_NE(window.screen(), nullptr);
    EXPECT_EQ(window.geometry(), window.screen()->availableGeometry());
}
