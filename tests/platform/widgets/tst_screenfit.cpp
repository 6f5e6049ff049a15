// Windows on a small screen: each fits what its screen offers, standing inside it, and one whose
// fields need more room scrolls them with its rows of buttons kept in view.

#include <screenfit.h>
#include <windowhelpers.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A dialog of `rows` boxes between a title band with OK and キャンセル and a lower row of
// buttons, as the company information window is built.
struct TallDialog final
{
    QDialog dialog;
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;
    QPushButton *more = nullptr;
    QList<QLineEdit *> boxes;
    QLabel *hint = nullptr;

    explicit TallDialog(int rows)
    {
        auto *layout = new QVBoxLayout(&dialog);
        auto *band = new QHBoxLayout;
        band->addWidget(new QLabel(QStringLiteral("会社情報（基準決算）"), &dialog));
        band->addStretch();
        ok = new QPushButton(QStringLiteral("OK"), &dialog);
        cancel = new QPushButton(QStringLiteral("キャンセル"), &dialog);
        band->addWidget(ok);
        band->addWidget(cancel);
        layout->addLayout(band);
        auto *grid = new QGridLayout;
        for (int row = 0; row < rows; ++row) {
            grid->addWidget(new QLabel(QStringLiteral("項目%1：").arg(row), &dialog), row, 0);
            boxes.append(new QLineEdit(&dialog));
            grid->addWidget(boxes.last(), row, 1);
        }
        layout->addLayout(grid);
        auto *lower = new QHBoxLayout;
        more = new QPushButton(QStringLiteral("申請先・許可業種(&K)..."), &dialog);
        lower->addWidget(more);
        lower->addStretch();
        layout->addLayout(lower);
        // A hint laid over the fields, outside the layout.
        hint = new QLabel(QStringLiteral("ヒント"), &dialog);
        hint->setGeometry(20, 60, 80, 20);
    }
};

// Within what the screen offers, with room left for the title bar the window system adds.
bool fitsTheScreen(const QWidget *window)
{
    const QRect room = widgets::screenRoom(window);
    return window->screen()->availableGeometry().contains(window->frameGeometry())
           && window->width() <= room.width() && window->height() <= room.height();
}

QRect onScreen(const QWidget *control)
{
    return QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
}

QList<QWidget *> tabOrder(QWidget *window)
{
    QList<QWidget *> order;
    QWidget *widget = window;
    do {
        widget = widget->nextInFocusChain();
        if (widget->focusPolicy() & Qt::TabFocus)
            order.append(widget);
    } while (widget != window && order.size() < 200);
    return order;
}

} // namespace

TEST(ScreenFit, ATallWindowScrollsItsFieldsWithItsButtonsInView)
{
    const widgets::WindowsOnScreen onScreenRule;
    TallDialog tall(40);
    const QList<QWidget *> order = tabOrder(&tall.dialog);
    tall.dialog.show();
    QApplication::processEvents();
    const QRect room = tall.dialog.screen()->availableGeometry();
    EXPECT_TRUE(fitsTheScreen(&tall.dialog)) << tall.dialog.height() << " in " << room.height();
    EXPECT_TRUE(widgets::scrollsOnScreen(&tall.dialog));
    // The rows of buttons stand in the window, outside the scrolling area.
    for (QPushButton *button : {tall.ok, tall.cancel, tall.more}) {
        EXPECT_TRUE(button->isVisible());
        EXPECT_TRUE(room.contains(onScreen(button))) << button->property("text").toString().toStdString();
        EXPECT_EQ(button->parentWidget(), &tall.dialog);
    }
    // Tab goes as before; the hint went with the fields, where it stood.
    EXPECT_EQ(tabOrder(&tall.dialog), order);
    EXPECT_EQ(tall.hint->parentWidget(), tall.boxes.first()->parentWidget());
    EXPECT_EQ(tall.hint->geometry(), QRect(20, 60, 80, 20));
    // A box below the visible part scrolls into view when it gets the focus.
    QApplication::setActiveWindow(&tall.dialog);
    tall.boxes.last()->setFocus();
    QApplication::processEvents();
    auto *scroll = tall.dialog.findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    const QRect seen(scroll->viewport()->mapToGlobal(QPoint(0, 0)), scroll->viewport()->size());
    EXPECT_TRUE(seen.contains(onScreen(tall.boxes.last())));

    // Shown again, it is not wrapped twice.
    tall.dialog.hide();
    tall.dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(tall.dialog.findChildren<QScrollArea *>().size(), 1);
}

// Windows that fit are left their size; one placed partly off the screen (centred while larger,
// moved by its code) comes back inside; a window without a layout scrolls what it holds.
TEST(ScreenFit, WindowsStandInsideTheScreen)
{
    const widgets::WindowsOnScreen onScreenRule;
    TallDialog small(3);
    small.dialog.move(-300, 5000);
    small.dialog.show();
    QApplication::processEvents();
    const QRect room = widgets::screenRoom(&small.dialog);
    EXPECT_TRUE(room.contains(small.dialog.geometry()));  // placed by its code: inside the room
    EXPECT_FALSE(widgets::scrollsOnScreen(&small.dialog));
    EXPECT_EQ(small.dialog.size(), small.dialog.sizeHint().expandedTo(small.dialog.minimumSize()));

    QDialog fixed;
    fixed.setFixedSize(room.width() + 200, room.height() + 300);
    auto *far = new QPushButton(QStringLiteral("閉じる"), &fixed);
    far->move(fixed.width() - 120, fixed.height() - 40);
    fixed.show();
    QApplication::processEvents();
    EXPECT_TRUE(fitsTheScreen(&fixed));
    EXPECT_TRUE(widgets::scrollsOnScreen(&fixed));
    auto *scroll = fixed.findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    scroll->ensureWidgetVisible(far);
    QApplication::processEvents();
    const QRect seen(scroll->viewport()->mapToGlobal(QPoint(0, 0)), scroll->viewport()->size());
    EXPECT_TRUE(seen.contains(onScreen(far)));

    // A pop-up and a maximised window are the window system's and their own.
    QMenu menu;
    for (int i = 0; i < 5; ++i)
        menu.addAction(QStringLiteral("項目"));
    menu.popup(QPoint(room.right() - 2, room.bottom() - 2));
    QApplication::processEvents();
    EXPECT_FALSE(widgets::scrollsOnScreen(&menu));
    menu.close();
}

// A library's window in a host that fits none of its own: placed by CenterForm, it fits when shown.
TEST(ScreenFit, ACentredWindowFitsInAnyHost)
{
    TallDialog tall(40);
    widgets::CenterForm(&tall.dialog);
    tall.dialog.show();
    QApplication::processEvents();
    const QRect room = widgets::screenRoom(&tall.dialog);
    EXPECT_TRUE(room.contains(tall.dialog.geometry()));  // placed by CenterForm: inside the room
    EXPECT_TRUE(room.contains(onScreen(tall.ok)));
    EXPECT_TRUE(room.contains(onScreen(tall.more)));

    // Without the rule and without CenterForm the window is left as the host has it.
    TallDialog other(40);
    other.dialog.show();
    QApplication::processEvents();
    EXPECT_FALSE(widgets::scrollsOnScreen(&other.dialog));
}
