// The keys come back to the box the clerk was in as a window opened over it closes, with the
// clerk's cursor and selection; from then until the clerk acts nothing but the clerk moves them.
// A late event of the window's return (its activation heard again, a call that selects the whole
// text queued elsewhere, the same text set again, the keys passed away and back) is undone, and a
// key typed at any moment (at once after the late event, or once everything queued has run) goes
// in at the clerk's place, in every kind of box.

#include <boxkinds.h>
#include <desktopfocus.h>
#include <openerfocus.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

using namespace boxkinds;

namespace {

// A window with a box of one kind and a line beside it, whose boxes select their whole text as
// they get the keys (the program's entry windows' rule).
struct EntryWindow final
{
    QDialog window;
    QWidget *field;
    QLineEdit *beside = new QLineEdit(QStringLiteral("xyz"), &window);
    SelectOnFocus selecting;

    explicit EntryWindow(const BoxKind &kind) : field(kind.make(&window))
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(beside);
        field->installEventFilter(&selecting);
        beside->installEventFilter(&selecting);
    }
};

bool hasTheKeys(QWidget *field)
{
    QWidget *focus = QApplication::focusWidget();
    return focus && (focus == field || field->isAncestorOf(focus));
}

// The clerk's place in `entry`'s box, a dialog opened over the window and closed again; true
// once the box has the keys back with the place seen.
bool placeAndLeaveADialog(EntryWindow &entry, int anchor, int position)
{
    entry.window.show();
    entry.window.activateWindow();
    if (!QTest::qWaitForWindowActive(&entry.window))
        return false;
    entry.field->setFocus(Qt::OtherFocusReason);
    if (!QTest::qWaitFor([&] { return hasTheKeys(entry.field); }))
        return false;
    QApplication::processEvents();
    place(entry.field, anchor, position);
    const std::pair<int, int> placed = placeOf(entry.field);
    auto *over = new QDialog(&entry.window);
    over->show();
    over->activateWindow();
    if (!QTest::qWaitFor([over] { return QApplication::activeWindow() == over; }))
        return false;
    const int arrivals = entry.selecting.arrivals;
    over->reject();
    // The keys come back as the window hears that it is active again.
    if (!QTest::qWaitFor([&] { return entry.selecting.arrivals > arrivals && hasTheKeys(entry.field); }))
        return false;
    // What the window queued as the box got the keys has run.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::sendPostedEvents();
    return placeOf(entry.field) == placed;
}

// What arrives late as the window comes back on a loaded machine.
struct LateEvent
{
    const char *what;
    std::function<void(EntryWindow &)> happen;
};

const LateEvent kLateEvents[] = {
    // The window's activation heard again: the keys leave with it and come back, and the window
    // selects the box's whole text as it gets them.
    {"the activation heard again",
     [](EntryWindow &entry) {
         QApplication::setActiveWindow(nullptr);
         QApplication::setActiveWindow(&entry.window);
     }},
    // The whole text selected by a call queued elsewhere.
    {"a select-all queued elsewhere",
     [](EntryWindow &entry) {
         QWidget *field = entry.field;
         QTimer::singleShot(0, &entry.window, [field] { widgets::SelectAllText(field); });
     }},
    // The same text set again, which puts the cursor at its end.
    {"the same text set again",
     [](EntryWindow &entry) {
         if (QLineEdit *line = lineOf(entry.field)) {
             line->setText(line->text());
         } else if (auto *plain = qobject_cast<QPlainTextEdit *>(entry.field)) {
             QTextCursor cursor = plain->textCursor();
             cursor.movePosition(QTextCursor::End);
             plain->setTextCursor(cursor);
         } else {
             auto *rich = static_cast<QTextEdit *>(entry.field);
             QTextCursor cursor = rich->textCursor();
             cursor.movePosition(QTextCursor::End);
             rich->setTextCursor(cursor);
         }
     }},
    // The keys passed to the window itself and back, as the toolkit does when it hears of the
    // window before the box (a box losing them this way drops its selection).
    {"the keys passed away and back",
     [](EntryWindow &entry) {
         entry.window.setFocus(Qt::OtherFocusReason);
         entry.field->setFocus(Qt::OtherFocusReason);
     }},
};

} // namespace

TEST(OpenerFocus, NoLateEventOfTheWindowsReturnMovesTheClerksPlaceAndTheFirstKeyLandsThere)
{
    widgets::giveFocusBackToOpeners();
    const struct
    {
        const char *what;
        int anchor, position;
    } places[] = {{"cursor inside", 2, 2}, {"a part selected", 4, 1}};
    for (const BoxKind &kind : kKinds) {
        for (const auto &at : places) {
            for (const LateEvent &late : kLateEvents) {
                for (const bool atOnce : {true, false}) {
                    SCOPED_TRACE(std::string(kind.what) + ", " + at.what + ", " + late.what
                                 + (atOnce ? ", the key at once" : ", the key once the queue ran"));
                    // The old text with the key at the cursor (over the selection); a masked box
                    // puts it as its mask does, which a box of the same kind that never lost the
                    // keys shows.
                    std::unique_ptr<QWidget> twin(kind.make(nullptr));
                    place(twin.get(), at.anchor, at.position);
                    QTest::keyClick(twin.get(), Qt::Key_7);
                    const QString expected = textOf(twin.get());

                    EntryWindow entry(kind);
                    ASSERT_TRUE(placeAndLeaveADialog(entry, at.anchor, at.position));
                    const std::pair<int, int> placed = placeOf(entry.field);
                    late.happen(entry);
                    if (!atOnce) {
                        // What the window and the toolkit queued as the late event came.
                        for (int i = 0; i < 5; ++i)
                            QCoreApplication::sendPostedEvents();
                        EXPECT_TRUE(hasTheKeys(entry.field));
                        EXPECT_EQ(placeOf(entry.field), placed) << "the place seen before the key";
                    }
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
                    EXPECT_EQ(textOf(entry.field), expected);
                    entry.window.hide();
                }
            }
        }
    }
}

// The clerk's own act ends the hold: a click that puts the cursor elsewhere stands, as does a key;
// a text the window puts in the box (a value picked) stands with the place it gives.
TEST(OpenerFocus, WhatTheClerkOrTheWindowDoesAfterTheKeysCameBackStands)
{
    widgets::giveFocusBackToOpeners();
    {
        SCOPED_TRACE("a click");
        EntryWindow entry(kKinds[0]);
        ASSERT_TRUE(placeAndLeaveADialog(entry, 2, 2));
        auto *line = static_cast<QLineEdit *>(entry.field);
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->width() - 4, line->height() / 2));
        QApplication::processEvents();
        EXPECT_EQ(line->cursorPosition(), 6);
        // The window's select-all of a late activation is the window's own again.
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(&entry.window);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::sendPostedEvents();
        EXPECT_EQ(line->selectedText(), QStringLiteral("abcdef"));
    }
    {
        SCOPED_TRACE("a key");
        EntryWindow entry(kKinds[0]);
        ASSERT_TRUE(placeAndLeaveADialog(entry, 2, 2));
        auto *line = static_cast<QLineEdit *>(entry.field);
        QTest::keyClick(line, Qt::Key_End);
        line->setCursorPosition(1);
        QTest::keyClick(line, Qt::Key_7);
        EXPECT_EQ(line->text(), QStringLiteral("a7bcdef"));
    }
    {
        SCOPED_TRACE("a text the window put there");
        EntryWindow entry(kKinds[0]);
        ASSERT_TRUE(placeAndLeaveADialog(entry, 2, 2));
        auto *line = static_cast<QLineEdit *>(entry.field);
        line->setText(QStringLiteral("picked"));
        QCoreApplication::sendPostedEvents();
        QTest::keyClick(line, Qt::Key_7);
        EXPECT_EQ(line->text(), QStringLiteral("picked7"));
    }
    {
        SCOPED_TRACE("Tab to the next box and back");
        EntryWindow entry(kKinds[0]);
        ASSERT_TRUE(placeAndLeaveADialog(entry, 2, 2));
        QTest::keyClick(entry.field, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), entry.beside);
        QTest::keyClick(entry.beside, Qt::Key_Backtab);
        QTest::qWait(20);
        auto *line = static_cast<QLineEdit *>(entry.field);
        EXPECT_EQ(line->selectedText(), QStringLiteral("abcdef")) << "the clerk came back to the box: offered for retyping";
    }
}

// The keys never stay with nobody as the program's windows open and close: where the desktop gave
// them to no window after a window of the program went, the window that had them before asks for
// them; where another program has them, nothing is asked.
TEST(OpenerFocus, TheKeysGivenToNobodyAsAWindowGoesAreAskedForByTheWindowThatHadThem)
{
    widgets::giveFocusBackToOpeners();
    for (const widgets::DesktopKeys desktop : {widgets::DesktopKeys::Nobody, widgets::DesktopKeys::Somebody}) {
        const bool nobody = desktop == widgets::DesktopKeys::Nobody;
        SCOPED_TRACE(nobody ? "the desktop gave the keys to nobody" : "another program has the keys");
        widgets::askDesktopKeysOf([desktop] { return desktop; });
        QWidget first;
        first.show();
        first.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&first));
        auto second = std::make_unique<QWidget>();
        second->show();
        second->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == second.get(); }));
        second.reset();
        ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::focusWindow() == nullptr; }));
        if (nobody)
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &first; }));
        else
            EXPECT_FALSE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &first; }, 1000));
    }
    widgets::askDesktopKeysOf({});
}
