// The designer window offscreen: mouse tools, keyboard moves, clipboard, alignment, undo, pages
// and saving what was drawn.

#include "fakehost.h"

#include <designerstate.h>
#include <frmDesign.h>
#include <frmFukusha.h>
#include <frmMoveBar.h>
#include <mdlChangeFont.h>
#include <mdlDesign.h>

#include <MdlRegistory.h>
#include <msgbox.h>
#include <sheets.h>
#include <stylefile.h>
#include <testsupport.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <memory>

using namespace design;
using designer::ItemRef;

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// Each test gets a fresh fixture with two empty sheets, S and T, in the global sheet collection
// and a recording host in place of the shell. A test opens a window with open(), feeds it
// synthetic mouse and key events in sheet twips, then checks the model through page() and the
// shell's view through m_host. Sheets, designer state, message script and undo file are global, so
// SetUp has to reset them before any window exists.
class DesignWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gobjDesignSheets().Clear();
        for (const char *name : {"S", "T"})
            gobjDesignSheets().Add(std::nullopt, 0, QString::fromLatin1(name), QString::fromLatin1(name));
        // Later code reads this as the sheet to work on; open() sets it again for the window it
        // creates.
        gstrCurrentSheet() = QStringLiteral("S");
        designer::designerState() = {};
        m_host.texts[QStringLiteral("IDM_MNUFMTZOOM")] = QStringLiteral("100%");
        setDesignerHost(&m_host);
        msgbox::scriptAnswers({});
        // The undo snapshot lives in a file and would outlast the test that wrote it, so a
        // leftover could otherwise be offered as an undo here.
        QFile::remove(undoFilePath());
        // The arrow key step in twips. It is fractional on purpose: 1000 + 56.7 has to be rounded
        // to 1057.
        gtOptions.KeyMvNoShift = 56.7f;
    }
    void TearDown() override
    {
        // Windows go while the host is still installed, so a call made during their destruction
        // still reaches m_host.
        m_windows.clear();
        setDesignerHost(nullptr);
        msgbox::resetScript();
    }

    // The window belongs to m_windows and lives until TearDown. Opening a second one may
    // reallocate the vector, but that moves only the owning pointers, so window pointers handed
    // out earlier stay valid.
    frmDesign *open(const QString &sheet = QStringLiteral("S"))
    {
        // The constructor takes no sheet, so the name has to be in place before the window is
        // made.
        gstrCurrentSheet() = sheet;
        m_windows.push_back(std::make_unique<frmDesign>());
        frmDesign *window = m_windows.back().get();
        window->show();
        // Called directly so that the activation work is done before the test goes on, whatever
        // the platform does with window focus.
        window->Form_Activate();
        return window;
    }
    // Looks the page up by sheet name and 1-based number on every call, so tests read the present
    // model even after an undo or after another sheet became current. The results are dereferenced
    // unchecked: the sheet and page must exist.
    CDesignPage &page(int n = 1, const char *sheet = "S")
    {
        return *gobjDesignSheets().Item(QString::fromLatin1(sheet))->DPages.Item(n);
    }
    // A box item of the kind on page 1, with the window's handles rebuilt.
    CLabelPrintStyle *label(frmDesign *window, qint32 left, qint32 top, qint32 width = 1000, qint32 height = 300)
    {
        // The item goes straight into the model without a tool, so the window has no handle for it
        // until the rebuild below. Callers that set Selected afterwards do so without the window
        // noticing.
        CLabelPrintStyle *item = page().Labels.Add();
        item->Move(left, top, width, height);
        window->ClearHandles();
        window->BuildHandles();
        return item;
    }

    // Mouse events at sheet twips.
    QPointF at(frmDesign *window, double x, double y)
    {
        // The conversion expects twips already scaled by the zoom, so tests can give plain sheet
        // positions.
        return window->pixelsFromDisplay(x * window->zoom(), y * window->zoom());
    }
    void mouse(frmDesign *window, QEvent::Type type, double x, double y,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPointF p = at(window, x, y);
        // In Qt, button() names the button that caused the event, so a move has none, while
        // buttons() is the state after the event: left is down for a press and during moves, and
        // up again after the release.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, p, window->canvas()->mapToGlobal(p), button, buttons, modifiers);
        // sendEvent delivers at once, so the result can be checked as soon as this returns.
        QApplication::sendEvent(window->canvas(), &event);
    }
    // Press, a move to the midpoint, a move to the end, release. With equal start and end points
    // this is a click, and many tests use it that way.
    void drag(frmDesign *window, double x0, double y0, double x1, double y1,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        mouse(window, QEvent::MouseButtonPress, x0, y0, modifiers);
        mouse(window, QEvent::MouseMove, (x0 + x1) / 2, (y0 + y1) / 2, modifiers);
        mouse(window, QEvent::MouseMove, x1, y1, modifiers);
        mouse(window, QEvent::MouseButtonRelease, x1, y1, modifiers);
    }
    // Goes straight to the target, which therefore needs no keyboard focus. A key that should type
    // something must be given its text as well, because the code alone carries no character.
    void key(QWidget *target, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = {})
    {
        QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
        QApplication::sendEvent(target, &release);
    }

    FakeHost m_host;
    // Declared after m_host, so the windows are destroyed first even if TearDown has not emptied
    // the vector.
    std::vector<std::unique_ptr<frmDesign>> m_windows;
};

} // namespace

TEST_F(DesignWindow, DrawALabelMoveItAndSaveTheStyle)
{
    frmDesign *window = open();
    designer::designerState().gintToolKind = KindLabel;
    drag(window, 1500, 1500, 3000, 2100);
    ASSERT_EQ(page().Labels.Count(), 1);
    // This reference points into the live page, so it must not be used once the sheets are cleared
    // further down.
    const CLabelPrintStyle &drawn = *page().Labels.Item(1);
    EXPECT_EQ(drawn.Text, u("ラベル0"));
    EXPECT_EQ((std::array{drawn.Left, drawn.Top, drawn.Right, drawn.Bottom}), (std::array{1500, 1500, 3000, 2100}));
    EXPECT_TRUE(drawn.Selected);
    EXPECT_TRUE(m_host.styleChanged);
    EXPECT_EQ(designer::designerState().gbytSelectedKind, KindLabel);
    // The position box shows centimetres: 1500 twips / 1440 * 2.54 = 2.646.
    EXPECT_EQ(m_host.texts[QStringLiteral("IDM_MNUCTRLX")], QStringLiteral("2.646"));

    // Items start locked against mouse moves; unlocked, a drag moves the selection.
    drag(window, 2250, 1800, 2850, 2100);
    EXPECT_EQ(page().Labels.Item(1)->Left, 1500);
    EXPECT_EQ(designer::designerState().gintToolKind, 0) << "a press on an item disarms the tool";
    m_host.locked = false;
    m_host.styleChanged = false;
    // The same drag as before, now with an effect: it runs 600 right and 300 down, so Left goes
    // from 1500 to 2100, Top from 1500 to 1800 and Right from 3000 to 3600.
    drag(window, 2250, 1800, 2850, 2100);
    EXPECT_EQ(page().Labels.Item(1)->Left, 2100);
    EXPECT_EQ(page().Labels.Item(1)->Top, 1800);
    EXPECT_EQ(page().Labels.Item(1)->Width(), 1500);
    EXPECT_TRUE(m_host.styleChanged);

    const QString path = testsupport::freshFolder(QStringLiteral("designer")) + QStringLiteral("/drawn.stn");
    ASSERT_TRUE(WriteStyleFile(path));
    // Emptied first, so that the values checked below can only have come from the file.
    gobjDesignSheets().Clear();
    ASSERT_TRUE(ReadStyleFile(path, true));
    const CLabelPrintStyle *read = gobjDesignSheets().Item(QStringLiteral("S"))->DPages.Item(1)->Labels.Item(1);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Left, 2100);
    EXPECT_EQ(read->Top, 1800);
    EXPECT_EQ(read->Right, 3600);
    EXPECT_EQ(read->Text, u("ラベル0"));
}

TEST_F(DesignWindow, PressesThatDrawNothing)
{
    frmDesign *window = open();
    designer::designerState().gintToolKind = KindLabel;
    drag(window, 1500, 1500, 1560, 1560);  // below 100 twips in both axes
    EXPECT_EQ(page().Labels.Count(), 0);
    EXPECT_EQ(designer::designerState().gintToolKind, KindLabel) << "the tool stays armed";
    drag(window, 1500, 1500, 1560, 1800);  // one axis reaches 100 twips
    ASSERT_EQ(page().Labels.Count(), 1);
    EXPECT_EQ(page().Labels.Item(1)->Width(), 100) << "the outline is at least 100 twips";

    // Without a tool, a press on an empty place without a drag only clears the selection.
    designer::designerState().gintToolKind = 0;
    // Label 2 covers 4000 to 5000 across and 4000 to 4300 down. Label 1 is the one drawn above and
    // is still selected, which gives the press on the empty place something to clear.
    label(window, 4000, 4000);
    m_host.styleChanged = false;
    mouse(window, QEvent::MouseButtonPress, 6000, 6000);
    mouse(window, QEvent::MouseButtonRelease, 6000, 6000);
    for (const CLabelPrintStyle &item : page().Labels)
        EXPECT_FALSE(item.Selected);
    // A click on an item selects it and changes nothing.
    drag(window, 4100, 4100, 4100, 4100);
    EXPECT_TRUE(page().Labels.Item(2)->Selected);
    EXPECT_FALSE(m_host.styleChanged);
    // A rubber band selects only what it holds whole.
    drag(window, 1000, 1000, 5100, 4299);
    EXPECT_TRUE(page().Labels.Item(1)->Selected);
    EXPECT_FALSE(page().Labels.Item(2)->Selected);
}

TEST_F(DesignWindow, GripDragsKeepTheMarginAndTheSmallestSize)
{
    frmDesign *window = open();
    m_host.locked = false;
    CLabelPrintStyle *item = label(window, 1000, 1000, 2000, 1000);
    item->Selected = true;
    // Selected was set after label() had built the handles, so the grips are placed again before a
    // press aims at one.
    window->SetGrabPos();
    const double sheetWidth = page().Labels.Count() ? gobjDesignSheets().Item(QStringLiteral("S"))->SIZE.cx : 0;
    // Grip 6 (right edge middle) pulled far right stops 90 twips from the sheet edge.
    drag(window, 3045, 1500, sheetWidth + 500, 1500);
    EXPECT_EQ(page().Labels.Item(1)->Right, sheetWidth - 90);
    // Grip 1 (left edge middle) pulled past the right edge leaves a 100-twip box.
    const qint32 right = page().Labels.Item(1)->Right;
    drag(window, 955, 1500, right + 3000, 1500);
    EXPECT_EQ(page().Labels.Item(1)->Left, right - 100);
    EXPECT_EQ(page().Labels.Item(1)->Right, right);
    EXPECT_TRUE(m_host.styleChanged);
    m_host.styleChanged = false;
    const CLabelPrintStyle before = *page().Labels.Item(1);
    // A click on the top left corner grip, 45 twips out in both directions. Comparing the whole
    // item also catches a shift of a single twip.
    drag(window, before.Left - 45, before.Top - 45, before.Left - 45, before.Top - 45);
    EXPECT_EQ(*page().Labels.Item(1), before);
    EXPECT_FALSE(m_host.styleChanged) << "a grip let go where it was changes nothing";
}

TEST_F(DesignWindow, CircleAndLineTools)
{
    frmDesign *window = open();
    designer::designerState().gintToolKind = KindCircle;
    // The press sets the centre and the drag asks for a radius of 2505. Only 495 - 90 = 405 fits
    // above the centre, so the box starts at 3000 - 405 = 2595 across and 495 - 405 = 90 down, and
    // is 810 wide.
    drag(window, 3000, 495, 3000, 3000);  // 495 twips from the top edge: the radius stops at 405
    ASSERT_EQ(page().Cirs.Count(), 1);
    const CCirPrintStyle &circle = **page().Cirs.Item(1);
    EXPECT_EQ(circle.rd, 405);
    EXPECT_EQ(circle.Left, 2595);
    EXPECT_EQ(circle.Top, 90);
    EXPECT_EQ(circle.Width(), 810);

    designer::designerState().gintToolKind = KindLine;
    // The drag goes 3000 across and 300 down. The larger distance picks the axis, so the line
    // stays level at y 6000.
    drag(window, 1500, 6000, 4500, 6300, Qt::ShiftModifier);  // Shift keeps the line on one axis
    ASSERT_EQ(page().Lines.Count(), 1);
    EXPECT_EQ(page().Lines.Item(1)->Pos1, (CPoint{1500, 6000}));
    EXPECT_EQ(page().Lines.Item(1)->Pos2, (CPoint{4500, 6000}));

    // Dragging the end grip with Ctrl keeps it level with the fixed start; the dragged end
    // becomes the start point.
    drag(window, 4500, 6000, 6000, 6150, Qt::ControlModifier);
    EXPECT_EQ(page().Lines.Item(1)->Pos1, (CPoint{6000, 6000}));
    EXPECT_EQ(page().Lines.Item(1)->Pos2, (CPoint{1500, 6000}));
}

TEST_F(DesignWindow, CtrlDragCopiesAndShiftKeepsTheCopyOnItsLine)
{
    frmDesign *window = open();
    m_host.locked = false;
    label(window, 1500, 1500)->Selected = true;
    // Shift joins Ctrl after the press (Shift at the press would deselect the item).
    mouse(window, QEvent::MouseButtonPress, 1800, 1650, Qt::ControlModifier);
    // The pointer has gone 800 right and 30 down. Shift drops the smaller part, so the copy lands
    // at 1500 + 800 = 2300 and keeps Top 1500.
    mouse(window, QEvent::MouseMove, 2600, 1680, Qt::ControlModifier | Qt::ShiftModifier);
    mouse(window, QEvent::MouseButtonRelease, 2600, 1680, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(page().Labels.Count(), 2);
    EXPECT_EQ(page().Labels.Item(1)->Left, 1500) << "the original stays";
    EXPECT_EQ(page().Labels.Item(2)->Left, 2300);
    EXPECT_EQ(page().Labels.Item(2)->Top, 1500);
    EXPECT_TRUE(page().Labels.Item(2)->Selected);
    EXPECT_FALSE(page().Labels.Item(1)->Selected);
}

TEST_F(DesignWindow, ArrowKeysMoveByTheRoundedStepAndStopAtTheMargin)
{
    frmDesign *window = open();
    CLabelPrintStyle *item = label(window, 1000, 1000);
    item->Selected = true;
    // 1000 + 56.7 = 1056.7 rounds to 1057. The right edge goes from 2000 to 2057 in the same way,
    // so the width survives the rounding.
    key(window->canvas(), Qt::Key_Right);
    EXPECT_EQ(page().Labels.Item(1)->Left, 1057);
    EXPECT_EQ(page().Labels.Item(1)->Width(), 1000);
    EXPECT_TRUE(m_host.enabled[QStringLiteral("IDM_MNUEDITUNDO")]);

    page().Labels.Item(1)->Move(120, 1000);
    m_host.styleChanged = false;
    // A step that would end inside the 90-twip margin is refused whole, not shortened to stop at
    // 90, and it does not count as a change.
    key(window->canvas(), Qt::Key_Left);  // 63.3 would break the margin
    EXPECT_EQ(page().Labels.Item(1)->Left, 120);
    EXPECT_FALSE(m_host.styleChanged);
}

TEST_F(DesignWindow, CopyTakesTheItemsAsTheyAreAtCopyTime)
{
    frmDesign *window = open();
    CLabelPrintStyle *item = label(window, 1000, 1000);
    item->Text = QStringLiteral("before");
    item->Selected = true;
    window->fncCopy();
    page().Labels.Item(1)->Text = QStringLiteral("after");
    // The item pointer from above is dead from here on, so the checks below fetch the label from
    // the page again.
    page().Labels.Remove(1);
    window->ClearHandles();
    window->BuildHandles();
    // With the label gone this place is empty. The press selects nothing, but it sets the point
    // where the paste will go.
    mouse(window, QEvent::MouseButtonPress, 3000, 2000);
    mouse(window, QEvent::MouseButtonRelease, 3000, 2000);
    window->fncPaste();
    ASSERT_EQ(page().Labels.Count(), 1);
    EXPECT_EQ(page().Labels.Item(1)->Text, QStringLiteral("before"));
    EXPECT_EQ(page().Labels.Item(1)->Left, 3000) << "pasted at the last press";
    EXPECT_EQ(page().Labels.Item(1)->Top, 2000);
    EXPECT_TRUE(page().Labels.Item(1)->Selected);
}

TEST_F(DesignWindow, PasteAndDuplicateClampTheirTarget)
{
    frmDesign *window = open();
    const qint32 width = gobjDesignSheets().Item(QStringLiteral("S"))->SIZE.cx;
    CLabelPrintStyle *item = label(window, 200, 1000);
    item->Selected = true;
    window->fncCopy();

    const struct { float fx, fy; qint32 left, top; } duplicates[] = {
        {300, 0, 500, 1000},                    // moved by the offset
        {-500, 0, 200, 1000},                   // the target 0 breaks the margin: on the original
        {20000, 0, width - 1000 - 90, 1000},  // clamped to end 90 twips from the edge
    };
    // Every round must add exactly one label, found at the end of the collection. Even the refused
    // offset adds one, which then lies at 200, on top of the original.
    for (const auto &c : duplicates) {
        const int before = page().Labels.Count();
        window->fncFukusha(c.fx, c.fy);
        ASSERT_EQ(page().Labels.Count(), before + 1);
        const CLabelPrintStyle &copy = *page().Labels.Item(before + 1);
        EXPECT_EQ(copy.Left, c.left) << c.fx;
        EXPECT_EQ(copy.Top, c.top) << c.fx;
        EXPECT_EQ(copy.Width(), 1000);
    }
    // A paste at a press near the right edge is pulled back to fit the sheet, which breaks the
    // margin, so the copy stays at the copied place; one that fits lands at the press.
    mouse(window, QEvent::MouseButtonPress, width - 300, 5000);
    mouse(window, QEvent::MouseButtonRelease, width - 300, 5000);
    window->fncPaste();
    EXPECT_EQ(page().Labels.Item(page().Labels.Count())->Left, 200);
    mouse(window, QEvent::MouseButtonPress, width - 1200, 5000);
    mouse(window, QEvent::MouseButtonRelease, width - 1200, 5000);
    window->fncPaste();
    EXPECT_EQ(page().Labels.Item(page().Labels.Count())->Left, width - 1200);
}

TEST_F(DesignWindow, CutDeletesTheSelectionDirectly)
{
    frmDesign *window = open();
    label(window, 1000, 1000)->Selected = true;
    label(window, 3000, 1000);
    // Without focus on the canvas, the cut has to work from the selection alone and cannot rely on
    // a key press reaching the canvas.
    window->canvas()->clearFocus();
    window->fncCut();
    ASSERT_EQ(page().Labels.Count(), 1);
    EXPECT_EQ(page().Labels.Item(1)->Left, 3000);
    EXPECT_EQ(designer::designerState().gcolClipboard.size(), 1);
    EXPECT_TRUE(m_host.styleChanged);
    EXPECT_EQ(window->handles().Count(), 1);
}

TEST_F(DesignWindow, UndoRestoresTheLastSnapshotOfItsOwnSheetOnly)
{
    frmDesign *window = open();
    m_host.locked = false;
    CLabelPrintStyle *item = label(window, 1000, 1000);
    item->Selected = true;
    key(window->canvas(), Qt::Key_Right);
    key(window->canvas(), Qt::Key_Right);
    // 1000 to 1057 to 1114, each step rounded. The snapshot from before the second step replaces
    // the earlier one, so the undo below returns to 1057 and not to 1000.
    ASSERT_EQ(page().Labels.Item(1)->Left, 1114);

    // Another sheet's window neither offers nor performs the undo.
    frmDesign *other = open(QStringLiteral("T"));
    EXPECT_FALSE(m_host.enabled[QStringLiteral("IDM_MNUEDITUNDO")]);
    // A copy by value, so that the comparison after the refused undo covers the whole sheet and
    // not just one field.
    const CDesignSheet otherBefore = *gobjDesignSheets().Item(QStringLiteral("T"));
    other->fncUndo();
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages()[0].title, u("元に戻せません"));
    EXPECT_EQ(*gobjDesignSheets().Item(QStringLiteral("T")), otherBefore);
    EXPECT_EQ(page().Labels.Item(1)->Left, 1114);

    // Activating the first window again offers the undo again: the refused attempt on T has not
    // used up the snapshot.
    window->Form_Activate();
    EXPECT_TRUE(m_host.enabled[QStringLiteral("IDM_MNUEDITUNDO")]);
    window->fncUndo();
    EXPECT_EQ(page().Labels.Item(1)->Left, 1057) << "the state before the second move";
    EXPECT_FALSE(page().Labels.Item(1)->Selected);
    EXPECT_FALSE(m_host.enabled[QStringLiteral("IDM_MNUEDITUNDO")]);
    EXPECT_EQ(window->handles().Count(), 1);
}

// Undo takes back the last edit, whatever it was (move, grip resize, font, label text), not
// everything since the sheet was opened; a second Undo has nothing to take back.
TEST_F(DesignWindow, UndoTakesBackTheLastEditOnly)
{
    // Added before the window opens, so opening it builds the handle and no rebuild is needed.
    CLabelPrintStyle *item = page().Labels.Add();
    item->Move(1000, 1000, 2000, 1000);
    item->Text = QStringLiteral("x");
    frmDesign *window = open();
    m_host.locked = false;
    // Returns a copy, so a value kept from it, such as resized below, does not change with later
    // edits.
    const auto shown = [this] { return *page().Labels.Item(1); };
    // Sets the selection in the model and places the grips anew, since the previous edit or undo
    // may have moved the box or cleared the selection.
    const auto select = [&] {
        page().Labels.Item(1)->Selected = true;
        window->SetGrabPos();
    };

    select();
    drag(window, 1500, 1500, 2000, 1800);  // moved by (500, 300)
    ASSERT_EQ(shown().Left, 1500);
    select();
    // After the move the box is 1500 to 3500 across and 1300 to 2300 down, which puts the right
    // grip at 3545 and at half height, 1800.
    drag(window, 3545, 1800, 4545, 1800);  // right edge grip pulled 1000 twips
    ASSERT_EQ(shown().Right, 4500);
    const CLabelPrintStyle resized = shown();
    select();
    mdlChangeFont::ChangeFontSize(20);
    ASSERT_FLOAT_EQ(shown().Font.SIZE, 20);
    EXPECT_TRUE(m_host.enabled[QStringLiteral("IDM_MNUEDITUNDO")]);

    window->fncUndo();
    CLabelPrintStyle restored = shown();
    // An undo clears the selection, so the flag is levelled on both sides and the comparison is
    // left with the real content.
    restored.Selected = false;
    CLabelPrintStyle expected = resized;
    expected.Selected = false;
    EXPECT_EQ(restored, expected) << "only the font change is taken back";
    EXPECT_FALSE(m_host.enabled[QStringLiteral("IDM_MNUEDITUNDO")]);
    window->fncUndo();
    EXPECT_EQ(shown().Right, 4500) << "one level: the move and the resize stay";

    // A grip resize alone, then undone: back to the size before it, the move kept.
    select();
    drag(window, 4545, 1800, 5545, 1800);
    ASSERT_EQ(shown().Right, 5500);
    window->fncUndo();
    EXPECT_EQ(shown().Right, 4500);
    EXPECT_EQ(shown().Left, 1500);

    // A whole label-editor session is one edit.
    window->mbLabelEdit = true;
    // The first click makes the label current and the second opens the editor on it.
    drag(window, 2000, 1500, 2000, 1500);
    drag(window, 2000, 1500, 2000, 1500);
    QPlainTextEdit *editor = window->labelEditor();
    ASSERT_TRUE(editor->isVisible());
    editor->selectAll();
    editor->insertPlainText(QStringLiteral("a"));
    editor->insertPlainText(QStringLiteral("b"));
    // insertPlainText sends no key events, so the guard set on opening is still up: the first
    // Enter only lowers it and the second closes the editor. Neither adds a line break, so the
    // text is exactly "ab".
    key(editor, Qt::Key_Return);
    key(editor, Qt::Key_Return);
    ASSERT_FALSE(editor->isVisible());
    ASSERT_EQ(shown().Text, QStringLiteral("ab"));
    // Two separate insertions were written to the label, yet a single undo goes back past both to
    // the text from before the editor opened.
    window->fncUndo();
    EXPECT_EQ(shown().Text, QStringLiteral("x"));
}

// With items locked (as every window starts), a drag on an item moves nothing and the status
// line says why; a click says nothing, and unlocked items move without a word.
TEST_F(DesignWindow, LockedItemsSayWhyADragMovesNothing)
{
    frmDesign *window = open();
    ASSERT_TRUE(m_host.locked);
    label(window, 1500, 1500)->Selected = true;
    drag(window, 1800, 1600, 1800, 1600);
    EXPECT_TRUE(window->statusBar()->currentMessage().isEmpty());
    drag(window, 1800, 1600, 2800, 2600);
    EXPECT_EQ(page().Labels.Item(1)->Left, 1500);
    EXPECT_TRUE(window->statusBar()->currentMessage().contains(u("ロック"))) << window->statusBar()->currentMessage().toStdString();
    EXPECT_TRUE(window->statusBar()->currentMessage().contains(u("［コントロールのロック］")));

    // The earlier message has to go, or the check for silence after the unlocked move would find
    // it.
    window->statusBar()->clearMessage();
    m_host.locked = false;
    drag(window, 1800, 1600, 2800, 2600);
    EXPECT_EQ(page().Labels.Item(1)->Left, 2500);
    EXPECT_TRUE(window->statusBar()->currentMessage().isEmpty());
}

TEST_F(DesignWindow, AlignmentAndSameSize)
{
    frmDesign *window = open();
    // Gives lefts 500, 700, 900 with tops 2000, 2400, 2800 and widths 900, 1100, 1300. The tops
    // differ by more than the height of 300, so the labels never overlap, and the different widths
    // show that aligning leaves sizes alone.
    for (const qint32 left : {500, 700, 900})
        label(window, left, 1000 + left * 2, 400 + left)->Selected = true;
    CLinePrintStyle *line = page().Lines.Add();
    line->Pos1 = {2000, 5000};
    line->Pos2 = {2600, 5000};
    line->Selected = true;
    window->ClearHandles();
    window->BuildHandles();
    window->fncAlignLeft();
    for (const CLabelPrintStyle &item : page().Labels)
        EXPECT_EQ(item.Left, 500);
    EXPECT_EQ(page().Labels.Item(3)->Width(), 1300);
    EXPECT_FLOAT_EQ(page().Lines.Item(1)->Pos1.X, 501) << "a line's smaller x lands one twip right of the edge";
    // Both ends shift by the same 1499 twips, so the line keeps its length of 600.
    EXPECT_FLOAT_EQ(page().Lines.Item(1)->Pos2.X, 1101);

    // Same width from the reference item: refused when one item would leave the sheet.
    designer::designerState().gobjSelectedItem = {KindLabel, 1};
    const qint32 width = gobjDesignSheets().Item(QStringLiteral("S"))->SIZE.cx;
    page().Labels.Item(1)->setWidth(3000);
    // With the width of 3000 this label would end 2000 twips past the sheet edge. From 2000, where
    // it is put further down, it ends at 5000 and the same command goes through.
    page().Labels.Item(2)->Move(width - 1000, 2000, 1100, 300);
    window->fncAlignWidth();
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages()[0].prompt, u("シートをはみ出すコントロールが在るので変更できません"));
    EXPECT_EQ(page().Labels.Item(2)->Width(), 1100);
    page().Labels.Item(2)->Move(2000, 2000, 1100, 300);
    window->fncAlignWidth();
    for (const CLabelPrintStyle &item : page().Labels)
        EXPECT_EQ(item.Width(), 3000);
}

TEST_F(DesignWindow, OrderChangeMovesOnlyTheCurrentHandleOnce)
{
    frmDesign *window = open();
    CSquarePrintStyle *square = page().Squares.Add();
    // label() on the next line rebuilds all handles, so the rectangle gets its handle there too.
    square->Move(1000, 1000, 2000, 1000);
    label(window, 980, 1500, 500, 300);  // under the rectangle's left border band
    m_host.locked = false;
    // The label comes first in a fresh handle list; select the rectangle by its border.
    drag(window, 2000, 1000, 2000, 1000);
    ASSERT_EQ(window->currentHandle()->source(), (ItemRef{KindSquare, 1}));
    window->ChangeZOrder(1);
    window->ChangeZOrder(0);  // the current handle has left the collection: nothing happens
    // There are only two handles, so position 2 is the end of the list: the first call left the
    // rectangle there and the second did not bring it forward.
    EXPECT_EQ(window->handles().Item(2)->source(), (ItemRef{KindSquare, 1}));
    // Label and rectangle border both lie under this point, and the earlier handle in the list
    // wins the press. Once the label has been sent to the end, the same click finds the rectangle.
    drag(window, 1000, 1600, 1000, 1600);
    EXPECT_EQ(window->currentHandle()->source(), (ItemRef{KindLabel, 1}));
    window->ChangeZOrder(1);
    drag(window, 1000, 1600, 1000, 1600);
    EXPECT_EQ(window->currentHandle()->source(), (ItemRef{KindSquare, 1}));
}

TEST_F(DesignWindow, PageCommands)
{
    CDesignSheet *sheet = gobjDesignSheets().Item(QStringLiteral("S"));
    sheet->DPages.Add(0);
    sheet->DPages.Add(0);
    // Set by hand to match the page on the sheet plus the two added here.
    sheet->MaxPage = 3;
    sheet->DPages.Item(2)->Labels.Add()->Text = QStringLiteral("two");
    frmDesign *window = open();
    EXPECT_FALSE(m_host.enabled[QStringLiteral("IDM_MNUVIEWBACK")]);
    EXPECT_TRUE(m_host.enabled[QStringLiteral("IDM_MNUVIEWNEXT")]);
    // The argument is a direction and not a page number: 0 goes to the first page, 1 back, 2
    // forward. Going back from page 1 therefore stays there.
    window->ChangePage(1);
    EXPECT_EQ(window->CurrentPage(), 1);
    window->ChangePage(2);
    EXPECT_EQ(window->CurrentPage(), 2);
    window->SelectAll();
    EXPECT_TRUE(m_host.enabled[QStringLiteral("IDM_MNUCTRLX")]);
    window->ChangePage(0);
    window->ChangePage(2);
    EXPECT_FALSE(sheet->DPages.Item(2)->Labels.Item(1)->Selected) << "leaving a page clears its selection";
    EXPECT_FALSE(m_host.enabled[QStringLiteral("IDM_MNUCTRLX")]) << "and the position boxes";
    // The new page goes in before the current one. The old page 2 becomes page 3 and the window
    // stays with it, as its label "two" shows.
    window->InsertPage();
    EXPECT_EQ(sheet->MaxPage, 4);
    EXPECT_EQ(window->CurrentPage(), 3);
    EXPECT_EQ(sheet->DPages.Item(3)->Labels.Item(1)->Text, QStringLiteral("two"));
    EXPECT_TRUE(m_host.styleChanged);
    window->ChangePage(3);
    // Supplies the OK for the question DeletePage asks before it removes the page.
    msgbox::scriptAnswers({msgbox::vbOK});
    window->DeletePage();
    EXPECT_EQ(sheet->MaxPage, 3);
    EXPECT_EQ(window->CurrentPage(), 3);
    window->ChangePage(2);
    EXPECT_EQ(window->CurrentPage(), 3) << "no page after the last";

    // A single-page sheet keeps one design page and counts printed pages.
    sheet->ShType = 0;
    m_host.pageCount = 5;
    // Type and page count were changed behind the window's back, so it is made to refresh its page
    // commands before they are used.
    window->SheetMnuSts();
    window->ChangePage(0);
    window->ChangePage(2);
    window->ChangePage(2);
    EXPECT_EQ(window->CurrentPage(), 1);
    EXPECT_EQ(window->DtCurrentPage(), 3);
    // Drops the messages recorded so far, so that the count of one below belongs to AddPage alone.
    msgbox::resetScript();
    msgbox::scriptAnswers({});
    window->AddPage();
    EXPECT_EQ(sheet->DPages.Count(), 3);
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_TRUE(msgbox::shownMessages()[0].prompt.startsWith(u("ページﾞデザインが「1ページ」")));
}

TEST_F(DesignWindow, LabelEditorWritesAtOnceAndEnterEndsOnlyAfterTheGuard)
{
    frmDesign *window = open();
    m_host.locked = false;
    label(window, 1000, 1000, 2000, 600)->Text = QStringLiteral("x");
    window->mbLabelEdit = true;
    drag(window, 1500, 1200, 1500, 1200);
    drag(window, 1500, 1200, 1500, 1200);  // the second press on the current label opens it
    QPlainTextEdit *editor = window->labelEditor();
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("x"));
    key(editor, Qt::Key_Return);
    EXPECT_TRUE(editor->isVisible()) << "the first Enter only clears the guard";
    editor->selectAll();
    editor->insertPlainText(QStringLiteral("ab"));
    EXPECT_EQ(page().Labels.Item(1)->Text, QStringLiteral("ab"));
    key(editor, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(editor->isVisible());
    // A line break is stored as CR LF in the label, although the editor itself works with a single
    // newline.
    EXPECT_EQ(page().Labels.Item(1)->Text, QStringLiteral("ab\r\n"));
    key(editor, Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
    key(editor, Qt::Key_Return);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(page().Labels.Item(1)->Text, QStringLiteral("ab\r\nc"));
}

TEST_F(DesignWindow, FontCommandsChangeSelectedTextItemsOnly)
{
    frmDesign *window = open();
    label(window, 1000, 1000)->Selected = true;
    CLinePrintStyle *line = page().Lines.Add();
    // A selected line sits among the text items, so the font commands have to pass over it without
    // failing.
    line->Selected = true;
    CChkPrintStyle *check = page().Checks.Add();
    check->Selected = true;
    label(window, 3000, 1000);
    // Sizes are rounded to two decimals, 10.555 to 10.56, and capped at 400, which is where the
    // request for 1000 ends. The unselected label keeps its 14.
    mdlChangeFont::ChangeFontSize(10.555f);
    EXPECT_FLOAT_EQ(page().Labels.Item(1)->Font.SIZE, 10.56f);
    EXPECT_FLOAT_EQ(page().Checks.Item(1)->Font.SIZE, 10.56f);
    EXPECT_FLOAT_EQ(page().Labels.Item(2)->Font.SIZE, 14);
    mdlChangeFont::ChangeFontSize(1000);
    EXPECT_FLOAT_EQ(page().Labels.Item(1)->Font.SIZE, 400);
    mdlChangeFont::ChangeFontBold(true);
    EXPECT_TRUE(page().Checks.Item(1)->Font.Bold);
    m_host.styleChanged = false;
    mdlChangeFont::ChangeFontBold(true);
    EXPECT_FALSE(m_host.styleChanged) << "nothing changed";
}

TEST_F(DesignWindow, MoveBarAndDuplicateDialog)
{
    frmDesign *window = open();
    label(window, 1000, 1000)->Selected = true;
    window->CalcSelCtrlRgn();
    frmMoveBar::showFor(nullptr);
    frmMoveBar *bar = frmMoveBar::instance();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(designer::designerState().gbMoveBarShown);
    bar->txt->setText(QStringLiteral("150"));
    // The box holds millimetres and is cut to 99.99 before the move. At 1440 / 25.4 twips per
    // millimetre that is 5668.7, rounded to 5669, so the label ends up at 6669.
    bar->imgMove_Click(3);
    EXPECT_EQ(bar->txt->text(), QStringLiteral("99.99"));
    EXPECT_EQ(page().Labels.Item(1)->Left, 1000 + 5669);  // 99.99 mm
    frmMoveBar::closeInstance();
    EXPECT_FALSE(designer::designerState().gbMoveBarShown);

    frmFukusha dialog;
    dialog.txt[0]->setText(QStringLiteral("120"));
    // This box has a lower limit than the move bar: 120 is cut to 90.00 and rewritten with two
    // decimals.
    dialog.applyBox(0);
    EXPECT_EQ(dialog.txt[0]->text(), QStringLiteral("90.00"));
    dialog.txt[0]->setText(QStringLiteral("10"));
    // 10 mm are 567 twips. The second run goes one step further, to 1134 from the original,
    // instead of covering the first duplicate.
    dialog.cmdExecute_Click();
    dialog.cmdExecute_Click();
    ASSERT_EQ(page().Labels.Count(), 3);
    EXPECT_EQ(page().Labels.Item(2)->Left, 6669 + 567);
    EXPECT_EQ(page().Labels.Item(3)->Left, 6669 + 1134);
}
