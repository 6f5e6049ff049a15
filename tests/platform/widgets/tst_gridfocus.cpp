#include <gridfocus.h>

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The main window of a test: a menu bar, two grids and a box.
struct Window
{
    Window()
    {
        main.menuBar()->addMenu(QStringLiteral("ファイル(&F)"))->addAction(QStringLiteral("開く"));
        auto *central = new QWidget;
        auto *layout = new QVBoxLayout(central);
        for (QTableWidget *&grid : grids) {
            grid = new QTableWidget(3, 3);
            for (int row = 0; row < 3; ++row)
                grid->setItem(row, 0, new QTableWidgetItem(QStringLiteral("x")));
            layout->addWidget(grid);
        }
        box = new QLineEdit;
        layout->addWidget(box);
        main.setCentralWidget(central);
        main.show();
        QApplication::setActiveWindow(&main);
    }

    QMainWindow main;
    QTableWidget *grids[2] = {};
    QLineEdit *box = nullptr;
};

} // namespace

// The commands of a grid follow its focus: a cell's editor is the grid's, the menu bar only lends
// it the keys for its menus, and the focus going on to another grid leaves the commands to it.
TEST(GridFocus, TheCommandsFollowTheGridAndItsCellsEditor)
{
    QStringList heard;
    Window window;
    window.box->setFocus();
    for (int i = 0; i < 2; ++i) {
        widgets::followGridFocus(window.grids[i], [&heard, i](bool focused) {
            heard << QString(QChar(focused ? u'+' : u'-')) + QString::number(i);
        });
    }
    const auto step = [&heard](const std::function<void()> &act) {
        heard.clear();
        act();
        return heard.join(QLatin1Char(' '));
    };
    QTableWidget *first = window.grids[0];
    EXPECT_EQ(step([&] { first->setFocus(); }), QStringLiteral("+0"));
    EXPECT_EQ(step([&] { first->editItem(first->item(0, 0)); }), QStringLiteral("+0"));
    ASSERT_TRUE(first->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(step([&] { window.main.menuBar()->setFocus(Qt::MenuBarFocusReason); }), QString());
    EXPECT_EQ(step([&] { window.box->setFocus(); }), QStringLiteral("-0"));
    EXPECT_EQ(step([&] { window.box->setFocus(); }), QString());
    EXPECT_EQ(step([&] { first->setFocus(); }), QStringLiteral("+0"));
    // From grid to grid: the second grid's commands, never taken away after it took them.
    EXPECT_EQ(step([&] { window.grids[1]->setFocus(); }), QStringLiteral("+1"));
    EXPECT_EQ(step([&] { window.main.menuBar()->setFocus(Qt::MenuBarFocusReason); }), QString());
    EXPECT_EQ(step([&] { window.grids[1]->setFocus(Qt::MenuBarFocusReason); }), QStringLiteral("+1"));
}
