// A cell's entry goes on after a window opened over its grid: the clerk edits 「真由美」 with the
// cursor inside, a dialog takes the keys and gives them back, and the next key goes in at the
// cursor. Offscreen, the window manager's part (which window has the keys) is played by the test.

#include <cellentryplace.h>
#include <spreadgrid.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using widgets::CellKind;
using widgets::CellType;
using widgets::SpreadGrid;

namespace {

// A window with a grid of names: the first column frozen (the entry of a frozen cell is the
// frozen part's), a position column with a list, and a box beside the grid.
struct Window
{
    Window()
    {
        widgets::keepCellEntriesOverWindows();
        auto *layout = new QVBoxLayout(&window);
        grid = new SpreadGrid(&window);
        grid->setRowCount(3);
        grid->setColumnCount(3);
        CellType position;
        position.kind = CellKind::Combo;
        position.items = {QStringLiteral("課長"), QStringLiteral("部長")};
        grid->setColumnType(2, position);
        for (int row = 0; row < 3; ++row) {
            grid->setText(row, 0, QStringLiteral("山田"));
            grid->setText(row, 1, QStringLiteral("真由美"));
        }
        grid->setFrozen(0, 1);
        QObject::connect(grid, &SpreadGrid::cellEdited, grid, [this](int row, int column) {
            edits << QStringLiteral("%1,%2 %3%4")
                         .arg(row)
                         .arg(column)
                         .arg(grid->text(row, column), widgets::takesEntryAsKeysLeave(grid) ? QStringLiteral(" (leaving)") : QString());
        });
        box = new QLineEdit(&window);
        layout->addWidget(grid);
        layout->addWidget(box);
        window.resize(400, 300);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    // Opens the editor of `row`, `column` as F2 does, and puts the cursor at `anchor`, `position`.
    QLineEdit *edit(int row, int column, int anchor, int position)
    {
        grid->setFocus();
        grid->setCurrentCell(row, column);
        QTest::keyClick(grid, Qt::Key_F2);
        QLineEdit *line = editor();
        if (line) {
            line->setCursorPosition(anchor);
            line->cursorForward(true, position - anchor);
        }
        return line;
    }

    // The line the clerk types into: the focused editor's.
    static QLineEdit *editor()
    {
        QWidget *focus = QApplication::focusWidget();
        if (auto *combo = qobject_cast<QComboBox *>(focus))
            return combo->lineEdit();
        return qobject_cast<QLineEdit *>(focus);
    }

    // A dialog over the window takes the keys; `meanwhile` runs while it has them; then it
    // closes and the window has the keys again.
    void dialogOver(const std::function<void()> &meanwhile = {})
    {
        auto dialog = std::make_unique<QDialog>(&window);
        auto *field = new QLineEdit(dialog.get());
        dialog->setModal(true);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        field->setFocus();
        QApplication::processEvents();
        if (meanwhile)
            meanwhile();
        dialog->hide();
        QApplication::setActiveWindow(&window);
    }

    // A key as the desktop gives it: to the window, whose field with the keys then gets it.
    template<typename Key>
    void type(Key key)
    {
        QTest::keyClick(window.windowHandle(), key);
        QApplication::processEvents();
    }

    QWidget window;
    SpreadGrid *grid = nullptr;
    QLineEdit *box = nullptr;
    QStringList edits;
};

} // namespace

// The key typed after the dialog goes in at the cursor (over the selection) of the entry, frozen
// cell or not, whether it comes at once or once the window settled; the entry ends as usual.
TEST(CellEntryPlace, TheFirstKeyAfterADialogGoesInAtTheCursorOfTheEntry)
{
    const struct
    {
        const char *what;
        int column, anchor, position;
        bool settled;  // the events of the keys' coming back are over before the key
        const char *expected;
    } cases[] = {
        {"cursor inside", 1, 1, 1, true, "真X由美"},
        {"cursor inside, the key at once", 1, 1, 1, false, "真X由美"},
        {"a part selected", 1, 3, 1, true, "真X"},
        {"a frozen cell", 0, 1, 1, true, "山X田"},
        {"a frozen cell, the key at once", 0, 1, 1, false, "山X田"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Window w;
        QLineEdit *line = w.edit(1, c.column, c.anchor, c.position);
        ASSERT_NE(line, nullptr);
        w.dialogOver();
        if (c.settled) {
            QApplication::processEvents();
            ASSERT_NE(Window::editor(), nullptr) << "no entry goes on";
            EXPECT_EQ(Window::editor()->cursorPosition(), c.position);
        }
        w.type('X');
        ASSERT_NE(Window::editor(), nullptr);
        EXPECT_EQ(Window::editor()->text(), QString::fromUtf8(c.expected));
        w.type(Qt::Key_Return);
        EXPECT_EQ(w.grid->text(1, c.column), QString::fromUtf8(c.expected));
    }
}

// What the clerk typed is in the cell while the dialog has the keys (a print reads it there), and
// the window hears that it was taken as the keys left (not to go on to the next cell then); Esc
// after the dialog ends the entry as any Esc does: the cell holds what it held as the entry
// began, and its window hears of it.
TEST(CellEntryPlace, TheEntryIsTakenWhileAwayAndEscGivesTheCellBackWhatItHeld)
{
    Window w;
    QLineEdit *line = w.edit(1, 1, 1, 1);
    ASSERT_NE(line, nullptr);
    QTest::keyClicks(line, QStringLiteral("Y"));
    QString whileAway;
    w.dialogOver([&] { whileAway = w.grid->text(1, 1); });
    EXPECT_EQ(whileAway, QStringLiteral("真Y由美"));
    QApplication::processEvents();
    ASSERT_NE(Window::editor(), nullptr);
    EXPECT_EQ(Window::editor()->text(), QStringLiteral("真Y由美"));
    EXPECT_EQ(Window::editor()->cursorPosition(), 2);
    w.type(Qt::Key_Escape);
    EXPECT_EQ(Window::editor(), nullptr);
    EXPECT_EQ(w.grid->text(1, 1), QStringLiteral("真由美"));
    EXPECT_EQ(w.edits, (QStringList{QStringLiteral("1,1 真Y由美 (leaving)"), QStringLiteral("1,1 真由美")}));
}

// Two dialogs one after the other, the window taking the keys back in between: the entry goes
// on after each, and Esc still gives back what the cell held before the first.
TEST(CellEntryPlace, TheEntryGoesOnThroughDialogsOneAfterAnother)
{
    Window w;
    QLineEdit *line = w.edit(1, 2, 1, 1);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), QString());
    line->insert(QStringLiteral("係長"));
    line->setCursorPosition(1);
    for (int i = 0; i < 2; ++i) {
        w.dialogOver();
        QApplication::processEvents();
        ASSERT_NE(Window::editor(), nullptr) << i;
        EXPECT_EQ(Window::editor()->text(), QStringLiteral("係長"));
        EXPECT_EQ(Window::editor()->cursorPosition(), 1);
    }
    w.type(Qt::Key_Escape);
    EXPECT_EQ(w.grid->text(1, 2), QString());
}

// Where the dialog or the window did something else with the cell, that stands: a value put in
// the cell, the cursor on another cell, the keys back on another field, or a click into the
// window; a grid filled anew with what its records hold (the clerk's text among it) goes on.
TEST(CellEntryPlace, WhatTheDialogDidToTheCellStands)
{
    const struct
    {
        const char *what;
        std::function<void(Window &)> meanwhile;
        std::function<void(Window &)> after;
        bool goesOn;
        const char *cell;  // what the cell holds once the key is typed
    } cases[] = {
        {"nothing", {}, {}, true, "真X由美"},
        {"the grid filled anew, the cursor moved and back",
         [](Window &w) {
             w.grid->setText(1, 1, w.grid->text(1, 1));
             w.grid->setCurrentCell(0, 0);
             w.grid->setCurrentCell(1, 1);
         },
         {}, true, "真X由美"},
        {"a value put in the cell", [](Window &w) { w.grid->setText(1, 1, QStringLiteral("由美子")); }, {}, false,
         "由美子"},
        {"the cursor on another cell", [](Window &w) { w.grid->setCurrentCell(2, 1); }, {}, false, "真由美"},
        {"the keys on the box", [](Window &w) { w.box->setFocus(); }, {}, false, "真由美"},
        {"a click into the window", {},
         [](Window &w) { QTest::mouseClick(w.box, Qt::LeftButton); }, false, "真由美"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Window w;
        ASSERT_NE(w.edit(1, 1, 1, 1), nullptr);
        w.dialogOver([&] {
            if (c.meanwhile)
                c.meanwhile(w);
        });
        if (c.after)
            c.after(w);
        QApplication::processEvents();
        EXPECT_EQ(Window::editor() != nullptr && w.grid->isAncestorOf(Window::editor()), c.goesOn);
        if (c.goesOn) {
            w.type('X');
            w.type(Qt::Key_Return);
        }
        EXPECT_EQ(w.grid->text(1, 1), QString::fromUtf8(c.cell));
    }
}

// A plain grid of a dialog (the toolkit's own editor) keeps its entry over a message the same way.
TEST(CellEntryPlace, APlainGridsEntryGoesOnToo)
{
    widgets::keepCellEntriesOverWindows();
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *grid = new QTableWidget(2, 2, &window);
    grid->setItem(0, 1, new QTableWidgetItem(QStringLiteral("abcdef")));
    layout->addWidget(grid);
    window.show();
    QApplication::setActiveWindow(&window);
    grid->setFocus();
    grid->setCurrentCell(0, 1);
    QTest::keyClick(grid, Qt::Key_F2);
    auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(line, nullptr);
    line->setCursorPosition(2);
    QDialog message(&window);
    message.setModal(true);
    message.show();
    QApplication::setActiveWindow(&message);
    message.hide();
    QApplication::setActiveWindow(&window);
    QTest::keyClick(window.windowHandle(), Qt::Key_7);
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("ab7cdef"));
}

// A dialog that changes the list of a drop-down column (the position titles): the entry goes on in
// an editor with the new list, holding what the clerk typed.
TEST(CellEntryPlace, AListTheDialogChangedIsTheEditorsList)
{
    Window w;
    w.grid->setFocus();
    w.grid->setCurrentCell(1, 2);
    QTest::keyClick(w.grid, Qt::Key_F2);
    auto *combo = qobject_cast<QComboBox *>(QApplication::focusWidget());
    ASSERT_NE(combo, nullptr);
    combo->setEditText(QStringLiteral("係長"));
    combo->lineEdit()->setCursorPosition(1);
    w.dialogOver([&] {
        CellType position = w.grid->cellType(1, 2);
        position.items = {QStringLiteral("課長"), QStringLiteral("部長"), QStringLiteral("係長")};
        w.grid->setColumnType(2, position);
    });
    QApplication::processEvents();
    combo = qobject_cast<QComboBox *>(QApplication::focusWidget());
    ASSERT_NE(combo, nullptr) << "no entry goes on";
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentText(), QStringLiteral("係長"));
    EXPECT_EQ(combo->lineEdit()->cursorPosition(), 1);
}
