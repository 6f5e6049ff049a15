#include <typedentry.h>
#include <windowhelpers.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest/QTest>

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
