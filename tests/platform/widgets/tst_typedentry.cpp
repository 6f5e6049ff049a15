#include <entrylimit.h>
#include <typedentry.h>
#include <windowhelpers.h>

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QDialog>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

// A window that takes what is typed into its two boxes, and cuts itself off from its controls
// as it is taken down, as the program's windows do.
class EntryWindow final : public QDialog
{
public:
    explicit EntryWindow(int &taken)
    {
        auto *layout = new QVBoxLayout(this);
        for (QLineEdit *&box : boxes) {
            box = new QLineEdit(this);
            layout->addWidget(box);
            widgets::takeTypedEntry(box, this, [&taken] { ++taken; });
        }
    }
    ~EntryWindow() override { widgets::letGoOfControls(this); }

    QLineEdit *boxes[2] = {};
};

bool showAndFocus(QWidget &window, QWidget *box)
{
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return false;
    box->setFocus();
    return QTest::qWaitFor([box] { return box->hasFocus(); });
}

} // namespace

// Only the clerk's change is taken as the box is left: a box passed through, or holding what its
// window put there, takes nothing; a typed text or a value picked into it (marked modified) is
// taken once.
TEST(TypedEntry, OnlyTheClerksChangeIsTakenAsTheBoxIsLeft)
{
    int taken = 0;
    EntryWindow window(taken);
    QLineEdit *first = window.boxes[0];
    QLineEdit *second = window.boxes[1];
    first->setText(QStringLiteral("12.50"));
    ASSERT_TRUE(showAndFocus(window, first));

    second->setFocus();
    EXPECT_EQ(taken, 0);
    EXPECT_FALSE(widgets::entryTyped(first));

    first->setFocus();
    QTest::keyClicks(first, QStringLiteral("0"));
    EXPECT_TRUE(widgets::entryTyped(first));
    second->setFocus();
    EXPECT_EQ(taken, 1);
    EXPECT_FALSE(widgets::entryTyped(first));

    first->setFocus();
    second->setFocus();
    EXPECT_EQ(taken, 1);

    first->setText(QStringLiteral("picked"));
    first->setModified(true);
    first->setFocus();
    second->setFocus();
    EXPECT_EQ(taken, 2);
}

// A window being taken down with a typed box in focus takes nothing: its derived part is gone by
// the time the focus leaves the box.
TEST(TypedEntry, AWindowTakenDownTakesNothing)
{
    int taken = 0;
    auto *window = new EntryWindow(taken);
    QLineEdit *box = window->boxes[0];
    ASSERT_TRUE(showAndFocus(*window, box));
    QTest::keyClicks(box, QStringLiteral("typed"));
    ASSERT_TRUE(widgets::entryTyped(box));
    delete window;
    EXPECT_EQ(taken, 0);
}

// A box left with the text it had when the clerk came takes nothing, however it got back there:
// a key undone, a key deleted again, the whole text typed over as it was, a drop-down's list
// chosen away and back. A box left with another text takes it once.
TEST(TypedEntry, ABoxBackAtTheTextTheClerkMetTakesNothing)
{
    const struct {
        const char *name;
        std::function<void(QLineEdit *)> walk;
        bool taken;
    } cases[] = {
        {"a key undone", [](QLineEdit *box) {
             QTest::keyClicks(box, QStringLiteral("9"));
             QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
         }, false},
        {"a key deleted again", [](QLineEdit *box) {
             QTest::keyClicks(box, QStringLiteral("9"));
             QTest::keyClick(box, Qt::Key_Backspace);
         }, false},
        {"typed over as it was", [](QLineEdit *box) {
             box->selectAll();
             QTest::keyClicks(box, QStringLiteral("12.50"));
         }, false},
        {"undone and typed again", [](QLineEdit *box) {
             QTest::keyClicks(box, QStringLiteral("9"));
             QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
             QTest::keyClicks(box, QStringLiteral("8"));
         }, true},
        {"a key redone", [](QLineEdit *box) {
             QTest::keyClicks(box, QStringLiteral("9"));
             QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
             QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
         }, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        int taken = 0;
        EntryWindow window(taken);
        QLineEdit *box = window.boxes[0];
        box->setText(QStringLiteral("12.50"));
        ASSERT_TRUE(showAndFocus(window, box));
        box->end(false);
        c.walk(box);
        EXPECT_EQ(widgets::entryTyped(box), c.taken);
        QTest::keyClick(box, Qt::Key_Tab);
        ASSERT_TRUE(window.boxes[1]->hasFocus());
        EXPECT_EQ(taken, c.taken ? 1 : 0);
        // Back at the box and left again: what was taken is the window's text now.
        box->setFocus();
        window.boxes[1]->setFocus();
        EXPECT_EQ(taken, c.taken ? 1 : 0);
    }
}

// A drop-down's choice from its list is the clerk's though the drop-down puts its text in as
// the program would: chosen back to the text met there it takes nothing.
TEST(TypedEntry, ADropDownChosenBackTakesNothing)
{
    QDialog window;
    auto *layout = new QVBoxLayout(&window);
    auto *combo = new QComboBox(&window);
    combo->setEditable(true);
    combo->addItems({QStringLiteral("甲"), QStringLiteral("乙")});
    auto *other = new QLineEdit(&window);
    layout->addWidget(combo);
    layout->addWidget(other);
    int taken = 0;
    widgets::takeTypedEntry(combo->lineEdit(), &window, [&taken] { ++taken; });
    ASSERT_TRUE(showAndFocus(window, combo));
    QApplication::processEvents();  // the window's text is the one met, from the next turn on

    QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(combo->currentText(), QStringLiteral("乙"));
    EXPECT_TRUE(widgets::entryTyped(combo->lineEdit()));
    QTest::keyClick(combo, Qt::Key_Up);
    ASSERT_EQ(combo->currentText(), QStringLiteral("甲"));
    EXPECT_FALSE(widgets::entryTyped(combo->lineEdit()));
    other->setFocus();
    EXPECT_EQ(taken, 0);

    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    other->setFocus();
    EXPECT_EQ(taken, 1);
}

// A value the window marks as the clerk's (a date picked into the box) is taken whatever the
// text, and a key the box's length refuses leaves nothing to take; a conversion cut to the
// box's length by a handler that hears of it before this watch is still the clerk's entry.
TEST(TypedEntry, AMarkedValueIsTakenARefusedKeyIsNot)
{
    int taken = 0;
    EntryWindow window(taken);
    QLineEdit *box = window.boxes[0];
    QLineEdit *other = window.boxes[1];
    ASSERT_TRUE(showAndFocus(window, other));

    box->setText(QStringLiteral("R07.04.01"));
    box->setModified(true);
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("9"));
    QTest::keyClick(box, Qt::Key_Backspace);
    other->setFocus();
    EXPECT_EQ(taken, 1);

    QLineEdit ratio;
    ratio.setText(QStringLiteral("12.50"));
    widgets::limitEntryCharacters(&ratio, 3);
    int ratioTaken = 0;
    widgets::takeTypedEntry(&ratio, &ratio, [&ratioTaken] { ++ratioTaken; });
    ratio.show();
    ratio.setFocus();
    QApplication::processEvents();
    ratio.end(false);
    QTest::keyClicks(&ratio, QStringLiteral("9"));
    EXPECT_EQ(ratio.text(), QStringLiteral("12.50"));
    Q_EMIT ratio.editingFinished();
    EXPECT_EQ(ratioTaken, 0);

    QLineEdit name;
    widgets::limitEntryBytes(&name, 4);
    QString kept;
    widgets::takeTypedEntry(&name, &name, [&kept, &name] { kept = name.text(); });
    name.show();
    name.setFocus();
    QApplication::processEvents();
    QInputMethodEvent conversion;
    conversion.setCommitString(QStringLiteral("abcdef"));
    QApplication::sendEvent(&name, &conversion);
    ASSERT_EQ(name.text(), QStringLiteral("abcd"));
    Q_EMIT name.editingFinished();
    EXPECT_EQ(kept, QStringLiteral("abcd"));
}
